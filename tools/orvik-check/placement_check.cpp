#include "orvik-check/placement_check.h"

#include <algorithm>
#include <string>

void PlacementCheck::placed(int number, int level, const TocPlacement &placement,
                            Findings &findings)
{
    const bool root = placement.node->Parent() == nullptr;
    const std::string levelName = "level " + std::to_string(level) + " line";
    // Going first among roots that already exist puts the node above lines before it in the file.
    // A root added last always has one before it, so only a root added first becomes the first.
    std::string first;
    if (root && placement.first) {
        if (m_firstRootLine != 0)
            first = "the first root, above line " + std::to_string(m_firstRootLine);
        m_firstRootLine = number;
    }

    if (level > 1 && root) {
        // The parent's slot was last emptied by the latest line of a level above the parent's.
        int since = 0;
        for (int above = 1; above < level - 1; ++above)
            since = std::max(since, m_lastLine[static_cast<std::size_t>(above)]);
        const std::string parent = "level " + std::to_string(level - 1) + " line";
        findings.atLine(number, Severity::Warning,
                        levelName + " becomes " + (first.empty() ? "a root" : first) + ": no " +
                            parent +
                            (since ? " comes between line " + std::to_string(since) + " and it"
                                   : " comes before it"));
    } else if (!first.empty()) {
        findings.atLine(number, Severity::Warning,
                        levelName + " becomes " + first +
                            ": the first level 1 line goes above every root placed before it");
    }
    m_lastLine[static_cast<std::size_t>(level)] = number;
}
