#include <gtest/gtest.h>

#include <QDate>

#include "foundation/qvclib.h"
#include "platform/rows/row_table.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/testing/test_env.h"
#include "platform/values/oa_date.h"
#include "platform/values/value.h"

namespace garavio {
namespace {

// Captions: 顧客, (none), 日付 (a date column), 備考 (a text column, hidden), 番号.
// Rows: a full row, a spare row (no text in column 0), rows with a Null date, date zero and
// an era text as the date's data. A date column copies as the list shows it, whatever its data
// holds: a due date moved on is shown while the data keeps the stored one.
void fill(gv::RowTable& grid) {
    grid.setCols(5);
    grid.setFixedCols(0);
    grid.setRows(6);
    const QStringList captions = {QStringLiteral("顧客"), QString(), QStringLiteral("日付"),
                                  QStringLiteral("備考"), QStringLiteral("番号")};
    for (int col = 0; col < captions.size(); ++col) {
        grid.setText(0, col, captions[col]);
    }
    grid.setColDataType(2, gv::ColType::Date);
    grid.setColDataType(3, gv::ColType::String);
    grid.setColHidden(3, true);
    const auto put = [&grid](int row, const QStringList& texts) {
        for (int col = 0; col < texts.size(); ++col) {
            grid.setText(row, col, texts[col]);
        }
    };
    put(1, {QStringLiteral("山田"), QStringLiteral("untitled"), QStringLiteral("R09/05/01"),
            QStringLiteral("12/3"), QStringLiteral("12/3")});
    grid.setData(1, 2, QVariant::fromValue(gv::OaDate::fromDate(QDate(2027, 5, 1))));
    put(2, {QString(), QStringLiteral("x"), QString(), QStringLiteral("spare")});
    put(3, {QStringLiteral("鈴木"), QString(), QStringLiteral("-"), QStringLiteral("R07/05/01"),
            QStringLiteral("行1\r\n行2")});
    grid.setData(3, 2, gv::null());
    put(4, {QStringLiteral("佐藤"), QString(), QStringLiteral("R09/01/03"), QString(), QString()});
    grid.setData(4, 2, QVariant::fromValue(gv::OaDate()));
    put(5, {QStringLiteral("高橋"), QString(), QStringLiteral("R09/01/03"), QString(), QString()});
    grid.setData(5, 2, QStringLiteral("R09/01/03"));
}

TEST(SetClipbordFVS, CopiesCaptionedColumnsOfTheListedRowsAsTabbedLines) {
    const QString captions = QStringLiteral("顧客\t日付\t備考\t番号\t\r\n");
    const QString rows = QStringLiteral(
        "山田\tR09/05/01\t123\t12/3\t\r\n鈴木\t-\tR07/05/01\t行1行2\t\r\n佐藤\tR09/01/03\t\t\t\r\n高橋\tR09/"
        "01/03\t\t\t\r\n");
    const struct {
        QString title1, title2;
        int rows;
        QString expected;
    } cases[] = {
        {{}, {}, 6, captions + rows + QStringLiteral("\r\n")},
        {{}, {}, 1, captions + QStringLiteral("\r\n")},
        {QStringLiteral("車検案内"),
         {},
         6,
         QStringLiteral("車検案内\r\n") + captions + rows + QStringLiteral("\r\n")},
        {QStringLiteral("A"), QStringLiteral("B"), 1,
         QStringLiteral("A\r\nB\r\n") + captions + QStringLiteral("\r\n")},
    };
    for (const auto& c : cases) {
        gv::ui::test::TestEnv env;
        gv::RowTable grid;
        fill(grid);
        grid.setRows(c.rows);
        gv::ui::ProgressBar progress;
        EXPECT_EQ(SetClipbordFVS(grid, progress, c.title1, c.title2), 0);
        EXPECT_EQ(env.clipboardText(), c.expected) << c.title1.toStdString() << c.rows;
        EXPECT_FALSE(progress.Visible());
        EXPECT_EQ(progress.Max(), c.rows - 1);
        EXPECT_TRUE(env.messages().isEmpty());
    }
}

TEST(SetClipbordFVS, AFailureIsReportedAndLeavesTheClipboardEmpty) {
    gv::ui::test::TestEnv env;
    gv::RowTable grid;
    fill(grid);
    gv::ui::ProgressBar progress;
    // A bar that cannot show the first row's number refuses it.
    progress.setMin(2);
    env.setClipboardText(QStringLiteral("earlier"));
    env.answer(gv::ui::Answer::Ok);
    EXPECT_LT(SetClipbordFVS(grid, progress, {}, {}), 0);
    EXPECT_EQ(env.messages().size(), 1);
    EXPECT_EQ(env.clipboardText(), QString());
    EXPECT_FALSE(progress.Visible());
}

}  // namespace
}  // namespace garavio
