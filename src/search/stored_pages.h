#pragma once
// The pages an index holds, looked up by file name while an update compares them with the
// folder. A large collection has millions, so they are kept as a sorted table of 128-bit hashes
// of their names instead of the names themselves.

#include <QtGlobal>
#include <cstdint>
#include <string_view>
#include <vector>

struct StoredPage {
    qint64 id = 0;
    qint64 size = 0;
    qint64 mtimeNs = 0;
    qint64 ctimeNs = 0;
    qint64 captions = 0; // CaptionsHash of the captions it was indexed with
};

class StoredPages {
  public:
    void add(std::string_view name, const StoredPage &page);
    // After the last add().
    void seal();

    // The page stored under name, once; null when there is none (or it was taken already).
    const StoredPage *take(std::string_view name);
    // The pages never taken: gone from the folder.
    std::vector<StoredPage> left() const;
    std::size_t size() const { return m_entries.size(); }

  private:
    struct Entry {
        std::uint64_t hash[2];
        StoredPage page;
        bool taken = false;
    };
    static void hash(std::string_view name, std::uint64_t (&out)[2]);
    std::vector<Entry> m_entries;
};
