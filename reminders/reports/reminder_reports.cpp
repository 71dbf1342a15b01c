/*
 * Holds at most one report object for each list layout and shows the one that fits the screen. A
 * layout is built at its first reference and reused until the reports are unloaded. The
 * list-report key stores the grid in gvsList before it refers to a report, because a report reads
 * the grid while it is being constructed.
 */
#include "reminders/reports/reminder_reports.h"

#include <array>
#include <memory>

#include "platform/ui/check.h"
#include "platform/ui/grid.h"
#include "platform/ui/option.h"
#include "reminders/reports/arqv2xdpp21a.h"
#include "reminders/reports/arqv2xdpp21b.h"
#include "reminders/reports/arqv2xdpp31a.h"
#include "reminders/reports/arqv2xdpp31b.h"
#include "reminders/screen/fqv2xdp11.h"
#include "reminders/screen/mqv2xdp11.h"

namespace garavio::reminders {

namespace {

std::array<std::unique_ptr<ReminderListReport>, 4>& loaded() {
    static std::array<std::unique_ptr<ReminderListReport>, 4> reports;
    return reports;
}

std::unique_ptr<ReminderListReport> make(ListLayout layout) {
    switch (layout) {
        case ListLayout::ARQV2XDPP21A:
            return std::make_unique<ARQV2XDPP21A>();
        case ListLayout::ARQV2XDPP21B:
            return std::make_unique<ARQV2XDPP21B>();
        case ListLayout::ARQV2XDPP31A:
            return std::make_unique<ARQV2XDPP31A>();
        case ListLayout::ARQV2XDPP31B:
            return std::make_unique<ARQV2XDPP31B>();
    }
    return nullptr;
}

}  // namespace

ReminderListReport& ReminderReport(ListLayout layout) {
    // The enumerator's value is the index, so ListLayout and the array's size of 4 must change
    // together.
    std::unique_ptr<ReminderListReport>& report = loaded()[std::size_t(layout)];
    if (report == nullptr) {
        report = make(layout);
    }
    return *report;
}

ReminderListReport* LoadedReminderReport(ListLayout layout) {
    return loaded()[std::size_t(layout)].get();
}

void UnloadReminderReports() {
    for (auto& report : loaded()) {
        // Taken out first: closing its preview may activate the screen, which unloads again.
        std::unique_ptr<ReminderListReport> going = std::move(report);
    }
}

void ShowReminderList(FQV2XDP11& screen) {
    if (!screen.listIsFilled()) {
        return;
    }
    gv::ui::Grid* grid = screen.vsList();
    gvsList = grid;
    const bool detailed = screen.xCheck1()->Value() == 1;
    ListLayout layout;
    // Sw1(0) chooses the inspection kind and the check box the detailed form: both on give
    // ARQV2XDPP21B, both off ARQV2XDPP31A.
    if (screen.Sw1(0)->Value()) {
        layout = detailed ? ListLayout::ARQV2XDPP21B : ListLayout::ARQV2XDPP21A;
    } else {
        layout = detailed ? ListLayout::ARQV2XDPP31B : ListLayout::ARQV2XDPP31A;
    }
    ReminderReport(layout).Show();
}

}  // namespace garavio::reminders
