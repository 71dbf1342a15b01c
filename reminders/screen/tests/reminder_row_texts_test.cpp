// The row steps that turn a listed row's raw values into what the list shows: rank colour, class
// numbers, mail mark and counts, plate, first registration, era dates with their postcard
// parts, and the newest previous work.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>

#include "foundation/cmankicalc.h"
#include "foundation/era_fields.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/sys_helper.h"
#include "platform/values/vb.h"
#include "reminders/screen/fqv2xdp11_list.h"
#include "reminders/screen/fqv2xdp11_rows.h"
#include "reminders/screen/tests/reminder_fixture.h"

namespace garavio::reminders {
namespace {

using testing::date;

// One loaded row of a list with every column of the list kind, each holding what the selection
// gives a row that has nothing: Null for the view's columns, the constant for a placeholder.
struct ListRow {
    // Row 0 is the heading and row 1 the row under test; the columns are added by the constructor.
    gv::RowTable list{2, 0};
    gv::suite::SysHelper helper;
    CMankiCalc manki;
    bool checkList;

    // Only the columns whose list flags include this kind are taken, in their declared order. An
    // item starting with a quoted blank gives a blank as both text and data, and one starting with
    // 0 gives the text "0" over the number 0; the others stay without data.
    explicit ListRow(bool tenken) : checkList(tenken) {
        QList<ReminderColumn> columns;
        for (const ReminderColumn& c : reminderColumns()) {
            if (c.lists & (tenken ? CheckList : InspectionList)) {
                columns.append(c);
            }
        }
        list.setCols(int(columns.size()));
        for (int col = 0; col < columns.size(); ++col) {
            list.setColKey(col, columns[col].key);
            const QString item = columns[col].item;
            if (item.startsWith(QStringLiteral("' '"))) {
                list.setText(1, col, QStringLiteral(" "));
                list.setData(1, col, QStringLiteral(" "));
            } else if (item.startsWith(u'0')) {
                list.setText(1, col, QStringLiteral("0"));
                list.setData(1, col, 0);
            }
        }
    }
    // Text and data are both written, as a loaded row has them: the steps change the text for
    // display, and the tests check what becomes of the data. A missing key ends only this
    // function, not the test that called it, though the test is still reported as failed.
    void set(const QString& key, const QVariant& value) {
        const int col = list.ColIndex(key);
        ASSERT_GE(col, 0) << key.toStdString();
        list.setData(1, col, value);
        list.setText(1, col, gv::suite::displayText(value));
    }
    // Changes the shown text alone, for a case where text and data must disagree.
    void setText(const QString& key, const QString& text) { list.setText(1, list.ColIndex(key), text); }
    QString text(const QString& key) const { return list.text(1, list.ColIndex(key)); }
    QVariant data(const QString& key) const { return list.data(1, list.ColIndex(key)); }
    // The build works on this row's list and is handed pointers to its helper and calculator, so
    // the ListRow must outlive it. Each call makes a new build with counts of its own; a test that
    // follows the counts keeps one build in a variable. The period is March 2026, with due dates
    // rolled forward and 999 standing for every interval.
    ReminderListBuild build() {
        ReminderListBuild::Services services;
        services.helper = &helper;
        services.manki = &manki;
        return ReminderListBuild(
            list, checkList, QDate(2026, 3, 1), QDate(2026, 3, 31), true, [] { return 999; }, services);
    }
};

TEST(RowIdentity, RankShowsItsColourAloneAndKeepsItsValue) {
    struct Case {
        QVariant rank;
        gv::OleColor colour;
    };
    // The row always carries a colour, so the 0 expected for a Null or zero rank shows that the
    // colour is applied only when there is a rank.
    for (const Case& c : QList<Case>{{QVariant(), 0}, {0, 0}, {3, 8454143}}) {
        ListRow row(false);
        row.set(QStringLiteral("TUser-RANK"), c.rank);
        row.set(QStringLiteral("TUser-RANKCOLOR"), 8454143);
        row.build().FormatRowRank(1);
        EXPECT_EQ(row.list.cellBackColor(1, 0), c.colour) << c.rank.toString().toStdString();
        // The cell shows a blank, so that only the colour is seen, while the rank stays readable
        // in the data.
        EXPECT_EQ(row.text(QStringLiteral("TUser-RANK")), " ");
        EXPECT_EQ(row.data(QStringLiteral("TUser-RANK")), c.rank);
    }
}

TEST(RowIdentity, ClassNumbersAreJoinedWhenTheTypeNumberIsSet) {
    struct Case {
        QVariant type, category;
        const char* text;
    };
    // The type number is padded to five digits and the category to four: 1234 and 5 give
    // "01234-0005". The type decides whether there is text at all, so 0 or Null gives an empty
    // cell even with a category, while a missing category still leaves the hyphen.
    const QList<Case> cases = {{1234, 5, "01234-0005"},
                               {12345, 12, "12345-0012"},
                               {0, 5, ""},
                               {QVariant(), 5, ""},
                               {12345, QVariant(), "12345-"}};
    for (const Case& c : cases) {
        ListRow row(true);
        row.set(QStringLiteral("TVehi-Ruibetu1"), c.type);
        row.set(QStringLiteral("TVehi-Ruibetu2"), c.category);
        row.build().FormatRowRuibetu(1);
        EXPECT_EQ(row.text(QStringLiteral("TVehi-Ruibetu1")), QString::fromUtf8(c.text));
        EXPECT_EQ(row.data(QStringLiteral("TVehi-Ruibetu1")), c.type);
    }
}

TEST(RowIdentity, TheMailMarkCountsTheRowAndItsMail) {
    struct Case {
        QVariant flag;
        const char* mark;
        int marked;
    };
    // Only a flag of exactly 1 earns ○; 2 and Null are treated like 0. The row counts as listed
    // whatever its flag.
    for (const Case& c : QList<Case>{{1, "○", 1}, {0, "×", 0}, {2, "×", 0}, {QVariant(), "×", 0}}) {
        ListRow row(false);
        row.set(QStringLiteral("TVehi-DM"), c.flag);
        // The counts live in the build, so the same one must serve both calls below.
        ReminderListBuild build = row.build();
        build.MarkRowDm(1);
        EXPECT_EQ(row.text(QStringLiteral("TVehi-DM")), QString::fromUtf8(c.mark));
        EXPECT_EQ(row.data(QStringLiteral("TVehi-DM")), c.flag);
        EXPECT_EQ(build.listed(), 1);
        EXPECT_EQ(build.marked(), c.marked);
        // The counts add up over the rows of a build.
        build.MarkRowDm(1);
        EXPECT_EQ(build.listed(), 2);
        EXPECT_EQ(build.marked(), 2 * c.marked);
    }
}

TEST(RowIdentity, ThePlateIsWrittenIntoTheOfficeColumnAlone) {
    ListRow row(false);
    row.set(QStringLiteral("TVehi-PlateRikuNM"), QStringLiteral("品川"));
    row.set(QStringLiteral("TVehi-PlateBunrui"), QStringLiteral("300"));
    row.set(QStringLiteral("TVehi-PlateKana"), QStringLiteral("た"));
    row.set(QStringLiteral("TVehi-PlateNo"), QStringLiteral("5101"));
    row.build().FormatRowPlate(1);
    // PlateText takes its four parts by address, so each needs a named string. The expected text
    // comes from the same function: the test fixes which columns feed it and where the result
    // goes, not the format of a plate.
    const QString office = QStringLiteral("品川"), classNumber = QStringLiteral("300"),
                  kana = QStringLiteral("た"), serial = QStringLiteral("5101");
    EXPECT_EQ(row.text(QStringLiteral("TVehi-PlateRikuNM")),
              gv::suite::SysHelper::PlateText(&office, &classNumber, &kana, &serial));
    // The other parts keep their own text, since only the office column is rewritten.
    EXPECT_EQ(row.text(QStringLiteral("TVehi-PlateNo")), "5101");
    EXPECT_EQ(row.text(QStringLiteral("TVehi-PlateKana")), "た");
}

TEST(RowIdentity, TheFirstRegistrationReadsAsEraYearAndMonth) {
    struct Case {
        QVariant shodo;
        const char* text;
    };
    // The value is the year times 100 plus the month. 201904 is still Heisei 31 and 201905 is
    // Reiwa 1, as the era changed on 1 May 2019. A month of 0 leaves three blanks where "/04"
    // would stand, so the text keeps its width, and 201900 without a month reads as Reiwa 1. A
    // year of 0 blanks the era part instead, as 4 shows; zero, negative and Null values give no
    // text.
    const QList<Case> cases = {{202004, "R02/04"}, {202000, "R02   "}, {201904, "H31/04"}, {201905, "R01/05"},
                               {201900, "R01   "}, {202012, "R02/12"}, {4, "   /04"},      {0, ""},
                               {-3, ""},           {QVariant(), ""}};
    for (const Case& c : cases) {
        ListRow row(false);
        row.set(QStringLiteral("SHODO"), c.shodo);
        row.build().FormatRowShodo(1);
        EXPECT_EQ(row.text(QStringLiteral("SHODO")), QString::fromUtf8(c.text))
            << c.shodo.toString().toStdString();
        EXPECT_EQ(row.data(QStringLiteral("SHODO")), c.shodo);
    }
}

// --- dates ---------------------------------------------------------------------------------

TEST(RowDates, ADateShowsAsShortEraTextAndAnUnsetOneAsNothing) {
    struct Case {
        QVariant value;
        const char* text;
    };
    // 30 April and 1 May 2019 lie on either side of the change of era. Both forms of a missing
    // date, Null and an unset OaDate, must give an empty cell.
    const QList<Case> cases = {{date(2023, 4, 1), "R05/04/01"},
                               {date(2019, 4, 30), "H31/04/30"},
                               {date(2019, 5, 1), "R01/05/01"},
                               {QVariant(), ""},
                               {QVariant::fromValue(gv::OaDate()), ""}};
    for (const Case& c : cases) {
        ListRow row(true);
        row.set(QStringLiteral("ZenShakenBi"), c.value);
        auto build = row.build();
        build.FormatDateCell(1, row.list.ColIndex(QStringLiteral("ZenShakenBi")));
        EXPECT_EQ(row.text(QStringLiteral("ZenShakenBi")), QString::fromUtf8(c.text));
        // The date itself stays in the data, untouched by the short text.
        EXPECT_EQ(row.data(QStringLiteral("ZenShakenBi")), c.value);
    }
    // A text that reads as 0 counts as no date, whatever the data.
    ListRow row(true);
    row.set(QStringLiteral("ZenIppanBi"), date(2023, 4, 1));
    // The data still holds a real date, so an empty result can only come from the text being
    // tested first.
    row.setText(QStringLiteral("ZenIppanBi"), QStringLiteral("0"));
    row.build().FormatDateCell(1, row.list.ColIndex(QStringLiteral("ZenIppanBi")));
    EXPECT_EQ(row.text(QStringLiteral("ZenIppanBi")), "");
}

TEST(RowDates, TheCheckDueDateGivesItsPostcardPartsFullWidthWithALeadingZeroBlanked) {
    struct Case {
        QVariant due;
        const char *era, *eraData, *month, *monthData, *day, *dayData;
    };
    const QList<Case> cases = {
        {date(2023, 7, 3), "令和　５年", "令和０５年", "　７月", "０７月", "　３日", "０３日"},
        {date(2028, 10, 12), "令和１０年", "令和１０年", "１０月", "１０月", "１２日", "１２日"},
        {date(2019, 4, 30), "平成３１年", "平成３１年", "　４月", "０４月", "３０日", "３０日"},
    };
    for (const Case& c : cases) {
        ListRow row(true);
        // The stored date differs from every due date in the cases, which shows that the text and
        // the parts come from the argument and that the stored date is left alone.
        row.set(QStringLiteral("TenkenMankiBi"), date(2020, 1, 1));
        row.build().FormatRowDueDate(1, gv::vb::cdate(c.due));
        EXPECT_EQ(row.text(QStringLiteral("TenkenMankiBi")),
                  DateToEraText(row.helper, gv::vb::cdate(c.due), 1));
        EXPECT_EQ(row.data(QStringLiteral("TenkenMankiBi")), date(2020, 1, 1));
        EXPECT_EQ(row.text(QStringLiteral("TM_GGEE")), QString::fromUtf8(c.era));
        EXPECT_EQ(row.data(QStringLiteral("TM_GGEE")).toString(), QString::fromUtf8(c.eraData));
        EXPECT_EQ(row.text(QStringLiteral("TM_MM")), QString::fromUtf8(c.month));
        EXPECT_EQ(row.data(QStringLiteral("TM_MM")).toString(), QString::fromUtf8(c.monthData));
        EXPECT_EQ(row.text(QStringLiteral("TM_DD")), QString::fromUtf8(c.day));
        EXPECT_EQ(row.data(QStringLiteral("TM_DD")).toString(), QString::fromUtf8(c.dayData));
    }
}

// FormatRowDueDate looks at the row's own check date before it writes anything: with Null there,
// the cell is emptied and the postcard parts keep the blanks they were loaded with, although a
// valid due date is passed in. SetSortManki goes by its argument alone, so the row still has a
// date to be ordered by.
TEST(RowDates, ACheckRowWithoutItsCheckDateKeepsItsPartsButSortsByItsDueDate) {
    ListRow row(true);
    row.set(QStringLiteral("TenkenMankiBi"), QVariant());
    auto build = row.build();
    build.SetSortManki(1, gv::vb::cdate(date(2026, 3, 15)));
    build.FormatRowDueDate(1, gv::vb::cdate(date(2026, 3, 15)));
    EXPECT_EQ(row.text(QStringLiteral("TenkenMankiBi")), "");
    EXPECT_EQ(row.text(QStringLiteral("TM_GGEE")), " ");
    EXPECT_EQ(row.data(QStringLiteral("TM_MM")), QStringLiteral(" "));
    EXPECT_EQ(row.data(QStringLiteral("SortManki")), date(2026, 3, 15));
}

TEST(RowDates, TheInspectionDueDateKeepsTheRegisteredExpiryBesideIt) {
    struct Case {
        QVariant expiry;
        QVariant due;
        const char* text;
        const char* data;
    };
    // The text shows the due date, and the data holds the registered expiry as text: plain when
    // the two agree, in brackets when the due date was rolled on. An expiry of 20 March 2024 due
    // on 20 March 2026 gives "(R06/03/20)". Each date takes its own era, so 2018 reads H30 beside
    // R08. This differs from the check list, where the data keeps the stored date.
    const QList<Case> cases = {
        {date(2026, 3, 20), date(2026, 3, 20), "R08/03/20", "R08/03/20"},
        {date(2024, 3, 20), date(2026, 3, 20), "R08/03/20", "(R06/03/20)"},
        {date(2018, 3, 20), date(2026, 3, 20), "R08/03/20", "(H30/03/20)"},
    };
    for (const Case& c : cases) {
        ListRow row(false);
        row.set(QStringLiteral("ShakenMankiBi"), c.expiry);
        auto build = row.build();
        build.SetSortManki(1, gv::vb::cdate(c.due));
        build.FormatRowDueDate(1, gv::vb::cdate(c.due));
        EXPECT_EQ(row.text(QStringLiteral("ShakenMankiBi")), QString::fromUtf8(c.text));
        EXPECT_EQ(row.data(QStringLiteral("ShakenMankiBi")).toString(), QString::fromUtf8(c.data));
        EXPECT_EQ(row.text(QStringLiteral("SM_GGEE")), "令和　８年");
        EXPECT_EQ(row.data(QStringLiteral("SortManki")), c.due);
    }
    // No expiry: no text, no parts, no sort date.
    ListRow row(false);
    row.set(QStringLiteral("ShakenMankiBi"), QVariant());
    auto build = row.build();
    build.SetSortManki(1, gv::OaDate());
    build.FormatRowDueDate(1, gv::OaDate());
    EXPECT_EQ(row.text(QStringLiteral("ShakenMankiBi")), "");
    EXPECT_EQ(row.text(QStringLiteral("SM_GGEE")), " ");
    // The sort cell stays Null and does not receive an empty date.
    EXPECT_EQ(row.data(QStringLiteral("SortManki")), QVariant());
}

// --- previous works ------------------------------------------------------------------------

struct Work {
    const char* kind;
    QVariant when;
    QVariant name;
    QVariant km;
};

// The hour becomes the fraction of the day in the date value, so two works of one day can carry
// different values.
QVariant at(int y, int m, int d, int h = 0) {
    return QVariant::fromValue(gv::OaDate::fromDateTime(QDateTime(QDate(y, m, d), QTime(h, 0))));
}

TEST(PreviousWorks, TheNewestByDayIsSummedUpAndTheEarlierKindWinsATie) {
    struct Case {
        const char* name;
        QList<Work> works;
        const char* summary;
    };
    // A later day wins whatever the kind: 02 on 2 May beats 01 on 1 May, and also 06 on 2 April.
    // On the same day the lower kind wins, and the time does not count: 01 at 9:00 is chosen over
    // 02 at 17:00. With no work the summary keeps its loaded blank. A Null mileage leaves "km"
    // with no number, whereas 0 is written as "0km", and a missing name leaves empty brackets.
    const QList<Case> cases = {
        {"One", {{"01", at(1998, 2, 2), "一般整備", 45210}}, "【一般整備】H10/02/02 45210km"},
        {"None", {}, " "},
        {"Only99", {{"99", at(2024, 5, 1), "その他", 100}}, "【その他】R06/05/01 100km"},
        {"SameDay01And02",
         {{"01", at(2024, 5, 1), "車検", 1}, {"02", at(2024, 5, 1), "一般", 2}},
         "【車検】R06/05/01 1km"},
        {"SameDay50And99",
         {{"50", at(2024, 5, 1), "鈑金", 1}, {"99", at(2024, 5, 1), "その他", 2}},
         "【鈑金】R06/05/01 1km"},
        {"02ADayAfter01",
         {{"01", at(2024, 5, 1), "車検", 1}, {"02", at(2024, 5, 2), "一般", 2}},
         "【一般】R06/05/02 2km"},
        {"06Before02",
         {{"02", at(2024, 5, 2), "一般", 2}, {"06", at(2024, 4, 2), "点検", 6}},
         "【一般】R06/05/02 2km"},
        {"SameDayOtherTimes",
         {{"01", at(2024, 5, 1, 9), "車検", 1}, {"02", at(2024, 5, 1, 17), "一般", 2}},
         "【車検】R06/05/01 1km"},
        {"NoMileage", {{"07", at(2024, 5, 1), "洗車", QVariant()}}, "【洗車】R06/05/01 km"},
        {"MileageZero", {{"07", at(2024, 5, 1), "洗車", 0}}, "【洗車】R06/05/01 0km"},
        {"NoName", {{"11", at(2024, 5, 1), QVariant(), 5}}, "【】R06/05/01 5km"},
    };
    // Both kinds of list carry the previous-work columns, and the summary must be the same in
    // each.
    for (bool checkList : {false, true}) {
        for (const Case& c : cases) {
            ListRow row(checkList);
            for (const Work& w : c.works) {
                const QString zen = QStringLiteral("Zen") + QString::fromLatin1(w.kind);
                row.set(zen + QStringLiteral("Bi"), w.when);
                row.set(zen + QStringLiteral("NM"), w.name);
                row.set(zen + QStringLiteral("KM"), w.km);
            }
            // An absent kind keeps its name and mileage; only its date text is blanked.
            row.set(QStringLiteral("Zen59NM"), QStringLiteral("名前だけ"));
            // Kind 59 has a name but an unset date, so it must never reach the summary, not even
            // in the case with no other work.
            row.set(QStringLiteral("Zen59Bi"), QVariant::fromValue(gv::OaDate()));
            row.build().CollectPreviousWorks(1);
            EXPECT_EQ(row.text(QStringLiteral("FinalAction")), QString::fromUtf8(c.summary))
                << c.name << " " << checkList;
            EXPECT_EQ(row.text(QStringLiteral("Zen59NM")), "名前だけ");
            EXPECT_EQ(row.text(QStringLiteral("Zen59Bi")), "");
            for (const Work& w : c.works) {
                const QString key =
                    QStringLiteral("Zen") + QString::fromLatin1(w.kind) + QStringLiteral("Bi");
                // Every dated work gets its era text, not only the one summed up, and the data
                // keeps the full value with its time.
                EXPECT_EQ(row.text(key), DateToEraText(row.helper, gv::vb::cdate(w.when), 1)) << c.name;
                EXPECT_EQ(row.data(key), w.when);
            }
        }
    }
}

}  // namespace
}  // namespace garavio::reminders
