#pragma once

#include "ado_type.h"
#include "statement_cache.h"

#include "platform/values/value.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct pg_cancel;
struct pg_conn;
struct pg_result;

namespace gv::db {

class ConnectionInterrupt;
class DbError;

// The channel on which sessions tell each other of a change of a schema's tables and views, the
// schema named in the notice.
inline constexpr char kCatalogueChannel[] = "gv_catalogue";

// The libpq connection text a workstation setting holds (`key` names the setting), checked
// and completed: a password written into a setting is refused, naming the setting, since the
// settings file is plain text (passwords belong in libpq's password or service file, or the
// server uses peer or certificate authentication). Throws DbError for a text libpq cannot read.
QString serverConnectionText(QStringView setting, QStringView key);

// A query's result as the server sent it (text format), read whole.
using ServerResult = std::shared_ptr<pg_result>;

// The column type a result column of that server type and type modifier reports.
ColumnType columnTypeOfServerType(unsigned int oid, int modifier);

// The value of a cell the server sent as text, as its column's type calls for: Null for a
// null, numbers of the column's size, Currency exactly for MONEY and DECIMAL, bool for BIT,
// OaDate for dates, QString for texts.
Value serverCellValue(const char* text, int length, const ColumnType& type);
// A whole number the server wrote as a minus or not and at most 18 digits; nullopt for any other
// text, which the general conversions read.
std::optional<qint64> plainInteger(const char* text, int length);

// The text a value is sent as to the server; nullopt for Null. With `asDate`, a text that
// reads as a date is sent as that date ("" or "0" as Null). Throws DbError for a text that
// is not a date where a date is expected.
std::optional<QByteArray> serverParameterText(const Value& value, bool asDate);

// The server type a parameter is sent as: numeric for a number with a fraction (the server
// would otherwise read it as the type the statement calls for, a whole number, and refuse
// it), else 0 (the statement's type, so a whole number meets an indexed column as its type).
unsigned int serverParameterType(const std::optional<QByteArray>& text, bool isNumber);
// The server type numeric, for a number that must be sent as one.
unsigned int serverNumericType();

// A statement's parameters as the server is sent them: their texts one after another in one
// buffer, each ended by a zero byte, a Null marked apart, and each one's server type (0: as the
// statement calls for). A save binds thousands of values, which would otherwise each be a text
// of its own.
class ServerParameters {
  public:
    ServerParameters() = default;
    // The texts given (nullopt = Null), of the types given (0 for those without one).
    ServerParameters(const QList<std::optional<QByteArray>>& texts, const QList<unsigned int>& types = {});

    void reserve(qsizetype count);
    void append(const std::optional<QByteArray>& text, unsigned int type);
    // The value as serverParameterText writes it, of the type serverParameterType gives it; a
    // value of a number type with `isNumber`. Throws DbError as serverParameterText does.
    void appendValue(const Value& value, bool asDate, bool isNumber);

    qsizetype size() const { return qsizetype(types_.size()); }
    bool isEmpty() const { return types_.empty(); }
    // The texts where they lie (null for a Null), for libpq; valid while the parameters stand.
    std::vector<const char*> values() const;
    const std::vector<unsigned int>& types() const { return types_; }
    // Each text again as one of its own.
    QList<std::optional<QByteArray>> texts() const;

  private:
    void endText(qsizetype start, unsigned int type);

    QByteArray bytes_;
    std::vector<qsizetype> starts_;  // -1: Null
    std::vector<unsigned int> types_;
};

// One open session of libpq with a database server: runs statements, reports the server's
// refusals as DbError (lock and statement timeouts, deadlocks and serialization failures as
// Busy), and holds the session's settings.
//
// A session the server ended while it stood idle (the server restarted) is opened again before
// the next statement, its settings made again; one lost inside a transaction fails that
// statement, and the transaction is gone. How long a lost link can hold things up:
// - the server ends a session that says nothing inside its transaction after
//   kIdleInTransactionSeconds, freeing the rows it held (a voucher number being drawn);
// - either end finds a peer gone from the network after kLinkLossSeconds (keepalives, and the
//   timeout for data the peer does not acknowledge), freeing its edit-lock session;
// - a statement gets no answer for longer than its statement timeout and kAnswerGraceSeconds:
//   this end takes the link as gone and fails the statement. Every statement has that bound,
//   the session's own settings and the catalogue's reads included: a session starts with the
//   connections' default command timeout (Connection::kDefaultCommandTimeout);
// - a COMMIT whose answer is lost is not taken as failed: the session asks the server, once it
//   answers again, whether the transaction committed (commit()).
class ServerSession {
  public:
    static constexpr int kKeepaliveIdleSeconds = 10;
    static constexpr int kKeepaliveIntervalSeconds = 5;
    static constexpr int kKeepaliveCount = 3;
    static constexpr int kLinkLossSeconds =
        kKeepaliveIdleSeconds + kKeepaliveIntervalSeconds * kKeepaliveCount;  // 25
    // No save waits for a person inside its transaction: its statements follow each other.
    static constexpr int kIdleInTransactionSeconds = 20;
    static constexpr int kAnswerGraceSeconds = 5;

    // Connects; throws DbError naming the server's answer when it cannot.
    explicit ServerSession(const QString& connectionText);
    ~ServerSession();
    ServerSession(const ServerSession&) = delete;
    ServerSession& operator=(const ServerSession&) = delete;

    // Runs one statement with its $n parameters (nullopt = Null); answers its result. The
    // statement is prepared on the server once per text and parameter types (the most recently
    // used are kept). A connection found lost outside a transaction is opened again, once.
    // Throws DbError naming `originalText`.
    // `types` (server type numbers, 0 = as the statement calls for) may give each its type.
    ServerResult run(const QString& sql, const QList<std::optional<QByteArray>>& parameters,
                     const QString& originalText, const QList<unsigned int>& types = {});
    // The same with the parameters made ready for libpq.
    ServerResult runWith(const QString& sql, const ServerParameters& parameters, const QString& originalText);
    // Runs statements as written, several separated by semicolons, without parameters.
    void runNative(QStringView sql);
    // Opens a transaction. A save of this workstation whose COMMIT lost its answer and whose
    // outcome could not be learnt then is looked up first: when it did commit, this throws
    // DbError (earlierSaveStoredText) and opens nothing, so that its work is not stored twice.
    // `owner` names the connection a save is made on (0: none): a save found stored refuses
    // every transaction of its own connection until releaseSaves(owner), and the next of any
    // other only once its connection has been released.
    void begin(quint64 owner = 0);
    // Commits the open transaction. When the answer to COMMIT is lost (the link froze or broke
    // after it was sent, the server restarted), the session connects again and asks the server
    // whether the transaction committed: it returns normally when it did and throws DbError
    // (Lost, connectionLostText) when it did not. When the server cannot be asked within the
    // statement's bound, it throws DbError (Lost, commitUnknownText) and begin() asks later.
    void commit(quint64 owner = 0);
    // The connection `owner` has closed: the saves it made are refused no more to it, and one
    // whose outcome is still unknown refuses the workstation's next new record once when found
    // stored (newRecordAllowed()).
    static void releaseSaves(quint64 owner);
    // Names the record the open transaction saves ("伝票番号 974"), for the clerk to be told of
    // it should the answer to its COMMIT be lost.
    // The first named in a transaction stands: a save draws its record's number before any other.
    void noteSaveSubject(const QString& record, double number) {
        if (saveSubject_.isEmpty()) {
            saveSubject_ = record;
            saveNumber_ = number;
        }
    }
    // Before a new record's number is drawn: a save of a form closed before its outcome was
    // learnt, found stored since, refuses it once (the clerk may be typing the same record again),
    // throwing DbError (earlierSaveStoredText naming the stored record). Transactions that store
    // no new record are never refused for it.
    void newRecordAllowed();
    // What became of the saves of connection `owner` whose answer was lost, asked of the server
    // now (within the statement's bound): `record` names one found stored.
    enum class LostSaveOutcome { None, Stored, NotStored, Unknown };
    LostSaveOutcome lostSaveOutcome(quint64 owner, QString* record, double* number);
    // The form of connection `owner` now shows its save found stored: no longer refused to it.
    static void lostSaveShown(quint64 owner);
    // Rows a command changed.
    static long changedRows(const ServerResult& result);
    static int rowCount(const ServerResult& result);
    // A cell's text ("" for Null).
    static QString text(const ServerResult& result, int row, int column);

    // Whether the connection still stands (a server restarted or a network gone ends it), as
    // far as libpq has seen.
    bool isOpen() const;
    // Whether the server has ended the idle session (stopped, restarted): reads what waits on
    // the connection without sending anything.
    bool endedByServer();
    // Opens the session again when the server ended it; false when the server cannot be reached.
    bool reopen();
    // How often the session was opened again.
    int reconnections() const { return reconnections_; }
    // Every transaction of the session is read-only (made again with the session).
    void setReadOnly(bool readOnly);
    bool inTransaction() const;
    // Whether a statement of the open transaction failed: the server then refuses every
    // statement but a rollback, and answers COMMIT by rolling back.
    bool inFailedTransaction() const;
    // Seconds a statement may run before the server cancels it; 0 = no limit. The session keeps
    // it over a reconnection.
    void setStatementTimeout(int seconds);
    // How the session is named in messages: database and host.
    QString description() const;
    // The stop of the connection that holds the session, null while none does: once it is
    // interrupted, the statement awaited is cancelled on the server (a lock waited for, a long
    // read) within kInterruptCheckMs, and so is each one sent after it.
    void setInterrupt(const ConnectionInterrupt* interrupt) { interrupt_ = interrupt; }
    static constexpr int kInterruptCheckMs = 100;

    // A session to the database of the connection text: one given back by a closed connection
    // when there is one, else a new one. Throws DbError when the server cannot be reached.
    static std::unique_ptr<ServerSession> take(const QString& connectionText);
    // Keeps a session of a closed connection for the next one (its open transaction rolled
    // back, its settings reset); a few are kept, the others closed.
    static void giveBack(const QString& connectionText, std::unique_ptr<ServerSession> session);
    static constexpr int kKeptSessions = 4;

    // For benchmarks: called with every statement any session runs (its SQL, its parameters
    // and their types; none for statements run as written), so that the same work can be
    // replayed on bare libpq. An empty function ends the trace.
    using Trace = std::function<void(const QString& sql, const QList<std::optional<QByteArray>>& parameters,
                                     const QList<unsigned int>& types)>;
    static void setTrace(Trace trace);

    // Whether another session has told of a change of the tables or views of this session's
    // schema (tellCatalogueChanged) since it was last asked, or the session was opened again and
    // may have missed one. Reads what waits on the connection without waiting.
    bool catalogueChangedElsewhere();
    // Tells the other sessions of the schema that its tables or views changed: when the open
    // transaction commits, or at once outside one.
    void tellCatalogueChanged();

    // The name (as the server reads it) of a view or table this session makes: in the schema of
    // the role's own when it works under one, named with it, as that schema is not on the search
    // path.
    QString ownName(const QString& name) const;
    // That schema of the role's own; empty when the session makes them in the suite's.
    const QString& workSchema() const { return workSchema_; }
    // The schema of the suite's tables and functions, the only one on the search path.
    const QString& suiteSchema() const { return catalogueSchema_; }

    // The connection text the session was opened with.
    const QString& connectionText() const { return connectionText_; }
    // The open transaction made or changed tables (not views alone): until it ends, what another
    // session reads of the tables is not what this one sees, nor what the others will see once it
    // commits.
    void noteTablesChanged() { tablesChangedInTransaction_ = inTransaction(); }
    bool tablesChangedInTransaction() const { return tablesChangedInTransaction_ && inTransaction(); }

    // After a change of tables: the prepared statements are made afresh.
    void forgetPrepared();
    // Prepared statements the session holds now.
    int preparedCount() const { return int(prepared_.size()); }
    static constexpr int kPreparedStatements = 256;

  private:
    [[noreturn]] void raise(pg_result* result, const QString& originalText) const;
    // The session's settings, made again after a reconnection.
    void setUp();
    // Reads the suite's schema as its owner recorded it and makes it the search path, with pg_temp
    // last; reads the schema the session makes its own views and work tables in. Throws DbError
    // when a role other than the owner finds no schema recorded.
    void chooseSchemas();
    bool reconnect();
    // What cancels the session's statement on the server, made once it is connected.
    void makeCanceller();
    // Asks the server to cancel the statement the session runs.
    void cancelRunning();
    // Before a statement outside a transaction: a session the server ended is opened again.
    // Throws DbError when the server cannot be reached.
    void reopenWhenEnded();
    // The result of what was sent (`sent` false: sending failed), awaited within the
    // statement's bound; null when the link is lost (the connection is then closed).
    pg_result* awaitResult(bool sent);
    // Seconds an answer is awaited: the statement timeout in force and kAnswerGraceSeconds;
    // -1 when statements run without a limit.
    int answerBoundSeconds() const;
    // The first cell of a one-row query's answer ("" for Null). Throws DbError.
    QString scalar(const QString& sql, const QList<std::optional<QByteArray>>& parameters = {});
    // What the server says of a transaction: "committed", "aborted", "in progress", or "" when it
    // no longer knows it. A transaction still in progress on the session `pid` (its link gone) is
    // ended first, so that it cannot commit later. Throws DbError when the server cannot be asked.
    QString transactionOutcome(const QString& xid, int pid);
    // After a COMMIT whose answer was lost: returns when the transaction committed, throws when
    // it did not or when the server could not be asked in time.
    void resolveLostCommit(const QString& xid, int pid, const DbError& lost, quint64 owner);
    // What the server said of a lost save's transaction (transactionOutcome()), kept in the
    // workstation's list: committed marks it stored (a correction whose form has closed is dropped,
    // as nothing is left to tell or refuse), one still in progress stays as it was, any other is
    // taken away.
    void settleLostSave(const QString& xid, const QString& outcome);

    pg_conn* conn_ = nullptr;
    pg_cancel* canceller_ = nullptr;
    const ConnectionInterrupt* interrupt_ = nullptr;
    QString connectionText_;
    int statementTimeout_ = -1;  // the timeout set on the server's session; -1 not set yet
    int wantedTimeout_ = -1;     // the timeout setUp() sets; -1 the default
    LruCache<QByteArray> prepared_{kPreparedStatements};  // key (text and types) -> statement name
    quint64 preparedCount_ = 0;
    bool lostPrepared_ = false;
    bool readOnly_ = false;
    bool lostAnswer_ = false;  // the last statement's answer never came: it may have run
    QString saveSubject_;      // the record the open transaction saves, and its number
    double saveNumber_ = 0;
    int reconnections_ = 0;
    // The schema the session works in, whose changes it is told of; and whether it was opened
    // again since the last question, so that a change told meanwhile may have been missed.
    QString catalogueSchema_;
    QString workSchema_;  // empty: the suite's
    bool missedCatalogueNotices_ = false;
    bool tablesChangedInTransaction_ = false;
};

}  // namespace gv::db
