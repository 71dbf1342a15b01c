/*
 * Reads connection texts through libpq's own parser and answers from the values found: how the
 * server is reached, which sslmode is written or added, and what may be shown. The public
 * functions parse the text anew on each call and keep nothing between calls. The TLS answers build
 * on serverReach and writtenSslMode, which turn to environment variables where the text gives no
 * value, so one text can answer differently in another environment.
 */
#include "connection_text.h"

#include <QHash>

#include <libpq-fe.h>

#include <arpa/inet.h>

#include <cstdlib>
#include <cstring>
#include <optional>

namespace gv::db {

using namespace Qt::StringLiterals;

namespace {

struct ReadText {
    QHash<QString, QString> values;  // every keyword the text gives a value
    QStringList secrets;             // those of them libpq shows as secrets
};

// Gives nothing for a text libpq cannot parse. The parser fills in no defaults, so a null value
// means the text itself does not give that keyword.
std::optional<ReadText> readText(QStringView connectionText) {
    const QByteArray text = connectionText.toUtf8();
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(text.constData(), &error);
    PQfreemem(error);
    if (options == nullptr) {
        return std::nullopt;
    }
    ReadText read;
    for (const PQconninfoOption* option = options; option->keyword != nullptr; ++option) {
        if (option->val == nullptr) {
            continue;
        }
        const QString keyword = QString::fromUtf8(option->keyword);
        read.values.insert(keyword, QString::fromUtf8(option->val));
        // libpq marks the options to be hidden with "*" as their display character, so no list of
        // secret keywords has to be kept here.
        if (option->dispchar != nullptr && std::strchr(option->dispchar, '*') != nullptr) {
            read.secrets.append(keyword);
        }
    }
    // The strings were copied into QStrings above; the option array and its values end here.
    PQconninfoFree(options);
    return read;
}

QString environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? QString() : QString::fromUtf8(value);
}

// Sorts one host entry by its spelling alone, with no name lookup. A leading slash is a socket
// folder, a leading @ an abstract socket.
ServerReach reachOfHost(const QString& host) {
    if (host.isEmpty() || host.startsWith(u'/') || host.startsWith(u'@')) {
        return ServerReach::Socket;
    }
    if (host.compare(u"localhost"_s, Qt::CaseInsensitive) == 0) {
        return ServerReach::Loopback;
    }
    const QByteArray address = host.toLatin1();
    unsigned char bytes[16] = {};
    if (inet_pton(AF_INET, address.constData(), bytes) == 1) {
        return bytes[0] == 127 ? ServerReach::Loopback : ServerReach::Network;
    }
    if (inet_pton(AF_INET6, address.constData(), bytes) == 1) {
        static constexpr unsigned char kLoopback[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
        static constexpr unsigned char kMapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
        const bool loopback = std::memcmp(bytes, kLoopback, 16) == 0 ||
                              (std::memcmp(bytes, kMapped, 12) == 0 && bytes[12] == 127);
        return loopback ? ServerReach::Loopback : ServerReach::Network;
    }
    return ServerReach::Network;
}

}  // namespace

ServerReach serverReach(QStringView connectionText) {
    const std::optional<ReadText> read = readText(connectionText);
    if (!read) {
        return ServerReach::Network;
    }
    QString hosts = read->values.value(u"host"_s);
    if (hosts.isEmpty()) {
        hosts = read->values.value(u"hostaddr"_s);
    }
    if (hosts.isEmpty()) {
        hosts = environment("PGHOST");
    }
    if (hosts.isEmpty()) {
        hosts = environment("PGHOSTADDR");
    }
    if (hosts.isEmpty()) {
        const bool service = read->values.contains(u"service"_s) || !environment("PGSERVICE").isEmpty();
        return service ? ServerReach::Network : ServerReach::Socket;
    }
    // Starts at the nearest reach and only moves outward: "/tmp,localhost" ends as Loopback, and a
    // network entry ends the search at once.
    ServerReach reach = ServerReach::Socket;
    for (const QString& host : hosts.split(u',')) {
        const ServerReach one = reachOfHost(host.trimmed());
        if (one == ServerReach::Network) {
            return one;
        }
        if (one == ServerReach::Loopback) {
            reach = one;
        }
    }
    return reach;
}

QString writtenSslMode(QStringView connectionText) {
    const std::optional<ReadText> read = readText(connectionText);
    const QString written = read ? read->values.value(u"sslmode"_s) : QString();
    return written.isEmpty() ? environment("PGSSLMODE") : written;
}

QString addedSslMode(QStringView connectionText) {
    return serverReach(connectionText) == ServerReach::Network && writtenSslMode(connectionText).isEmpty()
               ? u"verify-full"_s
               : QString();
}

QString weakerTlsText(QStringView connectionText) {
    const QString mode = writtenSslMode(connectionText);
    if (serverReach(connectionText) != ServerReach::Network || mode.isEmpty() || mode == u"verify-full") {
        return {};
    }
    // The last wording covers the remaining modes, such as prefer, allow and disable, which can
    // leave the connection unencrypted.
    const QString what =
        mode == u"verify-ca"
            ? u"サーバーの証明書の発行元は確かめますが、証明書がそのホスト名のものかは確かめません"_s
        : mode == u"require" ? u"接続は暗号化しますが、サーバーが本物かを確かめません"_s
                             : u"接続が暗号化されないことがあり、サーバーが本物かも確かめません"_s;
    return u"データベースサーバーへは sslmode=%1 で接続しています: %2。"
           u"パスワードを偽のサーバーに渡さないよう、sslmode=verify-full にしてください。"_s.arg(mode, what);
}

QStringList secretKeywords(QStringView connectionText) {
    const std::optional<ReadText> read = readText(connectionText);
    return read ? read->secrets : QStringList();
}

QString shownConnectionText(QStringView connectionText) {
    const std::optional<ReadText> read = readText(connectionText);
    if (!read) {
        return connectionText.contains(u"password"_s, Qt::CaseInsensitive) ? u"********"_s
                                                                           : connectionText.toString();
    }
    // Without a secret the text is returned untouched. Otherwise it is rebuilt from the parsed
    // values, so even a URI comes out as keyword=value pairs.
    if (read->secrets.isEmpty()) {
        return connectionText.toString();
    }
    QStringList shown;
    for (auto it = read->values.constBegin(); it != read->values.constEnd(); ++it) {
        QString value = read->secrets.contains(it.key()) ? u"********"_s : it.value();
        if (value.isEmpty() || value.contains(u' ') || value.contains(u'\'') || value.contains(u'\\')) {
            // libpq's quoting: it's becomes 'it\'s'. Backslashes are doubled first; the other way
            // round, the one put before a quote would be doubled too.
            value = u'\'' + value.replace(u'\\', u"\\\\"_s).replace(u'\'', u"\\'"_s) + u'\'';
        }
        shown.append(it.key() + u'=' + value);
    }
    // QHash has no fixed order; sorting gives the same text the same shown form each time.
    shown.sort();
    return shown.join(u' ');
}

}  // namespace gv::db
