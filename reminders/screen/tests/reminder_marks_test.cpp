// The mailing marks as a person changes them: one row by double-click, all rows by 全選択 (F10)
// and 全解除 (F11), the print count following.
#include <gtest/gtest.h>

#include "platform/db/testing/test_server.h"
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/num.h"
#include "platform/ui/progress_bar.h"
#include "reminders/screen/cqv2xdp11.h"
#include "reminders/screen/fqv2xdp11.h"
#include "reminders/screen/tests/reminder_fixture.h"

namespace garavio::reminders {
namespace {

using testing::fKey;
using testing::listedRows;
using testing::ReminderFixture;

struct Mark {
    QString text;
    int data;
    bool operator==(const Mark&) const = default;
};

void PrintTo(const Mark& m, std::ostream* os) {
    *os << m.text.toStdString() << '/' << m.data;
}

Mark markOf(FQV2XDP11& s, int row) {
    const int col = s.vsList()->ColIndex(QStringLiteral("TVehi-DM"));
    return {s.vsList()->text(row, col), s.vsList()->data(row, col).toInt()};
}

int count(FQV2XDP11& s, int i) {
    return s.xNSum(i)->Value().toInt();
}

// The list of both mail boxes cleared, so that the vehicle taking no mail is listed with ×.
FQV2XDP11& openWithMailBoxesCleared(ReminderFixture& f) {
    f.makeView();
    FQV2XDP11& s = *f.open();
    f.env.click(s.xCDM(0));
    f.env.click(s.xCDM(1));
    f.env.click(s.xCmdBtn(0));
    f.env.advance(500);
    return s;
}

int firstRowMarked(FQV2XDP11& s, const QString& mark) {
    for (int row = 1; row <= listedRows(s); ++row) {
        if (markOf(s, row).text == mark) {
            return row;
        }
    }
    return -1;
}

TEST(ReminderMarks, ADoubleClickTogglesAListedRowAndTheCountFollows) {
    ReminderFixture f;
    FQV2XDP11& s = openWithMailBoxesCleared(f);
    const int marked = firstRowMarked(s, QStringLiteral("○"));
    const int unmarked = firstRowMarked(s, QStringLiteral("×"));
    ASSERT_GT(marked, 0);
    ASSERT_GT(unmarked, 0) << "the sample lists a vehicle that takes no mail";
    // The builder left the vehicle's flag as the data of a × row.
    EXPECT_EQ(markOf(s, unmarked), (Mark{QStringLiteral("×"), 0}));
    const int before = count(s, 1);
    const int spare = listedRows(s) + 1;
    ASSERT_LT(spare, s.vsList()->Rows());

    const struct {
        int row;
        Mark after;
        int countAfter;
    } cases[] = {
        {marked, {QStringLiteral("×"), 2}, before - 1}, {0, markOf(s, 0), before - 1},
        {marked, {QStringLiteral("○"), 1}, before},     {unmarked, {QStringLiteral("○"), 1}, before + 1},
        {spare, markOf(s, spare), before + 1},
    };
    // The header's double click comes while the first listed row is current: it stays ×.
    for (const auto& c : cases) {
        f.env.doubleClickCell(s.vsList(), c.row, 3);
        EXPECT_EQ(markOf(s, c.row), c.after) << c.row;
        EXPECT_EQ(count(s, 1), c.countAfter) << c.row;
    }
}

TEST(ReminderMarks, MarkAllAndClearAllSetEveryListedRowAndTheCountAtOnce) {
    ReminderFixture f;
    FQV2XDP11& s = openWithMailBoxesCleared(f);
    const int listed = listedRows(s);
    ASSERT_GT(listed, 1);
    const int spare = listed + 1;
    const Mark spareMark = markOf(s, spare);
    f.env.doubleClickCell(s.vsList(), firstRowMarked(s, QStringLiteral("○")), 3);

    for (const auto& [key, mark, countAfter] :
         {std::tuple{fKey(10), Mark{QStringLiteral("○"), 1}, count(s, 0)},
          std::tuple{fKey(11), Mark{QStringLiteral("×"), 2}, 0}}) {
        f.env.press(key);
        for (int row = 1; row <= listed; ++row) {
            EXPECT_EQ(markOf(s, row), mark) << key << " row " << row;
        }
        EXPECT_EQ(markOf(s, spare), spareMark) << key;
        EXPECT_EQ(count(s, 1), countAfter) << key;
        EXPECT_EQ(count(s, 0), listed) << key;
    }
}

TEST(ReminderMarks, WithoutAListTheKeysOfTheListAndDoubleClickChangeNothing) {
    ReminderFixture f;
    FQV2XDP11& s = *f.open();
    s.xNSum(0)->setValue(7);
    s.xNSum(1)->setValue(3);
    f.env.setClipboardText(QStringLiteral("earlier"));
    for (int key : {fKey(3), fKey(4), fKey(10), fKey(11)}) {
        f.env.press(key);
    }
    f.env.doubleClickCell(s.vsList(), 1, 1);
    EXPECT_EQ(count(s, 0), 7);
    EXPECT_EQ(count(s, 1), 3);
    EXPECT_EQ(f.env.clipboardText(), QStringLiteral("earlier"));
    EXPECT_TRUE(f.env.messages().isEmpty());
}

TEST(ReminderMarks, TheCopyKeyPutsTheCaptionsAndOneLinePerListedRowOnTheClipboard) {
    ReminderFixture f;
    FQV2XDP11& s = openWithMailBoxesCleared(f);
    f.env.press(fKey(3));
    const QStringList lines = f.env.clipboardText().split(QStringLiteral("\r\n"));
    // The caption line, the rows, the closing empty line and what follows its CR LF.
    ASSERT_EQ(lines.size(), 1 + listedRows(s) + 2);
    EXPECT_TRUE(lines[0].contains(QStringLiteral("得 意 先 名\t"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(s.vsList()->text(1, s.vsList()->ColIndex(QStringLiteral("UserNM"))) +
                                  QStringLiteral("\t")));
    EXPECT_FALSE(s.ProgressBar1()->Visible());
}

// The due-date column is copied as the list shows it. A vehicle whose check or inspection fell
// due before the period and was not done is shown at its next due date in the period, while the
// cell's data keeps what the vehicle stores (the date, or an era text of it): the copy must not
// hand that on as the due date.
class ReminderCopy : public ::testing::TestWithParam<gv::db::sql::Target> {};

TEST_P(ReminderCopy, TheDueDateColumnIsCopiedAsTheListShowsIt) {
    struct Case {
        const char* name;
        int kind;
        QString column;
        int flag;   // the vehicle's due-date row: 1 inspection, 3 periodic check
        int cycle;  // months from one due date to the next
    };
    for (const Case& c : {Case{"periodic check", 1, QStringLiteral("TenkenMankiBi"), 3, 6},
                          Case{"inspection", 0, QStringLiteral("ShakenMankiBi"), 1, 24}}) {
        SCOPED_TRACE(c.name);
        ReminderFixture f(GetParam());
        f.makeView();
        FQV2XDP11& s = *f.open();
        f.env.click(s.xCDM(0));
        f.env.click(s.xCDM(1));
        f.env.click(s.Sw1(c.kind));
        f.env.click(s.xCmdBtn(0));
        f.env.advance(500);
        const gv::ui::Grid& list = *s.vsList();
        ASSERT_GT(listedRows(s), 0);
        // The first row's vehicle skipped a due date one cycle before: listed at the same one.
        const QString vehicle = list.text(1, list.ColIndex(QStringLiteral("TVehi-No")));
        const QString shown = list.text(1, list.ColIndex(c.column));
        const QString where =
            QStringLiteral(" WHERE [TVehi3-No] = %1 AND [TVehi3-FLG] = %2 AND [TVehi3-ActiveFLG] = 0")
                .arg(vehicle)
                .arg(c.flag);
        const QDate stored =
            QDate::fromString(f.ws.rows(QStringLiteral("SELECT [TVehi3-MankiBi] FROM TVehi3Info") + where)
                                  .value(0)
                                  .value(0)
                                  .left(10),
                              Qt::ISODate);
        ASSERT_TRUE(stored.isValid());
        f.ws.execute(QStringLiteral("UPDATE TVehi3Info SET [TVehi3-MankiBi] = '%1 00:00:00'")
                         .arg(stored.addMonths(-c.cycle).toString(Qt::ISODate)) +
                     where);
        f.env.click(s.xCmdBtn(0));
        f.env.advance(500);
        f.env.press(fKey(3));
        const QStringList lines = f.env.clipboardText().split(QStringLiteral("\r\n"));
        ASSERT_EQ(lines.size(), 1 + listedRows(s) + 2);
        const int due = list.ColIndex(c.column);
        ASSERT_FALSE(list.text(0, due).isEmpty());
        int at = 0;  // the column's place among the copied ones
        for (int col = 0; col < due; ++col) {
            at += list.text(0, col).isEmpty() ? 0 : 1;
        }
        bool skippedListed = false;
        for (int row = 1; row <= listedRows(s); ++row) {
            EXPECT_EQ(lines[row].split(u'\t').value(at), list.text(row, due)) << "row " << row;
            if (list.text(row, list.ColIndex(QStringLiteral("TVehi-No"))) == vehicle) {
                skippedListed = true;
                EXPECT_EQ(list.text(row, due), shown);
            }
        }
        EXPECT_TRUE(skippedListed);
    }
}

INSTANTIATE_TEST_SUITE_P(BothTargets, ReminderCopy, ::testing::ValuesIn(gv::db::testing::kTargets),
                         gv::db::testing::TargetCaseName());

}  // namespace
}  // namespace garavio::reminders
