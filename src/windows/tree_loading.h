#pragma once
// The main window's tree while the table of contents loads: shown once every topic is in its
// place, complete once the documents are counted. Until then a click on a node waits, and nothing
// reads a record that the load's threads still count into.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class ContentNode;
class ContentTree;
class ContentTreeModel;
class QTreeView;
class TocLoad;

class TreeLoading {
  public:
    // textsChanged tells the view that the nodes' texts changed (the window's NodeTextsChanged).
    TreeLoading(ContentTreeModel &model, QTreeView &view, std::function<void()> textsChanged);
    ~TreeLoading(); // a load still going stops
    TreeLoading(const TreeLoading &) = delete;
    TreeLoading &operator=(const TreeLoading &) = delete;

    // Loads the table of contents at path in the background. placed and done are called on the
    // load's threads (the window queues them to its own): every topic placed, the load ended.
    // False when the load has ended already (no file, or one that cannot be read at all).
    bool start(const std::string &path, std::function<void()> placed, std::function<void()> done);
    bool going() const { return m_load != nullptr; }
    // True while the view shows the load's nodes, their documents still being counted.
    bool beforeCounts() const { return m_beforeCounts; }

    // Once placed was called: the view shows the load's tree, with the captions of language when
    // the windows are ready (else those the first refresh will give).
    void showPlaced(bool formsReady, std::uint8_t language);
    // The load's nodes, while shown, take the captions of lang.
    void showCaptions(std::uint8_t lang);
    // A click while the documents are counted: answered on node once they are (a refresh
    // meanwhile clears the selection).
    void clickWaits(ContentNode *node);
    // Stops a load still going; the nodes shown go with it.
    void stop();

    struct Finished {
        bool loaded = false;      // read to its end
        bool shownBefore = false; // the view showed the nodes before their counts
        bool clicked = false;     // a click waited
        ContentNode *clickedNode = nullptr;
    };
    // Waits for the end of the load and hands tree its nodes, which the view then shows: the
    // very nodes shown, if any were. None when no load goes on.
    std::optional<Finished> finish(ContentTree &tree);

  private:
    void restOnFirstNode();

    ContentTreeModel &m_model;
    QTreeView &m_view;
    std::function<void()> m_textsChanged;
    std::unique_ptr<TocLoad> m_load;
    bool m_beforeCounts = false;
    bool m_clickWaiting = false;
    ContentNode *m_clickedNode = nullptr; // of the waiting click
};
