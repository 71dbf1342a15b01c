// What a page of the suite's browser reaches of the network beside the loads of addresses, in the
// real engine under an ordinary account: no document has a peer connection or WebTransport,
// whatever made it, and nothing a local page asks for reaches an address on this machine.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QSet>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebEngineCertificateError>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "platform/browser/browser.h"
#include "platform/browser/embedded/page_rules.h"
#include "platform/browser/embedded/suite_browser.h"
#include "platform/browser/embedded/tests/fixture_pages.h"
#include "platform/browser/embedded/tests/network_probe.h"
#include "platform/values/run_time_error.h"

namespace gv::browser {
namespace {

// The views of the suite browser windows open.
QSet<QWebEngineView*> suiteBrowserViews() {
    QSet<QWebEngineView*> all;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* shown = top->findChild<QWebEngineView*>(); shown != nullptr) {
            all.insert(shown);
        }
    }
    return all;
}

// A suite browser window opened at the address, with its view once its first load has ended
// (none, the failure told, when no view of its own came or the load did not end).
std::pair<std::shared_ptr<Window>, QWebEngineView*> openedAndLoaded(const QUrl& address) {
    const QSet<QWebEngineView*> before = suiteBrowserViews();
    std::shared_ptr<Window> window = openSuiteBrowserWindow(address);
    const QSet<QWebEngineView*> made = suiteBrowserViews() - before;
    EXPECT_EQ(made.size(), 1);
    if (made.size() != 1) {
        return {window, nullptr};
    }
    QSignalSpy ended(*made.begin(), &QWebEngineView::loadFinished);
    EXPECT_TRUE(ended.wait(30000)) << "the load did not end";
    return {window, ended.isEmpty() ? nullptr : *made.begin()};
}

// Serves the page, whatever is asked for, from a port of the loopback interface.
bool servePage(QTcpServer& server, const QByteArray& contentType, const QByteArray& page) {
    QObject::connect(&server, &QTcpServer::newConnection, [&server, contentType, page] {
        while (QTcpSocket* s = server.nextPendingConnection()) {
            QObject::connect(s, &QTcpSocket::readyRead, s, [s, contentType, page] {
                s->readAll();
                s->write("HTTP/1.1 200 OK\r\nContent-Type: " + contentType + "\r\nContent-Length: " +
                         QByteArray::number(page.size()) + "\r\nConnection: close\r\n\r\n" + page);
                s->disconnectFromHost();
            });
        }
    });
    return server.listen(QHostAddress::LocalHost, 0);
}

// A script that keeps the peer connection before anything can take it, offers a relay-only call
// through the ICE servers given (a list's items; @TCP@ stands for the TCP port), then makes ICE
// over TCP to a passive candidate at `peer` and @TCP@: a second connection answers, and the
// candidate is handed to the first, which connects to it, three seconds to try. It writes how
// its calls ended into the field "result": "function:complete" once both have ended.
QByteArray keptCallScript(const QByteArray& iceServers, const QByteArray& peer) {
    return "var P = window.RTCPeerConnection, r = document.getElementById('result');"
           "if (!P) { r.value = 'undefined'; } else {"
           "  var pc = new P({iceTransportPolicy: 'relay', iceServers: [" +
           iceServers +
           "]});"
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
           "        candidate: 'candidate:1 1 tcp 2122260223 " +
           peer +
           " @TCP@ typ host tcptype passive'}); })"
           "      .then(function () { setTimeout(function () { r.value = 'function:complete'; }, 3000); },"
           "            function (e) { r.value = 'function:' + e.name; });"
           "  };"
           "  pc.createDataChannel('c');"
           "  pc.createOffer().then(function (o) { return pc.setLocalDescription(o); })"
           "    .catch(function (e) { r.value = 'function:' + e.name; });"
           "}";
}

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
    const auto [opened, view] = openedAndLoaded(svg);
    ASSERT_NE(view, nullptr);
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
    const QByteArray script =
        keptCallScript(
            "{urls: ['turn:127.0.0.1:@TCP@?transport=tcp', 'turns:127.0.0.1:@TCP@?transport=tcp',"
            "        'turn:127.0.0.1:@UDP@?transport=udp'], username: 'u', credential: 'p'},"
            "{urls: 'stun:127.0.0.1:@UDP@'}",
            "127.0.0.1")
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
    QTcpServer drawingServer;
    QTcpServer xhtmlServer;
    ASSERT_TRUE(servePage(drawingServer, "image/svg+xml", drawing));
    ASSERT_TRUE(servePage(xhtmlServer, "application/xhtml+xml", xhtml));
    const std::pair<const QTcpServer*, const char*> documents[] = {{&drawingServer, "/drawing.svg"},
                                                                   {&xhtmlServer, "/page.xhtml"}};
    for (const auto& [server, path] : documents) {
        SCOPED_TRACE(path);
        std::shared_ptr<Window> window = openSuiteBrowserWindow(
            QUrl(u"http://127.0.0.1:%1%2"_qs.arg(server->serverPort()).arg(QString::fromLatin1(path))));
        EXPECT_EQ(
            test::settledValue(*window, u"result"_qs, u"pending"_qs, [&] { return listeners.reached(); }),
            u"function:complete");
        EXPECT_EQ(listeners.connections(), 0);
        EXPECT_EQ(listeners.datagrams(), 0);
        test::closeSuiteBrowserWindows();
    }
}

// An https page on this machine goes, as every https load, through the suite's tunnel, which
// takes the engine's connection as its own account's and refuses the address with an answer:
// the engine reports the tunnel's refusal, where a connection the tunnel closed unanswered (one
// it took for another account's) would end as a reset connection. Nothing reaches the page's
// port.
TEST(PageNetworkTest, AnHttpsPageOnThisMachineIsRefusedByTheTunnelsAnswer) {
    test::RelayListener target;
    QTcpServer server;
    ASSERT_TRUE(servePage(server, "text/html", "<p>start</p>\n"));
    const auto [window, view] = openedAndLoaded(QUrl(u"http://127.0.0.1:%1/"_qs.arg(server.serverPort())));
    ASSERT_NE(view, nullptr);
    std::optional<QWebEngineLoadingInfo> failed;
    QObject::connect(view->page(), &QWebEnginePage::loadingChanged, [&](const QWebEngineLoadingInfo& info) {
        if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus) {
            failed = info;
        }
    });
    view->setUrl(QUrl(u"https://127.0.0.1:%1/"_qs.arg(target.port())));
    QDeadlineTimer until(30000);
    while (!failed && !until.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    ASSERT_TRUE(failed.has_value());
    constexpr int kTunnelConnectionFailed = -111;
    EXPECT_EQ(failed->errorDomain(), QWebEngineLoadingInfo::ConnectionErrorDomain);
    EXPECT_EQ(failed->errorCode(), kTunnelConnectionFailed) << failed->errorString().toStdString();
    EXPECT_EQ(target.connections(), 0);
    test::closeSuiteBrowserWindows();
}

// The address the test main lets the tunnel reach as it reaches the internet's.
const QHostAddress kAllowedAddress(QStringLiteral("127.0.0.3"));

// A certificate of the allowed address, made for these tests alone.
constexpr const char* kAllowedCertificate = R"(-----BEGIN CERTIFICATE-----
MIIBkTCCATagAwIBAgIUdGSfFSU1cpvJqd2fuLBHBiuUoy8wCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJMTI3LjAuMC4zMCAXDTI2MTIyNTE5MDEyM1oYDzIxMjYxMjAx
MTkwMTIzWjAUMRIwEAYDVQQDDAkxMjcuMC4wLjMwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAARmlr3vkOtxcbEdgIaiBPffxvu25i+IerXyjTWLLFzI6gUtmC/cmhjw
/t2hQIamysdNj0rvB/SyF+SD1jQNR+Aco2QwYjAdBgNVHQ4EFgQUplIIH9vAVWuF
eIRlaMRvMrxzKUAwHwYDVR0jBBgwFoAUplIIH9vAVWuFeIRlaMRvMrxzKUAwDwYD
VR0TAQH/BAUwAwEB/zAPBgNVHREECDAGhwR/AAADMAoGCCqGSM49BAMCA0kAMEYC
IQCOcysYW5Ed6L5fRMRCqfgAWCF3BQqn7iOHbVRaE7FvaAIhAODy1J802JDxnvo9
bZ4nrGg3384uExEU2M/+hYwG14mD
-----END CERTIFICATE-----
)";
constexpr const char* kAllowedKey = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgNa+ZAwD5Q8o8Ut+N
EQvBOgLZeNsN5/1otAriO//5MEWhRANCAARmlr3vkOtxcbEdgIaiBPffxvu25i+I
erXyjTWLLFzI6gUtmC/cmhjw/t2hQIamysdNj0rvB/SyF+SD1jQNR+Ac
-----END PRIVATE KEY-----
)";

// An https server at the allowed address: a page whose script opens a secure WebSocket to the
// same server, and the WebSocket's handshake; it counts the WebSockets it opened.
class SecurePageServer {
  public:
    SecurePageServer() {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(QSslCertificate(kAllowedCertificate));
        tls.setPrivateKey(QSslKey(kAllowedKey, QSsl::Ec));
        server_.setSslConfiguration(tls);
        EXPECT_TRUE(server_.listen(kAllowedAddress, 0));
        QObject::connect(&server_, &QTcpServer::pendingConnectionAvailable, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { requested(*s); });
            }
        });
    }
    quint16 port() const { return server_.serverPort(); }
    int webSocketsOpened = 0;

  private:
    void requested(QTcpSocket& s) {
        QByteArray& request = requests_[&s];
        request += s.readAll();
        if (!request.contains("\r\n\r\n")) {
            return;
        }
        const qsizetype key = request.toLower().indexOf("sec-websocket-key:");
        if (key >= 0) {
            const QByteArray value = request.mid(key + 18, request.indexOf("\r\n", key) - key - 18).trimmed();
            const QByteArray accept = QCryptographicHash::hash(value + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11",
                                                               QCryptographicHash::Sha1)
                                          .toBase64();
            ++webSocketsOpened;
            s.write(
                "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                "Sec-WebSocket-Accept: " +
                accept + "\r\n\r\n");
            return;
        }
        const QByteArray page =
            "<html><body><input id=\"result\" value=\"pending\"><script>"
            "var w = new WebSocket('wss://127.0.0.3:" +
            QByteArray::number(port()) +
            "/');"
            "w.onopen = function () { document.getElementById('result').value = 'open'; };"
            "w.onerror = function () { document.getElementById('result').value = 'error'; };"
            "</script></body></html>";
        s.write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                QByteArray::number(page.size()) + "\r\n\r\n" + page);
        request.clear();
    }

    QSslServer server_;
    QHash<QTcpSocket*, QByteArray> requests_;
};

// A page on a secure server the tunnel may reach loads through it, TLS from the engine to the
// server, and its secure WebSocket opens: both start with the hello the tunnel carries on.
TEST(PageNetworkTest, AnHttpsPageAndItsSecureWebSocketPassTheTunnel) {
    SecurePageServer secure;
    QTcpServer server;
    ASSERT_TRUE(servePage(server, "text/html", "<p>start</p>\n"));
    const auto [window, view] = openedAndLoaded(QUrl(u"http://127.0.0.1:%1/"_qs.arg(server.serverPort())));
    ASSERT_NE(view, nullptr);
    // The test's own certificate is taken for this server alone.
    QObject::connect(view->page(), &QWebEnginePage::certificateError, [](QWebEngineCertificateError error) {
        if (error.url().host() == u"127.0.0.3"_qs) {
            error.acceptCertificate();
        }
    });
    QSignalSpy ended(view, &QWebEngineView::loadFinished);
    view->setUrl(QUrl(u"https://127.0.0.3:%1/"_qs.arg(secure.port())));
    ASSERT_TRUE(ended.wait(30000));
    EXPECT_TRUE(ended.first().first().toBool()) << "the https page did not load";
    EXPECT_EQ(test::settledValue(*window, u"result"_qs, u"pending"_qs, [] { return false; }), u"open");
    EXPECT_EQ(secure.webSocketsOpened, 1);
    test::closeSuiteBrowserWindows();
}

// A listener at the allowed address standing for a relay and an ICE-TCP peer: it counts its
// connections and the bytes they sent.
class AllowedListener {
  public:
    AllowedListener() {
        EXPECT_TRUE(server_.listen(kAllowedAddress, 0));
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                ++connections;
                QObject::connect(s, &QTcpSocket::readyRead, s,
                                 [this, s] { received += s->readAll().size(); });
            }
        });
    }
    quint16 port() const { return server_.serverPort(); }
    int connections = 0;
    qsizetype received = 0;

  private:
    QTcpServer server_;
};

// A network drawing's script that kept the peer connection calls through relays over TCP and TLS
// at an address the tunnel reaches (as it reaches the internet's), then over ICE-TCP to a peer
// there: the tunnel connects to the address, but their first bytes are no https hello, and the
// listener receives none of them.
TEST(PageNetworkTest, AKeptCallsRelaysReachNoAddressPastTheTunnel) {
    AllowedListener relay;
    const QByteArray script =
        keptCallScript(
            "{urls: ['turn:127.0.0.3:@TCP@?transport=tcp', 'turns:127.0.0.3:@TCP@?transport=tcp'],"
            " username: 'u', credential: 'p'}",
            "127.0.0.3")
            .replace("@TCP@", QByteArray::number(relay.port()));
    const QByteArray drawing =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"60\"><foreignObject width=\"400\" "
        "height=\"60\"><input xmlns=\"http://www.w3.org/1999/xhtml\" type=\"text\" id=\"result\" "
        "value=\"pending\"/></foreignObject><script>" +
        script + "</script></svg>";
    QTcpServer server;
    ASSERT_TRUE(servePage(server, "image/svg+xml", drawing));
    std::shared_ptr<Window> window =
        openSuiteBrowserWindow(QUrl(u"http://127.0.0.1:%1/drawing.svg"_qs.arg(server.serverPort())));
    EXPECT_EQ(test::settledValue(*window, u"result"_qs, u"pending"_qs, [&] { return relay.received > 0; }),
              u"function:complete");
    // The calls did reach the tunnel and the address: the check, not the address, stopped them.
    EXPECT_GT(relay.connections, 0);
    EXPECT_EQ(relay.received, 0);
    test::closeSuiteBrowserWindows();
}

}  // namespace
}  // namespace gv::browser
