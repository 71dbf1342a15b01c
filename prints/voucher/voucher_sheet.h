#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include "platform/suite/record.h"
#include "platform/values/currency.h"

namespace gv::db {
class Connection;
}
namespace gv::report {
class Report;
}
namespace gv::suite {
class clsCCOL;
}
namespace gv {
class RowTable;
}

// The voucher as the customer gets it: the work order of an intake, the estimate, the invoice
// of a sale. Gathered from what the voucher editor hands its print, then laid out on A4.
namespace garavio::prints {

using gv::suite::Record;

// What the voucher editor hands: its records, its grids and the texts of its header fields.
struct VoucherPrintInput {
    Record self;     // the own company of the branch (TSelfInfo)
    Record billing;  // the billing customer (TUserInfo)
    Record vehicle;  // TVehiInfo
    Record header;   // TDenBaseInfo
    Record costs;    // TDenHiyoInfo
    Record summary;  // TDenSumInfo
    Record store;    // TTenpoInfo of the voucher's store; TCODE 0 or none: the branch issues
    const gv::RowTable* lines = nullptr;      // the line grid as shown
    const gv::RowTable* parties = nullptr;    // the billing parties' shares
    const gv::RowTable* afterWork = nullptr;  // pending work of the voucher, where kept
    QString modelName;                        // the header's model field
    QString customerName;                     // the header's customer field
    QString plateText;                        // the header's plate field
};

// One line of the line grid as the person sees it.
struct SheetLine {
    QString kind, code, name, quantity, unitPrice, amount;
    friend bool operator==(const SheetLine&, const SheetLine&) = default;
};

// A caption and an amount of the totals, or a line of a class summary.
struct SheetAmount {
    QString caption;
    gv::Currency amount;
    friend bool operator==(const SheetAmount&, const SheetAmount&) = default;
};

struct SheetClass {
    QString name;
    gv::Currency beforeDiscount, discount, amount;
    friend bool operator==(const SheetClass&, const SheetClass&) = default;
};

struct VoucherSheet {
    QString title;      // 御見積書, 作業伝票, 御請求書
    QString typeName;   // the voucher type's name (入庫, 売上 ...)
    QString number;     // the voucher number
    QStringList dates;  // "入庫日 令和8年2月4日", one per date the voucher holds
    QString customer;   // name with honorific
    QString customerAddress;
    QString billing;  // the billing customer, when another than the customer
    QString billingAddress;
    QString plate, model, typeDesignation, chassisNumber, mileage;
    QStringList issuer;  // company name lines, address lines, telephone, registration numbers
    std::vector<SheetLine> lines;
    std::vector<SheetClass> classes;          // the classes with an amount
    std::vector<SheetAmount> statutoryCosts;  // untaxed costs (taxes, insurance, stamps)
    std::vector<SheetAmount> taxedCosts;      // costs that carry consumption tax
    std::vector<SheetAmount> totals;          // sales, discount, tax by rate, total, deposit, billed
    QStringList notes;                        // billing parties' shares, pending work
};

// Gathers the sheet. Names of the voucher type, the customer's row and the class names are read
// over the connection.
VoucherSheet gatherVoucherSheet(const VoucherPrintInput& input, gv::db::Connection& connection);

// The report of the sheet on A4 portrait: the header on every page, the lines below it page
// after page, the summary and totals after the last line. Its printer's device is `device`.
std::unique_ptr<gv::report::Report> makeVoucherReport(const VoucherSheet& sheet, const QString& device);

// The address of a customer row: the first line, the chōme ("2丁目", none for 0 or empty) and
// the second and third lines.
QString customerAddress(const gv::suite::clsCCOL& customer);

}  // namespace garavio::prints
