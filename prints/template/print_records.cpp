/*
 * Loads the database rows one vehicle's print needs and turns their fields into the texts that go
 * on the sheet. readPrintRecords runs the queries in an order that matters, because the vehicle
 * row can supply the customer number and the vehicle or customer row the billing number. The other
 * functions work on records already loaded and accept a null record, so a lookup that found
 * nothing prints as blank or counts as 0. Nothing is kept between calls; everything passes through
 * the PrintRecords the caller owns.
 */
#include "prints/template/print_records.h"
#include "platform/suite/record.h"

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/sys_helper.h"
#include "platform/values/oa_date.h"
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
        // nz turns a Null into 0 before the conversion, which leaves the catch below for values
        // that do not convert.
        return gv::vb::cdbl(gv::vb::nz(record->GetValue(column), gv::Value(0)));
    } catch (const gv::RunTimeError&) {
        return 0;
    }
}

QString fieldText(const Record& record, QStringView column) {
    if (record == nullptr || !record->Exists(column)) {
        return {};
    }
    const gv::Value v = record->GetValue(column);
    // Trimming makes a field of nothing but blanks empty, so issuerLines drops it like a missing
    // one.
    return gv::vb::isNull(v) || gv::vb::isEmpty(v) ? QString() : gv::vb::cstr(v).trimmed();
}

QString eraDateText(const QDate& date, bool withDay) {
    std::int32_t code = 0;
    std::int32_t year = 0;
    QString name;
    // Code 0 stands for a date without an era: the calendar year is then printed bare, so February
    // 2026 would read 2026年2月.
    gv::suite::SysHelper().DateToEra(date, code, year, &name);
    // The first year of an era is written 元年.
    const QString yearText = code == 0   ? QString::number(date.year())
                             : year == 1 ? name + QStringLiteral("元")
                                         : name + QString::number(year);
    const QString month = QStringLiteral("%1年%2月").arg(yearText).arg(date.month());
    return withDay ? month + QStringLiteral("%1日").arg(date.day()) : month;
}

QString eraDateOf(const Record& record, QStringView column) {
    if (record == nullptr || !record->Exists(column)) {
        return {};
    }
    QDate date;
    try {
        // No date: Null, or the date zero.
        const gv::Value v = record->GetValue(column);
        if (gv::vb::isNull(v) || gv::vb::isEmpty(v) || gv::vb::cdate(v) == gv::OaDate()) {
            return {};
        }
        date = gv::vb::cdate(v).date();
    } catch (const gv::RunTimeError&) {
        return {};
    }
    // The test above compares the whole value, time included. A bare time such as 0.5 (noon on day
    // zero) passes it and is stopped here, since its date part is 1899-12-30.
    if (!date.isValid() || date <= QDate(1899, 12, 30)) {
        return {};
    }
    return eraDateText(date);
}

QStringList issuerLines(const Record& ownCompany, const Record& store) {
    // The choice holds for the whole block: a blank store field is left out, not filled from the
    // own company.
    const bool fromStore = store != nullptr && numberOf(store, u"TCODE") > 0;
    const Record& issuer = fromStore ? store : ownCompany;
    const QString prefix = fromStore ? QStringLiteral("TTen-") : QStringLiteral("TSelfInfo-");
    auto text = [&](const char* column) { return fieldText(issuer, prefix + QString::fromLatin1(column)); };
    QStringList lines;
    for (const char* column : {"Name1", "Name2", "Jusho1", "Jusho2"}) {
        if (const QString line = text(column); !line.isEmpty()) {
            lines << line;
        }
    }
    if (const QString tel = text("TEL"); !tel.isEmpty()) {
        lines << QStringLiteral("TEL ") + tel;
    }
    QStringList registration;
    // Both numbers share one line, parted by a full-width space; a single one stands without it.
    for (const char* column : {"NNo", "SNo"}) {
        if (const QString number = text(column); !number.isEmpty()) {
            registration << number;
        }
    }
    if (!registration.isEmpty()) {
        lines << registration.join(QStringLiteral("　"));
    }
    return lines;
}

QString readPrintRecords(gv::db::Connection& connection, double vehicleNo, double customerNo,
                         std::int32_t branch, std::int32_t store, PrintRecords& records) {
    // On a non-empty answer the records are only partly filled: without a vehicle the other
    // members keep what they held before the call.
    records.vehicle =
        readRecord(connection, QStringLiteral("SELECT * FROM TVehiInfo WHERE [TVehi-No]=?"), {vehicleNo});
    if (records.vehicle == nullptr) {
        return QStringLiteral("車両 %1 はありません").arg(vehicleNo);
    }
    const QString userSql = QStringLiteral("SELECT * FROM TUserInfo WHERE [TUser-No]=?");
    const double owner =
        customerNo > 0 ? customerNo : numberOf(records.vehicle, QStringLiteral("TVehi-Tokuisaki"));
    // A customer that is not found is no error: the record stays null and numberOf then reads its
    // billing number as 0.
    records.customer = readRecord(connection, userSql, {owner});
    // A vehicle without a billing customer is billed as its customer is.
    double billingNo = numberOf(records.vehicle, QStringLiteral("TVehi-SeikyuNo"));
    if (billingNo <= 0) {
        billingNo = numberOf(records.customer, QStringLiteral("TUser-SeikyuNo"));
    }
    // Example: customerNo 0, TVehi-Tokuisaki 500, TVehi-SeikyuNo 0 and TUser-SeikyuNo 700 give
    // customer 500 and billing 700. With TUser-SeikyuNo 0 too, billing and customer point to the
    // same object, so a change to one shows in the other.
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
    // A null store also means that none was chosen, so only a number above 0 is reported as
    // missing.
    if (store > 0 && records.store == nullptr) {
        return QStringLiteral("店舗 %1 はありません").arg(store);
    }
    if (records.store == nullptr) {
        gv::db::Recordset rs;
        // The condition 0=1 matches no row, so the recordset brings just the table's columns. The
        // caller gets a non-null store whose TCODE counts as 0, which sends issuerLines to the own
        // company.
        rs.open(QStringLiteral("SELECT * FROM TTenpoInfo WHERE 0=1"), connection);
        records.store = std::make_shared<gv::suite::clsCCOL>();
        records.store->LoadRecord(rs);
    }
    return {};
}

}  // namespace garavio::prints
