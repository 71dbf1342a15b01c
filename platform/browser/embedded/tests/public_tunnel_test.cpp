// The tunnel the engine's connections of the https form pass through: it carries a connection to
// the address asked for only where that address is allowed, and refuses every other request.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include "platform/browser/embedded/public_tunnel.h"

namespace gv::browser {
namespace {

TEST(PublicTunnel, OnlyTheInternetsAddressesArePublic) {
    const std::pair<const char*, bool> cases[] = {
        {"93.184.216.34", true},
        {"8.8.8.8", true},
        {"2606:4700::1111", true},
        {"127.0.0.1", false},
        {"127.0.0.2", false},
        {"0.0.0.0", false},
        {"10.1.2.3", false},
        {"172.16.0.1", false},
        {"172.31.255.255", false},
        {"172.32.0.1", true},
        {"192.168.1.10", false},
        {"169.254.1.1", false},
        {"100.64.0.1", false},
        {"192.0.2.2", false},
        {"224.0.0.1", false},
        {"255.255.255.255", false},
        {"::1", false},
        {"::", false},
        {"fe80::1", false},
        {"fd00::1", false},
        {"ff02::1", false},
        {"::ffff:127.0.0.1", false},
        {"::ffff:192.168.0.1", false},
        {"::ffff:93.184.216.34", true},
    };
    for (const auto& [address, isPublic] : cases) {
        EXPECT_EQ(isPublicAddress(QHostAddress(QString::fromLatin1(address))), isPublic) << address;
    }
}

// Runs the events until the condition holds or 10 s have passed.
bool waitFor(const std::function<bool()>& done) {
    QDeadlineTimer until(10000);
    while (!done() && !until.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return done();
}

// A listener standing for the address a connection is asked for: it echoes what it is sent, in
// capitals, and counts its connections.
class Listener {
  public:
    Listener() {
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                ++connections;
                QObject::connect(s, &QTcpSocket::readyRead, s, [s] { s->write(s->readAll().toUpper()); });
            }
        });
    }
    quint16 port() const { return server_.serverPort(); }
    int connections = 0;

  private:
    QTcpServer server_;
};

// What the tunnel answers a request, and what a connection it carries reads back of "hello".
struct Exchange {
    QByteArray answer;
    QByteArray echoed;
};
Exchange ask(const TunnelServer& tunnel, const QByteArray& request) {
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, tunnel.serverPort());
    EXPECT_TRUE(waitFor([&] { return client.state() == QAbstractSocket::ConnectedState; }));
    client.write(request);
    QByteArray read;
    waitFor([&] {
        read += client.readAll();
        return read.contains("\r\n\r\n") || client.state() == QAbstractSocket::UnconnectedState;
    });
    Exchange e;
    e.answer = read.left(read.indexOf("\r\n"));
    if (e.answer.contains(" 200 ")) {
        client.write("hello");
        waitFor([&] {
            e.echoed += client.readAll();
            return e.echoed.size() >= 5;
        });
    }
    return e;
}

TEST(PublicTunnel, CarriesAConnectionToAnAllowedAddressBothWays) {
    Listener listener;
    TunnelServer tunnel([](const QHostAddress& a) { return a == QHostAddress(QHostAddress::LocalHost); });
    ASSERT_TRUE(tunnel.listen(QHostAddress::LocalHost, 0));
    const Exchange e = ask(
        tunnel, "CONNECT 127.0.0.1:" + QByteArray::number(listener.port()) + " HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(e.answer, "HTTP/1.1 200 Connection Established");
    EXPECT_EQ(e.echoed, "HELLO");
    EXPECT_EQ(listener.connections, 1);
}

// This machine and its network, by address or by a name that has such an address, and every
// request that is not a tunnel: refused, and nothing reaches the listener.
TEST(PublicTunnel, RefusesThisMachineItsNetworkAndAnythingButATunnel) {
    Listener listener;
    TunnelServer tunnel(isPublicAddress);
    ASSERT_TRUE(tunnel.listen(QHostAddress::LocalHost, 0));
    const QByteArray port = QByteArray::number(listener.port());
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"CONNECT 127.0.0.1:" + port + " HTTP/1.1\r\n\r\n", "HTTP/1.1 403 Forbidden"},
        {"CONNECT localhost:" + port + " HTTP/1.1\r\n\r\n", "HTTP/1.1 403 Forbidden"},
        {"CONNECT [::ffff:127.0.0.1]:" + port + " HTTP/1.1\r\n\r\n", "HTTP/1.1 403 Forbidden"},
        {"CONNECT 192.168.0.1:" + port + " HTTP/1.1\r\n\r\n", "HTTP/1.1 403 Forbidden"},
        {"GET http://127.0.0.1:" + port + "/ HTTP/1.1\r\n\r\n", "HTTP/1.1 405 Method Not Allowed"},
        {"CONNECT 127.0.0.1 HTTP/1.1\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        {"CONNECT 127.0.0.1:70000 HTTP/1.1\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        {QByteArray(20000, 'A'), "HTTP/1.1 400 Bad Request"},
    };
    for (const auto& [request, answer] : cases) {
        EXPECT_EQ(ask(tunnel, request).answer, answer) << request.left(60).toStdString();
    }
    EXPECT_EQ(listener.connections, 0);
}

}  // namespace
}  // namespace gv::browser
