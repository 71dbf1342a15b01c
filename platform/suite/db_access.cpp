#include "db_access.h"

#include "lock_session.h"

#include "platform/db/catalogue.h"
#include "platform/db/column_fit.h"
#include "platform/db/database_file.h"
#include "platform/db/db_error.h"
#include "platform/db/failure_text.h"
#include "platform/db/recordset.h"
#include "platform/db/server_session.h"
#include "platform/db/sql_lexer.h"
#include "platform/settings/install_root.h"
#include "platform/settings/profile.h"

#include "platform/db/date_text.h"
#include "platform/values/vb.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <csignal>

namespace gv::suite {

namespace {

const QString kSection = QStringLiteral("LocalSetting");

// The records whose edit lock this program holds, each by the DbAccess object (the window) that
// took it. The program takes its own lock again only through that object: two windows of one
// program never correct the same record at once, and one window's release leaves the other's
// lock alone.
QHash<QString, const DbAccess*>& lockHolders() {
    static QHash<QString, const DbAccess*> holders;
    return holders;
}

QString lockKey(const QString& table, double key) {
    return table.toLower() + u'\n' + QString::number(key, 'g', 17);
}

// A column name as the callers pass it, with or without brackets (inside them a ] is doubled).
QString bareName(QStringView name) {
    const QStringView trimmed = name.trimmed();
    if (trimmed.startsWith(u'[') && trimmed.endsWith(u']') && trimmed.size() >= 2) {
        return trimmed.sliced(1, trimmed.size() - 2)
            .toString()
            .replace(QStringLiteral("]]"), QStringLiteral("]"));
    }
    return trimmed.toString();
}

// The name bracketed as bracketName(bareName(name)) writes it, added to a text.
void appendBracketed(QString& text, QStringView name) {
    const QStringView trimmed = name.trimmed();
    // A plain loop: the library's search of a few characters costs more than its length.
    const bool plain = !trimmed.startsWith(u'[') &&
                       std::none_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c == u']'; });
    if (plain) {
        text += u'[';
        text += trimmed;
        text += u']';
    } else {
        text += db::sql::bracketName(bareName(trimmed));
    }
}

// The condition as the clause that follows a table's name, added to a text: " WHERE " and the
// condition, or an ORDER BY alone; nothing for none.
void appendWhereClause(QString& text, QStringView condition) {
    const QStringView trimmed = condition.trimmed();
    if (trimmed.isEmpty()) {
        return;
    }
    if (trimmed.startsWith(QLatin1String("ORDER BY"), Qt::CaseInsensitive)) {
        text += u' ';
        text += trimmed;
        return;
    }
    text += QLatin1String(" WHERE ");
    text += condition;
}

QString whereClause(QStringView condition) {
    QString text;
    appendWhereClause(text, condition);
    return text;
}

QString settingPath(const QString& settingsFile, const QString& key, const QString& defaultName) {
    const QString configured =
        profile::GetPrivateProfileString(kSection, key, QString(), 1024, settingsFile).text.trimmed();
    // Settings written on Windows separate folders with backslashes.
    const QString path = QString(configured.isEmpty() ? defaultName : configured).replace(u'\\', u'/');
    if (QFileInfo(path).isAbsolute()) {
        return path;
    }
    // A path with folders is taken from the installation root ("DataBase/suite.db"); a bare
    // file name lies in DataBase/ beside the other database files.
    return QDir::cleanPath(
        QDir(path.contains(u'/') ? InstallRoot::home() : InstallRoot::dataBaseDir()).filePath(path));
}

QString settingText(const QString& settingsFile, const QString& key) {
    return profile::GetPrivateProfileString(kSection, key, QString(), 1024, settingsFile).text.trimmed();
}

// The server a setting names, checked (a password in it is refused naming the key); empty
// when the setting is empty, the database then being a file.
QString serverSetting(const QString& settingsFile, const QString& key) {
    const QString configured = settingText(settingsFile, key);
    return configured.isEmpty() ? QString() : db::serverConnectionText(configured, key);
}

long openServer(db::Connection& connection, const QString& settingsFile, const QString& key) {
    try {
        connection.openServer(serverSetting(settingsFile, key), {});
        return 0;
    } catch (const RunTimeError&) {
        return 1;
    }
}

long openExisting(db::Connection& connection, const QString& path) {
    // An empty file would open as an empty database and fail later with "no such table". A
    // database another account could read or swap (its folder, its files, a link on the way) is
    // not opened: SQLite would make its log and shared memory beside it for that account too.
    if (!QFileInfo::exists(path) || QFileInfo(path).size() == 0 || !db::privacyRefusal(path).isEmpty()) {
        return 1;
    }
    try {
        connection.open(path);
        return 0;
    } catch (const RunTimeError&) {
        return 1;
    }
}

// Runs `work` holding the database's write lock: in a transaction of its own, or in a
// savepoint of the caller's open transaction.
template <class Work>
auto underWriteLock(db::Connection& connection, Work work) {
    db::ScopedTransaction transaction(connection);
    auto result = work();
    transaction.commit();
    return result;
}

bool processHasEnded(qint64 pid) {
    return pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

QString nowStamp() {
    const QDateTime now = QDateTime::currentDateTime();
    return db::DateTimeParts{now.date().year(), now.date().month(),  now.date().day(),
                             now.time().hour(), now.time().minute(), now.time().second()}
        .canonical();
}

}  // namespace

long DbAccess::OpenConnection(db::Connection& connection, int) {
    const QString settings = SettingsFilePath();
    if (!settingText(settings, kDataBaseServer).isEmpty()) {
        return openServer(connection, settings, kDataBaseServer);
    }
    return openExisting(connection, DataBasePath());
}

long DbAccess::OpenAltConnection(db::Connection& connection, int) {
    // Without settings of its own the alternative database is the suite database.
    const QString settings = SettingsFilePath();
    if (!settingText(settings, kAltDataBaseServer).isEmpty()) {
        return openServer(connection, settings, kAltDataBaseServer);
    }
    if (settingText(settings, QStringLiteral("AltDataBasePath")).isEmpty()) {
        return OpenConnection(connection);
    }
    return openExisting(connection, AltDataBasePath());
}

long DbAccess::OpenLayoutConnection(db::Connection& connection, int) {
    const QString settings = SettingsFilePath();
    if (!settingText(settings, kLayoutDataBaseServer).isEmpty()) {
        return openServer(connection, settings, kLayoutDataBaseServer);
    }
    return openExisting(connection, LayoutDataBasePath());
}

QString DbAccess::DataBaseServer() const {
    return serverSetting(SettingsFilePath(), kDataBaseServer);
}

QString DbAccess::SettingsFilePath() const {
    return QDir(InstallRoot::programsDir()).filePath(QStringLiteral("LocalSetting.ini"));
}

QString DbAccess::DataBasePath() const {
    return settingPath(SettingsFilePath(), QStringLiteral("DataBasePath"), QStringLiteral("suite.db"));
}

QString DbAccess::LayoutDataBasePath() const {
    return settingPath(SettingsFilePath(), QStringLiteral("LayoutDataBasePath"), QStringLiteral("layout.db"));
}

QString DbAccess::AltDataBasePath() const {
    return settingPath(SettingsFilePath(), QStringLiteral("AltDataBasePath"), DataBasePath());
}

Value DbAccess::ReadRow(db::Connection& connection, QStringView table, QStringView column,
                        QStringView condition) {
    return ReadRow(connection, table, QStringList{column.toString()}, condition).front();
}

QList<Value> DbAccess::ReadRow(db::Connection& connection, QStringView table, const QStringList& columns,
                               QStringView condition) {
    // Written into one text: forms read a few values this way for every record they show.
    QString text;
    text.reserve(64 + table.size() + condition.size() + 16 * columns.size());
    text += QLatin1String("SELECT TOP 1 ");
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (i > 0) {
            text += u',';
        }
        appendBracketed(text, columns[i]);
    }
    text += QLatin1String(" FROM ");
    appendBracketed(text, table);
    appendWhereClause(text, condition);
    db::Recordset rs;
    rs.open(text, connection);
    QList<Value> values;
    for (int i = 0; i < columns.size(); ++i) {
        values.append(rs.eof() ? null() : rs.value(i));
    }
    return values;
}

long DbAccess::CountRows(db::Connection& connection, QStringView table, QStringView condition) {
    db::Recordset rs;
    rs.open(QStringLiteral("SELECT COUNT(*) FROM ") + db::sql::bracketName(bareName(table)) +
                whereClause(condition),
            connection);
    return rs.value(0).toLongLong();
}

bool DbAccess::TableExists(db::Connection& connection, QStringView table) {
    return connection.hasTable(bareName(table));
}

bool DbAccess::ColumnExists(db::Connection& connection, QStringView table, QStringView column) {
    return connection.hasColumn(bareName(table), bareName(column));
}

namespace {

// ASCII letters folded, as both databases fold the names they compare.
QString foldedName(QStringView name) {
    QString folded = name.toString();
    for (QChar& c : folded) {
        if (c >= u'A' && c <= u'Z') {
            c = QChar(c.unicode() + 32);
        }
    }
    return folded;
}

// The workstation views this program made, by database, base and workstation: the last name
// made, and the older ones still to be dropped (a view another of the older set reads is
// dropped after it).
struct ProgramViews {
    QHash<QString, QString> lastMade;
    QHash<QString, QStringList> toDrop;
};

ProgramViews& programViews() {
    static ProgramViews views;
    return views;
}

// Drops the older views of this program on the database, as many as can go; those another view
// still reads wait for it. Inside a caller's transaction they wait too: on a server, a drop
// refused there would undo the caller's work.
void dropOlderViews(db::Connection& connection, QStringList& names) {
    if (connection.inTransaction()) {
        return;
    }
    for (bool dropped = true; dropped && !names.isEmpty();) {
        dropped = false;
        for (qsizetype i = names.size() - 1; i >= 0; --i) {
            try {
                connection.execute(QStringLiteral("DROP VIEW IF EXISTS ") + db::sql::bracketName(names[i]));
                names.removeAt(i);
                dropped = true;
            } catch (const RunTimeError&) {
            }
        }
    }
}

// Notes a workstation view this program made; its older name of the same base and workstation,
// if any, is dropped.
void replaceOlderView(db::Connection& connection, const QString& made) {
    const QString workstation = DbAccess::WorkstationOfView(made);
    if (workstation.isEmpty()) {
        return;
    }
    const QString base = made.left(made.indexOf(u'_'));
    const QString key = connection.path() + u'\n' + foldedName(base) + u'\n' + foldedName(workstation);
    ProgramViews& views = programViews();
    QStringList& toDrop = views.toDrop[connection.path()];
    const QString older = views.lastMade.value(key);
    views.lastMade.insert(key, made);
    toDrop.removeIf([&](const QString& name) { return foldedName(name) == foldedName(made); });
    if (!older.isEmpty() && foldedName(older) != foldedName(made)) {
        toDrop.append(older);
    }
    dropOlderViews(connection, toDrop);
}

}  // namespace

QString DbAccess::WorkstationOfView(QStringView viewName) {
    // The base holds no "_" and the branch is a number: the name is read from its start, so
    // that a workstation named with "_" and digits is never taken for another's.
    static const QRegularExpression shape(QStringLiteral("^[A-Za-z][A-Za-z0-9]*_-?[0-9]+_(.+)_-?[0-9]+$"));
    const QRegularExpressionMatch match = shape.match(viewName);
    return match.hasMatch() ? match.captured(1) : QString();
}

namespace {

// The server takes names of up to 63 bytes. A workstation name too long for the longest
// branch and operator numbers beside the base is written as its first bytes, "~" and 8 hex
// digits of a digest of the whole name (in any case of its ASCII letters, as the names are
// compared), so that each workstation's views keep names of their own.
constexpr qsizetype kServerNameBytes = 63;
constexpr qsizetype kNumberBytes = 11;  // "-2147483648"
constexpr qsizetype kDigestBytes = 9;   // "~" and 8 hex digits

QString workstationDigest(QStringView workstation) {
    return u'~' + QString::fromLatin1(
                      QCryptographicHash::hash(foldedName(workstation).toUtf8(), QCryptographicHash::Sha256)
                          .left(4)
                          .toHex());
}

// The workstation as a view of `base` names it.
QString workstationInViewName(QStringView base, QStringView workstation) {
    const qsizetype room = kServerNameBytes - base.toUtf8().size() - 2 * (1 + kNumberBytes) - 1;
    if (workstation.toUtf8().size() <= room) {
        return workstation.toString();
    }
    QString prefix;
    qsizetype bytes = 0;
    for (const char32_t c : workstation.toUcs4()) {
        const QString character = QString::fromUcs4(&c, 1);
        bytes += character.toUtf8().size();
        if (bytes > room - kDigestBytes) {
            break;
        }
        prefix += character;
    }
    return prefix + workstationDigest(workstation);
}

}  // namespace

QString DbAccess::WorkstationViewName(QStringView base, std::int32_t branch, QStringView workstation,
                                      std::int32_t operatorId) {
    return base.toString() + u'_' + QString::number(branch) + u'_' +
           workstationInViewName(base, workstation) + u'_' + QString::number(operatorId);
}

bool DbAccess::IsWorkstationView(QStringView viewName, QStringView workstation) {
    const QString named = foldedName(WorkstationOfView(viewName));
    if (named.isEmpty()) {
        return false;
    }
    if (named == foldedName(workstation)) {
        return true;
    }
    const QString digest = workstationDigest(workstation);
    return named.size() > digest.size() && named.endsWith(digest) &&
           foldedName(workstation).startsWith(named.left(named.size() - digest.size()));
}

namespace {

QString createViewText(QStringView viewName, QStringView selectText) {
    return QStringLiteral("CREATE VIEW ") + db::sql::bracketName(bareName(viewName)) +
           QStringLiteral(" AS ") + selectText.toString();
}

}  // namespace

bool DbAccess::HoldsView(db::Connection& connection, QStringView viewName, QStringView selectText) {
    try {
        return connection.holdsView(createViewText(viewName, selectText));
    } catch (const RunTimeError&) {
        return false;
    }
}

bool DbAccess::CreateView(db::Connection& connection, QStringView viewName, QStringView selectText,
                          QString* failure) {
    const QString bare = bareName(viewName);
    const QString name = db::sql::bracketName(bare);
    try {
        // A view the database holds as the text makes it is left as it stands (execute changes
        // nothing then); it is read below all the same.
        connection.execute(createViewText(viewName, selectText));
        // SQLite accepts a view over missing tables or columns; the server did not.
        db::Recordset probe;
        probe.open(QStringLiteral("SELECT * FROM ") + name + QStringLiteral(" WHERE 1 = 0"), connection);
    } catch (const RunTimeError& error) {
        if (failure != nullptr) {
            const auto* refused = dynamic_cast<const db::DbError*>(&error);
            *failure = error.description();
            if (refused != nullptr && !refused->engineText().isEmpty()) {
                *failure += u'\n' + refused->engineText();
            }
            if (refused != nullptr && !refused->sql().isEmpty()) {
                *failure += QStringLiteral("\nSQL:") + refused->sql();
            }
        }
        try {
            connection.execute(QStringLiteral("DROP VIEW IF EXISTS ") + name);
        } catch (const RunTimeError&) {
        }
        return false;
    }
    if (!connection.hasTable(bare)) {
        if (failure != nullptr) {
            *failure = QStringLiteral("The view %1 was made but cannot be found").arg(bare);
        }
        return false;
    }
    replaceOlderView(connection, bare);
    return true;
}

}  // namespace gv::suite

namespace gv::suite {

long DbAccess::UpdateColumns(db::Connection& connection, QStringView table, const QStringList& setItems,
                             QStringView condition) {
    try {
        connection.execute(QStringLiteral("UPDATE ") + db::sql::bracketName(bareName(table)) +
                           QStringLiteral(" SET ") + setItems.join(u',') + whereClause(condition));
        return 0;
    } catch (const RunTimeError& error) {
        return error.number() != 0 ? error.number() : -1;
    }
}

QString DbAccess::FittedText(db::Connection& connection, QStringView table, QStringView column,
                             const QString& text) const {
    if (!connection.isOpen()) {
        return text;
    }
    const db::CatalogueColumn* declared = nullptr;
    try {
        const db::CatalogueTable* held = connection.catalogue().table(bareName(table));
        declared = held != nullptr ? held->column(bareName(column)) : nullptr;
    } catch (const RunTimeError&) {
        return text;  // the statement that writes it says what failed
    }
    if (declared == nullptr || !db::isTextType(declared->type.type) || !db::isBoundedColumn(declared->type)) {
        return text;
    }
    const qsizetype size = declared->type.definedSize;
    if (text.size() <= size) {
        return text;
    }
    // A character of two UTF-16 units is not cut in half.
    return text.left(text.at(size - 1).isHighSurrogate() ? size - 1 : size);
}

QString DbAccess::SqlLiteral(QStringView valueText, QStringView typeCode) const {
    const int type = typeCode.trimmed().toInt();
    const QStringView text = valueText.trimmed();
    switch (type) {
        case 7:
        case 133:
        case 134:
        case 135: {
            if (text.isEmpty() || text == u"0") {
                return QStringLiteral("NULL");
            }
            const auto parts = db::parseDateText(text);
            if (!parts) {
                return QStringLiteral("NULL");  // not a date: nothing to keep
            }
            return u'\'' + parts->canonical() + u'\'';
        }
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 14:
        case 16:
        case 17:
        case 18:
        case 19:
        case 20:
        case 21:
        case 131:
        case 139: {
            QString number = text.toString();
            number.remove(u',');
            if (number.isEmpty()) {
                return QStringLiteral("0");
            }
            if (!vb::isNumeric(number)) {
                return QStringLiteral("0");
            }
            return Currency::parse(number) ? Currency::parse(number)->toString()
                                           : QString::number(vb::cdbl(QVariant::fromValue(number)), 'g', 15);
        }
        case 11:
            return (text.isEmpty() || text == u"0" || text.compare(u"False", Qt::CaseInsensitive) == 0)
                       ? QStringLiteral("0")
                       : QStringLiteral("1");
        default:
            return u'\'' + valueText.toString() + u'\'';
    }
}

namespace {

// The record a number of the table names, for the clerk: "伝票番号 974".
QString recordOf(const QString& table, double number) {
    static const QHash<QString, QString> kinds = {
        {QStringLiteral("tdenbaseinfo"), QStringLiteral("伝票番号")},
        {QStringLiteral("tvehiinfo"), QStringLiteral("車両番号")},
        {QStringLiteral("tvsestorderinfo"), QStringLiteral("見積番号")},
        {QStringLiteral("tdepoinfo"), QStringLiteral("入金番号")},
    };
    return kinds.value(table.toLower(), QStringLiteral("番号")) + u' ' + QString::number(qint64(number));
}

// The words of the last new record refused after a lost answer's save was found stored.
QString& lastNumberingRefusal() {
    static QString text;
    return text;
}

}  // namespace

double DbAccess::NextRecordNumber(db::Connection& connection, QStringView table, long& error) {
    const QString name = bareName(table);
    try {
        const db::CatalogueTable* catalogued = connection.catalogue().table(name);
        if (catalogued == nullptr || catalogued->columns.isEmpty()) {
            throw db::DbError(QStringLiteral("No table %1 to number").arg(name));
        }
        const QString key = catalogued->columns.front().name;
        const double number =
            underWriteLock(connection, [&] { return connection.takeNextNumber(name, key); });
        connection.noteSaveSubject(recordOf(name, number), number);
        return number;
    } catch (const db::DbError& e) {
        error = e.isBusy() ? kNumberingBusy : e.isLost() ? kNumberingConnectionLost : e.number();
        if (e.isLostSave()) {
            error = kNumberingEarlierSaveStored;
            lastNumberingRefusal() = e.description();
        }
        return 0;
    } catch (const RunTimeError& e) {
        error = e.number() != 0 ? e.number() : -1;
        return 0;
    }
}

QString DbAccess::NumberingFailureText(long error) {
    switch (error) {
        case kNumberingBusy:
            return QStringLiteral(
                "他の端末の保存が終わるのを待ちきれませんでした。入力した内容はそのままです。"
                "しばらくしてから、もう一度保存してください。");
        case kNumberingConnectionLost:
            return db::connectionLostText();
        case kNumberingEarlierSaveStored:
            return lastNumberingRefusal();
        default:
            return {};
    }
}

QString DbAccess::NextColumnNumber(db::Connection& connection, QStringView, QStringView table,
                                   QStringView column, int, QStringView andCondition) {
    try {
        // Writers of the same serial wait for each other until the first one's transaction ends.
        connection.lockSerial(bareName(table).toLower() + u'\x1f' + bareName(column).toLower() + u'\x1f' +
                              andCondition.toString());
        db::Recordset rs;
        rs.open(QStringLiteral("SELECT MAX(") + db::sql::bracketName(bareName(column)) +
                    QStringLiteral(") FROM ") + db::sql::bracketName(bareName(table)) +
                    QStringLiteral(" WHERE 1=1") + andCondition.toString(),
                connection);
        const double largest = vb::isNull(rs.value(0)) ? 0 : vb::cdbl(rs.value(0));
        return QString::number(qint64(std::floor(largest)) + 1);
    } catch (const RunTimeError&) {
        return QStringLiteral("0");
    }
}

DbAccess::~DbAccess() {
    // A window gone takes its claims with it; the lock rows themselves stay until released. The
    // look-ups make and drop one each: with no claims at all there is nothing to look through.
    if (lockHolders().isEmpty()) {
        return;
    }
    for (auto it = lockHolders().begin(); it != lockHolders().end();) {
        it = it.value() == this ? lockHolders().erase(it) : std::next(it);
    }
}

long DbAccess::LockRow(db::Connection& connection, QStringView table, double key, QStringView computer,
                       QStringView login, QStringView operatorId, QString& message) {
    const QString name = bareName(table);
    const qint64 operatorNumber = operatorId.trimmed().toLongLong();
    const qint64 pid = QCoreApplication::applicationPid();
    try {
        const QString session = LockSession::token(connection);
        const db::Parameters row{name,
                                 key,
                                 operatorNumber,
                                 qint64(branch_),
                                 computer.toString(),
                                 FittedText(connection, u"QVLock", u"LoginName", login.toString()),
                                 pid,
                                 session,
                                 nowStamp()};
        const long taken = underWriteLock(connection, [&]() -> long {
            // The row is taken when absent, else its holder is read and held while this call
            // decides (on a server, which has no lock on the whole database, by the read itself).
            if (connection.execute(u"INSERT INTO QVLock (TableName, KeyNo, LockID, BranchCD, Computer, "
                                   u"LoginName, ProcessId, QVLock, LockedAt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                                   u"?) ON CONFLICT (TableName, KeyNo) DO NOTHING",
                                   row) == 1) {
                return 0;
            }
            db::Recordset holder;
            holder.open(
                QStringLiteral("SELECT LockID, Computer, LoginName, ProcessId, QVLock FROM QVLock WHERE "
                               "TableName = ? AND KeyNo = ?") +
                    connection.holdRowsClause(),
                connection, {name, key});
            if (!holder.eof()) {
                const bool thisWorkstation =
                    vb::cstr(holder.value(1)).compare(computer, Qt::CaseInsensitive) == 0;
                const qint64 holderPid = vb::clng(holder.value(3));
                const QString holderSession = vb::cstr(vb::nz(holder.value(4), QString()));
                // Only the program that took the lock takes it again freely, and only through
                // the window that took it: another window of the same operator, in this program
                // or another, is refused like anyone else.
                const DbAccess* window = lockHolders().value(lockKey(name, key), nullptr);
                bool same = thisWorkstation && vb::clng(holder.value(0)) == operatorNumber &&
                            (window == nullptr || window == this);
                bool abandoned = false;
                if (holderSession.isEmpty()) {
                    // A row without a session: only its own workstation can tell that its
                    // program has ended.
                    same = same && holderPid == pid;
                    abandoned = thisWorkstation && holderPid != pid && processHasEnded(holderPid);
                } else {
                    same = same && holderSession == session;
                    abandoned = LockSession::hasEnded(connection, holderSession);
                }
                if (!same && !abandoned) {
                    message = QStringLiteral("このデータは他のユーザーが使用中です。\n端末：%1　ユーザー：%2")
                                  .arg(vb::cstr(holder.value(1)), vb::cstr(holder.value(2)));
                    return 100;
                }
            }
            connection.execute(
                u"INSERT INTO QVLock (TableName, KeyNo, LockID, BranchCD, Computer, LoginName, "
                u"ProcessId, QVLock, LockedAt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (TableName, "
                u"KeyNo) DO UPDATE SET LockID = excluded.LockID, BranchCD = excluded.BranchCD, "
                u"Computer = excluded.Computer, LoginName = excluded.LoginName, "
                u"ProcessId = excluded.ProcessId, QVLock = excluded.QVLock, LockedAt = excluded.LockedAt",
                row);
            return 0;
        });
        if (taken == 0) {
            LockSession::noteLock(connection, name, key, true);
            lockHolders().insert(lockKey(name, key), this);
        }
        return taken;
    } catch (const RunTimeError& error) {
        if (const auto* refused = dynamic_cast<const db::DbError*>(&error); refused && refused->isBusy()) {
            // Another workstation kept the database past the wait: as good as held by it.
            message = QStringLiteral(
                "データベースが他の端末の処理で使用中のため、編集を開始できませんでした。\n"
                "しばらくしてからやり直してください。");
            return 100;
        }
        message = QStringLiteral("編集ロックを設定できませんでした。\n%1").arg(error.description());
        return -1;
    }
}

long DbAccess::LockHeld(db::Connection& connection, QStringView table, double key, QStringView computer,
                        QStringView operatorId, QString& message, bool* heldElsewhere) {
    if (heldElsewhere != nullptr) {
        *heldElsewhere = false;
    }
    try {
        db::Recordset holder;
        holder.open(
            u"SELECT LockID, Computer, LoginName, ProcessId, QVLock FROM QVLock WHERE TableName = ? AND "
            u"KeyNo "
            u"= ?",
            connection, {bareName(table), key});
        if (holder.eof()) {
            message = QStringLiteral("編集ロックが解除されています。もう一度編集からやり直してください。");
            return 100;
        }
        const QString holderSession = vb::cstr(vb::nz(holder.value(4), QString()));
        const bool thisProgram = holderSession.isEmpty()
                                     ? vb::clng(holder.value(3)) == QCoreApplication::applicationPid()
                                     : holderSession == LockSession::token(connection);
        const DbAccess* window = lockHolders().value(lockKey(bareName(table), key), nullptr);
        const bool mine = vb::cstr(holder.value(1)).compare(computer, Qt::CaseInsensitive) == 0 &&
                          vb::clng(holder.value(0)) == operatorId.trimmed().toLongLong() && thisProgram &&
                          (window == nullptr || window == this);
        if (mine) {
            return 0;
        }
        message = QStringLiteral("このデータは他のユーザーが使用中です。\n端末：%1　ユーザー：%2")
                      .arg(vb::cstr(holder.value(1)), vb::cstr(holder.value(2)));
        if (heldElsewhere != nullptr) {
            *heldElsewhere = true;
        }
        return 100;
    } catch (const RunTimeError& error) {
        message = QStringLiteral("編集ロックを確認できませんでした。\n%1").arg(error.description());
        return 100;
    }
}

long DbAccess::UnlockRow(db::Connection& connection, QStringView table, double key) {
    const QString held = lockKey(bareName(table), key);
    if (const DbAccess* window = lockHolders().value(held, nullptr); window != nullptr && window != this) {
        return 0;
    }
    try {
        connection.execute(
            u"DELETE FROM QVLock WHERE TableName = ? AND KeyNo = ? AND LockID = ? AND Computer = ? AND "
            u"ProcessId = ?",
            {bareName(table), key, qint64(lockId_), computer_, QCoreApplication::applicationPid()});
        LockSession::noteLock(connection, bareName(table), key, false);
        lockHolders().remove(held);
        return 0;
    } catch (const RunTimeError& error) {
        return error.number();
    }
}

long DbAccess::ClearEndedLocks(db::Connection& connection, QStringView computer) {
    try {
        return underWriteLock(connection, [&]() -> long {
            db::Recordset rows;
            rows.open(u"SELECT DISTINCT ProcessId FROM QVLock WHERE Computer = ?", connection,
                      {computer.toString()});
            long cleared = 0;
            for (; !rows.eof(); rows.moveNext()) {
                const qint64 holderPid = vb::clng(rows.value(0));
                if (processHasEnded(holderPid)) {
                    cleared += connection.execute(u"DELETE FROM QVLock WHERE Computer = ? AND ProcessId = ?",
                                                  {computer.toString(), holderPid});
                }
            }
            return cleared;
        });
    } catch (const db::DbError& error) {
        return error.number() < 0 ? error.number() : -1;
    }
}

}  // namespace gv::suite
