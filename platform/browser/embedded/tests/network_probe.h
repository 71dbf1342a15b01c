#pragma once

#include <QByteArray>
#include <QString>
#include <QUdpSocket>

#include <ostream>

#include "platform/browser/embedded/tests/fixture_pages.h"

namespace gv::browser::test {

// A TCP and a UDP listener on the loopback interface, counting what reaches them: the addresses
// a page's calls, sessions and sockets are pointed at.
class LoopbackListeners {
  public:
    LoopbackListeners();
    LoopbackListeners(const LoopbackListeners&) = delete;
    LoopbackListeners& operator=(const LoopbackListeners&) = delete;
    quint16 tcpPort() const { return tcp_.port(); }
    quint16 udpPort() const { return udp_.localPort(); }
    int connections() const { return tcp_.connections(); }
    int datagrams() const { return datagrams_; }
    bool reached() const { return connections() > 0 || datagrams_ > 0; }

  private:
    RelayListener tcp_;
    QUdpSocket udp_;
    int datagrams_ = 0;
};

// A page whose documents come from javascript: addresses: a frame made with one as its source, a
// frame sent to one once its own page has loaded, one the page writes into a frame's document,
// and a window each of the first two opens. Every document says whether it has a peer connection
// and WebTransport, and with whichever it has offers a call through a relay and opens a session
// at the listeners. Its field "result" says, once every document has said and every call and
// session has ended, what each had, in kNothingInAJavascriptDocument's form.
QByteArray javascriptDocumentsPage(quint16 tcpPort, quint16 udpPort);
inline const QString kNothingInAJavascriptDocument = QStringLiteral(
    "made:undefined/undefined made-opened:undefined/undefined sent:undefined/undefined "
    "sent-opened:undefined/undefined written:undefined/undefined");

// A page trying the ways to the network that load no address into a document: a WebSocket of its
// own and a worker's, an event stream, a beacon, a preconnection, a prefetch, a DNS prefetch, a
// WebTransport session and a peer connection's call, each at the listeners. Its field "result"
// says, once each that tells how it ended has ended (the others asked for before), how each
// ended, in kNoOtherWayReaches's form.
QByteArray otherWaysPage(quint16 tcpPort, quint16 udpPort);
inline const QString kNoOtherWayReaches = QStringLiteral(
    "socket:failed worker-socket:failed events:failed worker-fetch:failed transport:none call:none");

// What a page said in its field "result" and what reached the listeners, the page opened from a
// local file in a suite browser window. Waits until the page has said, or until something
// reached a listener; then, with `afterLoad`, for the ways that end without telling, until a load
// of a page of the tests' own server, asked for after them, has reached that server.
struct NetworkProbe {
    QString result;
    int connections = 0;
    int datagrams = 0;
    friend bool operator==(const NetworkProbe&, const NetworkProbe&) = default;
};
// For a failure's message.
void PrintTo(const NetworkProbe& probe, std::ostream* os);
NetworkProbe probeNetwork(const QString& fileName, const QByteArray& page, const LoopbackListeners& listeners,
                          bool afterLoad);
// The javascript: documents page probed at listeners of its own; what it gives when nothing has a
// call or a session: kNothingInAJavascriptDocument and nothing received.
NetworkProbe probeJavascriptDocuments();
inline const NetworkProbe kJavascriptDocumentsReachNothing{kNothingInAJavascriptDocument, 0, 0};

}  // namespace gv::browser::test
