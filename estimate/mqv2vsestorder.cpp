/*
 * Holds the state shared by the estimate forms and dialogs, and the helpers they call to colour
 * controls, find list items, ask the vehicle library, look up a residual rate and open the vehicle
 * search. Some helpers read that state instead of taking it as arguments: the mode colours must be
 * set before a form is coloured, the residual grid before a rate is asked for, and the titles
 * before the search opens. Nothing here locks the globals or deletes what the plain pointers refer
 * to.
 */
#include "estimate/mqv2vsestorder.h"

#include "outside/entry_registry.h"
#include "outside/outside_libraries.h"

#include "estimate/fqv2vseo01.h"
#include "platform/rows/row_table.h"
#include "platform/ui/combo.h"
#include "platform/ui/control.h"
#include "platform/ui/form.h"
#include "platform/ui/input_control.h"
#include "platform/ui/label.h"
#include "platform/values/clock.h"
#include "platform/values/vb.h"
#include "vehicle_library/cqv2ccmnvehi.h"

namespace garavio::estimate {

QPointer<QObject> gobjOwnerForm;
std::int32_t glngShowMode = 0;
double gdblDenNo = 0;
double gdblUserNo = 0;
std::int32_t glngID = 0;
std::int32_t glngTCODE = 0;
std::int32_t glngBCODE = 0;
QString gstrTitleName1;
QString gstrTitleName2;
QString gstrTitleName3;
std::int32_t glngNewMode = 0;
QString gstrStockID;

gv::db::Connection* gcnEstOrder = nullptr;
gv::suite::DbAccess* gobjDbAccess = nullptr;
gv::suite::SysHelper* gobjSysHelper = nullptr;
// A QPointer turns null by itself when the form is destroyed, so a null test is enough to learn
// whether the form still exists. The plain pointers around it do not, and have to be reset by the
// code that sets them.
QPointer<FQV2VSEO01> gfrmEstOrder;
QString gstrCaption;
std::int16_t gintUnloadDelay = 0;
std::int32_t glngNextProc = 0;
std::int32_t glngDlgResult = 0;
bool gblnHaiVehiInfo = false;
bool gblnBodyTaxRT = false;
std::int32_t glngExpendOption = 0;
double gdblStockNo = 0;
CJTax* gclsCJTax = nullptr;
CSTax* gclsCSTax = nullptr;
CQV2CCMNVEHI* gclsQV2XCCVEHI = nullptr;
gv::RowTable* gvsTVSEstOrderItem = nullptr;
Record gclsCCOLSL;
gv::RowTable* gvsTVSShutokuZanka = nullptr;

// OLE colours keep blue in the high byte and red in the low one: 0xA00000 is a dark blue, and
// 0xFAE4D2 a pale blue with red D2, green E4 and blue FA.
gv::ui::OleColor glngModeCaptionColor = 0xA00000;
gv::ui::OleColor glngModeBackColor = 0xFAE4D2;

Record gclsCCOLEO;
Record gclsCCOLEOOrg;
Record gclsCCOLEOP;
Record gclsCCOLEOA;
Record gclsCCOLEOL;
Record gclsCCOLEOK;
Record gclsCCOLEOI;
Record gclsCCOLEOAI;
Record gclsCCOLEOG;
Record gclsCCOLSVH;
Record gclsCCOLSVHI;
Record gclsCCOLSVH2;
Record gclsCCOLSVHI2;
Record gclsCCOLSU;
Record gclsCCOLTM;
Record gclsQCCOLEO;
Record gclsQCCOLEOP;
Record gclsQCCOLEOA;
Record gclsQCCOLEOL;
Record gclsQCCOLEOK;
Record gclsQCCOLEOI;
Record gclsQCCOLEOAI;
Record gclsQCCOLSVH;
Record gclsQCCOLSVHI;
Record gclsQCCOLSVH2;
Record gclsQCCOLSVHI2;

namespace {

// Option buttons and check boxes have no border or caption colours; labels only a border.
void setColour(gv::ui::Control& control, QStringView member, gv::ui::OleColor colour) {
    // Any member name other than BorderColor and CaptionColor is taken as the disabled caption
    // colour. A control that is neither an input nor a label is passed over without an error.
    if (auto* input = dynamic_cast<gv::ui::InputControl*>(&control)) {
        if (member == u"BorderColor") {
            input->setBorderColor(colour);
        } else if (member == u"CaptionColor") {
            input->setCaptionColor(colour);
        } else {
            input->setCaptionDisabledColor(colour);
        }
    } else if (auto* label = dynamic_cast<gv::ui::Label*>(&control);
               label != nullptr && member == u"BorderColor") {
        label->setBorderColor(colour);
    }
}

bool isInputKind(const QString& kind) {
    static const QStringList kinds = {QStringLiteral("xField"),  QStringLiteral("xText"),
                                      QStringLiteral("xTel"),    QStringLiteral("xZip"),
                                      QStringLiteral("xKana"),   QStringLiteral("xCombo"),
                                      QStringLiteral("xOption"), QStringLiteral("xCheck")};
    return kinds.contains(kind);
}

}  // namespace

void ApplyModeColours(gv::ui::Form& form) {
    const gv::ui::OleColor caption = glngModeCaptionColor;
    const gv::ui::OleColor back = glngModeBackColor;
    for (gv::ui::Control* control : form.controls()) {
        const QString kind = control->kind();
        const int code = control->WhatsThisHelpID();
        if (isInputKind(kind)) {
            // For these kinds code 1 fills with the caption colour, 2 sets only the background, 3
            // adds text and border, and 99 leaves the control as designed. Any other code, 0
            // included, gets the background, border and both caption colours.
            if (code == 1) {
                control->setBackColor(caption);
            } else if (code == 2) {
                control->setBackColor(back);
            } else if (code == 3) {
                control->setBackColor(back);
                control->setForeColor(caption);
                setColour(*control, u"BorderColor", caption);
            } else if (code != 99) {
                control->setBackColor(back);
                setColour(*control, u"BorderColor", caption);
                setColour(*control, u"CaptionColor", caption);
                setColour(*control, u"CaptionDisabledColor", caption);
            }
        } else if (kind == u"xLabel") {
            if (code == 1) {
                control->setBackColor(caption);
            } else if (code != 99) {
                control->setBackColor(back);
                control->setForeColor(caption);
                setColour(*control, u"BorderColor", caption);
            }
        } else if (kind == u"xNum") {
            // Number boxes read the codes differently: 1 takes a border in the background colour,
            // and 3 has no branch of its own. It falls under the default, which leaves the
            // background alone.
            if (code == 1) {
                control->setBackColor(caption);
                setColour(*control, u"BorderColor", back);
            } else if (code == 2) {
                control->setBackColor(back);
                setColour(*control, u"BorderColor", caption);
                setColour(*control, u"CaptionColor", caption);
            } else if (code != 99) {
                setColour(*control, u"BorderColor", caption);
                setColour(*control, u"CaptionColor", caption);
                setColour(*control, u"CaptionDisabledColor", caption);
            }
        } else if (kind == u"Frame" && control->name() == u"DateFrame") {
            // Other frames keep their design colours, whatever their code.
            control->setBackColor(back);
        }
    }
}

int FindComboIndexByData(const QString& text, const gv::ui::Combo& combo) {
    if (text.isEmpty() || !gv::vb::isNumeric(text)) {
        return -1;
    }
    // Compared as numbers, so "316" and "316.0" find the same item. Item data is whole, so a text
    // such as "0.5" matches nothing.
    const double wanted = gv::vb::cdbl(gv::Value(text));
    for (int i = 0; i < combo.ListCount(); ++i) {
        if (double(combo.ItemData(i)) == wanted) {
            return i;
        }
    }
    return -1;
}

int FindComboIndexByText(const QString& text, const gv::ui::Combo& combo) {
    if (text.isEmpty()) {
        return -1;
    }
    for (int i = 0; i < combo.ListCount(); ++i) {
        if (combo.List(i) == text) {
            return i;
        }
    }
    return -1;
}

CQV2CCMNVEHI& vehicleLookUps(CQV2CCMNVEHI& library, const Record& vehicle) {
    // The reference returned is the library passed in, not a copy. One kept from an earlier call
    // answers for the new vehicle after the next call, so ask straight away.
    library.setVehiInfo(vehicle);
    return library;
}

int FindComboIndexByColumn(const QString& text, int column, const gv::ui::Combo& combo) {
    if (text.isEmpty()) {
        return -1;
    }
    for (int i = 0; i < combo.ListCount(); ++i) {
        // Column 0 is the item's own text; the further columns are sub-items.
        if ((column == 0 ? combo.List(i) : combo.SubItem(i, column)) == text) {
            return i;
        }
    }
    return -1;
}

gv::Currency GetResidualRate(std::int16_t kind, const QDate& firstRegistration) {
    // Age counts calendar months and ignores the day: registered on 31 January, a vehicle is one
    // month old on 1 February.
    const QDate today = gv::Clock::now().date();
    const int months =
        (today.year() - firstRegistration.year()) * 12 + (today.month() - firstRegistration.month());
    // Whole half years of age, in tenths: 10 is one year, 15 one and a half.
    if (months < 0 || months >= 78) {
        return {};
    }
    const int halfYears = months / 6;
    // Ages under a year all use step 0, so there is no step 5. For example, 11 months give 0, 20
    // months give 15 and 77 months give 60.
    const int step = halfYears < 2 ? 0 : halfYears * 5;
    gv::Currency result;
    const gv::RowTable* table = gvsTVSShutokuZanka;
    if (table == nullptr) {
        return result;
    }
    const int kindCol = table->ColIndex(QStringLiteral("TVS-Shubetu"));
    const int yearCol = table->ColIndex(QStringLiteral("TVS-ZankaYear"));
    const int rateCol = table->ColIndex(QStringLiteral("TVS-ZankaPer"));
    // A grid without one of the three columns gives the rate 0, the same answer as when no row
    // fits.
    if (kindCol < 0 || yearCol < 0 || rateCol < 0) {
        return result;
    }
    for (int row = 1; row < table->Rows(); ++row) {
        const gv::Value rowKind = table->data(row, kindCol);
        const gv::Value rowYears = table->data(row, yearCol);
        // The years are rounded to whole tenths before comparing, so 1.5 matches step 15 without
        // depending on exact fractions. The loop runs on after a hit: if several rows fit, the
        // last one counts.
        if (gv::vb::isNumeric(rowKind) && gv::vb::isNumeric(rowYears) && gv::vb::cdbl(rowKind) == kind &&
            qRound(gv::vb::cdbl(rowYears) * 10) == step) {
            result = gv::Currency::fromDouble(gv::vb::cdbl(table->data(row, rateCol)));
        }
    }
    return result;
}

void OpenVehicleSearch(std::unique_ptr<gv::outside::VehiclePickerLibrary>& library, QObject& receiver,
                       gv::ui::Form* owner, std::function<void(std::int32_t, double, double)> answer) {
    // Receiver and answer are connected only when the library is made. A later call with the same
    // pointer still reports to the first receiver and ignores the new answer, so each receiver
    // needs a library pointer of its own.
    if (library == nullptr) {
        library =
            gv::outside::createEntryObject<gv::outside::VehiclePickerLibrary>(QStringLiteral("QV2XD111"));
        QObject::connect(
            library.get(), &gv::outside::VehiclePickerLibrary::TerminateForm, &receiver,
            [answer = std::move(answer)](std::int32_t next, double customer, double vehicle, std::int32_t,
                                         const QString&) { answer(next, customer, vehicle); });
    }
    gv::outside::VehiclePickerLibrary& search = *library;
    // Handed over at every call, as owner and titles may have changed since the last, and before
    // show() so that the window opens with them. The second title is fixed here and does not use
    // gstrTitleName2.
    search.hand(QStringLiteral("OwnerForm"), QVariant::fromValue<QObject*>(owner));
    search.hand(QStringLiteral("TitleName1"), gstrTitleName1);
    search.hand(QStringLiteral("TitleName2"), QStringLiteral("車両選択／得意先情報 - "));
    search.hand(QStringLiteral("TitleName3"), gstrTitleName3);
    search.hand(QStringLiteral("PickMode"), 2);
    search.hand(QStringLiteral("SelMode"), 99);
    search.show(0);
}

}  // namespace garavio::estimate
