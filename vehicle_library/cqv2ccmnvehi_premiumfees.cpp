// The compulsory-insurance premium and fee look-ups of the entry class.
#include "platform/db/recordset.h"
#include "vehicle_library/cqv2ccmnvehi.h"
#include "vehicle_library/lookup_session.h"
#include "vehicle_library/lookup_statements.h"

namespace garavio {

using vehicle::LookupSession;
using vehicle::wholeNumber;

// Answers the first column of the matching row, or 0. A missing row is reported to the user with
// the three keys, whereas the two fee look-ups below stay silent.
std::int32_t CQV2CCMNVEHI::GetJibaiValue(const gv::Value& vntJibaisekiCD, const gv::Value& vntJibaiBCD,
                                         const gv::Value& vntJibaiTuki) {
    const auto code = wholeNumber(vntJibaisekiCD);
    const auto category = wholeNumber(vntJibaiBCD);
    const auto months = wholeNumber(vntJibaiTuki);
    // Code and months must be positive, but the category need only be a whole number. Code 3,
    // category 0 and 24 months goes to the database; the same with 0 months returns 0 before a
    // session exists, so no message appears.
    if (!code || *code <= 0 || !months || *months <= 0 || !category) {
        return 0;
    }
    // Declared outside the lambda because a return inside it only ends the lambda. Each early exit
    // there leaves the answer at 0.
    std::int32_t premium = 0;
    LookupSession session(QStringLiteral("自賠責料金取得 - "),
                          QStringLiteral("自賠責料金の取得において予期しないエラーが発生しました。"));
    session.guarded([&] {
        if (!session.open()) {
            return;
        }
        gv::db::Recordset rs;
        rs.open(vehicle::jibaiStatement(*code, *category, *months), session.connection());
        if (rs.bof() || rs.eof()) {
            session.showMessage(QStringLiteral("自賠責料金の取得に失敗しました。\r\nJCD=%1 BCD=%2 T=%3")
                                    .arg(*code)
                                    .arg(*category)
                                    .arg(*months));
            return;
        }
        premium = vehicle::amountOf(rs.value(0));
    });
    return premium;
}

// A missing row answers 0 without a message, so the caller cannot tell it from a fee whose amount
// is 0.
std::int32_t CQV2CCMNVEHI::GetHiyoValue(const gv::Value& vntHiyoCD, const gv::Value& vntRyokinCL) {
    const auto code = wholeNumber(vntHiyoCD);
    const auto priceClass = wholeNumber(vntRyokinCL);
    // Price class 0 is accepted here, while a fee code of 0 is not.
    if (!code || *code <= 0 || !priceClass || *priceClass < 0) {
        return 0;
    }
    std::int32_t amount = 0;
    LookupSession session(QStringLiteral("諸費用料金取得 - "),
                          QStringLiteral("諸費用料金の取得において予期しないエラーが発生しました。"));
    session.guarded([&] {
        if (!session.open()) {
            return;
        }
        gv::db::Recordset rs;
        rs.open(vehicle::hiyoStatement(*code, *priceClass), session.connection());
        if (!rs.bof() && !rs.eof()) {
            amount = vehicle::amountOf(rs.value(0));
        }
    });
    return amount;
}

std::int32_t CQV2CCMNVEHI::GetHiyoValueZeiFlg(const gv::Value& vntHiyoCD, const gv::Value& vntRyokinCL,
                                              gv::Value* vntZeiFlg) {
    // Set before the arguments are checked, so that an invalid argument, a failed open or a
    // missing row leaves False and not the caller's old value. The pointer may be null when only
    // the amount is wanted.
    if (vntZeiFlg) {
        *vntZeiFlg = false;
    }
    const auto code = wholeNumber(vntHiyoCD);
    const auto priceClass = wholeNumber(vntRyokinCL);
    if (!code || *code <= 0 || !priceClass || *priceClass < 0) {
        return 0;
    }
    std::int32_t amount = 0;
    LookupSession session(
        QStringLiteral("諸費用料金取得 - "),
        QStringLiteral("諸費用料金・課税フラグの取得において予期しないエラーが発生しました。"));
    session.guarded([&] {
        if (!session.open()) {
            return;
        }
        gv::db::Recordset rs;
        rs.open(vehicle::hiyoZeiFlgStatement(*code, *priceClass), session.connection());
        if (rs.bof() || rs.eof()) {
            return;
        }
        // Both values are read by column name, so these names must match the ones
        // hiyoZeiFlgStatement selects.
        amount = vehicle::amountOf(rs.value(QStringLiteral("THiyoPrice-Value")));
        if (vntZeiFlg) {
            // Null when the fee has no row in the fee master.
            *vntZeiFlg = rs.value(QStringLiteral("THiyo-Zei"));
        }
    });
    return amount;
}

}  // namespace garavio
