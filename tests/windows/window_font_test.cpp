// The windows' font: Tahoma where it is installed, else the desktop's sans-serif family, and in
// any case one that draws every Czech letter itself.
#include "windows/window_style.h"

#include <QFontInfo>
#include <QRawFont>
#include <gtest/gtest.h>

#include <set>

namespace {

TEST(WindowFont, TakesTheFirstUsableFamilyElseTheLast)
{
    const QStringList candidates{"Tahoma", "Desktop Sans", "DejaVu Sans"};
    const struct {
        std::set<QString> usable;
        const char *chosen;
    } cases[] = {
        {{"Tahoma", "Desktop Sans", "DejaVu Sans"}, "Tahoma"},
        {{"Desktop Sans", "DejaVu Sans"}, "Desktop Sans"},
        {{"DejaVu Sans"}, "DejaVu Sans"},
        {{}, "DejaVu Sans"}, // nothing usable: the last resort all the same
    };
    for (const auto &c : cases) {
        EXPECT_EQ(FirstUsableFamily(candidates,
                                    [&](const QString &family) { return c.usable.count(family); })
                      .toStdString(),
                  c.chosen);
    }
}

TEST(WindowFont, IsAnInstalledFamilyWithEveryCzechLetterAtElevenPixels)
{
    const QFont font = WindowFont();
    EXPECT_EQ(font.pixelSize(), 11);
    EXPECT_TRUE(HasCzechLetters(font.family())) << font.family().toStdString();
    EXPECT_EQ(QFontInfo(font).family(), font.family()); // what is drawn, not a substitute
    EXPECT_FALSE(HasCzechLetters("No Such Family Anywhere"));
}

} // namespace
