/*
 * Lays a collection out under data/ in the test's own folder, with the globals and the content
 * folder reset before and after each test.
 */
#include "collection_fixture.h"

#include "catalogue/doc_paths.h"
#include "core/support_unit.h"

#include <filesystem>
#include <fstream>

CollectionFiles OwnFiles()
{
    return {{"title.html", "<meta charset=\"utf-8\"><p>title</p>"},
            {"orvik_cz.pdf", "%PDF"},
            {"orvik_en.pdf", "%PDF"}};
}

// a is a copy, so the caller's operands stay unchanged; its files come first.
CollectionFiles operator+(CollectionFiles a, const CollectionFiles &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

void CollectionTest::SetUp()
{
    ResetGlobals();
    SetContentFolder("");
}

void CollectionTest::TearDown()
{
    // File names that are no UTF-8 are beyond the temporary folder's own clean-up.
    std::error_code error;
    // Given an error code, a failed removal is reported there instead of thrown.
    std::filesystem::remove_all(dir.path() + "data", error);
    ResetGlobals();
    SetContentFolder("");
}

std::string CollectionTest::collection(const CollectionFiles &files)
{
    namespace fs = std::filesystem;
    const std::string root = dir.path() + "data/";
    fs::create_directories(root);
    for (const auto &[name, bytes] : files) {
        const fs::path path(root + name);
        if (name.ends_with('/')) {
            fs::create_directories(path);
            continue;
        }
        fs::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        out << bytes;
        // Also true when the file could not be opened, since the write then fails.
        if (!out)
            ADD_FAILURE() << "cannot write " << path;
    }
    return root;
}
