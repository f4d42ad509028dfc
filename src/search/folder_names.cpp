#include "search/folder_names.h"

#include <dirent.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <memory>

namespace {

constexpr std::size_t BufferBytes = 1024 * 1024;

// The kernel's own record of a directory entry (getdents64).
struct Entry64 {
    std::uint64_t inode;
    std::int64_t offset;
    unsigned short length;
    unsigned char type;
    char name[1];
};

} // namespace

std::uint32_t FolderNames::hash(std::string_view name)
{
    std::uint32_t h = 2166136261u; // FNV-1a
    for (const char c : name)
        h = (h ^ std::uint8_t(c)) * 16777619u;
    return h == 0 ? 1 : h;
}

void FolderNames::insert(std::uint32_t key)
{
    if ((m_count + 1) * 2 > m_slots.size()) { // grow at half full, keeping probes short
        std::vector<std::uint32_t> old = std::move(m_slots);
        m_slots.assign(old.empty() ? 1u << 16 : old.size() * 2, 0);
        m_mask = m_slots.size() - 1;
        m_count = 0;
        for (const std::uint32_t k : old)
            if (k != 0)
                insert(k);
    }
    std::size_t slot = key & m_mask;
    while (m_slots[slot] != 0) {
        if (m_slots[slot] == key)
            return;
        slot = (slot + 1) & m_mask;
    }
    m_slots[slot] = key;
    ++m_count;
}

FolderNames::FolderNames(int dir, std::string_view suffix)
{
    const auto buffer = std::make_unique<char[]>(BufferBytes);
    // From the start, whatever the handle read before.
    if (dir < 0 || ::lseek(dir, 0, SEEK_SET) != 0)
        return;
    for (;;) {
        const long bytes = ::syscall(SYS_getdents64, dir, buffer.get(), BufferBytes);
        if (bytes < 0)
            return; // unreadable: every name stays possible
        if (bytes == 0)
            break;
        for (long at = 0; at < bytes;) {
            const auto *entry = reinterpret_cast<const Entry64 *>(buffer.get() + at);
            at += entry->length;
            const std::string_view name(entry->name);
            // A folder is no page; a link or an entry of unknown type is looked at by the asker.
            if (entry->type != DT_DIR && name.size() > suffix.size() &&
                name.substr(name.size() - suffix.size()) == suffix)
                insert(hash(name));
        }
    }
    m_read = true;
}

bool FolderNames::mayHave(std::string_view name) const
{
    if (!m_read || name.find('/') != std::string_view::npos)
        return true;
    if (m_slots.empty())
        return false;
    const std::uint32_t key = hash(name);
    for (std::size_t slot = key & m_mask; m_slots[slot] != 0; slot = (slot + 1) & m_mask)
        if (m_slots[slot] == key)
            return true;
    return false;
}
