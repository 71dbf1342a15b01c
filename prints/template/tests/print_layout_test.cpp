#include "prints/template/print_layout.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "foundation/ctrace.h"
#include "platform/db/connection.h"
#include "platform/db/testing/statement_faults.h"
#include "platform/report/report.h"
#include "platform/values/operator_box.h"
#include "platform/values/sjis.h"
#include "schema/layout_database.h"

namespace garavio::prints {
namespace {

class RecordedBoxes : public gv::OperatorBox {
  public:
    RecordedBoxes() { gv::setOperatorBox(this); }
    ~RecordedBoxes() override { gv::setOperatorBox(nullptr); }
    void show(const gv::OperatorMessage& message) override { texts << message.text; }
    QStringList texts;
};

// A layout database in a temporary folder, with the tables and no rows.
class LayoutDb : public ::testing::Test {
  protected:
    void SetUp() override {
        ctrace().setLogPath(dir.filePath(u"Error.log"_qs));
        connection.open(dir.filePath(u"layout.db"_qs), gv::db::Connection::Options{false, true});
        gv::schema::createLayoutTables(connection);
    }
    void TearDown() override { releaseCtrace(); }

    // Header 601: A4 portrait, margins top/bottom 10, left/right 15, corrections 0.5 / -0.5.
    void header(const QString& lblHeight = u"0"_qs) {
        connection.executeNative(
            u"INSERT INTO PrtPositIdx VALUES (601, '納付書', 9, 1, 10, 10, 15, 15, 0.5, -0.5, %1, 3);"_qs.arg(
                lblHeight));
    }
    // A row: number, font size, bold, italic, line count, length, top, left, text.
    void row(int no, const QString& size, const QString& bold = u"0"_qs, const QString& italic = u"0"_qs,
             int line = 1, int len = 20, double top = 50, double left = 30, const QString& text = {}) {
        connection.executeNative(
            u"INSERT INTO PrtPositDat VALUES (601, %1, 0, NULL, %2, %3, %4, %5, %6, %7, %8, "
            "'%9', '', '');"_qs.arg(no)
                .arg(size, bold, italic)
                .arg(line)
                .arg(len)
                .arg(top)
                .arg(left)
                .arg(text));
    }
    PrintLayout read() {
        PrintLayout layout;
        layout.ReadPrtPositIdx(connection, 601);
        layout.ReadPrtPositDat(connection, 601);
        return layout;
    }
    std::int32_t build(gv::report::Report& report, const PrintLayout& layout) {
        return SetPrnLayout(report, layout, LayoutBuild{.moduleName = u"ARQV2XD601003"_qs});
    }
    static gv::report::Design emptyDesign() {
        gv::report::Design design;
        design.sections = {{u"Detail"_qs, 0}};
        return design;
    }

    QTemporaryDir dir;
    gv::db::Connection connection;
    RecordedBoxes boxes;
};

TEST_F(LayoutDb, ReadsOverTheLayoutConnectionWithTheExactTextsAndOrdersTheRows) {
    header();
    row(17, u"10"_qs);
    row(5, u"10"_qs);
    row(9, u"10"_qs);
    gv::db::testing::StatementFaults statements(connection);
    const PrintLayout layout = read();
    EXPECT_EQ(statements.texts(),
              (QStringList{u"SELECT * FROM PrtPositIdx WHERE [PosIdx-Code]=601"_qs,
                           u"SELECT * FROM PrtPositDat WHERE [PosDat-Code]=601 ORDER BY [PosDat-No]"_qs}));
    ASSERT_EQ(layout.rows().rowCount(), 3);
    EXPECT_EQ(layout.rows().cell(1, u"PosDat-No"_qs).text, u"5");
    EXPECT_EQ(layout.rows().cell(3, u"posdat-no"_qs).text, u"17");
    EXPECT_EQ(layout.header(u"PosIdx-Name"_qs).toString(), u"納付書");
}

TEST_F(LayoutDb, BuildsOneFieldPerRowPlacedAndSizedFromIt) {
    header();
    row(5, u"10.5"_qs);                                                                // 230 x 2314.2
    row(17, u"8"_qs, u"1"_qs, u"1"_qs, 1, 10);                                         // 1181.7
    row(18, u"10"_qs, u"1"_qs, u"1"_qs, 1, 10);                                        // 1401.7
    row(19, u"8.99"_qs, u"0"_qs, u"0"_qs, 1, 10);                                      // small-font allowance
    row(20, u"9"_qs, u"0"_qs, u"0"_qs, 1, 10);                                         // none
    row(21, u"10"_qs, u"NULL"_qs, u"0"_qs, 2, 6, 50, 30, u"あいうえ\r\nかきくけ"_qs);  // bold, two lines
    row(1002, u"10"_qs);
    row(1003, u"10"_qs);
    row(1012, u"10"_qs);
    row(1013, u"10"_qs);
    gv::report::Report report(emptyDesign());
    ASSERT_EQ(build(report, read()), 0);
    EXPECT_TRUE(boxes.texts.isEmpty());
    EXPECT_EQ(report.Caption, u"納付書");
    EXPECT_EQ(report.Tag, u"納付書");
    const gv::report::Section& detail = report.section(u"Detail"_qs);
    // A4 16838 x 11906 twips less 10 + 10 and 15 + 15 mm.
    EXPECT_NEAR(detail.Height, 16838 - 1134, 0.01);
    EXPECT_NEAR(report.PrintWidth, 11906 - 1701, 0.01);
    ASSERT_EQ(detail.controls().size(), 10u);
    EXPECT_EQ(detail.controls()[0]->name(), u"Field5_0");
    EXPECT_EQ(detail.controls()[1]->name(), u"Field17_0");

    const auto* f5 = detail.control(u"Field5_0"_qs);
    EXPECT_NEAR(f5->Height, 230, 0.01);
    EXPECT_NEAR(f5->Width, 2314.2, 0.01);
    EXPECT_NEAR(f5->Top, 2239.65, 0.01);  // (50 - 1 - 10 + 0.5) mm
    EXPECT_NEAR(f5->Left, 822.15, 0.01);  // (30 - 15 - 0.5) mm
    EXPECT_EQ(f5->font.name, kDefaultLayoutFont);
    EXPECT_FALSE(f5->font.bold);
    EXPECT_NEAR(detail.control(u"Field17_0"_qs)->Width, 1181.7, 0.01);
    EXPECT_NEAR(detail.control(u"Field18_0"_qs)->Width, 1401.7, 0.01);
    EXPECT_NEAR(detail.control(u"Field19_0"_qs)->Width, 8.99 * 110 + 8.99 * 5 + 56.7 + 20, 0.01);
    EXPECT_NEAR(detail.control(u"Field20_0"_qs)->Width, 9 * 110 + 45 + 56.7, 0.01);

    const auto* f21 = detail.control(u"Field21_0"_qs);
    EXPECT_TRUE(f21->font.bold);
    EXPECT_NEAR(f21->Height, 440, 0.01);
    EXPECT_TRUE(f21->recorded(u"MultiLine"_qs).toBool());
    EXPECT_EQ(f21->Text, u"あいう\r\nかきく");

    using gv::report::Alignment;
    EXPECT_EQ(detail.control(u"Field1002_0"_qs)->alignment, Alignment::Left);
    EXPECT_EQ(detail.control(u"Field1003_0"_qs)->alignment, Alignment::Right);
    EXPECT_EQ(detail.control(u"Field1012_0"_qs)->alignment, Alignment::Right);
    EXPECT_EQ(detail.control(u"Field1013_0"_qs)->alignment, Alignment::Left);
}

// A row that fails stops the layout there with one message (the rows after it were each told in
// a box of their own, then the page printed without them); so does a Null label height.
TEST_F(LayoutDb, ARowThatFailsStopsTheLayoutAndSoDoesANullLabelHeight) {
    header();
    row(1, u"10"_qs, u"0"_qs, u"0"_qs, 1, 20, 50, 30, u"一"_qs);
    row(2, u"NULL"_qs, u"0"_qs, u"0"_qs, 1, 20, 60, 30, u"二"_qs);
    row(3, u"NULL"_qs, u"0"_qs, u"0"_qs, 1, 20, 70, 30, u"三"_qs);
    {
        gv::report::Report report(emptyDesign());
        EXPECT_LT(build(report, read()), 0);
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_TRUE(boxes.texts[0].contains(u"印刷レイアウト 601「納付書」の項目 2 は印刷できません。"_qs))
            << boxes.texts[0].toStdString();
        EXPECT_EQ(report.section(u"Detail"_qs).control(u"Field3_0"_qs), nullptr);
    }
    boxes.texts.clear();
    connection.executeNative(u"UPDATE PrtPositIdx SET [PosIdx-LblHeight] = NULL"_qs);
    gv::report::Report report(emptyDesign());
    EXPECT_LT(build(report, read()), 0);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].contains(u"LINE：1列:3"_qs)) << boxes.texts[0].toStdString();
    for (const auto& c : report.section(u"Detail"_qs).controls()) {
        EXPECT_TRUE(c->Text.isEmpty());
    }
}

// A row the print cannot draw stops the layout with one message naming the layout, the row and
// the value: the page came out blank and was reported as printed.
TEST_F(LayoutDb, ARowThePrintCannotDrawIsRefusedNamingTheLayoutAndRow) {
    struct Case {
        const char* name;
        QString size;
        int line;
        int len;
        QString said;  // empty: drawn
        double top = 60;
    };
    const Case cases[] = {
        {"negative size", u"-5"_qs, 1, 20, u"文字サイズ（PosDat-FontSize）が -5 です"_qs},
        {"size 0", u"0"_qs, 1, 20, u"文字サイズ（PosDat-FontSize）が 0 です"_qs},
        {"size past the sheet", u"5000"_qs, 1, 20, u"文字サイズ（PosDat-FontSize）が 5000 です"_qs},
        {"size not a number", u"'abc'"_qs, 1, 20, u"文字サイズ（PosDat-FontSize）が abc です。数値で"_qs},
        {"no size", u"NULL"_qs, 1, 20, u"文字サイズ（PosDat-FontSize）が 空 です。数値で"_qs},
        {"negative length", u"10"_qs, 1, -32768, u"長さ（PosDat-Len）が -32768 です"_qs},
        {"negative lines", u"10"_qs, -1, 20, u"行数（PosDat-Line）が -1 です"_qs},
        {"top past any sheet", u"10"_qs, 1, 20, u"位置（PosDat-Top）が "_qs, 1e300},
        {"smallest size, no length", u"1"_qs, 0, 0, {}},
        {"above the sheet's top", u"10"_qs, 1, 20, {}, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        connection.executeNative(u"DELETE FROM PrtPositIdx; DELETE FROM PrtPositDat;"_qs);
        boxes.texts.clear();
        header();
        row(1, u"10"_qs, u"0"_qs, u"0"_qs, 1, 20, 50, 30, u"一"_qs);
        row(7, c.size, u"0"_qs, u"0"_qs, c.line, c.len, c.top, 30, u"二"_qs);
        if (!c.said.isEmpty()) {
            // A later row that cannot be drawn either is not reached: one message in all.
            row(9, u"'x'"_qs, u"0"_qs, u"0"_qs, 1, 20, 70, 30, u"三"_qs);
        }
        gv::report::Report report(emptyDesign());
        if (c.said.isEmpty()) {
            EXPECT_EQ(build(report, read()), 0);
            EXPECT_TRUE(boxes.texts.isEmpty());
            continue;
        }
        EXPECT_LT(build(report, read()), 0);
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_TRUE(boxes.texts[0].contains(u"印刷レイアウト 601「納付書」の項目 7 は印刷できません。"_qs))
            << boxes.texts[0].toStdString();
        EXPECT_TRUE(boxes.texts[0].contains(c.said)) << boxes.texts[0].toStdString();
    }
}

// A text far longer than its box can show is cut to what the box could hold on the sheet: a
// megabyte of fixed text took most of a minute to set in lines only to be cut at the box.
TEST_F(LayoutDb, ATextIsCutToWhatItsBoxCouldShowOnTheSheet) {
    header();
    const QString huge(1024 * 1024, u'x');
    row(1, u"10"_qs, u"0"_qs, u"0"_qs, 1, 20, 50, 30, huge);
    row(2, u"10"_qs, u"0"_qs, u"0"_qs, 1, 32767, 60, 30, huge);
    row(3, u"10"_qs, u"0"_qs, u"0"_qs, 1, 20, 70, 30, u"請求金額 ¥12,345"_qs);
    gv::report::Report report(emptyDesign());
    ASSERT_EQ(build(report, read()), 0);
    const auto& detail = report.section(u"Detail"_qs);
    const qsizetype one = detail.control(u"Field1_0"_qs)->Text.size();
    const qsizetype wide = detail.control(u"Field2_0"_qs)->Text.size();
    // One line of 10 points, which a long text is shrunk from down to 6 (a character at least 24
    // twips wide): the box is 2,206.7 twips wide, the sheet 11,906; room is left for a second line
    // the box might begin.
    EXPECT_GE(one, 2206 / 24);
    EXPECT_LE(one, 2 * (2206 / 24 + 4));
    EXPECT_GE(wide, 11906 / 24);
    EXPECT_LE(wide, 2 * (11906 / 24 + 4));
    EXPECT_EQ(detail.control(u"Field3_0"_qs)->Text, u"請求金額 ¥12,345");
}

TEST_F(LayoutDb, ALayoutWithoutRowsFailsAndAMissingHeaderFailsAtThePaper) {
    {
        header();
        gv::report::Report report(emptyDesign());
        EXPECT_LT(build(report, read()), 0);
    }
    connection.executeNative(u"DELETE FROM PrtPositIdx"_qs);
    row(1, u"10"_qs);
    gv::report::Report report(emptyDesign());
    EXPECT_LT(build(report, read()), 0);
    EXPECT_TRUE(report.section(u"Detail"_qs).controls().empty());
    EXPECT_EQ(boxes.texts.size(), 2);
}

// A row whose set-up fails is logged under the report's name with the marks its set-up reached,
// and stops the build with one message; the weight-tax form's report leaves the font step
// unmarked.
TEST_F(LayoutDb, AFailedRowIsReportedUnderTheReportsNameWithTheMarksItsSetUpReached) {
    header();
    // A vertical correction that is no number: the set-up stops at the row's top.
    connection.executeNative(u"UPDATE PrtPositIdx SET [PosIdx-CorrectV]='abc'"_qs);
    row(1003, u"10"_qs);
    row(1004, u"10"_qs);
    struct Case {
        bool markFontStep;
        const char* marks;
    };
    for (const Case c : {Case{true, "SEQ:100→200→300→600→700→800→900→1000→1100→1200"},
                         Case{false, "SEQ:100→200→600→700→800→900→1000→1100→1200"}}) {
        SCOPED_TRACE(c.marks);
        QFile::remove(dir.filePath(u"Error.log"_qs));
        boxes.texts.clear();
        gv::report::Report report(emptyDesign());
        EXPECT_EQ(
            SetPrnLayout(report, read(),
                         LayoutBuild{.moduleName = u"ARQV2XD601003"_qs, .markFontStep = c.markFontStep}),
            -13);
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_TRUE(boxes.texts[0].contains(u"印刷レイアウト 601「納付書」の項目 1003 は印刷できません。"_qs))
            << boxes.texts[0].toStdString();
        QFile log(dir.filePath(u"Error.log"_qs));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        const QString written = gv::sjis::decode(log.readAll());
        EXPECT_TRUE(written.contains(u"ARQV2XD601003->SetFieldProperty"_qs)) << written.toStdString();
        EXPECT_TRUE(written.contains(QString::fromUtf8(c.marks))) << written.toStdString();
    }
}

TEST_F(LayoutDb, SetRowWritesTheNamedRowOnlyAndASecondReadStartsFromTheStoredText) {
    header();
    row(121, u"10"_qs, u"0"_qs, u"0"_qs, 1, 20, 50, 30, u"固定"_qs);
    row(135, u"10"_qs);
    PrintLayout layout = read();
    layout.rows().setRow(u"122"_qs, u"x"_qs);  // not in the layout: nothing happens
    layout.rows().setRow(u"135"_qs, gv::Value(1234567), layoutAmountText(1234567));
    EXPECT_EQ(layout.rows().cell(2, u"PosDat-FixData"_qs).text, u"1,234,567");
    EXPECT_EQ(layout.rows().cell(2, u"PosDat-FixData"_qs).value.toInt(), 1234567);
    EXPECT_EQ(layout.rows().cell(1, u"PosDat-FixData"_qs).text, u"固定");
    EXPECT_EQ(read().rows().cell(2, u"PosDat-FixData"_qs).text, u"");
}

TEST(LayoutAmountText, SeparatesThousandsBlanksZeroAndKeepsTheMinus) {
    const std::pair<gv::Value, QString> cases[] = {
        {gv::Value(1234567), u"1,234,567"_qs}, {gv::Value(0), u""_qs},
        {gv::Value(-500), u"-500"_qs},         {gv::Value(-1234), u"-1,234"_qs},
        {gv::Value(999), u"999"_qs},           {gv::Value(u"12,345"_qs), u"12,345"_qs},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(layoutAmountText(value), text) << value.toString().toStdString();
    }
}

TEST(SampleLayouts, AreAddedOncePerMissingNumberAndStoredRowsAreKept) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"DataBase/layout.db"_qs);
    ASSERT_TRUE(gv::schema::prepareLayoutDatabase(path));
    gv::db::Connection connection;
    connection.open(path);
    connection.executeNative(
        u"UPDATE PrtPositDat SET [PosDat-FixData]='店の' WHERE [PosDat-Code]=681001 AND [PosDat-No]=5001"_qs);
    EXPECT_EQ(gv::schema::addSampleLayouts(connection), 0);
    PrintLayout layout;
    layout.ReadPrtPositIdx(connection, 681001);
    layout.ReadPrtPositDat(connection, 681001);
    EXPECT_EQ(layout.rows().cell(layout.rows().findRow(u"5001"_qs), u"PosDat-FixData"_qs).text, u"店の");
    // Every row the statement fills is on the sample sheet, and the sheet builds without a fault.
    for (int no : {1, 4, 16, 21, 22, 24, 29, 115, 120, 121, 122, 135}) {
        EXPECT_GT(layout.rows().findRow(QString::number(no)), 0) << no;
    }
    RecordedBoxes boxes;
    gv::report::Design design;
    design.sections = {{u"Detail"_qs, 0}};
    gv::report::Report report(design);
    EXPECT_EQ(SetPrnLayout(report, layout, LayoutBuild{.moduleName = u"ARQV2XD681001"_qs}), 0);
    EXPECT_TRUE(boxes.texts.isEmpty());
    EXPECT_EQ(report.Caption, u"諸費用計算書");
}

// On the sample cost statement each printed row reads under the caption of what it holds: the
// caption nearest on its left on the same line.
TEST(SampleLayouts, CaptionTheCostStatementsVehicleRowsForWhatTheyHold) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"DataBase/layout.db"_qs);
    ASSERT_TRUE(gv::schema::prepareLayoutDatabase(path));
    gv::db::Connection connection;
    connection.open(path);
    PrintLayout layout;
    layout.ReadPrtPositDat(connection, 681001);
    LayoutRows& rows = layout.rows();
    auto number = [&rows](int row, const QString& column) { return rows.cell(row, column).value.toDouble(); };
    auto captionBefore = [&](int no) {
        const int row = rows.findRow(QString::number(no));
        QString caption;
        double nearest = -1;
        for (int r = 1; r <= rows.rowCount(); ++r) {
            if (number(r, u"PosDat-No"_qs) >= 5001 &&
                number(r, u"PosDat-Top"_qs) == number(row, u"PosDat-Top"_qs) &&
                number(r, u"PosDat-Left"_qs) < number(row, u"PosDat-Left"_qs) &&
                number(r, u"PosDat-Left"_qs) > nearest) {
                nearest = number(r, u"PosDat-Left"_qs);
                caption = rows.cell(r, u"PosDat-FixData"_qs).text;
            }
        }
        return caption;
    };
    EXPECT_EQ(captionBefore(5), u"車名");  // the maker
    EXPECT_EQ(captionBefore(6), u"車種");  // the model, no type designation
}

}  // namespace
}  // namespace garavio::prints
