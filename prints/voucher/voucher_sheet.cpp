/*
 * Turns the voucher's records and grids into a VoucherSheet, then lays that sheet out as an A4
 * report. gatherVoucherSheet reads the database and fills the sheet through gatherLines,
 * gatherClasses, gatherTotals and gatherNotes; makeVoucherReport works from the sheet alone and
 * needs no connection. Header and footer are measured while they are written, because a wrapped
 * text pushes down what follows, and the measured heights become the section heights. Only the
 * line texts are filled in later, one detail row for each SheetLine.
 */
#include "prints/voucher/voucher_sheet.h"

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/report/report.h"
#include "platform/rows/row_table.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/sys_helper.h"
#include "platform/values/oa_date.h"
#include "platform/values/run_time_error.h"
#include "platform/values/vb.h"
#include "prints/template/design_writer.h"
#include "prints/template/print_records.h"

namespace garavio::prints {

namespace {

using gv::Currency;
using gv::Value;

// Null counts as 0, and so does a value that cannot be converted, so one unreadable field does not
// stop the print. This overload would hide the one taking a record and a column, hence the using
// declaration after it.
double numberOf(const Value& v) {
    try {
        return gv::vb::cdbl(gv::vb::nz(v, 0));
    } catch (const gv::RunTimeError&) {
        return 0;
    }
}
using prints::numberOf;

// A null record, a lacking column, Null and an unreadable value all give zero. Callers cannot tell
// these from a stored 0 and leave such entries out alike. Sums stay in Currency, so they do not
// pick up the rounding of doubles.
Currency amountOf(const Record& record, QStringView column) {
    if (record == nullptr || !record->Exists(column)) {
        return {};
    }
    try {
        return gv::vb::ccur(gv::vb::nz(record->GetValue(column), 0));
    } catch (const gv::RunTimeError&) {
        return {};
    }
}

QString numbered(QStringView prefix, int n) {
    return prefix.toString() + QString::number(n);
}

// Groups the thousands and shows no decimals: 51470 becomes "51,470" and -1000 becomes "-1,000".
// The double serves only the display.
QString amountText(Currency amount) {
    return gv::vb::format(amount.toDouble(), u"#,##0");
}

QString personName(const Record& customer) {
    QString name = fieldText(customer, u"TUser-Name1");
    if (const QString second = fieldText(customer, u"TUser-Name2"); !second.isEmpty()) {
        name += QStringLiteral("　") + second;
    }
    const QString honorific = fieldText(customer, u"TUser-KeishouNM");
    return name + QStringLiteral("　") + (honorific.isEmpty() ? QStringLiteral("様") : honorific);
}

// The null check has to come first because customerAddress takes a reference. Without a postal
// code the 〒 mark is dropped too, and the address stands alone.
QString postalAddress(const Record& customer) {
    if (customer == nullptr) {
        return {};
    }
    const QString post = fieldText(customer, u"TUser-Post");
    const QString address = customerAddress(*customer);
    return post.isEmpty() ? address : QStringLiteral("〒") + post + QStringLiteral("　") + address;
}

// A guide row that exists decides the name even if its title is Null, which gives an empty text.
// The built-in name for type 9 is used only when the table has no row for it.
QString typeName(gv::db::Connection& connection, std::int32_t type) {
    gv::db::Recordset rs;
    rs.open(u"SELECT [TGuide-Title] FROM TGuide WHERE [TGuide-TitleNo]=1003 AND [TGuide-Code]=?", connection,
            {type});
    if (!rs.eof()) {
        return gv::vb::cstr(gv::vb::nz(rs.value(0), QString()));
    }
    return type == 9 ? QStringLiteral("赤伝") : QString();
}

// The rate as written on a tax line: "10", "8", "6.5".
QString rateText(double rate) {
    return QString::number(rate, 'g', 6);
}

// The row table's cell of a keyed column; empty for a column it lacks.
QString cellText(const gv::RowTable& table, int row, const QString& key) {
    const int col = table.ColIndex(key);
    return col < 0 ? QString() : table.text(row, col).trimmed();
}

// The cell's data goes before its shown text, which is read only when the data is invalid or Null.
// Data that is present but not numeric gives 0 without a second try on the text.
double cellNumber(const gv::RowTable& table, int row, const QString& key) {
    const int col = table.ColIndex(key);
    if (col < 0) {
        return 0;
    }
    const Value data = table.data(row, col);
    return data.isValid() && !gv::vb::isNull(data) ? numberOf(data) : numberOf(table.text(row, col));
}

void gatherLines(const gv::RowTable& grid, VoucherSheet& sheet) {
    // The lines run from the work-group line (row 1) to the row before the first empty one.
    int end = grid.FindRow(QStringLiteral("*"));
    // Without a row tagged "*" there is no empty tail to cut off, so every row down to the grid's
    // end is considered.
    if (end < 0) {
        end = grid.Rows();
    }
    for (int row = 1; row < end; ++row) {
        SheetLine line{cellText(grid, row, u"TDenDet-Kubun"_qs), cellText(grid, row, u"TDenDet-Code"_qs),
                       cellText(grid, row, u"TDenDet-Name"_qs),  cellText(grid, row, u"TDenDet-Suryo"_qs),
                       cellText(grid, row, u"TDenDet-Tanka"_qs), cellText(grid, row, u"TDenDet-Kingaku"_qs)};
        // Quantity and unit price do not count here: a row holding nothing else is skipped. The
        // check runs before the code is cleared below, so a row whose only content is the code "0"
        // is still kept.
        if (line.kind.isEmpty() && line.code.isEmpty() && line.name.isEmpty() && line.amount.isEmpty()) {
            continue;
        }
        // A code of 0 is a line without a code.
        if (line.code == u"0") {
            line.code.clear();
        }
        sheet.lines.push_back(line);
    }
}

// Loads the class names once into a hash keyed by the code as text, so the twenty slots of the
// summary record need no query each. Only names with a TJPSum-DlDate of 0 are taken; a class not
// found there is listed under its code.
void gatherClasses(const VoucherPrintInput& in, gv::db::Connection& connection, VoucherSheet& sheet) {
    QHash<QString, QString> names;
    gv::db::Recordset rs;
    rs.open(u"SELECT [TJPSum-Code], [TJPSum-Name] FROM TJPSumName WHERE [TJPSum-DlDate] = 0", connection);
    for (; !rs.eof(); rs.moveNext()) {
        names.insert(gv::vb::cstr(gv::vb::nz(rs.value(0), 0)),
                     gv::vb::cstr(gv::vb::nz(rs.value(1), QString())));
    }
    for (int i = 1; i <= 20; ++i) {
        const Currency before = amountOf(in.summary, numbered(u"TDenSum-Mae", i));
        const Currency discount = amountOf(in.summary, numbered(u"TDenSum-Nebiki", i));
        // A slot is skipped only when both figures are zero. A class discounted to nothing, say
        // 12,000 less 12,000, stays listed with an amount of 0.
        if (before == Currency() && discount == Currency()) {
            continue;
        }
        const QString code = fieldText(in.summary, numbered(u"TDenSum-CD", i));
        // The amount is worked out here and not read from a column of the record: 12,000 before
        // and 1,000 discount give 11,000.
        sheet.classes.push_back({names.value(code, code), before, discount, before - discount});
    }
}

// Fills the two cost lists and the totals column. The order of the pushes is the order on paper,
// and reportFooter sets the last entry larger and bold, so the amount due must stay last. Labour
// and parts are sums before discount, while the subtotal is the header's own figure: 12,000 +
// 4,800 - 1,000 matches a stored 15,800.
void gatherTotals(const VoucherPrintInput& in, std::int32_t type, VoucherSheet& sheet) {
    const Record& h = in.header;
    Currency labour, parts, discount;
    // The slot's position decides between labour (1 to 10) and parts (11 to 20); the class code
    // stored in the slot plays no part.
    for (int i = 1; i <= 20; ++i) {
        (i <= 10 ? labour : parts) += amountOf(in.summary, numbered(u"TDenSum-Mae", i));
        discount += amountOf(in.summary, numbered(u"TDenSum-Nebiki", i));
    }
    // These lists only itemise the costs; their sums come from the header below. A non-zero flag
    // puts a cost among the taxed ones, and a slot with a zero amount is left out even if it has a
    // name.
    for (int n = 1; n <= 10; ++n) {
        const Currency amount = amountOf(in.costs, numbered(u"TDenHiyo-Gaku", n));
        if (amount == Currency()) {
            continue;
        }
        SheetAmount cost{fieldText(in.costs, numbered(u"TDenHiyo-Name", n)), amount};
        (numberOf(in.costs, numbered(u"TDenHiyo-Flg", n)) != 0 ? sheet.taxedCosts : sheet.statutoryCosts)
            .push_back(cost);
    }
    const Currency sales = amountOf(h, u"TDenBase-UriKei");
    const Currency salesTax = amountOf(h, u"TDenBase-UriZeiGaku");
    const Currency taxedCosts = amountOf(h, u"TDenBase-KaZeiKei");
    const Currency untaxedCosts = amountOf(h, u"TDenBase-HikaZeiKei");
    const Currency costTax = amountOf(h, u"TDenBase-HiyoZeiGaku");
    const Currency deposit = amountOf(h, u"TDenBase-Azukari");

    auto& t = sheet.totals;
    t.push_back({QStringLiteral("作業計"), labour});
    t.push_back({QStringLiteral("部品計"), parts});
    if (discount != Currency()) {
        t.push_back({QStringLiteral("値引"), -discount});
    }
    t.push_back({QStringLiteral("小計"), sales});
    if (taxedCosts != Currency()) {
        t.push_back({QStringLiteral("課税諸費用"), taxedCosts});
    }
    // The tax of each rate: the sales' and the taxed costs' under one line when they share it.
    const double salesRate = numberOf(h, u"TDenBase-UriZeiritu");
    const double costRate = numberOf(h, u"TDenBase-HiyoZeiRitu");
    // Without cost tax the costs' rate does not matter, so one line is enough. At a shared 10%,
    // 1,580 on the sales and 10 on the costs print as 1,590; with differing rates each tax keeps
    // its own line.
    if (costTax == Currency() || costRate == salesRate) {
        t.push_back({QStringLiteral("消費税（%1%）").arg(rateText(salesRate)), salesTax + costTax});
    } else {
        t.push_back({QStringLiteral("消費税（%1%）").arg(rateText(salesRate)), salesTax});
        t.push_back({QStringLiteral("消費税（%1%）").arg(rateText(costRate)), costTax});
    }
    if (untaxedCosts != Currency()) {
        t.push_back({QStringLiteral("非課税諸費用"), untaxedCosts});
    }
    // Adds the parts and not the printed lines, so it does not depend on how the tax was split:
    // 15,800 + 1,580 + 100 + 43,980 + 10 = 61,470.
    const Currency total = sales + salesTax + taxedCosts + untaxedCosts + costTax;
    t.push_back({QStringLiteral("合計"), total});
    if (deposit != Currency()) {
        t.push_back({QStringLiteral("お預り金"), -deposit});
    }
    // The deposit is printed negative above but is held positive, so it is subtracted here: 61,470
    // - 10,000 = 51,470. A deposit above the total gives a negative amount due.
    t.push_back({type == 1 ? QStringLiteral("お見積金額") : QStringLiteral("ご請求金額"), total - deposit});
}

// Adds at most two notes, one on how the bill is shared and one on pending work. Either grid may
// be null, and both are read from row 1, leaving out row 0.
void gatherNotes(const VoucherPrintInput& in, gv::db::Connection& connection, VoucherSheet& sheet) {
    if (in.parties != nullptr) {
        const gv::RowTable& p = *in.parties;
        QStringList shares;
        for (int row = 1; row < p.Rows(); ++row) {
            const double party = cellNumber(p, row, u"TDenBase-SeikyuNo"_qs);
            if (party <= 0) {
                continue;
            }
            // A party's share is the sum of its five stored amounts, sales, costs and both taxes.
            // Each cell becomes Currency before it is added, so the sum is not built up in
            // doubles.
            Currency amount;
            for (const char16_t* key : {u"TDenBase-UriKei", u"TDenBase-UriZeiGaku", u"TDenBase-HikaZeiKei",
                                        u"TDenBase-KaZeiKei", u"TDenBase-HiyoZeiGaku"}) {
                amount += Currency::fromDouble(cellNumber(p, row, QString::fromUtf16(key)));
            }
            const Record customer =
                readRecord(connection, QStringLiteral("SELECT * FROM TUserInfo WHERE [TUser-No]=?"), {party});
            shares << QStringLiteral("%1 %2（%3%）%4円")
                          .arg(QString::number(qint64(party)), fieldText(customer, u"TUser-Name1"),
                               rateText(cellNumber(p, row, u"TDenBase-AnbunSeiRitu"_qs)), amountText(amount));
        }
        // With a single billed party nothing is shared, so the note needs at least two.
        if (shares.size() >= 2) {
            sheet.notes << QStringLiteral("請求先按分　") + shares.join(QStringLiteral("　"));
        }
    }
    if (in.afterWork != nullptr) {
        const gv::RowTable& a = *in.afterWork;
        // Indexed by the TDenAfter-GType value, and therefore in the same order as the group names
        // below. Rows without a positive TDenAfter-No and groups outside 0 to 2 are not counted;
        // the range check also protects the array.
        int counts[3] = {0, 0, 0};
        for (int row = 1; row < a.Rows(); ++row) {
            if (cellNumber(a, row, u"TDenAfter-No"_qs) <= 0) {
                continue;
            }
            const int group = int(cellNumber(a, row, u"TDenAfter-GType"_qs));
            if (group >= 0 && group <= 2) {
                ++counts[group];
            }
        }
        const QString groups[3] = {QStringLiteral("後日作業"), QStringLiteral("次回予定"),
                                   QStringLiteral("部品待ち")};
        // Groups without a row are left out: counts of 2, 0 and 1 give "後日作業 2件・部品待ち 1件".
        QStringList parts;
        for (int g = 0; g < 3; ++g) {
            if (counts[g] > 0) {
                parts << QStringLiteral("%1 %2件").arg(groups[g]).arg(counts[g]);
            }
        }
        if (!parts.isEmpty()) {
            sheet.notes << QStringLiteral("保留作業　") + parts.join(QStringLiteral("・"));
        }
    }
}

}  // namespace

// Joins the trimmed parts without separators; a lacking or Null column adds nothing. A TUser-Tyome
// of "3" becomes "3丁目", while empty or "0" means none, so that "0丁目" is not printed.
QString customerAddress(const gv::suite::clsCCOL& customer) {
    auto text = [&customer](QStringView column) {
        return customer.Exists(column)
                   ? gv::vb::cstr(gv::vb::nz(customer.GetValue(column), QString())).trimmed()
                   : QString();
    };
    QString address = text(u"TUser-Adr1");
    const QString chome = text(u"TUser-Tyome");
    if (!chome.isEmpty() && chome != u"0") {
        address += chome + QStringLiteral("丁目");
    }
    return address + text(u"TUser-Adr2") + text(u"TUser-Adr3");
}

VoucherSheet gatherVoucherSheet(const VoucherPrintInput& in, gv::db::Connection& connection) {
    VoucherSheet sheet;
    const std::int32_t type = std::int32_t(numberOf(in.header, u"TDenBase-Type"));
    // Type 1 is an estimate and 4 or higher an invoice. Everything else prints as a work voucher,
    // including the 0 that a missing or unreadable type gives.
    sheet.title = type == 1   ? QStringLiteral("御見積書")
                  : type >= 4 ? QStringLiteral("御請求書")
                              : QStringLiteral("作業伝票");
    sheet.typeName = typeName(connection, type);
    sheet.number = QString::number(qint64(numberOf(in.header, u"TDenBase-No")));
    const std::pair<const char16_t*, const char16_t*> dates[] = {{u"見積日", u"TDenBase-MiDT"},
                                                                 {u"予約日", u"TDenBase-YoDT"},
                                                                 {u"入庫日", u"TDenBase-IriDT"},
                                                                 {u"完成日", u"TDenBase-DeDT"},
                                                                 {u"売上日", u"TDenBase-UriDT"}};
    // Dates keep the order of the table above, and one that gives no text is left out together
    // with its caption.
    for (const auto& [caption, column] : dates) {
        if (const QString date = eraDateOf(in.header, QStringView(column)); !date.isEmpty()) {
            sheet.dates << QString::fromUtf16(caption) + QStringLiteral(" ") + date;
        }
    }

    // The voucher's own customer is read afresh by number, since the billing record handed in may
    // belong to someone else. Without a number or a matching record only the handed name is
    // printed, with no address.
    const double customerNo = numberOf(in.header, u"TDenBase-TokuNo");
    const Record customer =
        customerNo > 0 ? readRecord(connection, QStringLiteral("SELECT * FROM TUserInfo WHERE [TUser-No]=?"),
                                    {customerNo})
                       : nullptr;
    if (customer != nullptr) {
        sheet.customer = personName(customer);
        sheet.customerAddress = postalAddress(customer);
    } else {
        sheet.customer = in.customerName;
    }
    const double billingNo = numberOf(in.billing, u"TUser-No");
    // The billing block appears only when another party pays. When both numbers are 1001, billing
    // stays empty and pageHeader leaves its lines out.
    if (in.billing != nullptr && billingNo > 0 && billingNo != customerNo) {
        sheet.billing = personName(in.billing);
        sheet.billingAddress = postalAddress(in.billing);
    }

    sheet.plate = in.plateText;
    sheet.model = in.modelName;
    sheet.typeDesignation = fieldText(in.vehicle, u"TVehi-Katasiki");
    sheet.chassisNumber = fieldText(in.vehicle, u"TVehi-ShataiNo");
    // A reading of 0 counts as not recorded and leaves the mileage empty; 48000 becomes "48,000
    // km".
    if (const double km = numberOf(in.header, u"TDenBase-km"); km > 0) {
        sheet.mileage = gv::vb::format(km, u"#,##0") + QStringLiteral(" km");
    }

    // The store issues where the voucher has one, else the branch's own company.
    sheet.issuer = issuerLines(in.self, in.store);

    if (in.lines != nullptr) {
        gatherLines(*in.lines, sheet);
    }
    gatherClasses(in, connection, sheet);
    gatherTotals(in, type, sheet);
    gatherNotes(in, connection, sheet);
    return sheet;
}

// --- the layout ------------------------------------------------------------------------------

namespace {

using gv::report::Alignment;
using gv::report::Design;

// Layout measures are in twips, 20 to a point, so this margin is 36 points. Taking it off both
// sides of a width of 11,906 leaves 10,466 for the content.
constexpr double kMargin = 720;
constexpr double kWidth = kA4PortraitWidth - 2 * kMargin;
constexpr double kLineHeight = 280;
constexpr double kRowHeight = 260;

// The columns of a line: left, width, alignment.
struct Column {
    const char* name;
    const char16_t* caption;
    double left, width;
    Alignment align;
};
// Columns stand 50 apart, and the last takes the width that remains. The order must match the
// texts array in makeVoucherReport, which fills the boxes by index. Names need their leading F,
// because pageHeader swaps that letter for L to name the captions.
constexpr Column kColumns[] = {
    {"FKind", u"区分", 0, 600, Alignment::Left},
    {"FCode", u"コード", 650, 1100, Alignment::Left},
    {"FName", u"作業名・部品名", 1800, 4700, Alignment::Left},
    {"FQuantity", u"数量", 6550, 900, Alignment::Right},
    {"FUnitPrice", u"単価", 7500, 1400, Alignment::Right},
    {"FAmount", u"金額", 8950, kWidth - 8950, Alignment::Right},
};

// Writes the page header and returns its height. Customer and issuer run down side by side with a
// position each, advanced by the height that w.lines returns, so long texts move later ones down
// instead of printing over them.
double pageHeader(const VoucherSheet& s, DesignWriter& w) {
    w.section(u"PageHeader"_qs);
    w.label(u"LTitle"_qs, s.title, 0, 0, kWidth, 420, 18, Alignment::Centre, true);
    const double numberHeight =
        w.lines(u"LNumber"_qs, QStringLiteral("伝票種別 %1　　伝票番号 %2").arg(s.typeName, s.number), 0, 540,
                5600, 240, 10, 2);
    // Left empty because the text differs from page to page; on the finished pages it reads like
    // "1 頁".
    w.label(u"LPage"_qs, {}, 6000, 540, kWidth - 6000, 240, 9, Alignment::Right);
    // The customer on the left, the issuer on the right, each text given the lines it needs.
    double left = std::max(840.0, 540 + numberHeight + 60);
    left += w.lines(u"LAddress"_qs, s.customerAddress, 0, left, 5600, 240, 9, 4) + 20;
    left += w.lines(u"LCustomer"_qs, s.customer, 0, left, 5600, 340, 14, 3, Alignment::Left, true) + 60;
    if (!s.billing.isEmpty()) {
        left +=
            w.lines(u"LBilling"_qs, QStringLiteral("請求先　") + s.billing, 0, left, 5600, 240, 9, 3) + 20;
        left += w.lines(u"LBillingAddress"_qs, s.billingAddress, 0, left, 5600, 240, 9, 4) + 20;
    }
    // The issuer's column starts at a fixed 840, independent of the left one. Its first line is
    // the company name, hence larger and bold.
    double right = 840;
    for (int i = 0; i < s.issuer.size(); ++i) {
        right += w.lines(u"LIssuer%1"_qs.arg(i), s.issuer[i], 6000, right, kWidth - 6000, 230,
                         i == 0 ? 10 : 9, 2, Alignment::Left, i == 0);
    }
    // The block below starts under the longer of the two columns, but not above 2,100, so vouchers
    // with short texts keep the same layout. Only the right side needs 60 added, as the left
    // already ends with a gap.
    const double infoTop = std::max({2100.0, left, right + 60});
    w.label(u"LDates"_qs, s.dates.join(QStringLiteral("　")), 0, infoTop, kWidth, 240, 9);
    // Captions are added together with their values, so an unknown plate or model leaves no bare
    // caption behind.
    QStringList vehicle;
    if (!s.plate.isEmpty()) {
        vehicle << QStringLiteral("登録番号 ") + s.plate;
    }
    if (!s.model.isEmpty()) {
        vehicle << QStringLiteral("車種 ") + s.model;
    }
    QStringList vehicle2;
    if (!s.typeDesignation.isEmpty()) {
        vehicle2 << QStringLiteral("型式 ") + s.typeDesignation;
    }
    if (!s.chassisNumber.isEmpty()) {
        vehicle2 << QStringLiteral("車台番号 ") + s.chassisNumber;
    }
    if (!s.mileage.isEmpty()) {
        vehicle2 << QStringLiteral("走行距離 ") + s.mileage;
    }
    w.label(u"LVehicle"_qs, vehicle.join(QStringLiteral("　")), 0, infoTop + 280, kWidth, 240, 10);
    w.label(u"LVehicle2"_qs, vehicle2.join(QStringLiteral("　")), 0, infoTop + 540, kWidth, 240, 10);
    // Everything from here follows infoTop: at 2,100 the captions stand at 2,980, the rules at
    // 2,940 and 3,260, and the header ends at 3,320.
    const double captions = infoTop + 880;
    w.rule(u"LnCaptionTop"_qs, captions - 40, 2);
    for (const Column& c : kColumns) {
        w.label(u"L"_qs + QString::fromLatin1(c.name).mid(1), QString::fromUtf16(c.caption), c.left, captions,
                c.width, 240, 9, c.align == Alignment::Right ? Alignment::Right : Alignment::Left, true);
    }
    w.rule(u"LnCaptionBottom"_qs, captions + 280);
    return captions + 340;
}

// Writes classes and costs on the left and the totals on the right, each with its own running
// position, then the notes across the full width. Returns the height used.
double reportFooter(const VoucherSheet& s, DesignWriter& w) {
    w.section(u"ReportFooter"_qs);
    w.rule(u"LnFooterTop"_qs, 60, 2);
    double left = 160;
    // Writes one cell at the current left position, which it captures by reference and does not
    // advance. The caller adds the row's height after its last cell; adding it earlier would break
    // the row apart.
    auto leftRow = [&](const QString& name, const QString& caption, double x, double width, Alignment align,
                       bool bold = false) {
        w.label(name, caption, x, left, width, kRowHeight, 9, align, bold);
    };
    if (!s.classes.empty()) {
        leftRow(u"LClassCaption"_qs, QStringLiteral("分類別集計"), 0, 1800, Alignment::Left, true);
        leftRow(u"LClassBefore"_qs, QStringLiteral("金額"), 1850, 1200, Alignment::Right, true);
        leftRow(u"LClassDiscount"_qs, QStringLiteral("値引"), 3100, 1100, Alignment::Right, true);
        leftRow(u"LClassAmount"_qs, QStringLiteral("計"), 4250, 1300, Alignment::Right, true);
        left += kRowHeight;
        for (std::size_t i = 0; i < s.classes.size(); ++i) {
            const SheetClass& c = s.classes[i];
            const QString n = QString::number(i + 1);
            // A class name may wrap, so the row advances by the height returned here and not by
            // kRowHeight.
            const double height =
                w.lines(u"FClassName"_qs + n, c.name, 0, left, 1800, kRowHeight, 9, 2, Alignment::Left);
            leftRow(u"FClassBefore"_qs + n, amountText(c.beforeDiscount), 1850, 1200, Alignment::Right);
            leftRow(u"FClassDiscount"_qs + n,
                    c.discount == gv::Currency() ? QString() : amountText(c.discount), 3100, 1100,
                    Alignment::Right);
            leftRow(u"FClassAmount"_qs + n, amountText(c.amount), 4250, 1300, Alignment::Right);
            left += height;
        }
        left += 100;
    }
    // The name prefix keeps the item names of the two cost blocks apart, as in FStatutoryName1 and
    // FTaxedCostName1. An empty list writes no caption and takes no space.
    auto costs = [&](const char16_t* caption, const std::vector<SheetAmount>& items, const QString& name) {
        if (items.empty()) {
            return;
        }
        leftRow(name + u"Caption"_qs, QString::fromUtf16(caption), 0, 5550, Alignment::Left, true);
        left += kRowHeight;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const QString n = QString::number(i + 1);
            const double height =
                w.lines(name + u"Name"_qs + n, items[i].caption, 200, left, 3000, kRowHeight, 9, 2);
            leftRow(name + u"Amount"_qs + n, amountText(items[i].amount), 3250, 2300, Alignment::Right);
            left += height;
        }
        left += 100;
    };
    costs(u"諸費用（法定費用・非課税）", s.statutoryCosts, u"FStatutory"_qs);
    costs(u"諸費用（課税）", s.taxedCosts, u"FTaxedCost"_qs);

    double right = 160;
    for (std::size_t i = 0; i < s.totals.size(); ++i) {
        // The amount due is set off by a gap of 80 and a taller, bold row. Ten totals run from 160
        // over nine rows of 300 to 2,860, and the last one fills 2,940 to 3,280.
        const bool last = i + 1 == s.totals.size();
        const QString n = QString::number(i + 1);
        if (last) {
            right += 80;
        }
        const double height = last ? 340 : 300;
        const double size = last ? 12 : 10;
        w.label(u"FTotalCaption"_qs + n, s.totals[i].caption, 6000, right, 2400, height, size,
                Alignment::Left, last);
        w.label(u"FTotalAmount"_qs + n, amountText(s.totals[i].amount) + QStringLiteral(" 円"), 8450, right,
                kWidth - 8450, height, size, Alignment::Right, last);
        right += height;
    }
    // Notes span both columns, so they start below whichever reaches further down.
    double bottom = std::max(left, right) + 100;
    for (int i = 0; i < s.notes.size(); ++i) {
        bottom += w.lines(u"FNote%1"_qs.arg(i + 1), s.notes[i], 0, bottom, kWidth, 240, 9, 4) + 20;
    }
    return bottom + 60;
}

}  // namespace

// Builds the design first and the report from it. The page header repeats on every page, while the
// report footer with the totals comes once, after the last line.
std::unique_ptr<gv::report::Report> makeVoucherReport(const VoucherSheet& sheet, const QString& device) {
    Design d = a4PortraitDesign(QStringLiteral("ARQV2XD351"),
                                sheet.title + QStringLiteral(" No.") + sheet.number, kMargin);
    DesignWriter w(d, kWidth);
    const double header = pageHeader(sheet, w);
    w.section(u"Detail"_qs);
    // Each column's box is placed once, without text, and serves all lines. It starts 5 down and
    // is 270 high, which ends it at 275, inside the row of 280.
    for (const Column& c : kColumns) {
        // A line's name of its column's full length takes two lines of the row.
        w.box(QString::fromLatin1(c.name), c.left, 5, c.width, c.align, kLineHeight - 10);
    }
    const double footer = reportFooter(sheet, w);
    // Set only now because both heights are results of writing the sections.
    d.sections = {{u"PageHeader"_qs, header}, {u"Detail"_qs, kLineHeight}, {u"ReportFooter"_qs, footer}};

    LineReport<SheetLine> made = makeLineReport<SheetLine>(
        d, device, sheet.lines, [](gv::report::Section& detail, const SheetLine& line) {
            // Same order as kColumns: the loop pairs text and box by index, so a column added or
            // moved there must be added or moved here too.
            const QString texts[] = {line.kind,     line.code,      line.name,
                                     line.quantity, line.unitPrice, line.amount};
            for (std::size_t i = 0; i < std::size(kColumns); ++i) {
                detail.control(QString::fromLatin1(kColumns[i].name))->Text = texts[i];
            }
        });
    made.report->initialize();
    return std::move(made.report);
}

}  // namespace garavio::prints
