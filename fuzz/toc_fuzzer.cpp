// The table-of-contents loader on any bytes. Existence tests never reach the disk: a hash of the
// path decides, so counts of every size up to 36 come up. After each load the tree must hold:
//  - Count() is the length of the pre-order walk over roots and children, GetNodeFromIndex and
//    FlatIndexOf agree with that walk, RowOf with each node's place among its siblings;
//  - every node has a record, its parent link matches the child lists, its depth is its parent's
//    plus one and at most 4 (levels 1 to 5), and its text is its Czech caption;
//  - the tree is the one the placement rule gives for the accepted topic lines, however the load
//    cut the bytes into stretches: the lines are cut here by a second, plain reading of the line
//    rules, classified by ParseTocLine, placed by the level slots in a simple model, and the
//    model's pre-order walk (depth, index name, captions) compared with the tree's;
//  - each count is 0 to 36, 0 for "none", and equals the run of existing documents from rank 0
//    worked out here; no path outside the content folder, nor one holding a NUL, is tested;
//  - FreeNodeData releases every record and keeps every node with its text.

#include "catalogue/content_tree.h"
#include "catalogue/doc_paths.h"
#include "catalogue/toc_line.h"
#include "catalogue/toc_loader.h"
#include "core/support_unit.h"
#include "platform/file_exists.h"
#include "platform/win1250.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace {

const std::string kContentFolder = "/fuzz/data/";

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "content tree check failed: %s\n", what);
    std::abort();
}

void require(bool condition, const char *what)
{
    if (!condition)
        fail(what);
}

bool insideContentFolder(std::string_view path)
{
    if (path.substr(0, kContentFolder.size()) != kContentFolder)
        return false;
    const std::string_view rest = path.substr(kContentFolder.size());
    if (!rest.empty() && rest.front() == '/')
        return false;
    return ("/" + std::string(rest) + "/").find("/../") == std::string::npos;
}

std::uint32_t hashOf(std::string_view text)
{
    std::uint32_t hash = 2166136261u;
    for (const char c : text)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

// Decided by hashes, so the same path always gets the same answer: one document series in
// sixteen is complete (all 36 ranks exist), any other document exists with even odds. Runs of
// every length come up, and gaps with documents behind them.
bool documentExists(std::string_view path)
{
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return hashOf(path) % 2 == 0;
    const std::string_view series = path.substr(0, dot - 1); // without the rank and extension
    return hashOf(series) % 16 == 0 || hashOf(path) % 2 == 0;
}

bool existenceTest(const std::string &path)
{
    require(insideContentFolder(path), "a path outside the content folder was tested");
    require(path.find('\0') == std::string::npos, "a path with a NUL byte was tested");
    return documentExists(path);
}

// The lines as the file format cuts them: at LF (a CR before it belongs to the line end); any
// other CR is dropped; a Ctrl-Z with nothing before it on its line ends the file, elsewhere it
// cuts the rest of its line off.
std::vector<std::string> linesOf(std::string_view bytes)
{
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        const std::size_t lf = bytes.find('\n');
        std::string_view raw = bytes.substr(0, lf);
        bytes.remove_prefix(lf == std::string_view::npos ? bytes.size() : lf + 1);
        const std::size_t ctrlZ = raw.find('\x1a');
        std::string line;
        for (const char c : raw.substr(0, ctrlZ)) {
            if (c != '\r')
                line.push_back(c);
        }
        if (ctrlZ != std::string_view::npos && line.empty())
            break;
        lines.push_back(std::move(line));
    }
    return lines;
}

std::int32_t expectedCount(const std::string &indexName, DocKind kind)
{
    if (indexName == "none")
        return 0;
    std::string stem = kContentFolder + indexName;
    if (kind == mode_description)
        stem += Language == lang_CZ ? "CZ" : Language == lang_EN ? "EN" : "";
    else
        stem += kind == mode_image ? "I" : "V";
    std::replace(stem.begin(), stem.end(), '\\', '/');
    const std::string extension = kind == mode_video ? ".avi" : ".html";
    std::int32_t rank = 0;
    for (; rank < 36; ++rank) {
        const std::string path = stem + "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[rank] + extension;
        if (!insideContentFolder(path) || path.find('\0') != std::string::npos ||
            !documentExists(path))
            break;
    }
    return rank;
}

// A topic as the tree must show it: depth, index name, Czech and English caption.
using Topic = std::tuple<int, std::string, QString, QString>;

// The tree the placement rule gives for the accepted lines, in pre-order. Level slots hold line
// numbers; -1 is an empty slot.
std::vector<Topic> placedByTheRule(std::string_view bytes)
{
    std::vector<Topic> topics;
    std::vector<std::deque<int>> children; // of each topic
    std::deque<int> roots;
    std::array<int, 6> slot;
    slot.fill(-1);
    for (const std::string &text : linesOf(bytes)) {
        const TocLine line = ParseTocLine(text);
        if (line.kind != TocLineKind::Topic)
            continue;
        const int k = line.level;
        const int me = static_cast<int>(topics.size());
        topics.emplace_back(0, std::string(line.indexName), DecodeWindows1250(line.captionCZ),
                            DecodeWindows1250(line.captionEN));
        children.emplace_back();
        const int parent = k > 1 ? slot[k - 1] : -1;
        std::deque<int> &siblings = parent < 0 ? roots : children[parent];
        if (slot[k] < 0)
            siblings.push_front(me);
        else
            siblings.push_back(me);
        slot[k] = me;
        for (int below = k + 1; below <= 5; ++below)
            slot[below] = -1;
    }

    std::vector<Topic> walk;
    const auto visit = [&](const auto &self, int topic, int depth) -> void {
        walk.push_back(topics[topic]);
        std::get<0>(walk.back()) = depth;
        for (const int child : children[topic])
            self(self, child, depth + 1);
    };
    for (const int root : roots)
        visit(visit, root, 0);
    return walk;
}

void checkTree(const ContentTree &tree, std::string_view bytes)
{
    // The pre-order walk by the child lists alone.
    std::vector<ContentNode *> walk;
    std::vector<std::pair<ContentNode *, int>> stack; // a node and the next child to visit
    for (int root = 0; root < tree.RootCount(); ++root) {
        ContentNode *node = tree.Root(root);
        require(node->Parent() == nullptr, "a root has a parent");
        require(node->Depth() == 0, "a root is not at depth 0");
        require(tree.RowOf(node) == root, "RowOf of a root is not its place");
        walk.push_back(node);
        stack.emplace_back(node, 0);
        while (!stack.empty()) {
            auto &[parent, next] = stack.back();
            if (next == parent->ChildCount()) {
                stack.pop_back();
                continue;
            }
            ContentNode *child = parent->Child(next);
            require(child->Parent() == parent, "a child's parent link is wrong");
            require(child->Depth() == parent->Depth() + 1, "a child's depth is wrong");
            require(tree.RowOf(child) == next, "RowOf of a child is not its place");
            ++next;
            walk.push_back(child);
            stack.emplace_back(child, 0);
        }
    }
    require(tree.Count() == static_cast<int>(walk.size()), "Count is not the walk's length");
    require(tree.GetNodeFromIndex(-1) == nullptr, "a node before index 0");
    require(tree.GetNodeFromIndex(tree.Count()) == nullptr, "a node past the last index");

    std::vector<Topic> inTree;
    for (std::size_t i = 0; i < walk.size(); ++i) {
        const ContentNode *node = walk[i];
        require(tree.GetNodeFromIndex(static_cast<int>(i)) == node,
                "the flat index is off the walk");
        require(tree.FlatIndexOf(node) == static_cast<int>(i), "FlatIndexOf is off the walk");
        require(node->Depth() <= MaxTocLevel - 1, "a node deeper than the deepest level");
        const TNodeRecord *record = node->Data();
        require(record != nullptr, "a node has no record");
        require(node->Text() == record->CaptionCZ, "a node's text is not its Czech caption");
        for (const auto &[count, kind] :
             {std::pair{record->DocsD, mode_description}, std::pair{record->DocsI, mode_image},
              std::pair{record->DocsV, mode_video}}) {
            require(count >= 0 && count <= MaxDocsPerKind, "a count outside 0 to 36");
            require(count == expectedCount(record->IndexName, kind), "a count is wrong");
        }
        inTree.emplace_back(node->Depth(), record->IndexName, record->CaptionCZ, record->CaptionEN);
    }

    const std::vector<Topic> expected = placedByTheRule(bytes);
    require(inTree.size() == expected.size(), "the node count is not the accepted line count");
    require(inTree == expected, "the tree is not the one the placement rule gives");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    SetContentFolder(kContentFolder);
    SetFileExistsHook(existenceTest);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    // Czech, English and a hand-edited third value give three spellings of description pages.
    Language = static_cast<std::uint8_t>(size % 3);
    ContentTree tree;
    // Read in stretches of a size the input picks, so that lines of every shape cross them.
    LoadTOCFromBytes(tree, bytes, 1 + size % 61);
    checkTree(tree, bytes);

    // Releasing the records keeps every node with its text.
    std::vector<QString> texts;
    for (int i = 0; i < tree.Count(); ++i)
        texts.push_back(tree.GetNodeFromIndex(i)->Text());
    FreeNodeData(tree);
    require(tree.Count() == static_cast<int>(texts.size()), "FreeNodeData removed nodes");
    for (int i = 0; i < tree.Count(); ++i) {
        const ContentNode *node = tree.GetNodeFromIndex(i);
        require(node->Data() == nullptr, "a record survived FreeNodeData");
        require(node->Text() == texts[static_cast<std::size_t>(i)], "FreeNodeData changed a text");
    }
    return 0;
}
