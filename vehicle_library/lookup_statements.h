#pragma once

#include <cstdint>
#include <optional>

#include <QString>

#include "platform/values/value.h"

namespace garavio::vehicle {

// A look-up argument as a whole number, or nullopt when it is no number or has a fraction. Only
// such numbers are put into statements and column names, so no argument text reaches SQL.
std::optional<std::int32_t> wholeNumber(const gv::Value& argument);

// The statements of the premium, fee and weight-tax look-ups, exactly as the suite database
// expects them (SQL Server dialect).
QString jibaiStatement(std::int32_t jibaisekiCd, std::int32_t jibaiBcd, std::int32_t months);
QString hiyoStatement(std::int32_t hiyoCd, std::int32_t ryokinCl);
QString hiyoZeiFlgStatement(std::int32_t hiyoCd, std::int32_t ryokinCl);
QString jyuryoZeiStatement(std::int32_t jyuryozeiCd, std::int32_t yukoNen, std::int32_t jikaKubun);
QString jyuryoZeiRowStatement(std::int32_t jyuryozeiCd);

// The engraving offices of the engraving-number picker, in their sort order.
QString dakokuListStatement();
// The address-expression codes of one of the block-number editor's three lists: 0 the codes
// 001-099 and those from 901 on, 1 the codes 101-146, 2 the codes 151-196.
QString adrExpCodeListStatement(int list);

// "TJyuryo" + years + "Y" + class: the rate column of a validity period and private/commercial class.
QString jyuryoZeiColumn(std::int32_t yukoNen, std::int32_t jikaKubun);

}  // namespace garavio::vehicle
