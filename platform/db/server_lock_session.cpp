#include "server_lock_session.h"

#include "db_error.h"
#include "server_session.h"
#include "sql_lexer.h"

#include "platform/values/operator_box.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QRandomGenerator>
#include <QThread>
#include <QTimer>

#include <memory>

namespace gv::db::server_lock_session {

namespace {

// This program's sessions on database servers, by connection text: the connection holding the
// advisory lock named by the token, and the edit locks taken under it.
struct ServerSessions {
    struct Held {
        std::shared_ptr<db::ServerSession> session;
        qint64 key = 0;
        QList<std::pair<QString, double>> locks;  // (table, key) of the lock rows naming the token
    };
    QMutex mutex;
    QHash<QString, Held> held;
    QPointer<QTimer> watch;
    qint64 nextAttemptMs = 0;  // after a failed reconnection, the next is tried no sooner
};

ServerSessions& serverSessions() {
    static ServerSessions all;
    return all;
}

// Whether the server grants the advisory lock `key` (then given back at once).
bool tryAdvisoryLock(db::ServerSession& session, qint64 key, bool keep) {
    const QString sql = QStringLiteral("SELECT pg_try_advisory_lock(CAST($1 AS bigint))");
    const bool granted =
        db::ServerSession::text(session.run(sql, {QByteArray::number(key)}, sql), 0, 0) == QLatin1String("t");
    if (granted && !keep) {
        const QString unlock = QStringLiteral("SELECT pg_advisory_unlock(CAST($1 AS bigint))");
        session.run(unlock, {QByteArray::number(key)}, unlock);
    }
    return granted;
}

// When the server (its postmaster) started, in milliseconds since 1970: a restart changes it.
const QLatin1StringView kServerStart{
    "CAST(floor(extract(epoch FROM pg_postmaster_start_time()) * 1000) AS bigint)"};

qint64 serverStart(db::ServerSession& session) {
    const QString sql = QStringLiteral("SELECT ") + kServerStart;
    return db::ServerSession::text(session.run(sql, {}, sql), 0, 0).toLongLong();
}

// A session key: a mark (bit 61), the server's start when the key was made (its low 32 bits,
// bits 29 to 60) and 29 random bits, so that whoever finds the key free can tell whether it was
// taken before the server last started. A key without the mark (an earlier build's) tells nothing.
constexpr qint64 kStartMark = qint64(1) << 61;
constexpr int kStartShift = 29;

qint64 newKey(db::ServerSession& session) {
    const quint32 start = quint32(serverStart(session));
    return kStartMark | (qint64(start) << kStartShift) |
           qint64(QRandomGenerator::system()->bounded((1u << kStartShift) - 1) + 1);
}

// Whether a free session key was taken before the server last started, and the server started
// so recently that its holder may not have taken it back yet (kRetakeSeconds).
bool heldBeforeARecentStart(db::ServerSession& session, qint64 key) {
    if ((key & kStartMark) == 0) {
        return false;
    }
    const QString sql = QStringLiteral("SELECT ") + kServerStart +
                        QStringLiteral(", now() - pg_postmaster_start_time() < make_interval(secs => $1)");
    const db::ServerResult started = session.run(sql, {QByteArray::number(kRetakeSeconds)}, sql);
    return db::ServerSession::text(started, 0, 1) == QLatin1String("t") &&
           quint32((key & ~kStartMark) >> kStartShift) !=
               quint32(db::ServerSession::text(started, 0, 0).toLongLong());
}

// What the person calls a record of the table in a message.
QString recordKind(const QString& table) {
    static const QHash<QString, QString> kinds{
        {QStringLiteral("tdenbaseinfo"), QStringLiteral("伝票")},
        {QStringLiteral("tvehiinfo"), QStringLiteral("車両")},
        {QStringLiteral("tvsestorderinfo"), QStringLiteral("見積")},
        {QStringLiteral("tvshaivehiinfo"), QStringLiteral("在庫車両")}};
    return kinds.value(table.toLower(), table);
}

// The edit locks of the session whose rows another program took while the connection was gone
// (the server restarting): each is said to the person at once, after the action under way, and
// forgotten.
void reportTakenLocks(ServerSessions::Held& held) {
    const auto name = [](const char* n) { return db::sql::serverName(QString::fromLatin1(n)); };
    const QString sql = QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 = $1 AND %6 = CAST($2 AS float8)")
                            .arg(name("QVLock"), name("Computer"), name("LoginName"), name("QVLock"),
                                 name("TableName"), name("KeyNo"));
    const QString token = QString::number(held.key);
    QStringList notices;
    for (auto it = held.locks.begin(); it != held.locks.end();) {
        db::ServerResult row;
        try {
            row = held.session->run(sql, {it->first.toUtf8(), QByteArray::number(it->second, 'g', 17)}, sql);
        } catch (const db::DbError&) {
            return;  // looked at again when the session next stands
        }
        if (db::ServerSession::rowCount(row) == 1 && db::ServerSession::text(row, 0, 0) == token) {
            ++it;
            continue;
        }
        const bool taken = db::ServerSession::rowCount(row) == 1;
        notices << (taken
                        ? QStringLiteral("編集中の%1（No.%2）は、データベースサーバーとの接続が切れている間に"
                                         "他の端末が編集を始めました。\n端末：%3　ユーザー：%4")
                              .arg(recordKind(it->first), QString::number(it->second, 'f', 0),
                                   db::ServerSession::text(row, 0, 1), db::ServerSession::text(row, 0, 2))
                        : QStringLiteral("編集中の%1（No.%2）の編集ロックが、データベースサーバーとの接続が"
                                         "切れている間に解除されました。")
                              .arg(recordKind(it->first), QString::number(it->second, 'f', 0)));
        it = held.locks.erase(it);
    }
    if (notices.isEmpty()) {
        return;
    }
    const QString text =
        notices.join(QStringLiteral("\n\n")) +
        QStringLiteral("\n\nこの画面の変更は保存できません。画面を閉じて、開き直してください。");
    // Shown once the action under way has ended: the session may be reopened inside a save.
    if (QCoreApplication* application = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(
            application,
            [text] {
                showOperatorMessage({text, QStringLiteral("編集ロック")});
            },
            Qt::QueuedConnection);
    }
}

// Takes the session's key again on a session opened anew: the lock rows naming it stay this
// program's. Another program may hold the key a moment (to see whether it is free): a few tries.
bool retakeKey(ServerSessions::Held& held) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        try {
            if (tryAdvisoryLock(*held.session, held.key, true)) {
                return true;
            }
        } catch (const db::DbError&) {
            return false;
        }
        QThread::msleep(20);
    }
    return false;
}

void watchServerSessions();

// This program's session on the server, made when needed; made again after the server ended it
// (a restart), under the same key when the server still grants it. Null when the server cannot
// be reached.
ServerSessions::Held* serverSession(const QString& connectionText) {
    ServerSessions& all = serverSessions();
    ServerSessions::Held& held = all.held[connectionText];
    if (held.session && !held.session->endedByServer()) {
        return &held;
    }
    if (held.session) {
        if (!held.session->reopen()) {
            return nullptr;
        }
        if (retakeKey(held)) {
            reportTakenLocks(held);
            return &held;
        }
        // Another program holds the key: every lock of the old session is lost.
        const qint64 old = held.key;
        held.key = 0;
        for (int attempt = 0; attempt < 3 && held.key == 0; ++attempt) {
            try {
                const qint64 key = newKey(*held.session);
                if (tryAdvisoryLock(*held.session, key, true)) {
                    held.key = key;
                }
            } catch (const db::DbError&) {
                break;
            }
        }
        const qint64 made = held.key;
        held.key = old;
        reportTakenLocks(held);
        held.key = made;
        return made != 0 ? &held : nullptr;
    }
    held = {};
    try {
        auto session = std::make_unique<db::ServerSession>(connectionText);
        // Its statements wait for nothing on the server: a link that brings no answer is soon
        // taken as gone, and the person's press that asked is not held long.
        session->setStatementTimeout(kStatementSeconds);
        for (int attempt = 0; attempt < 3; ++attempt) {
            const qint64 key = newKey(*session);
            if (tryAdvisoryLock(*session, key, true)) {
                held = ServerSessions::Held{std::move(session), key, {}};
                watchServerSessions();
                return &held;
            }
        }
    } catch (const db::DbError&) {
    }
    return nullptr;
}

// While the program has a session on a server, a look every second whether the server ended it
// (a restart): the session is made again at once, before another workstation could take its
// edit locks, and a lock taken meanwhile is said at once rather than at the next save.
void watchServerSessions() {
    ServerSessions& all = serverSessions();
    QCoreApplication* application = QCoreApplication::instance();
    if (all.watch || application == nullptr || QThread::currentThread() != application->thread()) {
        return;
    }
    all.watch = new QTimer(application);
    all.watch->setInterval(kWatchIntervalMs);
    QObject::connect(all.watch, &QTimer::timeout, application, [] { checkSessions(); });
    all.watch->start();
}

}  // namespace

void checkSessions() {
    ServerSessions& all = serverSessions();
    QMutexLocker lock(&all.mutex);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now < all.nextAttemptMs) {
        return;
    }
    for (auto it = all.held.begin(); it != all.held.end(); ++it) {
        if (it->session && it->session->endedByServer() && serverSession(it.key()) == nullptr) {
            // The server is not back yet: connecting again may wait for its timeout.
            all.nextAttemptMs = now + kRetryIntervalMs;
        }
    }
}

void noteLock(const QString& connectionText, const QString& table, double key, bool held) {
    ServerSessions& all = serverSessions();
    QMutexLocker lock(&all.mutex);
    auto it = all.held.find(connectionText);
    if (it == all.held.end()) {
        return;
    }
    const std::pair<QString, double> entry{table, key};
    it->locks.removeAll(entry);
    if (held) {
        it->locks.append(entry);
    }
}

QString token(const QString& connectionText) {
    ServerSessions& all = serverSessions();
    QMutexLocker lock(&all.mutex);
    const ServerSessions::Held* held = serverSession(connectionText);
    return held != nullptr ? QString::number(held->key) : QString();
}

bool hasEnded(const QString& connectionText, const QString& token) {
    bool number = false;
    const qint64 key = token.toLongLong(&number);
    if (!number || key <= 0) {
        return false;
    }
    ServerSessions& all = serverSessions();
    QMutexLocker lock(&all.mutex);
    ServerSessions::Held* held = serverSession(connectionText);
    if (held == nullptr || held->key == key) {
        return false;
    }
    try {
        // A key free because the server restarted is its holder's still for a moment: the holder
        // takes it back first, and meanwhile its records stay refused to the others.
        return tryAdvisoryLock(*held->session, key, false) && !heldBeforeARecentStart(*held->session, key);
    } catch (const db::DbError&) {
        return false;
    }
}

}  // namespace gv::db::server_lock_session
