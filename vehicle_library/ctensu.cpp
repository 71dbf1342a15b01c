/*
 * Copies one vehicle's labour-point rows from a local database file into the shared work table,
 * and has the price views built. Two file handles are kept apart: the global gdbPriceSys, managed
 * by DbsOpen and DbsClose, and a private one that SetTensuData opens and drops within its call.
 * Both come from openPriceSys, which reports a failure itself and answers nullptr. The main
 * connection and the database class are borrowed, so the setters must be called before rows are
 * written or views are made. The labour views come before the set-job view, which reads one of
 * them.
 */
#include "vehicle_library/ctensu.h"

#include <iterator>

#include "platform/db/connection.h"
#include "platform/localdb/local_database.h"
#include "platform/suite/db_access.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/env.h"
#include "platform/values/vb.h"
#include "vehicle_library/library_context.h"
#include "vehicle_library/lookup_session.h"
#include "vehicle_library/pickers/picker_module.h"
#include "vehicle_library/price_view_texts.h"
#include "vehicle_library/reference_file.h"

namespace garavio::vehicle {

// Null means not open. A CTensu object does not own this handle, so destroying the object leaves
// the file open until DbsClose.
std::unique_ptr<gv::localdb::Database> gdbPriceSys;

namespace {

// Positions in the environment class's key-character table of the connect text's tail (14).
constexpr std::int16_t kTensuConnectTailChars[] = {70, 64, 81, 64, 85, 72, 78, 83, 68, 77, 82, 84, 16, 24};

const QString kPriceSysFile = QStringLiteral("PriceSys.fdb");

// Each name is used to read the source row, and its position decides which column it is written
// to. A change here must therefore be made in the SELECT and, in the same order, in the INSERT
// list of SetTensuData.
const QStringList kWorkColumns = {
    QStringLiteral("JPSource"),        QStringLiteral("TJPrice-Code"),    QStringLiteral("TJPrice-Code2"),
    QStringLiteral("TJPrice-Code3"),   QStringLiteral("TJPrice-Type"),    QStringLiteral("TJPrice-Kubun"),
    QStringLiteral("TJPrice-Maker"),   QStringLiteral("TJPrice-Aishou"),  QStringLiteral("TJPrice-Katasiki"),
    QStringLiteral("TJPrice-Class"),   QStringLiteral("TJPrice-TenkenS"), QStringLiteral("TJPrice-IppanS"),
    QStringLiteral("TJPrice-TenkenP"), QStringLiteral("TJPrice-IppanP")};

}  // namespace

CTensu::CTensu() : sysHelper_(shareSysHelper()) {
    sysHelper_->setSystemIdentity(context().systemIdentity);
}

CTensu::~CTensu() = default;

// Only the pointer is kept, so the connection must stay alive for as long as this object writes
// rows or makes views.
void CTensu::setAdoConn(gv::db::Connection* connection) {
    if (connection != nullptr) {
        connection_ = connection;
    }
}

void CTensu::setCCDB(gv::suite::DbAccess* dbAccess) {
    if (dbAccess != nullptr) {
        dbAccess_ = dbAccess;
    }
}

QString CTensu::connectText(const gv::Value& vntMode) const {
    return priceFileConnect(*sysHelper_, gv::vb::cstr(vntMode), kTensuConnectTailChars);
}

// A failure of any kind ends here as a message box and nullptr. Callers test the pointer and need
// not show a connection message of their own.
std::unique_ptr<gv::localdb::Database> CTensu::openPriceSys(const gv::Value& vntMode) const {
    try {
        return gv::localdb::Database::OpenDatabase(gv::localdb::filePath(kPriceSysFile), false, false,
                                                   connectText(vntMode));
    } catch (...) {
        const ErrorReport error = describeError(std::current_exception());
        const LibraryContext& c = context();
        gv::ui::messageBox({QStringLiteral("点数表データへの接続が失敗しました。\r\n\r\nError: ") +
                                QString::number(error.number) + QStringLiteral("\r\n") + error.description,
                            c.titleName1 + QStringLiteral("点数表 - ") + c.titleName3, gv::ui::MsgButtons::Ok,
                            gv::ui::MsgIcon::Exclamation});
        return nullptr;
    }
}

bool CTensu::DbsOpen(const gv::Value& vntMode) {
    // The new file is opened before the assignment releases an earlier handle. A failed open also
    // replaces that handle, leaving null.
    gdbPriceSys = openPriceSys(vntMode);
    return gdbPriceSys != nullptr;
}

bool CTensu::DbsClose() {
    if (gdbPriceSys != nullptr) {
        try {
            gdbPriceSys->Close();
        } catch (...) {
            // A read-only file: closing it cannot lose anything.
        }
        // Runs whether or not Close succeeded, so the pointer is null afterwards and a second
        // DbsClose does nothing.
        gdbPriceSys.reset();
    }
    return true;
}

void CTensu::showWorkMessage(const QString& text) const {
    const LibraryContext& c = context();
    gv::ui::messageBox({text, c.titleName1 + c.titleName2 + c.titleName3, gv::ui::MsgButtons::Ok,
                        gv::ui::MsgIcon::Exclamation});
}

// Works in two phases: all source rows are first collected in memory, then inserted together. It
// only adds rows; what TJPriceWork already holds is left as it is.
bool CTensu::SetTensuData(const gv::Value& vntMode) {
    const auto& record = context().vehicleRecord;
    const QString dataNo = record ? gv::vb::cstr(record->GetValue(u"TVehi-ETC")) : QString();
    if (dataNo.isEmpty()) {
        return true;
    }
    // A handle of its own: the picker may hold the shared one open meanwhile.
    const std::unique_ptr<gv::localdb::Database> file = openPriceSys(vntMode);
    if (file == nullptr) {
        return true;
    }
    std::unique_ptr<gv::localdb::Recordset> rows;
    try {
        // The condition on TJPrice-DlDate also drops items without a TJPriceSysD row, because
        // their date is Null and not 0. The LEFT JOIN thus yields the same rows as an inner join.
        rows = file->OpenRecordset(
            QStringLiteral(
                "SELECT TJPriceSysI.[JPSource], TJPriceSysD.[TJPrice-Code], TJPriceSysD.[TJPrice-Code2], "
                "TJPriceSysD.[TJPrice-Code3], TJPriceSysI.[TJPrice-Type], TJPriceSysI.[TJPrice-Kubun], "
                "TJPriceSysI.[TJPrice-Maker], TJPriceSysI.[TJPrice-Aishou], TJPriceSysI.[TJPrice-Katasiki], "
                "TJPriceSysI.[TJPrice-Class], TJPriceSysD.[TJPrice-TenkenS], TJPriceSysD.[TJPrice-IppanS], "
                "TJPriceSysI.[TJPrice-TenkenP], TJPriceSysI.[TJPrice-IppanP] "
                "FROM TJPriceSysI LEFT JOIN TJPriceSysD ON "
                "TJPriceSysI.[TJPrice-DataNo] = TJPriceSysD.[TJPrice-DataNo] "
                "WHERE TJPriceSysI.[TJPrice-DataNo] = '") +
            gv::suite::SysHelper::QuoteSql(dataNo) +
            QStringLiteral("' AND TJPriceSysD.[TJPrice-DlDate] = 0"));
    } catch (...) {
        showWorkMessage(errorBoxText(QStringLiteral("点数表作成の開始処理に失敗しました。"),
                                     describeError(std::current_exception()), QStringLiteral("\r\n\r\n")));
        return false;
    }

    const LibraryContext& c = context();
    QString insert = QStringLiteral(
        "INSERT INTO TJPriceWork ([TJPrice-BranchCD],[TJPrice-MID],[TJPrice-ID],[JPSource],"
        "[TJPrice-Code],[TJPrice-Code2],[TJPrice-Code3],[TJPrice-Type],[TJPrice-Kubun],"
        "[TJPrice-Maker],[TJPrice-Aishou],[TJPrice-Katasiki],[TJPrice-Class],"
        "[TJPrice-TenkenS],[TJPrice-IppanS],[TJPrice-TenkenP],[TJPrice-IppanP]) VALUES (?,?,?");
    // One placeholder for each work column follows the three fixed ones: 3 + 14 gives 17, the
    // number of columns named in the INSERT.
    for (qsizetype i = 0; i < kWorkColumns.size(); ++i) {
        insert += QStringLiteral(",?");
    }
    insert += u')';
    QList<gv::db::Parameters> workRows;
    try {
        // Reading ends before the transaction begins, so a value that cannot be read stops the
        // copy before anything is written, and the transaction covers the inserts alone.
        for (; !rows->eof(); rows->moveNext()) {
            // These three values fill TJPrice-BranchCD, TJPrice-MID and TJPrice-ID and must stay
            // first and in this order.
            gv::db::Parameters row{c.branchCode, c.computerName, c.operatorId};
            row.reserve(3 + kWorkColumns.size());
            for (const QString& column : kWorkColumns) {
                const gv::Value value = rows->value(column);
                // This is the one column kept as text, with Null stored as an empty string. The
                // others go through numberValue.
                if (column == u"TJPrice-Katasiki") {
                    row.append(gv::vb::isNull(value) ? QStringLiteral("") : gv::vb::cstr(value));
                } else {
                    row.append(price_views::numberValue(value));
                }
            }
            workRows.append(std::move(row));
        }
        // Without rows no transaction is started and the connection is not touched; the answer is
        // still True.
        if (!workRows.isEmpty()) {
            // One statement run for every row: one shape, translated and prepared once, each
            // row's values bound to it.
            gv::db::ScopedTransaction transaction(*connection_);
            for (const gv::db::Parameters& row : std::as_const(workRows)) {
                connection_->execute(insert, row);
            }
            // Reached only when every insert succeeded. An exception leaves the block earlier, and
            // the transaction object is destroyed without a commit.
            transaction.commit();
        }
    } catch (...) {
        const ErrorReport error = describeError(std::current_exception());
        showWorkMessage(errorBoxText(QStringLiteral("点数表データ作成で予期しないエラーが発生しました。"),
                                     error, QStringLiteral("\r\n")));
        return false;
    }
    return true;
}

// Both borrowed pointers are dereferenced here, so setAdoConn and setCCDB must each have received
// a non-null pointer before.
bool CTensu::CreateSagyoPriceView() {
    return price_views::createViews(*dbAccess_, *connection_,
                                    price_views::labourViews(*dbAccess_, *connection_));
}

// Call this after CreateSagyoPriceView, since the view made here reads VJNamePriceSum.
bool CTensu::CreateSetPriceView() {
    return price_views::createViews(*dbAccess_, *connection_, {price_views::setJobView()});
}

}  // namespace garavio::vehicle
