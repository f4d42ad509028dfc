// The navigation gate's decisions, one table per kind of target, without a browser.
#include "catalogue/content_tree.h"
#include "core/support_unit.h"
#include "support/temp_folder.h"
#include "viewer/navigation_gate.h"
#include "viewer_steps.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unistd.h>

namespace {

using Action = GateDecision::Action;

// Sets up a small collection in a temporary folder and asks the gate about single addresses.
// Nothing is opened or shown: a test reads the action, node, kind, rank and path from the
// decision. The nodes belong to the tree, and the pointers here just name them.
class NavigationGateTest : public testing::Test {
  protected:
    void SetUp() override
    {
        // Comes before the settings below, so that it cannot undo them. The collection is the
        // "data" folder under AppPath.
        ResetGlobals();
        AppPath = dir.path();
        Language = lang_CZ;
        // The numbers count descriptions, images and videos. Twelve images give ranks 0 to 11,
        // enough to need a letter in the file name.
        cumulus = tree.AddObject("Cumulus", Topic("cumulus", 2, 12, 1));
        clouds = tree.AddObject("Clouds", Topic("clouds", 3, 1, 2));
        // A heading without documents. Its index name "none" must not turn an address such as
        // "noneCZ0.html" into a topic's document.
        tree.AddChildObject(clouds, "Heading", Topic("none", 0, 0, 0));
        // The index name contains a folder, so its page lies at "sub/deepEN0.html".
        nested = tree.AddChildObject(clouds, "Nested", Topic("sub/deep", 1, 0, 0));
        // Has the same index name and counts as the first topic and is added after it, so the
        // order in the tree and the topic shown can be told apart as reasons for a choice.
        twin = tree.AddObject("Second cumulus", Topic("cumulus", 2, 12, 1));
    }
    void TearDown() override { ResetGlobals(); }

    // The default stands for a reader's click while no topic is shown. The language is no
    // argument: the gate's answer also depends on the global Language, which a test sets
    // beforehand.
    GateDecision decide(const std::string &url, LinkOrigin origin = LinkOrigin::Click,
                        const ContentNode *current = nullptr)
    {
        return DecideNavigation(QUrl(QString::fromStdString(url)), origin, tree, current);
    }
    std::string data() const { return "orvik://data/"; }

    TempFolder dir;
    ContentTree tree;
    ContentNode *cumulus, *clouds, *nested, *twin;
};

// None of these files is written to the folder, so a topic's document is recognised by its name
// and the topic's counts, not by its presence on disk.
TEST_F(NavigationGateTest, TopicDocumentsByNameKindAndRank)
{
    struct Case {
        const char *name;
        std::uint8_t language;
        ContentNode *node; // null: no topic document
        // Stays mode_none for a video, which is marked by the flag below instead.
        DocKind kind;
        // The last character of the name before the extension: digits stand for themselves and
        // capital letters go on from 10, so "IB" is 11, the last of twelve images, and "IC" would
        // be 12, one too many.
        int rank;
        bool video;
    } cases[] = {
        {"cumulusCZ0.html", lang_CZ, cumulus, mode_description, 0, false},
        {"cumulusCZ1.html", lang_CZ, cumulus, mode_description, 1, false},
        // The other language's page: still that topic's description.
        {"cumulusEN1.html", lang_CZ, cumulus, mode_description, 1, false},
        {"cloudsCZ2.html", lang_EN, clouds, mode_description, 2, false},
        {"cumulusI0.html", lang_CZ, cumulus, mode_image, 0, false},
        {"cumulusIB.html", lang_CZ, cumulus, mode_image, 11, false},
        {"cumulusV0.avi", lang_CZ, cumulus, mode_none, 0, true},
        {"cloudsV1.avi", lang_CZ, clouds, mode_none, 1, true},
        {"sub/deepEN0.html", lang_EN, nested, mode_description, 0, false},
        // Without a language suffix only under a language other than the two.
        {"cumulus1.html", 2, cumulus, mode_description, 1, false},
        {"cumulus1.html", lang_CZ, nullptr, 0, 0, false},
        // Ranks the topic does not have, and names GetDocPath never builds.
        {"cumulusCZ2.html", lang_CZ, nullptr, 0, 0, false},
        {"cumulusIC.html", lang_CZ, nullptr, 0, 0, false},
        {"cumulusIb.html", lang_CZ, nullptr, 0, 0, false},
        {"cumulusV1.avi", lang_CZ, nullptr, 0, 0, false},
        {"cloudsV2.avi", lang_CZ, nullptr, 0, 0, false}, // only two videos have buttons
        {"CUMULUSCZ0.html", lang_CZ, nullptr, 0, 0, false},
        {"cumuluscz0.html", lang_CZ, nullptr, 0, 0, false},
        {"cumulusCZ0.HTML", lang_CZ, nullptr, 0, 0, false},
        {"cumulusV0.AVI", lang_CZ, nullptr, 0, 0, false},
        {"noneCZ0.html", lang_CZ, nullptr, 0, 0, false},
        {"CZ0.html", lang_CZ, nullptr, 0, 0, false},
    };
    for (const Case &c : cases) {
        // Set for each row, because the same name can change its meaning: "cumulus1.html" is a
        // description under language 2 but a plain content file under Czech.
        Language = c.language;
        const GateDecision d = decide(data() + c.name);
        if (!c.node) {
            // A name that fits no topic is not refused. It still lies inside the collection and is
            // shown as a file of its own.
            EXPECT_EQ(d.action, Action::ContentFile) << c.name;
            EXPECT_EQ(d.path, dir.file(std::string("data/") + c.name)) << c.name;
            continue;
        }
        // Ends the test on a wrong action, since the node, kind and rank checked next have a
        // meaning just for a topic's document.
        ASSERT_EQ(d.action, Action::TopicDocument) << c.name;
        EXPECT_EQ(d.node, c.node) << c.name;
        EXPECT_EQ(d.kind, c.kind) << c.name;
        EXPECT_EQ(d.rank, c.rank) << c.name;
        EXPECT_EQ(d.video, c.video) << c.name;
        EXPECT_EQ(d.path, dir.file(std::string("data/") + c.name)) << c.name;
    }
}

TEST_F(NavigationGateTest, TheShownTopicOwnsASharedIndexName)
{
    // With no topic shown, the first one in the tree wins.
    EXPECT_EQ(decide(data() + "cumulusI3.html").node, cumulus);
    EXPECT_EQ(decide(data() + "cumulusI3.html", LinkOrigin::Click, twin).node, twin);
    // The topic shown has another index name and so no claim to the page, and the choice falls
    // back to the first in the tree.
    EXPECT_EQ(decide(data() + "cumulusI3.html", LinkOrigin::Click, clouds).node, cumulus);
}

TEST_F(NavigationGateTest, IndexNamesWithBackslashesByTheirDocumentPaths)
{
    // Collections made on Windows write folders in index names with backslashes; the
    // documents' paths have slashes (GetDocPath), and links name those.
    ContentNode *windows = tree.AddObject("Windows", Topic("win\\leaf", 1, 2, 0));
    const GateDecision page = decide(data() + "win/leafI1.html");
    EXPECT_EQ(page.action, Action::TopicDocument);
    EXPECT_EQ(page.node, windows);
    EXPECT_EQ(page.rank, 1);
    // An encoded backslash stays part of the file name and is not taken for the slash in the
    // document's path, so no topic matches.
    EXPECT_EQ(decide(data() + "win%5CleafI1.html").action, Action::ContentFile);
}

TEST_F(NavigationGateTest, AddressesInAndOutOfTheCollection)
{
    dir.write("data/manual.pdf", "%PDF");
    dir.write("outside.html", "<p>beside the collection</p>");
    dir.write("data/inner.html", "<p>inside</p>");
    ASSERT_EQ(::symlink(dir.file("outside.html").c_str(), dir.file("data/escape.html").c_str()), 0);
    ASSERT_EQ(::symlink("inner.html", dir.file("data/alias.html").c_str()), 0);
    // Absolute, though it names a file inside: a copied collection would lead elsewhere.
    ASSERT_EQ(
        ::symlink(dir.file("data/inner.html").c_str(), dir.file("data/absolute.html").c_str()), 0);
    ASSERT_EQ(::symlink(dir.path().c_str(), dir.file("data/out").c_str()), 0);
    ASSERT_EQ(::symlink("/nonexistent/secret.pdf", dir.file("data/dangling.pdf").c_str()), 0);
    dir.mkdir("data/pictures");
    ASSERT_EQ(::symlink("pictures", dir.file("data/images").c_str()), 0);
    // U+FFFD, what a lossy reading of a byte that is no UTF-8 gives, leading out.
    ASSERT_EQ(::symlink("../outside.html", dir.file("data/\xEF\xBF\xBD.html").c_str()), 0);
    const std::string file = "file://" + dir.path();
    struct Case {
        std::string url;
        LinkOrigin origin;
        Action action;
    } cases[] = {
        {data() + "title.html", LinkOrigin::Click, Action::TitlePage},
        {file + "data/cumulusCZ0.html", LinkOrigin::Click, Action::TopicDocument},
        {data() + "pictures/big.svg", LinkOrigin::Click, Action::ContentFile},
        {data() + "notes.txt", LinkOrigin::Redirect, Action::ContentFile},
        {data() + "clip.avi", LinkOrigin::Click, Action::ContentFile},
        {data() + "alias.html", LinkOrigin::Click, Action::ContentFile},
        {data() + "absolute.html", LinkOrigin::Click, Action::Refuse},
        {data() + "cumulusCZ0.html#part", LinkOrigin::Other, Action::TopicDocument},
        // Files for the desktop's application, only on a reader's click, never a program.
        {data() + "manual.pdf", LinkOrigin::Click, Action::OpenFileOutside},
        {data() + "missing.PDF", LinkOrigin::Click, Action::OpenFileOutside},
        {data() + "manual.pdf", LinkOrigin::Redirect, Action::Refuse},
        {data() + "manual.pdf", LinkOrigin::Other, Action::Refuse},
        {data() + "run.sh", LinkOrigin::Click, Action::Refuse},
        {data() + "setup.desktop", LinkOrigin::Click, Action::Refuse},
        {data() + "tool.jar", LinkOrigin::Click, Action::Refuse},
        // Out of the folder: by name, by ".." and by a symbolic link.
        {data() + "../outside.html", LinkOrigin::Click, Action::Refuse},
        {data() + "sub/../../outside.html", LinkOrigin::Click, Action::Refuse},
        {file + "outside.html", LinkOrigin::Click, Action::Refuse},
        {file + "data/../outside.html", LinkOrigin::Click, Action::Refuse},
        {"file:///etc/passwd", LinkOrigin::Click, Action::Refuse},
        {data() + "escape.html", LinkOrigin::Click, Action::Refuse},
        // A missing name is judged by the part of its path that exists: behind a link that
        // leads out it is out; a link that leads nowhere may lead anywhere later.
        {data() + "out/missing.html", LinkOrigin::Click, Action::Refuse},
        {data() + "out/missing.pdf", LinkOrigin::Click, Action::Refuse},
        {data() + "dangling.pdf", LinkOrigin::Click, Action::Refuse},
        // A name that is no UTF-8 is never read another way; the name a lossy reading gives
        // leads out here.
        {data() + "%FF.html", LinkOrigin::Click, Action::Refuse},
        {data() + "%FF/x.png", LinkOrigin::Click, Action::Refuse},
        {file + "data/%FF.html", LinkOrigin::Click, Action::Refuse},
        {data() + "%EF%BF%BD.html", LinkOrigin::Click, Action::Refuse},
        {data() + "images/missing.svg", LinkOrigin::Click, Action::ContentFile},
        {"orvik://elsewhere/cumulusCZ0.html", LinkOrigin::Click, Action::Refuse},
        {"orvik://data:8080/cumulusCZ0.html", LinkOrigin::Click, Action::Refuse},
        // The web and mail: the desktop's application on a click, nothing else.
        {"https://example.org/clouds", LinkOrigin::Click, Action::OpenLinkOutside},
        {"HTTP://example.org/", LinkOrigin::Click, Action::OpenLinkOutside},
        {"mailto:editor@example.org?subject=Cumulus", LinkOrigin::Click, Action::OpenLinkOutside},
        {"https://example.org/", LinkOrigin::Redirect, Action::Refuse},
        {"https://example.org/", LinkOrigin::Form, Action::Refuse},
        {"mailto:editor@example.org", LinkOrigin::Other, Action::Refuse},
        {"http:/no-host", LinkOrigin::Click, Action::Refuse},
        {"https://example.org:99999/", LinkOrigin::Click, Action::Refuse}, // QUrl: not valid
        // Every other scheme.
        {"someapp://payload", LinkOrigin::Click, Action::Refuse},
        {"javascript:alert(1)", LinkOrigin::Click, Action::Refuse},
        {"data:text/html,<p>x</p>", LinkOrigin::Click, Action::Refuse},
        {"about:blank", LinkOrigin::Click, Action::Refuse},
        {"ftp://example.org/file", LinkOrigin::Click, Action::Refuse},
    };
    for (const Case &c : cases)
        EXPECT_EQ(decide(c.url, c.origin).action, c.action) << c.url;

    const GateDecision mail = decide("mailto:editor@example.org?subject=Cumulus");
    EXPECT_EQ(mail.link, "mailto:editor@example.org?subject=Cumulus");
    // Some mail programs attach a local file that a field names: only plain fields go on.
    EXPECT_EQ(decide("mailto:editor@example.org?attach=/etc/passwd&Subject=x&bcc=a@b.org").link,
              "mailto:editor@example.org?Subject=x");
    EXPECT_EQ(decide(data() + "cloudsCZ1.html#part").fragment, "part");
    EXPECT_EQ(decide(data() + "manual.pdf").path, dir.file("data/manual.pdf"));
    EXPECT_EQ(decide("file:///etc/passwd").link, "/etc/passwd");
}

} // namespace
