/*
 * Prints the stored sample layout 681001 through a fake print system and checks what comes out.
 * SetUp prepares a layout database in a temporary folder and reads its header and rows into the
 * layout. A test then fills rows, or spoils stored values and reads them again, before it makes
 * the report and prints it. The fake's job list and the recorded operator messages tell a finished
 * print from a refused one.
 */
#include "prints/template/layout_report.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "foundation/ctrace.h"
#include "platform/db/connection.h"
#include "platform/report/paint.h"
#include "platform/report/preview.h"
#include "platform/report/report.h"
#include "platform/report/testing/fake_print_system.h"
#include "platform/report/testing/pdf_probe.h"
#include "platform/ui/testing/test_env.h"
#include "platform/values/operator_box.h"
#include "schema/layout_database.h"

namespace garavio::prints {
namespace {

// Installs itself as the one operator box for its lifetime, so messages are collected here instead
// of being shown. A second instance alive at the same time would replace it.
class Boxes : public gv::OperatorBox {
  public:
    Boxes() { gv::setOperatorBox(this); }
    ~Boxes() override { gv::setOperatorBox(nullptr); }
    void show(const gv::OperatorMessage& message) override { texts << message.text; }
    QStringList texts;
};

class SampleStatement : public ::testing::Test {
  protected:
    // The log path is set first, so that anything logged while the database is prepared and read
    // lands in the temporary folder.
    void SetUp() override {
        ctrace().setLogPath(dir.filePath(u"Error.log"_qs));
        ASSERT_TRUE(gv::schema::prepareLayoutDatabase(dir.filePath(u"layout.db"_qs)));
        connection.open(dir.filePath(u"layout.db"_qs));
        layout.ReadPrtPositIdx(connection, 681001);
        layout.ReadPrtPositDat(connection, 681001);
    }
    void TearDown() override { releaseCtrace(); }
    // The printer is passed as a function. It captures the name by value, because the function may
    // be called after the argument is gone.
    std::unique_ptr<gv::report::Report> report(const QString& device) {
        return MakeLayoutReport(
            layout, LayoutBuild{.moduleName = u"ARQV2XD681001"_qs}, [device] { return device; },
            gv::ui::Rect{});
    }

    // Members are destroyed in reverse order: the connection closes before its folder is removed,
    // and the UI environment outlives everything that uses it.
    gv::ui::test::TestEnv env;
    QTemporaryDir dir;
    gv::db::Connection connection;
    PrintLayout layout;
    Boxes boxes;
    gv::report::testing::FakePrintSystem printers{{u"A"_qs, u"B"_qs, u"C"_qs}, u"B"_qs};
};

TEST_F(SampleStatement, PrintsOnePageOnTheDeviceShownAtTheRowsPositions) {
    layout.rows().setRow(u"4"_qs, u"品川 500 あ1234"_qs);
    layout.rows().setRow(u"22"_qs, u"自賠責保険料"_qs);
    // Value and text are given separately; the text, with its separators, is what the sheet shows.
    layout.rows().setRow(u"135"_qs, gv::Value(1234567), u"1,234,567"_qs);
    auto printed = report(u"A"_qs);
    printed->printDirect();
    ASSERT_EQ(printers.jobs().size(), 1u);
    EXPECT_EQ(printers.jobs()[0].queue, u"A");
    EXPECT_EQ(printers.jobs()[0].pages, 1);
    EXPECT_TRUE(boxes.texts.isEmpty());
    EXPECT_EQ(printed->Caption, u"諸費用計算書");

    const QString pdf = dir.filePath(u"statement.pdf"_qs);
    gv::report::writePdf(printed->document(), pdf);
    const auto info = gv::report::testing::pdfInfo(pdf);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->pages, 1);
    // An A4 sheet of 210 x 297 mm is 595.3 x 841.9 points.
    EXPECT_NEAR(info->widthPt, 595, 1);
    EXPECT_NEAR(info->heightPt, 842, 1);
    EXPECT_TRUE(gv::report::testing::pdfFonts(pdf).contains(u"Noto"_qs));
    const QString text = gv::report::testing::pdfText(pdf);
    for (const QString& expected : {u"自賠責保険料"_qs, u"1,234,567"_qs, u"諸 費 用 計 算 書"_qs}) {
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
    }
    // The total written out lies where its row is stored (150 mm, 192 mm less the 1 mm offset).
    const gv::report::TextItem* total =
        gv::report::testing::textItem(printed->document().pages[0], u"Field135_0"_qs);
    ASSERT_NE(total, nullptr);
    // Half a twip is less than a hundredth of a millimetre, so this leaves room for rounding only.
    EXPECT_NEAR(total->rect.left(), 150 * kMmToTwips, 0.5);
    EXPECT_NEAR(total->rect.top(), (192 - 1) * kMmToTwips, 0.5);
    // Without this flag the loop would pass unnoticed if the amount were missing from the PDF.
    bool found = false;
    for (const auto& word : gv::report::testing::pdfWords(pdf)) {
        if (word.text == u"1,234,567") {
            found = true;
            // poppler's word box spans the font's ascent and descent, taller than the row's box.
            const QRectF box = gv::report::testing::pointsOf(total->rect, 1);
            // The word may begin from 0 to 2 points right of the box's left edge.
            EXPECT_NEAR(word.box.left(), box.left() + 1, 1);
            EXPECT_TRUE(box.contains(word.box.center()));
        }
    }
    EXPECT_TRUE(found);
    gv::report::testing::savePageImages(pdf, u"cost-statement-sample"_qs);
}

TEST_F(SampleStatement, ALayoutThatDidNotBuildIsNeitherPrintedNorShown) {
    connection.executeNative(u"UPDATE PrtPositIdx SET [PosIdx-LblHeight] = NULL"_qs);
    // The layout still holds the header read in SetUp, so the change in the database counts only
    // after this second read.
    layout.ReadPrtPositIdx(connection, 681001);
    auto printed = report(u"A"_qs);
    printed->printDirect();
    EXPECT_TRUE(printers.jobs().empty());
    EXPECT_EQ(boxes.texts.size(), 1);
    printed->show();
    // Either outcome is accepted: no preview was made, or one exists but is not on the screen.
    EXPECT_TRUE(printed->preview() == nullptr || !printed->preview()->isShown());
}

// A layout value that does not convert stops the print at the first such row with one message
// naming the layout and the row: each row said so in a box of its own, then a blank page printed.
TEST_F(SampleStatement, AValueThatDoesNotConvertStopsThePrintAtItsFirstRowWithOneMessage) {
    // Two different faults are stored: a font size on the rows from 5001 and a position on row 4.
    // Rows are taken in number order, so the single message must name row 4 and its top, not a
    // font size.
    connection.executeNative(
        u"UPDATE PrtPositDat SET [PosDat-FontSize]='abc' WHERE [PosDat-Code]=681001 AND [PosDat-No]>=5001;"
        "UPDATE PrtPositDat SET [PosDat-Top]=1e300 WHERE [PosDat-Code]=681001 AND [PosDat-No]=4"_qs);
    layout.ReadPrtPositDat(connection, 681001);
    auto printed = report(u"A"_qs);
    printed->printDirect();
    EXPECT_TRUE(printers.jobs().empty());
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(
        boxes.texts[0].contains(u"印刷レイアウト 681001「諸費用計算書」の項目 4 は印刷できません。"_qs))
        << boxes.texts[0].toStdString();
    EXPECT_TRUE(boxes.texts[0].contains(u"位置（PosDat-Top）"_qs)) << boxes.texts[0].toStdString();
}

}  // namespace
}  // namespace garavio::prints
