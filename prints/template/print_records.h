#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <memory>

#include "platform/values/value.h"

namespace gv::db {
class Connection;
}
namespace gv::suite {
class clsCCOL;
}

namespace garavio::prints {

// The records an editor hands a print library for one vehicle: the vehicle, its customer and
// billing customer, the own company of the branch and the store that issues.
struct PrintRecords {
    std::shared_ptr<gv::suite::clsCCOL> vehicle;
    std::shared_ptr<gv::suite::clsCCOL> customer;
    std::shared_ptr<gv::suite::clsCCOL> billing;
    std::shared_ptr<gv::suite::clsCCOL> ownCompany;
    // The store's record; with no store chosen an empty store row (TCODE 0), so the documents
    // issue as the own company.
    std::shared_ptr<gv::suite::clsCCOL> store;
};

// The first row a statement answers for its keys, as a record; none when it answers no row.
std::shared_ptr<gv::suite::clsCCOL> readRecord(gv::db::Connection& connection, const QString& sql,
                                               const QList<gv::Value>& keys);
// A number field of a record; 0 for no record, no such field, a Null or a text that is no number.
double numberOf(const std::shared_ptr<gv::suite::clsCCOL>& record, QStringView column);

// A text field of a record, trimmed; empty for no record, no such field, a Null or an Empty.
QString fieldText(const std::shared_ptr<gv::suite::clsCCOL>& record, QStringView column);
// A date field of a record written in its era for a sheet a customer reads ("令和8年2月4日",
// the first year of an era "令和元年"); empty for no record, no such field, a Null, no date or
// the date zero.
QString eraDateOf(const std::shared_ptr<gv::suite::clsCCOL>& record, QStringView column);
// A date written so, by the same rule; without a day ("令和3年4月") when `withDay` is false.
QString eraDateText(const QDate& date, bool withDay = true);
// The lines a document's issuer prints: the store where the document has one (TCODE above 0,
// its TTen- columns), else the branch's own company (TSelfInfo- columns): the names and address
// lines, "TEL" with the number, the registration numbers on one line. Empty lines are left out.
QStringList issuerLines(const std::shared_ptr<gv::suite::clsCCOL>& ownCompany,
                        const std::shared_ptr<gv::suite::clsCCOL>& store);

// Reads the records of a vehicle: its customer (customerNo, else the vehicle's), the billing
// customer (the vehicle's, else the customer's own billing customer, else the customer), the
// branch's own company and, for a store above 0, that service store of the branch. Answers an
// empty text, or what is missing ("車両 127 はありません").
QString readPrintRecords(gv::db::Connection& connection, double vehicleNo, double customerNo,
                         std::int32_t branch, std::int32_t store, PrintRecords& records);

}  // namespace garavio::prints
