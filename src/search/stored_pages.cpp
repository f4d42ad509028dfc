/*
 * Matches names against stored pages through an open-addressed table of their hashes. add() only
 * gathers entries, seal() builds the slots over them, and take() then marks what it finds, so that
 * left() can return the rest. Two names count as equal when both hashes agree.
 */
#include "search/stored_pages.h"

#include <algorithm>
#include <functional>

void StoredPages::hash(std::string_view name, std::uint64_t (&out)[2])
{
    // Two unrelated hashes: FNV-1a and the standard library's.
    std::uint64_t fnv = 14695981039346656037ull;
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
    // A power of two, so a mask can wrap the probe, and at least twice the entries, so an empty
    // slot ends every search: 100 entries get 256 slots.
    std::size_t slots = 16;
    while (slots < m_entries.size() * 2)
        slots *= 2;
    m_mask = slots - 1;
    m_slots.assign(slots, 0);
    // In the order added: of equal names, the first added is taken first.
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        std::size_t slot = m_entries[i].hash[0] & m_mask;
        while (m_slots[slot] != 0)
            slot = (slot + 1) & m_mask;
        m_slots[slot] = std::uint32_t(i + 1);
    }
}

const StoredPage *StoredPages::take(std::string_view name)
{
    if (m_slots.empty())
        return nullptr;
    std::uint64_t key[2];
    hash(name, key);
    for (std::size_t slot = key[0] & m_mask; m_slots[slot] != 0; slot = (slot + 1) & m_mask) {
        Entry &entry = m_entries[m_slots[slot] - 1];
        // A taken entry is passed over, so a repeated name reaches its next entry.
        if (entry.hash[0] == key[0] && entry.hash[1] == key[1] && !entry.taken) {
            entry.taken = true;
            return &entry.page;
        }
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
