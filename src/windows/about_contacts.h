#pragma once
// The four contacts of the About window, set when the program is built (ORVIK_CONTACTn_NAME and
// ORVIK_CONTACTn_ADDRESS); the labels' Tag 1 to 4 selects entry 0 to 3.

#include <array>

struct AboutContact {
    const char *name;    // UTF-8, shown as plain text
    const char *address; // one address, local@domain
};

extern const std::array<AboutContact, 4> AboutContacts;
