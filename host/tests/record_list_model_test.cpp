#include "host/record_list_model.h"

#include "platform/db/dialect.h"
#include "platform/db/testing/test_server.h"
#include "platform/ui/cell_text.h"
#include "schema/testing/workstation.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStringList>
#include <QTableView>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace garavio::host {
namespace {

// A list of records held in memory, counting what the model asks of it.
class RecordListModelTest : public ::testing::Test {
  protected:
    RecordListModelTest() {
        for (int number = 1; number <= 1000; ++number) {
            records[number * 10.0] = QStringLiteral("record %1").arg(number * 10);
        }
    }

    RecordListModel model{{QStringLiteral("№"), QStringLiteral("名前")},
                          [this](gv::db::Connection&) {
                              ++opens;
                              return true;
                          },
                          [this](gv::db::Connection&, double after) {
                              ++keyReads;
                              RecordNumbers keys;
                              for (auto it = records.upper_bound(after); it != records.end(); ++it) {
                                  keys.append(it->first);
                              }
                              return keys;
                          },
                          [this](gv::db::Connection&, double first, double last,
                                 const std::function<void(double, RecordListModel::Row)>& add) {
                              pageReads.emplace_back(first, last);
                              for (auto it = records.lower_bound(first);
                                   it != records.end() && it->first <= last; ++it) {
                                  add(it->first, {{QString::number(it->first), it->second}, {}});
                              }
                          }};
    std::map<double, QString> records;
    int opens = 0;
    int keyReads = 0;
    std::vector<std::pair<double, double>> pageReads;
};

// Opening reads the numbers and no row; a row shown reads its page alone, once.
TEST_F(RecordListModelTest, ReadsThePageOfARowShownOnly) {
    ASSERT_TRUE(model.reload());
    EXPECT_EQ(model.rowCount(), 1000);
    EXPECT_TRUE(pageReads.empty());
    EXPECT_EQ(model.text(999, 1), QStringLiteral("record 10000"));
    EXPECT_EQ(model.text(RecordListModel::kPageRows * 15, 1),
              QStringLiteral("record %1").arg((RecordListModel::kPageRows * 15 + 1) * 10));
    EXPECT_EQ(model.text(998, 0), QStringLiteral("9990"));
    const std::vector<std::pair<double, double>> expected = {
        {(RecordListModel::kPageRows * 15 + 1) * 10.0, 10000},
    };
    ASSERT_EQ(pageReads.size(), 1u);
    EXPECT_EQ(pageReads[0], expected[0]);
    EXPECT_EQ(model.rowOf(5000), 499);
    EXPECT_EQ(model.rowOf(5005), -1);
}

// After a form ended the records saved since are added and the rows shown are read again; the
// rest of the list stays as it was read (no second reading of every number).
TEST_F(RecordListModelTest, ARefreshAddsTheNewRecordsAndReadsAgainWhatItShows) {
    ASSERT_TRUE(model.reload());
    EXPECT_EQ(model.text(0, 1), QStringLiteral("record 10"));
    records[10] = QStringLiteral("changed");
    records[20000] = QStringLiteral("new");
    pageReads.clear();
    model.refresh();
    EXPECT_EQ(keyReads, 2);
    EXPECT_TRUE(pageReads.empty());
    EXPECT_EQ(model.rowCount(), 1001);
    EXPECT_EQ(model.text(0, 1), QStringLiteral("changed"));
    EXPECT_EQ(model.text(1000, 1), QStringLiteral("new"));
    EXPECT_EQ(pageReads.size(), 2u);
}

// A record gone between the reading of the numbers and of its page shows its number alone, and
// the rows after it stay on their own records.
TEST_F(RecordListModelTest, ARecordGoneShowsItsNumberAndTheOthersStayInPlace) {
    ASSERT_TRUE(model.reload());
    records.erase(30);
    EXPECT_EQ(model.text(2, 0), QStringLiteral("30"));
    EXPECT_EQ(model.text(2, 1), QString());
    EXPECT_EQ(model.text(3, 1), QStringLiteral("record 40"));
}

// A name of hundreds of thousands of characters (pasted in by mistake) is measured and drawn by its
// beginning: the column fitted to it is as wide as that beginning, and the name is kept whole.
TEST_F(RecordListModelTest, AColumnFittedToAVeryLongTextMeasuresItsBeginningOnly) {
    QString name;
    for (int i = 0; i < 30000; ++i) {
        name += QStringLiteral("山田自動車ｶﾌﾞ ");
    }
    records[20] = name;
    ASSERT_TRUE(model.reload());
    QWidget panel;
    QTableView* view = newRecordView(&panel, QStringLiteral("records"), &model);
    view->horizontalHeader()->setStretchLastSection(false);
    panel.resize(600, 400);
    view->resize(600, 400);
    panel.show();
    QApplication::processEvents();
    fitColumnsToShownRows(view);
    const int drawn = QFontMetrics(view->font()).horizontalAdvance(gv::ui::drawnCellText(name));
    EXPECT_LE(view->columnWidth(1), drawn + 50);
    EXPECT_GE(view->columnWidth(1), drawn / 2);
    EXPECT_EQ(model.text(1, 1), name);
}

// A list narrowed or widened reads its numbers again through the connection it holds, without
// opening the database again, and shows no row of its earlier numbers.
TEST_F(RecordListModelTest, ReadAgainReadsTheNumbersThroughTheOpenConnection) {
    ASSERT_TRUE(model.reload());
    EXPECT_EQ(model.text(0, 1), QStringLiteral("record 10"));
    records.erase(10);
    model.readAgain();
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(keyReads, 2);
    EXPECT_EQ(model.rowCount(), 999);
    EXPECT_EQ(model.text(0, 1), QStringLiteral("record 20"));
}

// The numbers of a table of 10,000 rows with gaps, read a range at a time: every number is read once,
// in order, across the ranges' ends, from `after` on and with the caller's condition and its
// parameters kept apart from the number the next range starts after.
class NumbersRead : public ::testing::TestWithParam<gv::db::sql::Target> {
  protected:
    NumbersRead() {
        for (int digit = 0; digit < 10; ++digit) {
            workstation.execute(
                QStringLiteral("INSERT INTO TGuide ([TGuide-TitleNo], [TGuide-Code]) VALUES (1, %1)")
                    .arg(digit));
        }
        workstation.execute(QStringLiteral(
            "INSERT INTO TVehiInfo ([TVehi-No]) SELECT A.[TGuide-Code] + 10 * B.[TGuide-Code] + 100 * "
            "C.[TGuide-Code] + 1000 * D.[TGuide-Code] + 1 FROM TGuide A, TGuide B, TGuide C, TGuide D"));
        // Gaps where a range ends and where the next begins.
        workstation.execute(
            QStringLiteral("DELETE FROM TVehiInfo WHERE [TVehi-No] IN (4096, 4100, 8192, 8193, 9999)"));
    }

    std::vector<double> expected(double after, double except) const {
        std::vector<double> numbers;
        for (int n = 1; n <= 10000; ++n) {
            if (n > after && n != except && n != 4096 && n != 4100 && n != 8192 && n != 8193 && n != 9999) {
                numbers.push_back(n);
            }
        }
        return numbers;
    }

    static std::vector<double> held(const RecordNumbers& numbers) {
        std::vector<double> all;
        for (std::size_t row = 0; row < numbers.size(); ++row) {
            all.push_back(numbers.at(row));
        }
        return all;
    }

    gv::schema::testing::Workstation workstation{{QStringLiteral("TGuide"), QStringLiteral("TVehiInfo")},
                                                 GetParam()};
};

TEST_P(NumbersRead, EveryNumberIsReadOnceAcrossTheRanges) {
    const QString table = QStringLiteral("TVehiInfo");
    const QString column = QStringLiteral("[TVehi-No]");
    EXPECT_EQ(held(numbersOf(workstation.db(), table, column, QString(), {}, -1)), expected(-1, 0));
    EXPECT_EQ(held(numbersOf(workstation.db(), table, column, QString(), {}, 4000)), expected(4000, 0));
    EXPECT_EQ(
        held(numbersOf(workstation.db(), table, column, QStringLiteral("[TVehi-No] <> ?"), {5000.0}, 10)),
        expected(10, 5000));
    EXPECT_TRUE(numbersOf(workstation.db(), table, column, QString(), {}, 10000).empty());
}

INSTANTIATE_TEST_SUITE_P(BothTargets, NumbersRead, ::testing::ValuesIn(gv::db::testing::kTargets),
                         gv::db::testing::TargetCaseName());

}  // namespace
}  // namespace garavio::host
