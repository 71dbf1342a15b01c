#include "prints/template/print_records.h"
#include "platform/suite/record.h"

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/suite/clsccol.h"
#include "platform/values/run_time_error.h"
#include "platform/values/vb.h"

namespace garavio::prints {

using gv::suite::Record;

Record readRecord(gv::db::Connection& connection, const QString& sql, const QList<gv::Value>& keys) {
    gv::db::Recordset rs;
    rs.open(sql, connection, keys);
    if (rs.eof()) {
        return nullptr;
    }
    auto record = std::make_shared<gv::suite::clsCCOL>();
    record->LoadRecord(rs);
    return record;
}

double numberOf(const Record& record, QStringView column) {
    if (record == nullptr || !record->Exists(column)) {
        return 0;
    }
    try {
        return gv::vb::cdbl(gv::vb::nz(record->GetValue(column), gv::Value(0)));
    } catch (const gv::RunTimeError&) {
        return 0;
    }
}

QString readPrintRecords(gv::db::Connection& connection, double vehicleNo, double customerNo,
                         std::int32_t branch, std::int32_t store, PrintRecords& records) {
    records.vehicle =
        readRecord(connection, QStringLiteral("SELECT * FROM TVehiInfo WHERE [TVehi-No]=?"), {vehicleNo});
    if (records.vehicle == nullptr) {
        return QStringLiteral("車両 %1 はありません").arg(vehicleNo);
    }
    const QString userSql = QStringLiteral("SELECT * FROM TUserInfo WHERE [TUser-No]=?");
    const double owner =
        customerNo > 0 ? customerNo : numberOf(records.vehicle, QStringLiteral("TVehi-Tokuisaki"));
    records.customer = readRecord(connection, userSql, {owner});
    // A vehicle without a billing customer is billed as its customer is.
    double billingNo = numberOf(records.vehicle, QStringLiteral("TVehi-SeikyuNo"));
    if (billingNo <= 0) {
        billingNo = numberOf(records.customer, QStringLiteral("TUser-SeikyuNo"));
    }
    records.billing = billingNo > 0 ? readRecord(connection, userSql, {billingNo}) : records.customer;
    records.ownCompany = readRecord(
        connection, QStringLiteral("SELECT * FROM TSelfInfo WHERE [TSelfInfo-BranchCD]=?"), {branch});
    // The store's record and its code go together: the cost statement's issuer follows the code.
    records.store =
        store > 0 ? readRecord(connection,
                               QStringLiteral(
                                   "SELECT * FROM TTenpoInfo WHERE BranchCD=? AND TCODE=? AND Youto=0 AND "
                                   "[TTen-DlDate]=0"),
                               {branch, store})
                  : nullptr;
    if (store > 0 && records.store == nullptr) {
        return QStringLiteral("店舗 %1 はありません").arg(store);
    }
    if (records.store == nullptr) {
        gv::db::Recordset rs;
        rs.open(QStringLiteral("SELECT * FROM TTenpoInfo WHERE 0=1"), connection);
        records.store = std::make_shared<gv::suite::clsCCOL>();
        records.store->LoadRecord(rs);
    }
    return {};
}

}  // namespace garavio::prints
