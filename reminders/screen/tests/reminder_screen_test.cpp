// The reminder screen as a person finds it: its size and place, the period it proposes, the
// list kind and interval, the era and theme combos, the limits of the date parts, the keys, and
// the inputs that make a list stale.
#include <gtest/gtest.h>

#include <QDateTime>

#include "platform/suite/sys_helper.h"
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/drop.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/ui/progress_bar.h"
#include "platform/values/clock.h"
#include "reminders/screen/cqv2xdp11.h"
#include "reminders/screen/fqv2xdp11.h"
#include "reminders/screen/tests/reminder_fixture.h"

namespace garavio::reminders {
namespace {

using gv::ui::Ev;
using testing::ReminderFixture;

QList<int> period(FQV2XDP11& s) {
    QList<int> parts{s.xCDgg(0)->ItemData(s.xCDgg(0)->ListIndex())};
    for (int i = 0; i < 3; ++i) {
        parts.append(s.xNNkin(i)->Value().toInt());
    }
    parts.append(s.xCDgg(1)->ItemData(s.xCDgg(1)->ListIndex()));
    for (int i = 3; i < 6; ++i) {
        parts.append(s.xNNkin(i)->Value().toInt());
    }
    return parts;
}

TEST(ReminderScreen, OpensCentredAtItsDesignSizeAndKeepsIt) {
    ReminderFixture f;
    FQV2XDP11& s = *f.open();
    EXPECT_EQ(s.ScaleWidth(), 15240);
    EXPECT_EQ(s.ScaleHeight(), 10530);
    const gv::ui::Rect screen = f.env.screen();
    EXPECT_EQ(s.Top(), std::max(0, (screen.height - 450) / 2 - s.Height() / 2));
    EXPECT_EQ(s.Left(), std::max(0, screen.width / 2 - s.Width() / 2));
    const gv::ui::Twips width = s.Width();
    const gv::ui::Twips height = s.Height();
    s.setWidth(width + 3000);
    s.setWindowState(gv::ui::WindowState::Maximized);
    EXPECT_EQ(s.Width(), width);
    EXPECT_EQ(s.Height(), height);
}

// The counters 印刷件数 and 検索件数 stand below the list, between it and the function keys, so
// that no row of a long list lies under them.
TEST(ReminderScreen, TheCountersHideNoPartOfTheList) {
    ReminderFixture f;
    FQV2XDP11& s = *f.open();
    const gv::ui::Control& list = *s.vsList();
    const gv::ui::Twips listBottom = list.Top() + list.Height();
    QList<const gv::ui::Control*> counters;
    for (int i : {0, 1}) {
        counters << s.Shape1(i) << s.xNSum(i);
    }
    counters << s.xLabel(0) << s.xLabel(12);
    for (const gv::ui::Control* counter : counters) {
        SCOPED_TRACE(counter->name().toStdString() + std::to_string(counter->index()));
        EXPECT_TRUE(counter->Visible());
        EXPECT_GE(counter->Top(), listBottom);
        EXPECT_LE(counter->Top() + counter->Height(), s.ProgressBar1()->Top());
        EXPECT_LE(counter->Left() + counter->Width(), s.ScaleWidth());
    }
    // The list keeps most of the screen's height.
    EXPECT_GE(list.Height(), 7500);
}

TEST(ReminderScreen, ProposesTheWholeNextMonth) {
    struct Case {
        QDate today;
        QList<int> period;  // era, year, month, day of the start and of the end
    };
    const Case cases[] = {
        {{2027, 3, 1}, {3, 9, 4, 1, 3, 9, 4, 30}},
        {{2027, 3, 31}, {3, 9, 4, 1, 3, 9, 4, 30}},
        {{2026, 12, 15}, {3, 9, 1, 1, 3, 9, 1, 31}},
        {{2019, 3, 10}, {2, 31, 4, 1, 2, 31, 4, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        gv::PinnedClock clock(QDateTime(c.today, QTime(9, 0)));
        ReminderFixture f;
        EXPECT_EQ(period(*f.open()), c.period);
    }
}

TEST(ReminderScreen, StartsOnTheInspectionListAndTheKindSwitchesTheInterval) {
    ReminderFixture f;
    FQV2XDP11& s = *f.open();
    EXPECT_TRUE(s.Sw1(0)->Value());
    EXPECT_FALSE(s.xDrop()->Enabled());
    EXPECT_EQ(s.xDrop()->ListIndex(), -1);
    EXPECT_EQ(s.xCDM(0)->Value(), 1);
    EXPECT_EQ(s.xCDM(1)->Value(), 1);
    EXPECT_EQ(s.xCOver()->Value(), 0);
    ASSERT_EQ(s.xDrop()->ListCount(), 4);
    const QList<std::pair<int, QString>> intervals{
        {999, "全て"}, {12, "１２ヶ月定期点検"}, {6, "６ヶ月定期点検"}, {3, "３ヶ月定期点検"}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s.xDrop()->ItemData(i), intervals[i].first);
        EXPECT_EQ(s.xDrop()->List(i), intervals[i].second);
    }
    // Eras newest first, each with its code right-aligned in the code column.
    EXPECT_EQ(s.xCDgg(0)->ItemData(0), 3);
    EXPECT_EQ(s.xCDgg(0)->List(0), "令和");
    EXPECT_EQ(s.xCDgg(0)->SubItem(0, 1), "    3");
    EXPECT_EQ(s.xCDgg(1)->ListCount(), s.xCDgg(0)->ListCount());
    // Themes of this program only.
    EXPECT_EQ(s.xSCombo()->ListCount(), 2);
    EXPECT_EQ(s.xSCombo()->List(0), "品川ナンバー（カナ順）");

    // A list on screen goes stale when the kind changes: its cells empty, rows and counts stay.
    s.vsList()->setRows(3);
    s.vsList()->setCols(3);
    s.vsList()->setText(1, 1, QStringLiteral("x"));
    s.xNSum(0)->setValue(2);
    f.env.click(s.Sw1(1));
    EXPECT_TRUE(s.xDrop()->Enabled());
    EXPECT_EQ(s.xDrop()->ListIndex(), 0);
    EXPECT_EQ(s.xCheck1()->Caption(), "点検一覧を詳細で印刷");
    EXPECT_EQ(s.vsList()->text(1, 1), "");
    EXPECT_EQ(s.vsList()->Rows(), 3);
    EXPECT_EQ(s.xNSum(0)->Value().toInt(), 2);
    f.env.click(s.Sw1(0));
    EXPECT_FALSE(s.xDrop()->Enabled());
    EXPECT_EQ(s.xDrop()->ListIndex(), -1);
    EXPECT_EQ(s.xCheck1()->Caption(), "車検一覧を詳細で印刷");
    // So too a mail box's click and the theme combo taking the focus.
    s.vsList()->setText(1, 1, QStringLiteral("x"));
    f.env.click(s.xCDM(1));
    EXPECT_EQ(s.vsList()->text(1, 1), "");
    s.vsList()->setText(2, 2, QStringLiteral("y"));
    s.xSCombo()->SetFocus();
    EXPECT_EQ(s.vsList()->text(2, 2), "");
}

TEST(ReminderScreen, WithoutMailOutputTheMailButtonsAreOff) {
    for (int option : {0, 1}) {
        ReminderFixture f;
        f.ws.execute(QStringLiteral("UPDATE QVSysOption SET Value = %1 WHERE OptNo = 4").arg(option));
        FQV2XDP11& s = *f.open();
        for (int i : {4, 5, 6}) {
            EXPECT_EQ(s.xCmdBtn(i)->Enabled(), option == 1) << i;
        }
        EXPECT_TRUE(s.xCmdBtn(3)->Enabled());
    }
}

TEST(ReminderScreen, ACallerWithASelectionOfItsOwnLocksTheThemes) {
    const QList<std::pair<QString, QString>> callers{{"QV2XDH63", "予約伝票一覧からの検索"},
                                                     {"QV2XDB61", "売上伝票一覧からの検索"}};
    for (const auto& [program, shown] : callers) {
        ReminderFixture f;
        FQV2XDP11& s = *f.open(program);
        EXPECT_FALSE(s.xSCombo()->Enabled());
        EXPECT_EQ(s.xSCombo()->Text(), shown);
        EXPECT_EQ(s.xSCombo()->ListIndex(), -1);
    }
    ReminderFixture f;
    EXPECT_TRUE(f.open(QStringLiteral("QV2XD122"))->xSCombo()->Enabled());
}

TEST(ReminderScreen, TheDatePartsKeepTheirLimits) {
    ReminderFixture f;
    FQV2XDP11& s = *f.open();
    // February of a leap year (令和10, 2028) allows 29 days, and a 31 typed before is cut to 29;
    // the end's February of 令和9 (2027) allows 28.
    s.xCDgg(0)->setListIndex(0);
    s.xNNkin(0)->setValue(10);
    s.xNNkin(2)->setValue(31);
    s.xNNkin(1)->setValue(2);
    EXPECT_EQ(s.xNNkin(2)->MaxValue(), 29);
    EXPECT_EQ(s.xNNkin(2)->Value().toInt(), 29);
    s.xCDgg(1)->setListIndex(0);
    s.xNNkin(3)->setValue(9);
    s.xNNkin(4)->setValue(2);
    EXPECT_EQ(s.xNNkin(5)->MaxValue(), 28);
    // No era year: the month holds only 0, and with the month 0 the day too.
    s.xNNkin(4)->setValue(0);
    s.xNNkin(3)->setValue(0);
    EXPECT_EQ(s.xNNkin(4)->MaxValue(), 0);
    EXPECT_EQ(s.xNNkin(5)->MaxValue(), 0);
}

TEST(ReminderScreen, TheCombosTakeCodesTypedAndSwallowEnterAndLetters) {
    ReminderFixture f;
    FQV2XDP11& s = *f.open();
    struct Typed {
        const char* text;
        int era;  // item data selected after leaving
    };
    for (const Typed& t : {Typed{"2", 2}, Typed{"9", 3}, Typed{"-1", -1}, Typed{"8", 3}}) {
        s.xCDgg(1)->setText(QString::fromLatin1(t.text));
        s.xCDgg(1)->SetFocus();
        s.xNNkin(3)->SetFocus();
        EXPECT_EQ(s.xCDgg(1)->ItemData(s.xCDgg(1)->ListIndex()), t.era) << t.text;
    }
    s.xSCombo()->SetFocus();
    s.xSCombo()->setText(QStringLiteral("2"));
    s.xCmdBtn2()->SetFocus();
    EXPECT_EQ(s.xSCombo()->List(s.xSCombo()->ListIndex()), "車両番号順");
    s.xSCombo()->SetFocus();
    s.xSCombo()->setText(QStringLiteral("77"));
    s.xCmdBtn2()->SetFocus();
    EXPECT_EQ(s.xSCombo()->ListIndex(), -1);
    EXPECT_EQ(s.xSCombo()->Text(), "");

    for (gv::ui::Control* combo :
         {static_cast<gv::ui::Control*>(s.xCDgg(0)), static_cast<gv::ui::Control*>(s.xSCombo()),
          static_cast<gv::ui::Control*>(s.xDrop())}) {
        gv::ui::Event enter{Ev::KeyDown};
        enter.keyCode = gv::ui::VkReturn;
        combo->raise(enter);
        EXPECT_EQ(enter.keyCode, 0) << combo->name().toStdString();
    }
    for (const auto& [typed, kept] :
         QList<std::pair<int, bool>>{{'a', false}, {'.', false}, {'7', true}, {8, true}}) {
        gv::ui::Event press{Ev::KeyPress};
        press.keyAscii = typed;
        s.xCDgg(0)->raise(press);
        EXPECT_EQ(press.keyAscii != 0, kept) << typed;
    }
}

TEST(ReminderScreen, CtrlSWhileNoListIsBuiltIsDropped) {
    ReminderFixture f;
    FQV2XDP11& s = *f.open();
    for (int shift : {int(gv::ui::CtrlKey), gv::ui::CtrlKey | gv::ui::ShiftKey, 0}) {
        f.env.press('S', shift);
        EXPECT_EQ(s.Tag(), "") << shift;
    }
}

TEST(ReminderScreen, TheCloseKeyClosesHalfASecondLaterAndShiftAsksTheCallerToClose) {
    for (int shift : {0, int(gv::ui::ShiftKey)}) {
        ReminderFixture f;
        FQV2XDP11& s = *f.open();
        f.env.click(s.xCmdBtn(11), shift);
        f.env.advance(499);
        EXPECT_TRUE(f.terminated.isEmpty());
        f.env.advance(1);
        EXPECT_EQ(f.terminated, (QList<std::int32_t>{shift == 0 ? 0 : 1}));
    }
}

}  // namespace
}  // namespace garavio::reminders
