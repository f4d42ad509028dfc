// The text form of a place: what each form means, that every place comes back from its text,
// and that a bad form is refused with a reason.
#include "viewer/place.h"

#include <gtest/gtest.h>

#include <string>

// Checks parsing and writing of places against each other through two tables. Accepted texts are
// parsed, compared with a Place built by topic() or file(), written back and parsed once more,
// while refused texts must give no place and exactly the expected PlaceProblem. This printer makes
// a failed comparison readable in gtest's output, with the mode as a number beside the text form.
void PrintTo(const Place &place, std::ostream *out)
{
    *out << PlaceText(place) << " (mode " << int(place.mode) << ")";
}

namespace {

// Builds an expected place and leaves its file at the default. The name is the decoded one, and
// rank is one below the page number in the text: cumulus:i3 is mode_image with rank 2.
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

// The path is decoded and has no leading slash: /glossary.html in the text is glossary.html here.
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
    // Some literals are split after a hex escape, which would otherwise take the following c as
    // another digit.
    struct Case {
        const char *text;
        Place place;
        // Writing drops defaults such as :d1 and @0, lowers the kind's letter, escapes bytes
        // outside ASCII and rounds the fraction to four decimals.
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
        // Starts as a problem, so None afterwards proves that a successful parse sets it.
        PlaceProblem problem = PlaceProblem::Empty;
        const std::optional<Place> place = ParsePlace(c.text, &problem);
        // Ends the test on failure, since the lines below dereference place.
        ASSERT_TRUE(place) << c.text << ": " << int(problem);
        EXPECT_EQ(problem, PlaceProblem::None);
        EXPECT_EQ(*place, c.place) << c.text;
        EXPECT_EQ(PlaceText(*place), c.written ? c.written : c.text);
        // Compares texts, not places, because rounding changes the place: 0.123456 is written as
        // 0.1235 and comes back as that.
        EXPECT_EQ(PlaceText(*ParsePlace(PlaceText(*place))), PlaceText(*place)) << c.text;
    }
}

TEST(PlaceText, BadFormsSayWhatIsWrong)
{
    // Page numbers run from 1 to 36, so i0 and i37 are both refused. Escapes count as the
    // characters they stand for: /a%2F..%2F..%2Fx means a/../../x, which climbs out of the folder.
    struct Case {
        const char *text;
        PlaceProblem problem;
    } cases[] = {
        {"", PlaceProblem::Empty},
        {"cumulus:", PlaceProblem::NoPageKind},
        {"cumulus:x1", PlaceProblem::BadPageKind},
        {"cumulus:i0", PlaceProblem::BadPageNumber},
        {"cumulus:i37", PlaceProblem::BadPageNumber},
        {"cumulus:i", PlaceProblem::BadPageNumber},
        {"cumulus:i+3", PlaceProblem::BadPageNumber},
        {"cumulus:i3x", PlaceProblem::BadPageNumber},
        {"cumulus:i99999999999999", PlaceProblem::BadPageNumber},
        {"cumulus#", PlaceProblem::EmptyAnchor},
        {"cumulus@", PlaceProblem::BadFraction},
        {"cumulus@1.5", PlaceProblem::BadFraction},
        {"cumulus@-0.5", PlaceProblem::BadFraction},
        {"cumulus@0.5.5", PlaceProblem::BadFraction},
        {"cumulus@half", PlaceProblem::BadFraction},
        {"cumulus@1e-3", PlaceProblem::BadFraction},
        {"cumulus:v1@0.5", PlaceProblem::VideoWithPosition},
        {"cumulus:v1#part", PlaceProblem::VideoWithPosition},
        {":i3", PlaceProblem::NoTopic},
        {"none", PlaceProblem::NoneTopic},
        {"cumul%us", PlaceProblem::BadEscape},
        {"cumulus%4", PlaceProblem::BadEscape},
        {"cumulus#%G0", PlaceProblem::BadEscape},
        {"a%00b", PlaceProblem::NulInName},
        {"/../secret.html", PlaceProblem::OutsideFile},
        {"/more/../../secret.html", PlaceProblem::OutsideFile},
        {"//etc/passwd", PlaceProblem::OutsideFile},
        {"/a%2F..%2F..%2Fx", PlaceProblem::OutsideFile},
        {"/%zz", PlaceProblem::BadEscape},
    };
    for (const Case &c : cases) {
        // Starts as None, so a refusal without a reason fails the comparison below.
        PlaceProblem problem = PlaceProblem::None;
        EXPECT_FALSE(ParsePlace(c.text, &problem)) << c.text;
        EXPECT_EQ(problem, c.problem) << c.text;
    }
}

} // namespace
