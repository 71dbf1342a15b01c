/*
 * Loads stored voucher lines from the database into the line grid and checks what the grid then
 * holds and shows. Most tests insert records, open voucher 101 or call the load with another
 * number, and compare texts, data, colours, row count and the first-empty marker. A cell's text
 * and its data are checked apart, because a mark can replace an amount's text while the data keeps
 * the figure. The scripted library answers which codes have linked sets and counts its live
 * objects, so the tests can tell that a load releases it, even when the query fails.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QColor>

#include <memory>

#include "outside/testing/scoped_entry_class.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/grid.h"
#include "platform/values/vb.h"
#include "voucher/fqv2xd122.h"
#include "voucher/lines/line_grid.h"
#include "voucher/lines/tests/line_cells.h"
#include "voucher/lines/tests/scripted_selection_library.h"
#include "voucher/tests/voucher_fixture.h"

namespace garavio::voucher {
namespace {

// One stored line: number, kind, code, name, class, summary code, quantity, unit price,
// amount, cost, mechanic, special kind; the pending link's item and next date.
struct StoredLine {
    int seq;
    int kind;
    int code;
    QString name;
    double quantity = 0;
    long unitPrice = 0;
    long amount = 0;
    long cost = 0;
    int special = 0;
    // 0 means no pending link; insertLine then writes 0 for the linked voucher's number as well.
    int pendingItem = 0;
    QString nextDate;  // empty: none
};

// The values go into the statement as they stand, so a name must hold no single quote and no
// percent sign followed by a digit. Class, unit cost and mechanic are fixed, since no test varies
// them. A pending link points to an item of the same voucher, so the number is written twice.
QString insertLine(double number, const StoredLine& l) {
    return QStringLiteral(
               "INSERT INTO TDenDetInfo ([TDenDet-No], [TDenDet-Seq], [TDenDet-Kubun], [TDenDet-Code], "
               "[TDenDet-Name], [TDenDet-ClassCD], [TDenDet-ClassNM], [TDenDet-SumCD], [TDenDet-Suryo], "
               "[TDenDet-Tanka], [TDenDet-Kingaku], [TDenDet-GenTanka], [TDenDet-Genka], [TDenDet-MechaCD], "
               "[TDenDet-MechaNM], [TDenDet-MechaIO], [TDenDet-SKbn], [TDenAft-No], [TDenAft-No2], "
               "[TDenAft-NextDT]) VALUES (%1, %2, %3, %4, '%5', 1, '一般整備', 1, %6, %7, %8, 300, %9, 11, "
               "'鈴木 健', 1, %10, %11, %12, %13)")
        .arg(number)
        .arg(l.seq)
        .arg(l.kind)
        .arg(l.code)
        .arg(l.name)
        .arg(l.quantity)
        .arg(l.unitPrice)
        .arg(l.amount)
        .arg(l.cost)
        .arg(l.special)
        .arg(l.pendingItem == 0 ? 0 : number)
        .arg(l.pendingItem)
        .arg(l.nextDate.isEmpty() ? QStringLiteral("NULL")
                                  : QLatin1Char('\'') + l.nextDate + QLatin1Char('\''));
}

class LineLoad : public ::testing::Test {
  protected:
    // The fixture's database comes with sample lines; both tables are emptied so that a test sees
    // only what it stores.
    void SetUp() override {
        fixture.execute(QStringLiteral("DELETE FROM TDenDetInfo"));
        fixture.execute(QStringLiteral("DELETE FROM TDenAfterInfo"));
    }

    void store(double number, const QList<StoredLine>& lines) {
        for (const StoredLine& l : lines) {
            fixture.execute(insertLine(number, l));
        }
    }

    // n records: the work-group line and n - 1 lines.
    void storeLines(double number, int n) {
        // With n = 0 the list stays empty and the voucher has no records at all, not even the
        // work-group line.
        QList<StoredLine> lines;
        for (int i = 0; i < n; ++i) {
            lines.append(
                i == 0 ? StoredLine{1, 0, 2, QStringLiteral("一般整備")}
                       : StoredLine{i + 1, 1, 101, QStringLiteral("エンジンオイル交換"), 1, 2000, 2000});
        }
        store(number, lines);
    }

    FQV2XD122* open() {
        // Opens voucher 101 as it stands; the reversal test passes 2 instead of 1 as the first
        // argument.
        form = fixture.open(1, 101);
        return form;
    }

    // Declared first and so destroyed last: the library objects refer to it, and the form that may
    // hold one goes with the fixture.
    ScriptedSelectionLibrary::Script script;
    testing::VoucherFixture fixture;
    gv::outside::test::ScopedEntryClass library{
        QStringLiteral("QV2XD123"), [this] { return std::make_unique<ScriptedSelectionLibrary>(script); }};
    FQV2XD122* form = nullptr;
};

struct RowCountCase {
    int records;
    int rowsBefore;
    int rowsAfter;
    int marker;
};

TEST_F(LineLoad, RowCountAndMarkerFollowTheNumberOfRecords) {
    // The marker stands one row after the last record, but never above row 2. 19, 40 and 3 records
    // give records + 11 rows: 30, 51 and 14. 18 records still fit in the 31 rows and leave them,
    // and a grid of 60 rows left by a longer voucher goes back to 31.
    const RowCountCase cases[] = {
        {0, 31, 31, 2},   {1, 31, 31, 2}, {18, 31, 31, 19}, {19, 31, 30, 20},
        {40, 31, 51, 41}, {3, 2, 14, 4},  {17, 60, 31, 18},
    };
    for (const RowCountCase& c : cases) {
        // The record counts all differ, so each case gets a voucher number of its own.
        storeLines(9000 + c.records, c.records);
    }
    ASSERT_NE(open(), nullptr);
    gv::ui::Grid& lines = *form->vsDenpyo();
    for (const RowCountCase& c : cases) {
        lines.setRows(c.rowsBefore);
        lines.setRowData(1, kFirstEmptyTag);  // a marker left by the voucher shown before
        std::int32_t mode = 1;
        form->TDenDetInfo_Get(9000 + c.records, mode);
        EXPECT_EQ(lines.Rows(), c.rowsAfter) << c.records;
        EXPECT_EQ(FindFirstEmptyLine(lines), c.marker) << c.records;
        EXPECT_EQ(lines.ColData(colName), QVariant(60)) << c.records;
        EXPECT_TRUE(lines.Redraw());
    }
}

TEST_F(LineLoad, LinesShowTheirKindsSpecialKindsAndLinkedSets) {
    // The pair is kind and code: work 101 has a linked set, part 101 has not.
    script.linkedSets = {{1, 101}};
    store(101, {
                   {1, 2, 7, QStringLiteral("車検"), 3, 100, 100},  // a first record of kind 2
                   {2, 1, 101, QStringLiteral("エンジンオイル交換"), 1.5, 2000, 3000, 1000},
                   {3, 2, 101, QStringLiteral("同じ番号の部品"), 0, 999, 0},
                   {4, 1, 102, QStringLiteral("サービス作業"), 1, 1200, 1200, 0, 2},
                   {5, 0, 0, QStringLiteral("小計")},
                   {6, 3, 0, QStringLiteral("不明な区分")},
               });
    ASSERT_NE(open(), nullptr);
    const gv::ui::Grid& lines = *form->vsDenpyo();

    // The first line is shown as a summary line whatever its stored kind. The data still holds the
    // 2, and its quantity of 3 and amount of 100 are not shown.
    EXPECT_EQ(lines.text(1, colKind), QStringLiteral("集計"));
    EXPECT_EQ(gv::vb::clng(lines.data(1, colKind)), 2);
    EXPECT_EQ(lines.text(1, colCode), QStringLiteral("7"));
    EXPECT_EQ(lines.text(1, colQuantity), QString());
    EXPECT_EQ(lines.text(1, colAmount), QString());
    EXPECT_EQ(lines.cellForeColor(1, colName), kSummaryColour);

    EXPECT_EQ(lines.text(2, colKind), QStringLiteral("作業"));
    EXPECT_EQ(lines.text(2, colQuantity), QStringLiteral("1.50"));
    EXPECT_EQ(lines.text(2, colUnitPrice), QStringLiteral("2,000"));
    EXPECT_EQ(lines.text(2, colAmount), QStringLiteral("3,000"));
    EXPECT_EQ(lines.text(2, colCost), QStringLiteral("1,000"));
    EXPECT_EQ(lines.cellBackColor(2, colCode), kLinkedSetColour);
    EXPECT_EQ(lines.text(2, colMechanicIO), QStringLiteral("True"));
    // Linked sets are asked by kind and code: the parts line with the same code has none.
    EXPECT_EQ(lines.cellBackColor(3, colCode), 0u);
    EXPECT_EQ(lines.cellForeColor(3, colName), kPartsColour);
    EXPECT_EQ(lines.text(3, colQuantity), QString());
    // The stored unit price of 999 is dropped from the text and from the data, as the line has no
    // quantity or amount.
    EXPECT_EQ(lines.text(3, colUnitPrice), QString());
    EXPECT_EQ(gv::vb::ccur(lines.data(3, colUnitPrice)), gv::Currency());

    // Special kind 2 replaces only the text; the data keeps 1200 for later sums.
    EXPECT_EQ(lines.text(4, colAmount), QStringLiteral("無償"));
    EXPECT_EQ(gv::vb::ccur(lines.data(4, colAmount)), gv::Currency::fromLong(1200));

    EXPECT_EQ(lines.text(5, colKind), QStringLiteral("集計"));
    EXPECT_EQ(lines.cellForeColor(5, colName), kSummaryColour);
    // An unknown kind gives no text and no colour, but the line still counts, so the marker moves
    // on to row 7.
    EXPECT_EQ(lines.text(6, colKind), QString());
    EXPECT_EQ(lines.cellForeColor(6, colName), 0u);
    EXPECT_EQ(FindFirstEmptyLine(lines), 7);

    // The library was told who asks, and is gone after the load.
    ASSERT_GE(script.calls.size(), 3);
    EXPECT_EQ(script.calls.mid(0, 3),
              (QStringList{QStringLiteral("BCODE=1"), QStringLiteral("ID=1"), script.calls[2]}));
    EXPECT_TRUE(script.calls[2].startsWith(QStringLiteral("ComputerName=")));
    EXPECT_EQ(script.alive, 0);
    EXPECT_EQ(form->gclsQV2XCSEL, nullptr);
}

// The grid on screen shows what a load wrote: every line's texts and colours, also when a second
// load of fewer lines replaces a longer one.
TEST_F(LineLoad, TheGridOnScreenShowsEveryLoadedCellAndItsColours) {
    script.linkedSets = {{1, 101}};
    storeLines(101, 25);
    storeLines(102, 4);
    ASSERT_NE(open(), nullptr);
    gv::ui::Grid& lines = *form->vsDenpyo();
    ASSERT_NE(lines.widget(), nullptr);
    // The model has no heading row, so grid row r is model row r - 1.
    const QAbstractItemModel* model = static_cast<QAbstractItemView*>(lines.widget())->model();
    // The longer voucher comes first, so texts or colours left over from its 25 lines would show
    // up in the second pass.
    for (const double number : {101.0, 102.0}) {
        std::int32_t mode = 1;
        form->TDenDetInfo_Get(number, mode);
        ASSERT_EQ(model->rowCount(), lines.Rows() - 1) << number;
        ASSERT_EQ(model->columnCount(), lines.Cols()) << number;
        for (int r = 1; r < lines.Rows(); ++r) {
            for (int c = 0; c < lines.Cols(); ++c) {
                const QModelIndex cell = model->index(r - 1, c);
                // A column with a format may show something other than the stored text, so only
                // unformatted columns are compared.
                if (lines.ColFormat(c).isEmpty()) {
                    EXPECT_EQ(cell.data(Qt::DisplayRole).toString(), lines.text(r, c)) << number << r << c;
                }
                // A colour of 0 means none was set, which leaves nothing to compare.
                if (lines.cellForeColor(r, c) != 0) {
                    EXPECT_EQ(cell.data(Qt::ForegroundRole).value<QColor>(),
                              gv::ui::toQColor(lines.cellForeColor(r, c)))
                        << number << r << c;
                }
            }
        }
        EXPECT_EQ(model->index(3, colCode).data(Qt::BackgroundRole).value<QColor>(),
                  gv::ui::toQColor(kLinkedSetColour));
        EXPECT_EQ(model->index(3, colName).data(Qt::DisplayRole).toString(),
                  QStringLiteral("エンジンオイル交換"));
    }
}

TEST_F(LineLoad, ReversalNegatesQuantitiesAmountsAndCostsButNotUnitPrices) {
    // The record has special kind 2 and a pending link as well. In a reversal neither may show:
    // the amount appears as -1,200 with no mark, and the link's column is empty.
    store(102, {{1, 0, 2, QStringLiteral("一般整備")},
                {2, 1, 101, QStringLiteral("エンジンオイル交換"), 2, 600, 1200, 500, 2, 1,
                 QStringLiteral("2025-06-10 00:00:00")}});
    form = fixture.open(2, 102);
    ASSERT_NE(form, nullptr);
    const gv::ui::Grid& lines = *form->vsDenpyo();
    EXPECT_EQ(lines.text(2, colAmount), QStringLiteral("-1,200"));
    EXPECT_EQ(gv::vb::ccur(lines.data(2, colAmount)), gv::Currency::fromLong(-1200));
    EXPECT_EQ(lines.text(2, colQuantity), QStringLiteral("-2.00"));
    // Stays positive, so that -2 x 600 still gives -1200; with both negated the product would lose
    // its sign.
    EXPECT_EQ(lines.text(2, colUnitPrice), QStringLiteral("600"));
    EXPECT_EQ(lines.text(2, colCost), QStringLiteral("-500"));
    EXPECT_EQ(lines.text(2, lines.ColIndex(QStringLiteral("TDenAft-No2"))), QString());
}

struct MarkCase {
    int kind;  // the pending item's kind; -1: no such item
    QString amountText;
};

TEST_F(LineLoad, PendingLinesShowTheirMarkWithEraYearAndMonth) {
    // June 2025 is year 7 of Reiwa, 2025 - 2018, hence R07/06. For an unknown kind or a missing
    // item the amount's text is empty; it doesn't fall back to 2,000.
    const MarkCase cases[] = {{0, QStringLiteral("後日:R07/06")},
                              {1, QStringLiteral("次回:R07/06")},
                              {2, QStringLiteral("部待:R07/06")},
                              {5, QString()},
                              {-1, QString()}};
    store(101, {{1, 0, 2, QStringLiteral("一般整備")},
                {2, 1, 101, QStringLiteral("エンジンオイル交換"), 1, 2000, 2000, 0, 0, 3,
                 QStringLiteral("2025-06-10 00:00:00")},
                {3, 1, 102, QStringLiteral("オイルフィルタ交換"), 1, 1200, 1200, 0, 0, 0}});
    for (const MarkCase& c : cases) {
        fixture.execute(QStringLiteral("DELETE FROM TDenAfterInfo"));
        if (c.kind >= 0) {
            fixture.execute(QStringLiteral("INSERT INTO TDenAfterInfo ([TDenAfter-No], [TDenAfter-No2], "
                                           "[TDenAfter-GType]) VALUES (101, 3, %1)")
                                .arg(c.kind));
        }
        ASSERT_NE(open(), nullptr);
        const gv::ui::Grid& lines = *form->vsDenpyo();
        EXPECT_EQ(lines.text(2, colAmount), c.amountText) << c.kind;
        EXPECT_EQ(gv::vb::ccur(lines.data(2, colAmount)), gv::Currency::fromLong(2000)) << c.kind;
        const int nextDate = lines.ColIndex(QStringLiteral("TDenAft-NextDT"));
        EXPECT_EQ(lines.text(3, nextDate), QStringLiteral("0"));
        EXPECT_EQ(lines.text(3, colAmount), QStringLiteral("1,200"));
        form->xCmdBtn(0)->setCaption(QStringLiteral("参照"));
        form->unload();
    }
}

TEST_F(LineLoad, WithoutThePendingWorkTableTheLinkColumnsHaveNoKeys) {
    // Dropped before the voucher is opened, because the columns get their keys while it opens and
    // loads.
    fixture.execute(QStringLiteral("DROP TABLE TDenAfterInfo"));
    store(101, {{1, 0, 2, QStringLiteral("一般整備")},
                {2, 1, 101, QStringLiteral("エンジンオイル交換"), 1, 2000, 2000}});
    ASSERT_NE(open(), nullptr);
    const gv::ui::Grid& lines = *form->vsDenpyo();
    EXPECT_EQ(lines.ColIndex(QStringLiteral("TDenAft-No2")), -1);
    EXPECT_EQ(form->vsDenIF()->ColIndex(QStringLiteral("TDenAft-No2")), -1);
    for (int c = colPendingFirst; c <= colPendingLast; ++c) {
        EXPECT_EQ(lines.text(2, c), QString()) << c;
    }
    EXPECT_EQ(lines.text(2, colAmount), QStringLiteral("2,000"));
}

TEST_F(LineLoad, AFailedQueryStillPaintsTheGridAndReleasesTheLibrary) {
    ASSERT_NE(open(), nullptr);
    gv::ui::Grid& lines = *form->vsDenpyo();
    // Makes the form hold a library, so the later count of 0 proves a release and not merely that
    // none was ever made.
    form->lines().selectionLibrary();
    EXPECT_EQ(script.alive, 1);
    // Dropped after opening, so that only the explicit load below fails. The error has to reach
    // the caller, with painting switched back on and the library released on the way out.
    fixture.execute(QStringLiteral("DROP TABLE TDenDetInfo"));
    std::int32_t mode = 1;
    EXPECT_ANY_THROW(form->TDenDetInfo_Get(101, mode));
    EXPECT_TRUE(lines.Redraw());
    EXPECT_EQ(script.alive, 0);
}

}  // namespace
}  // namespace garavio::voucher

namespace garavio::voucher {
namespace {

// Uses the sample data as it comes, with no tables emptied and no scripted library, so the linked
// set is found by the library the program registers itself.
TEST(SampleVoucherLines, TheInspectionIntakeOpensWithItsLinesLinkedSetAndPendingWiperChange) {
    testing::VoucherFixture fixture;
    FQV2XD122* form = fixture.open(1, 101);
    ASSERT_NE(form, nullptr);
    const gv::ui::Grid& lines = *form->vsDenpyo();
    EXPECT_EQ(lines.text(1, colName), QStringLiteral("車検"));
    EXPECT_EQ(lines.text(2, colName), QStringLiteral("エンジンオイル交換"));
    EXPECT_EQ(lines.text(3, colAmount), QStringLiteral("10,000"));
    EXPECT_EQ(lines.text(4, colKind), QStringLiteral("部品"));
    // Work 101 is a line of the sample's first set job.
    EXPECT_EQ(lines.cellBackColor(2, colCode), kLinkedSetColour);
    EXPECT_EQ(lines.cellBackColor(3, colCode), 0u);
    // Year 9 of Reiwa is 2027, so the pending item is due in April 2027.
    EXPECT_EQ(lines.text(5, colAmount), QStringLiteral("次回:R09/04"));
    EXPECT_EQ(FindFirstEmptyLine(lines), 6);
    EXPECT_EQ(form->gclsQV2XCSEL, nullptr);
}

}  // namespace
}  // namespace garavio::voucher
