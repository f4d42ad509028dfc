#include "core/useful_routines_version.h"

#include "platform/version_block.h"

std::string GetVersionString(const std::string &fileName)
{
    const std::optional<FixedFileInfo> info = ReadVersionBlock(fileName);
    if (!info)
        return {};
    // P2, the low half of the most significant word, is not shown.
    const std::uint32_t ms = info->dwProductVersionMS;
    const std::uint32_t ls = info->dwProductVersionLS;
    return std::to_string(ms >> 16) + '.' + std::to_string(ls >> 16) + '.' +
           std::to_string(ls & 0xFFFF);
}
