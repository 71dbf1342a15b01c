#include "server_session.h"

#include "connection.h"
#include "connection_interrupt.h"
#include "connection_text.h"
#include "date_text.h"
#include "db_error.h"
#include "failure_text.h"
#include "session_settings.h"
#include "statement_cache.h"
#include "unresolved_saves.h"
#include "value_codec.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>

#include <libpq-fe.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <list>
#include <mutex>
#include <tuple>
#include <utility>
#include <vector>

namespace gv::db {

namespace {

// Server type numbers (pg_type.oid) of the types the suite's columns are made with.
enum ServerType : unsigned int {
    kBool = 16,
    kBytea = 17,
    kName = 19,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kText = 25,
    kFloat4 = 700,
    kFloat8 = 701,
    kUnknown = 705,
    kBpchar = 1042,
    kVarchar = 1043,
    kDate = 1082,
    kTimestamp = 1114,
    kTimestamptz = 1184,
    kNumeric = 1700,
};

// Whole numbers and amounts as the server writes them, read straight from its bytes: a result
// of a thousand rows holds tens of thousands of them. Any other text is left to the general
// conversions, which read it as they always did.
constexpr int kPlainDigits = 18;  // fewer than 19 digits always fit 64 bits

// A minus, up to 14 whole digits and up to four after a point, in ten-thousandths (as
// Currency::parse reads it); nullopt for any other text.
std::optional<qint64> plainAmount(const char* text, int length) {
    const bool negative = length > 0 && text[0] == '-';
    int i = negative ? 1 : 0;
    qint64 raw = 0;
    int whole = 0;
    for (; i < length && unsigned(text[i] - '0') <= 9; ++i, ++whole) {
        raw = raw * 10 + (text[i] - '0');
    }
    if (whole == 0 || whole > 14) {
        return std::nullopt;
    }
    int decimals = 0;
    if (i < length && text[i] == '.') {
        for (++i; i < length && unsigned(text[i] - '0') <= 9; ++i) {
            if (++decimals > 4) {
                return std::nullopt;
            }
            raw = raw * 10 + (text[i] - '0');
        }
        if (decimals == 0) {
            return std::nullopt;
        }
    }
    if (i != length) {
        return std::nullopt;
    }
    for (; decimals < 4; ++decimals) {
        raw *= 10;
    }
    return negative ? -raw : raw;
}

// The decimal text of a whole number, as QByteArray::number writes it, written into `buffer`.
QByteArrayView integerText(qint64 number, char (&buffer)[24]) {
    char* const end = buffer + sizeof buffer;
    char* p = end;
    quint64 magnitude = number < 0 ? 0 - quint64(number) : quint64(number);
    do {
        *--p = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (number < 0) {
        *--p = '-';
    }
    return QByteArrayView(p, end - p);
}

QByteArray integerText(qint64 number) {
    char buffer[24];
    return integerText(number, buffer).toByteArray();
}

// The number a value of a whole-number type holds: a save binds them by the thousand, and they
// are written without the general conversion.
std::optional<qint64> wholeNumberOf(const Value& v) {
    switch (typeIdOf(v)) {
        case QMetaType::LongLong:
            return v.value<qlonglong>();
        case QMetaType::Int:
            return v.value<int>();
        case QMetaType::Short:
            return v.value<short>();
        default:
            return std::nullopt;
    }
}

}  // namespace

QString serverConnectionText(QStringView setting, QStringView key) {
    const QByteArray text = setting.trimmed().toUtf8();
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(text.constData(), &error);
    if (options == nullptr) {
        const QString reason = error ? QString::fromUtf8(error).trimmed() : QStringLiteral("out of memory");
        PQfreemem(error);
        logEngineText(DbError::kNumber, QStringLiteral("%1: %2").arg(key, reason));
        throw DbError(unreadableSettingText(key));
    }
    PQconninfoFree(options);
    if (!secretKeywords(setting.trimmed()).isEmpty()) {  // password=, sslpassword=, ...
        throw DbError(passwordInSettingText(key));
    }
    return QString::fromUtf8(text);
}

ColumnType columnTypeOfServerType(unsigned int oid, int modifier) {
    switch (oid) {
        case kInt2:
            return {AdoType::SmallInt, 2, 0};
        case kInt4:
            return {AdoType::Integer, 4, 0};
        case kInt8:
            return {AdoType::BigInt, 8, 0};
        case kFloat4:
            return {AdoType::Single, 4, 0};
        case kFloat8:
            return {AdoType::Double, 8, 0};
        case kNumeric: {
            // The modifier packs precision and scale (each 16 bits) after a 4-byte header.
            const int scale = modifier >= 4 ? (modifier - 4) & 0xffff : 4;
            if (scale == 4 && (modifier < 4 || ((modifier - 4) >> 16) == 19)) {
                return {AdoType::Currency, 8, 0};
            }
            return {AdoType::Numeric, 19, scale};
        }
        case kBool:
            return {AdoType::Boolean, 2, 0};
        case kTimestamp:
        case kTimestamptz:
            return {AdoType::Date, 8, 0};
        case kDate:
            return {AdoType::DBDate, 6, 0};
        case kBpchar:
            return {AdoType::WChar, modifier >= 4 ? modifier - 4 : 1, 0};
        case kVarchar:
            return {AdoType::VarWChar, modifier >= 4 ? modifier - 4 : 4000, 0};
        case kText:
        case kUnknown:
        case kName:
            return {AdoType::VarWChar, 4000, 0};
        default:
            return {};
    }
}

std::optional<qint64> plainInteger(const char* text, int length) {
    const bool negative = length > 0 && text[0] == '-';
    const int start = negative ? 1 : 0;
    if (length <= start || length - start > kPlainDigits) {
        return std::nullopt;
    }
    qint64 number = 0;
    for (int i = start; i < length; ++i) {
        const unsigned digit = unsigned(text[i] - '0');
        if (digit > 9) {
            return std::nullopt;
        }
        number = number * 10 + digit;
    }
    return negative ? -number : number;
}

Value serverCellValue(const char* text, int length, const ColumnType& type) {
    const QByteArray bytes = QByteArray::fromRawData(text, length);
    bool ok = false;
    switch (type.type) {
        case AdoType::SmallInt:
            if (const std::optional<qint64> number = plainInteger(text, length);
                number && *number >= std::numeric_limits<qint16>::min() &&
                *number <= std::numeric_limits<qint16>::max()) {
                return integer(static_cast<qint16>(*number));
            }
            if (const short number = bytes.toShort(&ok); ok) {
                return integer(static_cast<qint16>(number));
            }
            break;
        case AdoType::Integer:
        case AdoType::BigInt:
            if (const std::optional<qint64> number = plainInteger(text, length)) {
                return integerValue(*number);
            }
            if (const qlonglong number = bytes.toLongLong(&ok); ok) {
                return integerValue(number);
            }
            break;
        case AdoType::Single:
            if (const float number = bytes.toFloat(&ok); ok) {
                return QVariant(number);
            }
            break;
        case AdoType::Double:
            if (const double number = bytes.toDouble(&ok); ok) {
                return QVariant(number);
            }
            break;
        case AdoType::Currency:
        case AdoType::Decimal:
        case AdoType::Numeric:
            if (const std::optional<qint64> raw = plainAmount(text, length)) {
                return value(Currency::fromRaw(*raw));
            }
            if (const std::optional<Currency> amount = Currency::parse(QString::fromLatin1(bytes))) {
                return value(*amount);
            }
            break;
        case AdoType::Boolean:
            // bool comes as t/f; a BIT column made as smallint as 0/1
            if (length == 1 && (text[0] == 't' || text[0] == 'f')) {
                return QVariant(text[0] == 't');
            }
            if (const int number = bytes.toInt(&ok); ok) {
                return QVariant(number != 0);
            }
            break;
        case AdoType::Date:
        case AdoType::DBDate:
        case AdoType::DBTimeStamp: {
            // Timestamps come as "YYYY-MM-DD HH:MM:SS" (a fraction after it is not kept).
            if (auto parts = parseCanonicalDate(QLatin1StringView(text, std::min(length, 19)))) {
                return value(dateFromParts(*parts));
            }
            const QString dateText = QString::fromLatin1(bytes.left(19));
            if (auto parts = parseDateText(dateText)) {
                return value(dateFromParts(*parts));
            }
            break;
        }
        default:
            break;
    }
    return QVariant(QString::fromUtf8(text, length));
}

std::optional<QByteArray> serverParameterText(const Value& v, bool asDate) {
    if (const std::optional<qint64> whole = wholeNumberOf(v)) {
        return integerText(*whole);
    }
    const QMetaType type = v.metaType();
    if (!v.isValid() || type == QMetaType::fromType<DbNull>()) {
        return std::nullopt;
    }
    if (type == QMetaType::fromType<OaDate>()) {
        return storedDateText(v.value<OaDate>()).toLatin1();
    }
    if (type == QMetaType::fromType<Currency>()) {
        return v.value<Currency>().toString().toLatin1();
    }
    if (type == QMetaType::fromType<QDateTime>() || type == QMetaType::fromType<QDate>()) {
        return storedDateText(OaDate::fromDateTime(v.toDateTime())).toLatin1();
    }
    if (type == QMetaType::fromType<bool>()) {
        return QByteArray(v.toBool() ? "1" : "0");
    }
    if (type == QMetaType::fromType<float>()) {
        return QByteArray::number(double(v.value<float>()), 'g', 9);
    }
    if (type == QMetaType::fromType<double>()) {
        return QByteArray::number(v.toDouble(), 'g', 17);
    }
    if (type == QMetaType::fromType<QString>()) {
        const QString text = v.toString();
        if (!asDate) {
            return text.toUtf8();
        }
        const std::optional<QString> literal = dateLiteral(text);
        if (!literal) {
            throw DbError(QStringLiteral("The text '%1' is not a date").arg(text));
        }
        if (*literal == QLatin1String("NULL")) {
            return std::nullopt;
        }
        return literal->mid(1, literal->size() - 2).toUtf8();
    }
    if (v.canConvert<qlonglong>() && type != QMetaType::fromType<QByteArray>()) {
        return QByteArray::number(v.toLongLong());
    }
    return v.toString().toUtf8();
}

ServerSession::ServerSession(const QString& connectionText) {
    // The connection text overrides the defaults before it (a connection timeout of five
    // seconds); the texts are always UTF-8. The keepalives and the timeout for unacknowledged
    // data act on this end's socket only: a server gone from the network (its cable, the switch)
    // fails a waiting statement after about kLinkLossSeconds instead of the system's two hours.
    // The server's end is set by setUp().
    connectionText_ = connectionText;
    const QByteArray text = connectionText.toUtf8();
    const QByteArray idle = QByteArray::number(kKeepaliveIdleSeconds);
    const QByteArray interval = QByteArray::number(kKeepaliveIntervalSeconds);
    const QByteArray count = QByteArray::number(kKeepaliveCount);
    const QByteArray unacknowledged = QByteArray::number(kLinkLossSeconds * 1000);
    // A server on the network is verified before it is told anything: no sslmode written out is
    // verify-full, with the root certificate from libpq's usual place or sslrootcert.
    const QByteArray sslMode = addedSslMode(connectionText).toUtf8();
    const char* keywords[] = {"connect_timeout",
                              "keepalives_idle",
                              "keepalives_interval",
                              "keepalives_count",
                              "tcp_user_timeout",
                              "fallback_application_name",
                              "sslmode",
                              "dbname",
                              "client_encoding",
                              nullptr};
    const char* values[] = {"5",
                            idle.constData(),
                            interval.constData(),
                            count.constData(),
                            unacknowledged.constData(),
                            "garavio",
                            sslMode.constData(),
                            text.constData(),
                            "UTF8",
                            nullptr};
    conn_ = PQconnectdbParams(keywords, values, 1);
    if (conn_ == nullptr || PQstatus(conn_) != CONNECTION_OK) {
        const QString reason =
            conn_ ? QString::fromUtf8(PQerrorMessage(conn_)).trimmed() : QStringLiteral("out of memory");
        PQfinish(conn_);
        conn_ = nullptr;
        const QString shown = shownConnectionText(connectionText);
        logEngineText(DbError::kNumber, QStringLiteral("%1: %2").arg(shown, reason));
        throw DbError(DbError::Cause::Failure, connectFailureText(shown, reason), QString(), reason);
    }
    makeCanceller();
    try {
        setUp();
        chooseSchemas();
    } catch (const DbError&) {
        PQfreeCancel(std::exchange(canceller_, nullptr));
        PQfinish(conn_);
        conn_ = nullptr;
        throw;
    }
}

ServerSession::~ServerSession() {
    PQfreeCancel(canceller_);
    PQfinish(conn_);
}

void ServerSession::makeCanceller() {
    PQfreeCancel(canceller_);
    canceller_ = PQgetCancel(conn_);
}

void ServerSession::cancelRunning() {
    char reason[256];
    if (canceller_ != nullptr) {
        // One that cannot be sent leaves the statement to its timeout, as before any stop.
        PQcancel(canceller_, reason, int(sizeof reason));
    }
}

QString ServerSession::description() const {
    const char* host = PQhost(conn_);
    return QStringLiteral("%1 on %2")
        .arg(QString::fromUtf8(PQdb(conn_)), QString::fromUtf8(host ? host : ""));
}

void ServerSession::raise(pg_result* result, const QString& originalText) const {
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const char* column = result ? PQresultErrorField(result, PG_DIAG_COLUMN_NAME) : nullptr;
    QString message = QString::fromUtf8(result ? PQresultErrorMessage(result) : "").trimmed();
    if (message.isEmpty()) {
        message = QString::fromUtf8(PQerrorMessage(conn_)).trimmed();
    }
    const DbError error = PQstatus(conn_) == CONNECTION_BAD
                              ? connectionLost(message, originalText)
                              : serverFailure(state, message, originalText, QString::fromUtf8(column));
    PQclear(result);
    throw error;
}

namespace {

unsigned int numberTextType(QByteArrayView text) {
    for (const char c : text) {
        if (c == '.' || c == 'e' || c == 'E') {
            return kNumeric;
        }
    }
    return 0;
}

}  // namespace

unsigned int serverNumericType() {
    return kNumeric;
}

unsigned int serverParameterType(const std::optional<QByteArray>& text, bool isNumber) {
    return isNumber && text ? numberTextType(*text) : 0;
}

ServerParameters::ServerParameters(const QList<std::optional<QByteArray>>& texts,
                                   const QList<unsigned int>& types) {
    reserve(texts.size());
    for (qsizetype i = 0; i < texts.size(); ++i) {
        append(texts[i], i < types.size() ? types[i] : 0);
    }
}

void ServerParameters::reserve(qsizetype count) {
    starts_.reserve(size_t(count));
    types_.reserve(size_t(count));
    bytes_.reserve(count * 8);
}

void ServerParameters::endText(qsizetype start, unsigned int type) {
    bytes_.append('\0');
    starts_.push_back(start);
    types_.push_back(type);
}

void ServerParameters::append(const std::optional<QByteArray>& text, unsigned int type) {
    if (!text) {
        starts_.push_back(-1);
        types_.push_back(type);
        return;
    }
    const qsizetype start = bytes_.size();
    bytes_.append(*text);
    endText(start, type);
}

void ServerParameters::appendValue(const Value& value, bool asDate, bool isNumber) {
    // A whole number is written straight into the buffer (its type is the statement's).
    const std::optional<qint64> whole = wholeNumberOf(value);
    if (!whole) {
        const std::optional<QByteArray> text = serverParameterText(value, asDate);
        append(text, serverParameterType(text, isNumber));
        return;
    }
    char digits[24];
    const qsizetype start = bytes_.size();
    bytes_.append(integerText(*whole, digits));
    endText(start, 0);
}

std::vector<const char*> ServerParameters::values() const {
    std::vector<const char*> values;
    values.reserve(starts_.size());
    for (const qsizetype start : starts_) {
        values.push_back(start < 0 ? nullptr : bytes_.constData() + start);
    }
    return values;
}

QList<std::optional<QByteArray>> ServerParameters::texts() const {
    QList<std::optional<QByteArray>> texts;
    texts.reserve(qsizetype(starts_.size()));
    for (const qsizetype start : starts_) {
        if (start < 0) {
            texts.append(std::nullopt);
        } else {
            texts.append(QByteArray(bytes_.constData() + start));
        }
    }
    return texts;
}

namespace {

struct KeptSessions {
    std::mutex mutex;
    std::list<std::pair<QString, std::unique_ptr<ServerSession>>> sessions;  // most recent first
};

KeptSessions& keptSessions() {
    static KeptSessions kept;
    return kept;
}

}  // namespace

std::unique_ptr<ServerSession> ServerSession::take(const QString& connectionText) {
    {
        KeptSessions& kept = keptSessions();
        std::lock_guard lock(kept.mutex);
        for (auto it = kept.sessions.begin(); it != kept.sessions.end(); ++it) {
            if (it->first == connectionText) {
                std::unique_ptr<ServerSession> session = std::move(it->second);
                kept.sessions.erase(it);
                if (!session->endedByServer()) {
                    // What it was told while kept concerned the connection that gave it back.
                    session->catalogueChangedElsewhere();
                    return session;
                }
                break;
            }
        }
    }
    return std::make_unique<ServerSession>(connectionText);
}

void ServerSession::giveBack(const QString& connectionText, std::unique_ptr<ServerSession> session) {
    if (!session || !session->isOpen()) {
        return;
    }
    // Kept, it is no longer the closing connection's to stop: its roll-back and reset run whole.
    session->interrupt_ = nullptr;
    try {
        if (session->inTransaction()) {
            session->runNative(u"ROLLBACK");
        }
        session->runNative(u"RESET ALL");
        session->readOnly_ = false;
        session->wantedTimeout_ = -1;
        session->setUp();
        session->chooseSchemas();
    } catch (const DbError&) {
        return;  // closed with it
    }
    std::unique_ptr<ServerSession> closed;
    KeptSessions& kept = keptSessions();
    std::lock_guard lock(kept.mutex);
    kept.sessions.emplace_front(connectionText, std::move(session));
    if (kept.sessions.size() > size_t(kKeptSessions)) {
        closed = std::move(kept.sessions.back().second);
        kept.sessions.pop_back();
    }
}

void ServerSession::setUp() {
    // The server's notices (a table dropped with its dependants, ...) are no errors.
    PQsetNoticeProcessor(
        conn_, [](void*, const char*) {}, nullptr);
    // The settings the suite depends on (session_settings.h) are made again at every connection,
    // whatever the role's, the database's or the server's defaults hold. The changes of the
    // schema's tables and views that other sessions make are told to this one
    // (tellCatalogueChanged), so that it reads them anew.
    statementTimeout_ = wantedTimeout_ < 0 ? Connection::kDefaultCommandTimeout : wantedTimeout_;
    runNative(sessionSettingsStatement(statementTimeout_, readOnly_) + QStringLiteral("; LISTEN ") +
              QLatin1String(kCatalogueChannel));
}

void ServerSession::chooseSchemas() {
    // The suite's schema is where its owner's step (garavio-prepare-server) recorded the schema's
    // version, in a table of the schema's owner, in a schema this role cannot create in: nothing the
    // role makes or sets for itself (its search path) can take its place. A session of the owner
    // (who may create there) works in its current schema, where it makes the tables. The path is
    // the suite's schema with pg_temp last: no schema the role can create in is on it, so no
    // function, operator, table or view the role makes runs or is read in place of the suite's.
    // The role's own views and work tables lie in a schema named as the role, named with it
    // (ownName()).
    const char* sql =
        "WITH c AS (SELECT n.nspname AS s FROM pg_catalog.pg_class t JOIN pg_catalog.pg_namespace n ON "
        "n.oid = t.relnamespace WHERE t.relname = 'gv_schema_version' AND t.relkind = 'r' AND "
        "pg_catalog.pg_has_role(t.relowner, n.nspowner, 'USAGE') AND NOT "
        "pg_catalog.has_schema_privilege(n.oid, 'CREATE') ORDER BY "
        "pg_catalog.array_position(pg_catalog.current_schemas(false), n.nspname::text) NULLS LAST, "
        "n.nspname), "
        "p AS (SELECT CASE WHEN (SELECT count(*) FROM c) = 1 OR (SELECT s FROM c LIMIT 1) = ANY "
        "(pg_catalog.current_schemas(false)) THEN (SELECT s FROM c LIMIT 1) WHEN "
        "pg_catalog.pg_has_role(current_user, (SELECT nspowner FROM pg_catalog.pg_namespace WHERE nspname = "
        "pg_catalog.current_schema()), 'USAGE') THEN pg_catalog.current_schema() END AS suite), "
        "w AS (SELECT p.suite, coalesce((SELECT n.nspname FROM pg_catalog.pg_namespace n WHERE n.nspname = "
        "current_user AND n.nspname <> p.suite), p.suite) AS work FROM p) "
        "SELECT suite, work, CASE WHEN suite IS NOT NULL THEN pg_catalog.set_config('search_path', "
        "pg_catalog.format('%I, pg_temp', suite), false) END FROM w";
    PGresult* schemas = awaitResult(PQsendQuery(conn_, sql) == 1);
    if (schemas == nullptr || PQresultStatus(schemas) != PGRES_TUPLES_OK || PQntuples(schemas) != 1) {
        raise(schemas, QString::fromLatin1(sql));
    }
    if (PQgetisnull(schemas, 0, 0)) {
        PQclear(schemas);
        throw DbError(DbError::Cause::Failure, schemaNotRecordedText(), QString(),
                      QStringLiteral("No schema of the suite's that this role cannot create in holds "
                                     "gv_schema_version"));
    }
    catalogueSchema_ = QString::fromUtf8(PQgetvalue(schemas, 0, 0));
    const QString work = QString::fromUtf8(PQgetvalue(schemas, 0, 1));
    workSchema_ = work == catalogueSchema_ ? QString() : work;
    PQclear(schemas);
}

QString ServerSession::ownName(const QString& name) const {
    if (workSchema_.isEmpty()) {
        return name;
    }
    return u'"' + QString(workSchema_).replace(u'"', QStringLiteral("\"\"")) + QStringLiteral("\".") + name;
}

bool ServerSession::catalogueChangedElsewhere() {
    if (!inTransaction()) {
        endedByServer();  // takes in what has arrived; a session the server ended is seen later
    }
    bool changed = std::exchange(missedCatalogueNotices_, false);
    const int own = PQbackendPID(conn_);
    while (PGnotify* notice = PQnotifies(conn_)) {
        changed = changed || (notice->be_pid != own && qstrcmp(notice->relname, kCatalogueChannel) == 0 &&
                              QString::fromUtf8(notice->extra) == catalogueSchema_);
        PQfreemem(notice);
    }
    return changed;
}

void ServerSession::tellCatalogueChanged() {
    runNative(
        QStringLiteral("SELECT pg_notify('%1', current_schema())").arg(QLatin1String(kCatalogueChannel)));
}

void ServerSession::setReadOnly(bool readOnly) {
    if (readOnly != readOnly_) {
        runNative(readOnly ? u"SET default_transaction_read_only = on"
                           : u"SET default_transaction_read_only = off");
        readOnly_ = readOnly;
    }
}

bool ServerSession::reconnect() {
    prepared_.clear([](QByteArray&) {});  // the server forgot them with the session
    lostPrepared_ = false;
    PQreset(conn_);
    if (PQstatus(conn_) != CONNECTION_OK) {
        return false;
    }
    makeCanceller();  // the server's process for the session is another
    try {
        setUp();
        chooseSchemas();
        ++reconnections_;
        missedCatalogueNotices_ = true;
        return true;
    } catch (const DbError&) {
        return false;
    }
}

bool ServerSession::endedByServer() {
    if (PQstatus(conn_) != CONNECTION_OK) {
        return true;
    }
    // A server that stops or restarts ends its sessions with a last message and the end of the
    // connection: waiting input on an idle session is that, or a notice.
    pollfd waiting{PQsocket(conn_), POLLIN, 0};
    for (int reads = 0; reads < 4 && ::poll(&waiting, 1, 0) > 0; ++reads) {
        if (PQconsumeInput(conn_) == 0) {
            return true;
        }
    }
    return PQstatus(conn_) != CONNECTION_OK;
}

void ServerSession::reopenWhenEnded() {
    if (inTransaction() || !endedByServer()) {
        return;
    }
    const QString engine = QString::fromUtf8(PQerrorMessage(conn_)).trimmed();
    if (!reconnect()) {
        throw connectionLost(engine.isEmpty() ? QString::fromUtf8(PQerrorMessage(conn_)).trimmed() : engine,
                             QString());
    }
}

bool ServerSession::reopen() {
    return (isOpen() && !endedByServer()) || reconnect();
}

pg_result* ServerSession::awaitResult(bool sent) {
    if (!sent) {
        return nullptr;
    }
    // The answer is awaited for as long as the server itself lets the statement run (its
    // statement timeout) and kAnswerGraceSeconds more: a link that brings no answer by then is
    // taken as gone, and the connection is closed so that nothing later waits on it.
    const qint64 limitMs = answerBoundSeconds() < 0 ? -1 : qint64(answerBoundSeconds()) * 1000;
    QElapsedTimer waited;
    waited.start();
    const int socket = PQsocket(conn_);
    // The socket is read once it says something has come: the answer to what was just sent has
    // not, and reading first would only cost a call that finds nothing. What an earlier read took
    // in may already hold the answer.
    bool readable = false;
    QElapsedTimer sinceCancel;
    for (;;) {
        // A cancel that reached the server before the statement did is not the statement's: it is
        // asked again while the statement goes on.
        if (interrupt_ != nullptr && interrupt_->interrupted() &&
            (!sinceCancel.isValid() || sinceCancel.elapsed() >= kInterruptCheckMs)) {
            cancelRunning();
            sinceCancel.start();
        }
        const int flushed = PQflush(conn_);
        if (flushed < 0) {
            return nullptr;
        }
        if (flushed == 0) {
            if (readable && PQconsumeInput(conn_) == 0) {
                return nullptr;
            }
            if (!PQisBusy(conn_)) {
                break;
            }
        }
        const qint64 left = limitMs < 0 ? -1 : limitMs - waited.elapsed();
        if (limitMs >= 0 && left <= 0) {
            ::shutdown(socket, SHUT_RDWR);
            PQconsumeInput(conn_);  // libpq sees the connection end
            lostAnswer_ = true;
            return nullptr;
        }
        pollfd ready{socket, short(flushed == 1 ? POLLIN | POLLOUT : POLLIN), 0};
        const int slice = interrupt_ != nullptr ? kInterruptCheckMs : 1000;
        readable = ::poll(&ready, 1, left < 0 ? slice : int(std::min<qint64>(left, slice))) > 0 &&
                   (ready.revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0;
    }
    // The statement's results; a text of several statements answers its last (or its error).
    pg_result* last = nullptr;
    while (pg_result* next = PQgetResult(conn_)) {
        if (last != nullptr && PQresultStatus(last) == PGRES_FATAL_ERROR) {
            PQclear(next);
            continue;
        }
        PQclear(last);
        last = next;
    }
    return last;
}

void ServerSession::forgetPrepared() {
    if (prepared_.size() == 0) {
        return;
    }
    prepared_.clear([](QByteArray&) {});
    if (PQtransactionStatus(conn_) != PQTRANS_INERROR) {
        PQclear(awaitResult(PQsendQuery(conn_, "DEALLOCATE ALL") == 1));
    } else {
        lostPrepared_ = true;  // deallocated once the transaction has ended
    }
}

namespace {

ServerSession::Trace& installedTrace() {
    static ServerSession::Trace installed;
    return installed;
}

// Sessions run on other threads too (a list's count): the trace is changed and called under a
// lock, never destroyed while a session calls it.
std::mutex& traceMutex() {
    static std::mutex mutex;
    return mutex;
}

std::atomic<bool>& traceInstalled() {
    static std::atomic<bool> installed = false;
    return installed;
}

void callTrace(const QString& sql, const QList<std::optional<QByteArray>>& parameters,
               const QList<unsigned int>& types) {
    const std::lock_guard lock(traceMutex());
    if (installedTrace()) {
        installedTrace()(sql, parameters, types);
    }
}

}  // namespace

void ServerSession::setTrace(Trace trace) {
    const std::lock_guard lock(traceMutex());
    installedTrace() = std::move(trace);
    traceInstalled() = bool(installedTrace());
}

ServerResult ServerSession::run(const QString& sql, const QList<std::optional<QByteArray>>& parameters,
                                const QString& originalText, const QList<unsigned int>& types) {
    return runWith(sql, ServerParameters(parameters, types), originalText);
}

ServerResult ServerSession::runWith(const QString& sql, const ServerParameters& parameters,
                                    const QString& originalText) {
    if (traceInstalled()) {
        callTrace(sql, parameters.texts(),
                  QList<unsigned int>(parameters.types().begin(), parameters.types().end()));
    }
    const std::vector<const char*> values = parameters.values();
    const std::vector<Oid>& oids = parameters.types();
    // A statement is prepared once per shape and parameter types; the most recently used are
    // kept, the others given back to the server. The key is the text, a separator and each type
    // as two 16-bit units, written in place: an INSERT of a row binds a hundred values or more.
    const qsizetype textSize = sql.size();
    QString key(textSize + 1 + 2 * qsizetype(oids.size()), Qt::Uninitialized);
    QChar* out = key.data();
    std::copy_n(sql.constData(), textSize, out);
    out += textSize;
    *out++ = u'\x1f';
    for (const Oid oid : oids) {
        *out++ = QChar(char16_t(oid & 0xffffu));
        *out++ = QChar(char16_t(oid >> 16));
    }
    reopenWhenEnded();
    const bool wasInTransaction = inTransaction();
    if (lostPrepared_ && !wasInTransaction) {
        PQclear(awaitResult(PQsendQuery(conn_, "DEALLOCATE ALL") == 1));
        lostPrepared_ = false;
    }
    lostAnswer_ = false;
    for (int attempt = 0;; ++attempt) {
        PGresult* result = nullptr;
        const QByteArray* name = prepared_.find(key);
        if (name == nullptr) {
            const QByteArray made = "gv" + QByteArray::number(++preparedCount_);
            result = awaitResult(PQsendPrepare(conn_, made.constData(), sql.toUtf8().constData(),
                                               int(oids.size()), oids.data()) == 1);
            if (result != nullptr && PQresultStatus(result) == PGRES_COMMAND_OK) {
                PQclear(result);
                result = nullptr;
                name = &prepared_.insert(key, made, [this](QByteArray& evicted) {
                    if (PQtransactionStatus(conn_) != PQTRANS_INERROR) {
                        PQclear(awaitResult(PQsendQuery(conn_, ("DEALLOCATE " + evicted).constData()) == 1));
                    }
                });
            }
        }
        if (name != nullptr) {
            result = awaitResult(PQsendQueryPrepared(conn_, name->constData(), int(values.size()),
                                                     values.data(), nullptr, nullptr, 0) == 1);
        }
        const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
        if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) {
            return ServerResult(result, PQclear);
        }
        // A connection lost outside a transaction (the server restarted, the network came
        // back) is opened again once; inside one, the transaction is lost and so is the work.
        if (attempt == 0 && !wasInTransaction && !lostAnswer_ && PQstatus(conn_) == CONNECTION_BAD &&
            reconnect()) {
            PQclear(result);
            continue;
        }
        const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
        if (attempt == 0 && !wasInTransaction && state != nullptr &&
            (qstrcmp(state, "0A000") == 0 || qstrcmp(state, "26000") == 0)) {
            // A prepared statement whose tables changed their columns, or one the server no
            // longer has: prepared again.
            prepared_.removeIf([&](const QByteArray& n) { return name != nullptr && n == *name; },
                               [](QByteArray&) {});
            PQclear(result);
            continue;
        }
        raise(result, originalText);
    }
}

void ServerSession::runNative(QStringView sql) {
    if (traceInstalled()) {
        callTrace(sql.toString(), {}, {});
    }
    reopenWhenEnded();
    lostAnswer_ = false;
    PGresult* result = awaitResult(PQsendQuery(conn_, sql.toUtf8().constData()) == 1);
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        raise(result, sql.toString());
    }
    PQclear(result);
}

long ServerSession::changedRows(const ServerResult& result) {
    return QByteArray(PQcmdTuples(result.get())).toLong();
}

QString ServerSession::text(const ServerResult& result, int row, int column) {
    return QString::fromUtf8(PQgetvalue(result.get(), row, column), PQgetlength(result.get(), row, column));
}

int ServerSession::rowCount(const ServerResult& result) {
    return PQntuples(result.get());
}

bool ServerSession::isOpen() const {
    return PQstatus(conn_) == CONNECTION_OK;
}

bool ServerSession::inTransaction() const {
    const PGTransactionStatusType status = PQtransactionStatus(conn_);
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR || status == PQTRANS_ACTIVE;
}

bool ServerSession::inFailedTransaction() const {
    return PQtransactionStatus(conn_) == PQTRANS_INERROR;
}

void ServerSession::setStatementTimeout(int seconds) {
    wantedTimeout_ = seconds;
    if (seconds == statementTimeout_) {
        return;
    }
    // The setting's own answer is awaited within the shorter of the two bounds.
    const int before = statementTimeout_;
    if (seconds > 0 && (before <= 0 || seconds < before)) {
        statementTimeout_ = seconds;
    }
    try {
        runNative(QStringLiteral("SET statement_timeout = %1").arg(qint64(seconds) * 1000));
    } catch (const DbError&) {
        statementTimeout_ = before;
        throw;
    }
    statementTimeout_ = seconds;
}

int ServerSession::answerBoundSeconds() const {
    const int timeout = statementTimeout_ < 0 ? Connection::kDefaultCommandTimeout : statementTimeout_;
    return timeout == 0 ? -1 : timeout + kAnswerGraceSeconds;
}

QString ServerSession::scalar(const QString& sql, const QList<std::optional<QByteArray>>& parameters) {
    const ServerResult result = run(sql, parameters, sql);
    if (PQntuples(result.get()) < 1 || PQgetisnull(result.get(), 0, 0)) {
        return {};
    }
    return text(result, 0, 0);
}

QString ServerSession::transactionOutcome(const QString& xid, int pid) {
    const QString status = QStringLiteral("SELECT pg_xact_status(CAST($1 AS xid8))");
    QString outcome = scalar(status, {xid.toLatin1()});
    // The session that ran it may still stand, its link gone without the server knowing: ended
    // here (only while it still runs that transaction), it cannot commit once the link returns.
    for (int attempt = 0; attempt < 50 && outcome == QLatin1String("in progress"); ++attempt) {
        const QString end = QStringLiteral(
            "SELECT pg_terminate_backend(pid) FROM pg_catalog.pg_stat_activity WHERE pid = $1 AND "
            "CAST(backend_xid AS text) = $2");
        try {
            scalar(end, {QByteArray::number(pid), QByteArray::number(xid.toULongLong() & 0xffffffffULL)});
        } catch (const DbError&) {
            // Not allowed to end it: the server ends it itself (kIdleInTransactionSeconds).
        }
        QThread::msleep(100);
        outcome = scalar(status, {xid.toLatin1()});
    }
    return outcome;
}

void ServerSession::resolveLostCommit(const QString& xid, int pid, const DbError& lost, quint64 owner) {
    QElapsedTimer waited;
    waited.start();
    const qint64 limitMs = qint64(std::max(answerBoundSeconds(), kAnswerGraceSeconds)) * 1000;
    for (;;) {
        if (!(isOpen() && !endedByServer()) && !reconnect()) {
            if (waited.elapsed() >= limitMs) {
                break;
            }
            QThread::msleep(500);
            continue;
        }
        QString outcome = QStringLiteral("in progress");
        try {
            outcome = transactionOutcome(xid, pid);
        } catch (const DbError& error) {
            if (!error.isLost()) {
                throw;
            }
        }
        if (outcome == QLatin1String("committed")) {
            logEngineText(DbError::kNumber,
                          QStringLiteral("The answer to COMMIT was lost; transaction %1 committed").arg(xid));
            return;
        }
        if (outcome != QLatin1String("in progress")) {
            throw lost;  // rolled back: nothing of it stays
        }
        if (waited.elapsed() >= limitMs) {
            break;
        }
        QThread::msleep(500);
    }
    UnresolvedSaves().list().append({.server = serverKey(connectionText_),
                                     .xid = xid,
                                     .pid = pid,
                                     .owner = owner,
                                     .record = saveSubject_,
                                     .number = saveNumber_});
    logEngineText(
        DbError::kNumber,
        QStringLiteral("The answer to COMMIT was lost; whether transaction %1 committed is not known")
            .arg(xid));
    throw DbError(DbError::Cause::Lost, commitUnknownText(), QStringLiteral("COMMIT"), lost.engineText());
}

void ServerSession::commit(quint64 owner) {
    // The transaction's id, known before COMMIT is sent: the server can tell afterwards what
    // became of it. A transaction that wrote nothing has none, and nothing to lose.
    const QString xid = scalar(QStringLiteral("SELECT pg_current_xact_id_if_assigned()"));
    const int pid = PQbackendPID(conn_);
    try {
        runNative(u"COMMIT");
    } catch (const DbError& error) {
        if (!error.isLost() || xid.isEmpty()) {
            throw;
        }
        resolveLostCommit(xid, pid, error, owner);
    }
}

void ServerSession::settleLostSave(const QString& xid, const QString& outcome) {
    const QString server = serverKey(connectionText_);
    UnresolvedSaves saves;
    QList<UnresolvedSave>& list = saves.list();
    for (auto it = list.begin(); it != list.end();) {
        if (it->server != server || it->xid != xid) {
            ++it;
        } else if (outcome == QLatin1String("in progress")) {
            return;  // still open on the server: neither stored nor undone yet, asked again later
        } else if (outcome != QLatin1String("committed")) {
            it = list.erase(it);  // rolled back: nothing of it stays
        } else if (!it->isNewRecord() && it->owner == 0) {
            // A correction stored after its form closed: the record shows it, and no new record
            // can repeat it.
            it = list.erase(it);
        } else {
            it->stored = true;
            ++it;
        }
    }
}

void ServerSession::begin(quint64 owner) {
    tablesChangedInTransaction_ = false;
    const QString server = serverKey(connectionText_);
    QList<UnresolvedSave> asked;
    {
        UnresolvedSaves saves;
        for (const UnresolvedSave& save : std::as_const(saves.list())) {
            if (save.server == server && !save.stored) {
                asked.append(save);
            }
        }
    }
    // Asked with the list let go: the server may take its time. One that cannot be asked stays
    // for the next transaction.
    for (const UnresolvedSave& save : std::as_const(asked)) {
        settleLostSave(save.xid, transactionOutcome(save.xid, save.pid));
    }
    // A save found stored refuses every later transaction of the connection it was made on (the
    // form still shows it unsaved, and each press would store it again) until that connection
    // closes; one whose connection has closed waits for the workstation's next new record
    // (newRecordAllowed()), so that no other work (a form's opening) uses it up.
    std::optional<QString> refusedRecord;
    if (owner != 0) {
        UnresolvedSaves saves;
        for (const UnresolvedSave& save : std::as_const(saves.list())) {
            if (save.server == server && save.stored && save.owner == owner) {
                refusedRecord = save.record;
            }
        }
    }
    if (refusedRecord) {
        throw DbError(DbError::Cause::LostSave, earlierSaveStoredText(*refusedRecord),
                      QStringLiteral("BEGIN"));
    }
    saveSubject_.clear();
    saveNumber_ = 0;
    runNative(u"BEGIN");
}

void ServerSession::newRecordAllowed() {
    const QString server = serverKey(connectionText_);
    QString text;
    {
        UnresolvedSaves saves;
        QList<UnresolvedSave>& list = saves.list();
        for (auto it = list.begin(); it != list.end() && text.isEmpty(); ++it) {
            if (it->server != server || it->owner != 0 || !it->isNewRecord()) {
                continue;
            }
            if (it->stored) {
                // Told once: the record the clerk types now may be another one.
                text = newRecordAfterStoredSaveText(it->record);
                list.erase(it);
                break;
            }
            // Its transaction is still open on the server (begin() could not end it): it may yet
            // commit, so the same record typed again is not stored beside it.
            text = lostSaveStillOpenText(it->record);
        }
    }
    if (!text.isEmpty()) {
        throw DbError(DbError::Cause::LostSave, text, QStringLiteral("BEGIN"));
    }
}

void ServerSession::lostSaveShown(quint64 owner) {
    UnresolvedSaves saves;
    saves.list().removeIf(
        [owner](const UnresolvedSave& save) { return owner != 0 && save.owner == owner && save.stored; });
}

ServerSession::LostSaveOutcome ServerSession::lostSaveOutcome(quint64 owner, QString* record,
                                                              double* number) {
    QList<UnresolvedSave> mine;
    {
        UnresolvedSaves saves;
        for (const UnresolvedSave& save : std::as_const(saves.list())) {
            if (owner != 0 && save.owner == owner) {
                mine.append(save);
            }
        }
    }
    if (mine.isEmpty()) {
        return LostSaveOutcome::None;
    }
    LostSaveOutcome outcome = LostSaveOutcome::NotStored;
    for (UnresolvedSave& save : mine) {
        if (!save.stored) {
            QString status;
            try {
                if (!reopen()) {
                    return LostSaveOutcome::Unknown;
                }
                status = transactionOutcome(save.xid, save.pid);
            } catch (const DbError&) {
                return LostSaveOutcome::Unknown;
            }
            if (status == QLatin1String("in progress")) {
                return LostSaveOutcome::Unknown;
            }
            save.stored = status == QLatin1String("committed");
            settleLostSave(save.xid, status);
        }
        if (save.stored) {
            outcome = LostSaveOutcome::Stored;
            if (record != nullptr) {
                *record = save.record;
            }
            if (number != nullptr) {
                *number = save.number;
            }
        }
    }
    return outcome;
}

void ServerSession::releaseSaves(quint64 owner) {
    if (owner == 0) {
        return;
    }
    UnresolvedSaves saves;
    QList<UnresolvedSave>& list = saves.list();
    for (auto it = list.begin(); it != list.end();) {
        if (it->owner != owner) {
            ++it;
        } else if (it->stored) {
            it = list.erase(it);  // its form was closed: the clerk saw what happened
        } else {
            it->owner = 0;
            ++it;
        }
    }
}

}  // namespace gv::db
