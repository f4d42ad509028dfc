#include "platform/win1250.h"

#include <gtest/gtest.h>

TEST(DecodeWindows1250, EveryCzechLetter)
{
    // "Příliš žluťoučký kůň úpěl ďábelské ódy" and the capitals, as Windows-1250 bytes.
    const std::string bytes = "P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2 \xFAp\xECl "
                              "\xEF\xE1\x62\x65lsk\xE9 \xF3\x64y \xC1\xC8\xCF\xC9\xCC\xCD\xD2\xD3\xD8"
                              "\x8A\x8D\xDA\xD9\xDD\x8E";
    EXPECT_EQ(DecodeWindows1250(bytes),
              QString::fromUtf8("Příliš žluťoučký kůň úpěl ďábelské ódy ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ"));
}

TEST(DecodeWindows1250, UndefinedBytesAndUtf8PassThroughOneForOne)
{
    EXPECT_EQ(DecodeWindows1250("\x81").size(), 1);
    // UTF-8 saved by mistake shows as two Windows-1250 characters per letter.
    EXPECT_EQ(DecodeWindows1250("\xC5\xBE"), QString::fromUtf8("Ĺľ"));
    EXPECT_EQ(DecodeWindows1250(""), QString());
}
