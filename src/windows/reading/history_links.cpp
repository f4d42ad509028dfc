/*
 * Brings the ways of going back and forward together in two actions, and follows the links clicked
 * in the document pane. Shortcuts, the pane's requests and the mouse's side buttons all trigger
 * the same action, so each way has the same effect. A link is first judged by DecideNavigation(),
 * then carried out by FollowLink(), and what went wrong, if anything, is shown as a message.
 */
#include "windows/reading/history_links.h"

#include "catalogue/doc_paths.h"
#include "core/app_messages.h"
#include "core/shown_text.h"
#include "core/support_unit.h"
#include "language/added_texts.h"
#include "language/help_command.h"
#include "pane/document_pane.h"
#include "platform/desktop_opener.h"
#include "viewer/collection_url.h"
#include "viewer/follow_link.h"
#include "viewer/navigation.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

namespace {

bool isManual(const std::string &path)
{
    // The whole path is compared, in both languages, since a page may link to the manual of the
    // language not in use.
    return path == ManualFile(ContentFolder(), lang_CZ) ||
           path == ManualFile(ContentFolder(), lang_EN);
}

void showLinkProblem(const LinkOutcome &outcome)
{
    // The target is kept as bytes, in the file system's encoding; it is decoded once here for the
    // messages that show it.
    const QString target = QFile::decodeName(QByteArray::fromStdString(outcome.target));
    const bool file = outcome.action == GateDecision::Action::OpenFileOutside;
    switch (outcome.problem) {
    case LinkOutcome::Problem::None:
        return;
    case LinkOutcome::Problem::FileNotFound:
        // The manuals keep the help command's own message.
        if (isManual(outcome.target))
            ShowAppMessage(AppMessage::HelpNotFound);
        else
            ShowErrorText(AddedTextNow(AddedText::LinkFileNotFound)
                              .arg(QString::fromStdString(ContentRelativeName(outcome.target))));
        return;
    case LinkOutcome::Problem::NoApplication:
        // A file is described by its type and an address by its scheme: "plan.PDF" gives "pdf", a
        // mail link "mailto:". scheme() leaves out the colon, so it is added.
        ShowErrorText(file ? AddedTextNow(AddedText::LinkNoApplicationForType)
                                 .arg(QFileInfo(target).suffix().toLower())
                           : AddedTextNow(AddedText::LinkNoApplicationForAddress)
                                 .arg(QUrl(target).scheme() + QLatin1Char(':')));
        return;
    case LinkOutcome::Problem::CannotOpen:
        ShowErrorText(AddedTextNow(AddedText::LinkCannotOpen).arg(ShownText(target)));
        return;
    }
}

} // namespace

HistoryLinks::HistoryLinks(QWidget *window, DocumentPane *pane, const ContentTree &tree)
    : m_window(window), m_tree(tree)
{
    m_back = new QAction(this);
    m_back->setObjectName("historyBack");
    m_back->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_Left), QKeySequence(Qt::Key_Back)});
    connect(m_back, &QAction::triggered, this, [] { GoBack(); });
    m_forward = new QAction(this);
    m_forward->setObjectName("historyForward");
    m_forward->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_Right), QKeySequence(Qt::Key_Forward)});
    connect(m_forward, &QAction::triggered, this, [] { GoForward(); });
    // A shortcut works only for an action that belongs to a widget; being a child of this object
    // is not enough.
    window->addAction(m_back);
    window->addAction(m_forward);

    connect(pane, &DocumentPane::navigationAsked, this, &HistoryLinks::followLink);
    connect(pane, &DocumentPane::backRequested, m_back, &QAction::trigger);
    connect(pane, &DocumentPane::forwardRequested, m_forward, &QAction::trigger);
    // The side buttons are pressed over whatever widget of the window, the page's included.
    qApp->installEventFilter(this);
}

bool HistoryLinks::eventFilter(QObject *watched, QEvent *event)
{
    // Every event of the application passes here, so the cheap test of the type comes first; it
    // also makes the cast to QMouseEvent below valid.
    if (event->type() == QEvent::MouseButtonPress) {
        auto *widget = qobject_cast<QWidget *>(watched);
        const Qt::MouseButton button = static_cast<QMouseEvent *>(event)->button();
        // Qt delivers a press to the native window object before the widget; that one is no
        // QWidget and passes on, so a press counts once. Presses in other top-level windows, such
        // as dialogs and tool windows, are left alone.
        if (widget && widget->window() == m_window &&
            (button == Qt::BackButton || button == Qt::ForwardButton)) {
            (button == Qt::BackButton ? m_back : m_forward)->trigger();
            // The press ends here and does not reach the widget under the pointer.
            return true;
        }
    }
    return ReadingFeature::eventFilter(watched, event);
}

void HistoryLinks::followLink(const QUrl &url, LinkOrigin origin)
{
    // The decision depends on where the link came from and on the node shown now, so it is made at
    // the click and not kept.
    const GateDecision decision = DecideNavigation(url, origin, m_tree, State.Node);
    showLinkProblem(FollowLink(decision, CurrentDocumentOpener()));
}
