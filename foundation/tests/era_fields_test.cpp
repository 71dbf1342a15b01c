#include "foundation/era_fields.h"

#include "platform/suite/sys_helper.h"
#include "platform/ui/combo.h"
#include "platform/ui/num.h"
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
