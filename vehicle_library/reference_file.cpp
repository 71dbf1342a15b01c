/*
 * Opens and closes one local database file and builds the connect text for price files. A failed
 * open is reported here in a message box and leaves the object closed, so callers need only test
 * the answer.
 */
#include "vehicle_library/reference_file.h"

#include "platform/localdb/local_database.h"
#include "platform/suite/sys_helper.h"
#include "vehicle_library/lookup_session.h"

namespace garavio::vehicle {

ReferenceFile::ReferenceFile() = default;

ReferenceFile::~ReferenceFile() {
    close();
}

bool ReferenceFile::open(QStringView fileName, const QString& connect, QStringView fixedTitle,
                         QStringView failureLine) {
    try {
        database_ =
            gv::localdb::Database::OpenDatabase(gv::localdb::filePath(fileName), false, false, connect);
    } catch (...) {
        // A failed reopen also drops the database held before, so isOpen() answers false.
        database_.reset();
        showLibraryMessage(fixedTitle.toString(), failureLine.toString() + QStringLiteral("\r\n\r\n") +
                                                      errorLines(describeError(std::current_exception())));
    }
    return isOpen();
}

void ReferenceFile::close() {
    try {
        if (database_ != nullptr) {
            database_->Close();
        }
    } catch (...) {
        // Closing never fails the caller.
    }
    // Runs even when Close raised, so a second close() finds null and does nothing.
    database_.reset();
}

QString priceFileConnect(const gv::suite::SysHelper& helper, const QString& mode,
                         std::span<const std::int16_t> tailPositions) {
    QString tail = gv::suite::joinKeyChars(helper, tailPositions);
    // Zero-based positions; the size test lets a tail shorter than eight characters through.
    for (const qsizetype at : {0, 7}) {
        if (at < tail.size()) {
            tail[at] = tail[at].toUpper();
        }
    }
    return mode + tail;
}

}  // namespace garavio::vehicle
