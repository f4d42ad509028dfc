#pragma once
// Loading the table of contents on every processor while the caller goes on with its own work.
// The file is cut into stretches of bytes; each thread takes the next stretch, reads the lines that
// begin in it, decodes them into a run of nodes and counts their documents, then hands the run on.
// The runs are placed in file order as they come, by the placement rule, which is cheap: the tree
// comes out as a line-by-line load makes it, with the same counts.

#include "catalogue/content_tree.h"
#include "catalogue/doc_paths.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

class TocLoadObserver;

class TocLoad {
  public:
    // In the background the load's threads yield the processors to the rest of the program (a
    // starting browser engine) whenever it wants them, and take whatever it leaves.
    enum class Priority { Normal, Background };

    // Starts loading the file at path into a tree of the load's own, counting description pages
    // in the Language and folder in force now. A missing file, or one that cannot be opened or
    // read at all or is no regular file of at most MaxTocFileBytes, is known when this returns,
    // and nothing goes on. done, when given, is called on the load's own thread once the load has
    // ended.
    explicit TocLoad(const std::string &path, std::function<void()> done = {},
                     Priority priority = Priority::Normal);
    // Stops a load that is still going and waits for its threads.
    ~TocLoad();
    TocLoad(const TocLoad &) = delete;
    TocLoad &operator=(const TocLoad &) = delete;

    // False when no file is at the path.
    bool found() const { return m_found; }
    // True while the load goes on, or has ended without being finished yet.
    bool going() const { return m_thread.joinable(); }

    // Waits for the end of the load and hands tree what it read, nodes placed before a failure
    // included. True when the file was read to its end. Without a file the tree is left alone;
    // otherwise it holds nothing else afterwards.
    bool Finish(ContentTree &tree);

  private:
    void load(int handle, std::uint64_t size);

    ContentTree m_tree;
    std::function<void()> m_done;
    DocPathBase m_base;
    bool m_found = false;
    bool m_ok = false;
    bool m_finished = false;
    Priority m_priority;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// The same work on bytes in memory, on the calling thread, stretch bytes at a time (any size from
// one byte; tests and fuzzing pick small ones so lines cross stretches). Reads to the end.
void LoadTocStretches(ContentTree &tree, std::string_view bytes, std::size_t stretch);

// The line-by-line load (toc_loader.cpp), for a tool that watches every line. Counts by base.
bool LoadTocLineByLine(ContentTree &tree, const std::string &path, TocLoadObserver *observer,
                       const DocPathBase &base);
