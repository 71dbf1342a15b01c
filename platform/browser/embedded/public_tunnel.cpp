#include "platform/browser/embedded/public_tunnel.h"

#include <QCoreApplication>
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
        if (upstream_ != nullptr && open_) {
            upstream_->write(engine_->readAll());
            return;
        }
        if (asked_) {
            pending_ += engine_->readAll();  // sent ahead of the tunnel's answer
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
            if (!pending_.isEmpty()) {
                upstream_->write(pending_);
                pending_.clear();
            }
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
    bool ended_ = false;
};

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

TunnelServer::TunnelServer(std::function<bool(const QHostAddress&)> reaches, QObject* parent)
    : QTcpServer(parent), reaches_(std::move(reaches)) {
    connect(this, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* engine = nextPendingConnection()) {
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

void serve() {
    const std::lock_guard lock(stateMutex);
    if (boundSocket < 0 || servingThread != nullptr || QCoreApplication::instance() == nullptr) {
        return;
    }
    servingThread = new QThread;
    servingThread->setObjectName(QStringLiteral("garavio-public-tunnel"));
    auto* server = new TunnelServer(isPublicAddress);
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
