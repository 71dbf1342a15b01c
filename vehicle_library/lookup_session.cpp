#include "vehicle_library/lookup_session.h"

#include <map>
#include <optional>

#include "platform/db/connection.h"
#include "platform/settings/file_status.h"
#include "platform/suite/db_access.h"
#include "platform/ui/env.h"
#include "platform/values/run_time_error.h"
#include "platform/values/vb.h"
#include "platform/values/vb_error.h"
#include "vehicle_library/library_context.h"
#include "vehicle_library/suite_connection.h"

namespace garavio::vehicle {

namespace {

// The connection the look-ups share and the file it is open on; within a batch, whether it was
// checked at the batch's first look-up and the read of the file its look-ups share.
struct Shared {
    gv::db::Connection connection;
    QString path;
    gv::FileStatus file;
    int batches = 0;
    bool checkedInBatch = false;
    std::optional<gv::db::ReadHold> batchRead;
    gv::db::Connection* lent = nullptr;  // a batch's connection to read through
    // The answers the batch's look-ups kept, by the connection they read through and their key.
    std::map<std::pair<const gv::db::Connection*, QString>, std::any> answers;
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

LookupBatch::LookupBatch() {
    ++shared().batches;
}

LookupBatch::LookupBatch(gv::db::Connection& reading) : LookupBatch() {
    Shared& s = shared();
    lends_ = true;
    lent_ = s.lent;
    s.lent = &reading;
}

LookupBatch::~LookupBatch() {
    Shared& s = shared();
    if (lends_) {
        s.lent = lent_;
    }
    if (--s.batches == 0) {
        s.batchRead.reset();
        s.checkedInBatch = false;
        s.answers.clear();
    }
}

bool LookupSession::open(bool writes) {
    Shared& s = shared();
    if (!writes && s.lent != nullptr && s.lent->isOpen() && !s.lent->inTransaction() &&
        !context().isVorniq()) {
        connection_ = s.lent;
        return true;
    }
    if (s.checkedInBatch && s.connection.isOpen() && !s.connection.inTransaction()) {
        connection_ = &s.connection;
        return true;
    }
    s.batchRead.reset();
    s.checkedInBatch = false;
    // The connection may be opened on another file: nothing read before holds for it.
    std::erase_if(s.answers, [&s](const auto& kept) { return kept.first.first == &s.connection; });
    const QString path = context().isVorniq() ? dbAccess_->AltDataBasePath() : dbAccess_->DataBasePath();
    // Asked at every look-up: a database file replaced at the same path (a restore) is another
    // file, and the connection is opened on it again.
    const gv::FileStatus file = gv::FileStatus::of(path);
    if (!s.connection.isOpen() || s.path != path || !s.file.isSameFile(file) ||
        s.connection.inTransaction()) {
        try {
            s.connection.close();
        } catch (...) {
            // A connection that cannot close cleanly is replaced all the same.
        }
        if (openSuiteConnection(*dbAccess_, s.connection) != 0) {
            return false;
        }
        s.path = path;
        s.file = gv::FileStatus::of(path);
    }
    if (s.batches > 0) {
        s.batchRead.emplace(s.connection);
        s.checkedInBatch = true;
    }
    connection_ = &s.connection;
    return true;
}

const std::any* LookupSession::batchAnswer(const QString& key) const {
    const Shared& s = shared();
    const auto kept = s.answers.find({connection_, key});
    return s.batches > 0 && kept != s.answers.end() ? &kept->second : nullptr;
}

void LookupSession::keepBatchAnswer(const QString& key, std::any answer) {
    Shared& s = shared();
    if (s.batches > 0 && connection_ != nullptr) {
        s.answers.insert_or_assign({connection_, key}, std::move(answer));
    }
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
