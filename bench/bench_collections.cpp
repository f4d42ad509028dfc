/*
 * Hands out program folders by topic count, writing a collection the first time a size is asked
 * for and answering repeats from a map. One function-local static object holds the root folder and
 * that map for the whole process.
 */
#include "bench_collections.h"

#include "make-collection/collection_writer.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>

namespace {

class Collections {
  public:
    Collections()
    {
        if (const char *root = std::getenv("ORVIK_BENCH_COLLECTIONS"); root && *root) {
            m_root = root;
            return;
        }
        // mkdtemp replaces the X's in place, so this must be a writable array.
        char pattern[] = "/tmp/orvik-bench-XXXXXX";
        if (!::mkdtemp(pattern))
            throw std::runtime_error("cannot make a temporary folder");
        m_root = pattern;
        m_temporary = true;
    }
    ~Collections()
    {
        // With an error code, remove_all reports file system errors here instead of throwing out
        // of the destructor.
        std::error_code ignored;
        if (m_temporary)
            std::filesystem::remove_all(m_root, ignored);
    }
    Collections(const Collections &) = delete;
    Collections &operator=(const Collections &) = delete;

    std::string programFolder(int topics)
    {
        const auto known = m_made.find(topics);
        if (known != m_made.end())
            return known->second;
        const std::filesystem::path folder = m_root / std::to_string(topics);
        const std::filesystem::path data = folder / "data";
        // For 1000 topics this tests <root>/1000/data/toc.txt; its presence alone decides that the
        // collection is reused as it stands.
        if (!std::filesystem::exists(data / "toc.txt")) {
            std::filesystem::create_directories(folder);
            std::fprintf(stderr, "making a collection of %d topics in %s\n", topics, data.c_str());
            WriteCollection(data.string(), topics);
        }
        return m_made[topics] = folder.string() + "/";
    }

  private:
    std::filesystem::path m_root;
    bool m_temporary = false;
    std::map<int, std::string> m_made;
};

} // namespace

std::string BenchProgramFolder(int topics)
{
    static Collections collections;
    return collections.programFolder(topics);
}

std::vector<int> BenchSizes()
{
    std::vector<int> sizes = {1000, 10000, 100000};
    // A variable set to an empty string counts as unset.
    if (const char *large = std::getenv("ORVIK_BENCH_LARGE"); large && *large)
        sizes.push_back(1000000);
    return sizes;
}
