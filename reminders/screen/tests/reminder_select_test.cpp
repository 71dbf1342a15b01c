// The selection statement of the reminder list: its columns by list, the mail condition of the
// two boxes, the months of a period and the months of a check cycle.
#include <gtest/gtest.h>

#include <QDate>

#include "platform/testsupport/recorded.h"
#include "reminders/screen/fqv2xdp11.h"
#include "reminders/screen/fqv2xdp11_list.h"

namespace garavio::reminders {
namespace {

// The checks pin columns by offset, so a column added or dropped ahead of a checked one changes
// the list's size and shifts each later offset; both have to be changed together.
TEST(ReminderSelect, EachListSelectsItsColumnsInOrder) {
    const QStringList check = reminderSelectItems(true);
    const QStringList inspection = reminderSelectItems(false);
    // The sizes are asserted, not just expected, because the fixed index 197 further down would
    // run past the end of a shorter list.
    ASSERT_EQ(check.size(), 156);
    ASSERT_EQ(inspection.size(), 210);
    for (const QStringList& items : {check, inspection}) {
        EXPECT_EQ(
            items.mid(0, 5).join(u','),
            "[TUser-RANK],[TUser-RANKNM],[TUser-RANKCOLOR],[TVehi-DM],CAST(null AS datetime) AS SortManki");
    }
    EXPECT_EQ(gv::test::lastOf(check), "' ' AS FinalAction");
    EXPECT_EQ(gv::test::lastOf(inspection), "' ' AS JryouKGNM");
    // Blocks B and D lead the periodic-check list's own columns; E the inspection list's.
    EXPECT_EQ(check.mid(5, 3), (QStringList{"[TVehi-TenMonth]", "[TenkenMankiBi]", "[ShakenMankiBi]"}));
    // The offsets differ by list: [ZenShakenBi] is item 53 here and item 94 in the inspection
    // list, each time straight after a day column selected as a blank.
    EXPECT_EQ(check.mid(50, 4),
              (QStringList{"' ' AS TM_GGEE", "' ' AS TM_MM", "' ' AS TM_DD", "[ZenShakenBi]"}));
    EXPECT_EQ(inspection.mid(47, 3),
              (QStringList{"[TVehi-1stYukoNen]", "[TVehi-TenMonth]", "[TVehi-JikaKubun]"}));
    EXPECT_EQ(inspection.mid(93, 2), (QStringList{"' ' AS SM_DD", "[ZenShakenBi]"}));
    EXPECT_EQ(inspection[197], "[TVehi-SouJuryo1]");
    // The match is on a whole item, so the constant, the alias and the brackets all have to agree.
    EXPECT_TRUE(inspection.contains("0 AS [DaikoRyoHiyoCD]"));
    EXPECT_FALSE(inspection.contains("[TenkenMankiBi]"));
    EXPECT_FALSE(check.contains("0 AS [HiyoTax]"));
    // Every key once in a list, the previous works among them.
    for (bool tenken : {true, false}) {
        // Keys are compared in lower case, so two that differ only in case count as a duplicate
        // and make the set smaller than the list.
        QStringList keys;
        for (const ReminderColumn& column : reminderColumns()) {
            // The lists field is a bit mask, so one column can belong to both lists and is then
            // checked in each pass.
            if ((column.lists & (tenken ? CheckList : InspectionList)) != 0) {
                keys.append(column.key.toLower());
            }
        }
        EXPECT_EQ(keys.size(), QSet<QString>(keys.begin(), keys.end()).size());
        EXPECT_TRUE(keys.contains("zen99km"));
        EXPECT_TRUE(keys.contains("tvehi-noxdt"));
    }
}

// The second box counts only together with the first: (0, 1) gives the same text as (0, 0). The
// trailing space lets the month filter, which starts with AND, be appended directly.
TEST(ReminderSelect, TheMailBoxesChooseTheCondition) {
    EXPECT_EQ(reminderMailCondition(1, 1), " WHERE [TUser-No]>0 AND [TUser-DM]=1 AND [TVehi-DM]=1 ");
    EXPECT_EQ(reminderMailCondition(1, 0), " WHERE [TUser-No]>0 AND [TUser-DM]=1 ");
    EXPECT_EQ(reminderMailCondition(0, 1), " WHERE [TUser-No]>0 ");
    EXPECT_EQ(reminderMailCondition(0, 0), " WHERE [TUser-No]>0 ");
}

TEST(ReminderSelect, TheMonthFilterNamesTheMonthsOfThePeriod) {
    struct Case {
        bool tenken;
        QDate from;
        QDate to;
        // 999 is the screen's choice of all intervals; the inspection cases pass 0 and their
        // filters name no interval.
        int interval;
        const char* filter;
    };
    // Months follow the period's order without their year, so April 2025 to April 2026 names 4
    // twice, and a start on January 31 still yields February. For checks each month brings its
    // cycle along: with 6, November gives 11,5. Both 999 and 12 use the three-month cycle and set
    // no [TVehi-TenMonth] condition; 4,7,10,1 also covers the months of a six-month cycle from
    // April.
    const Case cases[] = {
        {false, {2025, 4, 10}, {2025, 6, 5}, 0, "AND Month([ShakenMankiBi]) IN(4,5,6) "},
        {false, {2025, 11, 1}, {2026, 1, 31}, 0, "AND Month([ShakenMankiBi]) IN(11,12,1) "},
        {false,
         {2025, 4, 1},
         {2026, 4, 30},
         0,
         "AND Month([ShakenMankiBi]) IN(4,5,6,7,8,9,10,11,12,1,2,3,4) "},
        {false, {2025, 1, 31}, {2025, 4, 2}, 0, "AND Month([ShakenMankiBi]) IN(1,2,3,4) "},
        {false, {2025, 5, 20}, {2025, 5, 20}, 0, "AND Month([ShakenMankiBi]) IN(5) "},
        {true,
         {2025, 11, 1},
         {2026, 1, 31},
         6,
         "AND [TVehi-TenMonth]=6 AND Month([TenkenMankiBi]) IN(11,5,12,6,1,7) "},
        {true, {2025, 4, 1}, {2025, 4, 30}, 999, "AND Month([TenkenMankiBi]) IN(4,7,10,1) "},
        {true, {2025, 4, 1}, {2025, 4, 30}, 12, "AND Month([TenkenMankiBi]) IN(4,7,10,1) "},
        {true,
         {2025, 4, 1},
         {2025, 5, 31},
         3,
         "AND [TVehi-TenMonth]=3 AND Month([TenkenMankiBi]) IN(4,7,10,1,5,8,11,2) "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(reminderMonthFilter(c.tenken, c.from, c.to, c.interval), QString::fromUtf8(c.filter));
    }
}

// The result starts at the given month and is not sorted; a month past 12 loses 12, so a cycle of
// 3 from 11 runs 11, 14-12=2, 5, 8. A cycle of 12 leaves the month alone.
TEST(ReminderSelect, ACheckCycleWrapsIntoTheYear) {
    EXPECT_EQ(FQV2XDP11::GetCycleMonths(3, 11), "11,2,5,8");
    EXPECT_EQ(FQV2XDP11::GetCycleMonths(6, 4), "4,10");
    EXPECT_EQ(FQV2XDP11::GetCycleMonths(12, 7), "7");
    EXPECT_EQ(FQV2XDP11::GetCycleMonths(3, 1), "1,4,7,10");
}

}  // namespace
}  // namespace garavio::reminders
