/*
 * Runs up to three queries for one voucher and returns at the first ground for refusal: not found,
 * deleted, itself a reversal, not a sale, already reversed. The order matters: a type 9 voucher is
 * also not a sale, so it has to be met before the general type check to get the message that names
 * the voucher it reverses.
 */
#include "voucher/reversal_refusal.h"

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_literal.h"
#include "platform/values/vb.h"

namespace garavio::voucher {

namespace {

constexpr std::int32_t kSale = 4;
constexpr std::int32_t kReversal = 9;

// A null counts as 0, so the message still gets a figure.
QString numberText(const gv::Value& value) {
    return gv::db::sqlNumber(gv::vb::cdbl(gv::vb::nz(value, 0)));
}

}  // namespace

QString reversalRefusal(gv::db::Connection& db, double number, bool holdSale) {
    const QString voucher = gv::db::sqlNumber(number);
    gv::db::Recordset sale;
    // With holdSale this read comes first, so that the search for reversals below runs with the
    // row already held.
    sale.open(
        QStringLiteral("SELECT [TDenBase-Type], [TDenBase-DlDate], [TDenBase-AkaDenNo] FROM TDenBaseInfo "
                       "WHERE [TDenBase-No] = ? AND [TDenBase-No2] = 0") +
            (holdSale ? db.holdRowsClause() : QString()),
        db, {number});
    if (sale.eof()) {
        return QStringLiteral("伝票番号 %1 の伝票はありません。赤伝を起こせません。").arg(voucher);
    }
    const std::int32_t type = gv::vb::clng(gv::vb::nz(sale.value(0), 0));
    if (gv::vb::cdbl(gv::vb::nz(sale.value(1), 0)) > 0) {
        return QStringLiteral("伝票番号 %1 は削除されています。削除された伝票の赤伝は起こせません。")
            .arg(voucher);
    }
    if (type == kReversal) {
        return QStringLiteral("伝票番号 %1 は伝票番号 %2 の赤伝です。赤伝の赤伝は起こせません。")
            .arg(voucher, numberText(sale.value(2)));
    }
    if (type != kSale) {
        gv::db::Recordset name;
        name.open(QStringLiteral("SELECT [TGuide-Title] FROM TGuide WHERE [TGuide-TitleNo] = 1003 AND "
                                 "[TGuide-Code] = ?"),
                  db, {type});
        // A type without a row in TGuide is described only as something other than a sale.
        const QString kind = name.eof() ? QStringLiteral("売上以外の") : gv::vb::cstr(name.value(0));
        return QStringLiteral("伝票番号 %1 は%2伝票です。赤伝は売上伝票にだけ起こせます。")
            .arg(voucher, kind);
    }
    // A deleted reversal takes nothing back: the sale may be reversed again.
    gv::db::Recordset reversals;
    // The 9 in this text is kReversal; the two have to change together.
    reversals.open(QStringLiteral("SELECT [TDenBase-No] FROM TDenBaseInfo WHERE [TDenBase-Type] = 9 AND "
                                  "[TDenBase-No2] = 0 AND [TDenBase-DlDate] = 0 AND [TDenBase-AkaDenNo] = ? "
                                  "ORDER BY [TDenBase-No]"),
                   db, {number});
    if (!reversals.eof()) {
        return QStringLiteral(
                   "伝票番号 %1 は既に赤伝（伝票番号 %2）で取り消されています。赤伝は一度だけ起こせます。")
            .arg(voucher, numberText(reversals.value(0)));
    }
    return {};
}

}  // namespace garavio::voucher
