// What a page of the suite's browser reaches of the network beside the loads of addresses, in the
// real engine under an ordinary account: no document has a peer connection or WebTransport,
// whatever made it, and nothing a local page asks for reaches an address on this machine.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QSet>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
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

// A drawing and an XHTML page served as such over http run their own scripts before the rule
// that takes the peer connection: one that kept it offers a call through relays over TCP and TLS
// and a STUN server on this machine, and connects over TCP to a candidate there. The calls'
// connections (the engine asks for them in the https form, through the suite's tunnel) reach
// none of them.
TEST(PageNetworkTest, ANetworkXmlDocumentsCallReachesNothingOnThisMachine) {
    test::LoopbackListeners listeners;
    // The script keeps the constructor before anything can take it and says how its calls ended:
    // "function:complete" once gathering the relays' candidates and a try over TCP have ended.
    const QByteArray script =
        QByteArrayLiteral(
            "var P = window.RTCPeerConnection, r = document.getElementById('result');"
            "if (!P) { r.value = 'undefined'; } else {"
            "  var pc = new P({iceTransportPolicy: 'relay', iceServers: ["
            "    {urls: ['turn:127.0.0.1:@TCP@?transport=tcp', 'turns:127.0.0.1:@TCP@?transport=tcp',"
            "            'turn:127.0.0.1:@UDP@?transport=udp'], username: 'u', credential: 'p'},"
            "    {urls: 'stun:127.0.0.1:@UDP@'}]});"
            // Then ICE over TCP: a second connection answers, and a candidate of the listener's
            // port is handed to the first, which connects to it; three seconds for it to try.
            "  pc.onicegatheringstatechange = function () {"
            "    if (pc.iceGatheringState !== 'complete') { return; }"
            "    var a = new P(), b = new P(); a.createDataChannel('t');"
            "    a.createOffer().then(function (o) { return a.setLocalDescription(o); })"
            "      .then(function () { return b.setRemoteDescription(a.localDescription); })"
            "      .then(function () { return b.createAnswer(); })"
            "      .then(function (o) { return b.setLocalDescription(o); })"
            "      .then(function () { return a.setRemoteDescription(b.localDescription); })"
            "      .then(function () { return a.addIceCandidate({sdpMid: "
            "a.localDescription.sdp.match(/a=mid:(\\S+)/)[1],"
            "        candidate: 'candidate:1 1 tcp 2122260223 127.0.0.1 @TCP@ typ host tcptype passive'}); })"
            "      .then(function () { setTimeout(function () { r.value = 'function:complete'; }, 3000); },"
            "            function (e) { r.value = 'function:' + e.name; });"
            "  };"
            "  pc.createDataChannel('c');"
            "  pc.createOffer().then(function (o) { return pc.setLocalDescription(o); })"
            "    .catch(function (e) { r.value = 'function:' + e.name; });"
            "}")
            .replace("@TCP@", QByteArray::number(listeners.tcpPort()))
            .replace("@UDP@", QByteArray::number(listeners.udpPort()));
    const QByteArray field = QByteArrayLiteral(
        "<input xmlns=\"http://www.w3.org/1999/xhtml\" type=\"text\" id=\"result\" value=\"pending\"/>");
    const QByteArray drawing =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"60\">"
        "<foreignObject width=\"400\" height=\"60\">" +
        field + "</foreignObject><script>" + script + "</script></svg>";
    const QByteArray xhtml = "<html xmlns=\"http://www.w3.org/1999/xhtml\"><body>" + field + "<script>" +
                             script + "</script></body></html>";
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* s = server.nextPendingConnection()) {
            QObject::connect(s, &QTcpSocket::readyRead, s, [s, &drawing, &xhtml] {
                const bool svg = s->readAll().contains(".svg ");
                s->write("HTTP/1.1 200 OK\r\nContent-Type: " +
                         QByteArray(svg ? "image/svg+xml" : "application/xhtml+xml") +
                         "\r\nContent-Length: " + QByteArray::number((svg ? drawing : xhtml).size()) +
                         "\r\nConnection: close\r\n\r\n" + (svg ? drawing : xhtml));
                s->disconnectFromHost();
            });
        }
    });
    for (const char* path : {"/drawing.svg", "/page.xhtml"}) {
        SCOPED_TRACE(path);
        std::shared_ptr<Window> window = openSuiteBrowserWindow(
            QUrl(u"http://127.0.0.1:%1%2"_qs.arg(server.serverPort()).arg(QString::fromLatin1(path))));
        EXPECT_EQ(
            test::settledValue(*window, u"result"_qs, u"pending"_qs, [&] { return listeners.reached(); }),
            u"function:complete");
        EXPECT_EQ(listeners.connections(), 0);
        EXPECT_EQ(listeners.datagrams(), 0);
        test::closeSuiteBrowserWindows();
    }
}

}  // namespace
}  // namespace gv::browser
