// orvik-toc's conversion: the viewer's Windows-1250 and UTF-8 both ways, every byte back after a
// round trip, and every character the code page cannot hold named where it stands.

#include "orvik-toc/toc_transcode.h"

#include <gtest/gtest.h>

namespace {

// Every byte Windows-1250 defines, in lines of sixteen with CR LF, TABs and a comment among them.
std::string everyDefinedByte()
{
    std::string toc = "% comment\r\n10\tnone\tA\tB\r\n";
    int inLine = 0;
    for (int b = 0x20; b <= 0xFF; ++b) {
        if (b == 0x81 || b == 0x83 || b == 0x88 || b == 0x90 || b == 0x98)
            continue;
        toc += static_cast<char>(b);
        if (++inLine % 16 == 0)
            toc += "\r\n";
    }
    return toc + "\t\x1a\r\n";
}

TEST(TocTranscode, EveryValidFileComesBackByteForByte)
{
    const std::string toc = everyDefinedByte();
    const Transcoded utf8 = DecodeToc(toc);
    EXPECT_TRUE(utf8.problems.empty());
    EXPECT_EQ(utf8.bytes.find('\r'), std::string::npos) << "LF line ends for editing";
    const Transcoded back = EncodeToc(utf8.bytes);
    EXPECT_TRUE(back.problems.empty());
    EXPECT_EQ(back.bytes, toc);

    // From UTF-8: LF or CR LF, with or without a byte-order mark, a last line with or without
    // its line end.
    const std::string czech = "10\tcumulus\tKupa kupovit\xC3\xA1\tCumulus\n"
                              "20\tsub\\x\t\xC5\x98"
                              "asa \xE2\x80\x93 \xE2\x82\xAC\tCirrus";
    EXPECT_EQ(EncodeToc(czech).bytes, "10\tcumulus\tKupa kupovit\xE1\tCumulus\r\n"
                                      "20\tsub\\x\t\xD8"
                                      "asa \x96 \x80\tCirrus");
    EXPECT_EQ(DecodeToc(EncodeToc(czech).bytes).bytes, czech);
    const std::string windows = "\xEF\xBB\xBF" + czech + "\r\n";
    EXPECT_EQ(EncodeToc(windows).bytes, EncodeToc(czech).bytes + "\r\n");
}

TEST(TocTranscode, NamesEveryCharacterTheCodePageCannotHoldAndWritesNothing)
{
    const Transcoded out = EncodeToc("10\tnone\tKupa\tCumulus\n"
                                     "10\tnone\tMa\xC3\xB1"
                                     "ana \xF0\x9F\x8C\xA7 \xC3\xB1\tx\n"
                                     "10\tnone\t\xC2\x81\tx\n"
                                     "10\tnone\tbad \xE8 byte\tx\n");
    EXPECT_EQ(out.bytes, "");
    ASSERT_EQ(out.problems.size(), 5u);
    const std::vector<std::tuple<int, int, std::string>> expected = {
        {2, 11, "\"\xC3\xB1\" (U+00F1) cannot be written in Windows-1250"},
        {2, 16, "\"\xF0\x9F\x8C\xA7\" (U+1F327) cannot be written in Windows-1250"},
        {2, 18, "\"\xC3\xB1\" (U+00F1) cannot be written in Windows-1250"},
        {3, 9, "(U+0081) cannot be written in Windows-1250"},
        {4, 13, "byte 0xE8 is no UTF-8"},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(out.problems[i].line, std::get<0>(expected[i])) << i;
        EXPECT_EQ(out.problems[i].column, std::get<1>(expected[i])) << i;
        EXPECT_EQ(out.problems[i].message, std::get<2>(expected[i])) << i;
    }
}

TEST(TocTranscode, DecodeNamesBytesTheCodePageLeavesUndefined)
{
    const Transcoded out = DecodeToc("10\tnone\tA\x81"
                                     "B\tC\r\n");
    ASSERT_EQ(out.problems.size(), 1u);
    EXPECT_EQ(out.problems[0].line, 1);
    EXPECT_EQ(out.problems[0].column, 10);
    EXPECT_EQ(out.problems[0].message, "byte 0x81 is not defined in Windows-1250");
    EXPECT_EQ(out.bytes, "10\tnone\tA\xC2\x81"
                         "B\tC\n");
}

} // namespace
