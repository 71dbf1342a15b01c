// The trade-in vehicle of step 4 (its fields and the answers of its vehicle library object, twins
// of the vehicle sold's) and the trade-in question of step 0 and what it does to step 4: 有り opens the
// trade-in step and gives the fee rows that apply only with a trade-in their amounts, 無し closes it, zeroes
// those rows and, after a question, clears the trade-in vehicle; the trade-in amounts mirrored into the
// amounts step; the trade-in's tax amounts and its displacement text, which the look-up answer
// and the customer-vehicle list both apply.
#include <QDate>
#include <QStringList>

#include <cmath>

#include "estimate/estimate_dates.h"
#include "estimate/record_values.h"
#include "estimate/wizard/fqv2vseo11.h"
#include "estimate/wizard/wizard_fields.h"
#include "foundation/era_fields.h"
#include "foundation/form_values.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/env.h"
#include "platform/ui/field.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/ui/text_box.h"
#include "platform/values/clock.h"
#include "platform/values/oa_date.h"
#include "platform/values/vb.h"
#include "vehicle_library/cqv2ccmnvehi.h"
#include "vehicle_taxes/cjtax.h"

namespace garavio::estimate {

using gv::ui::Ev;
using gv::ui::Event;

namespace {

// This is the option's index within xOpw0, not the stored value: index 0 opens the trade-in step
// and writes 2 to TVSE-TradeIn, index 1 closes it and writes 1.
constexpr int kWith = 0;
constexpr int kWithout = 1;
// clearTradeIn empties a column to a blank text when FieldAt reports this type number, and sets a
// column of another type to 0.
constexpr int kTextType = 202;

}  // namespace

void FQV2VSEO11::wireTradeInOption() {
    for (gv::ui::Option* option : xOpw0.all()) {
        option->on(Ev::Click, [this](Event& e) { xOpw0_Click(e.index); });
        option->on(Ev::KeyDown, [this](Event& e) { nextStepOnEnter(e.keyCode); });
    }
    for (gv::ui::Num* amount : xNVSw4.all()) {
        amount->on(Ev::Change, [this](Event& e) { xNVSw4_Change(e.index); });
    }
    xTVSw4(1)->on(Ev::KeyDown, [this](Event& e) { nextStepOnEnter(e.keyCode); });
    for (gv::ui::Field* field : xFVSw4.all()) {
        field->on(Ev::GotFocus, [this](Event& e) { xFVSw4_GotFocus(e.index); });
        field->on(Ev::KeyPress, [this](Event& e) { xFVSw4_KeyPress(e.index, e.keyAscii); });
        field->on(Ev::LostFocus, [this](Event& e) { xFVSw4_LostFocus(e.index); });
    }
}

// The vehicle library object is dereferenced here, so it must exist before the call. A second call
// on the same object would add a second set of connections, and each answer would then be handled
// twice.
void FQV2VSEO11::connectTradeInAnswers() {
    // The trade-in's object has no model picker, so no answer of one.
    connectVehicleAnswers(*gclsQV2XCCVEHII, &FQV2VSEO11::gclsQV2XCCVEHII_MakerSelect,
                          &FQV2VSEO11::gclsQV2XCCVEHII_SikyokuKankuSelect,
                          &FQV2VSEO11::gclsQV2XCCVEHII_SettingRuikataData);
}

// --- the trade-in vehicle's fields --------------------------------------------------------------

void FQV2VSEO11::xFVSw4_GotFocus(int index) {
    // The maker, model and office fields keep their codes in the Tag.
    if (index == 2 || index == 3 || index == kTradeInOfficeField) {
        return;
    }
    gv::ui::Field& field = *xFVSw4(index);
    // The Tag keeps the text at focus, and xFVSw4_LostFocus compares it with the text on leaving
    // so that a visit without a change starts no look-up.
    field.setTag(field.Text());
    if (index == 5) {
        field.setSelStart(int(field.Text().size()));
    }
}

void FQV2VSEO11::xFVSw4_KeyPress(int index, int& keyAscii) {
    if (index == kTradeInOfficeField) {
        // The filter ignores every index but the sold vehicle's office field, so that index is
        // passed in place of this field's own. keyAscii is a reference throughout, which is how a
        // key set to 0 there reaches this field's event.
        xFVSw1_KeyPress(kSoldOfficeField, keyAscii);  // the same digits-only filter
    }
}

void FQV2VSEO11::xFVSw4_LostFocus(int index) {
    gv::ui::Field& field = *xFVSw4(index);
    switch (index) {
        case 0:
        case 1:
            // The result, whether a look-up was started, is not needed here. The sold vehicle's
            // twin uses it to clear the model year.
            classNumbersLeft(field, *xFVSw4(0), *xFVSw4(1), gclsQCCOLSVHI, *gclsQV2XCCVEHII);
            break;
        case 5:
        case 10:
            field.setText(field.Text().toUpper());
            // Fields 5 and 10 are both put in capitals, but only a change in field 10 counts. The
            // comparison comes after the capitals, so "abc" typed over "ABC" is no change.
            if (xFVSw4(10)->Text() != xFVSw4(10)->Tag()) {
                // The text goes into the record first, because ApplyTypeDesignation is handed the
                // record and not the field.
                gclsQCCOLSVHI->SetValue(u"TVehi-Katasiki", gv::Value(xFVSw4(10)->Text()));
                ApplyTypeDesignation(*gclsQCCOLSVHI);
            }
            break;
        case kTradeInOfficeField:
            officeFieldLeft(field);
            break;
        default:
            break;
    }
}

// --- the answers of the trade-in's vehicle library object ---------------------------------------

void FQV2VSEO11::gclsQV2XCCVEHII_MakerSelect(bool blnSelFlg, const gv::Value& vntMakerCode,
                                             const gv::Value& vntMakerName, const gv::Value& vntPetNmIdxCode,
                                             const gv::Value& vntPetNmCode, const gv::Value& vntPetNameWide) {
    makerAnswered(blnSelFlg, *xFVSw4(2), *xFVSw4(3), vntMakerCode, vntMakerName, vntPetNmIdxCode,
                  vntPetNmCode, vntPetNameWide);
}

void FQV2VSEO11::gclsQV2XCCVEHII_SikyokuKankuSelect(bool blnSelFlg, const gv::Value& vntSikyokuCode,
                                                    const gv::Value& vntSikyokuName) {
    officeAnswered(blnSelFlg, *xFVSw4(kTradeInOfficeField), *xFVSw4(7), vntSikyokuCode, vntSikyokuName);
}

void FQV2VSEO11::gclsQV2XCCVEHII_SettingRuikataData(std::int32_t lngStatus) {
    // The second records take part only when both exist and gclsCCOLSVH2 answers for TVSE-OrderNo.
    // The null tests come first so that Exists is not called on a missing object.
    const bool secondRecords =
        gclsQCCOLSVHI2 != nullptr && gclsCCOLSVH2 != nullptr && gclsCCOLSVH2->Exists(u"TVSE-OrderNo");
    // The steps depend on their order: the type designation works on the vehicle record, the taxes
    // and the displacement are then read from that record, and the screen is refreshed last, when
    // the records hold their new values.
    if (lngStatus == 1 || lngStatus == 2) {
        tradeInLookUps().SpecToInfoSet();
        ApplyTypeDesignation(*gclsQCCOLSVHI);
        ApplyTradeInTaxes();
        ShowTradeInDisplacement();
        if (secondRecords) {
            // This takes the text of field 12 after ShowTradeInDisplacement has run. If that found
            // no displacement, the text already in the field is what goes into the second record.
            gclsQCCOLSVHI2->SetValue(u"TVSE-KHaikiryou", gv::Value(xFVSw4(12)->Text()));
            gclsQCCOLSVHI2->SetValue(u"TVSE-Shift", gclsQCCOLSVHI2->GetValue(u"TVSE-SShift"));
            gclsQCCOLSVHI2->SetValue(u"TVSE-Doors", gclsQCCOLSVHI2->GetValue(u"TVSE-SDoors"));
        }
        // With a status other than 1 or 2 nothing is applied to the records. The screen is then
        // refreshed only if button 8 carries the GO mark and the second records are there.
        ShowEstimateData();
    } else if (secondRecords && xCmdBtn(8)->Tag() == u"GO") {
        ShowEstimateData();
    }
    // The mark is removed whatever the status was, so it counts for one answer only.
    xCmdBtn(8)->setTag(QString());
}

void FQV2VSEO11::nextStepOnEnter(int keyCode) {
    if (keyCode != 13) {
        return;
    }
    // Events still waiting are handled before the focus moves to the button, so what they do
    // cannot come after the move.
    gv::ui::Env::get().doEvents();
    xCmdBtn(1)->SetFocus();
}

void FQV2VSEO11::xNVSw4_Change(int index) {
    if (index == 0) {
        // Amounts 0 and 1 go to rows 13 and 14 of the amounts step. A change in another index is
        // not mirrored.
        xNVSw5(13)->setValue(gv::vb::numberOrZero(xNVSw4(0)->Value()));
    } else if (index == 1) {
        xNVSw5(14)->setValue(gv::vb::numberOrZero(xNVSw4(1)->Value()));
    }
}

// --- the trade-in question ----------------------------------------------------------------------

void FQV2VSEO11::xOpw0_Click(int index) {
    if (index != kWith && index != kWithout) {
        return;
    }
    // A Click can also reach an option that is not the chosen one. Without this test, its branch
    // would run against the user's choice.
    if (!xOpw0(index)->Value()) {
        return;
    }
    xOption1(kTradeInStep)->setEnabled(index == kWith);
    gclsQCCOLEO->SetValue(u"TVSE-TradeIn", gv::Value(std::int16_t(index == kWith ? 2 : 1)));
    // The fee rows follow the choice before the question below is asked, so with index 1 they are
    // already 0 while the message is open.
    ApplyTradeInFeeRows(index);
    if (index != kWithout) {
        return;
    }
    QString question;
    // A trade-in amount other than 0 decides the wording first. Only when it is 0 do the texts of
    // fields 2 and 5 count, and if both are empty there is no question and no clearing.
    if (gv::vb::numberOrZero(xNVSw4(0)->Value()) != 0) {
        question = QStringLiteral("下取車両の金額が設定されております。クリアしますか？");
    } else if (!xFVSw4(2)->Text().isEmpty() || !xFVSw4(5)->Text().isEmpty()) {
        question = QStringLiteral("下取車両の情報が設定されております。クリアしますか？");
    } else {
        return;
    }
    const gv::ui::Answer answer = gv::ui::messageBox({.text = question,
                                                      .title = QStringLiteral("確認"),
                                                      .buttons = gv::ui::MsgButtons::OkCancel,
                                                      .icon = gv::ui::MsgIcon::Exclamation});
    if (answer != gv::ui::Answer::Ok) {
        // By now the step is closed, 1 is stored and the fee rows are zeroed. This line only
        // chooses option 0 again; reopening the step, storing 2 and refilling the rows is the work
        // of this handler's branch for that option.
        xOpw0(kWith)->setValue(true);
        return;
    }
    clearTradeIn();
}

void FQV2VSEO11::clearTradeIn() {
    // Rows 13 and 14 of the amounts step are not touched here. They follow these two amounts
    // through xNVSw4_Change.
    xNVSw4(0)->setValue(0);
    xNVSw4(1)->setValue(0);
    for (gv::ui::Field* field : xFVSw4.all()) {
        field->setText(QString());
    }
    // These fields keep a code in the Tag, apart from the text, so emptying the text alone would
    // leave the old code behind.
    for (int coded : {2, 3, 6}) {
        xFVSw4(coded)->setTag(QString());
    }
    for (int i = 12; i <= 17; ++i) {
        xNDate(i)->setValue(0);
    }
    for (int list : {6, 9, 10, 12}) {
        // Dropping the selection and emptying the text are two steps, because a combo's text need
        // not be that of a list item.
        xCVS(list)->setListIndex(-1);
        xCVS(list)->setText(QString());
    }
    xTVSw4(0)->setText(QString());
    xTVSw4(1)->setText(QString());

    gv::suite::clsCCOL& vehicle = *gclsQCCOLSVHI;
    QString name;
    QString text;
    QString type;
    // The columns are counted from 1 up to and including FieldCount, and one that FieldAt cannot
    // give is passed over. The type arrives as text; if it is not a number, toInt gives 0 and the
    // column is set to 0.
    for (long i = 1; i <= vehicle.FieldCount(); ++i) {
        if (!vehicle.FieldAt(i, name, text, &type)) {
            continue;
        }
        vehicle.SetValue(name, type.toInt() == kTextType ? gv::Value(QString()) : gv::Value(0));
    }
    for (const char16_t* column : {u"TVSE-Jikaiseki", u"TVSE-JidoushaZeiCD", u"TVSE-JidoushaZei"}) {
        gclsQCCOLEOI->SetValue(column, gv::Value(0));
    }
}

void FQV2VSEO11::ApplyTradeInFeeRows(int option) {
    // While the wizard is loading, the rows keep the amounts they have.
    if (mblnLoading) {
        return;
    }
    // The names are tab-separated; an empty part names nothing (it would match every row that
    // has no name), so a single name is a list of one.
    const QStringList names =
        gv::vb::cstr(
            gv::vb::nz(gclsCCOLSL == nullptr ? gv::Value() : gclsCCOLSL->GetValue(u"TSelfInfo-Env1046"),
                       QString()))
            .split(u'\t', Qt::SkipEmptyParts);
    // WhatsThisHelpID serves as the store of the row's amount, so that zeroing the row loses
    // nothing. A row whose ID is 5000 shows 0 for option 1 and 5000 again for option 0. An amount
    // typed over it is not kept.
    const auto apply = [option](gv::ui::Field& name, gv::ui::Num& amount, const QString& part) {
        if (name.Text() == part) {
            amount.setValue(option == kWith ? amount.WhatsThisHelpID() : 0);
        }
    };
    for (const QString& part : names) {
        for (gv::ui::Field* name : xTVSwZ3.all()) {
            apply(*name, *xNVSwZ3(name->index()), part);
        }
        for (gv::ui::Field* name : xTVSwA3.all()) {
            // Rows 0 to 3 of this group are left alone even if their name is in the list.
            if (name->index() >= 4) {
                apply(*name, *xNVSwA3(name->index()), part);
            }
        }
    }
}

// --- the trade-in's taxes and displacement ------------------------------------------------------

void FQV2VSEO11::ApplyTradeInTaxes() {
    const Record& vehicle = gclsQCCOLSVHI;
    const Record& appraisal = gclsQCCOLEOI;
    // The code must be stored before the tax is asked for, since GetJidoushaZei gets it by reading
    // this column back.
    appraisal->SetValue(u"TVSE-JidoushaZeiCD", gv::Value(gclsCJTax->GetJidousyaCD(*vehicle)));
    std::int32_t status = 0;
    const QString estimate =
        EraFieldsToDate(*gobjSysHelper, *xCDgg(0), *xNDate(0), *xNDate(1), *xNDate(2), status);
    appraisal->SetValue(u"TVSE-JidoushaZei",
                        gv::value(gclsCJTax->GetJidoushaZei(longIn(appraisal, u"TVSE-JidoushaZeiCD"), 12, 0,
                                                            0, 0, estimate)));
    status = 0;
    const QDate expiry =
        dateOf(EraFieldsToDate(*gobjSysHelper, *xCDgg(4), *xNDate(12), *xNDate(13), *xNDate(14), status));
    // An expiry date that is empty or does not form a valid date is replaced by today's date, so
    // the weight tax look-up always gets a day to work with.
    const gv::OaDate when = expiry.isValid() ? gv::OaDate::fromDate(expiry) : gv::Clock::today();
    appraisal->SetValue(u"TVSE-JyuuryouZei",
                        gv::value(gv::Currency::fromLong(tradeInLookUps().GetJyuryoZeiValueH22(when))));
    const bool extraMonth = longIn(gclsCCOLSL, u"TSelfInfo-Env1057") != 0;
    // The term in years becomes months, with one month more when the setting is not 0: 2 years
    // give 24 or 25.
    const double months = 12 * numberIn(vehicle, u"TVehi-YukoNen") + (extraMonth ? 1 : 0);
    appraisal->SetValue(u"TVSE-Jikaiseki",
                        gv::value(gv::Currency::fromLong(tradeInLookUps().GetJibaiValue(
                            valueIn(vehicle, u"TVehi-JibaisekiCD"), valueIn(gclsCCOLSL, u"TSelfInfo-Env1010"),
                            gv::Value(months)))));
}

QString FQV2VSEO11::TradeInDisplacementText(double litres, std::int32_t doubled) {
    if (doubled == 1) {
        return QString::number(qlonglong(std::llround(litres * 2 * 1000)));
    }
    const double cc = litres * 1000;
    // An empty text means that no displacement is known, and ShowTradeInDisplacement then leaves
    // the field as it is.
    if (cc == 0) {
        return QString();
    }
    // Small engines get a fixed figure in place of their own: 0.548 gives 550, and 0.658 falls
    // into the next class and gives 660.
    if (cc >= 1 && cc <= 599) {
        return QStringLiteral("550");
    }
    if (cc >= 600 && cc <= 699) {
        return QStringLiteral("660");
    }
    // Larger engines are rounded to the nearest hundred. For 1.998, 19.98 plus 0.5 is cut to 20
    // and gives 2000; for 1.339, 13.89 is cut to 13 and gives 1300.
    return QString::number(qlonglong(std::trunc(litres * 10 + 0.5)) * 100);
}

void FQV2VSEO11::ShowTradeInDisplacement() {
    const QString text = TradeInDisplacementText(numberIn(gclsQCCOLSVHI, u"TVehi-Haikiryo"),
                                                 longIn(gclsQCCOLSVHI, u"TVehi-Haikiryo2"));
    if (!text.isEmpty()) {
        xFVSw4(12)->setText(text);
    }
}

}  // namespace garavio::estimate
