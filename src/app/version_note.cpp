// The program's version in the executable itself: an ELF note holding the fixed-information
// block, which the About window reads back from the file. The note section is allocated, so the
// program headers list it and strip keeps it; "used" and "retain" keep compiler and linker
// garbage collection away from a variable nobody references.

#include "platform/version_block.h"

#include <cstdint>

namespace {

constexpr std::uint32_t high(std::uint32_t part)
{
    return part << 16;
}

struct VersionNote {
    std::uint32_t namesz;
    std::uint32_t descsz;
    std::uint32_t type;
    char name[8]; // VersionNoteName padded to a multiple of 4
    FixedFileInfo desc;
};
static_assert(sizeof(VersionNote) == 12 + 8 + FixedFileInfoSize);

static_assert(ORVIK_VERSION_MAJOR <= 0xFFFF && ORVIK_VERSION_MINOR <= 0xFFFF &&
                  ORVIK_VERSION_PATCH <= 0xFFFF && ORVIK_VERSION_TWEAK <= 0xFFFF,
              "each part of the version is a 16-bit number");
constexpr std::uint32_t VersionMS = high(ORVIK_VERSION_MAJOR) | ORVIK_VERSION_MINOR;
constexpr std::uint32_t VersionLS = high(ORVIK_VERSION_PATCH) | ORVIK_VERSION_TWEAK;

} // namespace

__attribute__((section(".note.orvik.version"), used, retain, aligned(4)))
const VersionNote orvikVersionNote = {
    sizeof VersionNoteName,
    FixedFileInfoSize,
    VersionNoteType,
    {'o', 'r', 'v', 'i', 'k', '\0', '\0', '\0'},
    {
        FixedFileInfoSignature,
        0x00010000, // structure version 1.0
        VersionMS,  // file version: the same as the product version
        VersionLS,
        VersionMS,
        VersionLS,
        0x3F, // flags mask: every defined flag
        0,    // flags: a release build
        0,    // operating system: unknown, as for any non-Windows file
        1,    // file type: application
        0,
        0,
        0,
    },
};
