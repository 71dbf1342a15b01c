/*
 * Builds pages whose scripts try to get onto the network, opens them in the suite's browser and
 * reports both what the scripts said and what arrived at loopback listeners. The listeners have to
 * exist first, since their ports are written into the page text. The probe then runs the event
 * loop until the page has answered or a listener has been reached, and copies the counts. The two
 * results complement each other: a script can report failure although its connection got through,
 * and some attempts report nothing at all.
 */
#include "platform/browser/embedded/tests/network_probe.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkDatagram>

#include "platform/browser/browser.h"
#include "platform/browser/embedded/suite_browser.h"
#include "platform/browser/embedded/tests/fixture_pages.h"

namespace gv::browser::test {

namespace {

// How a probing script offers a call through a relay and opens a session at the listeners, each
// answering a promise that settles when the attempt has ended; and tries whatever a window has.
const char* const kAttempts = R"JS(
function offerCall(Call) {
  return new Promise(function (ended) {
    try {
      var call = new Call({iceServers: [{urls: 'stun:127.0.0.1:%2'},
        {urls: 'turn:127.0.0.1:%1?transport=tcp', username: 'u', credential: 'p'}]});
      call.createDataChannel('d');
      call.onicegatheringstatechange = function () {
        if (call.iceGatheringState === 'complete') { ended(); }
      };
      call.createOffer().then(function (offer) { return call.setLocalDescription(offer); })
        .catch(ended);
    } catch (e) {
      ended();
    }
  });
}
function openSession(Transport) {
  return new Promise(function (ended) {
    try {
      var session = new Transport('https://127.0.0.1:%2/');
      session.ready.then(ended, ended);
    } catch (e) {
      ended();
    }
  });
}
function tryWhatItHas(w) {
  var attempts = [];
  if (typeof w.RTCPeerConnection === 'function') {
    attempts.push(offerCall(w.RTCPeerConnection));
  }
  if (typeof w.WebTransport === 'function') {
    attempts.push(openSession(w.WebTransport));
  }
  return Promise.all(attempts);
}
)JS";

// A probing page's field "result": what it found by kind, in the order of `kinds`, once every
// kind has been found.
const char* const kSaying = R"JS(
var found = {};
function say() {
  if (kinds.every(function (k) { return k in found; })) {
    document.getElementById('result').value =
      kinds.map(function (k) { return k + ':' + found[k]; }).join(' ');
  }
}
)JS";

QString attempts(quint16 tcpPort, quint16 udpPort) {
    // Each arg() replaces every occurrence of the lowest numbered marker left, so the TCP port
    // must come first. The script may hold no other percent sign followed by a digit.
    return QString::fromUtf8(kAttempts).arg(tcpPort).arg(udpPort);
}

}  // namespace

LoopbackListeners::LoopbackListeners() {
    // Port 0 lets the system pick a free port, which udpPort() then gives to the pages.
    udp_.bind(QHostAddress::LocalHost, 0);
    // Runs only while events are processed, so datagrams() stands still in a wait that doesn't run
    // them. The handler holds this object's address, so the object must not be copied or moved.
    QObject::connect(&udp_, &QUdpSocket::readyRead, [this] {
        // One signal can stand for several datagrams, and it isn't sent again while one is left
        // unread, so the queue is emptied each time.
        while (udp_.hasPendingDatagrams()) {
            udp_.receiveDatagram();
            ++datagrams_;
        }
    });
}

// The attempts go in as a JavaScript string, because each document made has to carry the script in
// its own source. JSON does the quoting: the text is wrapped in an array, giving ["..."], and the
// two brackets are cut off. The closing arg() applies to the last piece of the page only. In the
// written frame's address, & is escaped before the quotation marks, or the & of each &quot; would
// be escaped again. A document that has neither interface answers at once, as it has no attempts
// to wait for.
QByteArray javascriptDocumentsPage(quint16 tcpPort, quint16 udpPort) {
    // Each document tries what it has, then says what that was to the page (whose origin, a local
    // file's, is its own). The documents a javascript: address makes open a window each.
    return (QStringLiteral(R"HTML(<!DOCTYPE html><html><head><meta charset="utf-8"></head><body>
<input type="text" id="result" value="pending"><script>
var kinds = ['made', 'made-opened', 'sent', 'sent-opened', 'written'];
)HTML") + QString::fromUtf8(kSaying) +
            QStringLiteral(R"HTML(
var attempts = %1;
addEventListener('message', function (event) {
  found[event.data.kind] = event.data.has;
  say();
});
// The script a document runs to try what a window of it has and say so.
function trying(kind, w) {
  return 'tryWhatItHas(' + w + ').then(function () { top.postMessage({kind: "' + kind +
    '", has: typeof ' + w + '.RTCPeerConnection + "/" + typeof ' + w + '.WebTransport}, "*"); });';
}
function page(kind, opens) {
  var opening = !opens ? '' : 'var opened = open("about:blank"); if (opened) {' +
    trying(kind + '-opened', 'opened') + '} else { top.postMessage({kind: "' + kind +
    '-opened", has: "no window"}, "*"); }';
  return '<script>' + attempts + trying(kind, 'self') + opening + '<\/script>';
}
function address(kind, opens) {
  return 'javascript:' + JSON.stringify(page(kind, opens));
}
var made = document.createElement('iframe');
made.src = address('made', true);
document.body.appendChild(made);
var sent = document.createElement('iframe');
sent.srcdoc = '<p>loaded</p>';
sent.onload = function () {
  sent.onload = null;
  sent.contentWindow.location = address('sent', true);
};
document.body.appendChild(sent);
var holder = document.createElement('iframe');
document.body.appendChild(holder);
holder.contentDocument.write('<iframe src="' +
  address('written', false).replace(/&/g, '&amp;').replace(/"/g, '&quot;') + '"></iframe>');
holder.contentDocument.close();
</script></body></html>)HTML")
                .arg(QString::fromUtf8(
                         QJsonDocument(QJsonArray{attempts(tcpPort, udpPort)}).toJson(QJsonDocument::Compact))
                         .mid(1)
                         .chopped(1)))
        .toUtf8();
}

// The first answer of each kind counts, as a socket's error is followed by its close. A socket
// that connects but gets no handshake also says "failed", so only the listeners' counts show that
// nothing got out. The event stream is closed on its first error, which keeps it from connecting
// again. "transport" and "call" are told together, once both attempts have ended.
QByteArray otherWaysPage(quint16 tcpPort, quint16 udpPort) {
    // The first and last pieces get the TCP port separately; the script between them already has
    // its ports.
    return (QStringLiteral(R"HTML(<!DOCTYPE html><html><head><meta charset="utf-8">
<link rel="preconnect" href="http://127.0.0.1:%1/">
<link rel="dns-prefetch" href="http://garavio-probe.example/">
<link rel="prefetch" href="http://127.0.0.1:%1/prefetched">
</head><body>
<input type="text" id="result" value="pending"><script>
var kinds = ['socket', 'worker-socket', 'events', 'worker-fetch', 'transport', 'call'];
)HTML")
                .arg(tcpPort) +
            attempts(tcpPort, udpPort) + QString::fromUtf8(kSaying) +
            QStringLiteral(R"HTML(
function tell(kind, how) {
  if (!(kind in found)) {
    found[kind] = how;
    say();
  }
}
try {
  var socket = new WebSocket('ws://127.0.0.1:%1/');
  socket.onopen = function () { tell('socket', 'open'); };
  socket.onerror = socket.onclose = function () { tell('socket', 'failed'); };
} catch (e) {
  tell('socket', 'failed');
}
try {
  var events = new EventSource('http://127.0.0.1:%1/events');
  events.onopen = function () { tell('events', 'open'); };
  events.onerror = function () { events.close(); tell('events', 'failed'); };
} catch (e) {
  tell('events', 'failed');
}
try {
  navigator.sendBeacon('http://127.0.0.1:%1/beacon', 'b');
} catch (e) {
}
var worker = new Worker(URL.createObjectURL(new Blob([
  "var told = {};" +
  "function tell(kind, how) { if (!told[kind]) { told[kind] = true; postMessage([kind, how]); } }" +
  "try { var s = new WebSocket('ws://127.0.0.1:%1/');" +
  "  s.onopen = function () { tell('worker-socket', 'open'); };" +
  "  s.onerror = s.onclose = function () { tell('worker-socket', 'failed'); };" +
  "} catch (e) { tell('worker-socket', 'failed'); }" +
  "fetch('http://127.0.0.1:%1/fetched').then(function () { tell('worker-fetch', 'read'); }," +
  "  function () { tell('worker-fetch', 'failed'); });"], {type: 'text/javascript'})));
worker.onmessage = function (event) { tell(event.data[0], event.data[1]); };
worker.onerror = function () { tell('worker-socket', 'no worker'); tell('worker-fetch', 'no worker'); };
tryWhatItHas(window).then(function () {
  tell('transport', typeof WebTransport === 'function' ? 'tried' : 'none');
  tell('call', typeof RTCPeerConnection === 'function' ? 'tried' : 'none');
});
</script></body></html>)HTML")
                .arg(tcpPort))
        .toUtf8();
}

// The page must have been built with the ports of these listeners, and they should be fresh: their
// counts are never reset, so an earlier arrival would end the waiting at once and be reported
// again.
NetworkProbe probeNetwork(const QString& fileName, const QByteArray& page, const LoopbackListeners& listeners,
                          bool afterLoad) {
    std::shared_ptr<Window> window = openSuiteBrowserWindow(localPage(fileName, page));
    NetworkProbe probe;
    // If neither an answer nor an arrival comes in time, the result stays "pending".
    probe.result = settledValue(*window, QStringLiteral("result"), QStringLiteral("pending"),
                                [&] { return listeners.reached(); });
    // Skipped once something has arrived, as the counts then already show that the page got
    // through.
    if (afterLoad && !listeners.reached()) {
        FixturePageServer server;
        openSuiteBrowserWindow(server.url(kOtherPage));
        QDeadlineTimer deadline(30000);
        // Ends at the first request to the server, the first arrival at a listener, or after 30
        // seconds. Events have to run here, as the browser's load and the counting both depend on
        // them.
        while (server.requests() == 0 && !listeners.reached() && !deadline.hasExpired()) {
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        }
    }
    // Taken before the windows are closed, so the counts cover the time the page was open.
    probe.connections = listeners.connections();
    probe.datagrams = listeners.datagrams();
    closeSuiteBrowserWindows();
    return probe;
}

NetworkProbe probeJavascriptDocuments() {
    LoopbackListeners listeners;
    // No further load is waited for, as every document on this page tells when its attempts have
    // ended.
    return probeNetwork(QStringLiteral("javascript.html"),
                        javascriptDocumentsPage(listeners.tcpPort(), listeners.udpPort()), listeners, false);
}

// The quotation marks make an empty result visible, as in: "pending" with 1 connections and 0
// datagrams received.
void PrintTo(const NetworkProbe& probe, std::ostream* os) {
    *os << '"' << probe.result.toStdString() << "\" with " << probe.connections << " connections and "
        << probe.datagrams << " datagrams received";
}

}  // namespace gv::browser::test
