#include "vehicle_library/lookup_session.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "platform/db/connection.h"
#include "platform/suite/db_access.h"
#include "platform/ui/env.h"
#include "platform/values/run_time_error.h"
#include "platform/values/vb.h"
#include "platform/values/vb_error.h"
#include "vehicle_library/library_context.h"
#include "vehicle_library/suite_connection.h"

namespace garavio::vehicle {

namespace {

// What tells one file from another made later at the same path. One statx call answers it all:
// the look-ups ask at every call, and a birth time read through QFileInfo cost a time zone
// conversion each time.
struct FileIdentity {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    qint64 bornSeconds = 0;
    quint32 bornNanoseconds = 0;

    static FileIdentity of(const QString& path) {
        FileIdentity id;
        struct statx status {};
        if (::statx(AT_FDCWD, QFile::encodeName(path).constData(), 0, STATX_INO | STATX_BTIME, &status) !=
            0) {
            return id;
        }
        id.exists = true;
        id.device = makedev(status.stx_dev_major, status.stx_dev_minor);
        id.inode = status.stx_ino;
        // A file system that keeps no birth time tells files apart by device and inode alone.
        if ((status.stx_mask & STATX_BTIME) != 0) {
            id.bornSeconds = status.stx_btime.tv_sec;
            id.bornNanoseconds = status.stx_btime.tv_nsec;
        }
        return id;
    }
    bool operator==(const FileIdentity&) const = default;
};

// The connection the look-ups share and the file it is open on.
struct Shared {
    gv::db::Connection connection;
    QString path;
    FileIdentity file;
};

Shared& shared() {
    static Shared instance;
    return instance;
}

}  // namespace

LookupSession::LookupSession(QString titleText, QString errorLine)
    : titleText_(std::move(titleText)),
      errorLine_(std::move(errorLine)),
      dbAccess_(std::make_unique<gv::suite::DbAccess>()) {}

LookupSession::~LookupSession() = default;

bool LookupSession::open() {
    Shared& s = shared();
    const QString path = context().isVorniq() ? dbAccess_->AltDataBasePath() : dbAccess_->DataBasePath();
    const FileIdentity file = FileIdentity::of(path);
    if (!s.connection.isOpen() || s.path != path || !(s.file == file) || s.connection.inTransaction()) {
        try {
            s.connection.close();
        } catch (...) {
            // A connection that cannot close cleanly is replaced all the same.
        }
        if (openSuiteConnection(*dbAccess_, s.connection) != 0) {
            return false;
        }
        s.path = path;
        s.file = FileIdentity::of(path);
    }
    connection_ = &s.connection;
    return true;
}

void showLibraryMessage(const QString& fixedTitle, const QString& text) {
    gv::ui::messageBox({text, context().titleName1 + fixedTitle + context().titleName3,
                        gv::ui::MsgButtons::Ok, gv::ui::MsgIcon::Exclamation});
}

void LookupSession::showMessage(const QString& text) const {
    showLibraryMessage(titleText_, text);
}

void LookupSession::showError(const std::exception_ptr& error) const {
    showMessage(errorBoxText(errorLine_, describeError(error)));
}

ErrorReport describeError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (...) {
        return gv::currentErrorReport();
    }
}

QString errorLines(const ErrorReport& error) {
    return QStringLiteral("Error: ") + QString::number(error.number) + QStringLiteral("\r\n") +
           error.description;
}

QString errorBoxText(const QString& errorLine, const ErrorReport& error, const QString& lineBreak) {
    return errorLine + lineBreak + QStringLiteral("処理を中止します。\r\n\r\n") + errorLines(error);
}

std::int32_t amountOf(const gv::Value& field) {
    if (gv::vb::isNull(field)) {
        throw gv::VbError::invalidUseOfNull();
    }
    return gv::vb::clng(field);
}

}  // namespace garavio::vehicle
