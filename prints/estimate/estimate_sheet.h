#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "platform/suite/record.h"

namespace gv::db {
class Connection;
}
namespace gv::report {
class Report;
}

// The vehicle-sales estimate or order as the customer gets it: gathered from the records the
// estimate form hands its print, then laid out on A4.
namespace garavio::prints {

using gv::suite::Record;

// What the estimate form hands: its records as they stand in memory.
struct EstimatePrintInput {
    Record header;         // TVSEstOrderInfo
    Record payment;        // TVSEstOrderPayment
    Record agency;         // TVSEstOrderAgency: the agency fees
    Record statutory;      // TVSEstOrderLitigation: the statutory costs kept for the customer
    Record keptDocuments;  // TVSEstOrderKeepDoc
    Record appraisal;      // TVSEstOrderInVehi: the trade-in's appraisal
    Record accessories;    // TVSEstOrderAttachItem: accessories and special equipment
    Record vehicle;        // TVSVehiInfo of the vehicle sold
    Record tradeIn;        // TVSVehiInfo of the trade-in vehicle
    Record self;           // TVSSelfInfo of the branch
    Record store;          // TTenpoInfo of the store; TCODE 0 or none: the branch issues
    double operatorId = 0;
};

// A caption with its text: an amount as the form shows it ("1,234,567"), a date, a name.
struct SheetItem {
    QString caption;
    QString text;
    friend bool operator==(const SheetItem&, const SheetItem&) = default;
};

// A line of the price list: its group (shown on the group's first line, and again at the top of
// a page the group continues on), the item and its amount; a total closes its group.
struct EstimateLine {
    QString group;
    QString name;
    QString amount;
    bool total = false;
    bool opensGroup = false;
    friend bool operator==(const EstimateLine&, const EstimateLine&) = default;
};

// A block of the closing part: a heading and its items.
struct SheetBlock {
    QString heading;
    std::vector<SheetItem> items;
};

struct EstimateSheet {
    bool order = false;  // 注文書, else 御見積書
    QString title;
    QString number;                // the estimate's number
    std::vector<SheetItem> dates;  // 作成日, for an order 契約日 and 納車希望日
    QString customer;              // the name with 様
    QStringList customerAddress;   // 〒 and the address; the building on a line of its own
    QString customerTel;
    QStringList issuer;  // the dealer: names, address, telephone, registration numbers
    QString salesperson;
    std::vector<SheetItem> parties;  // an order's purchaser and registered owner
    std::vector<SheetItem> vehicle;  // maker, car name, grade, type ... of the vehicle sold
    std::vector<EstimateLine> lines;
    std::vector<SheetItem> totals;  // 合計①, the consumption tax
    SheetBlock tradeIn;             // the trade-in vehicle and its amounts, ①－②
    SheetBlock payment;             // the plans of an estimate; the payment chosen for an order
    QStringList notes;              // the special notes, a long one over several lines
    SheetBlock keptDocuments;       // an order's documents kept
};

// Gathers the sheet; the names the records only number (maker, car name, car state, loan
// company, salesperson) are read over the connection.
EstimateSheet gatherEstimateSheet(const EstimatePrintInput& input, gv::db::Connection& connection);

// The report of the sheet on A4 portrait: the header on every page, the price list page after
// page, the totals, trade-in, payment, notes and documents after the last line. Its printer's
// device is `device`.
std::unique_ptr<gv::report::Report> makeEstimateReport(const EstimateSheet& sheet, const QString& device);

}  // namespace garavio::prints
