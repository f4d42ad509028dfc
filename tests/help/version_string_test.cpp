// The version shown in the About window comes from the version block the build writes into the
// executable, and a file without one, or one that is damaged, gives "" and nothing worse.
#include "core/useful_routines_version.h"

#include "elf_image.h"
#include "platform/version_block.h"
#include "support/temp_folder.h"

#include <cstddef>
#include <elf.h>
#include <gtest/gtest.h>

#include <string_view>

namespace {

// The explicit length keeps the many zero bytes of an image, where a plain C string would end at
// the first one. The view owns nothing, so bytes must outlive it.
std::string_view asText(const Bytes &bytes)
{
    return {reinterpret_cast<const char *>(bytes.data()), bytes.size()};
}

// Goes through a real file, because GetVersionString takes a path. The folder lives until the
// version has been read.
std::string versionOf(const Bytes &image)
{
    TempFolder folder;
    folder.write("program", asText(image));
    return GetVersionString(folder.file("program"));
}

const ElfShape le64{};

TEST(GetVersionString, ReadsTheVersionTheBuildWroteIntoTheProgram)
{
    EXPECT_EQ(GetVersionString(ORVIK_EXE), "1.0.1");
    // Linked with section garbage collection and stripped, carrying 2.5.3.7.
    EXPECT_EQ(GetVersionString(VERSION_PROBE_EXE), "2.3.7");
}

TEST(GetVersionString, ShowsPartsOneThreeAndFourOfTheProductVersion)
{
    // Placed before the version note, it makes the reader step over a foreign note: 12 + 4 + 20 =
    // 36 bytes, or 40 when notes are aligned to 8.
    const ElfNote buildId{"GNU", NT_GNU_BUILD_ID, Bytes(20, 0xAB)};
    const ElfShape be32{false, true, 4};
    const ElfShape aligned8{true, false, 8};
    const struct {
        const char *what;
        ElfShape shape;
        std::vector<ElfNote> notes;
        const char *version;
    } cases[] = {
        {"2.5.3.7", le64, {VersionNote(le64, 2, 5, 3, 7)}, "2.3.7"},
        {"parts of 65535",
         le64,
         {VersionNote(le64, 65535, 65535, 65535, 65535)},
         "65535.65535.65535"},
        {"zeros", le64, {VersionNote(le64, 0, 9, 0, 0)}, "0.0.0"},
        {"after another note", le64, {buildId, VersionNote(le64, 1, 2, 3, 4)}, "1.3.4"},
        {"32-bit big-endian", be32, {buildId, VersionNote(be32, 10, 20, 30, 40)}, "10.30.40"},
        {"8-aligned notes", aligned8, {buildId, VersionNote(aligned8, 3, 0, 0, 1)}, "3.0.1"},
        {"no version note", le64, {buildId}, ""},
        {"no notes at all", le64, {}, ""},
        {"wrong signature", le64, {{"orvik", 1, FixedInfoBlock(le64, 1, 0, 0, 1, 0xFEEF04BC)}}, ""},
        {"other owner", le64, {{"orvix", 1, FixedInfoBlock(le64, 1, 0, 0, 1)}}, ""},
        {"other type", le64, {{"orvik", 2, FixedInfoBlock(le64, 1, 0, 0, 1)}}, ""},
        {"short block", le64, {{"orvik", 1, Bytes(48, 0)}}, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(versionOf(ElfImage(c.shape, c.notes)), c.version) << c.what;
}

TEST(GetVersionString, GivesNothingForFilesThatAreNoExecutable)
{
    TempFolder folder;
    folder.write("notes.txt", "orvik 1.0.0.1\n");
    folder.write("empty", "");
    // The literal is split because E is a hex digit and would otherwise be taken into the \x7f
    // escape.
    folder.write("magic-only", "\x7f"
                               "ELF");
    folder.mkdir("folder");
    // "missing" is never created, so it stands for a path that cannot be opened.
    for (const char *name : {"notes.txt", "empty", "magic-only", "folder", "missing"})
        EXPECT_EQ(GetVersionString(folder.file(name)), "") << name;
}

TEST(GetVersionString, SurvivesHostileHeaders)
{
    const Bytes good = ElfImage(le64, {VersionNote(le64, 1, 0, 0, 1)});
    const std::size_t note = PhdrOffset(le64, 1);
    const std::size_t notes = NotesOffset(le64);
    // Each case overwrites one field of a valid image. The value ~0ull - 8 is chosen to overflow:
    // adding the note segment's 72 bytes to it wraps round to 63, which a plain check of offset
    // plus size against the file size would accept.
    const struct {
        const char *what;
        std::size_t offset;
        std::uint64_t value;
        std::size_t width;
        const char *version;
    } cases[] = {
        {"program headers past the end", offsetof(Elf64_Ehdr, e_phoff), ~0ull - 8, 8, ""},
        {"program header entry too small", offsetof(Elf64_Ehdr, e_phentsize), 8, 2, ""},
        // The table runs out of the file only after the note segment.
        {"more program headers than the file holds", offsetof(Elf64_Ehdr, e_phnum), 0xFFFF, 2,
         "1.0.1"},
        {"note segment offset wraps", note + offsetof(Elf64_Phdr, p_offset), ~0ull - 8, 8, ""},
        {"note segment past the end", note + offsetof(Elf64_Phdr, p_filesz), good.size(), 8, ""},
        {"huge note segment", note + offsetof(Elf64_Phdr, p_filesz), 1ull << 40, 8, ""},
        {"huge name size", notes, 0xFFFFFFFF, 4, ""},
        {"huge description size", notes + 4, 0xFFFFFFFF, 4, ""},
        {"unknown class", EI_CLASS, 7, 1, ""},
        {"unknown byte order", EI_DATA, 0, 1, ""},
    };
    for (const auto &c : cases) {
        // A new copy every time, so that damage from one case does not carry over to the next.
        Bytes image = good;
        Poke(image, le64, c.offset, c.value, c.width);
        EXPECT_EQ(versionOf(image), c.version) << c.what;
    }
}

TEST(GetVersionString, NeverReadsPastACutOrGarbledImage)
{
    const Bytes good =
        ElfImage(le64, {{"GNU", NT_GNU_BUILD_ID, Bytes(20, 1)}, VersionNote(le64, 1, 0, 0, 1)});
    // Without this check the loop of cuts below would also pass if the block were never found at
    // all.
    ASSERT_TRUE(FindVersionBlock(good));
    // Every cut loses the note, which lies at the end; the cut copy is its own allocation, so a
    // read past it is caught by the sanitizer builds.
    for (std::size_t size = 0; size < good.size(); ++size) {
        const Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_FALSE(FindVersionBlock(cut)) << "cut at " << size;
    }
    for (std::size_t at = 0; at < good.size(); ++at) {
        // Some of these values leave the byte unchanged or harmless, so a block may still be found
        // and no particular result can be expected.
        for (const unsigned char value : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
            Bytes garbled = good;
            garbled[at] = value;
            FindVersionBlock(garbled); // any answer, as long as it comes back
        }
    }
    // The same cut by a single byte, this time through a file and GetVersionString: the 52-byte
    // block ends exactly at the end of the image, so it loses its last byte.
    EXPECT_EQ(versionOf(Bytes(good.begin(), good.end() - 1)), "");
}

} // namespace
