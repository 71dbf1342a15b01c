/*
 * Reacts to typing in the voucher header's date, number and text fields, keeps the header dates in
 * step with each other, and gives callers date checks that stop at the first refused group.
 * wireFieldEvents ties the controls to their handlers, and kHeaderDates maps a date field's index
 * to its group and place. The handlers work on the controls directly, while a changed rate goes
 * through gcolDenSum into the line totals.
 */
#include <QDate>

#include "foundation/era_fields.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/keys.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"
#include "voucher/fqv2xd122.h"
#include "voucher/header_dates.h"
#include "voucher/lines/line_grid.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"

namespace garavio::voucher {

using gv::ui::Ev;
using gv::ui::Event;

namespace {

// The date group of a date field (0 estimate ... 4 sales) and the field's place in it (0 era
// year, 1 month, 2 day, 3 hour, 4 minute).
struct DatePlace {
    int group;
    int part;
};

// Walks the groups from last to first, so the first one whose year index is not above the index
// owns the field. kHeaderDates must therefore stand in ascending order of year index. For a group
// whose year is at 10, index 12 gives part 2, the day.
DatePlace placeOf(int index) {
    for (int g = int(std::size(kHeaderDates)) - 1; g >= 0; --g) {
        if (index >= kHeaderDates[g].year) {
            return {g, index - kHeaderDates[g].year};
        }
    }
    return {0, index};
}

}  // namespace

void FQV2XD122::wireFieldEvents() {
    for (gv::ui::Num* field : xNDate.all()) {
        field->on(Ev::Change, [this](Event& e) { xNDate_Change(e.index); });
        field->on(Ev::GotFocus, [this](Event& e) { xNDate_GotFocus(e.index); });
        field->on(Ev::LostFocus, [this](Event& e) { xNDate_LostFocus(e.index); });
    }
    for (const HeaderDate& d : kHeaderDates) {
        WatchEraDate(xCDen(d.era)->Caption(), *xCDen(d.era), *xNDate(d.year), *xNDate(d.year + 1),
                     *xNDate(d.year + 2));
    }
    for (gv::ui::Num* field : xNDen.all()) {
        field->on(Ev::Change, [this](Event& e) { xNDen_Change(e.index); });
    }
    for (gv::ui::Field* field : xFDen.all()) {
        field->on(Ev::KeyDown, [this](Event& e) { xFDen_KeyDown(e.index, e.keyCode, e.shift); });
    }
}

// A group's date as the era fields show it; nothing when it is incomplete or no era date.
std::optional<QDate> FQV2XD122::headerDate(int group) const {
    const HeaderDate& d = kHeaderDates[group];
    std::int32_t status = 0;
    const QString text = EraFieldsToDate(*mclsSysHelper, *xCDen(d.era), *xNDate(d.year), *xNDate(d.year + 1),
                                         *xNDate(d.year + 2), status);
    if (text.isEmpty() || status != 0) {
        return std::nullopt;
    }
    return QDate::fromString(text, QStringLiteral("yyyy/MM/dd"));
}

bool FQV2XD122::headerDatesAreDays() {
    for (const HeaderDate& d : kHeaderDates) {
        gv::ui::Combo& era = *xCDen(d.era);
        if (!RefuseImpossibleEraDateAtCommand(*mclsSysHelper, era.Caption(), Caption(), era, *xNDate(d.year),
                                              *xNDate(d.year + 1), *xNDate(d.year + 2))) {
            return false;
        }
    }
    return true;
}

bool FQV2XD122::headerDatesAreWhole() {
    // A date given in part would be stored as no date without a word.
    for (const HeaderDate& d : kHeaderDates) {
        if (!RefusePartEraDateAtCommand(xCDen(d.era)->Caption(), Caption(), *xNDate(d.year),
                                        *xNDate(d.year + 1), *xNDate(d.year + 2))) {
            return false;
        }
    }
    return true;
}

void FQV2XD122::showHeaderDate(int group, QDate date) {
    const HeaderDate& d = kHeaderDates[group];
    DateToEraFields(*mclsSysHelper, gv::OaDate::fromDate(date), *xCDen(d.era), *xNDate(d.year),
                    *xNDate(d.year + 1), *xNDate(d.year + 2));
}

void FQV2XD122::xNDate_Change(int index) {
    const DatePlace place = placeOf(index);
    const HeaderDate& d = kHeaderDates[place.group];
    LimitEraDateParts(*mclsSysHelper, *xCDen(d.era), *xNDate(d.year), *xNDate(d.year + 1),
                      *xNDate(d.year + 2), place.part);
}

// Entering an empty sales date offers the completion date, but only for a voucher type with code 4
// or more. The first test relies on the sales group having the highest indexes.
void FQV2XD122::xNDate_GotFocus(int index) {
    if (index < kHeaderDates[kSalesDate].year) {
        return;
    }
    const gv::ui::Combo& type = *xCDen(0);
    if (type.ListIndex() < 0 || type.ItemData(type.ListIndex()) < 4) {
        return;
    }
    const int done = kHeaderDates[kCompletionDate].year;
    const int sales = kHeaderDates[kSalesDate].year;
    // All three parts are tested before one is written, so the date is copied whole or not at all.
    // A completion date of 6/4/10 fills sales 0/0/0, but a sales month already at 5 stops the
    // copy.
    for (int i = 0; i < 3; ++i) {
        if (gv::vb::cdbl(xNDate(done + i)->Value()) == 0 || gv::vb::cdbl(xNDate(sales + i)->Value()) != 0) {
            return;
        }
    }
    for (int i = 0; i < 3; ++i) {
        xNDate(sales + i)->setValue(xNDate(done + i)->Value());
    }
}

void FQV2XD122::xNDate_LostFocus(int index) {
    xNDate_Change(index);
    // Leaving the day of the reservation or the intake pushes the later dates up to it.
    auto pushFrom = [this](int from, std::initializer_list<int> later) {
        const std::optional<QDate> start = headerDate(from);
        if (!start.has_value()) {
            return;
        }
        for (int group : later) {
            const std::optional<QDate> date = headerDate(group);
            // A missing or earlier date is replaced and an equal or later one stays. With the
            // reservation on 10 April, an intake on 8 April moves to the 10th and a completion on
            // 12 April is kept.
            if (!date.has_value() || *date < *start) {
                showHeaderDate(group, *start);
            }
        }
    };
    if (index == kHeaderDates[kReservationDate].year + 2) {
        pushFrom(kReservationDate, {kIntakeDate, kCompletionDate});
    } else if (index == kHeaderDates[kIntakeDate].year + 2) {
        pushFrom(kIntakeDate, {kCompletionDate});
    }
}

void FQV2XD122::xNDen_Change(int index) {
    if ((index != 3 && index != 4) || gcolDenSum == nullptr) {
        return;
    }
    // Field 3 holds the rate for numbers 1 to 10 and field 4 the rate for 11 to 20. An empty field
    // counts as 0, and the totals are worked out only after all ten are stored.
    const int first = index == 3 ? 1 : 11;
    const gv::Value rate = gv::vb::cdbl(gv::vb::nz(xNDen(index)->Value(), 0));
    for (int n = first; n < first + 10; ++n) {
        gcolDenSum->SetValue(numbered(u"TDenSum-Per", n), rate);
    }
    lines().DenSum_Calc(index == 3 ? 1 : 2);
}

void FQV2XD122::xFDen_KeyDown(int index, int keyCode, int /*shift*/) {
    if (index != 0 || keyCode != gv::ui::VkDelete) {
        return;
    }
    for (int i : {0, 2, 3}) {
        xFDen(i)->setText(QString());
    }
    xfCmdBtn(1)->setTag(QStringLiteral("0"));
    // Other code tests gcolVehi for null before using the vehicle, so the record goes together
    // with the fields that showed it.
    gcolVehi.reset();
}

}  // namespace garavio::voucher
