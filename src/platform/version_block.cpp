/*
 * Looks for a version block in the notes of an ELF image, given as memory or as a file, and
 * returns nothing when the image is malformed or holds none. Both entry points wrap their input in
 * a ByteSource and share findVersionBlock, which checks the ELF header, walks the program headers
 * and loads note segments for findInNotes to search. Words go through a Decoder, so images of
 * either byte order and word size can be read on any host.
 */
#include "platform/version_block.h"

#include <cstddef>
#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace {

// Real executables have two or three small note segments; the limits keep a crafted file from
// making us read it over and over.
constexpr int MaxNoteSegments = 32;
// 1 MiB; a larger segment is skipped whole.
constexpr std::uint64_t MaxNoteSegmentSize = 1 << 20;

// Random access to the bytes of an image; a read outside it fails instead of reading less.
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    virtual std::uint64_t size() const = 0;
    bool read(std::uint64_t offset, void *out, std::size_t count) const
    {
        // Written with a subtraction because offset + count could wrap round. In an image of 100
        // bytes, offset 90 allows a count of 10 but not 11.
        return offset <= size() && count <= size() - offset && readInside(offset, out, count);
    }

  private:
    // Reached only through read(), so an implementation may rely on the range lying inside the
    // image.
    virtual bool readInside(std::uint64_t offset, void *out, std::size_t count) const = 0;
};

// Borrows the bytes, which must outlive it.
class MemorySource final : public ByteSource {
  public:
    explicit MemorySource(std::span<const unsigned char> bytes) : m_bytes(bytes) {}
    std::uint64_t size() const override { return m_bytes.size(); }

  private:
    bool readInside(std::uint64_t offset, void *out, std::size_t count) const override
    {
        // An empty span may have a null data(), which memcpy does not allow even for zero bytes.
        if (count != 0)
            std::memcpy(out, m_bytes.data() + offset, count);
        return true;
    }
    std::span<const unsigned char> m_bytes;
};

// Borrows the descriptor: whoever opened it closes it, after the last read.
class FileSource final : public ByteSource {
  public:
    FileSource(int fd, std::uint64_t size) : m_fd(fd), m_size(size) {}
    std::uint64_t size() const override { return m_size; }

  private:
    bool readInside(std::uint64_t offset, void *out, std::size_t count) const override
    {
        auto *to = static_cast<unsigned char *>(out);
        while (count > 0) {
            // pread may return less than was asked for, so the loop goes on until count is used
            // up.
            const ssize_t n = ::pread(m_fd, to, count, static_cast<off_t>(offset));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false; // error, or the file shrank under us
            to += n;
            offset += static_cast<std::uint64_t>(n);
            count -= static_cast<std::size_t>(n);
        }
        return true;
    }
    int m_fd;
    std::uint64_t m_size;
};

// Reads the words of the image in its own byte order.
class Decoder {
  public:
    explicit Decoder(bool bigEndian) : m_bigEndian(bigEndian) {}

    std::uint64_t word(const unsigned char *at, std::size_t width) const
    {
        std::uint64_t value = 0;
        // Built by shifts, so neither the host's byte order nor the alignment of at matters. The
        // bytes 12 34 (hex) give 0x1234 for a big-endian image and 0x3412 for a little-endian one.
        for (std::size_t i = 0; i < width; ++i)
            value |= std::uint64_t{at[m_bigEndian ? width - 1 - i : i]} << (8 * i);
        return value;
    }
    std::uint32_t u32(const unsigned char *at) const
    {
        return static_cast<std::uint32_t>(word(at, 4));
    }

  private:
    bool m_bigEndian;
};

// align must not be 0. With align 4, 13 becomes 16 and 16 stays 16.
std::uint64_t alignUp(std::uint64_t value, std::uint64_t align)
{
    return (value + align - 1) / align * align;
}

// The caller must have checked that FixedFileInfoSize bytes are there. The words are brought into
// host order before the signature is compared, so one test serves both byte orders.
std::optional<FixedFileInfo> parseBlock(const unsigned char *bytes, const Decoder &decode)
{
    std::uint32_t words[FixedFileInfoSize / 4];
    for (std::size_t i = 0; i < std::size(words); ++i)
        words[i] = decode.u32(bytes + 4 * i);
    if (words[0] != FixedFileInfoSignature)
        return std::nullopt;
    FixedFileInfo info;
    std::memcpy(&info, words, sizeof info);
    return info;
}

// Walks the notes of one note segment, held in memory: header, name, description, each part
// aligned relative to the note's start.
std::optional<FixedFileInfo> findInNotes(std::span<const unsigned char> notes, std::uint64_t align,
                                         const Decoder &decode)
{
    constexpr std::uint64_t header = sizeof(Elf32_Nhdr); // the same for 64-bit files
    constexpr std::uint64_t nameSize = sizeof VersionNoteName;
    std::uint64_t pos = 0;
    // pos never passes the end, so this unsigned subtraction cannot wrap.
    while (notes.size() - pos >= header) {
        const unsigned char *note = notes.data() + pos;
        const std::uint64_t namesz = decode.u32(note + offsetof(Elf32_Nhdr, n_namesz));
        const std::uint64_t descsz = decode.u32(note + offsetof(Elf32_Nhdr, n_descsz));
        const std::uint32_t type = decode.u32(note + offsetof(Elf32_Nhdr, n_type));
        const std::uint64_t left = notes.size() - pos;
        // The header has 12 bytes, so a name of 5 with align 4 puts the description at alignUp(17,
        // 4) = 20. The sizes are 32-bit values held in 64 bits, so the sums cannot overflow.
        const std::uint64_t descAt = alignUp(header + namesz, align);
        if (descAt > left || descsz > left - descAt)
            return std::nullopt; // the note runs past its segment
        // The name may be compared without a further length test, as header + namesz is at most
        // descAt, which lies within the segment. The first matching note settles the segment, even
        // if its block has a wrong signature.
        if (type == VersionNoteType && namesz == nameSize && descsz == FixedFileInfoSize &&
            std::memcmp(note + header, VersionNoteName, nameSize) == 0)
            return parseBlock(note + descAt, decode);
        // The last note may lack its padding; the minimum then stops exactly at the end.
        pos += std::min(alignUp(descAt + descsz, align), left);
    }
    return std::nullopt;
}

std::optional<FixedFileInfo> findVersionBlock(const ByteSource &image)
{
    unsigned char ehdr[sizeof(Elf64_Ehdr)] = {};
    // Only the identification bytes are read at first, because they tell how long the whole header
    // is.
    if (!image.read(0, ehdr, EI_NIDENT) || std::memcmp(ehdr, ELFMAG, SELFMAG) != 0)
        return std::nullopt;
    const unsigned char cls = ehdr[EI_CLASS];
    const unsigned char data = ehdr[EI_DATA];
    if ((cls != ELFCLASS32 && cls != ELFCLASS64) || (data != ELFDATA2LSB && data != ELFDATA2MSB))
        return std::nullopt;
    const bool is64 = cls == ELFCLASS64;
    const std::size_t headerSize = is64 ? sizeof(Elf64_Ehdr) : sizeof(Elf32_Ehdr);
    const std::size_t phdrSize = is64 ? sizeof(Elf64_Phdr) : sizeof(Elf32_Phdr);
    const Decoder decode(data == ELFDATA2MSB);
    if (!image.read(0, ehdr, headerSize))
        return std::nullopt;

    const std::uint64_t phoff = is64 ? decode.word(ehdr + offsetof(Elf64_Ehdr, e_phoff), 8)
                                     : decode.word(ehdr + offsetof(Elf32_Ehdr, e_phoff), 4);
    const std::uint64_t phentsize = decode.word(
        ehdr + (is64 ? offsetof(Elf64_Ehdr, e_phentsize) : offsetof(Elf32_Ehdr, e_phentsize)), 2);
    const std::uint64_t phnum = decode.word(
        ehdr + (is64 ? offsetof(Elf64_Ehdr, e_phnum) : offsetof(Elf32_Ehdr, e_phnum)), 2);
    // Entries may be larger than the known structure, so they are stepped by phentsize and read by
    // phdrSize. Since phoff lies in the image and the count and entry size are 16-bit values, the
    // entry offsets below cannot wrap.
    if (phentsize < phdrSize || phoff > image.size())
        return std::nullopt;

    int noteSegments = 0;
    for (std::uint64_t i = 0; i < phnum && noteSegments < MaxNoteSegments; ++i) {
        unsigned char phdr[sizeof(Elf64_Phdr)];
        if (!image.read(phoff + i * phentsize, phdr, phdrSize))
            return std::nullopt; // table cut short
        const std::uint32_t type =
            decode.u32(phdr + (is64 ? offsetof(Elf64_Phdr, p_type) : offsetof(Elf32_Phdr, p_type)));
        if (type != PT_NOTE)
            continue;
        // Counted before the size test, so skipped segments use up the limit too.
        ++noteSegments;
        std::uint64_t offset, size, align;
        if (is64) {
            offset = decode.word(phdr + offsetof(Elf64_Phdr, p_offset), 8);
            size = decode.word(phdr + offsetof(Elf64_Phdr, p_filesz), 8);
            align = decode.word(phdr + offsetof(Elf64_Phdr, p_align), 8);
        } else {
            offset = decode.word(phdr + offsetof(Elf32_Phdr, p_offset), 4);
            size = decode.word(phdr + offsetof(Elf32_Phdr, p_filesz), 4);
            align = decode.word(phdr + offsetof(Elf32_Phdr, p_align), 4);
        }
        if (size > MaxNoteSegmentSize)
            continue;
        std::vector<unsigned char> notes(size);
        // An unreadable segment is passed over and the search goes on, whereas a program header
        // table cut short ends it.
        if (!image.read(offset, notes.data(), notes.size()))
            continue;
        // Note segments are aligned to 4 bytes, or 8 for some 64-bit notes.
        if (auto info = findInNotes(notes, align == 8 ? 8 : 4, decode))
            return info;
    }
    return std::nullopt;
}

} // namespace

std::optional<FixedFileInfo> FindVersionBlock(std::span<const unsigned char> image)
{
    return findVersionBlock(MemorySource(image));
}

std::optional<FixedFileInfo> ReadVersionBlock(const std::string &fileName)
{
    // Non-blocking, so that naming a FIFO cannot hang us before the regular-file test.
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    std::optional<FixedFileInfo> block;
    // The type and size come from the open descriptor and not from the name, so they belong to the
    // very file that is read. If either test fails, block stays empty.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
        block = findVersionBlock(FileSource(fd, static_cast<std::uint64_t>(info.st_size)));
    ::close(fd);
    return block;
}
