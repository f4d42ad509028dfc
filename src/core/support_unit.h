#pragma once
// The viewer's shared globals and the state record of what it shows. Every layer reads and writes
// them directly, on the GUI thread only.

#include <cstdint>
#include <string>

class ContentNode;

// Kind of document: the type of State.Mode and the kind argument of GetDocPath.
using DocKind = std::uint8_t;
constexpr DocKind mode_titlePage = 0;
constexpr DocKind mode_none = 1;
constexpr DocKind mode_description = 2;
constexpr DocKind mode_image = 3;
constexpr DocKind mode_video = 4; // a path kind only; never stored in State.Mode

constexpr std::uint8_t lang_CZ = 0;
constexpr std::uint8_t lang_EN = 1;

struct TStateRecord {
    ContentNode *Node = nullptr; // not owned: the content tree owns its nodes
    DocKind Mode = mode_titlePage;
    std::int32_t DocRank = 0;
    std::string Url; // full path of the shown document, as bytes of the file system
};

void InitStateRecord(TStateRecord &record);

extern std::string AppPath; // program folder with a trailing '/'
extern const std::string TocFile;
extern std::uint8_t Language; // 0 Czech, 1 English; other values only from a hand-edited settings file
extern std::uint8_t MasterMode;
extern std::uint8_t FormsReady;
extern std::uint8_t TocNotLoaded;
extern TStateRecord State;

// Resets every global to its value at process start; used by tests between cases.
void ResetGlobals();
