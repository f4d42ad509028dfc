#pragma once
// Topics whose place in the tree differs from what their level suggests: a line that becomes a
// root for want of a parent, and a line that goes first, above roots from earlier lines.

#include "catalogue/toc_placer.h"
#include "orvik-check/finding.h"

#include <array>

class PlacementCheck {
  public:
    // Called for each topic in file order, right after the loader placed it.
    void placed(int number, int level, const TocPlacement &placement, Findings &findings);

  private:
    int m_firstRootLine = 0;         // line of the root now first; 0 while there is none
    std::array<int, 6> m_lastLine{}; // the last placed line of each level 1..5
};
