/*
 * Builds a minimal ELF executable in memory: the ELF header, two program headers, then the notes,
 * for 32 or 64 bits and either byte order. Multi-byte values go through Poke, which applies the
 * byte order and grows the vector when a write passes its end. ElfImage appends the notes before
 * it fills in the program headers, because their sizes depend on the finished image. A note's
 * description is copied in as plain bytes, so it must have been made with the same ElfShape as the
 * image.
 */
#include "elf_image.h"

#include <cstddef>
#include <elf.h>

namespace {

std::size_t headerSize(const ElfShape &shape)
{
    return shape.is64 ? sizeof(Elf64_Ehdr) : sizeof(Elf32_Ehdr);
}

std::size_t phdrSize(const ElfShape &shape)
{
    return shape.is64 ? sizeof(Elf64_Phdr) : sizeof(Elf32_Phdr);
}

// A value already aligned stays as it is; 18 becomes 20 for align 4 and 24 for align 8. Align is
// the divisor, so it must not be zero.
std::size_t alignUp(std::size_t value, std::uint64_t align)
{
    return (value + align - 1) / align * align;
}

// Addresses and flags are not written and keep the zeros the image was created with.
void putPhdr(Bytes &image, const ElfShape &shape, int index, std::uint32_t type,
             std::uint64_t offset, std::uint64_t size, std::uint64_t align)
{
    const std::size_t at = PhdrOffset(shape, index);
    if (shape.is64) {
        Poke(image, shape, at + offsetof(Elf64_Phdr, p_type), type, 4);
        Poke(image, shape, at + offsetof(Elf64_Phdr, p_offset), offset, 8);
        Poke(image, shape, at + offsetof(Elf64_Phdr, p_filesz), size, 8);
        Poke(image, shape, at + offsetof(Elf64_Phdr, p_memsz), size, 8);
        Poke(image, shape, at + offsetof(Elf64_Phdr, p_align), align, 8);
    } else {
        Poke(image, shape, at + offsetof(Elf32_Phdr, p_type), type, 4);
        Poke(image, shape, at + offsetof(Elf32_Phdr, p_offset), offset, 4);
        Poke(image, shape, at + offsetof(Elf32_Phdr, p_filesz), size, 4);
        Poke(image, shape, at + offsetof(Elf32_Phdr, p_memsz), size, 4);
        Poke(image, shape, at + offsetof(Elf32_Phdr, p_align), align, 4);
    }
}

} // namespace

void Poke(Bytes &image, const ElfShape &shape, std::size_t offset, std::uint64_t value,
          std::size_t width)
{
    if (image.size() < offset + width)
        image.resize(offset + width);
    // The lowest byte of value goes first, or last when big-endian: 0x0102 in two bytes is 02 01
    // or 01 02. Higher bytes that do not fit width are dropped; width may be at most 8, the size
    // of value.
    for (std::size_t i = 0; i < width; ++i)
        image[offset + (shape.bigEndian ? width - 1 - i : i)] =
            static_cast<unsigned char>(value >> (8 * i));
}

std::size_t PhdrOffset(const ElfShape &shape, int index)
{
    return headerSize(shape) + static_cast<std::size_t>(index) * phdrSize(shape);
}

// Past both program headers: 64 + 2 * 56 = 176 for 64 bits, 52 + 2 * 32 = 116 for 32 bits.
std::size_t NotesOffset(const ElfShape &shape)
{
    return alignUp(PhdrOffset(shape, 2), shape.noteAlign);
}

Bytes FixedInfoBlock(const ElfShape &shape, std::uint16_t p1, std::uint16_t p2, std::uint16_t p3,
                     std::uint16_t p4, std::uint32_t signature)
{
    const std::uint32_t ms = std::uint32_t{p1} << 16 | p2;
    const std::uint32_t ls = std::uint32_t{p3} << 16 | p4;
    const std::uint32_t words[13] = {signature, 0x00010000, ms, ls, ms, ls, 0x3F, 0, 0, 1, 0, 0, 0};
    Bytes block;
    for (std::size_t i = 0; i < 13; ++i)
        Poke(block, shape, 4 * i, words[i], 4);
    return block;
}

ElfNote VersionNote(const ElfShape &shape, std::uint16_t p1, std::uint16_t p2, std::uint16_t p3,
                    std::uint16_t p4)
{
    return {"orvik", 1, FixedInfoBlock(shape, p1, p2, p3, p4)};
}

Bytes ElfImage(const ElfShape &shape, const std::vector<ElfNote> &notes)
{
    Bytes image(NotesOffset(shape), 0);
    image[EI_MAG0] = ELFMAG0;
    image[EI_MAG1] = ELFMAG1;
    image[EI_MAG2] = ELFMAG2;
    image[EI_MAG3] = ELFMAG3;
    image[EI_CLASS] = shape.is64 ? ELFCLASS64 : ELFCLASS32;
    image[EI_DATA] = shape.bigEndian ? ELFDATA2MSB : ELFDATA2LSB;
    image[EI_VERSION] = EV_CURRENT;
    if (shape.is64) {
        Poke(image, shape, offsetof(Elf64_Ehdr, e_type), ET_EXEC, 2);
        Poke(image, shape, offsetof(Elf64_Ehdr, e_phoff), PhdrOffset(shape, 0), 8);
        Poke(image, shape, offsetof(Elf64_Ehdr, e_ehsize), sizeof(Elf64_Ehdr), 2);
        Poke(image, shape, offsetof(Elf64_Ehdr, e_phentsize), sizeof(Elf64_Phdr), 2);
        Poke(image, shape, offsetof(Elf64_Ehdr, e_phnum), 2, 2);
    } else {
        Poke(image, shape, offsetof(Elf32_Ehdr, e_type), ET_EXEC, 2);
        Poke(image, shape, offsetof(Elf32_Ehdr, e_phoff), PhdrOffset(shape, 0), 4);
        Poke(image, shape, offsetof(Elf32_Ehdr, e_ehsize), sizeof(Elf32_Ehdr), 2);
        Poke(image, shape, offsetof(Elf32_Ehdr, e_phentsize), sizeof(Elf32_Phdr), 2);
        Poke(image, shape, offsetof(Elf32_Ehdr, e_phnum), 2, 2);
    }

    const std::size_t start = image.size();
    for (const ElfNote &note : notes) {
        const std::size_t at = image.size();
        Poke(image, shape, at, note.name.size() + 1, 4);
        Poke(image, shape, at + 4, note.desc.size(), 4);
        Poke(image, shape, at + 8, note.type, 4);
        image.insert(image.end(), note.name.begin(), note.name.end());
        // Pads after the name's NUL, counted from the note's start: "orvik" ends at 12 + 6 = 18,
        // so its description begins at 20, or at 24 with 8-byte alignment.
        image.resize(at + alignUp(12 + note.name.size() + 1, shape.noteAlign), 0);
        image.insert(image.end(), note.desc.begin(), note.desc.end());
        image.resize(at + alignUp(image.size() - at, shape.noteAlign), 0);
    }
    // The image has its final size only now; the load segment spans all of it, the note segment
    // just the part from start.
    putPhdr(image, shape, 0, PT_LOAD, 0, image.size(), 0x1000);
    putPhdr(image, shape, 1, PT_NOTE, start, image.size() - start, shape.noteAlign);
    return image;
}
