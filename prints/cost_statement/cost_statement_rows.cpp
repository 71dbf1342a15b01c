/*
 * Fills layout rows with the number plate as one text and with amounts spread one character to a
 * row. AmountDigitRows takes the groups of kAmountDigitGroups in turn, has AmountDigits cut the
 * amount into six characters and writes them to six consecutive rows.
 */
#include "prints/cost_statement/cost_statement_rows.h"

#include "platform/suite/sys_helper.h"
#include "platform/values/vb.h"
#include "prints/template/print_layout.h"

namespace garavio::prints {

void PlateRow(LayoutRows& rows, const QString& plateTag, const QString& office, const QString& classNumber,
              const QString& kana, const QString& serial) {
    // A result of 0 means no row has this tag, so nothing is written.
    if (rows.findRow(plateTag) == 0) {
        return;
    }
    const QString plate = gv::suite::SysHelper::PlateText(&office, &classNumber, &kana, &serial);
    rows.setRow(plateTag, plate);
}

std::array<QString, 6> AmountDigits(const gv::Value& amount) {
    // The six blanks in front guarantee six characters even when "#" gives an empty text for zero,
    // so at(i) stays in range.
    const QString text =
        (QStringLiteral("      ") + gv::vb::format(gv::value(gv::vb::ccur(amount)), u"#")).right(6);
    std::array<QString, 6> digits;
    for (int i = 0; i < 6; ++i) {
        digits[std::size_t(i)] = text.at(i);
    }
    return digits;
}

void AmountDigitRows(LayoutRows& rows, const std::array<gv::Value, 14>& amounts) {
    // Amount 13 is printed twice, in rows 16 to 21 and 115 to 120.
    for (const DigitGroup& group : kAmountDigitGroups) {
        const std::array<QString, 6> digits = AmountDigits(amounts[std::size_t(group.amountIndex)]);
        for (int i = 0; i < 6; ++i) {
            rows.setRow(QString::number(group.firstRow + i), digits[std::size_t(i)]);
        }
    }
}

}  // namespace garavio::prints
