#include "platform/ui/env.h"
#include "platform/ui/grid.h"
#include "platform/ui/num.h"
#include "voucher/dialogs/apportion_keys.h"
#include "voucher/dialogs/fqv2xd122_3.h"

// The recomputation of the apportionment: row 1 keeps what the further parties leave of the
// voucher's ratio, sales and tax, the column totals, the preparing and clearing of rows, and the
// reconciliation of loaded rows with the voucher's current amounts.

namespace garavio::voucher {

using namespace apportion_key;

void FQV2XD122_3::Anbun_Calc(std::int32_t& p) {
    gv::ui::Grid& grid = *vsTDenBaseInfo();
    KeyedCells cells(grid);
    const bool byRatio = mcurRituTotal != gv::Currency();
    gv::Currency ratios;
    gv::Currency sales;
    gv::Currency tax;
    for (int i = 2; i <= lastRow(); ++i) {
        cells.set(i, apportion_key::No, voucherNumberText(), voucherNumber());
        if (byRatio) {
            ratios += cells.amount(i, Ritu);
            if (cells.text(i, Ritu).isEmpty() && !cells.text(i, SeikyuNM).isEmpty() &&
                !cells.text(i, UriKei).isEmpty()) {
                std::int16_t mode = 1;
                AnbunRow_Clear(i, mode);
            }
        } else {
            cells.set(i, Ritu, QString(), 0);
        }
        sales += cells.amount(i, UriKei);
        tax += cells.amount(i, UriZei);
        if (i == p) {
            for (QStringView key : {Ritu, UriKei, UriZei}) {
                cells.setStored(i, key, gv::value(cells.amount(i, key)));
            }
        }
    }
    cells.setText(1, Ritu, byRatio ? ratioText(gv::value(mcurRituTotal - ratios)) : QString());

    // A rest past zero (below it, or above it on a reversal, whose amounts are below zero) is
    // taken back from the row just edited. With no edited row it stays in row 1 for the person
    // to see.
    auto keepRest = [&](QStringView key, gv::Currency whole, gv::Currency rest) {
        cells.setText(1, key, yenText(gv::value(rest)));
        const bool pastZero = whole < gv::Currency() ? rest > gv::Currency() : rest < gv::Currency();
        if (pastZero && p >= 1) {
            const gv::Currency cut = cells.amount(p, key) + rest;
            cells.set(p, key, yenText(gv::value(cut)), gv::value(cut));
            cells.setText(1, key, QString());
        }
    };
    keepRest(UriKei, voucherSales(), voucherSales() - sales);
    keepRest(UriZei, voucherTax(), voucherTax() - tax);

    auto billed = [&](int row) {
        const gv::Currency total =
            cells.amount(row, UriKei) + cells.amount(row, UriZei) + cells.amount(row, HiyoGaku);
        cells.set(row, TotalKin, yenText(gv::value(total)), gv::value(total));
    };
    if (p >= 1) {
        billed(p);
    }
    billed(1);
}

void FQV2XD122_3::ColSum_Calc() {
    KeyedCells cells(*vsTDenBaseInfo());
    constexpr std::pair<int, QStringView> kSums[] = {
        {4, Ritu}, {5, UriKei}, {6, UriZei}, {7, HiyoGaku}, {8, TotalKin}};
    gv::Currency totals[std::size(kSums)];
    for (const auto& [field, key] : kSums) {
        xNColSum(field)->setValue(gv::value(gv::Currency()));
    }
    for (int row = 1; row <= lastRow(); ++row) {
        for (size_t s = 0; s < std::size(kSums); ++s) {
            totals[s] += cells.amount(row, kSums[s].second);
        }
        gv::ui::Env::get().doEvents();
    }
    for (size_t s = 0; s < std::size(kSums); ++s) {
        xNColSum(kSums[s].first)->setValue(gv::value(totals[s]));
    }
    xNSum(12)->setValue(xNColSum(8)->Value());
}

void FQV2XD122_3::AnbunRow_Clear(std::int32_t row, std::int16_t& mode) {
    KeyedCells cells(*vsTDenBaseInfo());
    switch (mode) {
        case 0:
            cells.set(row, apportion_key::No, voucherNumberText(), voucherNumber());
            for (QStringView key : {Ritu, UriKei, UriZei, Hikiate}) {
                cells.set(row, key, QString(), 0);
            }
            break;
        case 1:
            for (QStringView key : {Ritu, UriKei, UriZei}) {
                cells.set(row, key, QString(), 0);
            }
            break;
        default:
            break;
    }
}

void FQV2XD122_3::reconcile() {
    KeyedCells cells(*vsTDenBaseInfo());
    const gv::Currency sales = voucherSales();
    const gv::Currency tax = voucherTax();
    const gv::Currency splitSales = gv::vb::amountOrZero(xNColSum(5)->Value());
    const gv::Currency splitTax = gv::vb::amountOrZero(xNColSum(6)->Value());
    const gv::Currency matched = gv::vb::amountOrZero(xNColSum(9)->Value());
    const gv::Currency billed = gv::vb::amountOrZero(xNSum(12)->Value());
    bool changed = false;

    if (sales > splitSales) {
        cells.setText(1, UriKei, yenText(gv::value(cells.amount(1, UriKei) + (sales - splitSales))));
        changed = true;
    }
    if (tax > splitTax) {
        cells.setText(1, UriZei, yenText(gv::value(cells.amount(1, UriZei) + (tax - splitTax))));
        changed = true;
    }
    if (!changed && matched == gv::Currency()) {
        if (sales < splitSales) {
            const gv::Currency rest = cells.amount(1, UriKei) - (splitSales - sales);
            cells.setText(1, UriKei, yenText(gv::value(rest)));
            if (rest < gv::Currency()) {
                // The voucher no longer covers the split: row 1 takes the whole voucher again.
                for (int row = 2; row <= lastRow(); ++row) {
                    for (QStringView key : {Ritu, UriKei, UriZei, TotalKin}) {
                        cells.set(row, key, QString(), QVariant());
                    }
                }
                cells.set(1, UriKei, yenText(gv::value(sales)), gv::value(sales));
                cells.set(1, UriZei, yenText(gv::value(tax)), gv::value(tax));
                cells.set(1, TotalKin, yenText(gv::value(voucherTotal())), gv::value(voucherTotal()));
            }
            changed = true;
        } else if (tax < splitTax) {
            cells.setText(1, UriZei, yenText(gv::value(cells.amount(1, UriZei) - (splitTax - tax))));
            changed = true;
        }
    } else if (!changed && voucherTotal() < billed) {
        // Receipts are matched and the voucher shrank below the split: every party goes back to
        // what it has paid, split by amount from now on so the parties keep those amounts.
        for (int row = lastRow(); row >= 2; --row) {
            cells.setText(row, Ritu, QString());
            const gv::Currency paid = cells.amount(row, Hikiate);
            if (paid > gv::Currency()) {
                cells.set(row, UriKei, yenText(gv::value(paid)), gv::value(paid));
            } else {
                // The earlier share goes with its text: typed again, it is a new entry that
                // the split takes, not an unchanged one left as typed.
                cells.set(row, UriKei, QString(), QVariant());
            }
            cells.set(row, UriZei, QString(), QVariant());
            cells.setText(row, TotalKin, cells.text(row, UriKei));
        }
        cells.setText(1, Ritu, QString());
        cells.setText(1, UriKei, yenText(gv::value(sales - cells.amount(1, Hikiate))));
        mcurRituTotal = gv::Currency();
        changed = true;
    }
    if (changed) {
        std::int32_t row = 1;
        Anbun_Calc(row);
        ColSum_Calc();
    }
}

}  // namespace garavio::voucher
