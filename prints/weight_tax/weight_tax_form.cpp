/*
 * Fills the screen of a weight-tax payment form from the caller's records, lets the user adjust
 * it, and turns it into layout rows for printing. One class serves a standard and a light edition;
 * edition_ carries what differs, such as the mark rows and the row numbers of the issuer block.
 * GetFromDat has to run first: it fills the fields, calculates the tax and may leave two things
 * behind. One is a warning in mstrWarnMsg, shown at the next activation; the other is the flag
 * mTaxTooLarge, which makes SetPrtPositDat refuse to print. Run-time errors in filling or
 * transferring are caught in those two methods and written to the trace.
 */
#include "prints/weight_tax/weight_tax_form.h"

#include "foundation/ctrace.h"
#include "foundation/form_values.h"
#include "platform/db/sql_literal.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/check.h"
#include "platform/ui/env.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/values/clock.h"
#include "platform/values/vb.h"
#include "platform/values/vb_error.h"
#include "platform/values/width.h"
#include "prints/template/layout_transfer.h"
#include "prints/template/print_library.h"
#include "prints/template/weight_tax_at_due.h"
#include "vehicle_library/cqv2ccmnvehi.h"

namespace garavio::prints {

using gv::ui::Ev;
using gv::ui::Event;

namespace {

// Index of the tax in xNNkin. The constructor gives this field and those with a higher index the
// thousands format; lower indices keep the format of the design.
constexpr int kTax = 3;
// The inspection due date lies this many days or fewer ahead: the continuing-inspection period.
constexpr int kInspectionWindowDays = 45;
const QString kMark = QStringLiteral("レ");
const QString kCrLf = QStringLiteral("\r\n");

// A code column as Select Case reads it: a number (Empty as 0), or no case at all (Null, text).
std::optional<std::int32_t> codeOf(const gv::Value& value) {
    if (!gv::vb::isNumeric(value)) {
        // The callers turn this into -1, which none of their case labels use, so an unreadable
        // code leaves the options as they were.
        return std::nullopt;
    }
    return gv::vb::clng(value);
}

// A record's text as the fill and the issuer rows join it: Null as nothing.
QString textOf(const gv::Value& value) {
    return gv::suite::displayText(value);
}

// Pads to at least two digits before widening: 5 becomes ０５ and 12 becomes １２.
QString twoWideDigits(std::int32_t number) {
    return gv::width::wide(QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')));
}

}  // namespace

// Builds the first-registration caption in the Japanese era calendar. With a usable month the era
// is looked up for the first day of that month, because an era can change within a year: April
// 2019 is still Heisei 31, May 2019 is Reiwa 1. Without one, only the year decides.
QString FirstRegistrationLabel(const gv::suite::SysHelper& helper, std::int32_t year, std::int32_t month) {
    std::int32_t eraCode = 0;
    std::int32_t eraYear = 0;
    QString eraName;
    if (month >= 1 && month <= 12 && QDate(year, month, 1).isValid()) {
        helper.DateToEra(QDate(year, month, 1), eraCode, eraYear, &eraName);
    } else {
        helper.DateToEra(year, eraCode, eraYear, &eraName);
    }
    QString label = QStringLiteral("初度年：") + eraName + twoWideDigits(eraYear) + QStringLiteral("年");
    // Month 0 stands for no month: the label then ends after the year.
    if (month > 0) {
        label += twoWideDigits(month) + QStringLiteral("月");
    }
    return label;
}

WeightTaxForm::WeightTaxForm(PrintLibrary& library, const PrintFrameLook& look,
                             const gv::ui::FormDesign& document, const WeightTaxEdition& edition)
    : PrintForm(library, look, document), edition_(edition) {
    // Hidden until offerAgeSurchargeChoice has a second amount to offer.
    JyuRyoPrefix_Panel()->setVisible(false);
    // These values are set before wireOptions attaches the handlers, so the toggle cannot run its
    // restoring branch before any plate text has been saved.
    xCTNoVisible()->setValue(0);
    xCTNoVisible()->setCaption(QStringLiteral("非"));
    // The tax and the weights read as on the sheet: thousands separators, nothing for 0.
    for (gv::ui::Num* amount : xNNkin.all()) {
        if (amount->index() >= kTax) {
            amount->setFormat(QStringLiteral("#,###"));
        }
    }
    wireOptions();
}

WeightTaxForm::~WeightTaxForm() = default;

void WeightTaxForm::wireOptions() {
    for (gv::ui::Option* option : Sw4.all()) {
        option->on(Ev::Click, [this](Event& e) { MarkOptionExclusive(u"Sw4", e.index); });
    }
    for (gv::ui::Option* option : Sw5.all()) {
        option->on(Ev::Click, [this](Event& e) { MarkOptionExclusive(u"Sw5", e.index); });
    }
    // The -1 is a filler: MarkOptionExclusive does not read the index for xCheck1.
    xCheck1()->on(Ev::Click, [this](Event&) { MarkOptionExclusive(u"xCheck1", -1); });
    xOptStd()->on(Ev::Click, [this](Event&) { xOptStd_UseAmount(true); });
    xOptOvr()->on(Ev::Click, [this](Event&) { xOptStd_UseAmount(false); });
    xCTNoVisible()->on(Ev::Click, [this](Event&) { xCTNoVisible_Toggle(); });
}

gv::ui::Control* WeightTaxForm::firstField() {
    return xSUField(0);
}

// The pending warning once, at the first activation; cleared first, since closing the box makes
// the form active again.
void WeightTaxForm::loadedActivation() {
    if (mstrWarnMsg.isEmpty()) {
        return;
    }
    const QString warning = std::exchange(mstrWarnMsg, QString());
    gv::ui::messageBox({warning, Caption(), gv::ui::MsgButtons::Ok, gv::ui::MsgIcon::Exclamation});
}

// --- filling the screen ----------------------------------------------------------------------

// Fills the form once from the caller's records. A run-time error ends the filling where it
// happened: it is reported once, and the form opens with what was filled.
void WeightTaxForm::GetFromDat() {
    Ctrace& trace = ctrace();
    Ctrace::Scope scope(trace, edition_.moduleName.toString(), QStringLiteral("GetFromDat"));
    // Cleared before each filling, so that the verdict on an earlier tax does not carry over.
    mTaxTooLarge = false;
    try {
        // The SEQ numbers mark how far the work got. An error while the TVehi-JikaKubun options
        // are being set, for example, comes after the marks 100 to 103.
        trace.setSEQ(100);
        fillFromRecords();
    } catch (const gv::RunTimeError& error) {
        trace.TraceLogOut(error.number(), error.description(), true);
        // Leaves without figuresFit, so the user is not told of a second problem on top of the
        // reported error. A flag already set still stops the printing later.
        return;
    }
    figuresFit();
}

// Answers whether the tax can be printed, and tells the user when it cannot. It is called at the
// end of the filling and again before the rows are written, so an oversized tax is announced on
// both occasions.
bool WeightTaxForm::figuresFit() {
    if (!mTaxTooLarge) {
        return true;
    }
    const QString vehicle = VehicleNamed(xVHField(0)->Text(), xVHField(1)->Text(), xVHField(2)->Text(),
                                         xVHField(3)->Text(), library().gclsCCOLVH.get());
    TellFiguresBeyondThePaper(vehicle, {QStringLiteral("重量税")}, QStringLiteral("納付書"), Caption());
    return false;
}

// Copies the records to the screen in a fixed order. The vehicle record and the own-company record
// are required, and a missing one throws to GetFromDat; the records behind gclsCCOLSU and
// gclsCCOLTM may be absent. Fields filled before an error keep their content.
void WeightTaxForm::fillFromRecords() {
    Ctrace& trace = ctrace();
    PrintLibrary& lib = library();
    if (lib.gclsCCOLVH == nullptr) {
        throw gv::VbError::objectNotSet();
    }
    const gv::suite::clsCCOL& vehicle = *lib.gclsCCOLVH;
    for (gv::ui::Field* part : xVHField.all()) {
        if (!part->DataField().isEmpty()) {
            part->setText(textOf(vehicle.GetValue(part->DataField())));
        }
    }
    trace.setSEQ(101);
    // The loop above has put a numeric code in the first plate field; here it is replaced by the
    // name from TRikuInfo. The lookup must therefore follow the copying, and an empty code is left
    // empty without a query.
    if (!xVHField(0)->Text().isEmpty()) {
        const gv::Value name =
            dbAccess()->ReadRow(connection(), u"TRikuInfo", u"TRiku-Name",
                                QStringLiteral("[TRiku-Code]=") +
                                    gv::db::sqlNumber(xVHField(0)->Text(), xVHField(0)->DataField()));
        xVHField(0)->setText(textOf(name));
    }
    trace.setSEQ(102);
    switch (codeOf(vehicle.GetValue(u"TVehi-YukoNen")).value_or(-1)) {
        case 3:
            Sw1(0)->setValue(true);
            break;
        case 2:
            Sw1(1)->setValue(true);
            break;
        case 1:
            // The light edition selects nothing for the value 1.
            if (!edition_.light) {
                Sw1(2)->setValue(true);
            }
            break;
        default:
            break;
    }
    trace.setSEQ(103);
    switch (codeOf(vehicle.GetValue(u"TVehi-JikaKubun")).value_or(-1)) {
        case 1:
            Sw2(0)->setValue(true);
            break;
        case 2:
            Sw2(1)->setValue(true);
            break;
        default:
            break;
    }
    trace.setSEQ(104);
    // A tax beyond the form does not throw. It only sets mTaxTooLarge, so the steps below still
    // fill the rest of the screen.
    CalcPrintWeightTax();
    trace.setSEQ(105);
    fillCategory(vehicle);
    if (lib.gclsCCOLSU != nullptr) {
        for (gv::ui::Field* field : xSUField.all()) {
            if (!field->DataField().isEmpty()) {
                field->setText(textOf(lib.gclsCCOLSU->GetValue(field->DataField())));
            }
        }
    }
    trace.setSEQ(106);
    if (lib.gclsCCOLSL == nullptr) {
        throw gv::VbError::objectNotSet();
    }
    selectContinuingInspection(lib.gclsCCOLSL->GetValue(u"TSelfInfo-KSflg"));
    // The standard edition: a store's own setting wins over the company's.
    if (!edition_.light && lib.gclsCCOLTM != nullptr &&
        gv::vb::clng(lib.gclsCCOLTM->GetValue(u"TCODE")) > 0) {
        selectContinuingInspection(lib.gclsCCOLTM->GetValue(u"TTen-KSflg"));
    }
}

// Sets Sw5(0) for 0 and Sw5(1) for 1. An Empty flag counts as 0 and so picks the first option,
// while Null or text changes nothing.
void WeightTaxForm::selectContinuingInspection(const gv::Value& flag) {
    switch (codeOf(flag).value_or(-1)) {
        case 0:
            Sw5(0)->setValue(true);
            break;
        case 1:
            Sw5(1)->setValue(true);
            break;
        default:
            break;
    }
}

// The tax for the next inspection into the tax field; a vehicle in an age-surcharge band whose
// due date lies outside the continuing-inspection period gets the lower amount offered too.
void WeightTaxForm::CalcPrintWeightTax() {
    const auto& record = library().gclsCCOLVH;
    const std::optional<NextInspectionTax> within =
        NextInspectionTaxWithin(record, *vehicleLibrary(), *dbAccess(), connection(), *mankiCalc());
    if (!within) {
        mTaxTooLarge = true;
        // The field is emptied so that no partial or older amount stands in it.
        xNNkin(kTax)->setValue(QVariant());
        return;
    }
    const NextInspectionTax& tax = *within;
    xNNkin(kTax)->setValue(tax.amount);
    // A stored amount is taken as it is, and without a due date the period cannot be judged;
    // neither case gets a second amount.
    if (tax.stored || !tax.due) {
        return;
    }
    const QString band = vehicleLibrary()->JyuRyoPrefix();
    if (band != u"o13" && band != u"o") {
        return;
    }
    const int daysAhead = gv::daysBetween(gv::Clock::today(), *tax.due);
    // Both ends belong to the period. Seen from 1 April, a due date of 16 May is 45 days ahead and
    // ends here; 17 May is 46 days ahead and goes on to the choice, as does a date already past.
    if (daysAhead >= 0 && daysAhead <= kInspectionWindowDays) {
        return;
    }
    offerAgeSurchargeChoice(*record, band, tax.amount);
}

void WeightTaxForm::offerAgeSurchargeChoice(const gv::suite::clsCCOL& vehicle, const QString& band,
                                            std::int32_t amount) {
    // The column name is put together from two vehicle codes: 2 and 1 give TJyuryo2Y1. If the
    // table has no such column, no choice is offered and the calculated tax stands.
    const QString baseColumn = QStringLiteral("TJyuryo") + textOf(vehicle.GetValue(u"TVehi-YukoNen")) +
                               QStringLiteral("Y") + textOf(vehicle.GetValue(u"TVehi-JikaKubun"));
    if (!dbAccess()->ColumnExists(connection(), u"TJyuryoZei01", baseColumn)) {
        return;
    }
    const QString shodo =
        FirstRegistrationLabel(*sysHelper(), gv::vb::clng(vehicle.GetValue(u"TVehi-ShodoNen")),
                               gv::vb::clng(vehicle.GetValue(u"TVehi-ShodoTuki")));
    xLabelShodoInfo()->setCaption(shodo);
    JyuRyoPrefix_Panel()->setVisible(true);
    // Only stored here; loadedActivation shows it once the form is active.
    mstrWarnMsg = QStringLiteral("車検満期日が継続車検期間外です。自動車重量税額をご確認ください。");

    const bool thirteen = band == u"o13";
    // The lower amount is one band down. For band o13 that is the plain column, TJyuryo2Y1 in the
    // example; for band o it is the o13 column, TJyuryo2Y1o13.
    const QString lowerColumn = thirteen ? baseColumn : baseColumn + QStringLiteral("o13");
    const gv::Value lowerValue = dbAccess()->ReadRow(
        connection(), u"TJyuryoZei01", lowerColumn,
        QStringLiteral("[TJyuryoZeiCode]=") +
            gv::db::sqlNumber(vehicle.GetValue(u"TVehi-JuryoZeiCD"), u"TVehi-JuryoZeiCD"));
    const std::int32_t lower = gv::vb::isNull(lowerValue) ? 0 : gv::vb::clng(lowerValue);

    // The captions serve as templates with the marks @nen and @kin. Replacing uses the marks up,
    // so this works on the captions of the design and only for the first filling.
    QString standardCaption = xOptStd()->Caption();
    QString overCaption = xOptOvr()->Caption();
    if (thirteen) {
        standardCaption.replace(QStringLiteral("@nen"), QStringLiteral("１３"));
        overCaption.replace(QStringLiteral("@nen"), QStringLiteral("１３"));
    } else {
        // In band o the lower choice is itself a surcharge band, so the whole phrase "under @nen
        // years" becomes "13 years passed", and the other caption gets 18.
        standardCaption.replace(QStringLiteral("@nen年未満"), QStringLiteral("１３年経過"));
        overCaption.replace(QStringLiteral("@nen"), QStringLiteral("１８"));
    }
    standardCaption.replace(QStringLiteral("@kin"), gv::vb::format(gv::Value(lower), u"#,##0"));
    overCaption.replace(QStringLiteral("@kin"), gv::vb::format(gv::Value(amount), u"#,##0"));
    xOptStd()->setCaption(standardCaption);
    xOptOvr()->setCaption(overCaption);
    // The tags keep the plain numbers, which xOptStd_UseAmount reads back when an option is
    // clicked; the captions hold them only as formatted text, such as 24,600.
    xOptStd()->setTag(QString::number(lower));
    xOptOvr()->setTag(QString::number(amount));
    // Neither option starts selected, so the tax field keeps the calculated amount until the user
    // picks one.
    xOptStd()->setValue(false);
    xOptOvr()->setValue(false);
}

// --- options ---------------------------------------------------------------------------------

void WeightTaxForm::MarkOptionExclusive(QStringView control, int index) {
    if (control == u"Sw4") {
        if (Sw4(index)->Value()) {
            xCheck1()->setValue(0);
            Sw5(0)->setValue(false);
            Sw5(1)->setValue(false);
        }
    } else if (control == u"Sw5") {
        if (Sw5(index)->Value()) {
            xCheck1()->setValue(0);
            Sw4(0)->setValue(false);
            Sw4(1)->setValue(false);
        }
    } else if (control == u"xCheck1") {
        if (xCheck1()->Value() == 1) {
            Sw4(0)->setValue(false);
            Sw4(1)->setValue(false);
            Sw5(0)->setValue(false);
            Sw5(1)->setValue(false);
        }
    }
}

// Puts the amount of the clicked option into the tax field. The amount comes from the tag, so
// offerAgeSurchargeChoice must have run before; an option that is not on changes nothing.
void WeightTaxForm::xOptStd_UseAmount(bool standardOption) {
    gv::ui::Option& option = standardOption ? *xOptStd() : *xOptOvr();
    if (option.Value()) {
        xNNkin(kTax)->setValue(QVariant::fromValue(gv::vb::ccur(TextToValue(option.Tag()))));
    }
}

// Hides or shows the four plate parts. While hidden, their texts live in the tooltips and the
// fields are empty, so SetPrtPositDat then sees no registration number and prints the chassis
// number instead.
void WeightTaxForm::xCTNoVisible_Toggle() {
    constexpr int kPlateParts = 4;
    if (xCTNoVisible()->Value() == 1) {
        xCTNoVisible()->setCaption(QStringLiteral("表"));
        // The texts must be saved before the second loop empties the fields, as the tooltips are
        // the only copy used to restore them.
        for (int i = 0; i < kPlateParts; ++i) {
            xVHField(i)->setToolTipText(xVHField(i)->Text());
        }
        for (int i = 0; i < kPlateParts; ++i) {
            xVHField(i)->setText(QString());
        }
    } else {
        xCTNoVisible()->setCaption(QStringLiteral("非"));
        for (int i = 0; i < kPlateParts; ++i) {
            // Anything typed into these fields while they were hidden is overwritten by the saved
            // text.
            xVHField(i)->setText(xVHField(i)->ToolTipText());
        }
    }
}

// --- layout rows ---------------------------------------------------------------------------

// The screen into the layout's rows: the tagged controls, the rows bound to the own company, the
// issuer block, the registration number and the marks. Answers 0, or minus the number of the
// error that stopped it (reported; nothing is then printed).
std::int32_t WeightTaxForm::SetPrtPositDat(LayoutRows& rows) {
    Ctrace& trace = ctrace();
    Ctrace::Scope scope(trace, edition_.moduleName.toString(), QStringLiteral("SetPrtPositDat"));
    // A figure of the vehicle beyond the form prints nothing.
    if (!figuresFit()) {
        return -gv::VbError::overflow().number();
    }
    try {
        trace.setSEQ(100);
        // The chassis number is printed only when there is no registration number.
        xVHField(4)->setTag(xVHField(0)->Text().isEmpty() ? edition_.chassisRow.toString() : QString());
        TransferTaggedControls(*this, rows);
        setIssuerRows(rows);
        if (!xVHField(0)->Text().isEmpty()) {
            const QString office = xVHField(0)->Text();
            const QString classNumber = xVHField(1)->Text();
            const QString kana = xVHField(2)->Text();
            const QString serial = xVHField(3)->Text();
            // Comes after the transfer, so that the row named by the first field's tag ends up
            // with the whole number joined from the four parts.
            rows.setRow(xVHField(0)->Tag(),
                        gv::suite::SysHelper::PlateText(&office, &classNumber, &kana, &serial));
        }
        for (const MarkRow& mark : edition_.marks) {
            // The mark control may be an option or a check box. A check box counts only at the
            // value 1, and a control of another kind counts as not chosen.
            const gv::ui::Control* control = item<gv::ui::Control>(mark.name, mark.index);
            bool chosen = false;
            if (const auto* option = dynamic_cast<const gv::ui::Option*>(control)) {
                chosen = option->Value();
            } else if (const auto* check = dynamic_cast<const gv::ui::Check*>(control)) {
                chosen = check->Value() == 1;
            }
            // Rows that are not chosen are written too, with empty text, so that no earlier
            // content remains as a mark.
            rows.setRow(mark.row.toString(), chosen ? kMark : QString());
        }
    } catch (const gv::RunTimeError& error) {
        trace.TraceLogOut(error.number(), error.description(), true);
        return -error.number();
    }
    return 0;
}

// Rows bound to an own-company column print that column; unbound rows at the issuer numbers
// print the issuer's name, address, telephone and numbers: the own company when the store
// record's TCODE is 0, else the store.
void WeightTaxForm::setIssuerRows(LayoutRows& rows) {
    const PrintLibrary& lib = library();
    // Both records are needed whichever one is the issuer: the store's TCODE makes the choice, and
    // the own company serves the bound rows.
    if (lib.gclsCCOLSL == nullptr || lib.gclsCCOLTM == nullptr) {
        throw gv::VbError::objectNotSet();
    }
    const gv::suite::clsCCOL& own = *lib.gclsCCOLSL;
    const gv::suite::clsCCOL& store = *lib.gclsCCOLTM;
    const QString fixData = QStringLiteral("PosDat-FixData");
    for (int r = 1; r <= rows.rowCount(); ++r) {
        const QString fieldName = textOf(rows.cell(r, QStringLiteral("PosDat-FieldName")).value);
        // A row with a field name is never part of the issuer block. It gets an own-company value
        // if it is bound to TSelfInfo and the column exists; otherwise its text stays as it was.
        if (!fieldName.isEmpty()) {
            if (textOf(rows.cell(r, QStringLiteral("PosDat-TableName")).value) == u"TSelfInfo" &&
                own.Exists(fieldName)) {
                rows.cell(r, fixData).text = textOf(own.GetValue(fieldName));
            }
            continue;
        }
        const bool ownIssuer = gv::vb::clng(store.GetValue(u"TCODE")) == 0;
        const gv::suite::clsCCOL& issuer = ownIssuer ? own : store;
        // Both records use the same column endings, so the prefix alone selects the source: jTEL
        // is read as TSelfInfo-jTEL or TTen-jTEL.
        const QString prefix = ownIssuer ? QStringLiteral("TSelfInfo-") : QStringLiteral("TTen-");
        auto column = [&](const char16_t* name) {
            return issuer.GetValue(prefix + QString::fromUtf16(name));
        };
        const std::int32_t number = gv::vb::clng(rows.cell(r, QStringLiteral("PosDat-No")).value);
        const gv::Value chome = column(u"Env1043");
        QString text;
        // The editions number their rows differently, so the two tables must not be mixed: 32 is
        // the two-line name in the standard edition but NNo in the light one.
        if (!edition_.light) {
            switch (number) {
                case 32:
                    text = textOf(column(u"jName1")) + kCrLf + textOf(column(u"jName2"));
                    break;
                case 33:
                    text = textOf(column(u"jJusho1")) + kCrLf;
                    // The number goes in front of the second address part, so 3 gives 3丁目 followed
                    // by jJusho2; with 0 the second line is jJusho2 alone.
                    if (gv::vb::clng(chome) != 0) {
                        text += textOf(chome) + QStringLiteral("丁目");
                    }
                    text += textOf(column(u"jJusho2"));
                    break;
                case 34:
                    text = textOf(column(u"jTEL"));
                    break;
                case 35:
                    text = textOf(column(u"NNo"));
                    break;
                case 36:
                    text = textOf(column(u"SNo"));
                    break;
                default:
                    // Moves on to the next row and so skips the assignment below the switch; rows
                    // with other numbers keep their fixed text.
                    continue;
            }
        } else {
            switch (number) {
                case 27:
                    // The light edition gives each name and address part a row of its own, where
                    // the standard edition joins two parts with a line break.
                    text = textOf(column(u"jName1"));
                    break;
                case 28:
                    text = textOf(column(u"jName2"));
                    break;
                case 29:
                    text = textOf(column(u"jJusho1"));
                    break;
                case 30:
                    text = gv::vb::clng(chome) > 0 ? textOf(chome) + QStringLiteral("丁目") : QString();
                    text += textOf(column(u"jJusho2"));
                    break;
                case 31:
                    text = textOf(column(u"jTEL"));
                    break;
                case 32:
                    text = textOf(column(u"NNo"));
                    break;
                case 33:
                    text = textOf(column(u"SNo"));
                    break;
                default:
                    continue;
            }
        }
        rows.cell(r, fixData).text = text;
    }
}

}  // namespace garavio::prints
