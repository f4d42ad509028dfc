#pragma once
// Small ELF images made byte by byte, to stage version blocks an ordinary link never writes.

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

struct ElfNote {
    std::string name; // without the terminating NUL, which the image adds
    std::uint32_t type;
    Bytes desc;
};

struct ElfShape {
    bool is64 = true;
    bool bigEndian = false;
    std::uint64_t noteAlign = 4; // of the note segment: 4, or 8 as some 64-bit notes
};

// The 52-byte fixed-information block for product (and file) version p1.p2.p3.p4.
Bytes FixedInfoBlock(const ElfShape &shape, std::uint16_t p1, std::uint16_t p2, std::uint16_t p3,
                     std::uint16_t p4, std::uint32_t signature = 0xFEEF04BD);

// The version note as the program writes it.
ElfNote VersionNote(const ElfShape &shape, std::uint16_t p1, std::uint16_t p2, std::uint16_t p3,
                    std::uint16_t p4);

// An executable header, two program headers (a PT_LOAD, then a PT_NOTE holding notes) and the
// notes at the end of the image.
Bytes ElfImage(const ElfShape &shape, const std::vector<ElfNote> &notes);

// Overwrites width bytes at offset with value in the image's byte order.
void Poke(Bytes &image, const ElfShape &shape, std::size_t offset, std::uint64_t value,
          std::size_t width);

// Offsets of fields a test tampers with.
std::size_t PhdrOffset(const ElfShape &shape, int index);
std::size_t NotesOffset(const ElfShape &shape);
