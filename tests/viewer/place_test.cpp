// The text form of a place: what each form means, that every place comes back from its text,
// and that a bad form is refused with a reason.
#include "viewer/place.h"

#include <gtest/gtest.h>

#include <string>

void PrintTo(const Place &place, std::ostream *out)
{
    *out << PlaceText(place) << " (mode " << int(place.mode) << ")";
}

namespace {

Place topic(const char *name, DocKind mode, int rank, bool video = false,
            PagePosition position = {})
{
    Place place;
    place.kind = Place::Kind::Topic;
    place.topic = name;
    place.mode = mode;
    place.rank = rank;
    place.video = video;
    place.position = std::move(position);
    return place;
}

Place file(const char *path, PagePosition position = {})
{
    Place place;
    place.kind = Place::Kind::File;
    place.file = path;
    place.position = std::move(position);
    return place;
}

TEST(PlaceText, EachFormAndItsPlace)
{
    struct Case {
        const char *text;
        Place place;
        const char *written; // the form it is written in, when that differs
    } cases[] = {
        {"cumulus", topic("cumulus", mode_description, 0), nullptr},
        {"cumulus:d2", topic("cumulus", mode_description, 1), nullptr},
        {"cumulus:d1", topic("cumulus", mode_description, 0), "cumulus"},
        {"cumulus:i3", topic("cumulus", mode_image, 2), nullptr},
        {"cumulus:I3", topic("cumulus", mode_image, 2), "cumulus:i3"},
        {"cumulus:v2", topic("cumulus", mode_description, 1, true), nullptr},
        {"cumulus:i36", topic("cumulus", mode_image, 35), nullptr},
        {"cumulus#part", topic("cumulus", mode_description, 0, false, {"part", 0}), nullptr},
        {"cumulus:d2#h%C3%A1j", topic("cumulus", mode_description, 1, false, {"h\xC3\xA1j", 0}),
         nullptr},
        {"cumulus:i2@0.42", topic("cumulus", mode_image, 1, false, {"", 0.42}), nullptr},
        {"cumulus@.5", topic("cumulus", mode_description, 0, false, {"", 0.5}), "cumulus@0.5"},
        {"cumulus@1", topic("cumulus", mode_description, 0, false, {"", 1}), nullptr},
        {"cumulus@0", topic("cumulus", mode_description, 0), "cumulus"},
        {"cumulus@0.123456", topic("cumulus", mode_description, 0, false, {"", 0.123456}),
         "cumulus@0.1235"},
        // Names with the form's own characters, spaces and bytes of another code page.
        {"a%3Ab%23c%40d%25e", topic("a:b#c@d%e", mode_description, 0), nullptr},
        {"pt%E1ci",
         topic("pt\xE1"
               "ci",
               mode_description, 0),
         nullptr},
        {"my%20birds", topic("my birds", mode_description, 0), nullptr},
        {"%2Fx", topic("/x", mode_description, 0), nullptr},
        {"clouds\\cumulus", topic("clouds\\cumulus", mode_description, 0), nullptr},
        {"pt\xC3\xA1"
         "ci",
         topic("pt\xC3\xA1"
               "ci",
               mode_description, 0),
         "pt%C3%A1ci"},
        {"/", Place{}, nullptr},
        {"/#top", Place{Place::Kind::TitlePage, {}, mode_description, 0, false, {}, {"top", 0}},
         nullptr},
        {"/glossary.html", file("glossary.html"), nullptr},
        {"/more/a%20b.html@0.25", file("more/a b.html", {"", 0.25}), nullptr},
    };
    for (const Case &c : cases) {
        std::string problem;
        const std::optional<Place> place = ParsePlace(c.text, &problem);
        ASSERT_TRUE(place) << c.text << ": " << problem;
        EXPECT_EQ(*place, c.place) << c.text;
        EXPECT_EQ(PlaceText(*place), c.written ? c.written : c.text);
        EXPECT_EQ(PlaceText(*ParsePlace(PlaceText(*place))), PlaceText(*place)) << c.text;
    }
}

TEST(PlaceText, BadFormsSayWhatIsWrong)
{
    struct Case {
        const char *text;
        const char *problem; // part of the reason given
    } cases[] = {
        {"", "empty"},
        {"cumulus:", "d, i or v"},
        {"cumulus:x1", "page kind"},
        {"cumulus:i0", "1 to 36"},
        {"cumulus:i37", "1 to 36"},
        {"cumulus:i", "1 to 36"},
        {"cumulus:i+3", "1 to 36"},
        {"cumulus:i3x", "1 to 36"},
        {"cumulus:i99999999999999", "1 to 36"},
        {"cumulus#", "nothing follows"},
        {"cumulus@", "fraction"},
        {"cumulus@1.5", "fraction"},
        {"cumulus@-0.5", "fraction"},
        {"cumulus@0.5.5", "fraction"},
        {"cumulus@half", "fraction"},
        {"cumulus@1e-3", "fraction"},
        {"cumulus:v1@0.5", "video"},
        {"cumulus:v1#part", "video"},
        {":i3", "no topic"},
        {"none", "heading"},
        {"cumul%us", "hexadecimal"},
        {"cumulus%4", "hexadecimal"},
        {"cumulus#%G0", "hexadecimal"},
        {"a%00b", "NUL"},
        {"/../secret.html", "outside"},
        {"/more/../../secret.html", "outside"},
        {"//etc/passwd", "outside"},
        {"/a%2F..%2F..%2Fx", "outside"},
        {"/%zz", "hexadecimal"},
    };
    for (const Case &c : cases) {
        std::string problem;
        EXPECT_FALSE(ParsePlace(c.text, &problem)) << c.text;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << c.text << ": " << problem;
    }
}

} // namespace
