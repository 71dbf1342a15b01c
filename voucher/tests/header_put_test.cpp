/*
 * Checks DenHeader_Put, which carries the header from the form's controls into the shared record
 * gcolDenBase and answers with a code: 0, the code of a refused date or time, or 100 when the
 * inspection due date had to be counted anew from the completion date. Called with 1 it leaves the
 * due dates out, called with 0 it works them too. Tests start from newSale, change the controls or
 * records they are about, call DenHeader_Put and read the columns back.
 */
#include <gtest/gtest.h>

#include <QDate>

#include "foundation/era_fields.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/grid.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"
#include "voucher/fqv2xd122.h"
#include "voucher/header_dates.h"
#include "voucher/mqv2xd122.h"
#include "voucher/tests/header_entry.h"
#include "voucher/tests/voucher_fixture.h"

namespace garavio::voucher {
namespace {

using testing::enterDate;
using testing::VoucherFixture;

// Null and 0 both stand for no date. The 0 has to be caught before the conversion, since as a date
// number it means 30 December 1899.
QDate dateIn(QStringView column) {
    const gv::Value v = gcolDenBase->GetValue(column);
    return gv::vb::isNull(v) || gv::vb::cdbl(v) == 0 ? QDate() : gv::vb::cdate(v).date();
}

// Chooses by item data, not by place in the list. The assertion ends only this helper when the
// item is missing; the calling test goes on.
void selectItem(gv::ui::Combo& combo, int itemData) {
    combo.setListIndex(FindItemDataIndex(QString::number(itemData), combo));
    ASSERT_GE(combo.ListIndex(), 0) << itemData;
}

class HeaderPut : public ::testing::Test {
  protected:
    // A new sale of vehicle 1 (inspection valid for 2 years) in the inspection work group.
    FQV2XD122& newSale() {
        FQV2XD122* form = fixture.open(2, 0, 1, 1001);
        EXPECT_NE(form, nullptr);
        selectItem(*form->xCDen(0), 4);
        // The group is not chosen here, so this confirms that the voucher opened in class 1,
        // inspection work, which the tests of the due dates depend on.
        EXPECT_EQ(form->workGroupClass(), 1);
        for (int group = 0; group < 5; ++group) {
            enterDate(*form, group, QDate(2024, 5, 1));
        }
        return *form;
    }

    // Writes the same due dates into the current and the old record, as if the voucher had been
    // loaded with them. An invalid insurance date is stored as 0, the record's form of no date.
    void setDueDates(QDate shaken, QDate jibai) {
        for (const Record& record : {gcolDenBase, gcolDenBaseOld}) {
            record->SetValue(u"TDenBase-ShakenDT", gv::value(gv::OaDate::fromDate(shaken)));
            record->SetValue(u"TDenBase-JibaiDT",
                             jibai.isValid() ? gv::value(gv::OaDate::fromDate(jibai)) : gv::Value(0));
        }
    }

    VoucherFixture fixture;
};

TEST_F(HeaderPut, RefusesTheFirstBadDateWithItsCodeKeepingTheDatesBeforeIt) {
    FQV2XD122& form = newSale();
    for (int bad = 0; bad < 5; ++bad) {
        SCOPED_TRACE(bad);
        // Each round makes all five dates good again and zeroes their columns, so a column still
        // at 0 afterwards was not written by the call.
        for (int group = 0; group < 5; ++group) {
            enterDate(form, group, QDate(2024, 5, 1));
            gcolDenBase->SetValue(kHeaderDates[group].column, 0);
        }
        // Reiwa 5 is 2023: no 29 February.
        const HeaderDate& d = kHeaderDates[bad];
        selectItem(*form.xCDen(d.era), 3);
        form.xNDate(d.year)->setValue(5);
        form.xNDate(d.year + 1)->setValue(2);
        form.xNDate(d.year + 2)->setValue(29);
        EXPECT_EQ(form.DenHeader_Put(1), d.code);
        for (int group = 0; group < 5; ++group) {
            // The dates are written in order up to the bad one. With bad = 2, groups 0 and 1 hold
            // 1 May 2024 and groups 2 to 4 stay empty.
            EXPECT_EQ(dateIn(kHeaderDates[group].column), group < bad ? QDate(2024, 5, 1) : QDate()) << group;
        }
    }
}

TEST_F(HeaderPut, WritesDatesTheReservationTimeAndTheBoundControls) {
    FQV2XD122& form = newSale();
    enterDate(form, kReservationDate, QDate(2024, 3, 1));
    form.xNDate(6)->setValue(9);
    form.xNDate(7)->setValue(5);
    enterDate(form, kSalesDate, QDate());
    // With nothing selected the list's index is -1, yet the column must receive 0.
    form.xCDen(4)->setListIndex(-1);
    form.xFDen(5)->setText(QStringLiteral("F-77"));
    form.xNDen(1)->setValue(51234);
    EXPECT_EQ(form.DenHeader_Put(1), 0);
    // Fields 6 and 7 are the hour and minute and share one column with the reservation date,
    // giving 1 March 2024 at 9:05.
    EXPECT_EQ(gv::vb::cdate(gcolDenBase->GetValue(u"TDenBase-YoDT")).toDateTime(),
              QDateTime(QDate(2024, 3, 1), QTime(9, 5)));
    EXPECT_EQ(gv::vb::cdbl(gcolDenBase->GetValue(u"TDenBase-UriDT")), 0);
    EXPECT_EQ(gv::vb::clng(gcolDenBase->GetValue(u"TDenBase-Type")), 4);
    EXPECT_EQ(gv::vb::clng(gcolDenBase->GetValue(u"TDenBase-FuriCD")), 0);
    EXPECT_EQ(gv::vb::cstr(gcolDenBase->GetValue(u"TDenBase-FuriNo")), QStringLiteral("F-77"));
    EXPECT_EQ(gv::vb::clng(gcolDenBase->GetValue(u"TDenBase-Km")), 51234);
    EXPECT_EQ(gv::vb::cstr(gcolDenBase->GetValue(u"TDenBase-JGrpNM")), QStringLiteral("車検"));
    EXPECT_EQ(gv::vb::cstr(gcolDenBase->GetValue(u"TDenBase-JGrpClass")), QStringLiteral("1"));

    // Hour 24 is no time of day.
    form.xNDate(6)->setValue(24);
    EXPECT_EQ(form.DenHeader_Put(1), -200);
}

TEST_F(HeaderPut, MovesTheInspectionDueDateFromTheCompletionDate) {
    struct Case {
        int daysBeforeDue;
        QDate shaken;
        QDate jibai;
        std::int32_t result;
    };
    // Due 30 June 2025, insurance due 15 July 2025; the vehicle's inspections last 2 years.
    const QDate due(2025, 6, 30);
    // Completed on the due day or up to 45 days before it, the inspection keeps its day: 30 June
    // 2025 becomes 30 June 2027, result 0. Otherwise it runs two years less a day from the
    // completion, result 100: 46 days early is 15 May 2025 and gives 14 May 2027. The insurance
    // keeps its own day while still running at completion; 20 days late is 20 July, past 15 July,
    // so both become 19 July 2027.
    const Case cases[] = {
        {45, QDate(2027, 6, 30), QDate(2027, 7, 15), 0},    {0, QDate(2027, 6, 30), QDate(2027, 7, 15), 0},
        {46, QDate(2027, 5, 14), QDate(2027, 7, 15), 100},  {-1, QDate(2027, 6, 30), QDate(2027, 7, 15), 100},
        {-20, QDate(2027, 7, 19), QDate(2027, 7, 19), 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.daysBeforeDue);
        FQV2XD122& form = newSale();
        setDueDates(due, QDate(2025, 7, 15));
        // A negative count puts the completion after the due date: -1 is 1 July 2025.
        enterDate(form, kCompletionDate, due.addDays(-c.daysBeforeDue));
        EXPECT_EQ(form.DenHeader_Put(0), c.result);
        EXPECT_EQ(dateIn(u"TDenBase-ShakenDT"), c.shaken);
        EXPECT_EQ(dateIn(u"TDenBase-JibaiDT"), c.jibai);
        // A second register in the same form works from the dates before the move.
        EXPECT_EQ(form.DenHeader_Put(0), 0);
        // If the moved date were the new base, each further call would add another two years. The
        // 100 too is given only the first time.
        EXPECT_EQ(dateIn(u"TDenBase-ShakenDT"), c.shaken);
        EXPECT_EQ(dateIn(u"TDenBase-JibaiDT"), c.jibai);
        // The answer is made ready before the form unloads, so a question asked on closing cannot
        // stop the next case.
        fixture.env.answer(gv::ui::Answer::Yes);
        form.unload();
    }
}

TEST_F(HeaderPut, LeavesDueDatesAloneOutsideSalesOfInspectionWork) {
    FQV2XD122& form = newSale();
    setDueDates(QDate(2025, 6, 30), QDate());
    enterDate(form, kCompletionDate, QDate(2025, 1, 10));
    EXPECT_EQ(form.DenHeader_Put(1), 0);  // skipped
    selectItem(*form.xCDen(0), 3);        // an intake
    EXPECT_EQ(form.DenHeader_Put(0), 0);
    selectItem(*form.xCDen(0), 5);  // a transfer moves them
    EXPECT_EQ(form.DenHeader_Put(0), 100);
    // The completion of 10 January 2025 is far more than 45 days before 30 June, so the two years
    // less a day count from it.
    EXPECT_EQ(dateIn(u"TDenBase-ShakenDT"), QDate(2027, 1, 9));
    // An insurance date that was empty stays empty; none is made up from the completion date.
    EXPECT_EQ(gv::vb::cdbl(gcolDenBase->GetValue(u"TDenBase-JibaiDT")), 0);
}

TEST_F(HeaderPut, ASavedSaleWithTheVoucherVehicleKeepsItsDueDates) {
    // The host hands no vehicle: the vehicle is the loaded voucher's, so nothing changed.
    fixture.execute(
        QStringLiteral("UPDATE TDenBaseInfo SET [TDenBase-ShakenDT] = '2025-06-30 00:00:00', "
                       "[TDenBase-JGrpCD] = 1 WHERE [TDenBase-No] = 102"));
    FQV2XD122* form = fixture.open(1, 102);
    ASSERT_NE(form, nullptr);
    form->xCDen_Change(1);
    // In another work group the due date would stay anyway and the test would prove nothing.
    ASSERT_EQ(form->workGroupClass(), 1);
    enterDate(*form, kCompletionDate, QDate(2025, 1, 10));
    // For a changed vehicle this completion date would give 100 and move the inspection to 9
    // January 2027.
    EXPECT_EQ(form->DenHeader_Put(0), 0);
    EXPECT_EQ(dateIn(u"TDenBase-ShakenDT"), QDate(2025, 6, 30));
}

TEST_F(HeaderPut, ARemovedVehicleClearsTheVehicleColumns) {
    FQV2XD122& form = newSale();
    setDueDates(QDate(2025, 6, 30), QDate(2025, 7, 15));
    // This is the state that Delete in the vehicle field leaves: no vehicle record, while the
    // voucher still holds the vehicle's columns and due dates.
    gcolVehi.reset();
    EXPECT_EQ(form.DenHeader_Put(0), 0);
    for (QStringView column : {u"TDenBase-VehiNo", u"TDenBase-PltRikuCD", u"TDenBase-PltNo",
                               u"TDenBase-ShakenDT", u"TDenBase-JibaiDT"}) {
        // nz turns Null into 0, so a column counts as cleared in either form.
        EXPECT_EQ(gv::vb::cdbl(gv::vb::nz(gcolDenBase->GetValue(column), 0)), 0)
            << column.toString().toStdString();
    }
    EXPECT_EQ(gv::vb::cstr(gcolDenBase->GetValue(u"TDenBase-PltRikuNM")), QString());
    EXPECT_EQ(gv::vb::cstr(gcolDenBase->GetValue(u"TDenBase-PltKana")), QString());
}

TEST_F(HeaderPut, LeaseKindsFiftyAndEightyAreStoredAsThirtyWithTheLeaseOption) {
    fixture.execute(
        QStringLiteral("INSERT OR REPLACE INTO QVSysOption (Category, OptNo, Value) VALUES ('', 8, 1)"));
    FQV2XD122& form = newSale();
    for (const auto& [kind, stored] : {std::pair{50, 30}, {80, 30}, {40, 40}}) {
        // The kind is set straight in the record, and DenHeader_Put rewrites it there. Kind 40
        // shows that others pass unchanged.
        gcolDenBase->SetValue(u"TDenBase-LDenKbn", kind);
        form.DenHeader_Put(1);
        EXPECT_EQ(gv::vb::clng(gcolDenBase->GetValue(u"TDenBase-LDenKbn")), stored) << kind;
    }
}

}  // namespace
}  // namespace garavio::voucher
