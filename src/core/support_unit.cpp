/*
 * Defines the shared globals with their start values. ResetGlobals repeats those values by hand,
 * so a changed start value has to be changed in both places.
 */
#include "core/support_unit.h"

std::string AppPath;
const std::string TocFile = "toc.txt";
std::uint8_t Language = lang_EN;
std::uint8_t MasterMode = 0;
std::uint8_t FormsReady = 0;
std::uint8_t TocNotLoaded = 1;
TStateRecord State;

void InitStateRecord(TStateRecord &record)
{
    record.Node = nullptr;
    record.Mode = mode_titlePage;
    record.DocRank = 0;
    record.Url.clear();
}

void ResetGlobals()
{
    AppPath.clear();
    Language = lang_EN;
    MasterMode = 0;
    FormsReady = 0;
    TocNotLoaded = 1;
    InitStateRecord(State);
}
