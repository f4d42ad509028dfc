#pragma once
// The names of the files in one folder, read in one pass: at a million topics a probe per name a
// page might have (the one past each series' end included) looked millions of names up in a
// folder of millions of entries. Kept as 32-bit hashes, so a name may seem there that is not
// (one in a few billion): whoever asks looks at the file itself before taking it.

#include <cstdint>
#include <string_view>
#include <vector>

class FolderNames {
  public:
    // Reads the folder open at dir (for reading, as a directory), the names that end in suffix;
    // the handle stays the caller's. A folder that cannot be read leaves every name possible.
    FolderNames(int dir, std::string_view suffix);
    FolderNames() = default; // nothing read: every name possible

    // False when no file of the folder has the name: a name with a '/' is in another folder,
    // so it may be there.
    bool mayHave(std::string_view name) const;
    bool read() const { return m_read; }

  private:
    static std::uint32_t hash(std::string_view name);
    void insert(std::uint32_t key);

    std::vector<std::uint32_t> m_slots; // 0 for an empty slot
    std::size_t m_mask = 0;
    std::size_t m_count = 0;
    bool m_read = false;
};
