/*
 * Matches names to stored pages by hash alone, without comparing the names. Every add() comes
 * first, then seal() sorts the table for the binary search in take(); left() finally copies out
 * the unclaimed pages, in hash order.
 */
#include "search/stored_pages.h"

#include <algorithm>
#include <functional>

void StoredPages::hash(std::string_view name, std::uint64_t (&out)[2])
{
    // Two unrelated hashes: FNV-1a and the standard library's.
    std::uint64_t fnv = 14695981039346656037ull;
    // The cast keeps a byte such as 0xC3 at 195; as a negative char it would also flip the upper
    // 56 bits.
    for (const char c : name)
        fnv = (fnv ^ std::uint8_t(c)) * 1099511628211ull;
    out[0] = fnv;
    out[1] = std::hash<std::string_view>{}(name);
}

void StoredPages::add(std::string_view name, const StoredPage &page)
{
    Entry entry{{0, 0}, page, false};
    hash(name, entry.hash);
    m_entries.push_back(entry);
}

void StoredPages::seal()
{
    std::sort(m_entries.begin(), m_entries.end(), [](const Entry &a, const Entry &b) {
        return std::lexicographical_compare(a.hash, a.hash + 2, b.hash, b.hash + 2);
    });
}

const StoredPage *StoredPages::take(std::string_view name)
{
    Entry key{};
    hash(name, key.hash);
    const auto before = [](const Entry &a, const Entry &b) {
        return std::lexicographical_compare(a.hash, a.hash + 2, b.hash, b.hash + 2);
    };
    // Entries with equal hashes are neighbours, so a name added twice can be taken twice. The
    // returned pointer leads into m_entries and does not survive another add() or seal().
    for (auto [at, end] = std::equal_range(m_entries.begin(), m_entries.end(), key, before);
         at != end; ++at)
        if (!at->taken) {
            at->taken = true;
            return &at->page;
        }
    return nullptr;
}

std::vector<StoredPage> StoredPages::left() const
{
    std::vector<StoredPage> pages;
    for (const Entry &entry : m_entries)
        if (!entry.taken)
            pages.push_back(entry.page);
    return pages;
}
