/*
 * Drives the header fields of an open voucher form and checks what their change, focus and key
 * handlers do to neighbouring fields and to the shared records gcolDenSum, gcolVehi and
 * gcolDenBase. Dates go in through enterDate and are read back through shownDate; both use
 * kHeaderDates to find a date's era list and the first of its three consecutive number fields.
 * Several handlers act only when the focus enters or leaves, so the tests fill the values first
 * and then move the focus or call the handler.
 */
#include <gtest/gtest.h>

#include <QDate>

#include "foundation/era_fields.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/env.h"
#include "platform/ui/field.h"
#include "platform/ui/keys.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"
#include "voucher/fqv2xd122.h"
#include "voucher/header_dates.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"
#include "voucher/tests/header_entry.h"
#include "voucher/tests/voucher_fixture.h"
#include "voucher/tests/voucher_test_helpers.h"

namespace garavio::voucher {
namespace {

using testing::enterDate;
using testing::number;
using testing::VoucherFixture;

// Reads a header date back as a calendar date, the reverse of enterDate. The conversion's status
// is not looked at: text that is no yyyy/MM/dd date gives an invalid QDate, which is why the tests
// compare an empty date with QDate().
QDate shownDate(FQV2XD122& form, int group) {
    const HeaderDate& d = kHeaderDates[group];
    std::int32_t status = 0;
    const QString text = EraFieldsToDate(gv::suite::SysHelper(), *form.xCDen(d.era), *form.xNDate(d.year),
                                         *form.xNDate(d.year + 1), *form.xNDate(d.year + 2), status);
    return QDate::fromString(text, QStringLiteral("yyyy/MM/dd"));
}

class HeaderFields : public ::testing::Test {
  protected:
    // Opens a new voucher (number 0) of vehicle 1 for customer 1001. The tests count on the
    // vehicle being there, for instance when they remove it.
    FQV2XD122& newVoucher() {
        FQV2XD122* form = fixture.open(2, 0, 1, 1001);
        EXPECT_NE(form, nullptr);
        return *form;
    }
    VoucherFixture fixture;
};

// The header's fields switch the input method by what they take: the customer and billing
// customer (searched by name) open it; the vehicle, numbers, dates and lists close it, as the
// focus comes to them.
TEST_F(HeaderFields, EachFieldSwitchesTheInputMethodByWhatItTakes) {
    FQV2XD122& form = newVoucher();
    const gv::ui::Env& env = gv::ui::Env::get();
    for (gv::ui::Field* field : form.xFDen.all()) {
        const int i = field->index();
        // Fields 1 and 4 are the customer and the billing customer and expect mode 4; the others,
        // the vehicle among them, expect 2.
        EXPECT_EQ(env.imeMode(field), i == 1 || i == 4 ? 4 : 2) << i;
    }
    for (gv::ui::Control* closed : form.controls()) {
        if (closed->name() == QStringLiteral("xNDen") || closed->name() == QStringLiteral("xNDate") ||
            closed->name() == QStringLiteral("xCDen")) {
            EXPECT_EQ(env.imeMode(closed), 2) << closed->name().toStdString() << closed->index();
        }
    }
    // The walk begins and ends on the same number field, so closing is checked again after the
    // customer field has opened the input method.
    const struct {
        gv::ui::Control* control;
        const char* call;
    } walk[] = {{form.xNDen(1), "Deactivate"}, {form.xFDen(1), "Activate"}, {form.xNDen(1), "Deactivate"}};
    for (const auto& step : walk) {
        // Emptying the recorded calls before each move means that the last call can only come from
        // this change of focus.
        fixture.env.clearInputMethodCalls();
        step.control->SetFocus();
        ASSERT_EQ(form.ActiveControl(), step.control)
            << step.control->name().toStdString() << step.control->index();
        ASSERT_FALSE(fixture.env.inputMethodCalls().isEmpty()) << step.control->index();
        EXPECT_EQ(fixture.env.inputMethodCalls().last(), QLatin1String(step.call)) << step.control->index();
    }
}

TEST_F(HeaderFields, MonthAndDayLimitsFollowTheEraYearAndMonth) {
    FQV2XD122& form = newVoucher();
    gv::ui::Num& year = *form.xNDate(8);
    gv::ui::Num& month = *form.xNDate(9);
    gv::ui::Num& day = *form.xNDate(10);
    form.xCDen(7)->setListIndex(FindItemDataIndex(QStringLiteral("3"), *form.xCDen(7)));  // Reiwa

    year.setValue(0);
    month.setValue(0);
    // The handler is called by hand for the empty year; the steps after it count on setValue alone
    // to raise the change.
    form.xNDate_Change(8);
    // Without a year no month can be entered, and without a month no day, so both limits are 0.
    // Year 6 then opens the month up to 12.
    EXPECT_EQ(month.MaxValue(), 0);
    EXPECT_EQ(day.MaxValue(), 0);
    year.setValue(6);
    EXPECT_EQ(month.MaxValue(), 12);

    // Reiwa 6 is 2024, a leap year, and Reiwa 5 is 2023. Both Februaries, and April and November
    // with their 30 days, still expect a limit of 31.
    struct Case {
        int eraYear;
        int month;
        double dayLimit;
    };
    // A month lets the day take any day's digits; a day beyond the month is kept (refused as
    // the date is left), never cut.
    for (const Case& c : {Case{6, 2, 31}, Case{5, 2, 31}, Case{6, 4, 31}, Case{6, 11, 31}, Case{6, 12, 31}}) {
        SCOPED_TRACE(c.month);
        year.setValue(c.eraYear);
        // The month goes to 0 first so that setting it below is a change. The day is then set to
        // 31 while its limit is 0, which works because a limit does not cut a value set from code.
        month.setValue(0);
        day.setValue(31);
        month.setValue(c.month);
        EXPECT_EQ(day.MaxValue(), c.dayLimit);
        EXPECT_EQ(number(&day), 31);
    }
    day.setValue(15);
    month.setValue(0);
    EXPECT_EQ(day.MaxValue(), 0);
    EXPECT_EQ(number(&day), 15);  // only the limit changes
}

TEST_F(HeaderFields, EnteringAnEmptySalesDateOfASaleTakesTheCompletionDate) {
    FQV2XD122& form = newVoucher();
    struct Case {
        int type;
        QDate completion;
        QDate sales;
        QDate expected;
    };
    const QDate done(2024, 6, 3);
    // Type 4 is a sale and 3 an intake. Only the sale with a completion date takes it over, here 3
    // June 2024; the intake stays empty, and a sale without a completion date has nothing to copy.
    const Case cases[] = {
        {4, done, QDate(), done},
        {3, done, QDate(), QDate()},
        {4, QDate(), QDate(), QDate()},
    };
    for (const Case& c : cases) {
        form.xCDen(0)->setListIndex(FindItemDataIndex(QString::number(c.type), *form.xCDen(0)));
        enterDate(form, kCompletionDate, c.completion);
        enterDate(form, kSalesDate, c.sales);
        // Emptying a date with enterDate leaves its era as it was, so the sales date is first
        // given the era of the completion date.
        form.xCDen(9)->setListIndex(form.xCDen(8)->ListIndex());
        // The focus is first put outside the sales date, so that the next call really enters it;
        // the copy hangs on that entry.
        form.xNDen(1)->SetFocus();
        form.xNDate(15)->SetFocus();
        EXPECT_EQ(shownDate(form, kSalesDate), c.expected) << c.type;
    }
    // A sales date with any part filled stays.
    form.xCDen(0)->setListIndex(FindItemDataIndex(QStringLiteral("4"), *form.xCDen(0)));
    enterDate(form, kCompletionDate, done);
    enterDate(form, kSalesDate, QDate());
    // Only the day is filled. That is enough for the date to count as begun, so its month stays 0
    // and does not become the 6 of the completion date.
    form.xNDate(16)->setValue(9);
    form.xNDen(1)->SetFocus();
    form.xNDate(14)->SetFocus();
    EXPECT_EQ(number(form.xNDate(15)), 0);
}

TEST_F(HeaderFields, LeavingTheReservationOrIntakeDayPushesLaterDatesUpToIt) {
    FQV2XD122& form = newVoucher();
    struct Case {
        int leave;  // the day field left
        QDate reservation;
        QDate intake;
        QDate completion;
        QDate intakeAfter;
        QDate completionAfter;
    };
    const QDate apr5(2024, 4, 5);
    const QDate apr10(2024, 4, 10);
    const QDate apr12(2024, 4, 12);
    // Leaving field 5 with a reservation of 10 April lifts an empty intake, or one of 5 April, to
    // the 10th; an empty completion follows, while one of the 12th is late enough to stay. Leaving
    // field 10 does the same from the intake to the completion: the 5th becomes the 10th, the 12th
    // stays.
    const Case cases[] = {
        {5, apr10, QDate(), apr12, apr10, apr12},   {5, apr10, apr5, QDate(), apr10, apr10},
        {5, QDate(), apr5, QDate(), apr5, QDate()},  // no reservation: nothing
        {10, QDate(), apr10, apr5, apr10, apr10},   {10, QDate(), apr10, apr12, apr10, apr12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leave);
        enterDate(form, kReservationDate, c.reservation);
        enterDate(form, kIntakeDate, c.intake);
        enterDate(form, kCompletionDate, c.completion);
        form.xNDate_LostFocus(c.leave);
        EXPECT_EQ(shownDate(form, kIntakeDate), c.intakeAfter);
        EXPECT_EQ(shownDate(form, kCompletionDate), c.completionAfter);
    }
    // A reservation the era check refuses pushes nothing.
    enterDate(form, kIntakeDate, QDate());
    enterDate(form, kReservationDate, apr10);
    // April has 30 days, so the 31st turns the reservation into no date at all, and the empty
    // intake must not take it.
    form.xNDate(5)->setValue(31);
    form.xNDate_LostFocus(5);
    EXPECT_EQ(shownDate(form, kIntakeDate), QDate());
}

TEST_F(HeaderFields, ADiscountRateGoesToItsTenClasses) {
    FQV2XD122& form = newVoucher();
    // Class 11 gets a value of its own, so that a rate written beyond class 10 would show.
    gcolDenSum->SetValue(u"TDenSum-Per11", 3.0);
    form.xNDen(3)->setValue(10.0);
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(gv::vb::cdbl(gcolDenSum->GetValue(numbered(u"TDenSum-Per", n))), 10.0) << n;
    }
    EXPECT_EQ(gv::vb::cdbl(gcolDenSum->GetValue(u"TDenSum-Per11")), 3.0);
    // The second rate reaches class 20 and must leave the 10 of the first rate in class 10.
    form.xNDen(4)->setValue(7.5);
    EXPECT_EQ(gv::vb::cdbl(gcolDenSum->GetValue(u"TDenSum-Per20")), 7.5);
    EXPECT_EQ(gv::vb::cdbl(gcolDenSum->GetValue(u"TDenSum-Per10")), 10.0);
}

TEST_F(HeaderFields, DeleteInTheVehicleFieldRemovesTheVehicle) {
    FQV2XD122& form = newVoucher();
    ASSERT_FALSE(form.xFDen(0)->Text().isEmpty());
    // Delete is tried in the customer field first, where it must remove neither the customer nor
    // the vehicle.
    form.xFDen(1)->SetFocus();
    fixture.env.press(gv::ui::VkDelete);
    EXPECT_NE(gcolVehi, nullptr);
    EXPECT_FALSE(form.xFDen(1)->Text().isEmpty());

    form.xFDen(0)->SetFocus();
    fixture.env.press(gv::ui::VkDelete);
    EXPECT_EQ(form.xFDen(0)->Text(), QString());
    EXPECT_EQ(form.xFDen(2)->Text(), QString());
    EXPECT_EQ(form.xFDen(3)->Text(), QString());
    EXPECT_EQ(form.xfCmdBtn(1)->Tag(), QStringLiteral("0"));
    // The shared vehicle record itself is dropped, not only its texts, so code that runs later
    // must expect a null gcolVehi.
    EXPECT_EQ(gcolVehi, nullptr);

    // The work group changes afterwards without a vehicle to cost.
    form.xCDen(1)->setListIndex(FindItemDataIndex(QStringLiteral("2"), *form.xCDen(1)));
    // Going to group 2 and back to 1 makes this selection a real change, so its handler runs
    // without a vehicle and must still arrive at class 1.
    form.xCDen(1)->setListIndex(FindItemDataIndex(QStringLiteral("1"), *form.xCDen(1)));
    EXPECT_EQ(form.workGroupClass(), 1);
    EXPECT_EQ(form.DenHeader_Put(0), 0);
    EXPECT_EQ(gv::vb::cdbl(gcolDenBase->GetValue(u"TDenBase-VehiNo")), 0);
}

// 令和7年2月30日 typed part by part into the intake date of a voucher being corrected: leaving
// its day says once that the date is no day, and 集計 pressed then says it once more and opens
// nothing, instead of its own second message.
TEST_F(HeaderFields, AnImpossibleDateIsRefusedOnceWhenLeftAndOnceAtTheCommand) {
    FQV2XD122* form = fixture.open(1, 101);
    ASSERT_NE(form, nullptr);
    // Button 0 starts the correction of the stored voucher. Its caption must read 編集中 (editing)
    // before the date is typed.
    form->xCmdBtn_Click(0);
    fixture.env.advance(600);
    ASSERT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("編集中"));
    const HeaderDate& intake = kHeaderDates[kIntakeDate];
    gv::ui::Combo& era = *form->xCDen(intake.era);
    for (int i = 0; i < era.ListCount(); ++i) {
        if (era.List(i) == QStringLiteral("R")) {  // 令和
            era.setListIndex(i);
        }
    }
    // Replaces what a part holds as typing does: the selection starts at 0 and is longer than any
    // content, so the first digit overwrites it all.
    const auto typeInto = [&](gv::ui::Num& part, const QString& digits) {
        fixture.env.click(&part);
        part.setSelStart(0);
        part.setSelLength(1 << 20);
        fixture.env.type(digits);
    };
    fixture.env.clearMessages();
    // Boxes are answered by themselves from here on, so a refusal cannot hold up the typing; its
    // text is still recorded.
    fixture.env.answerBoxesByDefault(true);
    typeInto(*form->xNDate(intake.year), QStringLiteral("7"));
    typeInto(*form->xNDate(intake.year + 1), QStringLiteral("2"));
    typeInto(*form->xNDate(intake.year + 2), QStringLiteral("30"));
    // The day takes no digit after 30 and may have moved on by itself.
    if (fixture.env.messageTexts().isEmpty()) {
        // Tab is pressed only while no refusal has come. If the day has already been left, leaving
        // again could bring a second message and spoil the count.
        fixture.env.press(gv::ui::VkTab);
    }
    const QString refusal = QStringLiteral("入庫の日付が正しくありません。");
    EXPECT_EQ(fixture.env.messageTexts(), QStringList{refusal});
    // The refusal puts the focus back on the day, so the command is given from the very field that
    // is wrong.
    EXPECT_EQ(form->ActiveControl(), form->xNDate(intake.year + 2));
    fixture.env.press(gv::ui::VkF1 + 1);  // F2: 集計
    fixture.env.advance(600);
    fixture.env.answerBoxesByDefault(false);
    // One refusal comes from leaving the day and one from the command. A third would mean that the
    // command had checked the date twice or added its own message.
    EXPECT_EQ(fixture.env.messageTexts(), (QStringList{refusal, refusal}));
    EXPECT_EQ(form->totalsDialog(), nullptr);
    testing::closeUnasked(form);
}

// The window's title names the voucher's type as it is chosen, not the one it was opened with.
TEST_F(HeaderFields, TheTitleFollowsTheVoucherType) {
    FQV2XD122& form = newVoucher();
    gv::ui::Combo& type = *form.xCDen(0);
    for (const int code : {3, 1, 4}) {
        type.setListIndex(FindItemDataIndex(QString::number(code), type));
        ASSERT_GE(type.ListIndex(), 0);
        const QString name = type.Text().trimmed();
        // The name is read from the list itself, so the test holds no wording of its own. The
        // ≪伝票新規登録≫ part must outlast each change of type.
        EXPECT_TRUE(form.Caption().contains(name))
            << form.Caption().toStdString() << " " << name.toStdString();
        EXPECT_TRUE(form.Caption().contains(QStringLiteral("≪伝票新規登録≫")));
    }
}

}  // namespace
}  // namespace garavio::voucher
