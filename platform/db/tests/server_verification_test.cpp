// A workstation tells a server on the network nothing before it has verified it: a machine
// answering at the server's address that declines TLS, or shows a certificate of another
// authority, and asks for the password in clear receives nothing. A verified server's refusal of
// the password is told as a password problem, and no secret is shown.
#include "platform/db/connection_text.h"
#include "platform/db/db_error.h"
#include "platform/db/server_session.h"
#include "platform/values/run_time_error.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

namespace {

using namespace Qt::StringLiterals;
using gv::db::ServerReach;

// The certificates of the test: the garage's root, the server's certificate it signed for
// garavio-db.test, and a certificate of another authority for the same name.
class Certificates {
  public:
    Certificates() {
        const auto run = [this](const QStringList& arguments) {
            QProcess openssl;
            openssl.setWorkingDirectory(dir_.path());
            openssl.start(u"openssl"_s, arguments);
            return openssl.waitForFinished(30000) && openssl.exitCode() == 0;
        };
        const QStringList key = {u"-newkey"_s, u"ec"_s, u"-pkeyopt"_s, u"ec_paramgen_curve:prime256v1"_s,
                                 u"-nodes"_s};
        made_ = run(QStringList{u"req"_s, u"-x509"_s} + key +
                    QStringList{u"-keyout"_s, u"root.key"_s, u"-out"_s, u"root.crt"_s, u"-subj"_s,
                                u"/CN=Garage Root"_s, u"-days"_s, u"2"_s}) &&
                run(QStringList{u"req"_s} + key +
                    QStringList{u"-keyout"_s, u"server.key"_s, u"-out"_s, u"server.csr"_s, u"-subj"_s,
                                u"/CN=garavio-db.test"_s}) &&
                run({u"x509"_s, u"-req"_s, u"-in"_s, u"server.csr"_s, u"-CA"_s, u"root.crt"_s, u"-CAkey"_s,
                     u"root.key"_s, u"-CAcreateserial"_s, u"-out"_s, u"server.crt"_s, u"-days"_s, u"2"_s}) &&
                run(QStringList{u"req"_s, u"-x509"_s} + key +
                    QStringList{u"-keyout"_s, u"other.key"_s, u"-out"_s, u"other.crt"_s, u"-subj"_s,
                                u"/CN=garavio-db.test"_s, u"-days"_s, u"2"_s});
    }
    bool made() const { return made_; }
    QString path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

  private:
    QTemporaryDir dir_;
    bool made_ = false;
};

// A machine at the server's address speaking the server's protocol: it declines TLS or shows
// the certificate it is given, asks every client for its password in clear, keeps what it is
// sent and refuses it as a wrong password.
class FakeServer {
  public:
    FakeServer(const QString& certificate, const QString& key) {
        if (!certificate.isEmpty()) {
            tls_ = SSL_CTX_new(TLS_server_method());
            SSL_CTX_use_certificate_file(tls_, QFile::encodeName(certificate).constData(), SSL_FILETYPE_PEM);
            SSL_CTX_use_PrivateKey_file(tls_, QFile::encodeName(key).constData(), SSL_FILETYPE_PEM);
        }
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 8);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~FakeServer() {
        stop_ = true;
        thread_.join();
        ::close(listener_);
        SSL_CTX_free(tls_);
    }
    int port() const { return port_; }
    QList<QByteArray> passwords() const {
        std::lock_guard lock(mutex_);
        return passwords_;
    }
    int connections() const { return connections_; }

  private:
    // One client's connection, in clear or over TLS.
    struct Link {
        int socket;
        SSL* tls = nullptr;
        bool read(char* into, int size) {
            for (int done = 0; done < size;) {
                const int got = tls ? SSL_read(tls, into + done, size - done)
                                    : int(::recv(socket, into + done, size_t(size - done), 0));
                if (got <= 0) {
                    return false;
                }
                done += got;
            }
            return true;
        }
        bool write(const QByteArray& bytes) {
            return tls ? SSL_write(tls, bytes.constData(), int(bytes.size())) == bytes.size()
                       : ::send(socket, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL) ==
                             bytes.size();
        }
    };

    static quint32 number(const char* bytes) {
        quint32 value;
        std::memcpy(&value, bytes, 4);
        return ntohl(value);
    }
    static QByteArray message(char type, const QByteArray& body) {
        QByteArray bytes(1, type);
        const quint32 length = htonl(quint32(body.size() + 4));
        bytes.append(reinterpret_cast<const char*>(&length), 4);
        return bytes + body;
    }

    void serve() {
        while (!stop_) {
            pollfd ready{listener_, POLLIN, 0};
            if (::poll(&ready, 1, 50) != 1) {
                continue;
            }
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) {
                continue;
            }
            ++connections_;
            timeval wait{5, 0};
            ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
            Link link{client};
            talk(link);
            if (link.tls != nullptr) {
                SSL_free(link.tls);
            }
            ::close(client);
        }
    }

    void talk(Link& link) {
        constexpr quint32 kTlsRequest = 80877103;
        constexpr quint32 kEncryptionRequest = 80877104;
        char head[8];
        for (;;) {
            if (!link.read(head, 8)) {
                return;
            }
            const quint32 code = number(head + 4);
            if (code == kEncryptionRequest || (code == kTlsRequest && tls_ == nullptr)) {
                if (!link.write("N")) {
                    return;
                }
                continue;
            }
            if (code == kTlsRequest) {
                if (!link.write("S")) {
                    return;
                }
                link.tls = SSL_new(tls_);
                SSL_set_fd(link.tls, link.socket);
                if (SSL_accept(link.tls) != 1) {
                    ERR_clear_error();
                    return;
                }
                continue;
            }
            break;  // the start-up message
        }
        QByteArray startUp(int(number(head)) - 8, '\0');
        if (!link.read(startUp.data(), int(startUp.size()))) {
            return;
        }
        // A clear-text password is asked for.
        if (!link.write(message('R', QByteArray::fromHex("00000003")))) {
            return;
        }
        char type[5];
        if (!link.read(type, 5) || type[0] != 'p') {
            return;
        }
        QByteArray password(int(number(type + 1)) - 4, '\0');
        if (!link.read(password.data(), int(password.size()))) {
            return;
        }
        {
            std::lock_guard lock(mutex_);
            passwords_.append(password.left(password.indexOf('\0')));
        }
        QByteArray refusal;
        for (const char* field :
             {"SFATAL", "VFATAL", "C28P01", "Mpassword authentication failed for user \"garavio_staff\""}) {
            refusal.append(field).append('\0');
        }
        link.write(message('E', refusal.append('\0')));
    }

    SSL_CTX* tls_ = nullptr;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_ = false;
    std::atomic<int> connections_ = 0;
    mutable std::mutex mutex_;
    QList<QByteArray> passwords_;
};

// The password file of the test, in force while it lives.
class PasswordFile {
  public:
    PasswordFile(const QByteArray& lines, QFile::Permissions mode) {
        QFile file(dir_.filePath(u"pgpass"_s));
        file.open(QIODevice::WriteOnly);
        file.write(lines);
        file.close();
        file.setPermissions(mode);
        earlier_ = qgetenv("PGPASSFILE");
        hadEarlier_ = qEnvironmentVariableIsSet("PGPASSFILE");
        qputenv("PGPASSFILE", QFile::encodeName(file.fileName()));
    }
    ~PasswordFile() {
        if (hadEarlier_) {
            qputenv("PGPASSFILE", earlier_);
        } else {
            qunsetenv("PGPASSFILE");
        }
    }

  private:
    QTemporaryDir dir_;
    QByteArray earlier_;
    bool hadEarlier_ = false;
};

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
constexpr char kSecret[] = "Owner:Secret\\x";

// The setting as a garage writes it, naming the server by its host name (hostaddr only
// spares the test a name service: the host named is the one verified).
QString settingFor(const FakeServer& server, const Certificates& certificates) {
    return u"host=garavio-db.test hostaddr=127.0.0.1 port=%1 dbname=garavio user=garavio_staff "
           u"connect_timeout=5 sslrootcert=%2"_s.arg(server.port())
               .arg(certificates.path("root.crt"));
}

QString refusalOf(const QString& setting, QString* engineText = nullptr) {
    try {
        gv::db::ServerSession session(setting);
    } catch (const gv::db::DbError& error) {
        if (engineText != nullptr) {
            *engineText = error.engineText();
        }
        return error.description();
    }
    return u"(connected)"_s;
}

TEST(ServerVerification, AMachineThatDeclinesTlsOrShowsAnotherAuthoritysCertificateIsToldNothing) {
    const Certificates certificates;
    ASSERT_TRUE(certificates.made());
    const PasswordFile passwords("garavio-db.test:*:*:garavio_staff:Owner\\:Secret\\\\x\n", kOwnerOnly);
    struct Case {
        const char* what;
        const char* certificate;
        const char* key;
        const char* reason;  // of the refusal, as the person reads it
    } const cases[] = {
        {"TLS declined", nullptr, nullptr, "暗号化（TLS）の接続を受け付けていません"},
        {"another authority's certificate", "other.crt", "other.key",
         "sslrootcert の証明書で確かめられませんでした"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeServer server(c.certificate ? certificates.path(c.certificate) : QString(),
                          c.key ? certificates.path(c.key) : QString());
        const QString refusal = refusalOf(settingFor(server, certificates));
        EXPECT_TRUE(refusal.contains(QString::fromUtf8(c.reason))) << refusal.toStdString();
        EXPECT_GE(server.connections(), 1);
        EXPECT_TRUE(server.passwords().isEmpty()) << server.passwords().front().toStdString();
        // Written out, the weaker mode is the setting's own choice: the password goes.
        const QString weaker = settingFor(server, certificates) + u" sslmode=prefer"_s;
        refusalOf(weaker);
        EXPECT_EQ(server.passwords(), QList<QByteArray>{kSecret});
        EXPECT_FALSE(gv::db::weakerTlsText(weaker).isEmpty());
    }
}

TEST(ServerVerification, AVerifiedServersRefusalIsToldAsAPasswordProblemWithoutTheSecret) {
    const Certificates certificates;
    ASSERT_TRUE(certificates.made());
    FakeServer server(certificates.path("server.crt"), certificates.path("server.key"));
    struct Case {
        const char* what;
        QByteArray lines;
        QFile::Permissions mode;
        const char* told;
    } const cases[] = {
        {"a wrong password", "garavio-db.test:*:*:garavio_staff:Owner\\:Secret\\\\x\n", kOwnerOnly,
         "パスワードを受け付けませんでした"},
        {"no password for the server", "db.elsewhere:*:*:*:Other\n", kOwnerOnly,
         "パスワードが見つかりませんでした"},
        {"a file others may read", "garavio-db.test:*:*:garavio_staff:Owner\\:Secret\\\\x\n",
         kOwnerOnly | QFile::ReadGroup | QFile::ReadOther, "パスワードが見つかりませんでした"},
    };
    QStringList logged;  // what the program writes to Error.log
    gv::setEngineTextLog([&logged](std::int32_t, const QString& text) { logged << text; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PasswordFile passwords(c.lines, c.mode);
        QString engineText;
        const QString refusal =
            refusalOf(settingFor(server, certificates) + u" sslpassword=KeySecret"_s, &engineText);
        EXPECT_TRUE(refusal.contains(QString::fromUtf8(c.told))) << refusal.toStdString();
        for (const char* rule : {"~/.pgpass", "0600", "「:」は「\\:」"}) {
            EXPECT_TRUE(refusal.contains(QString::fromUtf8(rule))) << rule;
        }
        EXPECT_FALSE(refusal.contains(u"サーバーが動いているか"_s)) << refusal.toStdString();
        for (const QString& text : QStringList{refusal, engineText} + logged) {
            EXPECT_FALSE(text.contains(u"Secret"_s)) << text.toStdString();
        }
    }
    gv::setEngineTextLog({});
    EXPECT_FALSE(logged.isEmpty());
    // The first case's password went to the verified server, over TLS.
    EXPECT_EQ(server.passwords(), QList<QByteArray>{kSecret});
}

TEST(ServerVerification, AServerOnTheNetworkIsVerifiedUnlessTheSettingWritesOtherwise) {
    qunsetenv("PGHOST");
    qunsetenv("PGHOSTADDR");
    qunsetenv("PGSSLMODE");
    qunsetenv("PGSERVICE");
    struct Case {
        const char* setting;
        ServerReach reach;
        const char* added;
    } const cases[] = {
        {"host=db.garage dbname=garavio", ServerReach::Network, "verify-full"},
        {"host=192.168.1.10 dbname=garavio", ServerReach::Network, "verify-full"},
        {"host=fe80::1 dbname=garavio", ServerReach::Network, "verify-full"},
        {"postgresql://staff@db.garage/garavio", ServerReach::Network, "verify-full"},
        {"host=db.garage hostaddr=127.0.0.1", ServerReach::Network, "verify-full"},
        {"host=/run/postgresql,db.garage", ServerReach::Network, "verify-full"},
        {"service=garavio", ServerReach::Network, "verify-full"},
        {"host=db.garage sslmode=require", ServerReach::Network, ""},
        {"host=db.garage sslmode=verify-full", ServerReach::Network, ""},
        {"host=/run/postgresql dbname=garavio", ServerReach::Socket, ""},
        {"host=@abstract dbname=garavio", ServerReach::Socket, ""},
        {"dbname=garavio", ServerReach::Socket, ""},
        {"host=localhost", ServerReach::Loopback, ""},
        {"host=127.0.0.2", ServerReach::Loopback, ""},
        {"hostaddr=::1", ServerReach::Loopback, ""},
        {"host=::ffff:127.0.0.1", ServerReach::Loopback, ""},
        {"host=127.0.0.1,/tmp", ServerReach::Loopback, ""},
        {"host=db.garage dbname", ServerReach::Network, "verify-full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        EXPECT_EQ(gv::db::serverReach(QString::fromUtf8(c.setting)), c.reach);
        EXPECT_EQ(gv::db::addedSslMode(QString::fromUtf8(c.setting)), QString::fromUtf8(c.added));
    }
    EXPECT_TRUE(gv::db::weakerTlsText(u"host=db.garage sslmode=require").contains(u"sslmode=require"_s));
    EXPECT_TRUE(gv::db::weakerTlsText(u"host=db.garage sslmode=verify-full").isEmpty());
    EXPECT_TRUE(gv::db::weakerTlsText(u"host=/run/postgresql sslmode=disable").isEmpty());
    // The environment's host and mode count as written.
    qputenv("PGHOST", "db.garage");
    EXPECT_EQ(gv::db::addedSslMode(u"dbname=garavio"), u"verify-full"_s);
    qputenv("PGSSLMODE", "require");
    EXPECT_TRUE(gv::db::addedSslMode(u"dbname=garavio").isEmpty());
    EXPECT_FALSE(gv::db::weakerTlsText(u"dbname=garavio").isEmpty());
    qunsetenv("PGHOST");
    qunsetenv("PGSSLMODE");
}

TEST(ServerVerification, ASecretIsNeverShownInAConnectionText) {
    struct Case {
        const char* text;
        const char* shown;
    } const cases[] = {
        {"host=db.garage dbname=garavio", "host=db.garage dbname=garavio"},
        {"host=db.garage password=Owner sslpassword='Key Secret'",
         "host=db.garage password=******** sslpassword=********"},
        {"postgresql://owner:Owner@db.garage/garavio",
         "dbname=garavio host=db.garage password=******** user=owner"},
        {"host=db.garage password='unclosed", "********"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(gv::db::shownConnectionText(QString::fromUtf8(c.text)), QString::fromUtf8(c.shown));
    }
    EXPECT_EQ(gv::db::secretKeywords(u"host=db.garage password=a sslpassword=b"),
              (QStringList{u"password"_s, u"sslpassword"_s}));
}

}  // namespace
