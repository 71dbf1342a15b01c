#pragma once

#include <QHostAddress>
#include <QTcpServer>

#include <functional>

namespace gv::browser {

// Whether an address is one of the internet's: not this machine's (loopback, unspecified), not a
// local network's (private, shared, link-local, unique local), not a multicast or broadcast
// address and not a range set aside for documentation or tests.
bool isPublicAddress(const QHostAddress& address);

// The proxy the engine sends its connections of the https form through: the pages and secure
// WebSockets of https addresses and a peer connection's relay over TCP or TLS (the engine asks
// for each as https://host:port). It listens on the loopback interface and carries a tunnel
// (CONNECT) only to a public address, the name looked up here and the tunnel made to the address
// looked at, so that no script of a page (one that kept the peer connection, as an XML
// document's own scripts do before the rule runs) reaches this machine or its network through a
// relay. Anything else it refuses.
// A server of such tunnels: it carries a CONNECT to the address the request names (a name looked
// up first) only when `reaches` holds for every address the name has, and refuses anything else.
class TunnelServer : public QTcpServer {
  public:
    explicit TunnelServer(std::function<bool(const QHostAddress&)> reaches, QObject* parent = nullptr);

  private:
    std::function<bool(const QHostAddress&)> reaches_;
};

namespace public_tunnel {

// Binds the tunnel's port on the loopback interface; answers it, 0 when none could be bound.
// Called before the engine starts, which is told the port; called again, answers the same port.
quint16 bind();

// Serves the bound port from a thread of its own; the connections the engine made meanwhile
// waited at the port. Needs the application object; does nothing when nothing was bound or when
// it already serves.
void serve();

}  // namespace public_tunnel

}  // namespace gv::browser
