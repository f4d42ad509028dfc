#include "windows/accessibility.h"

#include "windows/contact_label.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QStatusBar>
#include <QWindow>

namespace {

// The top-level windows the platform made. The browser's renderer keeps a window of its own,
// "Offscreen", that never comes on the screen; Qt would list it beside the real windows.
QObjectList windowsOnScreen()
{
    QObjectList list;
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (window->type() == Qt::Popup || window->type() == Qt::Desktop || !window->handle())
            continue;
        if (QAccessibleInterface *root = window->accessibleRoot(); root && root->object())
            list.append(root->object());
    }
    return list;
}

class Application : public QAccessibleApplication {
  public:
    int childCount() const override { return static_cast<int>(windowsOnScreen().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QObjectList windows = windowsOnScreen();
        return index >= 0 && index < windows.size()
                   ? QAccessible::queryAccessibleInterface(windows.at(index))
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child ? static_cast<int>(windowsOnScreen().indexOf(child->object())) : -1;
    }
};

// A field of a status bar, or a window's status line, is read by what it shows, or by what it is
// for while it shows nothing.
class StatusField : public QAccessibleWidget {
  public:
    StatusField(QLabel *label, QAccessible::Role role) : QAccessibleWidget(label, role) {}
    QString text(QAccessible::Text t) const override
    {
        const auto *label = static_cast<const QLabel *>(widget());
        if (t == QAccessible::Name && label->accessibleName().isEmpty())
            return label->text().isEmpty() ? label->accessibleDescription() : label->text();
        return QAccessibleWidget::text(t);
    }
};

class ContactLink : public QAccessibleWidget {
  public:
    explicit ContactLink(ContactLabel *label) : QAccessibleWidget(label, QAccessible::Link)
    {
        addControllingSignal(QStringLiteral("activated()"));
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const QLabel *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override
    {
        if (action == pressAction())
            static_cast<ContactLabel *>(widget())->activate();
        else
            QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface *interfaceFor(const QString &className, QObject *object)
{
    if (object == qApp && className == QLatin1String("QApplication"))
        return new Application;
    if (className == QLatin1String("ContactLabel"))
        return new ContactLink(static_cast<ContactLabel *>(object));
    if (className == QLatin1String("QLabel") &&
        qobject_cast<QStatusBar *>(static_cast<QWidget *>(object)->parentWidget()))
        return new StatusField(static_cast<QLabel *>(object), QAccessible::StaticText);
    if (className == QLatin1String("QLabel") && object->property("statusLine").toBool())
        return new StatusField(static_cast<QLabel *>(object), QAccessible::StatusBar);
    // A window built on a plain widget (the options and master windows) is a window, not a
    // filler.
    if (className == QLatin1String("QWidget") && static_cast<QWidget *>(object)->isWindow())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    if (className == QLatin1String("PanelSplitter"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Separator);
    // A plain frame around other controls is a panel; Qt calls every frame a border, which
    // screen readers take for a window of its own.
    if (className == QLatin1String("QFrame") &&
        !object->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Pane);
    return nullptr;
}

} // namespace

void InstallAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(interfaceFor);
        return true;
    }();
    (void)installed;
}
