#pragma once
// The table of contents between the Windows-1250 bytes with CR LF that the viewer reads and the
// UTF-8 an author edits, both ways by the viewer's own code page table, so that a round trip gives
// back every byte.

#include <string>
#include <string_view>
#include <vector>

// A place where the text cannot be written: line and column from 1, the column in characters.
struct TranscodeProblem {
    int line = 0;
    int column = 0;
    std::string message;
};

struct Transcoded {
    std::string bytes;
    std::vector<TranscodeProblem> problems; // encode: nothing is to be written when there are any
};

// UTF-8, with or without a byte-order mark, LF or CR LF line ends, into Windows-1250 with CR LF.
// A last line without a line end stays without one.
Transcoded EncodeToc(std::string_view utf8);

// Windows-1250 into UTF-8 with LF line ends. Bytes the code page leaves undefined are kept as the
// C1 controls the viewer reads them as, each named among the problems, which do not stop it.
Transcoded DecodeToc(std::string_view windows1250);
