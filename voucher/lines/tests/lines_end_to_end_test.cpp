#include <gtest/gtest.h>

#include <QFile>
#include <QScopeGuard>
#include <QTableView>
#include <QTemporaryDir>

#include <stdexcept>

#include "foundation/ctrace.h"
#include "foundation/event_error_log.h"
#include "outside/cqv2bkinput.h"
#include "outside/fqv2bkinput.h"
#include "outside/fqv2xd123.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/event_error.h"
#include "platform/ui/field.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/num.h"
#include "platform/values/sjis.h"
#include "platform/values/vb.h"
#include "voucher/fqv2xd122.h"
#include "voucher/lines/line_grid.h"
#include "voucher/mqv2xd122.h"
#include "voucher/tests/voucher_fixture.h"

namespace garavio::voucher {
namespace {

double shown(FQV2XD122& form, int box) {
    return gv::vb::cdbl(gv::vb::nz(form.xNSum(box)->Value(), 0));
}

// Voucher 101 opened as the launcher opens it for correction, and 編集 (F1) pressed.
FQV2XD122* openForEditing(testing::VoucherFixture& fixture) {
    FQV2XD122* form = fixture.open(1, 101);
    if (form != nullptr) {
        form->xCmdBtn_Click(0);
        fixture.env.advance(600);
    }
    return form;
}

// A stored voucher opened as the launcher opens it for correction; the person adds a work line
// and a parts line with the keyboard, the pop-up lists and the code look-ups of the selection
// library's stand-in over the sample database, and the header totals follow each commit.
TEST(LinesEndToEnd, APersonAddsAWorkAndAPartsLineAndTheTotalsFollow) {
    testing::VoucherFixture fixture;
    FQV2XD122* opened = openForEditing(fixture);
    ASSERT_NE(opened, nullptr);
    FQV2XD122& form = *opened;
    ASSERT_EQ(form.xCmdBtn(0)->Caption(), QStringLiteral("編集中"));
    gv::ui::Grid& lines = *form.vsDenpyo();
    const int first = FindFirstEmptyLine(lines);
    ASSERT_EQ(first, 6);
    const double work = shown(form, 7);
    const double parts = shown(form, 8);
    const double rate = gv::vb::cdbl(gv::vb::nz(form.xNDen(2)->Value(), 0));
    ASSERT_GT(rate, 0);

    // Into the first empty line: it becomes a work line like the one above it.
    fixture.env.clickCell(&lines, first, colCode);
    EXPECT_EQ(lines.text(first, colSeq), QStringLiteral("6"));
    EXPECT_EQ(lines.text(first, colKind), QStringLiteral("作業"));
    EXPECT_EQ(FindFirstEmptyLine(lines), first + 1);

    // The code brings the work item; its quantity prices it at the voucher's labour rate.
    fixture.env.type(QStringLiteral("102"));
    fixture.env.press(gv::ui::VkReturn);
    EXPECT_EQ(lines.text(first, colName), QStringLiteral("オイルフィルタ交換"));
    EXPECT_EQ(lines.text(first, colClass), QStringLiteral("一般整備"));
    fixture.env.clickCell(&lines, first, colQuantity);
    fixture.env.type(QStringLiteral("1.5"));
    fixture.env.press(gv::ui::VkReturn);
    EXPECT_EQ(lines.text(first, colQuantity), QStringLiteral("1.50"));
    EXPECT_EQ(shown(form, 7), work + rate * 1.5);

    // The next line, turned into a parts line through the kind list, then its code and price.
    const int second = first + 1;
    fixture.env.clickCell(&lines, second, colKind);
    ASSERT_TRUE(form.vsNavi(0)->Visible());
    fixture.env.press(gv::ui::VkDown);
    fixture.env.press(gv::ui::VkReturn);
    EXPECT_EQ(lines.text(second, colKind), QStringLiteral("部品"));
    fixture.env.clickCell(&lines, second, colCode);
    fixture.env.type(QStringLiteral("5001"));
    fixture.env.press(gv::ui::VkReturn);
    EXPECT_EQ(lines.text(second, colName), QStringLiteral("オイルフィルタ"));
    EXPECT_EQ(lines.text(second, colQuantity), QStringLiteral("1.00"));
    fixture.env.clickCell(&lines, second, colUnitPrice);
    fixture.env.type(QStringLiteral("1800"));
    fixture.env.press(gv::ui::VkReturn);
    EXPECT_EQ(lines.text(second, colAmount), QStringLiteral("1800"));
    EXPECT_EQ(shown(form, 8), parts + 1800);
    EXPECT_EQ(shown(form, 7), work + rate * 1.5);
    // The voucher's sales total is the classes' sums less their discounts.
    EXPECT_EQ(gv::vb::cdbl(gcolDenBase->GetValue(u"TDenBase-UriKei")),
              shown(form, 7) + shown(form, 8) - shown(form, 9));
}

// Twenty digits and Enter in every number cell of a new voucher's line: each cell takes only the
// digits its stored column holds, and the voucher goes on (its grid paints every cell). Twenty
// digits that reach the editor all the same (put there by code) make one message on Enter,
// written to Error.log, and the voucher still goes on.
TEST(LinesEndToEnd, TwentyDigitsAndEnterInEveryNumberCellLeaveTheVoucherWorking) {
    testing::VoucherFixture fixture;
    QTemporaryDir logDir;
    ctrace().setLogPath(logDir.filePath(QStringLiteral("Error.log")));
    const gv::ui::EventErrorWriter previous = gv::ui::setEventErrorWriter({});
    installEventErrorLog();
    const auto restore = qScopeGuard([&] {
        gv::ui::setEventErrorWriter(previous);
        releaseCtrace();
    });
    const auto loggedErrors = [&] {
        QFile log(logDir.filePath(QStringLiteral("Error.log")));
        return log.open(QIODevice::ReadOnly)
                   ? int(gv::sjis::decode(log.readAll()).count(QStringLiteral("オーバーフローしました。")))
                   : 0;
    };
    FQV2XD122* opened = fixture.open(2, 0, 1, 1001);
    ASSERT_NE(opened, nullptr);
    FQV2XD122& form = *opened;
    gv::ui::Grid& lines = *form.vsDenpyo();
    const int row = FindFirstEmptyLine(lines);
    ASSERT_GT(row, 1);
    const QString twenty = QStringLiteral("12345678901234567890");

    const struct {
        int col;
        int held;
        QString name;
    } digits[] = {{colQuantity, 8, QStringLiteral("数量")},
                  {colUnitPrice, 12, QStringLiteral("単価")},
                  {colAmount, 12, QStringLiteral("金額")},
                  {colCostUnit, 12, QStringLiteral("原単価")},
                  {colCost, 12, QStringLiteral("原価")}};
    for (const auto& [col, held, name] : digits) {
        SCOPED_TRACE(col);
        fixture.env.clickCell(&lines, row, col);
        ASSERT_TRUE(lines.Editing());
        fixture.env.type(twenty);
        EXPECT_EQ(lines.EditText(), twenty.left(held));
        fixture.env.answer(gv::ui::Answer::Ok);
        fixture.env.press(gv::ui::VkReturn);
        // Too large for the line: put back, saying why.
        ASSERT_EQ(fixture.env.messages().size(), 1);
        EXPECT_TRUE(
            fixture.env.messages()[0].text.startsWith(QStringLiteral("「%1」に入力できるのは").arg(name)))
            << fixture.env.messages()[0].text.toStdString();
        fixture.env.clearMessages();
        EXPECT_FALSE(lines.widget()->grab().isNull());
        EXPECT_TRUE(form.isShown());
    }

    fixture.env.clickCell(&lines, row, colQuantity);
    ASSERT_TRUE(lines.Editing());
    lines.setEditText(twenty);
    fixture.env.answer(gv::ui::Answer::Ok);
    fixture.env.press(gv::ui::VkReturn);
    ASSERT_EQ(fixture.env.messages().size(), 1);
    EXPECT_EQ(fixture.env.messages()[0].text,
              QStringLiteral("実行時エラー '6':\r\n\r\nオーバーフローしました。"));
    EXPECT_EQ(loggedErrors(), 1);
    // The grid paints the twenty digits as they stand, and the voucher takes the next entry.
    EXPECT_FALSE(lines.widget()->grab().isNull());
    fixture.env.clickCell(&lines, row, colQuantity);
    fixture.env.type(QStringLiteral("2"));
    fixture.env.press(gv::ui::VkReturn);
    EXPECT_EQ(lines.text(row, colQuantity), QStringLiteral("2.00"));
    EXPECT_EQ(fixture.env.messages().size(), 1);
}

// The window open now (the active form), as its class.
template <class Window>
Window& activeWindow(const QString& name) {
    auto* window = dynamic_cast<Window*>(gv::ui::Form::active());
    if (window == nullptr || window->name() != name) {
        throw std::runtime_error("no window " + name.toStdString());
    }
    return *window;
}

// From a stored voucher in the launcher's way: 履歴検索 lists the vehicle's earlier lines and
// brings a whole earlier voucher in; 定・作・部 brings a set job's lines; 鈑金明細 brings typed
// sheet-metal lines with the completion date, and the file it wrote stays for the save.
TEST(LinesEndToEnd, APersonReachesTheHistoryJobAndSheetMetalImports) {
    testing::VoucherFixture fixture;
    // The head office takes sheet-metal lines too.
    fixture.execute(QStringLiteral("UPDATE TSelfInfo SET [TSelfInfo-Env1054] = 1"));
    FQV2XD122* opened = openForEditing(fixture);
    ASSERT_NE(opened, nullptr);
    FQV2XD122& form = *opened;
    gv::ui::Grid& lines = *form.vsDenpyo();
    fixture.env.clickCell(&lines, 3, colName);

    // 履歴検索: voucher 51 of the same vehicle, as a whole.
    fixture.env.click(form.xCmdBtn1(3));
    auto& history = activeWindow<gv::outside::FQV2XD123>(QStringLiteral("FQV2XD123"));
    // It opens searching for the name of the line the person is on.
    EXPECT_EQ(history.xFSelKey()->Text(), QStringLiteral("ブレーキパッド交換（前）"));
    history.xFSelKey()->setText(QString());
    history.xCSelMode()->setListIndex(1);
    ASSERT_GT(history.search(), 0);
    const int earlier = history.vsList()->FindRow(QStringLiteral("51"), 1, 0);
    ASSERT_GT(earlier, 0);
    fixture.env.doubleClickCell(history.vsList(), earlier, 3);
    fixture.env.advance(1100);
    EXPECT_EQ(lines.text(3, colName), QStringLiteral("エンジンオイル交換"));
    EXPECT_EQ(lines.text(4, colName), QStringLiteral("エンジンオイル"));
    EXPECT_EQ(lines.text(5, colName), QStringLiteral("ブレーキパッド"));
    EXPECT_EQ(lines.text(6, colName), QStringLiteral("ブレーキパッド交換（前）"));
    EXPECT_EQ(lines.Row(), 6);

    // 定・作・部: set job 1, its four lines above the current line.
    fixture.env.click(form.xCmdBtn1(2));
    auto& jobs = activeWindow<gv::outside::FQV2XD123>(QStringLiteral("FQV2XD123"));
    EXPECT_TRUE(lines.ColHidden(colCode));
    jobs.xFSelKey()->setText(QString());
    jobs.xCSelMode()->setListIndex(2);
    ASSERT_GT(jobs.search(), 0);
    fixture.env.doubleClickCell(jobs.vsList(), 1, 2);
    fixture.env.advance(1100);
    const int set = lines.Row() - 4;
    EXPECT_EQ(lines.text(set, colName), QStringLiteral("エンジンオイル交換"));
    EXPECT_EQ(lines.cellBackColor(set, colCode), kLinkedSetColour);
    EXPECT_EQ(lines.text(set + 2, colName), QStringLiteral("廃油処理"));
    EXPECT_EQ(lines.text(set + 3, colName), QStringLiteral("パーツクリーナー"));
    EXPECT_EQ(lines.text(set + 3, colUnitPrice), QStringLiteral("450"));
    EXPECT_FALSE(lines.ColHidden(colCode));

    // 鈑金明細: a line typed in the input, with the completion date.
    const int last = FindFirstEmptyLine(lines) - 1;
    form.xCmdBtn_Click(7);
    fixture.env.advance(600);
    auto& sheetMetal = activeWindow<gv::outside::FQV2BKINPUT>(QStringLiteral("FQV2BKINPUT"));
    sheetMetal.vsLines()->setText(1, 2, QStringLiteral("フロントバンパー板金"));
    sheetMetal.vsLines()->setText(1, 5, QStringLiteral("45000"));
    sheetMetal.xFDate()->setText(QStringLiteral("2019/05/03"));
    fixture.env.click(sheetMetal.button(10));
    fixture.env.advance(1100);
    EXPECT_EQ(lines.text(last + 1, colName), QStringLiteral("フロントバンパー板金"));
    EXPECT_EQ(lines.text(last + 1, colAmount), QStringLiteral("45000"));
    EXPECT_EQ(gv::vb::clng(form.xNDate(11)->Value()), 1);  // 令和元年
    EXPECT_EQ(gv::vb::clng(form.xNDate(13)->Value()), 3);
    EXPECT_TRUE(form.mstrImportFile.startsWith(gv::outside::sheetMetalImportFolder()));
    EXPECT_TRUE(QFile::exists(form.mstrImportFile));
    QFile::remove(form.mstrImportFile);
}

// 定・作・部 on a line's name: one work item chosen with 選択 comes in above the line, and the
// code column, hidden while the picker is open, comes back with its width.
TEST(LinesEndToEnd, APersonPicksOneWorkItemAndTheCodeColumnComesBack) {
    testing::VoucherFixture fixture;
    FQV2XD122* opened = openForEditing(fixture);
    ASSERT_NE(opened, nullptr);
    FQV2XD122& form = *opened;
    gv::ui::Grid& lines = *form.vsDenpyo();
    fixture.env.clickCell(&lines, 2, colName);
    fixture.env.click(form.xCmdBtn1(2));
    auto& jobs = activeWindow<gv::outside::FQV2XD123>(QStringLiteral("FQV2XD123"));
    EXPECT_TRUE(lines.ColHidden(colCode));
    jobs.xCSelMode()->setListIndex(0);
    ASSERT_GT(jobs.search(), 1);
    const int item = jobs.vsList()->FindRow(QStringLiteral("102"), 1, 1);
    ASSERT_GT(item, 0);
    fixture.env.clickCell(jobs.vsList(), item, 2);
    fixture.env.click(jobs.button(10));
    fixture.env.advance(1100);
    EXPECT_EQ(lines.text(2, colName), QStringLiteral("オイルフィルタ交換"));
    EXPECT_EQ(lines.text(3, colName), QStringLiteral("エンジンオイル交換"));
    EXPECT_FALSE(lines.ColHidden(colCode));
    EXPECT_FALSE(static_cast<QTableView*>(lines.widget())->isColumnHidden(colCode));
    EXPECT_EQ(lines.text(2, colCode), QStringLiteral("102"));
}

}  // namespace
}  // namespace garavio::voucher
