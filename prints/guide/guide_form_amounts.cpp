// The guide's consumption tax and totals as amounts change, and the weekday of the date entered.
#include "foundation/era_fields.h"
#include "foundation/sys_round_amount.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"
#include "prints/guide/guide_form.h"
#include "prints/guide/guide_library.h"

namespace garavio::prints {

// A part of the tax base (0, 1, 5, 6) or the rate (9) recomputes the tax and the totals; the
// statutory costs, the longer premium and the tax itself (2, 3, 4, 7, 8) the totals only; the
// totals and the mileage nothing. A customer without a rounding setting is taxed with whole
// yen cut off.
void GuideForm::xHoNum_Recalc(int index) {
    const bool taxPart = index == 0 || index == 1 || index == 5 || index == 6 || index == 9;
    const bool totalPart = index == 2 || index == 3 || index == 4 || index == 7 || index == 8;
    if (!taxPart && !totalPart) {
        return;
    }
    auto x = [this](int i) { return gv::vb::cdbl(xHoNum(i)->Value()); };
    if (taxPart) {
        const gv::Currency base = gv::Currency::fromDouble(x(0) + x(1) + x(5) + x(6));
        const gv::Currency rate = gv::vb::ccur(xHoNum(9)->Value());
        const gv::Currency raw = gv::Currency::fromDouble(base.toDouble() * (rate.toDouble() / 100));
        // Without a customer the tax is 0: the load has reported the missing customer already.
        std::int16_t code = 0;
        if (library_.gclsCCOLSU != nullptr) {
            code = CustomerTaxRounding(library_.gclsCCOLSU->GetValue(u"TUser-SyoHasu"));
        }
        xHoNum(8)->setValue(QVariant::fromValue(SysRoundAmount(raw, code, 0, 0)));
    }
    const double common = x(0) + x(1) + x(2) + x(4) + x(5) + x(6) + x(8);
    xHoNum(10)->setValue(QVariant::fromValue(gv::Currency::fromDouble(common + x(3))));
    // Without a longer-period premium there is no longer-period total: a total without any
    // premium under that caption would read as the price of the longer cover.
    xHoNum(11)->setValue(x(7) != 0 ? QVariant::fromValue(gv::Currency::fromDouble(common + x(7)))
                                   : QVariant());
}

// Leaving the era year, month or day: a whole date shows its weekday, a date that does not
// convert keeps the weekday shown, a part of 0 empties it.
void GuideForm::xNNkin_LostFocus(int index) {
    if (index < 0 || index > 2 || mobjSysHelper == nullptr) {
        return;
    }
    auto part = [this](int i) { return gv::vb::cdbl(xNNkin(i)->Value()); };
    if (part(0) > 0 && part(1) > 0 && part(2) > 0) {
        std::int32_t status = 0;
        const QString date =
            EraFieldsToDate(*mobjSysHelper, *xCDgg(0), *xNNkin(0), *xNNkin(1), *xNNkin(2), status);
        if (status == 0 && gv::vb::isDate(gv::Value(date))) {
            xHoFd(7)->setText(GuideWeekday(gv::vb::cdate(gv::Value(date))));
        }
        return;
    }
    xHoFd(7)->setText(QString());
}

}  // namespace garavio::prints
