#include "host/record_list_model.h"

#include "host/panel_support.h"
#include "host/tests/panel_driving.h"
#include "platform/db/db_error.h"
#include "platform/db/dialect.h"
#include "platform/db/testing/other_program.h"
#include "platform/db/testing/test_server.h"
#include "platform/ui/cell_text.h"
#include "schema/testing/workstation.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStringList>
#include <QTableView>
#include <QThread>
#include <QThreadPool>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace garavio::host {
namespace {

// The numbers of a list held in memory, counting what the model asks of them.
class NumbersInMemory : public ListedNumbers {
  public:
    explicit NumbersInMemory(const std::map<double, QString>& records) : records_(records) {}

    Extent extent(gv::db::Connection&, const NumberRange& range) override {
        ++extents;
        Extent extent;
        for (const auto& [number, name] : records_) {
            if (range.contains(number)) {
                extent.first = extent.count == 0 ? number : extent.first;
                extent.last = number;
                ++extent.count;
            }
        }
        return extent;
    }

    std::size_t count(gv::db::Connection&, const NumberRange& range) override {
        ++counts;
        std::size_t found = 0;
        for (const auto& [number, name] : records_) {
            found += range.contains(number) ? 1 : 0;
        }
        return found;
    }

    // Counted when asked (the records are the test's, changed on its thread), answered on the
    // list's other thread.
    Counter counter(const NumberRange& range) override {
        gv::db::Connection closed;
        return [found = count(closed, range)](gv::db::Connection&) { return found; };
    }

    std::vector<double> numbers(gv::db::Connection&, const NumberRange& range, bool fromHigh,
                                std::size_t limit) override {
        std::vector<double> found;
        const auto take = [&](double number) {
            if (found.size() < limit && range.contains(number)) {
                found.push_back(number);
            }
        };
        if (fromHigh) {
            for (auto it = records_.rbegin(); it != records_.rend(); ++it) {
                take(it->first);
            }
        } else {
            for (const auto& [number, name] : records_) {
                take(number);
            }
        }
        numbersRead += found.size();
        return found;
    }

    int extents = 0;
    int counts = 0;
    std::size_t numbersRead = 0;

  private:
    const std::map<double, QString>& records_;
};

using testing::waitForCount;

// A list of records held in memory, counting what the model asks of it.
class RecordListModelTest : public ::testing::Test {
  protected:
    RecordListModelTest() {
        for (int number = 1; number <= 1000; ++number) {
            records[number * 10.0] = QStringLiteral("record %1").arg(number * 10);
        }
    }

    // Opens the list as a panel's view does: its last rows painted, then the count that follows.
    void openAndPaint() {
        ASSERT_TRUE(model.reload());
        model.text(model.rowCount() - 1, 0);
        ASSERT_TRUE(waitForCount(model));
    }

    std::map<double, QString> records;
    NumbersInMemory* numbers = new NumbersInMemory(records);
    int opens = 0;
    std::vector<std::pair<double, double>> pageReads;
    RecordListModel model{{QStringLiteral("№"), QStringLiteral("名前")},
                          [this](gv::db::Connection&) {
                              ++opens;
                              return true;
                          },
                          std::unique_ptr<ListedNumbers>(numbers),
                          [this](gv::db::Connection&, double first, double last,
                                 const std::function<void(double, RecordListModel::Row)>& add) {
                              pageReads.emplace_back(first, last);
                              for (auto it = records.lower_bound(first);
                                   it != records.end() && it->first <= last; ++it) {
                                  add(it->first, {{QString::number(it->first), it->second}, {}});
                              }
                          }};
};

// Opening reads a page of numbers from each end, counts nothing and reads no row (records numbered
// 10 apart: the rows between the pages are guessed right); a row shown reads its page alone, once,
// and the numbers of that page alone; the rows between the ends are counted once it has painted.
TEST_F(RecordListModelTest, ReadsThePageOfARowShownOnly) {
    ASSERT_TRUE(model.reload());
    EXPECT_EQ(model.rowCount(), 1000);
    EXPECT_TRUE(pageReads.empty());
    EXPECT_EQ(numbers->extents, 0);
    EXPECT_EQ(numbers->counts, 0);
    EXPECT_LE(numbers->numbersRead, std::size_t(2 * (RecordListModel::kPageRows + 1) + 2));
    numbers->numbersRead = 0;
    EXPECT_EQ(model.text(999, 1), QStringLiteral("record 10000"));
    EXPECT_EQ(model.text(RecordListModel::kPageRows * 15, 1),
              QStringLiteral("record %1").arg((RecordListModel::kPageRows * 15 + 1) * 10));
    EXPECT_EQ(model.text(998, 0), QStringLiteral("9990"));
    const std::vector<std::pair<double, double>> expected = {
        {(RecordListModel::kPageRows * 15 + 1) * 10.0, 10000},
    };
    ASSERT_EQ(pageReads.size(), 1u);
    EXPECT_EQ(pageReads[0], expected[0]);
    EXPECT_EQ(numbers->numbersRead, 0u);
    EXPECT_EQ(numbers->counts, 0);
    ASSERT_TRUE(waitForCount(model));
    EXPECT_EQ(numbers->counts, 1);
    EXPECT_EQ(model.rowCount(), 1000);
    EXPECT_EQ(model.rowOf(5000), 499);
    EXPECT_EQ(model.rowOf(5005), -1);
    EXPECT_EQ(model.rowOf(5), -1);
    EXPECT_EQ(model.rowOf(10010), -1);
}

// After a form ended the records saved since are added and the rows shown are read again; the
// rest of the list stays as it was read (no second count of every record).
TEST_F(RecordListModelTest, ARefreshAddsTheNewRecordsAndReadsAgainWhatItShows) {
    ASSERT_TRUE(model.reload());
    EXPECT_EQ(model.text(0, 1), QStringLiteral("record 10"));
    records[10] = QStringLiteral("changed");
    records[20000] = QStringLiteral("new");
    pageReads.clear();
    model.refresh();
    EXPECT_EQ(numbers->extents, 1);
    EXPECT_TRUE(pageReads.empty());
    EXPECT_EQ(model.rowCount(), 1001);
    EXPECT_EQ(model.text(0, 1), QStringLiteral("changed"));
    EXPECT_EQ(model.text(1000, 1), QStringLiteral("new"));
    EXPECT_EQ(model.text(999, 1), QStringLiteral("record 10000"));
    EXPECT_EQ(pageReads.size(), 2u);
}

// A record gone once its number was read shows its number alone, and the rows after it stay on
// their own records.
TEST_F(RecordListModelTest, ARecordGoneShowsItsNumberAndTheOthersStayInPlace) {
    ASSERT_TRUE(model.reload());
    EXPECT_EQ(model.keyAt(2), 30);
    records.erase(30);
    EXPECT_EQ(model.text(2, 0), QStringLiteral("30"));
    EXPECT_EQ(model.text(2, 1), QString());
    EXPECT_EQ(model.text(3, 1), QStringLiteral("record 40"));
}

// Every row holds the record a reading of every number would give it, however the rows are come
// to: a jump into the middle, the end, a search, pages before and after those read, the rows
// between. Numbers that follow one another with gaps, numbers far apart, a range of numbers no branch
// gave, and numbers that are not whole (a file may hold them).
TEST_F(RecordListModelTest, EveryRowHoldsItsRecordWhereverTheReadingStarts) {
    const struct {
        const char* name;
        std::function<double(int)> number;  // the n-th record's number, or 0 for none
    } cases[] = {
        {"with gaps", [](int n) { return n % 97 == 5 || n % 1000 < 40 ? 0.0 : double(n); }},
        {"far apart", [](int n) { return n % 5 == 0 ? n * 1000.0 + (n % 7) : 0.0; }},
        {"a range no branch gave", [](int n) { return n < 9000   ? double(n)
                                                      : n > 9200 ? n + 1e6
                                                                 : 0.0; }},
        {"not whole", [](int n) { return n % 3 == 0 ? 0.0 : n / 4.0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        records.clear();
        std::vector<double> expected;
        for (int n = 1; n <= 20000; ++n) {
            if (const double number = c.number(n); number != 0) {
                records[number] = QStringLiteral("record %1").arg(number);
                expected.push_back(number);
            }
        }
        const int rows = int(expected.size());
        for (const std::vector<int>& visits : {std::vector<int>{rows / 2, rows - 1, 0},
                                               {rows - 1, rows / 3, rows / 3 - 1, rows / 3 + 64},
                                               {rows * 2 / 3, 100, rows * 2 / 3 - 200}}) {
            openAndPaint();
            ASSERT_EQ(model.rowCount(), rows);
            numbers->numbersRead = 0;
            for (const int row : visits) {
                EXPECT_EQ(model.keyAt(row), expected[std::size_t(row)]) << "row " << row;
                EXPECT_EQ(model.text(row, 1), records[expected[std::size_t(row)]]) << "row " << row;
            }
            // The rows before a jump are counted, not read.
            EXPECT_LE(numbers->numbersRead, visits.size() * 3 * RecordListModel::kPageRows);
            // A search lands on its record's row, the rows about it holding their own.
            const int searched = rows * 5 / 7;
            EXPECT_EQ(model.rowOf(expected[std::size_t(searched)]), searched);
            EXPECT_EQ(model.keyAt(searched + 1), expected[std::size_t(searched) + 1]);
            EXPECT_EQ(model.keyAt(searched - 1), expected[std::size_t(searched) - 1]);
            for (int row = 0; row < rows; ++row) {
                ASSERT_EQ(model.keyAt(row), expected[std::size_t(row)]) << "row " << row;
            }
        }
    }
}

// Records added and deleted among the rows not yet read, before and after the numbers about them
// were: the list never shows a record twice or out of order, a row read keeps its record, and once
// the reading is over the list gains and loses the rows the difference makes, each record in its
// place. A search for a record added meanwhile finds it.
TEST_F(RecordListModelTest, RecordsAddedAndDeletedBetweenReadsEndInTheirPlaces) {
    ASSERT_TRUE(model.reload());
    EXPECT_EQ(model.keyAt(500), 5010);  // a jump into the middle
    const double kept = model.keyAt(501);
    records.erase(2000);  // before the row read, where no number was read
    records.erase(9000);  // after it, where the list then holds a record fewer than it counted
    records[2005] = QStringLiteral("added before");
    records[2006] = QStringLiteral("added before too");
    records.erase(5010);  // the row read: its number stays, shown alone
    const auto scan = [&] {
        std::vector<double> shown;
        for (int row = 0; row < model.rowCount(); ++row) {
            if (const double key = model.keyAt(row); key != 0) {
                EXPECT_TRUE(shown.empty() || key > shown.back()) << "row " << row << " " << key;
                shown.push_back(key);
            }
        }
        QApplication::processEvents();
        return shown;
    };
    scan();
    EXPECT_EQ(model.keyAt(model.rowOf(kept)), kept);
    EXPECT_EQ(model.text(model.rowOf(kept) - 1, 0), QStringLiteral("5010"));
    EXPECT_EQ(model.text(model.rowOf(kept) - 1, 1), QString());
    std::vector<double> shown = scan();
    std::vector<double> expected;
    for (const auto& [number, name] : records) {
        expected.push_back(number);
    }
    expected.insert(std::lower_bound(expected.begin(), expected.end(), 5010.0), 5010.0);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(model.rowCount(), int(expected.size()));
    EXPECT_EQ(model.text(model.rowOf(2006), 1), QStringLiteral("added before too"));

    // A search for a record added where nothing was read yet finds it.
    ASSERT_TRUE(model.reload());
    records[7777] = QStringLiteral("added");
    const int row = model.rowOf(7777);
    ASSERT_GE(row, 0);
    EXPECT_EQ(model.keyAt(row), 7777);
    EXPECT_EQ(model.keyAt(row - 1), 7770);
    EXPECT_EQ(model.keyAt(row + 1), 7780);
    // Once every row was read, the row the list gained stands where the list has more records than
    // it counted, and the record stands in its place.
    scan();
    scan();
    EXPECT_EQ(model.rowOf(7777), int(std::distance(records.begin(), records.find(7777))));
    EXPECT_EQ(model.rowCount(), int(records.size()));
}

// The list opens without counting its records, the newest chosen and in view; once it has painted
// the rows between its two pages are counted and the list loses or gains the rows its guess missed
// above them: the rows in view and the chosen record stay where they stood, the scroll bar at its
// end, and a record saved meanwhile among the rows not read stands in its place (one saved after the
// last is the next refresh's).
TEST_F(RecordListModelTest, TheCountOnceItHasPaintedLeavesTheRowsInViewWhereTheyStand) {
    const struct {
        const char* name;
        std::function<bool(int)> numbered;  // whether the number is a record's
    } cases[] = {
        {"numbers left unused here and there", [](int n) { return n % 97 != 5 && (n < 5000 || n > 6300); }},
        {"one customer's records, closer in the middle",
         [](int n) { return n % 20 == 0 || (n > 6000 && n < 14000 && n % 4 == 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        records.clear();
        for (int n = 1; n <= 20000; ++n) {
            if (c.numbered(n)) {
                records[n] = QStringLiteral("record %1").arg(n);
            }
        }
        QWidget panel;
        QTableView* view = newRecordView(&panel, QStringLiteral("records"), &model);
        panel.resize(600, 400);
        view->resize(600, 400);
        numbers->counts = 0;
        numbers->extents = 0;
        ASSERT_TRUE(model.reload());
        EXPECT_EQ(numbers->counts + numbers->extents, 0);
        ASSERT_NE(model.rowCount(), int(records.size())) << "the guess is right: nothing to show";
        panel.show();
        view->doItemsLayout();
        chooseAgain(view, 0);
        const double top = model.keyAt(view->rowAt(0));
        EXPECT_EQ(currentKey(view), 20000);
        records[9001] = QStringLiteral("saved meanwhile");
        records[20001] = QStringLiteral("saved after the last");
        ASSERT_TRUE(waitForCount(model));
        EXPECT_GT(numbers->counts, 0);
        EXPECT_EQ(model.rowCount(), int(records.size()) - 1);
        EXPECT_EQ(model.keyAt(view->rowAt(0)), top);
        EXPECT_EQ(currentKey(view), 20000);
        EXPECT_EQ(view->currentIndex().row(), model.rowCount() - 1);
        EXPECT_EQ(view->verticalScrollBar()->value(), view->verticalScrollBar()->maximum());
        int row = 0;
        for (const auto& [number, name] : records) {
            if (number <= 20000) {
                ASSERT_EQ(model.keyAt(row), number) << "row " << row;
                ++row;
            }
        }
        EXPECT_EQ(model.text(model.rowOf(9001), 1), QStringLiteral("saved meanwhile"));
        model.refresh();
        EXPECT_EQ(model.rowCount(), int(records.size()));
        EXPECT_EQ(model.text(model.rowCount() - 1, 1), QStringLiteral("saved after the last"));

        // A number searched before the count arrives: its record stays chosen and in view after.
        numbers->counts = 0;
        model.readAgain();
        const double searched = std::next(records.begin(), std::ptrdiff_t(records.size() * 2 / 3))->first;
        ASSERT_TRUE(chooseKey(view, searched));
        const int guessed = model.rowCount();
        ASSERT_TRUE(waitForCount(model));
        EXPECT_NE(model.rowCount(), guessed);
        EXPECT_EQ(currentKey(view), searched);
        EXPECT_EQ(view->currentIndex().row(), int(std::distance(records.begin(), records.find(searched))));
        EXPECT_TRUE(view->viewport()->rect().contains(view->visualRect(view->currentIndex()).center()));
        EXPECT_EQ(model.rowCount(), int(records.size()));
    }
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

// A list narrowed or widened reads its ends again through the connection it holds, without
// opening the database again, and shows no row of its earlier numbers.
TEST_F(RecordListModelTest, ReadAgainReadsTheRecordsThroughTheOpenConnection) {
    openAndPaint();
    EXPECT_EQ(model.text(0, 1), QStringLiteral("record 10"));
    records.erase(10);
    model.readAgain();
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(model.text(model.rowCount() - 1, 0), QStringLiteral("10000"));
    ASSERT_TRUE(waitForCount(model));
    EXPECT_EQ(model.rowCount(), 999);
    EXPECT_EQ(model.text(0, 1), QStringLiteral("record 20"));
}

// The numbers of a table of 10,000 rows with gaps, as the list asks for them: counted and read from
// either end of a range, its bounds taken as they stand, the caller's condition and its parameters
// kept apart from the bounds'.
class TableNumbersTest : public ::testing::TestWithParam<gv::db::sql::Target> {
  protected:
    TableNumbersTest() {
        for (int digit = 0; digit < 10; ++digit) {
            workstation.execute(
                QStringLiteral("INSERT INTO TGuide ([TGuide-TitleNo], [TGuide-Code]) VALUES (1, %1)")
                    .arg(digit));
        }
        workstation.execute(QStringLiteral(
            "INSERT INTO TVehiInfo ([TVehi-No]) SELECT A.[TGuide-Code] + 10 * B.[TGuide-Code] + 100 * "
            "C.[TGuide-Code] + 1000 * D.[TGuide-Code] + 1 FROM TGuide A, TGuide B, TGuide C, TGuide D"));
        workstation.execute(
            QStringLiteral("DELETE FROM TVehiInfo WHERE [TVehi-No] IN (4096, 4100, 8192, 8193, 9999)"));
        for (int n = 1; n <= 10000; ++n) {
            if (n != 4096 && n != 4100 && n != 8192 && n != 8193 && n != 9999) {
                all.push_back(n);
            }
        }
    }

    std::vector<double> expected(const NumberRange& range, bool fromHigh, std::size_t limit,
                                 double except = 0) const {
        std::vector<double> found;
        for (const double n : all) {
            if (range.contains(n) && n != except) {
                found.push_back(n);
            }
        }
        if (fromHigh) {
            std::reverse(found.begin(), found.end());
        }
        found.resize(std::min(found.size(), limit));
        return found;
    }

    gv::schema::testing::Workstation workstation{{QStringLiteral("TGuide"), QStringLiteral("TVehiInfo")},
                                                 GetParam()};
    std::vector<double> all;
};

TEST_P(TableNumbersTest, CountsAndReadsARangeFromEitherEnd) {
    TableNumbers numbers(QStringLiteral("TVehiInfo"), QStringLiteral("[TVehi-No]"));
    TableNumbers butOne(QStringLiteral("TVehiInfo"), QStringLiteral("[TVehi-No]"), [] {
        return TableNumbers::Condition{QStringLiteral("[TVehi-No] <> ?"), {5000.0}};
    });
    const ListedNumbers::Extent whole = numbers.extent(workstation.db(), {});
    EXPECT_EQ(whole.count, all.size());
    EXPECT_EQ(whole.first, 1);
    EXPECT_EQ(whole.last, 10000);
    EXPECT_EQ(numbers.extent(workstation.db(), {NumberBound{10000, false}, std::nullopt}).count, 0u);
    const NumberRange ranges[] = {
        {NumberBound{4096, true}, NumberBound{8192, false}},
        {NumberBound{4095, false}, NumberBound{8193, true}},
        {std::nullopt, NumberBound{4100, false}},
        {NumberBound{9000, true}, std::nullopt},
        {NumberBound{4999, true}, NumberBound{5001, true}},
    };
    for (const NumberRange& range : ranges) {
        SCOPED_TRACE(::testing::Message()
                     << (range.low ? range.low->key : -1) << " " << (range.high ? range.high->key : -1));
        EXPECT_EQ(numbers.count(workstation.db(), range), expected(range, false, all.size()).size());
        EXPECT_EQ(butOne.count(workstation.db(), range), expected(range, false, all.size(), 5000).size());
        for (const bool fromHigh : {false, true}) {
            EXPECT_EQ(numbers.numbers(workstation.db(), range, fromHigh, 64), expected(range, fromHigh, 64));
            EXPECT_EQ(butOne.numbers(workstation.db(), range, fromHigh, 2),
                      expected(range, fromHigh, 2, 5000));
        }
    }
}

// The numbers of a table, counting the numbers read.
class CountedNumbers : public ListedNumbers {
  public:
    Extent extent(gv::db::Connection& connection, const NumberRange& range) override {
        return table_.extent(connection, range);
    }
    std::size_t count(gv::db::Connection& connection, const NumberRange& range) override {
        return table_.count(connection, range);
    }
    Counter counter(const NumberRange& range) override { return table_.counter(range); }
    std::vector<double> numbers(gv::db::Connection& connection, const NumberRange& range, bool fromHigh,
                                std::size_t limit) override {
        std::vector<double> found = table_.numbers(connection, range, fromHigh, limit);
        read += found.size();
        return found;
    }

    std::size_t read = 0;

  private:
    TableNumbers table_{QStringLiteral("TVehiInfo"), QStringLiteral("[TVehi-No]")};
};

// The suite's database opened as a list panel opens it, what goes wrong told to `reported`.
RecordListModel::Opener vehicleDatabase(QStringList& reported) {
    return [&reported](gv::db::Connection& connection) {
        return openSuiteDatabase(
            connection, [&reported](const QString& line) { reported << line; }, QStringLiteral("車両一覧"));
    };
}

// A row for each vehicle: its number.
RecordListModel::RowReader vehicleRows() {
    return [](gv::db::Connection& connection, double first, double last,
              const std::function<void(double, RecordListModel::Row)>& add) {
        TableNumbers numbers(QStringLiteral("TVehiInfo"), QStringLiteral("[TVehi-No]"));
        for (const double n :
             numbers.numbers(connection, {NumberBound{first, true}, NumberBound{last, true}}, false, 1000)) {
            add(n, {{QString::number(n)}, {}});
        }
    };
}

// A list over the table, on either database: a jump into the middle, the end and a search read the
// numbers about them alone, each row holding the record a reading of every number gives it; a
// vehicle deleted and one added between the reads end in their places.
TEST_P(TableNumbersTest, AListReadsTheNumbersAboutARowShownAndEndsAsTheTable) {
    auto* counted = new CountedNumbers;
    QStringList reported;
    RecordListModel model({QStringLiteral("管理番号")}, vehicleDatabase(reported),
                          std::unique_ptr<ListedNumbers>(counted), vehicleRows());
    ASSERT_TRUE(model.reload()) << reported.join(u'\n').toStdString();
    const int rows = int(all.size());
    // Opened, its last row painted: the rows between its two pages are counted after.
    EXPECT_LE(counted->read, std::size_t(2 * (RecordListModel::kPageRows + 1) + 2));
    EXPECT_EQ(model.text(model.rowCount() - 1, 0), QStringLiteral("10000"));
    ASSERT_TRUE(waitForCount(model));
    ASSERT_EQ(model.rowCount(), rows);
    counted->read = 0;
    EXPECT_EQ(model.keyAt(rows / 2), all[std::size_t(rows) / 2]);
    EXPECT_EQ(model.text(rows - 1, 0), QStringLiteral("10000"));
    const int searched = rows * 3 / 4;
    EXPECT_EQ(model.rowOf(all[std::size_t(searched)]), searched);
    EXPECT_EQ(model.keyAt(searched - 1), all[std::size_t(searched) - 1]);
    EXPECT_EQ(model.rowOf(8192), -1);
    EXPECT_LE(counted->read, std::size_t(8 * RecordListModel::kPageRows));

    // Before the middle a record more than counted, between the search and the end one fewer.
    workstation.execute(QStringLiteral("DELETE FROM TVehiInfo WHERE [TVehi-No] IN (1234, 9000, 9500)"));
    std::vector<double> now;
    for (const double n : all) {
        if (n != 1234 && n != 9000 && n != 9500) {
            now.push_back(n);
        }
    }
    for (const double added : {4096.0, 4100.0, 8193.0}) {
        workstation.execute(QStringLiteral("INSERT INTO TVehiInfo ([TVehi-No]) VALUES (%1)").arg(added));
        now.insert(std::lower_bound(now.begin(), now.end(), added), added);
    }
    std::vector<double> shown;
    for (int pass = 0; pass < 2; ++pass) {
        shown.clear();
        for (int row = 0; row < model.rowCount(); ++row) {
            if (const double key = model.keyAt(row); key != 0) {
                ASSERT_TRUE(shown.empty() || key > shown.back()) << "row " << row << ": " << key;
                shown.push_back(key);
            }
        }
        QApplication::processEvents();
    }
    EXPECT_EQ(shown, now);
    EXPECT_EQ(model.rowCount(), int(now.size()));
    EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
}

// Where a count made for the list's other thread stands: it waits until the test opens the gate,
// notes the thread and connection it ran on, and answers as told (a count off by `staleBy`, or a
// failure). Shared with the counts, which may outlive the list.
struct CountGate {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    int started = 0;
    int finished = 0;
    std::thread::id thread;
    const gv::db::Connection* connection = nullptr;
    std::size_t staleBy = 0;  // added to the first count's answer
    bool fail = false;
    // Run by each count through the gate before it counts: a statement that waits for a lock the
    // test holds, for a count held by another program's lock while the list's own reads go on.
    QString waitsFor;

    void release() {
        const std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
    // Until `done` holds, the window's events served meanwhile; false after ten seconds.
    bool waitFor(const std::function<bool()>& done) {
        QDeadlineTimer deadline(10000);
        for (;;) {
            {
                const std::lock_guard lock(mutex);
                if (done()) {
                    return true;
                }
            }
            if (deadline.hasExpired()) {
                return false;
            }
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(1);
        }
    }
};

// The table's numbers, their counts for the other thread held at a gate.
class GatedNumbers : public ListedNumbers {
  public:
    explicit GatedNumbers(std::shared_ptr<CountGate> gate) : gate_(std::move(gate)) {}

    Extent extent(gv::db::Connection& connection, const NumberRange& range) override {
        return table_.extent(connection, range);
    }
    std::size_t count(gv::db::Connection& connection, const NumberRange& range) override {
        return table_.count(connection, range);
    }
    std::vector<double> numbers(gv::db::Connection& connection, const NumberRange& range, bool fromHigh,
                                std::size_t limit) override {
        return table_.numbers(connection, range, fromHigh, limit);
    }
    Counter counter(const NumberRange& range) override {
        return [gate = gate_, count = table_.counter(range)](gv::db::Connection& connection) {
            std::unique_lock lock(gate->mutex);
            const bool first = gate->started++ == 0;
            gate->thread = std::this_thread::get_id();
            gate->connection = &connection;
            gate->changed.wait(lock, [&] { return gate->open; });
            const bool fail = gate->fail;
            const QString waitsFor = gate->waitsFor;
            lock.unlock();
            const auto finish = qScopeGuard([&] {
                const std::lock_guard done(gate->mutex);
                ++gate->finished;
            });
            if (fail) {
                throw gv::db::DbError(QStringLiteral("the count's connection was lost"));
            }
            if (!waitsFor.isEmpty()) {
                connection.executeNative(waitsFor);
            }
            return count(connection) + (first ? gate->staleBy : 0);
        };
    }

  private:
    std::shared_ptr<CountGate> gate_;
    TableNumbers table_{QStringLiteral("TVehiInfo"), QStringLiteral("[TVehi-No]")};
};

// A list over the table whose count waits at a gate, shown in a panel of its own.
struct GatedList {
    explicit GatedList(QStringList& reported)
        : model(new RecordListModel({QStringLiteral("管理番号")}, vehicleDatabase(reported),
                                    std::make_unique<GatedNumbers>(gate), vehicleRows(), panel.get())) {
        model->setFailureReport([&reported](const QString& line) { reported << line; });
        view = newRecordView(panel.get(), QStringLiteral("records"), model);
        panel->resize(400, 300);
        view->resize(400, 300);
    }

    // Opened and shown, the newest chosen, until its count has reached the gate.
    bool openUntilCountSent() {
        if (!model->reload()) {
            return false;
        }
        panel->show();
        view->doItemsLayout();
        chooseAgain(view, 0);
        return gate->waitFor([this] { return gate->started > 0; });
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(view, &press);
    }

    std::shared_ptr<CountGate> gate = std::make_shared<CountGate>();
    std::unique_ptr<QWidget> panel = std::make_unique<QWidget>();
    RecordListModel* model;
    QTableView* view;
};

// The count runs on another thread through a connection of its own while the window goes on: keys
// move through the list and its rows paint, the guess standing; once the count arrives the list has
// the table's rows, the chosen record where it stood.
TEST_P(TableNumbersTest, TheCountRunsOnAnotherThreadWhileTheListAnswers) {
    QStringList reported;
    GatedList list(reported);
    ASSERT_TRUE(list.openUntilCountSent()) << reported.join(u'\n').toStdString();
    const int guessed = list.model->rowCount();
    ASSERT_NE(guessed, int(all.size())) << "the guess is right: nothing to count";
    EXPECT_NE(list.gate->thread, std::this_thread::get_id());
    EXPECT_NE(list.gate->connection, list.model->connection());
    EXPECT_TRUE(list.model->counting());

    list.press(Qt::Key_Up);
    list.press(Qt::Key_Up);
    EXPECT_EQ(list.view->currentIndex().row(), guessed - 3);
    EXPECT_EQ(currentKey(list.view), all[all.size() - 3]);
    list.press(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(currentKey(list.view), all.front());
    list.press(Qt::Key_End, Qt::ControlModifier);
    list.view->viewport()->repaint();
    QApplication::processEvents();
    EXPECT_EQ(testing::cellText(*list.view, guessed - 1, 0), QStringLiteral("10000"));
    EXPECT_EQ(list.model->rowCount(), guessed);
    EXPECT_EQ(list.gate->finished, 0);

    list.gate->release();
    ASSERT_TRUE(waitForCount(*list.model));
    EXPECT_EQ(list.model->rowCount(), int(all.size()));
    EXPECT_EQ(currentKey(list.view), 10000);
    EXPECT_EQ(list.view->currentIndex().row(), int(all.size()) - 1);
    for (const int row : {0, int(all.size()) / 2, int(all.size()) - 2}) {
        EXPECT_EQ(list.model->keyAt(row), all[std::size_t(row)]) << "row " << row;
    }
    EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
}

// What a person does to a list that reads it again, and has it no longer wait for a count on its way.
struct ListAction {
    const char* name;
    std::function<void(RecordListModel&)> before;
};

std::vector<ListAction> readingsAgain() {
    return {
        {"更新", [](RecordListModel& model) { model.reload(); }},
        {"narrowed or widened", [](RecordListModel& model) { model.readAgain(); }},
        {"a form ended", [](RecordListModel& model) { model.refresh(); }},
    };
}

// A count on its way when the list is read again (更新, narrowed or widened, a form ended) answers
// for a list no longer shown: it is let go (had it been taken the list would hold 1,000 rows too
// many), and the list's rows are counted afresh. A list closed meanwhile closes at once, the count
// ending after it with nothing to give its answer to.
TEST_P(TableNumbersTest, ACountTheListNoLongerWaitsForIsLetGo) {
    for (const auto& c : readingsAgain()) {
        SCOPED_TRACE(c.name);
        QStringList reported;
        GatedList list(reported);
        list.gate->staleBy = 1000;
        ASSERT_TRUE(list.openUntilCountSent()) << reported.join(u'\n').toStdString();
        c.before(*list.model);
        list.gate->release();
        ASSERT_TRUE(waitForCount(*list.model));
        EXPECT_EQ(list.gate->started, 2);
        EXPECT_EQ(list.model->rowCount(), int(all.size()));
        EXPECT_EQ(list.model->keyAt(int(all.size()) - 1), 10000);
        EXPECT_EQ(list.model->keyAt(int(all.size()) / 2), all[all.size() / 2]);
        EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
    }

    QStringList reported;
    auto list = std::make_unique<GatedList>(reported);
    ASSERT_TRUE(list->openUntilCountSent()) << reported.join(u'\n').toStdString();
    const std::shared_ptr<CountGate> gate = list->gate;
    // Should the close wait for the count, the gate opens after five seconds.
    std::thread opener([gate] {
        std::this_thread::sleep_for(std::chrono::seconds(5));
        gate->release();
    });
    QElapsedTimer closing;
    closing.start();
    list.reset();
    EXPECT_LT(closing.elapsed(), 2000);
    EXPECT_EQ(gate->finished, 0);
    gate->release();
    opener.join();
    ASSERT_TRUE(gate->waitFor([&] { return gate->finished > 0; }));
    for (int pass = 0; pass < 5; ++pass) {
        QApplication::processEvents();
        QThread::msleep(5);
    }
    EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
}

// Serves the window's events for `ms` milliseconds.
void serveEvents(int ms) {
    QElapsedTimer served;
    served.start();
    while (served.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
}

// Another program holds the database while a list's count reads it and the count waits for it, up
// to the busy wait or the lock timeout (30 s): on the server a lock on the table, which the count's
// read waits for; on SQLite, whose reads in its write-ahead log wait for nobody, a write transaction
// the count's connection must wait for. The list closed, as the launcher's exit closes its lists,
// the count stops at once: nothing is left on the application's pool, which the exit waits for,
// and nothing is reported.
TEST_P(TableNumbersTest, ACountWaitingForAnotherProgramsLockStopsAtOnceWhenItsListCloses) {
    QStringList reported;
    auto list = std::make_unique<GatedList>(reported);
    ASSERT_TRUE(list->openUntilCountSent()) << reported.join(u'\n').toStdString();
    const std::shared_ptr<CountGate> gate = list->gate;
    std::unique_ptr<gv::db::testing::OtherProgram> other;
    gv::db::Connection holder;
    if (workstation.isServer()) {
        holder.openServer(workstation.serverConnectionText(), {});
        holder.executeNative(u"BEGIN; LOCK TABLE tvehiinfo IN ACCESS EXCLUSIVE MODE");
    } else {
        other = std::make_unique<gv::db::testing::OtherProgram>(workstation.databasePath());
        ASSERT_TRUE(other->run(QStringLiteral("BEGIN IMMEDIATE;")));
        gate->waitsFor = QStringLiteral("BEGIN IMMEDIATE");
    }
    gate->release();
    serveEvents(500);
    EXPECT_EQ(gate->finished, 0) << "the count did not wait for the lock";

    QElapsedTimer closing;
    closing.start();
    list.reset();
    EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(1000 + gv::db::testing::kLoadedMachineSlackMs));
    EXPECT_LT(closing.elapsed(), 1000 + gv::db::testing::kLoadedMachineSlackMs);
    serveEvents(50);
    EXPECT_EQ(gate->finished, 1);
    EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
}

// A count waiting for a lock when the list no longer waits for its answer (更新, narrowed or
// widened, a form ended, a jump into the gap it counts) is stopped at once rather than left to the
// lock's timeout; once the lock is free the list's rows are counted afresh and nothing is reported.
TEST_P(TableNumbersTest, ACountWaitingForALockIsStoppedAtOnceWhenTheListNoLongerWaitsForIt) {
    std::vector<ListAction> cases = readingsAgain();
    cases.push_back({"a jump into the gap", [](RecordListModel& model) { EXPECT_GE(model.rowOf(5000), 0); }});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A write lock (SQLite) or a lock of the table that lets reads by (the server): the count's
        // statement waits for it, the list's own reads do not.
        gv::db::Connection holder;
        QStringList reported;
        GatedList list(reported);
        if (workstation.isServer()) {
            holder.openServer(workstation.serverConnectionText(), {});
            holder.executeNative(u"BEGIN; LOCK TABLE tvehiinfo IN EXCLUSIVE MODE");
            list.gate->waitsFor = QStringLiteral("SELECT 1 FROM tvehiinfo LIMIT 1 FOR UPDATE");
        } else {
            holder.open(workstation.databasePath());
            holder.executeNative(u"BEGIN IMMEDIATE");
            list.gate->waitsFor = QStringLiteral("BEGIN IMMEDIATE");
        }
        list.gate->release();
        ASSERT_TRUE(list.openUntilCountSent()) << reported.join(u'\n').toStdString();
        serveEvents(400);
        EXPECT_EQ(list.gate->finished, 0) << "the count did not wait for the lock";

        QElapsedTimer stopping;
        stopping.start();
        c.before(*list.model);
        EXPECT_TRUE(list.gate->waitFor([&] { return list.gate->finished > 0; }));
        EXPECT_LT(stopping.elapsed(), 1000 + gv::db::testing::kLoadedMachineSlackMs);
        holder.close();
        ASSERT_TRUE(waitForCount(*list.model));
        EXPECT_EQ(list.model->rowCount(), int(all.size()));
        EXPECT_EQ(list.model->keyAt(int(all.size()) - 1), 10000);
        EXPECT_EQ(list.model->keyAt(int(all.size()) / 2), all[all.size() / 2]);
        EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
    }
}

// A count that fails is reported once and the guess stands: the list's rows still show their
// records as a person goes through them, and no later painting reports it again.
TEST_P(TableNumbersTest, ACountThatFailsIsReportedOnceAndTheGuessStands) {
    QStringList reported;
    GatedList list(reported);
    list.gate->fail = true;
    list.gate->release();
    ASSERT_TRUE(list.openUntilCountSent()) << reported.join(u'\n').toStdString();
    const int guessed = list.model->rowCount();
    ASSERT_TRUE(waitForCount(*list.model));
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported.front().contains(QStringLiteral("データベースの処理に失敗しました")))
        << reported.front().toStdString();
    EXPECT_EQ(list.model->rowCount(), guessed);
    list.press(Qt::Key_Home, Qt::ControlModifier);
    list.view->viewport()->repaint();
    list.press(Qt::Key_End, Qt::ControlModifier);
    list.view->viewport()->repaint();
    for (int pass = 0; pass < 5; ++pass) {
        QApplication::processEvents();
    }
    EXPECT_EQ(list.model->keyAt(0), 1);
    EXPECT_EQ(currentKey(list.view), 10000);
    EXPECT_EQ(list.gate->started, 1);
    EXPECT_EQ(reported.size(), 1) << reported.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothTargets, TableNumbersTest, ::testing::ValuesIn(gv::db::testing::kTargets),
                         gv::db::testing::TargetCaseName());

}  // namespace
}  // namespace garavio::host
