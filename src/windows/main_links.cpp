// What the main window does for the steps that do not come from its tree or buttons: links in
// pages (through the navigation gate), Back and Forward, and the tree and buttons following them.
#include "windows/main_unit.h"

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
#include "windows/content_tree_model.h"
#include "windows/content_tree_view.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace {

// Compares whole paths with the manuals of both languages, whichever is in use, because a page may
// link to either. The match is exact: another spelling of the same path does not count.
bool isManual(const std::string &path)
{
    return path == ManualPath(AppPath, lang_CZ) || path == ManualPath(AppPath, lang_EN);
}

// Turns the outcome of a followed link into a message, or stays silent when there was no problem.
void showLinkProblem(const LinkOutcome &outcome)
{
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
        // A file is named by its type and an address by its scheme: "plan.PDF" is reported as
        // "pdf", "mailto:someone" as "mailto:".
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

void TMain_Form::buildHistoryActions()
{
    m_backAction = new QAction(this);
    m_backAction->setObjectName("historyBack");
    m_backAction->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_Left), QKeySequence(Qt::Key_Back)});
    connect(m_backAction, &QAction::triggered, this, [] { GoBack(); });
    m_forwardAction = new QAction(this);
    m_forwardAction->setObjectName("historyForward");
    m_forwardAction->setShortcuts(
        {QKeySequence(Qt::ALT | Qt::Key_Right), QKeySequence(Qt::Key_Forward)});
    connect(m_forwardAction, &QAction::triggered, this, [] { GoForward(); });
    addAction(m_backAction);
    addAction(m_forwardAction);

    connect(WebBrowser, &DocumentPane::navigationAsked, this, &TMain_Form::followLink);
    connect(WebBrowser, &DocumentPane::backRequested, m_backAction, &QAction::trigger);
    connect(WebBrowser, &DocumentPane::forwardRequested, m_forwardAction, &QAction::trigger);
    connect(this, &TMain_Form::languageApplied, WebBrowser, &DocumentPane::applyLanguage);
    // A page that is no topic's document is named in the status bar by its title.
    connect(WebBrowser, &DocumentPane::pageTitled, this, [this](const QString &title) {
        if (!State.Node && State.Mode == mode_none && !title.isEmpty() &&
            WebBrowser->lastPath() == State.Url)
            StatusPanel1->setText(ShownText(title));
    });
}

// Deciding and acting are separate: the gate judges the address by its origin, the tree and the
// current node, then FollowLink carries out the decision and reports what went wrong.
void TMain_Form::followLink(const QUrl &url, LinkOrigin origin)
{
    const GateDecision decision = DecideNavigation(url, origin, m_tree, State.Node);
    showLinkProblem(FollowLink(decision, CurrentDocumentOpener()));
}

// Selects node and opens the branches above it. Does nothing if the model has no index for it or
// it is selected already.
void TMain_Form::ShowNodeInTree(ContentNode *node)
{
    const QModelIndex index = m_model->indexOf(node);
    if (!index.isValid() || selectedNode() == node)
        return;
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        treeView->expand(parent);
    // Replaces the selection, so selectionChanged fires and treeViewChange runs just as for a
    // choice made by the user.
    treeView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    treeView->scrollTo(index);
}

void TMain_Form::ShowNoTopic(const std::string &shownName)
{
    treeView->selectionModel()->clear();
    for (QPushButton *button : {BB_docsD, BB_ILeft, BB_docsI, BB_IRight, BB_Video1, BB_Video2})
        button->setEnabled(false);
    setEmphasis(BB_docsD, false);
    setEmphasis(BB_docsI, false);
    StatusPanel0->setFixedWidth(tocWidth() + 1);
    StatusPanel0->clear();
    // A file of the collection by its name until the page tells its title (pageTitled), not by
    // its path in the collection; an address or a file outside as it stands.
    QString shown = QFile::decodeName(QByteArray::fromStdString(shownName));
    if (!shown.startsWith(u'/') && !shown.contains(QLatin1String("://")))
        shown = QFileInfo(shown).fileName();
    StatusPanel1->setText(ShownText(shown));
}
