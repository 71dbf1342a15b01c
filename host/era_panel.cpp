/*
 * Runs three conversions on typed values: a date to era text and fields, era fields back to a
 * date, and the rounding of an amount. The era routines work on form controls, not plain values,
 * so each press builds a fresh EraControls, lets the routine read or fill it, and turns the
 * outcome into text. No result is kept between presses; only the visible fields hold state.
 */
#include "era_panel.h"

#include "foundation/era_fields.h"
#include "foundation/sys_round_amount.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/combo.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace garavio::host {

namespace {

// The era controls a form would hand the routines, kept off screen: an era combo filled as
// the forms fill it (newest era first, item data the era code) and the three number fields.
struct EraControls {
    EraControls() {
        const auto eras = gv::suite::SysHelper::eras();
        for (auto era = eras.rbegin(); era != eras.rend(); ++era) {
            combo.AddItem(era->mark.toString(), era->code);
        }
    }
    gv::ui::Combo combo;
    gv::ui::Num year;
    gv::ui::Num month;
    gv::ui::Num day;
};

}  // namespace

EraPanel::EraPanel(Reporter report, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("和暦・端数処理"));
    const Columns columns = twoColumns(this);

    QFormLayout* toEra = addSection(columns.left, QStringLiteral("日付から和暦"));
    auto* date =
        addDateField(toEra, QStringLiteral("日付"), QStringLiteral("2019/05/01"), QStringLiteral("date"));
    onPress(addAnswerRow(toEra, QStringLiteral("和暦"), QStringLiteral("eraText")), report, [=] {
        const gv::suite::SysHelper helper;
        const gv::OaDate day = gv::vb::cdate(fieldValue(date));
        EraControls fields;
        // Fills the four controls, so it has to run before the answer below reads them. For
        // 2019/05/01, the first day of Reiwa, the year is 1, the month 5 and the day 1.
        DateToEraFields(helper, day, fields.combo, fields.year, fields.month, fields.day);
        // The call with three strings fills %1 to %3 in one pass. Each later call fills the lowest
        // marker left, so the order of the calls decides which number is the year, the month and
        // the day.
        return QStringLiteral("%1 / %2 (欄: %3 %4年 %5月 %6日)")
            .arg(DateToEraText(helper, day, 1), DateToEraText(helper, day, 0), fields.combo.Text())
            .arg(fields.year.Value().toInt())
            .arg(fields.month.Value().toInt())
            .arg(fields.day.Value().toInt());
    });

    QFormLayout* toDate = addSection(columns.left, QStringLiteral("和暦から日付"));
    auto* era = new QComboBox;
    era->setObjectName(QStringLiteral("era"));
    era->addItem(QStringLiteral("(未選択)"), QString());
    // Held in a local so that rbegin and rend come from the same container.
    const auto eras = gv::suite::SysHelper::eras();
    for (auto e = eras.rbegin(); e != eras.rend(); ++e) {
        era->addItem(QStringLiteral("%1 %2").arg(e->mark, e->name), e->mark.toString());
    }
    // Entry 0 is "(未選択)" and the eras were added in reverse, so entry 1 is the newest era.
    era->setCurrentIndex(1);
    toDate->addRow(QStringLiteral("元号"), era);
    auto* year = addField(toDate, QStringLiteral("年"), QStringLiteral("6"), QStringLiteral("eraYear"));
    auto* month = addField(toDate, QStringLiteral("月"), QStringLiteral("5"), QStringLiteral("eraMonth"));
    auto* day = addField(toDate, QStringLiteral("日"), QStringLiteral("10"), QStringLiteral("eraDay"));
    onPress(addAnswerRow(toDate, QStringLiteral("日付"), QStringLiteral("eraDate")), report, [=] {
        EraControls fields;
        // The entry's data is the era's mark, the same text EraControls gives its combo items.
        // "(未選択)" carries an empty string, so the routine then sees no era.
        fields.combo.setText(era->currentData().toString());
        fields.year.setValue(gv::vb::cdbl(fieldValue(year)));
        fields.month.setValue(gv::vb::cdbl(fieldValue(month)));
        fields.day.setValue(gv::vb::cdbl(fieldValue(day)));
        // Passed to the routine and shown beside the text, which is quoted so that an empty result
        // can still be seen. With Reiwa chosen, year 6, month 5 and day 10 stand for 10 May 2024
        // (2018 + 6).
        std::int32_t status = 0;
        const QString text = EraFieldsToDate(gv::suite::SysHelper(), fields.combo, fields.year, fields.month,
                                             fields.day, status);
        return QStringLiteral("\"%1\" (状態 %2)").arg(text).arg(status);
    });

    QFormLayout* round = addSection(columns.right, QStringLiteral("金額の端数処理"));
    auto* amount =
        addField(round, QStringLiteral("金額"), QStringLiteral("1234.56"), QStringLiteral("amount"));
    auto* code = addField(round, QStringLiteral("端数処理コード"), QStringLiteral("11"),
                          QStringLiteral("roundingCode"));
    auto* kind =
        addField(round, QStringLiteral("明細の種類"), QStringLiteral("0"), QStringLiteral("lineKind"));
    auto* target = addField(round, QStringLiteral("端数処理の対象"), QStringLiteral("0"),
                            QStringLiteral("roundingTarget"));
    onPress(addAnswerRow(round, QStringLiteral("端数処理"), QStringLiteral("round")), report, [=] {
        // Kept in a variable because the answer shows the code as it stands after the call.
        std::int16_t roundingCode = gv::vb::cint(fieldValue(code));
        const gv::Currency result =
            SysRoundAmount(gv::vb::ccur(fieldValue(amount)), roundingCode, gv::vb::cint(fieldValue(kind)),
                           gv::vb::cint(fieldValue(target)));
        return QStringLiteral("%1 (コード %2)").arg(result.toString()).arg(roundingCode);
    });
}

}  // namespace garavio::host
