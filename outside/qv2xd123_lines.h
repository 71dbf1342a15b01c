#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

#include "platform/values/currency.h"

namespace gv::db {
class Connection;
}
namespace gv::ui {
class Grid;
}

namespace gv::outside {

// A line the selection library offers: what the voucher's line grid holds of it.
struct OfferedLine {
    std::int32_t kind = 0;  // 1 work, 2 parts
    std::int32_t code = 0;
    std::int32_t code2 = 0;
    std::int32_t code3 = 0;  // 888: a genuine-parts price of the reference price data
    QString name;
    std::int32_t classCode = 0;
    QString className;
    std::int32_t sumCode = 0;
    double quantity = 0;
    gv::Currency unitPrice;
    gv::Currency amount;
    gv::Currency costUnit;
    gv::Currency cost;
    // The earlier voucher the line comes from (history), or the set job (job and parts).
    double source = 0;
};

// Where the library looks for lines. Each answers the lines in the order it shows them; a
// search text, where given, keeps the lines whose name holds it.
namespace offered {

// The lines of the vehicle's earlier vouchers (not deleted, not the voucher being edited),
// newest voucher first, in line order.
QList<OfferedLine> history(gv::db::Connection& db, double vehicle, double voucher, const QString& search);
// The lines of one earlier voucher.
QList<OfferedLine> voucherLines(gv::db::Connection& db, double voucher);
// Work items with their standard points and price (inspection prices for an inspection's work
// group, class 1), or the one item of a code (code above 0).
QList<OfferedLine> work(gv::db::Connection& db, std::int32_t workGroupClass, const QString& search,
                        std::int32_t code = 0);
// Parts items with their standard price and cost, or the one item of a code.
QList<OfferedLine> parts(gv::db::Connection& db, const QString& search, std::int32_t code = 0);
// The set jobs, each as its first line (source: the set's number).
QList<OfferedLine> setJobs(gv::db::Connection& db, std::int32_t workGroupClass);
// The lines of one set job: items by their code, or the set's own name, points and prices.
QList<OfferedLine> setJobLines(gv::db::Connection& db, std::int32_t set, std::int32_t workGroupClass);

}  // namespace offered

// Writes the lines into the import grid from row 1, each cell's text and data value as the line
// grid holds them; a code with a linked set gets the back colour &HFF00& on its code cell.
void putOfferedLines(gv::ui::Grid& importGrid, const QList<OfferedLine>& lines,
                     const std::function<bool(std::int32_t kind, std::int32_t code)>& linkedSet);

}  // namespace gv::outside
