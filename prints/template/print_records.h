#pragma once

#include <QList>
#include <QString>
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

// Reads the records of a vehicle: its customer (customerNo, else the vehicle's), the billing
// customer (the vehicle's, else the customer's own billing customer, else the customer), the
// branch's own company and, for a store above 0, that service store of the branch. Answers an
// empty text, or what is missing ("車両 127 はありません").
QString readPrintRecords(gv::db::Connection& connection, double vehicleNo, double customerNo,
                         std::int32_t branch, std::int32_t store, PrintRecords& records);

}  // namespace garavio::prints
