#include "server_session.h"

#include "connection.h"
#include "date_text.h"
#include "db_error.h"
#include "statement_cache.h"
#include "value_codec.h"

#include <QDateTime>

#include <libpq-fe.h>

#include <limits>
#include <list>
#include <mutex>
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

// The DbError of a libpq failure: Busy where another session held what the statement needed
// (lock wait and statement timeouts, deadlocks, serialization failures), which a caller may
// report as "in use" and try again later.
DbError serverError(const char* sqlState, QString message, QString sql) {
    static const QList<QByteArray> busyStates{"55P03", "40P01", "40001", "57014"};
    const bool busy = sqlState != nullptr && busyStates.contains(QByteArray(sqlState));
    return DbError(busy ? DbError::Cause::Busy : DbError::Cause::Failure, std::move(message), std::move(sql));
}

Value integerValue(qint64 number) {
    if (number >= std::numeric_limits<qint32>::min() && number <= std::numeric_limits<qint32>::max()) {
        return QVariant(static_cast<qint32>(number));
    }
    return QVariant(static_cast<double>(number));
}

OaDate dateFromParts(const DateTimeParts& parts) {
    return OaDate::fromParts(QDate(parts.year, parts.month, parts.day),
                             QTime(parts.hour, parts.minute, parts.second));
}

}  // namespace

QString serverConnectionText(QStringView setting, QStringView key) {
    const QByteArray text = setting.trimmed().toUtf8();
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(text.constData(), &error);
    if (options == nullptr) {
        const QString reason = error ? QString::fromUtf8(error).trimmed() : QStringLiteral("out of memory");
        PQfreemem(error);
        throw DbError(QStringLiteral("The setting %1 is no server connection text: %2").arg(key, reason));
    }
    bool hasPassword = false;
    for (const PQconninfoOption* option = options; option->keyword != nullptr; ++option) {
        if (qstrcmp(option->keyword, "password") == 0 && option->val != nullptr) {
            hasPassword = true;
        }
    }
    PQconninfoFree(options);
    if (hasPassword) {
        throw DbError(QStringLiteral("The setting %1 must not hold a password: keep it in the password file "
                                     "of the server's client (.pgpass) or its service file")
                          .arg(key));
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

Value serverCellValue(const char* text, int length, const ColumnType& type) {
    const QByteArray bytes = QByteArray::fromRawData(text, length);
    bool ok = false;
    switch (type.type) {
        case AdoType::SmallInt:
            if (const short number = bytes.toShort(&ok); ok) {
                return QVariant::fromValue(static_cast<qint16>(number));
            }
            break;
        case AdoType::Integer:
        case AdoType::BigInt:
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
            const QString dateText = QString::fromLatin1(bytes.left(19));
            if (auto parts = parseCanonicalDate(dateText)) {
                return value(dateFromParts(*parts));
            }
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
    if (!v.isValid() || v.metaType() == QMetaType::fromType<DbNull>()) {
        return std::nullopt;
    }
    const QMetaType type = v.metaType();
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
    // seconds); the texts are always UTF-8.
    const QByteArray text = connectionText.toUtf8();
    // Keepalives let the server notice within about a minute a workstation that went away
    // without closing its connection (switched off, its network gone): its edit locks free then.
    const char* keywords[] = {
        "connect_timeout",           "keepalives_idle", "keepalives_interval", "keepalives_count",
        "fallback_application_name", "dbname",          "client_encoding",     nullptr};
    const char* values[] = {"5", "30", "10", "3", "garavio", text.constData(), "UTF8", nullptr};
    conn_ = PQconnectdbParams(keywords, values, 1);
    if (conn_ == nullptr || PQstatus(conn_) != CONNECTION_OK) {
        const QString reason =
            conn_ ? QString::fromUtf8(PQerrorMessage(conn_)).trimmed() : QStringLiteral("out of memory");
        PQfinish(conn_);
        conn_ = nullptr;
        throw DbError(
            QStringLiteral("Cannot connect to the database server (%1): %2").arg(connectionText, reason));
    }
    try {
        setUp();
    } catch (const DbError&) {
        PQfinish(conn_);
        conn_ = nullptr;
        throw;
    }
}

ServerSession::~ServerSession() {
    PQfinish(conn_);
}

QString ServerSession::description() const {
    const char* host = PQhost(conn_);
    return QStringLiteral("%1 on %2")
        .arg(QString::fromUtf8(PQdb(conn_)), QString::fromUtf8(host ? host : ""));
}

void ServerSession::raise(pg_result* result, const QString& originalText) const {
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const QString message =
        QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(conn_)).trimmed();
    const DbError error = serverError(state, message, originalText);
    PQclear(result);
    throw error;
}

unsigned int serverParameterType(const std::optional<QByteArray>& text, bool isNumber) {
    if (!isNumber || !text) {
        return 0;
    }
    for (const char c : *text) {
        if (c == '.' || c == 'e' || c == 'E') {
            return kNumeric;
        }
    }
    return 0;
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
                if (session->isOpen()) {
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
    try {
        if (session->inTransaction()) {
            session->runNative(u"ROLLBACK");
        }
        session->runNative(u"RESET ALL");
        session->setUp();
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
    // Dates are read back in the one form the decoding expects.
    runNative(u"SET DateStyle = ISO, YMD");
    // A row another session holds is waited for as long as a busy file is, then Busy.
    runNative(QStringLiteral("SET lock_timeout = %1").arg(Connection::kBusyTimeoutMs));
    statementTimeout_ = -1;
}

bool ServerSession::reconnect() {
    prepared_.clear([](QByteArray&) {});  // the server forgot them with the session
    PQreset(conn_);
    if (PQstatus(conn_) != CONNECTION_OK) {
        return false;
    }
    try {
        setUp();
        return true;
    } catch (const DbError&) {
        return false;
    }
}

void ServerSession::forgetPrepared() {
    if (prepared_.size() == 0) {
        return;
    }
    prepared_.clear([](QByteArray&) {});
    if (PQtransactionStatus(conn_) != PQTRANS_INERROR) {
        PGresult* result = PQexec(conn_, "DEALLOCATE ALL");
        PQclear(result);
    } else {
        lostPrepared_ = true;  // deallocated once the transaction has ended
    }
}

namespace {

ServerSession::Trace& installedTrace() {
    static ServerSession::Trace installed;
    return installed;
}

}  // namespace

void ServerSession::setTrace(Trace trace) {
    installedTrace() = std::move(trace);
}

ServerResult ServerSession::run(const QString& sql, const QList<std::optional<QByteArray>>& parameters,
                                const QString& originalText, const QList<unsigned int>& types) {
    if (installedTrace()) {
        installedTrace()(sql, parameters, types);
    }
    std::vector<const char*> values;
    values.reserve(size_t(parameters.size()));
    for (const std::optional<QByteArray>& parameter : parameters) {
        values.push_back(parameter ? parameter->constData() : nullptr);
    }
    std::vector<Oid> oids(types.begin(), types.end());
    oids.resize(values.size(), 0);
    // A statement is prepared once per shape and parameter types; the most recently used are
    // kept, the others given back to the server.
    QString key = sql;
    for (const Oid oid : oids) {
        key += u'\x1f' + QString::number(oid);
    }
    const bool wasInTransaction = inTransaction();
    if (lostPrepared_ && !wasInTransaction) {
        PGresult* result = PQexec(conn_, "DEALLOCATE ALL");
        PQclear(result);
        lostPrepared_ = false;
    }
    for (int attempt = 0;; ++attempt) {
        PGresult* result = nullptr;
        const QByteArray* name = prepared_.find(key);
        if (name == nullptr) {
            const QByteArray made = "gv" + QByteArray::number(++preparedCount_);
            result =
                PQprepare(conn_, made.constData(), sql.toUtf8().constData(), int(oids.size()), oids.data());
            if (result != nullptr && PQresultStatus(result) == PGRES_COMMAND_OK) {
                PQclear(result);
                result = nullptr;
                name = &prepared_.insert(key, made, [this](QByteArray& evicted) {
                    if (PQtransactionStatus(conn_) != PQTRANS_INERROR) {
                        PQclear(PQexec(conn_, ("DEALLOCATE " + evicted).constData()));
                    }
                });
            }
        }
        if (name != nullptr) {
            result = PQexecPrepared(conn_, name->constData(), int(values.size()), values.data(), nullptr,
                                    nullptr, 0);
        }
        const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
        if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) {
            return ServerResult(result, PQclear);
        }
        // A connection lost outside a transaction (the server restarted, the network came
        // back) is opened again once; inside one, the transaction is lost and so is the work.
        if (attempt == 0 && !wasInTransaction && PQstatus(conn_) == CONNECTION_BAD && reconnect()) {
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
    if (installedTrace()) {
        installedTrace()(sql.toString(), {}, {});
    }
    PGresult* result = PQexec(conn_, sql.toUtf8().constData());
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
    if (seconds == statementTimeout_) {
        return;
    }
    runNative(QStringLiteral("SET statement_timeout = %1").arg(qint64(seconds) * 1000));
    statementTimeout_ = seconds;
}

}  // namespace gv::db
