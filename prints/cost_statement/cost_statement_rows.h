#pragma once

#include <QString>

#include <array>

#include "platform/values/value.h"

namespace garavio::prints {

class LayoutRows;

// The cost statement's own layout rows, filled after the tagged controls.

// The plate row: the row the office field's Tag names gets the plate as one text, whatever the
// four parts hold (all empty included), replacing the office name the tagged transfer put there.
void PlateRow(LayoutRows& rows, const QString& plateTag, const QString& office, const QString& classNumber,
              const QString& kana, const QString& serial);

// The six one-character rows of an amount, right-aligned in six places after blanks: 1234 gives
// " ", " ", "1", "2", "3", "4"; only the last six characters of a longer amount are kept; 0
// gives six blanks; a negative amount keeps its minus sign.
std::array<QString, 6> AmountDigits(const gv::Value& amount);

// The fifteen digit groups in the order they are filled: the amount field's index and the
// group's first row.
struct DigitGroup {
    int amountIndex;
    int firstRow;
};
inline constexpr std::array<DigitGroup, 15> kAmountDigitGroups{{{13, 16},
                                                                {0, 24},
                                                                {1, 31},
                                                                {2, 38},
                                                                {3, 47},
                                                                {4, 54},
                                                                {5, 61},
                                                                {6, 68},
                                                                {7, 74},
                                                                {8, 81},
                                                                {9, 88},
                                                                {10, 95},
                                                                {11, 103},
                                                                {12, 109},
                                                                {13, 115}}};

// Fills every digit group from the amounts (indexed as the statement's amount fields 0 to 13).
void AmountDigitRows(LayoutRows& rows, const std::array<gv::Value, 14>& amounts);

}  // namespace garavio::prints
