// The tunnel the engine's connections of the https form pass through: it carries a connection to
// the address asked for only where that address is allowed, and refuses every other request.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include "platform/browser/embedded/public_tunnel.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>

namespace gv::browser {
namespace {

// `bytes` behind their length, in `lengthBytes` bytes as TLS writes it.
QByteArray withLength(const QByteArray& bytes, int lengthBytes) {
    QByteArray length;
    for (int i = lengthBytes - 1; i >= 0; --i) {
        length += char(bytes.size() >> (8 * i) & 0xff);
    }
    return length + bytes;
}

QByteArray extension(quint16 type, const QByteArray& data) {
    return withLength(QByteArray(1, char(type >> 8)) + char(type & 0xff), 0) + withLength(data, 2);
}

// ALPN's data: the names, each behind its length, in a list behind its own.
QByteArray protocols(const QList<QByteArray>& names) {
    QByteArray list;
    for (const QByteArray& name : names) {
        list += withLength(name, 1);
    }
    return withLength(list, 2);
}

// A TLS ClientHello in one record, with the extensions given, the way the engine starts one:
// server name first, the rest of its extensions beside them.
QByteArray clientHello(const QByteArray& extensions, bool withExtensions = true) {
    const QByteArray body =
        QByteArray::fromHex("0303") + QByteArray(32, '\x5a') + withLength(QByteArray(32, '\x11'), 1) +
        withLength(QByteArray::fromHex("13011302c02bc02f"), 2) + withLength(QByteArray(1, '\0'), 1) +
        (withExtensions ? withLength(extensions, 2) : QByteArray());
    const QByteArray handshake = QByteArray(1, '\x01') + withLength(body, 3);
    return QByteArray::fromHex("1603 01") + withLength(handshake, 2);
}

const QByteArray kServerName = extension(0, QByteArray::fromHex("000c00000973657276657274657374"));
const QByteArray kGroups = extension(10, QByteArray::fromHex("0004001d0017"));
const QByteArray kHttpsHello =
    clientHello(kServerName + kGroups + extension(16, protocols({"h2", "http/1.1"})));

// A STUN binding request: what a relay over TCP or ICE-TCP starts with, bare or (RFC 4571) framed.
const QByteArray kStunRequest = QByteArray::fromHex("000100002112a442") + QByteArray(12, '\x07');

TEST(PublicTunnel, CarriesOnOnlyAHelloThatOffersProtocolsOfTheWeb) {
    const QByteArray noAlpn = clientHello(kServerName + kGroups);
    QByteArray tooLong = kHttpsHello;
    tooLong[3] = char(0x40);
    tooLong[4] = char(0x01);  // a record of 16 KB and one byte
    QByteArray handshakeOverRecord = kHttpsHello;
    handshakeOverRecord[7] = char(quint8(handshakeOverRecord[7]) + 1);
    QByteArray extensionOverHello = clientHello(kServerName + extension(16, protocols({"h2"})));
    extensionOverHello[extensionOverHello.size() - 6] = char(0x40);  // ALPN's length past the end
    const std::tuple<const char*, QByteArray, FirstBytes> cases[] = {
        {"an https load's hello", kHttpsHello, FirstBytes::HelloWithAlpn},
        {"a secure WebSocket's hello", clientHello(kServerName + extension(16, protocols({"http/1.1"}))),
         FirstBytes::HelloWithAlpn},
        {"a hello and what follows it", kHttpsHello + "more", FirstBytes::HelloWithAlpn},
        {"a relay's hello without ALPN", noAlpn, FirstBytes::Refused},
        {"a hello without extensions", clientHello({}, false), FirstBytes::Refused},
        {"ALPN naming nothing", clientHello(extension(16, protocols({}))), FirstBytes::Refused},
        {"ALPN with an empty name", clientHello(extension(16, protocols({"h2", ""}))), FirstBytes::Refused},
        {"ALPN twice", clientHello(extension(16, protocols({"h2"})) + extension(16, protocols({"h2"}))),
         FirstBytes::Refused},
        {"an extension past the hello's end", extensionOverHello, FirstBytes::Refused},
        {"a handshake past its record", handshakeOverRecord, FirstBytes::Refused},
        {"a record over 16 KB", tooLong, FirstBytes::Refused},
        {"a server's hello", QByteArray(kHttpsHello).replace(5, 1, "\x02"), FirstBytes::Refused},
        {"an alert record", QByteArray(kHttpsHello).replace(0, 1, "\x15"), FirstBytes::Refused},
        {"STUN", kStunRequest, FirstBytes::Refused},
        {"STUN framed by its length", withLength(kStunRequest, 2), FirstBytes::Refused},
        {"pseudo-TLS (SSLv2-looking)", QByteArray::fromHex("80460103010000002d0000001000"),
         FirstBytes::Refused},
        {"an http request", "GET / HTTP/1.1\r\n\r\n", FirstBytes::Refused},
        {"garbage", QByteArray::fromHex("ff00ff00"), FirstBytes::Refused},
        {"nothing", {}, FirstBytes::NeedMore},
        {"a record's header only", kHttpsHello.first(5), FirstBytes::NeedMore},
        {"a hello short of its last byte", kHttpsHello.chopped(1), FirstBytes::NeedMore},
    };
    for (const auto& [name, sent, expected] : cases) {
        EXPECT_EQ(firstBytesOfTunnel(sent), expected) << name;
    }
}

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
// capitals, and counts its connections and what it received.
class Listener {
  public:
    Listener() {
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                ++connections;
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    const QByteArray read = s->readAll();
                    received += read;
                    s->write(read.toUpper());
                });
            }
        });
    }
    quint16 port() const { return server_.serverPort(); }
    int connections = 0;
    QByteArray received;

  private:
    QTcpServer server_;
};

// What the tunnel answers a request, what a connection it opens reads back of the first bytes
// sent (in pieces, each on its own), and whether the tunnel closed it.
struct Exchange {
    QByteArray answer;
    QByteArray echoed;
    bool closed = false;
};
Exchange ask(const TunnelServer& tunnel, const QByteArray& request,
             const QList<QByteArray>& firstBytes = {kHttpsHello}) {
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
        qsizetype sent = 0;
        for (const QByteArray& piece : firstBytes) {
            client.write(piece);
            client.flush();
            sent += piece.size();
            QDeadlineTimer pause(100);
            while (!pause.hasExpired()) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            }
        }
        waitFor([&] {
            e.echoed += client.readAll();
            return (sent > 0 && e.echoed.size() >= sent) ||
                   client.state() == QAbstractSocket::UnconnectedState;
        });
    }
    e.closed = client.state() == QAbstractSocket::UnconnectedState;
    return e;
}

// Past its answer the tunnel carries on only an https load's or a secure WebSocket's start: a
// TLS hello that offers ALPN, gathered when it comes in pieces. A relay's or ICE-TCP's start, or
// none within a few seconds, closes the tunnel unanswered, and the address gets not a byte.
TEST(PublicTunnel, OpensOnlyForAHelloThatOffersProtocolsOfTheWeb) {
    const struct {
        const char* name;
        QList<QByteArray> firstBytes;
        bool carried;
    } cases[] = {
        {"an https load's hello", {kHttpsHello}, true},
        {"the hello in three pieces",
         {kHttpsHello.first(3), kHttpsHello.sliced(3, 40), kHttpsHello.sliced(43)},
         true},
        {"a relay's hello without ALPN", {clientHello(kServerName + kGroups)}, false},
        {"STUN", {kStunRequest}, false},
        {"STUN framed by its length", {withLength(kStunRequest, 2)}, false},
        {"pseudo-TLS", {QByteArray::fromHex("80460103010000002d0000001000")}, false},
        {"half a hello, then nothing", {kHttpsHello.first(20)}, false},
        {"nothing", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Listener listener;
        TunnelServer tunnel([](const QHostAddress& a) { return a == QHostAddress(QHostAddress::LocalHost); });
        ASSERT_TRUE(tunnel.listen(QHostAddress::LocalHost, 0));
        const Exchange e =
            ask(tunnel, "CONNECT 127.0.0.1:" + QByteArray::number(listener.port()) + " HTTP/1.1\r\n\r\n",
                c.firstBytes);
        EXPECT_EQ(e.answer, "HTTP/1.1 200 Connection Established");
        if (c.carried) {
            const QByteArray sent = c.firstBytes.join();
            EXPECT_EQ(listener.received, sent);
            EXPECT_EQ(e.echoed, sent.toUpper());
            EXPECT_FALSE(e.closed);
        } else {
            EXPECT_EQ(listener.received, QByteArray());
            EXPECT_EQ(e.echoed, QByteArray());
            EXPECT_TRUE(e.closed);
        }
    }
}

TEST(PublicTunnel, CarriesAConnectionToAnAllowedAddressBothWays) {
    Listener listener;
    TunnelServer tunnel([](const QHostAddress& a) { return a == QHostAddress(QHostAddress::LocalHost); });
    ASSERT_TRUE(tunnel.listen(QHostAddress::LocalHost, 0));
    const Exchange e = ask(
        tunnel, "CONNECT 127.0.0.1:" + QByteArray::number(listener.port()) + " HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(e.answer, "HTTP/1.1 200 Connection Established");
    EXPECT_EQ(e.echoed, kHttpsHello.toUpper());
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

// A client socket of the given family connected to 127.0.0.1:port (an IPv6 socket through the
// IPv4-mapped address), as a program of any account would make it.
int connectedTo(quint16 port, int family) {
    const int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return -1;
    }
    sockaddr_in v4{};
    v4.sin_family = AF_INET;
    v4.sin_port = htons(port);
    v4.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    sockaddr_in6 v6{};
    v6.sin6_family = AF_INET6;
    v6.sin6_port = htons(port);
    ::inet_pton(AF_INET6, "::ffff:127.0.0.1", &v6.sin6_addr);
    const bool connected = family == AF_INET
                               ? ::connect(fd, reinterpret_cast<const sockaddr*>(&v4), sizeof v4) == 0
                               : ::connect(fd, reinterpret_cast<const sockaddr*>(&v6), sizeof v6) == 0;
    if (!connected) {
        ::close(fd);
        return -1;
    }
    return fd;
}

quint16 localPortOf(int fd) {
    sockaddr_storage at{};
    socklen_t length = sizeof at;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&at), &length);
    return ntohs(at.ss_family == AF_INET ? reinterpret_cast<const sockaddr_in&>(at).sin_port
                                         : reinterpret_cast<const sockaddr_in6&>(at).sin6_port);
}

// A connection the look-up says another account made, or whose account it cannot tell, is closed
// before anything is read from it or sent on; the real look-up finds this test's own connection.
TEST(PublicTunnel, ServesOnlyTheConnectionsOfItsOwnAccount) {
    struct Case {
        const char* name;
        std::optional<AccountOfConnection> accountOf;  // none: the kernel's tables
        bool served;
    };
    const uid_t other = ::geteuid() + 1;
    const Case cases[] = {
        {"another account", AccountOfConnection([other](auto&&...) { return other; }), false},
        {"an account not found", AccountOfConnection([](auto&&...) { return std::nullopt; }), false},
        {"the kernel's tables", std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Listener listener;
        std::optional<std::pair<QHostAddress, quint16>> askedFrom;
        std::optional<quint16> askedTo;
        const AccountOfConnection lookUp = c.accountOf.value_or(accountOfLoopbackConnection);
        TunnelServer tunnel(
            [](const QHostAddress&) { return true; },
            [&](const QHostAddress& from, quint16 fromPort, const QHostAddress& to, quint16 toPort) {
                askedFrom = {from, fromPort};
                askedTo = toPort;
                EXPECT_EQ(to, QHostAddress(QHostAddress::LocalHost));
                return lookUp(from, fromPort, to, toPort);
            });
        ASSERT_TRUE(tunnel.listen(QHostAddress::LocalHost, 0));
        // Connected before the tunnel's events run: a refused connection is closed at once.
        const int fd = connectedTo(tunnel.serverPort(), AF_INET);
        ASSERT_GE(fd, 0);
        const quint16 clientPort = localPortOf(fd);
        QTcpSocket client;
        client.setSocketDescriptor(fd);
        client.write("CONNECT 127.0.0.1:" + QByteArray::number(listener.port()) + " HTTP/1.1\r\n\r\n");
        QByteArray read;
        waitFor([&] {
            read += client.readAll();
            return read.contains("\r\n\r\n") || client.state() == QAbstractSocket::UnconnectedState;
        });
        // The look-up was asked about the client's own end of the connection.
        ASSERT_TRUE(askedFrom.has_value());
        EXPECT_EQ(askedFrom->first, QHostAddress(QHostAddress::LocalHost));
        EXPECT_EQ(askedFrom->second, clientPort);
        EXPECT_EQ(askedTo, tunnel.serverPort());
        if (c.served) {
            EXPECT_EQ(read.left(read.indexOf("\r\n")), "HTTP/1.1 200 Connection Established");
            EXPECT_EQ(listener.connections, 1);
        } else {
            EXPECT_EQ(read, QByteArray());
            EXPECT_EQ(client.state(), QAbstractSocket::UnconnectedState);
            EXPECT_EQ(listener.connections, 0);
        }
    }
}

// The kernel lists an IPv4 socket's connection in one table and an IPv6 socket's (to an IPv4
// address through its mapped form) in the other; either is found as the listener sees it, and
// ends that are not the connection's are found nowhere.
TEST(PublicTunnel, FindsTheAccountOfAConnectionInTheKernelsTables) {
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    const QHostAddress loopback(QHostAddress::LocalHost);
    const quint16 serverPort = server.serverPort();
    for (const int family : {AF_INET, AF_INET6}) {
        SCOPED_TRACE(family == AF_INET ? "IPv4 socket" : "IPv6 socket");
        const int client = connectedTo(serverPort, family);
        ASSERT_GE(client, 0);
        const quint16 port = localPortOf(client);
        EXPECT_EQ(accountOfLoopbackConnection(loopback, port, loopback, serverPort), ::geteuid());
        EXPECT_EQ(accountOfLoopbackConnection(loopback, port, loopback, quint16(serverPort + 1)),
                  std::nullopt);
        EXPECT_EQ(accountOfLoopbackConnection(QHostAddress(QStringLiteral("127.0.0.2")), port, loopback,
                                              serverPort),
                  std::nullopt);
        ::close(client);
    }
}

// As the administrator, a program of another account connects for real: the kernel's tables
// name that account, and the tunnel closes the connection without an answer.
TEST(PublicTunnel, ClosesAConnectionAnotherAccountMadeWithoutAnAnswer) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only the administrator can connect as another account";
    }
    Listener listener;
    TunnelServer tunnel([](const QHostAddress&) { return true; });
    ASSERT_TRUE(tunnel.listen(QHostAddress::LocalHost, 0));
    const QByteArray request =
        "CONNECT 127.0.0.1:" + QByteArray::number(listener.port()) + " HTTP/1.1\r\n\r\n";
    int answer[2];
    ASSERT_EQ(::pipe(answer), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Only calls safe after fork: the account "nobody", a socket, the request, what comes back.
        ::close(answer[0]);
        constexpr uid_t kNobody = 65534;
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
            ::_exit(2);
        }
        const int fd = connectedTo(tunnel.serverPort(), AF_INET);
        if (fd < 0 || ::write(fd, request.constData(), size_t(request.size())) != request.size()) {
            ::_exit(3);
        }
        char read[256];
        ssize_t got = 0;
        while ((got = ::read(fd, read, sizeof read)) > 0) {
            if (::write(answer[1], read, size_t(got)) != got) {
                ::_exit(4);
            }
        }
        ::_exit(0);
    }
    ::close(answer[1]);
    int status = 0;
    bool ended = false;
    ASSERT_TRUE(waitFor([&] { return ended = ended || ::waitpid(child, &status, WNOHANG) == child; }));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    char read[256];
    EXPECT_EQ(::read(answer[0], read, sizeof read), 0) << "the other account got an answer";
    ::close(answer[0]);
    EXPECT_EQ(listener.connections, 0);
}

}  // namespace
}  // namespace gv::browser
