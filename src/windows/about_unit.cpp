#include "windows/about_unit.h"

#include "core/support_unit.h"
#include "core/useful_routines_version.h"
#include "language/about_texts.h"
#include "platform/desktop_opener.h"
#include "platform/mailto_uri.h"
#include "windows/about_contacts.h"
#include "windows/pictures.h"
#include "windows/show_and_raise.h"
#include "windows/window_style.h"

#include <QCoreApplication>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWindow>

TAbout_Form *About_Form = nullptr;

namespace {

constexpr int ClientWidth = 313;
constexpr int ClientHeight = 69;

// A window's rectangle with its frame. The frame is known once the platform has made a window
// for it; until then it counts as none, as for an About window that has not been shown yet.
QRect outerGeometry(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    return handle ? window->geometry().marginsAdded(handle->frameMargins()) : window->geometry();
}

} // namespace

TAbout_Form::TAbout_Form(QWidget *mainWindow)
    : QDialog(mainWindow,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_mainWindow(mainWindow)
{
    About_Form = this;
    setObjectName("About_Form");
    QPalette face = palette(); // the button face, as dialogs of the era
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setFont(WindowFont());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);
    layout->addWidget(Panel1);

    Label1 = makeLabel("Label1", 14, 8, {});
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label2 = makeLabel("Label2", 14, 27, {});
    Label6 = makeContactLabel("Label6", 1, 78, 27);
    Label7 = makeContactLabel("Label7", 2, 78, 46);
    Label8 = makeContactLabel("Label8", 3, 166, 27);
    Label9 = makeContactLabel("Label9", 4, 166, 46);

    resize(ClientWidth, ClientHeight);
    FormCreate();
}

TAbout_Form::~TAbout_Form()
{
    if (About_Form == this)
        About_Form = nullptr;
}

QLabel *TAbout_Form::makeLabel(const char *name, int left, int top, const QString &text)
{
    auto *label = new QLabel(text, Panel1);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText); // configured names are shown as they are, never as markup
    label->move(left, top);
    label->adjustSize();
    return label;
}

QLabel *TAbout_Form::makeContactLabel(const char *name, int tag, int left, int top)
{
    QLabel *label = makeLabel(name, left, top, QString::fromUtf8(AboutContacts[tag - 1].name));
    label->setProperty("Tag", tag);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, NavyColour());
    label->setPalette(pal);
    label->setCursor(Qt::PointingHandCursor);
    label->installEventFilter(this);
    return label;
}

void TAbout_Form::FormCreate()
{
    const AboutTexts texts = AboutTextsFor(Language);
    Label1->setText(texts.title);
    Label1->adjustSize();

    const QRect ownFrame = outerGeometry(this);
    setFixedSize(texts.outerWidth - (ownFrame.width() - width()), height());

    const std::string exeName =
        QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
    Label2->setText(QStringLiteral("v. ") + QString::fromStdString(GetVersionString(exeName)));
    Label2->adjustSize();

    // Centred on the main window's outer rectangle; C++ division rounds toward zero, as div does.
    if (m_mainWindow) {
        const QRect main = outerGeometry(m_mainWindow);
        const QRect own = outerGeometry(this);
        move(main.x() + main.width() / 2 - own.width() / 2,
             main.y() + main.height() / 2 - own.height() / 2);
    }
    setWindowTitle(texts.caption);
}

void TAbout_Form::FormKeyPress(char &Key)
{
    if (Key != 27)
        return;
    Key = 0;
    close();
}

void TAbout_Form::keyPressEvent(QKeyEvent *event)
{
    // Escape is the only key the handler acts on; QDialog's own Escape would reject instead.
    if (event->key() == Qt::Key_Escape) {
        char key = 27;
        FormKeyPress(key);
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TAbout_Form::closeEvent(QCloseEvent *event)
{
    FormClose();
    QDialog::closeEvent(event); // hides the window and ends the modal showing
}

void TAbout_Form::FormClose()
{
    ShowAndRaise(m_mainWindow);
}

bool TAbout_Form::eventFilter(QObject *watched, QEvent *event)
{
    // A click is the left button let go over the label, as with the classic label's OnClick.
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *label = static_cast<QLabel *>(watched);
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton &&
            label->rect().contains(mouse->position().toPoint()))
            L_Mail_AddressClick(label);
    }
    return QDialog::eventFilter(watched, event);
}

void TAbout_Form::L_Mail_AddressClick(QObject *Sender)
{
    const int tag = Sender->property("Tag").toInt();
    if (tag < 1 || tag > static_cast<int>(AboutContacts.size()))
        return;
    // Whatever the desktop answers, nothing is reported and the window stays open.
    CurrentDocumentOpener().openUri(MailtoUri(AboutContacts[tag - 1].address));
}

void ShowAboutForm(QWidget *mainWindow)
{
    auto *form = new TAbout_Form(mainWindow);
    // Released once the command has returned, and the main window shown, on every way out.
    struct Release {
        TAbout_Form *form;
        QWidget *mainWindow;
        ~Release()
        {
            form->deleteLater();
            ShowAndRaise(mainWindow);
        }
    } release{form, mainWindow};
    form->exec();
}
