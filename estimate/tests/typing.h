#pragma once

#include <initializer_list>

#include <QDate>
#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/tests/read_back.h"

#include "platform/suite/clsccol.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"

// What a person does on the estimate form's amount and date fields, and what tests read back.
namespace garavio::estimate::testing {

// Enters the field, types the value (the change is raised as typing raises it) and stays.
inline void enter(gv::ui::Num& field, double typed) {
    field.SetFocus();
    field.setValue(typed);
}

// Leaves whatever has the focus for the close button, which does nothing on its focus.
inline void leave(FQV2VSEO01& form) {
    form.xCmdBtn(11)->SetFocus();
}

inline void type(FQV2VSEO01& form, gv::ui::Num& field, double typed) {
    enter(field, typed);
    leave(form);
}

// Shows a date in an era combo and its year, month and day parts, as a person enters it.
inline void showDate(FQV2VSEO01& form, int era, int year, const QDate& date) {
    std::int32_t code = 0;
    std::int32_t eraYear = 0;
    gobjSysHelper->DateToEra(date, code, eraYear);
    gv::ui::Combo& combo = *form.xCDgg(era);
    combo.setListIndex(FindComboIndexByData(QString::number(code), combo));
    form.xNDate(year)->setValue(eraYear);
    form.xNDate(year + 1)->setValue(date.month());
    form.xNDate(year + 2)->setValue(date.day());
}

// The date the parts show; invalid when a part is 0 or no era is chosen.
inline QDate shownDate(FQV2VSEO01& form, int era, int year) {
    const gv::ui::Combo& combo = *form.xCDgg(era);
    if (combo.ListIndex() < 0) {
        return {};
    }
    const std::int32_t western =
        gobjSysHelper->EraToDate(combo.ItemData(combo.ListIndex()), gv::vb::clng(shown(form.xNDate(year))));
    return QDate(western, gv::vb::clng(shown(form.xNDate(year + 1))),
                 gv::vb::clng(shown(form.xNDate(year + 2))));
}

// A blank price sheet under the given tax setting: every amount field 0, no item taxes.
inline void blankSheet(FQV2VSEO01& form, int taxFlag, double rate, int rounding) {
    gclsCCOLEO->SetValue(u"TVSE-TaxFLG", taxFlag);
    gclsCCOLEO->SetValue(u"TVSE-ZeiPer", rate);
    gclsCCOLEO->SetValue(u"TVSE-SyoHasu", rounding);
    for (const char16_t* tax : {u"TVSE-BodyTaxGK", u"TVSE-AccessoryGK", u"TVSE-SPAccessoryGK",
                                u"TVSE-Free3GK", u"TVSE-Free4GK", u"TVSE-AgencyGK"}) {
        gclsCCOLEO->SetValue(tax, 0);
    }
    for (const char16_t* rateColumn : {u"TVSE-BodyTaxRT", u"TVSE-AccessoryRT", u"TVSE-SPAccessoryRT",
                                       u"TVSE-Free3RT", u"TVSE-Free4RT", u"TVSE-AgencyRT"}) {
        gclsCCOLEO->SetValue(rateColumn, rate);
    }
    for (int i = 0; i <= 67; ++i) {
        form.xNVS(i)->setValue(0);
    }
    for (const int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 17}) {
        form.xNVS(i)->setTag(QString());
    }
    leave(form);
}

}  // namespace garavio::estimate::testing
