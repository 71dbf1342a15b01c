/*
 * Checks the dialog's fields, writes them into the voucher's records and brings two row tables
 * into line: the mechanic split and the billing apportionment. CheckAndAllocate leads: deposit and
 * dates first, then the fields, then the splits, which work from the totals and records just
 * written. EmploAnbun_Get reads the old sums and the mode that EmploAnbun_Setting needs to spread
 * the new totals. SeikyuAnbun_Check decides whether SeikyuAnbun_Setting may copy the voucher's
 * values into the party rows. Row 0 of both tables is the heading, so data starts at row 1.
 */
#include <QDate>
#include <QStringList>

#include <array>
#include <cmath>

#include "platform/suite/clsccol.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"
#include "voucher/grid_cells.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"
#include "voucher/totals/fqv2xd122_1.h"
#include "voucher/totals/totals_texts.h"

namespace garavio::voucher {

namespace {

gv::Value yen(std::int64_t whole) {
    return gv::value(gv::Currency::fromLong(whole));
}

// A row table's cell read as the text it shows, as a number.
gv::Currency cellAmount(const gv::ui::Grid& table, int row, const QString& key) {
    // A missing column, or text that is no number, counts as 0, so the sums can run over
    // incomplete rows.
    const int col = table.ColIndex(key);
    if (col < 0) {
        return {};
    }
    const gv::Value v = TextToValue(table.text(row, col));
    return gv::vb::isNumeric(v) ? gv::vb::ccur(v) : gv::Currency();
}

// The mechanic split's four quantities: cell key, and whether a rate of the mode allocates it.
struct Quantity {
    QString amountKey;
    QString rateKey;
    // True for the work amounts, allocated by rate in modes 1 and 2; false for the parts amounts,
    // allocated by rate in modes 1 and 3.
    bool workSide;
};
// The order work, work cost, parts, parts cost must match the arrays in EmploAnbun_Get and
// EmploAnbun_Setting, which are walked with the same index. A cost shares the rate of its sales
// amount.
const std::array<Quantity, 4> kQuantities = {{
    {QStringLiteral("TDenEmplo-SaKin"), QStringLiteral("TDenEmplo-SaRT"), true},
    {QStringLiteral("TDenEmplo-SaGen"), QStringLiteral("TDenEmplo-SaRT"), true},
    {QStringLiteral("TDenEmplo-BuKin"), QStringLiteral("TDenEmplo-BuRT"), false},
    {QStringLiteral("TDenEmplo-BuGen"), QStringLiteral("TDenEmplo-BuRT"), false},
}};

// The columns of an apportionment row that belong to the billing party itself.
const QStringList kPartyColumns = {
    QStringLiteral("TDenBase-No"),
    QStringLiteral("TDenBase-ANo"),
    QStringLiteral("TDenBase-SeikyuNo"),
    QStringLiteral("TDenBase-SeikyuFLG"),
    QStringLiteral("TDenBase-SeikyuDT"),
    QStringLiteral("TDenBase-JissekiFLG"),
    QStringLiteral("TDenBase-JissekiDT"),
    QStringLiteral("TDenBase-AnbunSeiRitu"),
    QStringLiteral("TDenBase-UriKei"),
    QStringLiteral("TDenBase-UriZeiGaku"),
    QStringLiteral("TDenBase-HikaZeiKei"),
    QStringLiteral("TDenBase-KaZeiKei"),
    QStringLiteral("TDenBase-HiyoZeiGaku"),
    // The party's name, what it is billed in all and what was allocated against it are its own
    // too, as the apportionment dialog shows them: the header's would give every party the
    // whole voucher's total under the customer's name.
    QStringLiteral("TDenBase-SeikyuNM"),
    QStringLiteral("TDenBase-TotalKin"),
    QStringLiteral("TDenBase-HIKIATE"),
};
// The amounts whose sum over the parties must equal the voucher's own. They also stand in
// kPartyColumns, so a split voucher's party amounts are not overwritten with the voucher's totals.
const QStringList kPartyAmounts = {
    QStringLiteral("TDenBase-UriKei"),      QStringLiteral("TDenBase-UriZeiGaku"),
    QStringLiteral("TDenBase-HikaZeiKei"),  QStringLiteral("TDenBase-KaZeiKei"),
    QStringLiteral("TDenBase-HiyoZeiGaku"),
};

}  // namespace

// Stores one date from its three boxes, or 0 when all parts are 0; on failure it returns the given
// code and leaves the column as it was. With needEra false, an unchosen era clears the date
// whatever its parts hold; with true, parts without an era are a failure.
std::int32_t FQV2XD122_1::dateInto(int era, int year, const QString& column, std::int32_t failure,
                                   bool needEra) {
    gv::ui::Combo& combo = *xCDen(era);
    if (!needEra && combo.ListIndex() < 0) {
        gcolDenBase->SetValue(column, 0);
        return 0;
    }
    const std::int32_t y = gv::vb::clng(xNDate(year)->Value());
    const std::int32_t m = gv::vb::clng(xNDate(year + 1)->Value());
    const std::int32_t d = gv::vb::clng(xNDate(year + 2)->Value());
    if (y == 0 && m == 0 && d == 0) {
        gcolDenBase->SetValue(column, 0);
        return 0;
    }
    // Parts without an era are no date.
    if (combo.ListIndex() < 0) {
        return failure;
    }
    const std::int32_t code = combo.ItemData(combo.ListIndex());
    if (!mclsSysHelper->IsEraDateValid(code, y, m, d)) {
        return failure;
    }
    // Only the western year is taken from the conversion; month and day go into the QDate as
    // typed. QDate then refuses a day its month does not have, such as 30 February.
    const std::int32_t western = mclsSysHelper->EraToDate(code, y, m, d);
    if (western < 1) {
        return failure;
    }
    const QDate date(western, m, d);
    if (!date.isValid()) {
        return failure;
    }
    gcolDenBase->SetValue(column, gv::value(gv::OaDate::fromDate(date)));
    return 0;
}

std::int32_t FQV2XD122_1::CheckAndAllocate(std::int32_t lngFlag) {
    if (CheckDeposit(1) != 0) {
        return -400;
    }
    // Nothing is written before the deposit has passed. The dates are stored one after the other,
    // so when the second fails the first is already in the record, while the remaining fields are
    // untouched.
    if (const std::int32_t failed = dateInto(1, 0, QStringLiteral("TDenBase-NyukinDT"), -300, true);
        failed != 0) {
        return failed;
    }
    if (const std::int32_t failed = dateInto(2, 3, QStringLiteral("TDenBase-ShakenDT"), -100, false);
        failed != 0) {
        return failed;
    }
    if (const std::int32_t failed = dateInto(3, 6, QStringLiteral("TDenBase-JibaiDT"), -200, false);
        failed != 0) {
        return failed;
    }
    // DataField names the record column a control belongs to; a control without one is not stored.
    // A combo without a choice is stored as 0.
    for (gv::ui::Combo* combo : xCDen.all()) {
        if (!combo->DataField().isEmpty()) {
            gcolDenBase->SetValue(combo->DataField(),
                                  combo->ListIndex() < 0 ? 0 : combo->ItemData(combo->ListIndex()));
        }
    }
    for (gv::ui::Num* box : xNSeikyu.all()) {
        if (!box->DataField().isEmpty()) {
            gcolDenBase->SetValue(box->DataField(), gv::vb::cdbl(box->Value()));
        }
    }
    for (gv::ui::Field* field : xFSeikyu.all()) {
        if (!field->DataField().isEmpty()) {
            gcolDenBase->SetValue(field->DataField(), field->Text());
        }
    }
    std::int64_t work = 0, workCost = 0, parts = 0, partsCost = 0;
    for (int n = 1; n <= 20; ++n) {
        gcolDenSum->SetValue(numbered(u"TDenSum-Per", n), gv::vb::cdbl(xNPer(n)->Value()));
        gcolDenSum->SetValue(numbered(u"TDenSum-Nebiki", n), gv::vb::cdbl(xNNeb(n)->Value()));
        gcolDenSum->SetValue(numbered(u"TDenSum-Ato", n), gv::vb::cdbl(xNUri(n)->Value()));
        // Rows 1 to 10 are work and rows 11 to 20 are parts. The costs in xNGen are only added up
        // for the mechanic split and are not written to the record here.
        std::int64_t& sales = n <= 10 ? work : parts;
        std::int64_t& cost = n <= 10 ? workCost : partsCost;
        sales = wholeYen(gv::Currency::fromLong(sales) + amountOf(*xNUri(n)));
        cost = wholeYen(gv::Currency::fromLong(cost) + amountOf(*xNGen(n)));
    }
    for (int n = 1; n <= 10; ++n) {
        gcolDenHiyo->SetValue(numbered(u"TDenHiyo-Gaku", n), gv::vb::cdbl(xNSyohi(n)->Value()));
        // The caption of the label is itself the state: a row is taxable exactly when it reads 課税.
        gcolDenHiyo->SetValue(numbered(u"TDenHiyo-Flg", n),
                              taxFlag(xFSZei(n)->Caption() == QStringLiteral("課税")));
    }

    std::int32_t result = 0;
    if (gvsTDenEmploInfo != nullptr) {
        std::int64_t oldWork = 0, oldWorkCost = 0, oldParts = 0, oldPartsCost = 0;
        // The old sums and the row count must be taken before EmploAnbun_Setting, which overwrites
        // the amounts and, in modes 98 and 99, cuts the table to one row.
        const std::int32_t mode = EmploAnbun_Get(oldWork, oldWorkCost, oldParts, oldPartsCost);
        const int rowsBefore = gvsTDenEmploInfo->Rows() - 1;
        EmploAnbun_Setting(mode, work, workCost, parts, partsCost, oldWork, oldWorkCost, oldParts,
                           oldPartsCost);
        // With a single mechanic the new totals pass over to him without a word. Only a split
        // between two or more, which the user has set up, calls for a message and a stopped close.
        if (mode == 98 && rowsBefore >= 2) {
            tell(QStringLiteral("担当者按分→主メカ変更により再設定してください。"), kClosingTitle);
            result = 999;
        } else if (mode >= 0 && mode <= 3 && lngFlag == 1 && rowsBefore >= 2) {
            QString labels;
            const std::array<std::pair<std::int64_t, std::int64_t>, 4> changes = {
                {{work, oldWork}, {workCost, oldWorkCost}, {parts, oldParts}, {partsCost, oldPartsCost}}};
            const std::array<QString, 4> names = {QStringLiteral("《作業》"), QStringLiteral("《作業原価》"),
                                                  QStringLiteral("《部品》"), QStringLiteral("《部品原価》")};
            // Names each quantity that differs, so a change in work and parts alone lists those
            // two.
            for (int i = 0; i < 4; ++i) {
                if (changes[i].first != changes[i].second) {
                    labels += names[i];
                }
            }
            if (!labels.isEmpty()) {
                tell(QStringLiteral("担当者按分→") + labels + QStringLiteral("を変更しました。"),
                     kClosingTitle);
                result = 999;
            }
        }
    }
    if (gvsTDenBaseSInfo != nullptr) {
        const int rows = gvsTDenBaseSInfo->Rows();
        // Two rows are the heading and one party, who simply takes over the voucher's values with
        // no check.
        if (rows == 2) {
            SeikyuAnbun_Setting(rows);
        } else if (rows > 2) {
            if (SeikyuAnbun_Check() == 0) {
                SeikyuAnbun_Setting(rows);
            } else {
                // This replaces a 999 from the mechanic split and leaves the party rows as they
                // are, for the user to apportion again.
                result = 9999;
            }
        }
    }
    return result;
}

// Adds up the amounts now in the split and answers how new totals are to be spread: 99 for no
// rows, 98 when row 1 is not the voucher's main mechanic, 1 when both work and parts have rates, 2
// for work only, 3 for parts only and 0 for neither. With 98 and 99 the sums are left as the
// caller set them. The table must exist.
std::int32_t FQV2XD122_1::EmploAnbun_Get(std::int64_t& oldWork, std::int64_t& oldWorkCost,
                                         std::int64_t& oldParts, std::int64_t& oldPartsCost) {
    gv::ui::Grid& table = *gvsTDenEmploInfo;
    if (table.Rows() < 2) {
        return 99;
    }
    const int mechanic = table.ColIndex(QStringLiteral("TDenEmplo-MechaCD"));
    const double mainMechanic = mechanic < 0 ? 0 : gv::vb::cdbl(gv::vb::nz(table.data(1, mechanic), 0));
    if (mainMechanic != dblOf(gcolDenBase, u"TDenBase-MechaCD")) {
        return 98;
    }
    std::array<std::int64_t*, 4> sums = {&oldWork, &oldWorkCost, &oldParts, &oldPartsCost};
    for (std::int64_t* sum : sums) {
        *sum = 0;
    }
    gv::Currency workRate, partsRate;
    for (int row = 1; row < table.Rows(); ++row) {
        for (int q = 0; q < 4; ++q) {
            *sums[q] =
                wholeYen(gv::Currency::fromLong(*sums[q]) + cellAmount(table, row, kQuantities[q].amountKey));
        }
        // Amounts count from every row, but rates only from rows that name a mechanic.
        if (mechanic >= 0 && !table.text(row, mechanic).isEmpty()) {
            workRate += cellAmount(table, row, QStringLiteral("TDenEmplo-SaRT"));
            partsRate += cellAmount(table, row, QStringLiteral("TDenEmplo-BuRT"));
        }
    }
    const bool byWork = workRate != gv::Currency();
    const bool byParts = partsRate != gv::Currency();
    return byWork && byParts ? 1 : byWork ? 2 : byParts ? 3 : 0;
}

// Brings the split to the new totals, with row 1, the main mechanic, taking whatever the other
// rows do not. Modes 98 and 99 drop the old split altogether; the others keep the rows and change
// only the amounts.
void FQV2XD122_1::EmploAnbun_Setting(std::int32_t mode, std::int64_t work, std::int64_t workCost,
                                     std::int64_t parts, std::int64_t partsCost, std::int64_t oldWork,
                                     std::int64_t oldWorkCost, std::int64_t oldParts,
                                     std::int64_t oldPartsCost) {
    gv::ui::Grid& table = *gvsTDenEmploInfo;
    if (mode == 98 || mode == 99) {
        // One row, for the main mechanic, carrying the whole voucher.
        table.setRows(2);
        setKeyedCell(table, 1, QStringLiteral("TDenEmplo-No"), dblOf(gcolDenBase, u"TDenBase-No"));
        setKeyedCell(table, 1, QStringLiteral("TDenEmplo-ANo"), 0);
        setKeyedCell(table, 1, QStringLiteral("TDenEmplo-MechaCD"), lngOf(gcolDenBase, u"TDenBase-MechaCD"));
        // The rate is 100 only from 1 yen up. A total of 0 or below gets the rate 0, while the
        // amount itself is still carried in the row.
        setKeyedCell(table, 1, QStringLiteral("TDenEmplo-SaRT"), work >= 1 ? 100 : 0);
        setKeyedCell(table, 1, QStringLiteral("TDenEmplo-SaKin"), yen(work));
        setKeyedCell(table, 1, QStringLiteral("TDenEmplo-SaGen"), yen(workCost));
        setKeyedCell(table, 1, QStringLiteral("TDenEmplo-BuRT"), parts >= 1 ? 100 : 0);
        setKeyedCell(table, 1, QStringLiteral("TDenEmplo-BuKin"), yen(parts));
        setKeyedCell(table, 1, QStringLiteral("TDenEmplo-BuGen"), yen(partsCost));
        return;
    }
    const std::array<std::pair<std::int64_t, std::int64_t>, 4> totals = {
        {{work, oldWork}, {workCost, oldWorkCost}, {parts, oldParts}, {partsCost, oldPartsCost}}};
    for (int q = 0; q < 4; ++q) {
        const auto [total, old] = totals[q];
        // A quantity whose total has not changed keeps its present split, including amounts that
        // do not follow the rates.
        if (total == old) {
            continue;
        }
        const Quantity& quantity = kQuantities[q];
        // In mode 2, for example, both work amounts follow their rates while a changed parts
        // amount goes wholly to the main mechanic.
        const bool byRate = mode == 1 || (quantity.workSide ? mode == 2 : mode == 3);
        if (!byRate) {
            for (int row = 2; row < table.Rows(); ++row) {
                const int col = table.ColIndex(quantity.amountKey);
                if (col >= 0) {
                    // Value and shown text are both reset, because cellAmount reads the text: a
                    // cell with its old text would still count in the next sums.
                    table.setData(row, col, 0);
                    table.setText(row, col, QString());
                }
            }
            setKeyedCell(table, 1, quantity.amountKey, yen(total));
            continue;
        }
        // Every other mechanic takes his rate's share, cut to the yen; the main mechanic the rest.
        double others = 0;
        // A total of 10001 with rates 30 and 33 in rows 2 and 3 gives 3000 and 3300, leaving 3701
        // for row 1. The rate in row 1 is not read, so the rows add up to the total even when the
        // rates do not make 100.
        for (int row = 2; row < table.Rows(); ++row) {
            const double rate = cellAmount(table, row, quantity.rateKey).toDouble();
            const double share = std::trunc(rate / 100 * double(total));
            setKeyedCell(table, row, quantity.amountKey, share);
            others += share;
        }
        setKeyedCell(table, 1, quantity.amountKey, double(total) - others);
    }
}

// Answers 0 when each amount in kPartyAmounts, added over the parties, equals the voucher's: 6000
// and 4000 fit 10000 but not 10500. Otherwise it answers 1 if the parties have shares and 2 if
// they have none. It compares with gcolDenBase, so the dialog's fields must have been written
// there first.
std::int32_t FQV2XD122_1::SeikyuAnbun_Check() {
    gv::ui::Grid& table = *gvsTDenBaseSInfo;
    bool equal = true;
    for (const QString& key : kPartyAmounts) {
        gv::Currency sum;
        for (int row = 1; row < table.Rows(); ++row) {
            sum += cellAmount(table, row, key);
        }
        equal = equal && sum == curOf(gcolDenBase, key);
    }
    if (equal) {
        return 0;
    }
    gv::Currency rates;
    for (int row = 1; row < table.Rows(); ++row) {
        rates += cellAmount(table, row, QStringLiteral("TDenBase-AnbunSeiRitu"));
    }
    return rates != gv::Currency() ? 1 : 2;
}

// Copies the voucher's values into the party rows by column key, skipping columns the record does
// not have. A single party receives every such column; with more parties the columns in
// kPartyColumns are left alone and the rest go to all rows. The rows argument must be the table's
// own row count.
void FQV2XD122_1::SeikyuAnbun_Setting(int rows) {
    gv::ui::Grid& table = *gvsTDenBaseSInfo;
    for (int col = 0; col < table.Cols(); ++col) {
        const QString key = table.ColKey(col);
        if (key.isEmpty() || !gcolDenBase->Exists(key)) {
            continue;
        }
        if (rows == 2) {
            setKeyedCell(table, 1, key, gcolDenBase->GetValue(key));
        } else if (!kPartyColumns.contains(key, Qt::CaseInsensitive)) {
            for (int row = 1; row < table.Rows(); ++row) {
                setKeyedCell(table, row, key, gcolDenBase->GetValue(key));
            }
        }
    }
    // Done after the loop, which may have copied another share from the record into this cell: a
    // single party bears the whole voucher.
    if (rows == 2) {
        setKeyedCell(table, 1, QStringLiteral("TDenBase-AnbunSeiRitu"), 100);
    }
}

}  // namespace garavio::voucher
