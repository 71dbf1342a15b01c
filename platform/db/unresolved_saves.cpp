/*
 * Keeps the list of saves with an unknown outcome in one process-wide state and mirrors it in a
 * JSON file. The constructor locks the state, reads the file if this path has not been read yet,
 * and takes a working copy; the caller edits that copy, and the destructor puts it back, writes
 * the file if its content changed, and unlocks. The lock is thus held between two methods, so an
 * object should live briefly.
 */
#include "unresolved_saves.h"

#include "db_error.h"

#include "platform/settings/install_root.h"
#include "platform/settings/private_file.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <fcntl.h>

#include <mutex>

namespace gv::db {

namespace {

struct ProgramState {
    std::mutex mutex;
    QString path;  // the file the list was read from: a new installation root reads its own
    bool read = false;
    QList<UnresolvedSave> list;
};

// Never destroyed: connections closed while the program ends (a kept session, a static one) still
// take the list after the statics made before it are gone.
ProgramState& programState() {
    static auto* state = new ProgramState;
    return *state;
}

QString listPath() {
    return InstallRoot::dataBaseDir() + QStringLiteral("/UnknownSaves.json");
}

// An empty list gives empty bytes and not "[]", which writeList takes as the order to remove the
// file. The owner is left out, so a change of owner alone does not cause a write.
QByteArray written(const QList<UnresolvedSave>& list) {
    if (list.isEmpty()) {
        return {};
    }
    QJsonArray saves;
    for (const UnresolvedSave& save : list) {
        saves.append(QJsonObject{{QStringLiteral("server"), save.server},
                                 {QStringLiteral("xid"), save.xid},
                                 {QStringLiteral("pid"), save.pid},
                                 {QStringLiteral("stored"), save.stored},
                                 {QStringLiteral("record"), save.record},
                                 {QStringLiteral("number"), save.number}});
    }
    return QJsonDocument(saves).toJson(QJsonDocument::Compact);
}

QList<UnresolvedSave> readList(const QString& path) {
    QList<UnresolvedSave> list;
    const int fd = private_file::openExisting(path, O_RDONLY);
    if (fd < 0) {
        return list;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        return list;
    }
    // At most 1 MiB is read. Text that is not valid JSON, or not an array, gives an empty list and
    // no error.
    const QJsonArray saves = QJsonDocument::fromJson(file.read(1 << 20)).array();
    for (const QJsonValue& value : saves) {
        const QJsonObject save = value.toObject();
        UnresolvedSave read{.server = save.value(QStringLiteral("server")).toString(),
                            .xid = save.value(QStringLiteral("xid")).toString(),
                            .pid = save.value(QStringLiteral("pid")).toInt(),
                            .stored = save.value(QStringLiteral("stored")).toBool(),
                            .record = save.value(QStringLiteral("record")).toString(),
                            .number = save.value(QStringLiteral("number")).toDouble()};
        // An entry without a server or a transaction id could not be asked about, so it is
        // dropped. The owner of each entry read stays 0.
        if (!read.server.isEmpty() && !read.xid.isEmpty()) {
            list.append(read);
        }
    }
    return list;
}

void writeList(const QString& path, const QByteArray& bytes) {
    if (bytes.isEmpty()) {
        if (private_file::isTaken(path) && !QFile::remove(path)) {
            logEngineText(DbError::kNumber, QStringLiteral("%1 could not be removed").arg(path));
        }
        return;
    }
    if (!InstallRoot::ensureCreated() || !private_file::replace(path, bytes)) {
        logEngineText(DbError::kNumber,
                      QStringLiteral("%1 could not be written: a save of unknown outcome is known to this "
                                     "program only")
                          .arg(path));
    }
}

}  // namespace

QString serverKey(const QString& connectionText) {
    return QString::fromLatin1(
        QCryptographicHash::hash(connectionText.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// The mutex is not recursive: a thread that holds one of these objects must not make a second or
// call startAgain.
UnresolvedSaves::UnresolvedSaves() {
    ProgramState& state = programState();
    state.mutex.lock();
    const QString path = listPath();
    if (!state.read || path != state.path) {
        state.list = readList(path);
        state.path = path;
        state.read = true;
    }
    list_ = state.list;
    // The comparison value is made from the list and not from the raw file, so differences in
    // formatting alone do not count as a change.
    read_ = written(list_);
}

UnresolvedSaves::~UnresolvedSaves() {
    ProgramState& state = programState();
    // Memory is updated before the file, so a failed write loses nothing while this program runs.
    state.list = list_;
    const QByteArray bytes = written(list_);
    if (bytes != read_) {
        writeList(state.path, bytes);
    }
    state.mutex.unlock();
}

void UnresolvedSaves::startAgain() {
    ProgramState& state = programState();
    const std::lock_guard lock(state.mutex);
    state.read = false;
    state.list.clear();
}

}  // namespace gv::db
