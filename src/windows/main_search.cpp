// Search from the main window: the View menu's item and Ctrl+K, the index kept up to date in
// the background from shortly after start-up, and a chosen result shown like a link's target.
#include "windows/main_unit.h"

#include "catalogue/content_tree.h"
#include "catalogue/doc_paths.h"
#include "language/added_texts.h"
#include "pane/document_pane.h"
#include "search/catalogue_topics.h"
#include "search/search_engine.h"
#include "search/search_service.h"
#include "viewer/navigation.h"
#include "windows/search_unit.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

namespace {
// After the first page is on screen, so that reading the pages never slows the start.
constexpr int IndexDelayMs = 1500;
} // namespace

void TMain_Form::buildSearch()
{
    m_search = new SearchService(this);
    MI_View_Search = new QAction(this);
    MI_View_Search->setObjectName("MI_View_Search");
    MI_View_Search->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    MI_View->insertAction(MI_View_Options, MI_View_Search);
    connect(MI_View_Search, &QAction::triggered, this, &TMain_Form::MI_View_SearchClick);
    const auto itemTexts = [this](std::uint8_t lang) {
        MI_View_Search->setText(AddedTextIn(AddedText::SearchMenu, lang));
        MI_View_Search->setProperty("hint", AddedTextIn(AddedText::SearchMenuHint, lang));
    };
    itemTexts(lang_CZ); // the initial texts, as the menu's own stand until a language is applied
    connect(this, &TMain_Form::languageApplied, this, [itemTexts](std::uint8_t lang) {
        itemTexts(lang);
        if (Search_Form)
            Search_Form->applyLanguage();
    });
    connect(m_search, &SearchService::progress, this, [this](int done, int total) {
        m_searchProgress = {done, total};
        if (Search_Form)
            Search_Form->showProgress(done, total);
    });
    // Once, a while after the first document has loaded, and not before the tree is complete.
    auto first = std::make_shared<QMetaObject::Connection>();
    *first = connect(WebBrowser, &DocumentPane::pageLoaded, this, [this, first] {
        disconnect(*first);
        QTimer::singleShot(IndexDelayMs, this, [this] {
            if (!m_searchAutomatic)
                return;
            m_searchDue = true;
            startSearch();
        });
    });
    connect(this, &TMain_Form::tocShown, this, [this] {
        if (m_searchDue)
            startSearch();
    });
}

void TMain_Form::startSearch()
{
    if (m_searchStarted || tocLoading() || TocNotLoaded)
        return;
    m_searchStarted = true;
    m_search->start(TopicsFromTree(m_tree), QString::fromStdString(ContentFolder()));
}

void TMain_Form::MI_View_SearchClick()
{
    m_searchDue = true;
    startSearch(); // captions answer at once, even before the pages are read
    if (!Search_Form) {
        auto *form = new TSearch_Form(this, m_search, m_tree);
        form->showProgress(m_searchProgress.first, m_searchProgress.second);
        connect(form, &TSearch_Form::resultChosen, this,
                [this](ContentNode *node, DocKind kind, int rank, const QStringList &words) {
                    if (kind == mode_none) {
                        // A heading: shown in the tree, as a click on it would.
                        ShowNodeInTree(node);
                        SelectTopic(node);
                        return;
                    }
                    WebBrowser->highlightNextPage(words);
                    ShowTopicDocument(node, kind, rank, false);
                });
    }
    Search_Form->showAndRaise();
}
