// The sheet-metal input's stand-in: typed lines into the import grid, the completion date, the
// mileage and a cost into the voucher's records, the import file it writes, and its cancel.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>

#include <memory>

#include "outside/cqv2bkinput.h"
#include "outside/entry_registry.h"
#include "outside/fqv2bkinput.h"
#include "platform/db/recordset.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/field.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/num.h"
#include "platform/ui/testing/test_env.h"
#include "platform/values/oa_date.h"
#include "platform/values/run_time_error.h"
#include "platform/values/vb.h"
#include "schema/testing/workstation.h"

namespace gv::outside {
namespace {

// Columns of the voucher's import grid the input fills.
enum Col {
    colKind = 1,
    colCode = 2,
    colName = 5,
    colClass = 6,
    colSumCode = 7,
    colQuantity = 9,
    colUnitPrice = 10,
    colAmount = 11
};

// One typed line, its members in the order of the input grid's columns 1 to 5. All are text, so a
// test can also type something that is no number, such as 二万 for an amount.
struct Typed {
    QString kind;
    QString name;
    QString quantity;
    QString unitPrice;
    QString amount;
};

class SheetMetalStandIn : public ::testing::Test {
  protected:
    // Everything the input works with is built and handed over before show(0), so each test starts
    // with an open window.
    void SetUp() override {
        // Each row holds a class name, its code and its sum code. The first row is the one the
        // input picks: a 作業 line comes out as 鈑金 with class data 7 and sum code 3.
        fillClasses(workClasses, {{QStringLiteral("鈑金"), QStringLiteral("7"), QStringLiteral("3")},
                                  {QStringLiteral("一般整備"), QStringLiteral("1"), QStringLiteral("1")}});
        fillClasses(partsClasses, {{QStringLiteral("部品"), QStringLiteral("1"), QStringLiteral("11")}});
        importGrid.setCols(27);
        // Just the heading row, so the first line taken over lands in row 1.
        importGrid.setRows(1);
        // The tests read the input's changes back through these same two handles, without querying
        // again.
        header = workstation.record(u"SELECT * FROM TDenBaseInfo WHERE [TDenBase-No] = 101");
        costs = workstation.record(u"SELECT * FROM TDenHiyoInfo WHERE [TDenHiyo-No] = 101");
        input = createEntryObject<SheetMetalLibrary>(QStringLiteral("QV2BKINPUT"));
        QObject::connect(input.get(), &SheetMetalLibrary::TerminateForm,
                         [this](bool selected, bool replace, const QString& file) {
                             // The flags print as 1 or 0: "1 0" is taken without replacing, "1 1"
                             // taken with replacing, "0 0" cancelled.
                             answers << QStringLiteral("%1 %2").arg(selected).arg(replace);
                             importFile = file;
                         });
        QObject* const owner = &voucher;
        input->hand(QStringLiteral("OwnerForm"), QVariant::fromValue(owner));
        input->hand(QStringLiteral("WorkClasses"), QVariant::fromValue<QObject*>(&workClasses));
        input->hand(QStringLiteral("PartsClasses"), QVariant::fromValue<QObject*>(&partsClasses));
        input->hand(QStringLiteral("ImportGrid"), QVariant::fromValue<QObject*>(&importGrid));
        input->hand(QStringLiteral("DenBase"), QVariant::fromValue(header));
        input->hand(QStringLiteral("DenHiyo"), QVariant::fromValue(costs));
        input->hand(QStringLiteral("TitleName1"), QStringLiteral("本店 "));
        input->hand(QStringLiteral("TitleName3"), QStringLiteral("Garavio"));
        // Noted before the window opens, so that TearDown can tell the files a test added from
        // those already in the folder and delete just the new ones.
        filesBefore = importFiles();
        ASSERT_TRUE(input->show(0));
    }
    void TearDown() override {
        for (const QString& file : importFiles()) {
            if (!filesBefore.contains(file)) {
                QFile::remove(QDir(sheetMetalImportFolder()).filePath(file));
            }
        }
    }

    // Fills a class list from row 0, with no heading row. Each entry of rows needs three cells,
    // since the inner loop reads indexes 0 to 2 without a check.
    static void fillClasses(gv::ui::Grid& list, const QList<QStringList>& rows) {
        list.setCols(3);
        list.setRows(int(rows.size()));
        for (int row = 0; row < rows.size(); ++row) {
            for (int col = 0; col < 3; ++col) {
                list.setText(row, col, rows[row][col]);
            }
        }
    }
    static QStringList importFiles() { return QDir(sheetMetalImportFolder()).entryList(QDir::Files); }

    // Needs an open window: the pointer is followed without a check, and the static casts rely on
    // the registry having made a CQV2BKINPUT.
    FQV2BKINPUT& window() { return *static_cast<FQV2BKINPUT*>(static_cast<CQV2BKINPUT&>(*input).window()); }
    // Writes all five cells, so a member left empty also clears what an earlier call typed in that
    // row. Column 0 is not touched, hence cells[col - 1].
    void type(int row, const Typed& line) {
        gv::ui::Grid& lines = *window().vsLines();
        const QString cells[] = {line.kind, line.name, line.quantity, line.unitPrice, line.amount};
        for (int col = 1; col <= 5; ++col) {
            lines.setText(row, col, cells[col - 1]);
        }
    }
    // Button 10 takes the typed lines over. On success the answer reaches answers and importFile
    // through TerminateForm.
    void take() { env.click(window().button(10)); }
    // Gives the displayed texts of a row. The code column is left out; the tests look at it, and
    // at the values stored behind the texts, through data().
    QStringList importRow(int row) {
        QStringList cells;
        for (int col : {colKind, colName, colClass, colSumCode, colQuantity, colUnitPrice, colAmount}) {
            cells << importGrid.text(row, col);
        }
        return cells;
    }

    gv::ui::test::TestEnv env;
    gv::schema::testing::Workstation workstation;
    gv::ui::Form voucher{QStringLiteral("FQV2XD122")};
    gv::ui::Grid workClasses;
    gv::ui::Grid partsClasses;
    gv::ui::Grid importGrid;
    Record header;
    Record costs;
    // Declared after the form, grids and records it is handed, so it is destroyed before them.
    std::unique_ptr<SheetMetalLibrary> input;
    QStringList answers;
    QString importFile;
    QStringList filesBefore;
};

TEST_F(SheetMetalStandIn, NamedLinesComeInTheImportGridInTheirKindsFirstClassAndInTheFile) {
    EXPECT_EQ(window().Caption(), QStringLiteral("本店 鈑金明細入力 - Garavio"));
    type(1,
         {QStringLiteral("作業"), QStringLiteral("フロントバンパー板金"), {}, {}, QStringLiteral("45000")});
    type(2,
         {QStringLiteral("作業"), {}, QStringLiteral("1"), {}, QStringLiteral("999")});  // no name: no line
    type(3, {QStringLiteral("部品"),
             QStringLiteral("バンパーカバー"),
             QStringLiteral("1"),
             QStringLiteral("30000"),
             {}});
    take();
    EXPECT_EQ(answers, QStringList({"1 0"}));
    ASSERT_EQ(importGrid.Rows(), 3);
    // Quantity and unit price were not typed and stay empty instead of becoming 0.
    EXPECT_EQ(importRow(1), QStringList({"作業", "フロントバンパー板金", "鈑金", "3", "", "", "45000"}));
    EXPECT_EQ(importRow(2), QStringList({"部品", "バンパーカバー", "部品", "11", "1", "30000", ""}));
    // The kind is shown as a word but stored as a number, 1 for 作業 and 2 for 部品.
    EXPECT_EQ(importGrid.data(1, colKind).toInt(), 1);
    EXPECT_EQ(importGrid.data(2, colKind).toInt(), 2);
    EXPECT_EQ(gv::vb::clng(importGrid.data(1, colClass)), 7);
    EXPECT_EQ(gv::vb::clng(importGrid.data(2, colUnitPrice)), 30000);
    EXPECT_EQ(gv::vb::clng(importGrid.data(1, colCode)), 0);

    // The file lies in the import folder the save deletes from, one line a row.
    ASSERT_FALSE(importFile.isEmpty());
    EXPECT_EQ(QFileInfo(importFile).absolutePath(), QDir(sheetMetalImportFolder()).absolutePath());
    QFile file(importFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    // Text mode reduces line ends to a single \n, and SkipEmptyParts drops the empty piece after
    // the last one. Empty cells keep their tabs: the first line has three in a row where quantity
    // and unit price are missing, and the second ends in one for its missing amount.
    EXPECT_EQ(QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts),
              QStringList({QStringLiteral("作業\tフロントバンパー板金\t\t\t45000"),
                           QStringLiteral("部品\tバンパーカバー\t1\t30000\t")}));
}

TEST_F(SheetMetalStandIn, TheReplaceBoxAsksForTheVouchersLinesToBeReplaced) {
    type(1, {QStringLiteral("作業"), QStringLiteral("ドア板金"), {}, {}, QStringLiteral("20000")});
    window().xCReplace()->setValue(1);
    importGrid.setRows(4);  // rows an earlier hand-over left
    take();
    EXPECT_EQ(answers, QStringList({"1 1"}));
    // The three old rows are gone and one new line follows the heading. Taking over refills the
    // grid from row 1 rather than adding below what is there.
    EXPECT_EQ(importGrid.Rows(), 2);
}

// The cases build on each other and must stay in this order. The first sets all three values, the
// second types just a date and the third nothing, so 12345 and 8000 have to survive from the first
// round, and 2020/12/01 from the second.
TEST_F(SheetMetalStandIn, OnlyWhatWasTypedChangesTheVouchersDateMileageAndCost) {
    struct Case {
        QString date;
        QString mileage;
        QString cost;
        QDate completed;
        double km;
        double gaku10;
    };
    // Read before the loop, as the first round overwrites these values in the same records.
    const gv::OaDate storedDate = gv::vb::cdate(header->GetValue(u"TDenBase-DeDT"));
    const double storedKm = gv::vb::cdbl(gv::vb::nz(header->GetValue(u"TDenBase-Km"), 0));
    const double storedCost = gv::vb::cdbl(gv::vb::nz(costs->GetValue(u"TDenHiyo-Gaku10"), 0));
    for (const Case& c : {Case{QStringLiteral("2019/5/3"), QStringLiteral("12345"), QStringLiteral("8000"),
                               QDate(2019, 5, 3), 12345, 8000},
                          Case{QStringLiteral("2020/12/01"), {}, {}, QDate(2020, 12, 1), 12345, 8000},
                          Case{{}, {}, {}, QDate(2020, 12, 1), 12345, 8000}}) {
        SCOPED_TRACE(c.date.toStdString());
        // SetUp has shown the window for the first round; the later rounds each follow a completed
        // take, so it is shown again here.
        if (!input->show(0)) {
            FAIL();
        }
        window().xFDate()->setText(c.date);
        // A field the case leaves empty is not touched at all; setting it to 0 would be typing a
        // value.
        if (!c.mileage.isEmpty()) {
            window().xNKm()->setValue(c.mileage.toInt());
        }
        if (!c.cost.isEmpty()) {
            window().xNCost()->setValue(c.cost.toInt());
        }
        take();
        EXPECT_EQ(gv::vb::cdate(header->GetValue(u"TDenBase-DeDT")).date(), c.completed);
        EXPECT_EQ(gv::vb::cdbl(header->GetValue(u"TDenBase-Km")), c.km);
        EXPECT_EQ(gv::vb::cdbl(costs->GetValue(u"TDenHiyo-Gaku10")), c.gaku10);
    }
    // Makes sure the sample data did not already hold the first case's values, in which case that
    // round would have proved nothing.
    EXPECT_NE(storedDate.date(), QDate(2019, 5, 3));
    EXPECT_NE(storedKm, 12345);
    EXPECT_NE(storedCost, 8000);
}

TEST_F(SheetMetalStandIn, ADateOrNumberThatIsNoneGetsAMessageAndTheWindowStays) {
    struct Case {
        QString date;
        Typed line;
        QString message;
    };
    // 来月 is no date at all, while 2019/13/1 has the right form but a thirteenth month. The third
    // case leaves the date empty and fails on its amount instead.
    for (const Case& c :
         {Case{QStringLiteral("来月"), {}, QStringLiteral("完成日を「年/月/日」で入力してください。")},
          Case{QStringLiteral("2019/13/1"), {}, QStringLiteral("完成日を「年/月/日」で入力してください。")},
          Case{{},
               {QStringLiteral("作業"), QStringLiteral("ドア板金"), {}, {}, QStringLiteral("二万")},
               QStringLiteral("数量・単価・金額は数字で入力してください。")}}) {
        SCOPED_TRACE(c.date.toStdString());
        window().xFDate()->setText(c.date);
        type(1, c.line);
        // The answer is queued before the click, because the message appears while the click is
        // being handled.
        env.answer(gv::ui::Answer::Ok);
        take();
        // Has to be an ASSERT: last() must not be called on an empty list.
        ASSERT_FALSE(env.messages().isEmpty());
        EXPECT_EQ(env.messages().last().text, c.message);
        EXPECT_TRUE(answers.isEmpty());
        EXPECT_NE(static_cast<CQV2BKINPUT&>(*input).window(), nullptr);
    }
    // A number without a name is no line, and nothing to check.
    window().xFDate()->setText(QString());
    type(1, {QStringLiteral("作業"), {}, {}, {}, QStringLiteral("二万")});
    take();
    // A take with no named line still answers as selected and leaves the grid with its heading
    // alone.
    EXPECT_EQ(answers, QStringList({"1 0"}));
    EXPECT_EQ(importGrid.Rows(), 1);
}

TEST_F(SheetMetalStandIn, BackTakesNothingAndWritesNoFile) {
    const QVariant date = header->GetValue(u"TDenBase-DeDT");
    type(1, {QStringLiteral("作業"), QStringLiteral("ドア板金"), {}, {}, QStringLiteral("20000")});
    window().xFDate()->setText(QStringLiteral("2019/5/3"));
    window().xNCost()->setValue(5000);
    // Two rows and a marker text show that going back leaves the import grid as it was, whereas a
    // take would have refilled it.
    importGrid.setRows(3);
    importGrid.setText(1, colName, QStringLiteral("held"));
    env.press(gv::ui::VkF12);
    EXPECT_EQ(answers, QStringList({"0 0"}));
    EXPECT_EQ(importFile, QString());
    EXPECT_EQ(importGrid.Rows(), 3);
    EXPECT_EQ(importGrid.text(1, colName), QStringLiteral("held"));
    EXPECT_EQ(header->GetValue(u"TDenBase-DeDT"), date);
    // The stored cost may be Null, which nz turns into 0 so that it can be compared as a number.
    EXPECT_NE(gv::vb::cdbl(gv::vb::nz(costs->GetValue(u"TDenHiyo-Gaku10"), 0)), 5000);
    EXPECT_EQ(importFiles(), filesBefore);
}

TEST_F(SheetMetalStandIn, AMemberTheInputLacksRaisesError438) {
    try {
        // hand() finds members by name at run time, so an unknown name shows up as a RunTimeError
        // and not as a compile error. The line after it runs only if the name was accepted.
        input->hand(QStringLiteral("DenNo"), 5);
        ADD_FAILURE() << "taken";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.number(), 438);
    }
}

}  // namespace
}  // namespace gv::outside
