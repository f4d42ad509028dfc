#pragma once
// The Czech and English texts of the windows, in the order they are applied.

#include <array>

enum class LangElement {
    MainCaption,
    MI_File_Caption,
    MI_File_Exit_Caption,
    MI_File_Exit_Hint,
    MI_View_Caption,
    MI_View_Options_Caption,
    MI_View_Master_Caption,
    MI_Help_Caption,
    MI_Help_Show_Caption,
    MI_Help_Show_Hint,
    MI_Help_About_Caption,
    MI_Help_About_Hint,
    TreeNodes, // every node's text: the caption of its record
    TreeHint,
    BB_docsD_Caption,
    BB_docsI_Caption,
    Options_Caption,
    RG_Language_Caption,
    RG_Language_Item0,
    RG_Language_Item1,
    HelpFile, // AppPath followed by the file name
};

struct LanguageRow {
    LangElement element;
    const char *czech; // UTF-8
    const char *english;
};

extern const std::array<LanguageRow, 21> LanguageTable;

inline constexpr char MasterModeSuffix[] = " :: master mode ::";
