#include "windows/reading/search_hookup.h"

#include "catalogue/content_tree.h"
#include "catalogue/doc_paths.h"
#include "core/support_unit.h"
#include "language/added_texts.h"
#include "pane/document_pane.h"
#include "search/catalogue_topics.h"
#include "search/search_service.h"
#include "viewer/navigation.h"
#include "viewer/viewer_forms.h"
#include "windows/search_unit.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

#include <memory>

namespace {
// After the first page is on screen, so that reading the pages never slows the start.
constexpr int IndexDelayMs = 1500;
} // namespace

SearchHookup::SearchHookup(QWidget *window, QMenu *menu, QAction *before, DocumentPane *pane,
                           const ContentTree &tree, ViewerForms &forms)
    : m_window(window), m_pane(pane), m_tree(tree), m_forms(forms),
      m_service(new SearchService(this))
{
    m_item = new QAction(this);
    m_item->setObjectName("MI_View_Search");
    m_item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    menu->insertAction(before, m_item);
    connect(m_item, &QAction::triggered, this, &SearchHookup::openWindow);
    connect(m_service, &SearchService::progress, this, [this](int done, int total) {
        m_progress = {done, total};
        if (Search_Form)
            Search_Form->showProgress(done, total);
    });
    // Once, a while after the first document has loaded, and not before the tree is complete.
    auto first = std::make_shared<QMetaObject::Connection>();
    *first = connect(pane, &DocumentPane::pageLoaded, this, [this, first] {
        disconnect(*first);
        QTimer::singleShot(IndexDelayMs, this, [this] {
            if (!m_automatic)
                return;
            m_due = true;
            start();
        });
    });
}

SearchHookup::~SearchHookup()
{
    delete m_service; // its threads stop before the tree they were given topics of goes
}

void SearchHookup::applyLanguage(std::uint8_t)
{
    m_item->setText(AddedTextNow(AddedText::SearchMenu));
    m_item->setProperty("hint", AddedTextNow(AddedText::SearchMenuHint));
    if (Search_Form)
        Search_Form->applyLanguage();
}

void SearchHookup::treeShown()
{
    m_treeShown = true;
    if (m_due)
        start();
}

void SearchHookup::start()
{
    if (m_started || !m_treeShown || TocNotLoaded)
        return;
    m_started = true;
    m_service->start(TopicsFromTree(m_tree), QString::fromStdString(ContentFolder()));
}

void SearchHookup::openWindow()
{
    m_due = true;
    start(); // captions answer at once, even before the pages are read
    if (!Search_Form) {
        auto *form = new TSearch_Form(m_window, m_service, m_tree);
        form->showProgress(m_progress.first, m_progress.second);
        connect(form, &TSearch_Form::resultChosen, this,
                [this](ContentNode *node, DocKind kind, int rank, const QStringList &words) {
                    if (kind == mode_none) {
                        // A heading: shown in the tree, as a click on it would.
                        m_forms.ShowNodeInTree(node);
                        SelectTopic(node);
                        return;
                    }
                    m_pane->highlightNextPage(words);
                    ShowTopicDocument(node, kind, rank, false);
                });
    }
    Search_Form->showAndRaise();
}
