#pragma once
// Search from the main window: the View menu's item and Ctrl+K open the search window; the index
// is kept up to date in the background from shortly after start-up; a chosen result is shown as
// a link's target would be, with its words marked in the page.

#include "windows/reading/reading_feature.h"

#include <utility>

class ContentTree;
class DocumentPane;
class QAction;
class QMenu;
class QWidget;
class SearchService;
class ViewerForms;

class SearchHookup : public ReadingFeature {
  public:
    // The item goes into menu before the item before; the search window belongs to window; the
    // index starts a while after pane has shown its first document.
    SearchHookup(QWidget *window, QMenu *menu, QAction *before, DocumentPane *pane,
                 const ContentTree &tree, ViewerForms &forms);
    ~SearchHookup() override;

    QAction *menuItem() const { return m_item; }
    // The benchmarks of the windows turn the automatic start off, so that the index's threads do
    // not run beside what they measure.
    void setAutomatic(bool automatic) { m_automatic = automatic; }

    void applyLanguage(std::uint8_t lang) override;
    void treeShown() override;

  private:
    void start();
    void openWindow();

    QWidget *m_window;
    DocumentPane *m_pane;
    const ContentTree &m_tree;
    ViewerForms &m_forms;
    QAction *m_item;
    SearchService *m_service;
    bool m_treeShown = false;
    bool m_started = false;
    bool m_due = false; // the time to start the index has come
    bool m_automatic = true;
    std::pair<int, int> m_progress; // pages indexed, pages in all
};
