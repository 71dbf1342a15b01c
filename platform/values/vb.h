#pragma once

#include "platform/values/currency.h"
#include "platform/values/oa_date.h"
#include "platform/values/value.h"
#include "platform/values/vb_error.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

// Conversions, tests and formats of loosely typed values as the system's runtime (on a
// Japanese-locale desktop) performed them. Conversions that fail raise VbError (13 type
// mismatch, 6 overflow). Null converts leniently: "" as text, 0 as a number, date zero as
// a date, because the callers that read a missing row treat it as empty or 0.
namespace gv::vb {

enum class Kind { Empty, Null, Boolean, Integer, Long, Single, Double, Currency, Date, String, Other };
Kind kindOf(const Value& v);

bool isNull(const Value& v);
bool isEmpty(const Value& v);
// No date: Null, Empty, or a value whose date serial is not above 0 (date zero, 0, "", "0",
// or a text that is no date).
bool isNoDate(const Value& v);
// The runtime's numeric test: blanks, sign (leading, trailing or parentheses), thousands
// separators, a decimal point, an exponent (E or D), the yen sign, full-width forms, &H/&O.
bool isNumeric(QStringView text);
inline bool isNumeric(const QString& text) {
    return isNumeric(QStringView(text));
}
bool isNumeric(const Value& v);  // Empty and Boolean count; Null and dates do not
bool isDate(const Value& v);

QString cstr(const Value& v);
double cdbl(const Value& v);
Currency ccur(const Value& v);
std::int32_t clng(const Value& v);  // half to even
// The whole number of an amount beyond the 32-bit range (a Currency's whole yen): 64 bits,
// halves to even as clng.
std::int64_t clnglng(const Value& v);
std::int16_t cint(const Value& v);  // half to even
bool cbool(const Value& v);
OaDate cdate(const Value& v);
// The number a field or column holds where a sum or a test reads it: 0 for Null and for a
// value that is no number (a text that is none, a date).
double numberOrZero(const Value& v);
// The same reading as an amount (ccur) and as a whole number (clnglng, 64 bits, or clng, 32
// bits; halves to even): 0 where numberOrZero gives 0. A text is read as an operator types it
// ("1,234", full-width digits); a number beyond the type's range still raises overflow.
Currency amountOrZero(const Value& v);
std::int64_t wholeOrZero(const Value& v);
std::int32_t longOrZero(const Value& v);
// A text of one to fifteen ASCII digits, with a leading minus or none, read without the
// runtime's general parse (the number that parse gives); nullopt for any other text. Codes,
// prices and counts written as digits are read in bulk this way.
std::optional<std::int64_t> plainWholeNumber(QStringView text);

double fix(double x);                    // toward zero
double intFloor(double x);               // the runtime's Int: toward minus infinity
double round(double x, int digits = 0);  // half to even

// Operator text to a value: "" gives Integer 0, a numeric text Currency (four decimals,
// half to even: "1,234" -> 1234, "12.34567" -> 12.3457), any other text stays text.
Value textToValue(QStringView text);

// Three-way comparison: nullopt when Null is involved (Null satisfies no comparison).
// Numbers (Empty, Boolean as -1/0, dates as serials) compare numerically; a number and a
// numeric text compare numerically; otherwise a number sorts before a text; texts compare
// by character code.
std::optional<int> compare(const Value& a, const Value& b);
Value nz(const Value& v, const Value& ifNull);

// Number patterns of digit placeholders ("#,###", "#,##0", "##0.00", "0000", "#", ...):
// "#" shows a digit only when significant, "0" always, "," groups by thousands, "."
// places the point; rounding half away from zero; "" for 0 when no "0" is in the integer
// part. Date patterns: yyyy yy mm m dd d hh h nn n ss s, "mm" after h or before s is minutes,
// "/" and ":" as separators, \x and "..." literal. Null and Empty give "".
QString format(const Value& v, QStringView pattern);

}  // namespace gv::vb
