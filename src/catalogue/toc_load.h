#pragma once
// Loading the table of contents on every processor while the caller goes on with its own work.
// The file is cut into stretches of bytes; each thread takes the next stretch, reads the lines that
// begin in it and decodes them into a run of nodes, which is placed in file order as the runs
// come, by the placement rule, which is cheap. Once every topic is placed, the threads count the
// documents of all of them. The tree comes out as a line-by-line load makes it, with the same
// counts; it can be shown before they are all known.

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
    // ended; placed, on one of its threads once every topic read is in its place.
    explicit TocLoad(const std::string &path, std::function<void()> done = {},
                     Priority priority = Priority::Normal, std::function<void()> placed = {});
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

    // The tree being loaded, from placed on until Finish (else null): its nodes, their places and
    // captions stay as they are, and it may be shown from one thread and told which captions to
    // show, while the load's threads still count the documents into the records, which are not to
    // be read until Finish. Finish hands over these very nodes.
    ContentTree *Placed();

  private:
    void load(int handle, std::uint64_t size);

    ContentTree m_tree;
    std::function<void()> m_done;
    std::function<void()> m_placed;
    std::atomic<bool> m_allPlaced{false};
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
