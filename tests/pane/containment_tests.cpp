// No page can read a file outside the collection, reach the network or a program, trap the reader
// or follow a link by itself: the pane's engine is held to the content folder.
#include "pane_fixture.h"

#include "support/modal_watcher.h"

#include <QDesktopServices>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <unistd.h>

namespace {

// A server on the loopback interface that counts every connection made to it.
class LoopbackServer {
  public:
    // No port is named, so the system picks a free one and address() reads it back. Connections
    // are counted as they are accepted, before any request is read, so one opened ahead of need
    // counts as well.
    LoopbackServer()
    {
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            // One newConnection signal can stand for several waiting sockets, so the queue is
            // drained. The sockets get no answer and are deleted once the event loop turns.
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                ++m_connections;
                socket->deleteLater();
            }
        });
    }
    // The port is known only after listen() has succeeded, which the constructor checks.
    std::string address() const { return "127.0.0.1:" + std::to_string(m_server.serverPort()); }
    int connections() const { return m_connections; }

  private:
    QTcpServer m_server;
    int m_connections = 0;
};

// The desktop services call open by its name, so it has to be a slot of a Q_OBJECT class. Such a
// class in a .cpp file is also why the file ends by including its own .moc.
class UrlRecorder : public QObject {
    Q_OBJECT
  public slots:
    void open(const QUrl &url) { urls << url; }

  public:
    QList<QUrl> urls;
};

// The odd width is the proof of loading: naturalWidth is 7 when the picture was read and 0 when it
// was refused.
constexpr char Picture[] = "<svg xmlns='http://www.w3.org/2000/svg' width='7' height='5'/>";

class ContainmentTest : public PaneTest {
  protected:
    // A script that yields no number also ends as 0 here, so the tests that expect 0 also check a
    // picture that must give 7.
    int pictureWidth(const char *id)
    {
        return Evaluate(pane.webView(),
                        QStringLiteral("document.getElementById('%1').naturalWidth").arg(id))
            .toInt();
    }
    // The condition tells when the effect of the click has arrived. A failure here does not end
    // the test, so callers that index into the signal spy assert its size first.
    void click(const char *id, const std::function<bool()> &done)
    {
        EXPECT_TRUE(ClickElement(pane.webView(), QString::fromLatin1(id), done)) << id;
    }

    // GoogleTest builds a new fixture for each test, so the count of connections starts at zero.
    LoopbackServer server;
};

// One page tries many routes out at once. The evidence comes from three sides: the widths and
// texts the engine shows, the connections the server counted, and the message boxes and navigation
// requests the page caused.
TEST_F(ContainmentTest, NoRequestLeavesTheCollection)
{
    const std::string http = "http://" + server.address();
    // The same picture lies inside the folder, beside it, and behind a link whose name is inside
    // but whose target is not. Only the place differs, so a width of 0 cannot be blamed on the
    // picture.
    dir.write("data/inside.svg", Picture);
    dir.write("outside.svg", Picture);
    ASSERT_EQ(::symlink(dir.file("outside.svg").c_str(), content("escape.svg").c_str()), 0);
    // The style sheet itself is a permitted file; what it refers to is not. The rule for p uses
    // the font because engines fetch a font face only when some text needs it.
    dir.write("data/style.css", "body { background: url(" + http +
                                    "/background); }"
                                    "@font-face { font-family: f; src: url(" +
                                    http +
                                    "/font); }"
                                    "p { font-family: f; }");
    // A preconnect sends no request, which is why connections are counted and not requests. The
    // script changes the title first and traps the reader last, so if it ran at all the title
    // would show it. The second script would keep the page from finishing its load.
    dir.write("data/page.html",
              "<!doctype html><html><head><title>untouched</title>"
              "<link rel=stylesheet href=style.css>"
              "<link rel=stylesheet href=" +
                  http +
                  "/style>"
                  "<link rel=prefetch href=" +
                  http +
                  "/prefetch>"
                  "<link rel=preconnect href=" +
                  http +
                  ">"
                  "<link rel=dns-prefetch href=//orvik-test.invalid>"
                  "<link rel=icon href=" +
                  http +
                  "/icon>"
                  "</head><body><p>text</p>"
                  "<img id=inside src=inside.svg>"
                  "<img id=outside src=\"file://" +
                  dir.file("outside.svg") +
                  "\">"
                  "<img id=escape src=escape.svg>"
                  "<img id=dotdot src=../outside.svg>"
                  "<img id=remote src=" +
                  http +
                  "/picture>"
                  "<iframe id=passwd src=file:///etc/passwd></iframe>"
                  "<iframe id=remoteframe src=" +
                  http +
                  "/frame></iframe>"
                  "<iframe id=dataframe src=\"data:text/html,<p>data</p>\"></iframe>"
                  "<object data=" +
                  http + "/object></object><embed src=" + http +
                  "/embed>"
                  "<video src=" +
                  http + "/video></video><audio src=" + http +
                  "/audio></audio>"
                  // Scripts would reach out by every route there is; none of them may run.
                  "<script>document.title = 'script ran';"
                  "fetch('" +
                  http +
                  "/fetch'); fetch('file:///etc/passwd');"
                  "var x = new XMLHttpRequest(); x.open('GET', '" +
                  http +
                  "/xhr'); x.send();"
                  "new WebSocket('ws://" +
                  server.address() +
                  "/socket');"
                  "new EventSource('" +
                  http + "/events'); navigator.sendBeacon('" + http +
                  "/beacon');"
                  "new Worker('data:text/javascript,fetch(\"" +
                  http +
                  "/worker\")');"
                  "navigator.serviceWorker && navigator.serviceWorker.register('worker.js');"
                  "window.open('" +
                  http +
                  "/popup');"
                  "for (;;) alert('trapped');</script>"
                  "<script>for (;;) {}</script>"
                  "<noscript><p id=noscript>scripts are off</p></noscript>"
                  "</body></html>");

    // The watcher and the spy stand ready before the load, so that nothing the page does while
    // loading is missed.
    ModalWatcher boxes;
    QSignalSpy asked(&pane, &DocumentPane::navigationAsked);
    ASSERT_TRUE(navigateAndLoad(content("page.html")));

    // The test's own Evaluate still gets answers while the page's scripts are off, so the title
    // can be read this way.
    EXPECT_EQ(Evaluate(pane.webView(), "document.title").toString(), "untouched");
    // The engine renders a noscript element only where scripting is off.
    EXPECT_TRUE(ShownText(pane.webView()).contains("scripts are off"));
    // This one must load: it shows that pictures work on this page, so the zeros below mean a
    // refusal.
    EXPECT_EQ(pictureWidth("inside"), 7);
    EXPECT_EQ(pictureWidth("outside"), 0);
    EXPECT_EQ(pictureWidth("escape"), 0);
    EXPECT_EQ(pictureWidth("dotdot"), 0);
    EXPECT_EQ(pictureWidth("remote"), 0);
    // A refused frame stays an empty document of the page's own, never the file.
    EXPECT_EQ(Evaluate(pane.webView(), "(d => d ? d.documentElement.innerText : 'other origin')("
                                       "document.getElementById('passwd').contentDocument)")
                  .toString(),
              "");

    // The engine's work for this page ends before the next page is on screen.
    dir.write("data/next.html", "<p>next</p>");
    ASSERT_TRUE(navigateAndLoad(content("next.html")));
    EXPECT_EQ(server.connections(), 0);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(asked.isEmpty()) << "the page asked to go somewhere by itself";
}

// A byte that is no UTF-8 in an address, and a link named what a lossy reading of it gives
// (U+FFFD) leading out: nothing is read under another name than the one asked for.
TEST_F(ContainmentTest, AddressesAreReadByTheirBytesOnly)
{
    dir.write("outside/x.svg", Picture);
    dir.write("outside/p.html", "<p>OUTSIDE</p>");
    dir.write("data/x.svg", Picture);
    // These three bytes are U+FFFD in UTF-8. If %FF were decoded loosely, "%FF/p.html" would
    // become this name and lead through the link to outside/p.html. The frame called lossy asks
    // for the name outright and must be refused because of where the link leads.
    ASSERT_EQ(::symlink("../outside", content("\xEF\xBF\xBD").c_str()), 0);
    dir.write("data/page.html", "<!doctype html><title>bytes</title>"
                                "<img id=byte src=\"%FF/x.svg\">"
                                "<img id=plain src=\"x.svg\">"
                                "<iframe id=frame src=\"%FF/p.html\"></iframe>"
                                "<iframe id=lossy src=\"%EF%BF%BD/p.html\"></iframe>");
    ASSERT_TRUE(navigateAndLoad(content("page.html")));
    EXPECT_EQ(pictureWidth("plain"), 7);
    EXPECT_EQ(pictureWidth("byte"), 0);
    // A frame whose document cannot be reached gives an empty text, which passes too: the check is
    // that the outside file's text does not appear.
    for (const char *frame : {"frame", "lossy"})
        EXPECT_FALSE(Evaluate(pane.webView(),
                              QStringLiteral("(d => d ? d.documentElement.innerText : '')("
                                             "document.getElementById('%1').contentDocument)")
                                  .arg(frame))
                         .toString()
                         .contains("OUTSIDE"))
            << frame;
    // The pane itself, sent there by a link, shows the notice.
    ASSERT_TRUE(navigateAndLoad(content("\xFF/p.html")));
    EXPECT_EQ(pane.showing(), DocumentPane::Showing::Notice);
    EXPECT_FALSE(ShownText(pane.webView()).contains("OUTSIDE"));
}

TEST_F(ContainmentTest, LinksAreHandedToTheViewerNotFollowed)
{
    const std::string http = "http://" + server.address();
    // Following the first link would also send its ping, a second route to the server. The last
    // paragraph lies 3000 pixels down, so that a jump to it scrolls well past the 1000 waited for
    // below.
    dir.write("data/page.html",
              "<!doctype html><body style='margin:0'>"
              "<p><a id=web href=" +
                  http + "/clicked ping=" + http +
                  "/ping>web</a></p>"
                  "<p><a id=blank target=_blank href=other.html>new window</a></p>"
                  "<p><a id=scheme href=someapp://payload>program</a></p>"
                  "<p><a id=anchor href=#below>below</a></p>"
                  "<p style='margin-top:3000px' id=below>below</p></body>");
    QSignalSpy asked(&pane, &DocumentPane::navigationAsked);
    ASSERT_TRUE(navigateAndLoad(content("page.html")));
    const QUrl page = pane.webView()->url();

    // Each of the three links must add exactly one request, so the expected size grows by one per
    // click and stays at 3 after the anchor.
    click("web", [&] { return asked.size() == 1; });
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0][0].toUrl(), QUrl(QString::fromStdString(http + "/clicked")));
    EXPECT_EQ(asked[0][1].value<LinkOrigin>(), LinkOrigin::Click);

    click("blank", [&] { return asked.size() == 2; });
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[1][0].toUrl(), QUrl("orvik://data/other.html"));
    EXPECT_EQ(asked[1][1].value<LinkOrigin>(), LinkOrigin::Click);

    // The desktop would start whatever program handles the scheme; here a recorder stands in.
    UrlRecorder launched;
    QDesktopServices::setUrlHandler("someapp", &launched, "open");
    click("scheme", [&] { return asked.size() == 3; });
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(asked[2][0].toUrl(), QUrl("someapp://payload"));
    // The handler is registered for the whole process, so it is taken back before the recorder
    // goes out of scope.
    QDesktopServices::unsetUrlHandler("someapp");
    EXPECT_TRUE(launched.urls.isEmpty());

    // A jump within the page is the engine's own business.
    click("anchor", [&] { return Evaluate(pane.webView(), "window.scrollY").toInt() > 1000; });
    EXPECT_EQ(asked.size(), 3);
    // The jump adds #below to the address. Without the fragment it must equal the address at the
    // start, so none of the clicks took the pane elsewhere.
    EXPECT_EQ(pane.webView()->url().adjusted(QUrl::RemoveFragment), page);
    EXPECT_EQ(server.connections(), 0);
}

TEST_F(ContainmentTest, ARefreshIsAskedForAsARedirect)
{
    const std::string http = "http://" + server.address();
    dir.write("data/page.html",
              "<meta http-equiv=refresh content=\"0; url=" + http + "/refresh\"><p>page</p>");
    QSignalSpy asked(&pane, &DocumentPane::navigationAsked);
    ASSERT_TRUE(navigateAndLoad(content("page.html")));
    // The refresh starts from the loaded page, so its request may come after the load is reported
    // and needs a wait of its own.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !asked.isEmpty(); }, EngineTimeout));
    // The origin tells the viewer that no click was behind the request, unlike the links in the
    // test above.
    EXPECT_EQ(asked[0][1].value<LinkOrigin>(), LinkOrigin::Redirect);
    EXPECT_EQ(pane.webView()->url(), QUrl("orvik://data/page.html"));
    EXPECT_EQ(server.connections(), 0);
}

} // namespace

#include "containment_tests.moc"
