/*
 * Checks what was typed into the allocation grid and turns it into shares. After an edit a cell's
 * text is the new entry while its stored value is still the last accepted one, which the handlers
 * use to detect a change or to put the old entry back. Accepted ratios and amounts set the group's
 * mode where needed, then run Anbun_Calc, which brings the edited row's stored values up to date
 * and gives row 1 the remainder, and then ColSum_Calc. Work and parts switch between ratio and
 * amount independently, through mcurSaRituTotal and mcurBuRituTotal.
 */
#include "platform/ui/grid.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"
#include "voucher/dialogs/fqv2xd122_2.h"
#include "voucher/dialogs/mechanic_keys.h"
#include "voucher/entry_keys.h"
#include "voucher/mqv2xd122.h"

// Entry in the mechanic allocation grid: the characters each column takes, a mechanic typed by
// code, ratios and amounts turned into the row's shares, and the recomputation that keeps row 1
// the rest of each group.

namespace garavio::voucher {

using namespace mechanic_key;

namespace {

// A group of columns split together: its ratio, sales and cost columns and the voucher's totals.
struct Group {
    QStringView ratio;
    QStringView sales;
    QStringView cost;
    int salesTotal;  // index of the xNSum field
    int costTotal;
    std::int16_t clearMode;
};

constexpr Group kWork{SaRT, SaKin, SaGen, 0, 1, 1};
constexpr Group kParts{BuRT, BuKin, BuGen, 2, 3, 2};

}  // namespace

// Setting keyAscii to 0 swallows the character. Row 1's name takes only Enter, so the main
// mechanic can't be typed over; ratios accept a decimal point, amounts don't. Since the filter
// sees one character at a time, the edit handlers still have to check the finished text.
void FQV2XD122_2::vsTDenEmploInfo_KeyPressEdit(int row, int col, int& keyAscii) {
    KeyedCells cells(*vsTDenEmploInfo());
    // The codes 37, 39 and 40 pass as the arrow keys they are elsewhere.
    const bool control = keyAscii == 8 || keyAscii == 13 || keyAscii == 37 || keyAscii == 39;
    bool passes = false;
    if (col == cells.col(MechaNM)) {
        passes = row == 1 ? keyAscii == 13
                          : isDigit(keyAscii) || keyAscii == 13 || keyAscii == 37 || keyAscii == 39 ||
                                keyAscii == 40;
    } else if (col == cells.col(SaRT) || col == cells.col(BuRT)) {
        passes = control || isDigit(keyAscii) || keyAscii == '-' || keyAscii == '.';
    } else {
        passes = control || isDigit(keyAscii) || keyAscii == '-';
    }
    if (!passes) {
        keyAscii = 0;
    }
}

void FQV2XD122_2::vsTDenEmploInfo_AfterEdit(int row, int col) {
    const QString key = vsTDenEmploInfo()->ColKey(col);
    if (key == MechaNM) {
        mechanicEdited(row, col);
    } else if (key == SaRT || key == BuRT) {
        ratioEdited(row, col);
    } else if (key == SaKin || key == SaGen || key == BuKin || key == BuGen) {
        amountEdited(row, col);
    }
}

void FQV2XD122_2::mechanicEdited(int row, int /*col*/) {
    KeyedCells cells(*vsTDenEmploInfo());
    const QString text = cells.text(row, MechaNM);
    auto previousBack = [&] { cells.setText(row, MechaNM, gv::vb::cstr(cells.stored(row, MechaNM))); };
    if (text.isEmpty() || !isNumberText(text)) {
        previousBack();  // only "削除" removes a mechanic; "1'2" is no mechanic's code
        return;
    }
    // A code beyond the range of a mechanic's code finds no one.
    const std::int64_t typed = gv::vb::clnglng(TextToValue(text));
    // The value is narrowed only if it survives the round trip: 4294967297 would otherwise wrap to
    // 1 and find the wrong mechanic. The row's own code is hidden in the list as well, so retyping
    // it merely restores the name.
    const std::int32_t code = typed == std::int32_t(typed) ? MechaNavi_FindCode(std::int32_t(typed)) : 0;
    if (code == 0) {
        previousBack();  // no such mechanic, or one already placed
        return;
    }
    const gv::ui::Grid& list = *vsNavi(0);
    // Relies on MechaNavi_FindCode having made the found row the list's current one.
    placeMechanic(row, code, list.text(list.Row(), 0));
}

// Shared by typed codes and list choices. The old code is read and shown again in the list before
// the new one overwrites it; in the other order the replaced mechanic would stay hidden. The
// shares belonged to the previous mechanic, so they are emptied.
void FQV2XD122_2::placeMechanic(int row, std::int32_t code, const QString& name) {
    KeyedCells cells(*vsTDenEmploInfo());
    MechaNavi_Hide(gv::vb::clng(gv::vb::nz(cells.stored(row, MechaCD), 0)), false);
    cells.set(row, MechaCD, QString::number(code), code);
    cells.set(row, MechaNM, name, name);
    MechaNavi_Hide(code, true);
    AnbunRow_Clear(row, 0);
}

void FQV2XD122_2::ratioEdited(int row, int col) {
    KeyedCells cells(*vsTDenEmploInfo());
    const Group& group = vsTDenEmploInfo()->ColKey(col) == SaRT ? kWork : kParts;
    const QVariant raw = cells.stored(row, group.ratio);
    const QString text = cells.text(row, group.ratio);
    if (cells.text(row, MechaNM).isEmpty()) {
        cells.setText(row, group.ratio, QString());
        return;
    }
    if (text.count(u'.') > 1 || !isNumberText(text)) {
        // A second point, or no number ("-", "1-2"): the previous ratio comes back.
        cells.setText(row, group.ratio,
                      gv::vb::amountOrZero(raw) != gv::Currency() ? ratioText(raw) : QString());
        return;
    }
    const gv::Currency value = gv::vb::amountOrZero(text);
    // Compared as formatted text, so a difference that the ratio's format doesn't show counts as
    // no change.
    if (ratioText(raw) == ratioText(gv::value(value))) {
        return;
    }
    const QString rest = cells.text(1, group.ratio);
    // A ratio can't exceed what row 1 shows: with 70 there, typing 80 empties the cell, as does
    // typing zero. In amount mode row 1 shows no ratio, so this limit doesn't apply.
    if ((!rest.isEmpty() && value > gv::vb::amountOrZero(rest)) ||
        ratioText(gv::value(value)) == ratioText(0)) {
        cells.setText(row, group.ratio, QString());
    } else {
        cells.setText(row, group.ratio, ratioText(gv::value(value)));
    }
    const gv::Currency percent = cells.amount(row, group.ratio);
    const gv::Currency salesTotal = gv::vb::amountOrZero(xNSum(group.salesTotal)->Value());
    const gv::Currency costTotal = gv::vb::amountOrZero(xNSum(group.costTotal)->Value());
    if (salesTotal == gv::Currency()) {
        // Nothing to split in this group: the ratio and its shares are emptied.
        for (QStringView key : {group.ratio, group.sales, group.cost}) {
            cells.setText(row, key, QString());
        }
    } else {
        // With a sales total of 10000, a ratio of 30 gives this row 3000. Setting the base to 100
        // puts the group in ratio mode, and Anbun_Calc then leaves row 1 with 70 and 7000. The
        // base must be set before that call, or the ratio just typed would be wiped.
        cells.setText(row, group.sales, yenText(gv::value(shareOf(percent, salesTotal))));
        (group.clearMode == kWork.clearMode ? mcurSaRituTotal : mcurBuRituTotal) =
            gv::Currency::fromLong(100);
        cells.setText(
            row, group.cost,
            costTotal == gv::Currency() ? QString() : yenText(gv::value(shareOf(percent, costTotal))));
    }
    Anbun_Calc(row);
    ColSum_Calc();
}

void FQV2XD122_2::amountEdited(int row, int col) {
    KeyedCells cells(*vsTDenEmploInfo());
    const QString key = vsTDenEmploInfo()->ColKey(col);
    const QVariant raw = cells.stored(row, key);
    const QString text = cells.text(row, key);
    if (cells.text(row, MechaNM).isEmpty()) {
        cells.setText(row, key, QString());
        return;
    }
    auto rawBack = [&] {
        cells.setText(row, key, gv::vb::amountOrZero(raw) != gv::Currency() ? yenText(raw) : QString());
    };
    if (!isNumberText(text)) {
        rawBack();  // "-" or "1-2": no amount
        return;
    }
    const gv::Currency value = gv::vb::amountOrZero(text);
    const QString whole = gv::vb::format(gv::value(value), u"#0");
    // Only whole amounts are compared; retyping the same figure returns before any mode switch or
    // recomputation.
    if (gv::vb::format(gv::value(gv::vb::amountOrZero(raw)), u"#0") == whole) {
        return;
    }
    // Amounts stay below nine digits: 100000000 or more brings the previous amount back.
    if (gv::vb::amountOrZero(whole) >= gv::Currency::fromLong(100000000)) {
        rawBack();
    } else {
        // The entry is held against the voucher total of its own column. If that is 10000, typing
        // 10000 is accepted, while 12000 or zero empties the cell.
        const int total = key == SaKin ? 0 : key == SaGen ? 1 : key == BuKin ? 2 : 3;
        if (gv::vb::amountOrZero(whole) == gv::Currency() ||
            value > gv::vb::amountOrZero(xNSum(total)->Value())) {
            cells.setText(row, key, QString());
        } else {
            cells.setText(row, key, yenText(gv::value(value)));
            // Only a sales amount switches its group to amount mode, where Anbun_Calc empties the
            // ratios. A cost can therefore be adjusted while the group's ratios stay.
            if (key == SaKin) {
                mcurSaRituTotal = gv::Currency();
            } else if (key == BuKin) {
                mcurBuRituTotal = gv::Currency();
            }
        }
    }
    Anbun_Calc(row);
    ColSum_Calc();
}

// Row 1 is never summed, only derived, so rounding differences in the other rows' shares end up
// there. With a total of 10000 and rows of 3000 and 2000 it shows 5000.
void FQV2XD122_2::Anbun_Calc(std::int32_t editedRow) {
    KeyedCells cells(*vsTDenEmploInfo());
    gv::Currency workRatios;
    gv::Currency partsRatios;
    gv::Currency sums[4];
    constexpr QStringView kAmounts[] = {SaKin, SaGen, BuKin, BuGen};
    for (int i = 2; i <= lastRow(); ++i) {
        cells.set(i, mechanic_key::ANo, QString::number(i - 1), i - 1);
        // Runs before the amounts are summed, so shares dropped here no longer reduce row 1. This
        // is also how rows filled by amount lose their shares when another row's ratio switches
        // the group to ratio mode.
        auto splitGroup = [&](const Group& group, gv::Currency base, gv::Currency& ratios) {
            if (base != gv::Currency()) {
                ratios += cells.amount(i, group.ratio);
                // In ratio mode an amount without a ratio is dropped.
                if (!cells.text(i, group.sales).isEmpty() && !cells.text(i, MechaNM).isEmpty() &&
                    cells.text(i, group.ratio).isEmpty()) {
                    AnbunRow_Clear(i, group.clearMode);
                }
            } else {
                cells.set(i, group.ratio, QString(), 0);
            }
        };
        splitGroup(kWork, mcurSaRituTotal, workRatios);
        splitGroup(kParts, mcurBuRituTotal, partsRatios);
        for (int a = 0; a < 4; ++a) {
            sums[a] += cells.amount(i, kAmounts[a]);
        }
        // Only the edited row's stored values are renewed, which makes this entry the one later
        // edits are compared with.
        if (i == editedRow) {
            for (QStringView key : {SaRT, SaKin, SaGen, BuRT, BuKin, BuGen}) {
                cells.setStored(i, key, gv::value(cells.amount(i, key)));
            }
        }
    }
    cells.setText(
        1, SaRT,
        mcurSaRituTotal != gv::Currency() ? ratioText(gv::value(mcurSaRituTotal - workRatios)) : QString());
    cells.setText(
        1, BuRT,
        mcurBuRituTotal != gv::Currency() ? ratioText(gv::value(mcurBuRituTotal - partsRatios)) : QString());
    for (int a = 0; a < 4; ++a) {
        const gv::Currency rest = gv::vb::amountOrZero(xNSum(a)->Value()) - sums[a];
        cells.setText(1, kAmounts[a], yenText(gv::value(rest)));
        // The edited row gives up what the others leave no room for; with none edited (after
        // a deletion) a negative rest stays shown in row 1.
        if (rest < gv::Currency() && editedRow >= 2) {
            // The rest is negative here, so adding it lowers the share. With a total of 10000,
            // 6000 in row 2 and 5000 just typed in row 3, the rest is -1000: row 3 is cut to 4000
            // and row 1 becomes empty.
            const gv::Currency cut = cells.amount(editedRow, kAmounts[a]) + rest;
            cells.set(editedRow, kAmounts[a], yenText(gv::value(cut)), gv::value(cut));
            cells.setText(1, kAmounts[a], QString());
        }
    }
}

void FQV2XD122_2::AnbunRow_Clear(std::int32_t row, std::int16_t mode) {
    KeyedCells cells(*vsTDenEmploInfo());
    auto empty = [&](std::initializer_list<QStringView> keys) {
        for (QStringView key : keys) {
            // The stored value goes to 0 along with the text, so typing the former figure again
            // counts as a change and is computed afresh.
            cells.set(row, key, QString(), 0);
        }
    };
    switch (mode) {
        case 0:
            cells.set(row, mechanic_key::No, gv::vb::cstr(voucherNumber()), voucherNumber());
            cells.set(row, mechanic_key::ANo, QString::number(row - 1), row - 1);
            empty({SaRT, SaKin, SaGen, BuRT, BuKin, BuGen});
            break;
        case 1:
            empty({SaRT, SaKin, SaGen});
            break;
        case 2:
            empty({BuRT, BuKin, BuGen});
            break;
        default:
            break;
    }
}

}  // namespace garavio::voucher
