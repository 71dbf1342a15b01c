#include "foundation/era_fields.h"

#include "platform/suite/sys_helper.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/num.h"
#include "platform/ui/testing/test_env.h"
#include "platform/values/vb.h"
#include "platform/values/vb_error.h"

#include <gtest/gtest.h>

namespace garavio {
namespace {

gv::OaDate on(int year, int month, int day) {
    return gv::OaDate::fromDate(QDate(year, month, day));
}

// An era combo filled the way the forms fill it: newest era first, text the mark, item data
// the era code.
class EraFieldsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto eras = gv::suite::SysHelper::eras();
        for (auto era = eras.rbegin(); era != eras.rend(); ++era) {
            combo.AddItem(era->mark.toString(), era->code);
        }
    }

    void setFields(double y, double m, double d) {
        year.setValue(y);
        month.setValue(m);
        day.setValue(d);
    }
    void selectEra(const QString& mark) {
        for (int i = 0; i < combo.ListCount(); ++i) {
            if (combo.List(i) == mark) {
                combo.setListIndex(i);
            }
        }
    }

    gv::suite::SysHelper helper;
    gv::ui::Combo combo;
    gv::ui::Num year;
    gv::ui::Num month;
    gv::ui::Num day;
};

TEST_F(EraFieldsTest, DateToEraFieldsTakesTheEraOfTheDayItself) {
    struct Case {
        gv::OaDate date;
        QString mark;
        int eraYear, month, day;
    };
    const Case cases[] = {
        {on(2019, 1, 15), QStringLiteral("H"), 31, 1, 15}, {on(2019, 4, 30), QStringLiteral("H"), 31, 4, 30},
        {on(2019, 5, 1), QStringLiteral("R"), 1, 5, 1},    {on(1989, 1, 7), QStringLiteral("S"), 64, 1, 7},
        {on(2024, 5, 10), QStringLiteral("R"), 6, 5, 10},
    };
    for (const Case& c : cases) {
        DateToEraFields(helper, c.date, combo, year, month, day);
        EXPECT_EQ(combo.Text(), c.mark) << c.date.date().toString(Qt::ISODate).toStdString();
        EXPECT_EQ(year.Value().toInt(), c.eraYear);
        EXPECT_EQ(month.Value().toInt(), c.month);
        EXPECT_EQ(day.Value().toInt(), c.day);
    }
}

TEST_F(EraFieldsTest, AnEraThatNoItemCarriesLeavesTheSelectionButFillsTheFields) {
    gv::ui::Combo recentEras;
    recentEras.AddItem(QStringLiteral("R"), 3);
    recentEras.AddItem(QStringLiteral("H"), 2);
    recentEras.setListIndex(1);
    DateToEraFields(helper, on(1950, 3, 4), recentEras, year, month, day);
    EXPECT_EQ(recentEras.ListIndex(), 1);
    EXPECT_EQ(year.Value().toInt(), 25);
    EXPECT_EQ(month.Value().toInt(), 3);
    EXPECT_EQ(day.Value().toInt(), 4);
}

TEST_F(EraFieldsTest, SelectComboByItemDataPicksTheFirstMatchingItem) {
    SelectComboByItemData(QStringLiteral("2"), combo);
    EXPECT_EQ(combo.Text(), QStringLiteral("H"));
    SelectComboByItemData(QString(), combo);
    EXPECT_EQ(combo.Text(), QStringLiteral("H"));
    SelectComboByItemData(QStringLiteral("-2"), combo);
    EXPECT_EQ(combo.Text(), QStringLiteral("M"));
    SelectComboByItemData(QStringLiteral("42"), combo);
    EXPECT_EQ(combo.Text(), QStringLiteral("M"));
    EXPECT_THROW(SelectComboByItemData(QStringLiteral("平成"), combo), gv::VbError);
}

TEST_F(EraFieldsTest, EraFieldsToDateAnswersTheDateOrTheReason) {
    struct Case {
        QString mark;  // empty: nothing selected
        double y, m, d;
        QString date;
        std::int32_t status;
    };
    const Case cases[] = {
        {QStringLiteral("R"), 6, 5, 10, QStringLiteral("2024/05/10"), 0},
        {QStringLiteral("H"), 31, 4, 30, QStringLiteral("2019/04/30"), 0},
        {QStringLiteral("R"), 1, 5, 1, QStringLiteral("2019/05/01"), 0},
        {QStringLiteral("H"), 5, 3, 0, QString(), -100},
        {QStringLiteral("H"), 0, 3, 1, QString(), -100},
        {QStringLiteral("R"), 6, 2, 30, QString(), -101},
        {QStringLiteral("H"), 31, 5, 1, QString(), -101},
        {QStringLiteral("R"), 1, 4, 30, QString(), -101},
        {QString(), 6, 5, 0, QString(), -100},
    };
    for (const Case& c : cases) {
        combo.setListIndex(-1);
        selectEra(c.mark);
        setFields(c.y, c.m, c.d);
        std::int32_t status = 0;
        EXPECT_EQ(EraFieldsToDate(helper, combo, year, month, day, status), c.date)
            << c.mark.toStdString() << c.y << "/" << c.m << "/" << c.d;
        EXPECT_EQ(status, c.status);
    }
}

TEST_F(EraFieldsTest, NoEraSelectedNeverGivesADate) {
    combo.setListIndex(-1);
    setFields(6, 5, 10);
    std::int32_t status = 0;
    EXPECT_EQ(EraFieldsToDate(helper, combo, year, month, day, status), QString());
    EXPECT_NE(status, 0);
}

TEST_F(EraFieldsTest, AStatusAlreadySetGivesNoDate) {
    selectEra(QStringLiteral("R"));
    setFields(6, 5, 10);
    std::int32_t status = -5;
    EXPECT_EQ(EraFieldsToDate(helper, combo, year, month, day, status), QString());
    EXPECT_EQ(status, -5);
}

TEST_F(EraFieldsTest, ADateShownInTheFieldsReadsBackUnchanged) {
    for (const gv::OaDate date : {on(2019, 1, 15), on(2019, 4, 30), on(2019, 5, 1), on(1989, 1, 7)}) {
        DateToEraFields(helper, date, combo, year, month, day);
        std::int32_t status = 0;
        EXPECT_EQ(EraFieldsToDate(helper, combo, year, month, day, status),
                  gv::vb::format(gv::value(date), u"yyyy/mm/dd"));
        EXPECT_EQ(status, 0);
    }
}

// A group that cuts (a document's date, a period's end) bounds the day by its month in the era
// year's Gregorian year and cuts a larger day to it; one that refuses lets the day keep any
// day's digits. The day is set before the month, as a month changed under a day.
TEST_F(EraFieldsTest, AMonthBoundsTheDayByItsLengthWhereTheGroupCuts) {
    struct Case {
        const char* era;
        int eraYear, month, day;
        DayPastMonthEnd pastMonthEnd;
        int bound, dayAfter;
    };
    const Case cases[] = {
        {"R", 8, 2, 30, DayPastMonthEnd::Cut, 28, 28},      // 2026
        {"R", 8, 2, 31, DayPastMonthEnd::Cut, 28, 28},      // 2026
        {"R", 6, 2, 31, DayPastMonthEnd::Cut, 29, 29},      // 2024, a leap year
        {"H", 12, 2, 30, DayPastMonthEnd::Cut, 29, 29},     // 2000, a leap year
        {"R", 8, 4, 31, DayPastMonthEnd::Cut, 30, 30},      // a month of 30 days
        {"R", 8, 1, 31, DayPastMonthEnd::Cut, 31, 31},      // nothing to cut
        {"R", 8, 2, 15, DayPastMonthEnd::Cut, 28, 15},      // a day within the month stays
        {"R", 8, 2, 31, DayPastMonthEnd::Refused, 31, 31},  // refused as a whole elsewhere
        {"R", 8, 4, 31, DayPastMonthEnd::Refused, 31, 31},
        {"R", 0, 2, 31, DayPastMonthEnd::Cut, 31, 31},  // no year: the month's length is unknown
        {"", 8, 2, 31, DayPastMonthEnd::Cut, 31, 31},   // no era either
        {"R", 8, 0, 31, DayPastMonthEnd::Cut, 0, 31},   // no month: no day can be entered
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.era << c.eraYear << "/" << c.month << "/" << c.day);
        combo.setListIndex(-1);
        selectEra(QString::fromLatin1(c.era));
        day.setMaxValue(31);
        setFields(c.eraYear, 1, c.day);
        month.setValue(c.month);
        LimitEraDateParts(helper, combo, year, month, day, 1, c.pastMonthEnd);
        EXPECT_EQ(day.MaxValue(), c.bound);
        EXPECT_EQ(gv::vb::clng(day.Value()), c.dayAfter);
    }
    // The default is the refusing group's.
    selectEra(QStringLiteral("R"));
    setFields(8, 2, 31);
    LimitEraDateParts(helper, combo, year, month, day, 1);
    EXPECT_EQ(day.MaxValue(), 31);
    EXPECT_EQ(gv::vb::clng(day.Value()), 31);
}

TEST(DateToEraText, ShortAndLongForms) {
    struct Case {
        gv::OaDate date;
        QString shortText;
        QString longText;
    };
    const Case cases[] = {
        {on(2024, 5, 10), QStringLiteral("R06/05/10"), QStringLiteral("令和06年05月10日")},
        {on(2019, 4, 30), QStringLiteral("H31/04/30"), QStringLiteral("平成31年04月30日")},
        {on(2019, 5, 1), QStringLiteral("R01/05/01"), QStringLiteral("令和01年05月01日")},
        {on(1926, 12, 24), QStringLiteral("T15/12/24"), QStringLiteral("大正15年12月24日")},
    };
    gv::suite::SysHelper helper;
    for (const Case& c : cases) {
        EXPECT_EQ(DateToEraText(helper, c.date, 1), c.shortText);
        EXPECT_EQ(DateToEraText(helper, c.date, 0), c.longText);
    }
}

}  // namespace
}  // namespace garavio

namespace garavio {
namespace {

// An era date group on a shown form, as the editors have them: leaving it with a date that is no
// day says so naming the date and keeps the focus on the day; the day is never cut to the month's
// last day, and the day field takes any day's digits whatever the month.
class EraDateGroup : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto eras = gv::suite::SysHelper::eras();
        for (auto e = eras.rbegin(); e != eras.rend(); ++e) {
            era->AddItem(e->mark.toString(), e->code);
        }
        era->setListIndex(0);  // 令和
        form.setCaption(QStringLiteral("車両情報"));
        form.show();
        WatchEraDate(QStringLiteral("登録年月日／交付年月日"), *era, *year, *month, *day);
        for (gv::ui::Num* part : {year, month, day}) {
            part->on(gv::ui::Ev::Change, [this, part](gv::ui::Event&) {
                LimitEraDateParts(helper, *era, *year, *month, *day,
                                  part == year    ? 0
                                  : part == month ? 1
                                                  : 2);
            });
        }
    }
    // The person types the parts one after another; a part given all its digits moves on by
    // itself, one given fewer is left with Tab.
    void typeDate(const QString& y, const QString& m, const QString& d) {
        year->SetFocus();
        for (const QString& digits : {y, m, d}) {
            env.type(digits);
            if (digits.size() < 2) {
                env.press(gv::ui::VkTab);
            }
        }
    }

    gv::ui::test::TestEnv env;
    gv::suite::SysHelper helper;
    gv::ui::Form form{QStringLiteral("FDATE")};
    gv::ui::Combo* era = form.add<gv::ui::Combo>(QStringLiteral("xCVehi"), 0);
    gv::ui::Num* year = form.add<gv::ui::Num>(QStringLiteral("xNVehi"), 0);
    gv::ui::Num* month = form.add<gv::ui::Num>(QStringLiteral("xNVehi"), 1);
    gv::ui::Num* day = form.add<gv::ui::Num>(QStringLiteral("xNVehi"), 2);
    gv::ui::Field* after = form.add<gv::ui::Field>(QStringLiteral("xFAfter"));
};

TEST_F(EraDateGroup, TheThirtiethOfFebruaryIsRefusedNamingTheDateAndNeverCut) {
    env.answer(gv::ui::Answer::Ok);
    typeDate(QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("30"));
    EXPECT_EQ(day->Value().toDouble(), 30.0) << "the whole day was taken, nothing ran on";
    EXPECT_EQ(after->Text(), QString());
    ASSERT_EQ(env.messages().size(), 1);
    EXPECT_EQ(env.messages().first().text,
              QStringLiteral("登録年月日／交付年月日の日付が正しくありません。"));
    EXPECT_EQ(env.messages().first().title, QStringLiteral("車両情報"));
    EXPECT_EQ(form.ActiveControl(), day);

    // Corrected, the date passes; a real leap day passes too.
    env.clearMessages();
    day->setSelStart(0);
    day->setSelLength(2);
    env.type(QStringLiteral("28"));  // the day full, the focus moves on
    EXPECT_TRUE(env.messages().isEmpty());
    EXPECT_EQ(form.ActiveControl(), after);
    typeDate(QStringLiteral("6"), QStringLiteral("2"), QStringLiteral("29"));
    EXPECT_TRUE(env.messages().isEmpty());
}

TEST_F(EraDateGroup, MovingWithinTheDateWaitsAndAMonthChangedUnderTheDayIsRefused) {
    typeDate(QStringLiteral("6"), QStringLiteral("1"), QStringLiteral("31"));
    EXPECT_TRUE(env.messages().isEmpty());
    // Back into the month to change it.
    month->SetFocus();
    EXPECT_TRUE(env.messages().isEmpty()) << "leaving the day for its own month";
    month->setSelStart(0);
    month->setSelLength(1);
    env.type(QStringLiteral("4"));
    env.answer(gv::ui::Answer::Ok);
    after->SetFocus();
    ASSERT_EQ(env.messages().size(), 1);
    EXPECT_EQ(form.ActiveControl(), day);
    EXPECT_EQ(day->Value().toDouble(), 31.0);
}

// A digit a part cannot take is refused in words naming the date, the part keeping the focus and
// what was typed: keys 1, 3, 1 in the month never make November of 13 unseen.
TEST_F(EraDateGroup, AMonthOfThirteenIsRefusedNamingTheDateAndNeverBecomesAnotherMonth) {
    year->setMaxValue(99);
    for (gv::ui::Num* part : {year, month, day}) {
        part->setLostFocusAtFullInput(true);
    }
    year->SetFocus();
    env.type(QStringLiteral("06"));
    ASSERT_EQ(form.ActiveControl(), month);
    env.answer(gv::ui::Answer::Ok);
    env.type(QStringLiteral("13"));
    ASSERT_EQ(env.messages().size(), 1);
    EXPECT_EQ(env.messages().first().text,
              QStringLiteral("登録年月日／交付年月日の日付が正しくありません。"));
    EXPECT_EQ(env.messages().first().title, QStringLiteral("車両情報"));
    EXPECT_EQ(month->Value().toDouble(), 1.0);
    EXPECT_EQ(form.ActiveControl(), month);
    env.answer(gv::ui::Answer::Ok);
    day->SetFocus();
    env.type(QStringLiteral("35"));
    EXPECT_EQ(env.messages().size(), 2);
    EXPECT_EQ(day->Value().toDouble(), 3.0);
    EXPECT_EQ(form.ActiveControl(), day);
}

// A year past its era's last is refused as the year is left, naming the date, the focus back on
// the year; the last year itself and the years of the era in use pass.
TEST_F(EraDateGroup, AYearPastItsErasLastIsRefusedNamingTheDate) {
    era->setListIndex(1);  // 平成, whose last year is 31
    year->SetFocus();
    env.type(QStringLiteral("31"));
    month->SetFocus();
    EXPECT_TRUE(env.messages().isEmpty());
    year->SetFocus();
    year->setSelStart(0);
    year->setSelLength(2);
    env.type(QStringLiteral("35"));
    env.answer(gv::ui::Answer::Ok);
    env.press(gv::ui::VkTab);
    ASSERT_EQ(env.messages().size(), 1);
    EXPECT_EQ(env.messages().first().text,
              QStringLiteral("登録年月日／交付年月日の日付が正しくありません。"));
    EXPECT_EQ(form.ActiveControl(), year);
    era->setListIndex(0);  // 令和 has no last year yet
    env.press(gv::ui::VkTab);
    EXPECT_EQ(env.messages().size(), 1);
    EXPECT_EQ(form.ActiveControl(), month);
}

// A date group that only limits its parts (a print's or the reminder screen's dates) still says
// why a month refuses a digit, naming the date by the era combo's caption where that is a name.
TEST(LimitedEraDate, AMonthOfThirteenIsRefusedInWordsWithoutAWatch) {
    gv::ui::test::TestEnv env;
    gv::suite::SysHelper helper;
    struct Case {
        const char* caption;
        const char* message;
    };
    for (const Case& c :
         {Case{"検索対象", "検索対象の日付が正しくありません。"}, Case{"～", "日付が正しくありません。"}}) {
        gv::ui::Form form{QStringLiteral("FPRINT")};
        auto* era = form.add<gv::ui::Combo>(QStringLiteral("xCDgg"), 0);
        auto* year = form.add<gv::ui::Num>(QStringLiteral("xNNkin"), 0);
        auto* month = form.add<gv::ui::Num>(QStringLiteral("xNNkin"), 1);
        auto* day = form.add<gv::ui::Num>(QStringLiteral("xNNkin"), 2);
        era->setCaption(QString::fromUtf8(c.caption));
        era->AddItem(QStringLiteral("R"), 3);
        era->setListIndex(0);
        form.setCaption(QStringLiteral("印刷"));
        for (gv::ui::Num* part : {year, month, day}) {
            part->on(gv::ui::Ev::Change, [&, part](gv::ui::Event&) {
                LimitEraDateParts(helper, *era, *year, *month, *day,
                                  part == year    ? 0
                                  : part == month ? 1
                                                  : 2);
            });
        }
        form.show();
        year->SetFocus();
        env.type(QStringLiteral("6"));
        month->SetFocus();
        env.answer(gv::ui::Answer::Ok);
        env.type(QStringLiteral("13"));
        ASSERT_EQ(env.messages().size(), 1) << c.caption;
        EXPECT_EQ(env.messages().first().text, QString::fromUtf8(c.message));
        EXPECT_EQ(env.messages().first().title, QStringLiteral("印刷"));
        EXPECT_EQ(month->Value().toDouble(), 1.0);
        env.clearMessages();
    }
}

TEST(ImpossibleDateMessage, NamesTheDateByItsCaption) {
    EXPECT_EQ(ImpossibleDateMessage(QStringLiteral("注文日付")),
              QStringLiteral("注文日付が正しくありません。"));
    EXPECT_EQ(ImpossibleDateMessage(QStringLiteral("受付　⇒")),
              QStringLiteral("受付の日付が正しくありません。"));
    EXPECT_EQ(ImpossibleDateMessage(QStringLiteral("自賠責満期日")),
              QStringLiteral("自賠責満期日の日付が正しくありません。"));
}

}  // namespace
}  // namespace garavio
