#pragma once

#include <QByteArrayView>
#include <QHostAddress>
#include <QTcpServer>

#include <functional>
#include <optional>

#include <sys/types.h>

namespace gv::browser {

// Whether an address is one of the internet's: not this machine's (loopback, unspecified), not a
// local network's (private, shared, link-local, unique local), not a multicast or broadcast
// address and not a range set aside for documentation or tests.
bool isPublicAddress(const QHostAddress& address);

// The account (user id) that made the connection from `from` to `to` on this machine, from the
// kernel's tables of TCP sockets (/proc/net/tcp and tcp6: the socket whose own end is `from` and
// whose other end is `to`); none when no such socket is listed.
std::optional<uid_t> accountOfLoopbackConnection(const QHostAddress& from, quint16 fromPort,
                                                 const QHostAddress& to, quint16 toPort);
using AccountOfConnection = std::function<std::optional<uid_t>(const QHostAddress& from, quint16 fromPort,
                                                               const QHostAddress& to, quint16 toPort)>;

// What the first bytes a client sent through an opened tunnel are: the whole first record of a
// TLS ClientHello that offers ALPN (every https page load and secure WebSocket of the engine
// offers it: h2 and http/1.1, or http/1.1), not yet enough to tell, or anything else (a peer
// connection's relay over TLS, its pseudo-TLS and plain STUN/TURN or ICE-TCP framing offer none).
enum class FirstBytes { NeedMore, HelloWithAlpn, Refused };
FirstBytes firstBytesOfTunnel(QByteArrayView sent);

// The proxy the engine sends its connections of the https form through: the pages and secure
// WebSockets of https addresses and a peer connection's relay over TCP or TLS (the engine asks
// for each as https://host:port). It carries a tunnel (CONNECT) only when `reaches` holds for
// every address of the name asked for (the suite's: a public address), the name looked up here
// and the tunnel made to the address looked at, so that no script of a page (one that kept the
// peer connection, as an XML document's own scripts do before the rule runs) reaches this
// machine or its network through a relay. Past its answer it carries nothing on until the
// client's first bytes are a TLS ClientHello offering ALPN (firstBytesOfTunnel), so that a kept
// peer connection's relay or ICE-TCP reaches no public address either: any other start, or none
// within a few seconds, closes the tunnel unanswered. It serves only connections this program's account
// made (the engine's processes run as it): one of another account, or one whose account
// `accountOf` cannot tell, is closed at once, nothing read from it; so no other account of the
// machine has an open proxy in it. Anything else it refuses with an answer.
class TunnelServer : public QTcpServer {
  public:
    explicit TunnelServer(std::function<bool(const QHostAddress&)> reaches,
                          AccountOfConnection accountOf = accountOfLoopbackConnection,
                          QObject* parent = nullptr);

  private:
    std::function<bool(const QHostAddress&)> reaches_;
    AccountOfConnection accountOf_;
};

namespace public_tunnel {

// Binds the tunnel's port on the loopback interface; answers it, 0 when none could be bound.
// Called before the engine starts, which is told the port; called again, answers the same port.
quint16 bind();

// Serves the bound port from a thread of its own, tunnels carried where `reaches` holds; the
// connections the engine made meanwhile waited at the port. Needs the application object; does
// nothing when nothing was bound or when it already serves.
void serve(std::function<bool(const QHostAddress&)> reaches = isPublicAddress);

}  // namespace public_tunnel

}  // namespace gv::browser
