// A whole vehicle taken from the customers' vehicles: the list opened from the vehicle-sold step
// or the trade-in step, and its answer, which makes the chosen vehicle the vehicle sold or the
// trade-in vehicle by the step showing (on the trade-in step its owner becomes the estimate's
// customer); and the picker buttons of the vehicle-sold step.
#include <QDate>

#include "estimate/record_values.h"
#include "estimate/wizard/fqv2vseo11.h"
#include "estimate/wizard/wizard_fields.h"
#include "foundation/ctrace.h"
#include "foundation/era_fields.h"
#include "outside/entry_registry.h"
#include "outside/outside_libraries.h"
#include "outside/release_later.h"
#include "platform/db/recordset.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/env.h"
#include "platform/ui/event_error.h"
#include "platform/ui/field.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/num.h"
#include "platform/values/oa_date.h"
#include "platform/values/run_time_error.h"
#include "platform/values/vb.h"
#include "vehicle_library/cqv2ccmnvehi.h"

namespace garavio::estimate {

using gv::ui::Ev;
using gv::ui::Event;

namespace {

// Brings a stored customer vehicle into the estimate's working records and the wizard's fields. A
// picker button opens the search list, whose callback reads the vehicle and customer rows by
// number and passes them on according to the step showing at that moment. Both receiving methods
// show the inspection expiry, copy the row into a working record and then call the methods that
// work out and show dependent values, so the copy has to come first. The sold-step buttons also
// open the vehicle library, which gets its titles and owner form before one of its pickers is
// shown.
constexpr int kSoldStep = 1;

// One row of a statement into a record; a row gone meanwhile leaves the record without fields.
std::shared_ptr<gv::suite::clsCCOL> rowOf(const QString& sql) {
    // The record is created before the query, so callers may dereference the result without a null
    // check, but its fields can be missing.
    auto record = std::make_shared<gv::suite::clsCCOL>();
    gv::db::Recordset rs;
    rs.open(sql, *gcnEstOrder);
    if (!rs.eof()) {
        record->LoadRecord(rs);
    }
    rs.close();
    return record;
}

// Every column of the row that the working record has too, in the row's order.
void copyRow(const gv::suite::clsCCOL& row, gv::suite::clsCCOL& target) {
    QString name;
    QString text;
    // FieldAt counts from 1. The value is fetched by name as a gv::Value; `text` is filled because
    // FieldAt asks for it and is not used.
    for (long i = 1; i <= row.FieldCount() && row.FieldAt(i, name, text); ++i) {
        // The target decides which columns are taken: unknown ones are skipped, and fields the row
        // lacks keep their value. A record without fields therefore changes nothing.
        if (target.Exists(name)) {
            target.SetValue(name, row.GetValue(name));
        }
    }
}

// The inspection expiry of the vehicle's current inspection row; Null when it has none.
gv::Value inspectionExpiry(const QString& vehicleNumber) {
    // The number goes into the condition unquoted, so it must be plain digits, as the terminate
    // handler below formats it.
    return gobjDbAccess->ReadRow(
        *gcnEstOrder, u"TVehi3Info", u"TVehi3-MankiBi",
        QStringLiteral("[TVehi3-FLG]=1 AND [TVehi3-ActiveFLG]=0 AND [TVehi3-No]=") + vehicleNumber);
}

// Guards the cdate calls below: Null, an invalid value and empty text all count as no date.
bool hasDate(const gv::Value& v) {
    return !gv::vb::isNull(v) && v.isValid() && !gv::vb::cstr(v).isEmpty();
}

}  // namespace

void FQV2VSEO11::wireIntakeHandlers() {
    for (gv::ui::CmdBtn* button : xVSCmd1.all()) {
        button->on(Ev::Click, [this](Event& e) { xVSCmd1_Click(e.index); });
    }
}

// --- the picker buttons of the vehicle-sold step ------------------------------------------------

void FQV2VSEO11::xVSCmd1_Click(int index) {
    // Focus leaves the field being edited and pending events run before the price and the tags are
    // read below.
    xVSCmd1(index)->SetFocus();
    gv::ui::Env::get().doEvents();
    // Handled before the null check because the customer list does not need the vehicle library.
    if (index == 3) {
        openCustomerVehicleList();
        return;
    }
    if (index > 2 || gclsQV2XCCVEHI == nullptr) {
        return;
    }
    CQV2CCMNVEHI& library = *gclsQV2XCCVEHI;
    if (index == 0) {
        // A price above zero blocks this picker until it is cleared; an empty price counts as 0
        // and lets it open.
        if (gv::vb::numberOrZero(xNVS(0)->Value()) > 0) {
            gv::ui::messageBox({.text = QStringLiteral("車両本体価格が入力されております"),
                                .title = gstrCaption,
                                .icon = gv::ui::MsgIcon::Exclamation});
            return;
        }
        // Must run before gclsQCCOLSVH is handed to the library further down, so that the library
        // gets the record as the collecting leaves it.
        CollectEstimateData();
    }
    library.setTitleName1(gstrTitleName1);
    library.setTitleName2(gstrTitleName2);
    library.setTitleName3(gstrTitleName3);
    if (index == 0) {
        library.setVehiInfo(gclsQCCOLSVH);
    }
    library.setOwnerForm(this);
    switch (index) {
        case 0:
            library.ShowShashu();
            break;
        case 1: {
            // The second argument is what follows the first comma of the tag: "12,34" passes "34".
            // Without a comma the maker list opens with the maker's tag alone.
            const QString carName = xFVSw1(3)->Tag();
            if (carName.contains(u',')) {
                library.ShowMaker(gv::Value(xFVSw1(2)->Tag()), gv::Value(carName.section(u',', 1)));
            } else {
                library.ShowMaker(gv::Value(xFVSw1(2)->Tag()));
            }
            break;
        }
        default:
            library.ShowSikyoku(gv::Value(xFVSw1(10)->Tag()));
            break;
    }
}

// --- the customer-vehicle list ------------------------------------------------------------------

void FQV2VSEO11::openCustomerVehicleList() {
    // The sold step and the trade-in step share this opening. The step is not noted here; the
    // answer looks it up when it arrives.
    OpenVehicleSearch(mclsQV2XD111, *this, this, [this](std::int32_t next, double customer, double vehicle) {
        mclsQV2XD111_TerminateForm(next, customer, vehicle);
    });
}

// Handles three answers: 1 as the next step closes the wizard, two non-zero numbers take the
// vehicle over, and anything else merely releases the list.
void FQV2VSEO11::mclsQV2XD111_TerminateForm(std::int32_t lngNextProc, double dblSelUserCD,
                                            double gdblSelVehiCD) {
    Ctrace& trace = ctrace();
    const Ctrace::Scope scope(trace, QStringLiteral("FQV2VSEO11"),
                              QStringLiteral("mclsQV2XD111_TerminateForm"));
    try {
        trace.setSEQ(100);
        if (lngNextProc == 1) {
            glngNextProc = 1;
            // The close asks first, as a cancel does: nothing was confirmed.
            glngDlgResult = 11;
            // The close goes through the timer, so this callback can return to the list that
            // called it first.
            mCloseTimer->arm(gintUnloadDelay);
        } else if (dblSelUserCD != 0 && gdblSelVehiCD != 0) {
            // Format 'f' with no decimals keeps large numbers in digits; the default format would
            // turn 12345678 into 1.23457e+07 and spoil the condition.
            const QString vehicleNumber = QString::number(gdblSelVehiCD, 'f', 0);
            const QString customerNumber = QString::number(dblSelUserCD, 'f', 0);
            const auto vehicle =
                rowOf(QStringLiteral("SELECT TOP 1 * FROM TVehiInfo WHERE [TVehi-No]=") + vehicleNumber);
            const auto customer =
                rowOf(QStringLiteral("SELECT TOP 1 * FROM TUserInfo WHERE [TUser-No]=") + customerNumber);
            if (currentStep() == kSoldStep) {
                takeSoldVehicle(*vehicle, vehicleNumber);
            } else if (currentStep() == kTradeInStep) {
                takeTradeInVehicle(vehicle, *customer, vehicleNumber, dblSelUserCD);
            }
        }
    } catch (...) {
        // The error ends in the trace log and does not travel back into the list's code that made
        // the call.
        const gv::ErrorReport error = gv::currentErrorReport();
        trace.TraceLogOut(error.number, error.description, true);
        return;
    }
    // The list is still in the middle of calling this method, so its release is put off rather
    // than done here.
    gv::outside::releaseLater(mclsQV2XD111);
}

// Fills the records first (expiry, vehicle row, recycling fees), then recalculates, and shows the
// estimate last. The expiry is kept twice: as a date in TVSE-ShakenDT and as era, year, month and
// day in the fields.
void FQV2VSEO11::takeSoldVehicle(const gv::suite::clsCCOL& vehicle, const QString& vehicleNumber) {
    const gv::Value expiry = inspectionExpiry(vehicleNumber);
    if (hasDate(expiry)) {
        gclsQCCOLEO->SetValue(u"TVSE-ShakenDT", expiry);
        DateToEraFields(*gobjSysHelper, gv::vb::cdate(expiry), *xCDgg(3), *xNDate(9), *xNDate(10),
                        *xNDate(11));
    } else {
        // 0 stands for no expiry, and confirmPriceList tests for it. The date parts are zeroed
        // too, so the previous vehicle's date does not stay on screen.
        gclsQCCOLEO->SetValue(u"TVSE-ShakenDT", gv::Value(0));
        for (int part = 9; part <= 11; ++part) {
            xNDate(part)->setValue(0);
        }
    }
    copyRow(vehicle, *gclsQCCOLSVH);
    // The fees are read from gclsQCCOLSVH, not from `vehicle`, so this loop depends on the copy
    // just above.
    for (const RecyclingFeeColumn& fee : kRecyclingFees) {
        gclsQCCOLEOL->SetValue(fee.statutory, gclsQCCOLSVH->GetValue(fee.vehicle));
    }
    RecalcStatutoryCosts(0);
    ShowEstimateData();
    xNVSwA3_Change(0);
    // With its tag emptied, the handler called by hand works out the first registration again, now
    // for the vehicle just taken.
    xNDate(6)->setTag(QString());
    xNDate_LostFocus(6);
}

// The fields are filled straight from the row, and the working record gets the same row
// afterwards. The customer number comes separately from the row because it is known even when the
// row is gone.
void FQV2VSEO11::takeTradeInVehicle(const std::shared_ptr<gv::suite::clsCCOL>& vehicle,
                                    const gv::suite::clsCCOL& customer, const QString& vehicleNumber,
                                    double customerNumber) {
    const gv::suite::clsCCOL& row = *vehicle;
    const auto number = [&vehicle](QStringView column) { return numberIn(vehicle, column); };
    // Zeros pad the number on the left to five digits, so 123 shows as 00123; the second number
    // gets four, so 7 shows as 0007.
    xFVSw4(0)->setText(
        QStringLiteral("%1").arg(qlonglong(number(u"TVehi-Ruibetu1")), 5, 10, QLatin1Char('0')));
    xFVSw4(1)->setText(
        QStringLiteral("%1").arg(qlonglong(number(u"TVehi-Ruibetu2")), 4, 10, QLatin1Char('0')));
    // Maker, model name and office with their codes: a vehicle without them leaves no code of
    // the previous one behind.
    showVehicle(vehicle, 2, 3, 6, 9, xFVSw4);
    xFVSw4(11)->setText(gv::vb::cstr(row.GetValue(u"TVehi-Grade")));

    // The model year; a vehicle without one does not keep the previous vehicle's.
    if (xCDgg(5)->ListCount() > 0) {
        // The first era is chosen up front and DateToEraFields may replace it below. An empty list
        // has no entry 0, hence the check.
        xCDgg(5)->setListIndex(0);
    }
    const int year = int(number(u"TVehi-ShodoNen"));
    const int month = int(number(u"TVehi-ShodoTuki"));
    // Only year and month are stored, so the first of the month completes the date. isValid turns
    // away a month such as 13, which then ends in the last branch.
    if (year > 0 && month > 0 && QDate(year, month, 1).isValid()) {
        DateToEraFields(*gobjSysHelper, gv::OaDate::fromDate(QDate(year, month, 1)), *xCDgg(5), *xNDate(15),
                        *xNDate(16), *xNDate(17));
    } else if (year > 0 && month == 0 && QDate(year, 1, 1).isValid()) {
        // With the year alone, 1 January is used to find the era and year; 2019 is thus read as
        // Heisei 31, not Reiwa 1.
        DateToEraFields(*gobjSysHelper, gv::OaDate::fromDate(QDate(year, 1, 1)), *xCDgg(5), *xNDate(15),
                        *xNDate(16), *xNDate(17));
        // Has to follow DateToEraFields, which has just been given January; 0 shows that the month
        // is unknown.
        xNDate(16)->setValue(0);
    } else {
        xNDate(15)->setValue(0);
        xNDate(16)->setValue(0);
    }

    // This expiry goes to the fields alone. TVSE-ShakenDT belongs to the vehicle sold and must not
    // be overwritten here.
    const gv::Value expiry = inspectionExpiry(vehicleNumber);
    if (hasDate(expiry)) {
        DateToEraFields(*gobjSysHelper, gv::vb::cdate(expiry), *xCDgg(4), *xNDate(12), *xNDate(13),
                        *xNDate(14));
    } else {
        for (int part = 12; part <= 14; ++part) {
            xNDate(part)->setValue(0);
        }
    }
    xFVSw4(4)->setText(gv::vb::cstr(row.GetValue(u"TVehi-ActKm")));
    xFVSw4(5)->setText(gv::vb::cstr(row.GetValue(u"TVehi-ShataiNo")));
    if (number(u"TVehi-PlateRiku") != 0) {
        xFVSw4(7)->setText(gv::vb::cstr(row.GetValue(u"TVehi-PlateBunrui")));
        xFVSw4(8)->setText(gv::vb::cstr(row.GetValue(u"TVehi-PlateKana")));
        xFVSw4(9)->setText(gv::vb::cstr(row.GetValue(u"TVehi-PlateNo")));
    }
    xFVSw4(10)->setText(gv::vb::cstr(row.GetValue(u"TVehi-Katasiki")));
    const QString supplement = gv::vb::cstr(row.GetValue(u"TVehi-Katasiki2"));
    // Text that is not a number cannot match an entry's item data, so -1 clears the selection
    // instead of leaving the previous vehicle's.
    xCVS(12)->setListIndex(
        gv::vb::isNumeric(gv::Value(supplement)) ? FindComboIndexByData(supplement, *xCVS(12)) : -1);
    // The copy comes before the two calls below so that gclsQCCOLSVHI already holds this vehicle
    // when they run.
    copyRow(row, *gclsQCCOLSVHI);
    ApplyTradeInTaxes();
    ShowTradeInDisplacement();

    gclsQCCOLEO->SetValue(u"TVSE-TokuNo", gv::Value(customerNumber));
    // Pairs of estimate column and customer column; a further customer field needs one more pair
    // here.
    constexpr std::pair<QStringView, QStringView> kCustomer[] = {
        {u"TVSE-Kana", u"TUser-Kana"}, {u"TVSE-UserNM", u"TUser-Name1"}, {u"TVSE-TEL", u"TUser-TEL1"},
        {u"TVSE-Post", u"TUser-Post"}, {u"TVSE-Adr1", u"TUser-Adr1"},    {u"TVSE-Adr2", u"TUser-Adr2"},
        {u"TVSE-Adr3", u"TUser-Adr3"}, {u"TVSE-Tyome", u"TUser-Tyome"},
    };
    for (const auto& [header, column] : kCustomer) {
        const gv::Value v = customer.GetValue(column);
        // A customer gone meanwhile leaves the estimate's customer empty.
        const bool numeric = header == u"TVSE-Tyome";
        // TVSE-Tyome holds a number and falls back to 0, the other columns to empty text.
        gclsQCCOLEO->SetValue(header, v.isValid() ? v : (numeric ? gv::Value(0) : gv::Value(QString())));
    }
}

}  // namespace garavio::estimate
