#include "platform/browser/embedded/public_tunnel.h"

#include <QCoreApplication>
#include <QFile>
#include <QHostInfo>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <mutex>

namespace gv::browser {

namespace {

// The ranges that are not the internet's, beside what QHostAddress tells itself.
const std::pair<QHostAddress, int> kNotPublic[] = {
    QHostAddress::parseSubnet(QStringLiteral("0.0.0.0/8")),
    QHostAddress::parseSubnet(QStringLiteral("10.0.0.0/8")),
    QHostAddress::parseSubnet(QStringLiteral("100.64.0.0/10")),
    QHostAddress::parseSubnet(QStringLiteral("127.0.0.0/8")),
    QHostAddress::parseSubnet(QStringLiteral("169.254.0.0/16")),
    QHostAddress::parseSubnet(QStringLiteral("172.16.0.0/12")),
    QHostAddress::parseSubnet(QStringLiteral("192.0.0.0/24")),
    QHostAddress::parseSubnet(QStringLiteral("192.0.2.0/24")),
    QHostAddress::parseSubnet(QStringLiteral("192.168.0.0/16")),
    QHostAddress::parseSubnet(QStringLiteral("198.18.0.0/15")),
    QHostAddress::parseSubnet(QStringLiteral("198.51.100.0/24")),
    QHostAddress::parseSubnet(QStringLiteral("203.0.113.0/24")),
    QHostAddress::parseSubnet(QStringLiteral("224.0.0.0/3")),
    QHostAddress::parseSubnet(QStringLiteral("::/96")),
    QHostAddress::parseSubnet(QStringLiteral("64:ff9b:1::/48")),
    QHostAddress::parseSubnet(QStringLiteral("fc00::/7")),
    QHostAddress::parseSubnet(QStringLiteral("fe80::/10")),
    QHostAddress::parseSubnet(QStringLiteral("fec0::/10")),
    QHostAddress::parseSubnet(QStringLiteral("ff00::/8")),
    QHostAddress::parseSubnet(QStringLiteral("2001:db8::/32")),
};

// A header longer than this is no engine's CONNECT.
constexpr qsizetype kLongestRequest = 16 * 1024;
constexpr int kConnectTimeoutMs = 30000;
// The engine sends its hello the moment the tunnel is open.
constexpr int kFirstBytesTimeoutMs = 5000;

// TLS: a record's header, the longest record a hello may come in, the content type of a
// handshake, the handshake's type of a client's hello and the extension naming the protocols.
constexpr qsizetype kRecordHeader = 5;
constexpr qsizetype kLongestRecord = 16 * 1024;
constexpr quint8 kHandshakeRecord = 0x16;
constexpr quint8 kClientHello = 0x01;
constexpr quint16 kAlpnExtension = 16;

// Reads a TLS structure front to back; a read past its end reads nothing and spoils it.
class TlsReader {
  public:
    explicit TlsReader(QByteArrayView bytes) : bytes_(bytes) {}
    bool sound() const { return sound_; }
    bool atEnd() const { return bytes_.isEmpty(); }
    qsizetype size() const { return bytes_.size(); }
    quint32 number(qsizetype length) {
        const QByteArrayView read = take(length);
        quint32 n = 0;
        for (const char c : read) {
            n = n << 8 | quint8(c);
        }
        return n;
    }
    QByteArrayView take(qsizetype length) {
        if (!sound_ || length > bytes_.size()) {
            sound_ = false;
            return {};
        }
        const QByteArrayView read = bytes_.first(length);
        bytes_ = bytes_.sliced(length);
        return read;
    }
    // A block behind a length of `lengthBytes` bytes.
    TlsReader block(qsizetype lengthBytes) {
        TlsReader inner(take(number(lengthBytes)));
        inner.sound_ = sound_;
        return inner;
    }

  private:
    QByteArrayView bytes_;
    bool sound_ = true;
};

// Whether the ALPN extension's data is a list of one or more protocol names, nothing else.
bool isProtocolList(QByteArrayView data) {
    TlsReader extension(data);
    TlsReader names = extension.block(2);
    if (!extension.sound() || !extension.atEnd() || names.atEnd()) {
        return false;
    }
    while (!names.atEnd()) {
        const quint32 length = names.number(1);
        names.take(length);
        if (length == 0 || !names.sound()) {
            return false;
        }
    }
    return true;
}

// One connection of the engine: its request, then, once allowed, the tunnel to the address.
class Tunnel : public QObject {
  public:
    Tunnel(QTcpSocket* engine, const std::function<bool(const QHostAddress&)>& reaches)
        : engine_(engine), reaches_(reaches) {
        engine_->setParent(this);
        connect(engine_, &QTcpSocket::readyRead, this, &Tunnel::engineSent);
        connect(engine_, &QTcpSocket::disconnected, this, &Tunnel::end);
    }

  private:
    // Gone once both sides have closed, what either was still sending written first.
    void closedSide() {
        if (engine_->state() == QAbstractSocket::UnconnectedState &&
            (upstream_ == nullptr || upstream_->state() == QAbstractSocket::UnconnectedState)) {
            deleteLater();
        }
    }

    void engineSent() {
        if (carrying_) {
            upstream_->write(engine_->readAll());
            return;
        }
        if (asked_) {
            pending_ += engine_->readAll();  // the first bytes, or sent ahead of the answer
            firstBytesSent();
            return;
        }
        pending_ += engine_->readAll();
        const qsizetype end = pending_.indexOf("\r\n\r\n");
        if (end < 0) {
            if (pending_.size() > kLongestRequest) {
                answer("400 Bad Request");
            }
            return;
        }
        const QByteArray requestLine = pending_.left(pending_.indexOf("\r\n"));
        pending_.remove(0, end + 4);
        asked_ = true;
        const QList<QByteArray> parts = requestLine.split(' ');
        if (parts.size() != 3 || parts[0] != "CONNECT" || !parts[2].startsWith("HTTP/1.")) {
            answer("405 Method Not Allowed");
            return;
        }
        const QString authority = QString::fromLatin1(parts[1]);
        const qsizetype colon = authority.lastIndexOf(u':');
        bool portRead = false;
        const uint port = colon > 0 ? authority.mid(colon + 1).toUInt(&portRead) : 0;
        QString host = authority.left(colon);
        if (host.startsWith(u'[') && host.endsWith(u']')) {
            host = host.mid(1, host.size() - 2);
        }
        if (!portRead || port == 0 || port > 65535 || host.isEmpty()) {
            answer("400 Bad Request");
            return;
        }
        port_ = quint16(port);
        if (const QHostAddress literal(host); !literal.isNull()) {
            reach({literal});
            return;
        }
        QHostInfo::lookupHost(host, this, [this](const QHostInfo& found) { reach(found.addresses()); });
    }

    // Every address the name has must be public; the tunnel goes to the first.
    void reach(const QList<QHostAddress>& addresses) {
        if (addresses.isEmpty()) {
            answer("502 Bad Gateway");
            return;
        }
        for (const QHostAddress& a : addresses) {
            if (!reaches_(a)) {
                answer("403 Forbidden");
                return;
            }
        }
        upstream_ = new QTcpSocket(this);
        connect(upstream_, &QTcpSocket::connected, this, [this] {
            open_ = true;
            engine_->write("HTTP/1.1 200 Connection Established\r\n\r\n");
            QTimer::singleShot(kFirstBytesTimeoutMs, this, [this] {
                if (!carrying_) {
                    closeUnanswered();
                }
            });
            firstBytesSent();
        });
        connect(upstream_, &QTcpSocket::readyRead, this, [this] { engine_->write(upstream_->readAll()); });
        connect(upstream_, &QTcpSocket::disconnected, this, &Tunnel::end);
        connect(upstream_, &QTcpSocket::errorOccurred, this, [this] {
            if (!open_) {
                answer("502 Bad Gateway");
            } else {
                end();
            }
        });
        QTimer::singleShot(kConnectTimeoutMs, this, [this] {
            if (!open_) {
                answer("504 Gateway Timeout");
            }
        });
        upstream_->connectToHost(addresses.first(), port_);
    }

    // Carries the tunnel on once the client's first bytes are an https load's or a secure
    // WebSocket's hello; closes it on anything else.
    void firstBytesSent() {
        switch (firstBytesOfTunnel(pending_)) {
            case FirstBytes::NeedMore:
                return;
            case FirstBytes::Refused:
                closeUnanswered();
                return;
            case FirstBytes::HelloWithAlpn:
                if (open_) {
                    carrying_ = true;
                    upstream_->write(pending_);
                    pending_.clear();
                }
                return;
        }
    }

    // Both sides closed at once: nothing more is answered, nothing was sent on.
    void closeUnanswered() {
        if (ended_) {
            return;
        }
        ended_ = true;
        pending_.clear();
        engine_->abort();
        if (upstream_ != nullptr) {
            upstream_->abort();
        }
        deleteLater();
    }

    void answer(const char* status) {
        if (ended_) {
            return;
        }
        engine_->write(QByteArray("HTTP/1.1 ") + status +
                       "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        end();
    }

    void end() {
        if (ended_) {
            return;
        }
        ended_ = true;
        connect(engine_, &QTcpSocket::disconnected, this, &Tunnel::closedSide);
        engine_->disconnectFromHost();
        if (upstream_ != nullptr) {
            connect(upstream_, &QTcpSocket::disconnected, this, &Tunnel::closedSide);
            upstream_->disconnectFromHost();
        }
        closedSide();
    }

    QTcpSocket* engine_;
    std::function<bool(const QHostAddress&)> reaches_;
    QTcpSocket* upstream_ = nullptr;
    QByteArray pending_;
    quint16 port_ = 0;
    bool asked_ = false;
    bool open_ = false;
    bool carrying_ = false;
    bool ended_ = false;
};

// One end of a socket as the kernel's table writes it: the address as the bytes it holds in
// memory, each group of four written as a number of this machine's order, then ':' and the port.
std::optional<std::pair<QHostAddress, quint16>> endOfTableEntry(const QByteArray& written) {
    const qsizetype colon = written.indexOf(':');
    const QByteArray address = written.left(colon);
    bool read = colon > 0 && (address.size() == 8 || address.size() == 32);
    quint8 bytes[16] = {};
    for (qsizetype group = 0; read && group < address.size() / 8; ++group) {
        const quint32 word = address.mid(group * 8, 8).toUInt(&read, 16);
        std::memcpy(bytes + group * 4, &word, sizeof word);
    }
    bool portRead = false;
    const quint16 port = written.mid(colon + 1).toUShort(&portRead, 16);
    if (!read || !portRead) {
        return std::nullopt;
    }
    if (address.size() == 8) {
        quint32 networkOrder = 0;
        std::memcpy(&networkOrder, bytes, sizeof networkOrder);
        return std::pair{QHostAddress(ntohl(networkOrder)), port};
    }
    return std::pair{QHostAddress(bytes), port};
}

std::mutex stateMutex;
int boundSocket = -1;
quint16 boundPort = 0;
QThread* servingThread = nullptr;

}  // namespace

bool isPublicAddress(const QHostAddress& address) {
    QHostAddress a = address;
    bool mapped = false;
    // An IPv4 address written as IPv6 is the IPv4 address, and so is one a translator (NAT64,
    // 6to4) would reach from the IPv6 address that carries it.
    if (const quint32 v4 = a.toIPv4Address(&mapped); mapped) {
        a = QHostAddress(v4);
    } else if (a.protocol() == QAbstractSocket::IPv6Protocol) {
        const Q_IPV6ADDR bytes = a.toIPv6Address();
        const auto v4At = [&bytes](int first) {
            return quint32(bytes[first]) << 24 | quint32(bytes[first + 1]) << 16 |
                   quint32(bytes[first + 2]) << 8 | quint32(bytes[first + 3]);
        };
        if (a.isInSubnet(QHostAddress(QStringLiteral("64:ff9b::")), 96)) {
            a = QHostAddress(v4At(12));
        } else if (a.isInSubnet(QHostAddress(QStringLiteral("2002::")), 16)) {
            a = QHostAddress(v4At(2));
        }
    }
    if (a.isNull() || a.isLoopback() || a.isLinkLocal() || a.isMulticast() || a.isBroadcast()) {
        return false;
    }
    for (const auto& [network, length] : kNotPublic) {
        if (a.isInSubnet(network, length)) {
            return false;
        }
    }
    return true;
}

FirstBytes firstBytesOfTunnel(QByteArrayView sent) {
    // Told as soon as a byte tells it: a record of a handshake, of TLS (version 3.x), of a
    // bounded length, holding a client's hello; then gathered whole.
    const auto at = [&sent](qsizetype i) { return quint8(sent[i]); };
    if ((sent.size() > 0 && at(0) != kHandshakeRecord) || (sent.size() > 1 && at(1) != 0x03)) {
        return FirstBytes::Refused;
    }
    if (sent.size() < kRecordHeader) {
        return FirstBytes::NeedMore;
    }
    const qsizetype recordLength = qsizetype(at(3)) << 8 | at(4);
    if (recordLength < 4 || recordLength > kLongestRecord ||
        (sent.size() > kRecordHeader && at(kRecordHeader) != kClientHello)) {
        return FirstBytes::Refused;
    }
    if (sent.size() < kRecordHeader + recordLength) {
        return FirstBytes::NeedMore;
    }
    // The hello, whole within its first record (the engine's always is): version, random,
    // session, cipher suites, compression methods, then the extensions to its end.
    TlsReader record(sent.sliced(kRecordHeader, recordLength));
    record.take(1);
    TlsReader hello = record.block(3);
    hello.take(2 + 32);
    const TlsReader session = hello.block(1);
    const TlsReader suites = hello.block(2);
    const TlsReader compression = hello.block(1);
    TlsReader extensions = hello.block(2);
    if (!hello.sound() || !hello.atEnd() || session.size() > 32 || suites.size() < 2 ||
        suites.size() % 2 != 0 || compression.atEnd()) {
        return FirstBytes::Refused;
    }
    bool offersAlpn = false;
    while (!extensions.atEnd()) {
        const quint32 type = extensions.number(2);
        const QByteArrayView data = extensions.take(extensions.number(2));
        if (!extensions.sound()) {
            return FirstBytes::Refused;
        }
        if (type == kAlpnExtension) {
            if (offersAlpn || !isProtocolList(data)) {
                return FirstBytes::Refused;
            }
            offersAlpn = true;
        }
    }
    return offersAlpn ? FirstBytes::HelloWithAlpn : FirstBytes::Refused;
}

std::optional<uid_t> accountOfLoopbackConnection(const QHostAddress& from, quint16 fromPort,
                                                 const QHostAddress& to, quint16 toPort) {
    // A socket of the IPv6 family may hold an IPv4 connection, written as IPv4-mapped addresses.
    const auto same = [](const std::pair<QHostAddress, quint16>& end, const QHostAddress& address,
                         quint16 port) {
        return end.second == port && end.first.isEqual(address, QHostAddress::TolerantConversion);
    };
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile file(QString::fromLatin1(table));
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QList<QByteArray> lines = file.readAll().split('\n');
        // The first line names the columns: sl, local and remote address, state, ..., uid.
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QList<QByteArray> columns = lines[i].simplified().split(' ');
            if (columns.size() < 8) {
                continue;
            }
            const auto own = endOfTableEntry(columns[1]);
            const auto other = endOfTableEntry(columns[2]);
            // A connection closed and waiting out its time (state 06) has no account any more.
            if (!own || !other || columns[3] == "06" || !same(*own, from, fromPort) ||
                !same(*other, to, toPort)) {
                continue;
            }
            bool read = false;
            const uint account = columns[7].toUInt(&read);
            return read ? std::optional<uid_t>(account) : std::nullopt;
        }
    }
    return std::nullopt;
}

TunnelServer::TunnelServer(std::function<bool(const QHostAddress&)> reaches, AccountOfConnection accountOf,
                           QObject* parent)
    : QTcpServer(parent), reaches_(std::move(reaches)), accountOf_(std::move(accountOf)) {
    connect(this, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* engine = nextPendingConnection()) {
            // Another account's connection is dropped before a byte of it is read: for it the
            // port is no proxy at all.
            if (accountOf_(engine->peerAddress(), engine->peerPort(), engine->localAddress(),
                           engine->localPort()) != ::geteuid()) {
                engine->abort();
                engine->deleteLater();
                continue;
            }
            new Tunnel(engine, reaches_);
        }
    });
}

namespace public_tunnel {

quint16 bind() {
    const std::lock_guard lock(stateMutex);
    if (boundSocket >= 0) {
        return boundPort;  // the engine was told this port already
    }
    boundSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (boundSocket < 0) {
        return 0;
    }
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    at.sin_port = 0;
    socklen_t length = sizeof at;
    if (::bind(boundSocket, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 ||
        ::listen(boundSocket, 128) != 0 ||
        ::getsockname(boundSocket, reinterpret_cast<sockaddr*>(&at), &length) != 0) {
        ::close(boundSocket);
        boundSocket = -1;
        return 0;
    }
    boundPort = ntohs(at.sin_port);
    return boundPort;
}

void serve(std::function<bool(const QHostAddress&)> reaches) {
    const std::lock_guard lock(stateMutex);
    if (boundSocket < 0 || servingThread != nullptr || QCoreApplication::instance() == nullptr) {
        return;
    }
    servingThread = new QThread;
    servingThread->setObjectName(QStringLiteral("garavio-public-tunnel"));
    auto* server = new TunnelServer(std::move(reaches));
    server->moveToThread(servingThread);
    const int socket = boundSocket;
    QObject::connect(servingThread, &QThread::started, server,
                     [server, socket] { server->setSocketDescriptor(socket); });
    // The thread ends with the application; what it serves goes with it.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, servingThread, [] {
        servingThread->quit();
        servingThread->wait();
    });
    servingThread->start();
}

}  // namespace public_tunnel

}  // namespace gv::browser
