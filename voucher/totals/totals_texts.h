#pragma once

#include <QString>

#include <cstdint>

#include "platform/ui/colour.h"
#include "platform/ui/env.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/num.h"
#include "platform/values/currency.h"
#include "platform/values/vb.h"
#include "voucher/voucher_dialogs.h"

namespace garavio::voucher {

// Messages, titles and values the totals dialog uses in more than one of its parts.
inline const QString kClosingTitle = QStringLiteral("伝票集計");
inline const QString kCostsBelowAllocation = QStringLiteral("諸費用金額が入金引当済額以下になりました。");
inline const QString kServiceBelowAllocation = QStringLiteral("整備金額が入金引当済額以下になりました。");
inline const QString kBillingBelowAllocation = QStringLiteral("請求金額が入金引当済額以下になりました。");

// The back colour of an amount box that is not marked.
inline constexpr gv::ui::OleColor kPlainColour = 0x00FFFFFF;

// The era combo and the era-year field of the date a closing answer names: -300 the deposit
// date, -100 the next inspection, -200 the next insurance expiry; -1 for any other answer.
inline int dateEraOf(std::int32_t answer) {
    return answer == -300 ? 1 : answer == -100 ? 2 : answer == -200 ? 3 : -1;
}
inline int dateYearOf(std::int32_t answer) {
    return answer == -300 ? 0 : answer == -100 ? 3 : answer == -200 ? 6 : -1;
}

// The amount a box shows; an empty box is 0.
inline gv::Currency amountOf(const gv::ui::Num& box) {
    return gv::vb::ccur(gv::vb::nz(box.Value(), 0));
}

// The whole yen of an amount, halves to even, in 64 bits: a voucher's totals may pass 2^31.
inline std::int64_t wholeYen(gv::Currency amount) {
    return gv::vb::clnglng(gv::value(amount));
}

// A cost's taxable flag as its record column holds it: a number, 1 taxable as the cost master
// marks it, 0 not (a Boolean would reach the save as the text "True").
inline int taxFlag(bool taxable) {
    return taxable ? 1 : 0;
}

}  // namespace garavio::voucher
