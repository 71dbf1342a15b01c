// The era date parts: month and day kept within their limits, today's date filled into a date
// that is entered empty, and what a date drives: the first registration the acquisition,
// weight and automobile taxes, the inspection expiry the weight tax of a used vehicle, the
// first payment and the start of the payment period the end of that period.
#include <QDate>

#include <cmath>

#include "estimate/estimate_dates.h"
#include "estimate/fqv2vseo01.h"
#include "estimate/record_values.h"
#include "foundation/era_fields.h"
#include "foundation/form_values.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/combo.h"
#include "platform/ui/env.h"
#include "platform/ui/grid.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/num.h"
#include "platform/values/clock.h"
#include "platform/values/vb.h"
#include "vehicle_library/cqv2ccmnvehi.h"
#include "vehicle_taxes/cjtax.h"
#include "vehicle_taxes/cstax.h"

namespace garavio::estimate {

using gv::ui::Ev;
using gv::ui::Event;

namespace {

// The year parts of the dates entered with their day (the model year's parts are 9 and 10).
constexpr int kYearParts[] = {0, 3, 6, 11, 14, 17, 20, 23, 26, 29, 32};
constexpr int kMonthParts[] = {1, 4, 7, 12, 15, 18, 21, 24, 27, 30, 33};
// Dates whose year part, entered while the date is empty, takes today's date.
constexpr int kTodayOnEntry[] = {3, 6, 14, 17, 23, 32};

template <std::size_t N>
bool among(int index, const int (&list)[N]) {
    return std::find(std::begin(list), std::end(list), index) != std::end(list);
}

// The first registration as the vehicle keeps it: its year and month, or none.
void writeFirstRegistration(const QDate& first) {
    gclsCCOLSVH->SetValue(u"TVehi-ShodoNen", first.isValid() ? first.year() : 0);
    gclsCCOLSVH->SetValue(u"TVehi-ShodoTuki", first.isValid() ? first.month() : 0);
}

}  // namespace

void FQV2VSEO01::wireDateHandlers() {
    for (gv::ui::Num* part : xNDate.all()) {
        part->on(Ev::Change, [this](Event& e) { xNDate_Change(e.index); });
        part->on(Ev::GotFocus, [this](Event& e) { xNDate_GotFocus(e.index); });
        part->on(Ev::LostFocus, [this](Event& e) { xNDate_LostFocus(e.index); });
    }
    for (int year : kYearParts) {
        gv::ui::Combo& era = *xCDgg((year + 1) / 3);
        WatchEraDate(era.Caption(), era, *xNDate(year), *xNDate(year + 1), *xNDate(year + 2));
    }
    // The first registration: a year and a month, its day hidden.
    EnterEraDatePartByPart(*xNDate(9), *xNDate(10));
}

bool FQV2VSEO01::eraDatesAreDays() {
    for (int year : kYearParts) {
        // The first registration, shown between the delivery date and the inspection expiry, is a
        // year and a month: a month without its year is none, nor is a year its era does not have.
        if (year == 11 &&
            !RefuseImpossibleFirstRegistrationAtCommand(*mobjSysHelper, xCDgg(3)->Caption(), gstrCaption,
                                                        *xCDgg(3), *xNDate(9), *xNDate(10))) {
            return false;
        }
        gv::ui::Combo& era = *xCDgg((year + 1) / 3);
        if (!RefuseImpossibleEraDateAtCommand(*mobjSysHelper, era.Caption(), gstrCaption, era, *xNDate(year),
                                              *xNDate(year + 1), *xNDate(year + 2)) ||
            !refusePartDate(era, year)) {
            return false;
        }
    }
    return true;
}

// A date shown with some of its parts 0 is refused naming it (RefusePartEraDateAtCommand). The
// first registration is a year and a month, its day hidden.
bool FQV2VSEO01::refusePartDate(const gv::ui::Combo& era, int year) {
    // An order's contract date given in part is the order checks' to refuse: "契約日が未入力です。".
    if (!xNDate(year + 2)->isShownInForm() || (year == 3 && orderView())) {
        return true;
    }
    return RefusePartEraDateAtCommand(era.Caption(), gstrCaption, *xNDate(year), *xNDate(year + 1),
                                      *xNDate(year + 2));
}

void FQV2VSEO01::xNDate_GotFocus(int index) {
    vsUserNavi()->setVisible(false);
    if (among(index, kTodayOnEntry)) {
        gv::ui::Num& year = *xNDate(index);
        gv::ui::Num& month = *xNDate(index + 1);
        gv::ui::Num& day = *xNDate(index + 2);
        const auto zero = [](const gv::ui::Num& part) {
            return gv::vb::cdbl(gv::vb::nz(part.Value(), 0)) == 0;
        };
        if (zero(year) && zero(month) && zero(day)) {
            DateToEraFields(*gobjSysHelper, gv::Clock::today(), *xCDgg((index + 1) / 3), year, month, day);
        }
    }
    xNDate(index)->setTag(gv::vb::cstr(gv::vb::nz(xNDate(index)->Value(), 0)));
}

void FQV2VSEO01::xNDate_Change(int index) {
    if (among(index, kYearParts)) {
        LimitEraDateParts(*gobjSysHelper, *xCDgg((index + 1) / 3), *xNDate(index), *xNDate(index + 1),
                          *xNDate(index + 2), 0);
    } else if (among(index, kMonthParts)) {
        LimitEraDateParts(*gobjSysHelper, *xCDgg(index / 3), *xNDate(index - 1), *xNDate(index),
                          *xNDate(index + 1), 1);
    }
}

void FQV2VSEO01::setStatutoryTotal() {
    gv::Currency total;
    for (const QStringView column : {u"TVSE-JidoushaZei", u"TVSE-JyuryouZei", u"TVSE-Jibaiseki",
                                     u"TVSE-ShutokuZei", u"TVSE-HikaVL1", u"TVSE-HikaVL2", u"TVSE-HikaVL3",
                                     u"TVSE-HikaVL4", u"TVSE-HikaVL5", u"TVSE-HikaVL6", u"TVSE-RecyclVL"}) {
        total += gv::vb::ccur(valueIn(gclsCCOLEOL, column));
    }
    setNum(8, total.toDouble());
}

void FQV2VSEO01::xNDate_LostFocus(int index) {
    xNDate_Change(index);
    const auto unchangedAsText = [this](int part) {
        return gv::vb::cstr(gv::vb::nz(xNDate(part)->Value(), 0)) == xNDate(part)->Tag();
    };
    const auto dateFrom = [this](int era, int year, int month, int day) {
        std::int32_t status = 0;
        return dateOf(EraFieldsToDate(*gobjSysHelper, *xCDgg(era), *xNDate(year), *xNDate(month),
                                      *xNDate(day), status));
    };
    const auto part = [this](int i) { return gv::vb::cdbl(gv::vb::nz(xNDate(i)->Value(), 0)); };
    // The weight tax is due unless the inspection runs past the estimate's date.
    const auto weightTax = [this](const QDate& expiry, const QDate& estimate) {
        gclsCCOLEO->SetValue(u"TVSE-ShakenDT",
                             expiry.isValid() ? gv::value(gv::OaDate::fromDate(expiry)) : gv::Value(0));
        if (expiry.isValid() && estimate.isValid() && expiry > estimate) {
            gclsCCOLEOL->SetValue(u"TVSE-JyuryouZei", 0);
        } else {
            const gv::OaDate date = expiry.isValid() ? gv::OaDate::fromDate(expiry) : gv::OaDate(0);
            gclsCCOLEOL->SetValue(u"TVSE-JyuryouZei",
                                  vehicleLookUps(*gclsQV2XCCVEHI, gclsCCOLSVH).GetJyuryoZeiValueH22(date));
        }
        setStatutoryTotal();
        if (doubleIn(gclsCCOLEOL, u"TVSE-JyuryouZei") != 0) {
            gclsCCOLEOL->SetValue(u"TVSE-JyuryouKikan", valueIn(gclsCCOLSVH, u"TVehi-YukoNen"));
        }
    };
    const gv::ui::Combo& state = *xCVS(0);
    const int stateCode = state.ListIndex() >= 0 ? state.ItemData(state.ListIndex()) : 0;

    if (index == 9 || index == 10) {
        // A month without its year, or a year its era does not have, is no first registration: the
        // vehicle and the taxes keep the last whole one until it is given (更新 refuses it
        // meanwhile).
        if (unchangedAsText(index) ||
            IsImpossibleFirstRegistration(*gobjSysHelper, *xCDgg(3), *xNDate(9), *xNDate(10))) {
            return;
        }
        xNDate(35)->setValue(1);
        // Without a month the first registration takes the estimate's month and day.
        const bool month = part(10) != 0;
        const QDate first = dateFrom(3, 9, month ? 10 : 1, month ? 35 : 2);
        const QDate estimate = dateFrom(0, 0, 1, 2);
        const QDate expiry = dateFrom(4, 11, 12, 13);
        const double shubetu = doubleIn(gclsCCOLSVH, u"TVehi-Shubetu");
        const std::int16_t kind = shubetu == 1 ? 1 : (shubetu == 2 || shubetu == 3 ? 2 : 0);
        if (first.isValid() && kind > 0 && gclsCSTax == nullptr) {
            gclsCCOLEO->SetValue(u"TVSE-SZeiZanPer", gv::value(GetResidualRate(kind, first)));
        }
        // The year left works the used vehicle's tax out again, and so does the month left when
        // it emptied the first registration: cleared whole, it is none whichever part went last.
        const bool clearedWhole = part(9) == 0 && part(10) == 0;
        if ((index == 9 || clearedWhole) && state.ListIndex() >= 0 && gclsCSTax != nullptr) {
            if (stateCode == 1) {
                gclsCCOLEO->SetValue(u"TVSE-SZeiZanPer", 1);
            } else if ((stateCode == 2 || stateCode == 3) && estimate.isValid()) {
                // A used vehicle's tax needs the estimate's date as its reference.
                writeFirstRegistration(first);
                std::int32_t status = 0;
                float residual = 0;
                std::int32_t reduction = 0;
                QString life;
                const gv::Currency tax = gclsCSTax->GetShutokuzei(
                    gv::OaDate::fromDate(estimate), gv::vb::clng(valueIn(gclsCCOLSVH, u"TVehi-NewBodyPrice")),
                    status, residual, reduction, life);
                gclsCCOLEO->SetValue(u"TVSE-SZeiZanPer", residual);
                gclsCCOLEOL->SetValue(u"TVSE-ShutokuZei", gv::value(tax));
                setStatutoryTotal();
            }
        }
        if (doubleIn(gclsCCOLSVH, u"TVehi-JuryoZeiCD") > 0) {
            writeFirstRegistration(first);
            weightTax(expiry, estimate);
        }
        if (const double taxClass = doubleIn(gclsCCOLEO, u"TVSE-JidoushaZei"); taxClass > 0) {
            const gv::ui::Combo& era = *xCDgg(3);
            const std::int32_t year =
                era.ListIndex() < 0
                    ? 0
                    : gobjSysHelper->EraToDate(era.ItemData(era.ListIndex()), gv::vb::clng(part(9)));
            // yyyymm; an era year that gives no western year gives none.
            const std::int32_t registered = year > 0 ? year * 100 + gv::vb::clng(part(10)) : 0;
            const QString reference =
                estimate.isValid() ? estimate.toString(QStringLiteral("yyyy/MM/dd")) : QString();
            gclsCCOLEOL->SetValue(
                u"TVSE-JidoushaZei",
                gv::value(gclsCJTax->GetJidoushaZei(
                    std::int32_t(taxClass), gv::vb::clng(valueIn(gclsCCOLEOL, u"TVSE-JidoTaxTuki")),
                    registered, gv::vb::clng(valueIn(gclsCCOLSVH, u"TVehi-Shubetu")),
                    gv::vb::clng(valueIn(gclsCCOLSVH, u"TVehi-Nenryo")), reference)));
            setStatutoryTotal();
        }
        return;
    }
    if (index >= 11 && index <= 13) {
        if (unchangedAsText(index)) {
            return;
        }
        if (doubleIn(gclsCCOLSVH, u"TVehi-JuryoZeiCD") <= 0 || stateCode <= 1) {
            return;  // a new vehicle, or one whose weight tax is kept as stored
        }
        xNDate(35)->setValue(1);
        const QDate first = dateFrom(3, 9, 10, 35);
        const QDate estimate = dateFrom(0, 0, 1, 2);
        const QDate expiry = dateFrom(4, 11, 12, 13);
        writeFirstRegistration(first);
        weightTax(expiry, estimate);
        return;
    }
    if (index >= 14 && index <= 19) {
        if (num(51) <= 0) {
            return;
        }
        if (part(index) == gv::vb::cdbl(TextToValue(xNDate(index)->Tag()))) {
            return;
        }
        if (index <= 16) {
            const QDate first = dateFrom(5, 14, 15, 16);
            if (first.isValid()) {
                DateToEraFields(*gobjSysHelper, gv::OaDate::fromDate(first), *xCDgg(6), *xNDate(17),
                                *xNDate(18), *xNDate(19));
                xNDate_LostFocus(17);
            }
            return;
        }
        const QDate start = dateFrom(6, 17, 18, 19);
        if (start.isValid()) {
            // QDate keeps the day within a shorter month.
            const QDate end = start.addMonths(gv::vb::clng(num(51)) - 1);
            DateToEraFields(*gobjSysHelper, gv::OaDate::fromDate(end), *xCDgg(7), *xNDate(20), *xNDate(21),
                            *xNDate(22));
        }
    }
}

}  // namespace garavio::estimate
