#include "host/record_list_model.h"

#include "platform/ui/cell_text.h"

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

}  // namespace
}  // namespace garavio::host
