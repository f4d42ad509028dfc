#pragma once
// The version of an executable in the fixed-information layout of the published 52-byte
// VS_FIXEDFILEINFO structure. Our executables carry that block as an ELF note (owner "orvik",
// type 1) in an allocated note section, which the program headers list, so it survives strip
// and --gc-sections. The block's words are in the byte order of the ELF file.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

struct FixedFileInfo {
    std::uint32_t dwSignature;        // FixedFileInfoSignature
    std::uint32_t dwStrucVersion;     // 0x00010000
    std::uint32_t dwFileVersionMS;    // high half: part 1, low half: part 2
    std::uint32_t dwFileVersionLS;    // high half: part 3, low half: part 4
    std::uint32_t dwProductVersionMS; // bytes 16 to 19 of the block
    std::uint32_t dwProductVersionLS; // bytes 20 to 23
    std::uint32_t dwFileFlagsMask;
    std::uint32_t dwFileFlags;
    std::uint32_t dwFileOS;
    std::uint32_t dwFileType;
    std::uint32_t dwFileSubtype;
    std::uint32_t dwFileDateMS;
    std::uint32_t dwFileDateLS;
};

inline constexpr std::size_t FixedFileInfoSize = 52;
static_assert(sizeof(FixedFileInfo) == FixedFileInfoSize);
inline constexpr std::uint32_t FixedFileInfoSignature = 0xFEEF04BD;

// The note that holds the block: its owner name (with the terminating NUL) and type.
inline constexpr char VersionNoteName[] = "orvik";
inline constexpr std::uint32_t VersionNoteType = 1;

// The block of the ELF image in bytes, or nothing when it carries none or is not a well-formed
// ELF file as far as the search goes. Every read is checked against the image's end.
std::optional<FixedFileInfo> FindVersionBlock(std::span<const unsigned char> image);

// The same for a file on disk, reading only the headers and note segments it needs. Nothing for
// a missing or unreadable file, a folder or anything that is not a regular file.
std::optional<FixedFileInfo> ReadVersionBlock(const std::string &fileName);
