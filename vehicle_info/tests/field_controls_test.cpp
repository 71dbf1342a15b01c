// The controls around the fields: combos that take a typed code, the date parts' limits, the
// mileage question, typed costs, recycling fees, the "same as" buttons, the readings and the
// page options.
#include <gtest/gtest.h>

#include <set>

#include "platform/suite/clsccol.h"
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/kana.h"
#include "platform/ui/keys.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/values/vb.h"
#include "vehicle_info/fqv2xd112.h"
#include "vehicle_info/tests/vehicle_fixture.h"

namespace garavio::vehicle_info {
namespace {

using testing::chosenCode;
using testing::VehicleFixture;

// Each test calls edit to open the form for editing, then moves the focus, types keys or sets
// values, and reads the controls back through number and text. Much of what is checked happens
// when a control loses the focus, so a value set without the move to another field has not been
// handled yet. The form pointer is shared by the helpers and is null until edit has run.
class VehicleFieldControls : public ::testing::Test {
  protected:
    // Keeps the opened form in the member that the other helpers use. After fixture.close() it has
    // to be called again before any helper, as the test for a new vehicle does with edit(0).
    FQV2XD112* edit(double vehicle) { return form = fixture.openForEditing(vehicle); }
    // Enters a control, lets the person type, and leaves it for a field that does nothing.
    void typeInto(gv::ui::Control* control, const QString& typed) {
        control->SetFocus();
        // A failed ASSERT leaves only this helper, not the calling test, so a control that refuses
        // the focus is reported here and the test's later expectations still run.
        ASSERT_EQ(form->ActiveControl(), control);
        fixture.env.type(typed);
        // The combo handles the typed code as the focus leaves it, so callers can check the result
        // as soon as this returns.
        form->xFVehi(62)->SetFocus();
    }
    double number(int field) const { return gv::vb::cdbl(gv::Value(form->xNVehi(field)->Value())); }
    QString text(int field) const { return form->xFVehi(field)->Text(); }

    VehicleFixture fixture;
    FQV2XD112* form = nullptr;
};

// Every field switches the input method by what it takes: names, addresses, the plate's kana,
// the model name, grade, notes and memos open it, the readings in half-width katakana; codes,
// numbers, dates and lists close it, as the focus comes to them.
TEST_F(VehicleFieldControls, EachFieldSwitchesTheInputMethodByWhatItTakes) {
    edit(1);
    const gv::ui::Env& env = gv::ui::Env::get();
    // Together with the loop below, which adds 78 to 103, the set covers 78 to 106 without a gap.
    // A new Japanese text field has to be added here, or the test expects its input method closed.
    std::set<int> japanese = {2, 19, 35, 37, 39, 45, 47, 49, 54, 56, 64, 65, 104, 105, 106};
    for (int memo = 78; memo <= 103; ++memo) {
        japanese.insert(memo);
    }
    const std::set<int> readings = {36, 46};
    for (gv::ui::Field* field : form->xFVehi.all()) {
        const int i = field->index();
        // Readings are tested first, then Japanese fields, and what remains is expected closed:
        // field 36 gives 6, field 35 gives 4 and field 62 gives 2.
        EXPECT_EQ(env.imeMode(field), readings.contains(i) ? 6 : japanese.contains(i) ? 4 : 2) << i;
    }
    for (gv::ui::Control* closed : form->controls()) {
        if (closed->name() == QStringLiteral("xNVehi") || closed->name() == QStringLiteral("xNRVehi") ||
            closed->name() == QStringLiteral("xCVehi")) {
            EXPECT_EQ(env.imeMode(closed), 2) << closed->name().toStdString() << closed->index();
        }
    }
    // The desktop's input method follows the focus.
    const struct {
        // Opening and closing fields alternate, so each step needs a switch opposite to the one
        // before it.
        gv::ui::Control* control;
        const char* call;
    } walk[] = {{form->xFVehi(35), "Activate"}, {form->xFVehi(62), "Deactivate"},
                {form->xFVehi(37), "Activate"}, {form->xFVehi(20), "Deactivate"},
                {form->xFVehi(45), "Activate"}, {form->xNVehi(16), "Deactivate"}};
    for (const auto& step : walk) {
        // Dropping the earlier calls ensures that the last one read below was caused by this focus
        // change. The check for an empty list must come before last(), which needs at least one
        // element.
        fixture.env.clearInputMethodCalls();
        step.control->SetFocus();
        ASSERT_EQ(form->ActiveControl(), step.control) << step.control->index();
        ASSERT_FALSE(fixture.env.inputMethodCalls().isEmpty()) << step.control->index();
        EXPECT_EQ(fixture.env.inputMethodCalls().last(), QLatin1String(step.call)) << step.control->index();
    }
}

TEST_F(VehicleFieldControls, ACodeTypedIntoAComboSelectsItsItem) {
    edit(1);
    struct Case {
        int combo;
        QString stored;  // the record's code before, "" to leave it
        QString typed;
        int code;  // -1: nothing selected
        QString text;
    };
    // The fallbacks go from the typed code to the record's code and then to the first item. Combo
    // 13 with 99 stored and 7 typed finds neither and ends on code 1; combo 10 with 8 stored and 9
    // typed ends with nothing selected.
    const Case cases[] = {
        {15, "", "0", 0, "しない"}, {15, "1", "7", 1, "する"},  // no such code: the record's
        {13, "99", "7", 1, "東京"},                             // nor in the record: the first item
        {10, "1", "9", 1, "大型"},                              // fee class: the record's
        {10, "8", "9", -1, ""},                                 // neither: its tag "*" keeps it empty
        {15, "", "x1a", 1, ""},                                 // letters dropped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.combo) + " " + c.typed.toStdString());
        gv::ui::Combo& combo = *form->xCVehi(c.combo);
        if (!c.stored.isEmpty()) {
            // The code goes in under the combo's own bound column, the one its fallback reads, and
            // must be there before the combo is left.
            form->vehicle()->SetValue(combo.DataField(), c.stored.toInt());
        }
        combo.SetFocus();
        // Emptied after the focus arrives, so that the typed keys are the whole text and are not
        // added to the item shown.
        combo.setText(QString());
        fixture.env.type(c.typed);
        form->xFVehi(62)->SetFocus();
        EXPECT_EQ(chosenCode(*form, c.combo), c.code);
        // A row with a code but no text, such as the one typing x1a, checks the code alone. With
        // code -1 there is no list entry to compare with, so the text must be empty.
        if (!c.text.isEmpty() || c.code < 0) {
            EXPECT_EQ(combo.Text(), c.code < 0 ? QString() : combo.List(combo.ListIndex()));
        }
    }
    // Enter stays in the combo.
    form->xCVehi(15)->SetFocus();
    fixture.env.press(gv::ui::VkReturn);
    EXPECT_EQ(form->ActiveControl(), form->xCVehi(15));
    // An era code that no item carries brings the loaded era back; without one loaded, nothing.
    gv::ui::Combo& era = *form->xCVehi(8);
    const int loaded = chosenCode(*form, 8);
    // The tag holds the code of the loaded era, and that is what the combo falls back on when 9
    // matches no item.
    ASSERT_EQ(era.Tag(), QString::number(loaded));
    typeInto(&era, QStringLiteral("9"));
    EXPECT_EQ(chosenCode(*form, 8), loaded);
    // Clearing both the tag and the selection puts the combo in the state of a date without an
    // era, so nothing is left to restore.
    era.setTag(QString());
    era.setListIndex(-1);
    typeInto(&era, QStringLiteral("9"));
    EXPECT_EQ(chosenCode(*form, 8), -1);
    EXPECT_EQ(era.Text(), QString());
}

TEST_F(VehicleFieldControls, AKindUseOrPrivateCodeChosenWritesTheRecordOnlyWhenItChanged) {
    edit(1);
    gv::ui::Combo& kind = *form->xCVehi(2);
    // Read before the record is changed, because the test needs the code the combo itself shows.
    // The 9 then put in the record is a marker: retyping the held code must leave it there, while
    // any write would replace it.
    const int held = chosenCode(*form, 2);
    // Re-choosing the code held on entry writes nothing.
    form->vehicle()->SetValue(u"TVehi-Shubetu", 9);
    typeInto(&kind, QString::number(held));
    EXPECT_EQ(gv::vb::cstr(form->vehicle()->GetValue(u"TVehi-Shubetu")), QStringLiteral("9"));
    // Another code is written and derives the codes that follow from it.
    typeInto(&kind, QStringLiteral("2"));
    EXPECT_NE(gv::vb::cstr(form->vehicle()->GetValue(u"TVehi-Shubetu")), QStringLiteral("9"));
    // The record has to agree with the item selected in the combo, which is a stronger check than
    // the marker merely being gone.
    EXPECT_EQ(chosenCode(*form, 2), gv::vb::clng(form->vehicle()->GetValue(u"TVehi-Shubetu")));

    // A new vehicle: entering the first registration's era copies the registration's year and month.
    fixture.close();
    edit(0);
    form->xNVehi(0)->setValue(5);
    form->xNVehi(1)->setValue(4);
    // The first registration's year starts at 2, so finding 5 after the focus arrives shows that a
    // value already there is overwritten. The month follows in the same way and becomes 4.
    form->xNVehi(3)->setValue(2);
    form->xCVehi(1)->SetFocus();
    EXPECT_EQ(number(3), 5);
    EXPECT_EQ(number(4), 4);
}

TEST_F(VehicleFieldControls, TheQualifierBesideTheTypeDesignation) {
    edit(1);
    gv::ui::Combo& qualifier = *form->xCVehi(5);
    form->xFVehi(20)->setText(QStringLiteral("ZVW30-1234567"));
    // The steps below depend on starting from qualifier 0: typing 1 is then a change, typing 0 is
    // a change back, and the last 0 is no change.
    ASSERT_EQ(chosenCode(*form, 5), 0);
    typeInto(&qualifier, QStringLiteral("1"));  // qualifier 1: only the exhaust-gas text goes
    EXPECT_EQ(form->xCVehi(19)->Text(), QString());
    EXPECT_EQ(text(20), QStringLiteral("ZVW30-1234567"));
    typeInto(&qualifier, QStringLiteral("0"));  // another one: the type designation derived again
    // Deriving again replaces the whole text, so the digits after the hyphen are lost:
    // ZVW30-1234567 becomes ZVW30-.
    EXPECT_EQ(text(20), QStringLiteral("ZVW30-"));
    EXPECT_EQ(chosenCode(*form, 19), 130);  // the item of DAA's first letter
    // A text that no derivation would give, so its survival shows that retyping the same qualifier
    // derives nothing.
    form->xFVehi(20)->setText(QStringLiteral("kept"));
    typeInto(&qualifier, QStringLiteral("0"));  // unchanged
    EXPECT_EQ(text(20), QStringLiteral("kept"));
}

TEST_F(VehicleFieldControls, DatePartsAreLimitedByTheirEraYearAndMonth) {
    edit(1);
    gv::ui::Combo& era = *form->xCVehi(0);
    // The era is looked up by its text because its position depends on the list. If the list lacks
    // it, the last item stays selected and the assertion after the loop stops the test.
    era.setListIndex(era.ListCount() - 1);
    for (int i = 0; i < era.ListCount(); ++i) {
        if (era.List(i) == QStringLiteral("平成")) {
            era.setListIndex(i);
        }
    }
    ASSERT_EQ(era.Text(), QStringLiteral("平成"));
    // Going through 1 makes the following 0 a real change even when the loaded year was already 0.
    // A year of 0 holds the month to 0, and year 28 opens it to 12.
    form->xNVehi(0)->setValue(1);
    form->xNVehi(0)->setValue(0);
    EXPECT_EQ(form->xNVehi(1)->MaxValue(), 0);
    form->xNVehi(0)->setValue(28);
    EXPECT_EQ(form->xNVehi(1)->MaxValue(), 12);
    // A month lets the day take any day's digits; a day beyond the month is refused as the date
    // is left, never cut.
    form->xNVehi(2)->setValue(30);
    form->xNVehi(1)->setValue(2);
    EXPECT_EQ(form->xNVehi(2)->MaxValue(), 31);
    // Month 2 leaves a day of 30 standing with a limit of 31, so the number field alone does not
    // guarantee a valid date.
    EXPECT_EQ(number(2), 30);
    form->xNVehi(1)->setValue(12);
    EXPECT_EQ(form->xNVehi(2)->MaxValue(), 31);
    // The other dates likewise.
    for (int year : {6, 10, 22}) {
        form->xNVehi(year)->setValue(1);
        form->xNVehi(year)->setValue(0);
        // The month field follows its year field by index, so years 6, 10 and 22 limit fields 7,
        // 11 and 23.
        EXPECT_EQ(form->xNVehi(year + 1)->MaxValue(), 0) << year;
    }
}

TEST_F(VehicleFieldControls, AMileageLoweredIsAskedFor) {
    edit(1);
    gv::ui::Num& mileage = *form->xNVehi(18);
    struct Case {
        double typed;
        gv::ui::Answer answer;  // Ok: no question
        double after;
    };
    // Only a strictly lower mileage asks: 40000 against 50000 does, 60000 and an equal 50000 do
    // not. Answering No brings back the 50000 held on entry, and Yes keeps 40000.
    const Case cases[] = {{40000, gv::ui::Answer::No, 50000},
                          {40000, gv::ui::Answer::Yes, 40000},
                          {60000, gv::ui::Answer::Ok, 60000},
                          {50000, gv::ui::Answer::Ok, 50000}};
    for (const Case& c : cases) {
        // Set before the focus arrives, because the mileage held on entry is what the new one is
        // compared with.
        mileage.setValue(50000);
        mileage.SetFocus();
        mileage.setValue(c.typed);
        if (c.answer != gv::ui::Answer::Ok) {
            // The answer must be queued before the focus moves, since leaving the field is what
            // raises the question.
            fixture.env.answer(c.answer);
        }
        form->xFVehi(62)->SetFocus();
        EXPECT_EQ(number(18), c.after) << c.typed;
        EXPECT_EQ(fixture.env.messages().size(), c.answer == gv::ui::Answer::Ok ? 0 : 1);
        if (!fixture.env.messages().isEmpty()) {
            EXPECT_EQ(fixture.env.messages().first().text,
                      QStringLiteral("走行距離が低く設定されます。続行しますか？"));
            EXPECT_EQ(fixture.env.messages().first().buttons, gv::ui::MsgButtons::YesNo);
        }
        // Without this the next case would count this one's message as its own.
        fixture.env.clearMessages();
    }
}

TEST_F(VehicleFieldControls, TypedCostsStandInsteadOfTheComputedOnes) {
    edit(1);
    // Adds up the six cost fields independently of the form, to compare with the total the form
    // keeps in field 21.
    auto total = [this] {
        double sum = 0;
        for (int i : {13, 14, 15, 16, 17, 20}) {
            sum += number(i);
        }
        return sum;
    };
    auto typeCost = [this](int field, double value) {
        form->xNVehi(field)->SetFocus();
        form->xNVehi(field)->setValue(value);
        form->xFVehi(62)->SetFocus();
    };
    struct Case {
        int field;
        double typed;
        int mode;  // of the record, 0 for the weight tax and premium
        gv::ui::OleColor colour;
    };
    // Zero counts as a typed amount and keeps mode 2, while -1 hands field 15 back to the computed
    // amount, with mode 1 and the other colour. The cases share one form, so field 13 still holds
    // 12345 at the end.
    const Case cases[] = {
        {15, 500, 2, 0xFFF5F5},  {15, 0, 2, 0xFFF5F5},     {15, -1, 1, 0xFAE4D2},
        {16, 2500, 2, 0xFFF5F5}, {13, 12345, 0, 0xFFF5F5}, {14, 8000, 0, 0xFFF5F5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + " " + std::to_string(c.typed));
        typeCost(c.field, c.typed);
        EXPECT_EQ(form->xNVehi(c.field)->BackColor(), c.colour);
        EXPECT_EQ(number(21), total());
        if (c.field == 15 || c.field == 16) {
            const QStringView mode = c.field == 15 ? u"TVehi-InsiDaiMode" : u"TVehi-DaikoRyoMode";
            EXPECT_EQ(gv::vb::clng(form->vehicle()->GetValue(mode)), c.mode);
            // After -1 the field shows a computed amount instead of the typed one, so only the
            // mode, colour and total are checked for that case.
            if (c.mode == 2) {
                EXPECT_EQ(number(c.field), c.typed);
                EXPECT_EQ(gv::vb::cdbl(form->vehicle()->GetValue(c.field == 15 ? u"TVehi-InsiDai"
                                                                               : u"TVehi-DaikoRyo")),
                          c.typed);
            }
        } else {
            // A typed weight tax or premium no longer comes from a list choice, so its combo, 11
            // or 12, must lose its selection and text.
            const int combo = c.field == 13 ? 11 : 12;
            EXPECT_EQ(chosenCode(*form, combo), -1);
            EXPECT_EQ(form->xCVehi(combo)->Text(), QString());
            EXPECT_EQ(number(c.field), c.typed);
        }
    }
    // The same amount again changes nothing.
    form->xNVehi(13)->setBackColor(0xFAE4D2);
    // The colour set just before is a marker: had leaving the field counted 12345 as newly typed,
    // it would have turned to 0xFFF5F5.
    typeCost(13, 12345);
    EXPECT_EQ(form->xNVehi(13)->BackColor(), 0xFAE4D2u);
}

TEST_F(VehicleFieldControls, TheRecyclingTotalFollowsItsItems) {
    edit(1);
    form->xOption1(1)->setValue(true);
    for (int i = 1; i <= 6; ++i) {
        form->xNRVehi(i)->setValue(i * 1000);
    }
    // A total that cannot be the sum of the items, which is 21000, so any recalculation shows. It
    // must survive a visit to field 2 that changes nothing, and gives way to 18500 once item 3 is
    // lowered to 500.
    form->xNRVehi(0)->setValue(1);
    form->xNRVehi(2)->SetFocus();
    form->xNRVehi(3)->SetFocus();  // 2 left unchanged
    EXPECT_EQ(gv::vb::cdbl(form->xNRVehi(0)->Value()), 1);
    form->xNRVehi(3)->setValue(500);
    form->xNRVehi(6)->SetFocus();
    EXPECT_EQ(gv::vb::cdbl(form->xNRVehi(0)->Value()), 1000 + 2000 + 500 + 4000 + 5000 + 6000);
    // Field 5 is asked for, yet the focus ends on the option: leaving field 6 overrides the
    // requested target.
    form->xNRVehi(5)->SetFocus();  // leaving the fund field goes on to the extended page
    EXPECT_EQ(form->ActiveControl(), form->xOption1(2));
}

TEST_F(VehicleFieldControls, EachFieldButtonStandsRightOfItsField) {
    edit(1);
    const struct {
        int button;
        int field;
    } pairs[] = {{0, 0}, {1, 4}, {2, 5}, {3, 20}, {4, 32}, {5, 40}, {6, 41}, {8, 50}, {11, 60}, {12, 61}};
    for (const auto& p : pairs) {
        const gv::ui::Field& field = *form->xFVehi(p.field);
        const gv::ui::CmdBtn& button = *form->xfCmdBtn(p.button);
        // Positions count from the container, so the comparisons of left and top below mean
        // something only when button and field share one.
        EXPECT_EQ(button.container(), field.container()) << p.button;
        EXPECT_EQ(button.Left(), field.Left() + field.Width()) << p.button;
        EXPECT_EQ(button.Top(), field.Top()) << p.button;
    }
}

TEST_F(VehicleFieldControls, SameAsButtonsCopyTheirBlocks) {
    edit(1);
    // Listed in the same order as ownerFields, entry by entry: 45 goes to 35 and 105 to 104. Each
    // field gets a text with its own number, so two swapped fields would be noticed.
    const int userFields[] = {45, 46, 47, 48, 49, 105, 50, 51, 52, 53};
    for (int i : userFields) {
        form->xFVehi(i)->setText(QStringLiteral("使%1").arg(i));
    }
    form->xFVehi(40)->setText(QStringLiteral("100101"));
    fixture.env.click(form->xfCmdBtn1(0));
    const int ownerFields[] = {35, 36, 37, 38, 39, 104, 41, 42, 43, 44};
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(text(ownerFields[k]), QStringLiteral("使%1").arg(userFields[k])) << ownerFields[k];
    }
    // Field 40 has no counterpart in the user block, so the copy empties it; otherwise the old
    // owner's code would stand beside the new name.
    EXPECT_EQ(text(40), QString());
    EXPECT_EQ(form->ActiveControl(), form->xFVehi(35));

    form->xFVehi(54)->setText(QStringLiteral("前"));
    // Field 45 is not a source for this block. Field 54 must take the text of 47 in place of its
    // old one, never this name.
    form->xFVehi(45)->setText(QStringLiteral("名前"));
    fixture.env.click(form->xfCmdBtn1(2));
    const int placeFields[] = {54, 55, 56, 106, 57, 58, 59};
    const int sources[] = {47, 48, 49, 105, 51, 52, 53};
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(text(placeFields[k]), text(sources[k])) << placeFields[k];
    }
    EXPECT_EQ(form->ActiveControl(), form->xFVehi(54));

    form->xFVehi(35)->setText(QStringLiteral("所有者"));
    fixture.env.click(form->xfCmdBtn1(1));
    // The copy also works from owner to user, replacing the name typed into field 45 above.
    EXPECT_EQ(text(45), QStringLiteral("所有者"));
    EXPECT_EQ(text(50), text(41));
    EXPECT_EQ(form->ActiveControl(), form->xFVehi(45));
}

TEST_F(VehicleFieldControls, TheReadingsOfTheNamesGoToTheirKanaFields) {
    edit(1);
    fixture.env.compose(form->xFVehi(35), QStringLiteral("すずき"), QStringLiteral("鈴木"));
    EXPECT_EQ(text(36), form->xKana1()->Text());
    // Needed beside the comparison above, which would also hold if both the kana control and the
    // field were empty.
    EXPECT_FALSE(text(36).isEmpty());
    fixture.env.compose(form->xFVehi(45), QStringLiteral("たなか"), QStringLiteral("田中"));
    EXPECT_EQ(text(46), form->xKana2()->Text());
    // A name emptied empties its reading.
    form->xFVehi(35)->SetFocus();
    // Emptied while the field has the focus, so that the move to field 62 is a leave with an empty
    // name, and that clears the collected reading.
    form->xFVehi(35)->setText(QString());
    form->xFVehi(62)->SetFocus();
    EXPECT_EQ(form->xKana1()->Text(), QString());
}

TEST_F(VehicleFieldControls, ThePageOptionsMoveTheDueDateRowAndThePanels) {
    edit(1);
    struct Case {
        int page;
        bool blocks;
        int dueRow, panelTop, panelHeight, pictureHeight;
    };
    // Pages 1 and 2 share one layout, so page 0 stands between them to make each later click move
    // the rows again. With the three blocks visible, the due-date row drops from 3550 to 6225 and
    // the panel shrinks from 4500 to 1935.
    const Case cases[] = {{1, false, 3550, 4600, 4500, 4110},
                          {0, true, 6225, 7155, 1935, 6690},
                          {2, false, 3550, 4600, 4500, 4110}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        fixture.env.click(form->xOption1(c.page));
        for (int block : {0, 1, 2}) {
            EXPECT_EQ(form->Frame3(block)->Visible(), c.blocks);
        }
        EXPECT_EQ(form->Frame3(3)->Top(), c.dueRow);
        EXPECT_EQ(form->Panel_Frame(c.page)->Top(), c.panelTop);
        EXPECT_EQ(form->Panel_Frame(c.page)->Height(), c.panelHeight);
        EXPECT_EQ(form->Picture1()->Height(), c.pictureHeight);
        for (int i : {0, 1, 2}) {
            EXPECT_EQ(form->Panel_Frame(i)->Visible(), i == c.page);
        }
    }
    // The loop ended on page 2, whose option hands the focus on to field 103; choosing page 0
    // sends it to the registration year.
    EXPECT_EQ(form->ActiveControl(), form->xFVehi(103));
    fixture.env.click(form->xOption1(0));
    EXPECT_EQ(form->ActiveControl(), form->xNVehi(0));
    // Leaving the registration year backwards goes to the first option; the agency fee forwards
    // to the second.
    fixture.env.press(gv::ui::VkTab, gv::ui::ShiftKey);
    // This relies on the focus the click on page 0 left in the registration year, so no other
    // focus change may come between them.
    EXPECT_EQ(form->ActiveControl(), form->xOption1(0));
    form->xNVehi(16)->SetFocus();
    fixture.env.press(gv::ui::VkTab);
    EXPECT_EQ(form->ActiveControl(), form->xOption1(1));
    // On a page option Enter moves on to the next one, whereas in a combo it keeps the focus where
    // it is.
    fixture.env.press(gv::ui::VkReturn);
    EXPECT_EQ(form->ActiveControl(), form->xOption1(2));
}

}  // namespace
}  // namespace garavio::vehicle_info
