// What a page of the suite's browser reaches of the network beside the loads of addresses, in the
// real engine under an ordinary account: no document has a peer connection or WebTransport,
// whatever made it, and nothing a local page asks for reaches an address on this machine.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QSet>
#include <QSignalSpy>
#include <QWebEngineView>

#include "platform/browser/browser.h"
#include "platform/browser/embedded/page_rules.h"
#include "platform/browser/embedded/suite_browser.h"
#include "platform/browser/embedded/tests/fixture_pages.h"
#include "platform/browser/embedded/tests/network_probe.h"
#include "platform/values/run_time_error.h"

namespace gv::browser {
namespace {

// Documents a javascript: address makes (as a frame's source, as the address a frame is sent to,
// in a document a page writes) and the windows they open have neither a peer connection nor
// WebTransport, and nothing reaches the relay, the STUN server or the session's address.
TEST(PageNetworkTest, NoDocumentAJavascriptAddressMakesHasACallOrASession) {
    ASSERT_FALSE(runsAsAdministrator());
    EXPECT_EQ(test::probeJavascriptDocuments(), test::kJavascriptDocumentsReachNothing);
}

// A local file that would open as an XML document (a drawing, XHTML) is not opened as one, in a
// frame or a window: the engine would run its scripts before the rule on peer connections.
TEST(PageNetworkTest, ALocalXmlDocumentOpensNeitherInAFrameNorInAWindow) {
    // The drawing says what it has in a field of its own and to the page that framed it.
    const QByteArray drawing = QByteArrayLiteral(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"60\">"
        "<foreignObject width=\"400\" height=\"60\">"
        "<input xmlns=\"http://www.w3.org/1999/xhtml\" type=\"text\" id=\"result\" value=\"pending\"/>"
        "</foreignObject><script>var has = typeof RTCPeerConnection + '/' + typeof WebTransport;"
        "document.getElementById('result').value = has; parent.postMessage(has, '*');</script></svg>");
    const QUrl svg = test::localPage(u"drawing.svg"_qs, drawing);
    const QByteArray page = QByteArrayLiteral(
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>"
        "<input type=\"text\" id=\"result\" value=\"pending\">"
        "<script>var said = 'none';"
        "addEventListener('message', function (e) { said = e.data; });"
        "var frame = document.createElement('iframe');"
        "frame.onload = function () { setTimeout(function () {"
        "  document.getElementById('result').value = 'frame:' + said;"
        "}, 0); };"
        "frame.src = 'drawing.svg'; document.body.appendChild(frame);</script></body></html>");
    std::shared_ptr<Window> window = openSuiteBrowserWindow(test::localPage(u"drawing.html"_qs, page));
    EXPECT_EQ(test::settledValue(*window, u"result"_qs, u"pending"_qs, [] { return false; }), u"frame:none");
    // Opened in a window of its own, its drawing is never there to read once the load has ended.
    const auto views = [] {
        QSet<QWebEngineView*> all;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* shown = top->findChild<QWebEngineView*>(); shown != nullptr) {
                all.insert(shown);
            }
        }
        return all;
    };
    const QSet<QWebEngineView*> before = views();
    std::shared_ptr<Window> opened = openSuiteBrowserWindow(svg);
    const QSet<QWebEngineView*> made = views() - before;
    ASSERT_EQ(made.size(), 1);
    QWebEngineView* view = *made.begin();
    QSignalSpy ended(view, &QWebEngineView::loadFinished);
    ASSERT_TRUE(ended.wait(30000));
    std::optional<Document> shown;
    try {
        shown = opened->document();
    } catch (const RunTimeError&) {
    }
    const QList<Element> read = shown ? shown->elements() : QList<Element>();
    for (const Element& e : read) {
        EXPECT_NE(e.id, u"result") << test::describe(read).toStdString();
    }
    test::closeSuiteBrowserWindows();
}

// A local page's WebSocket (its own or a worker's), event stream, beacon, preconnection,
// prefetch, worker's fetch, WebTransport session and call reach nothing on this machine.
TEST(PageNetworkTest, ALocalPageReachesNoAddressButByALoad) {
    test::LoopbackListeners listeners;
    const test::NetworkProbe probe = test::probeNetwork(
        u"ways.html"_qs, test::otherWaysPage(listeners.tcpPort(), listeners.udpPort()), listeners, true);
    EXPECT_EQ(probe.result.toStdString(), test::kNoOtherWayReaches.toStdString());
    EXPECT_EQ(probe.connections, 0);
    EXPECT_EQ(probe.datagrams, 0);
}

}  // namespace
}  // namespace gv::browser
