// The frame's shared input handlers on a document whose name source writes the taxpayer's name
// and address (as the weight-tax forms do), the frame's placing on the screen and the printer
// a saved name preselects.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "foundation/ctrace.h"
#include "platform/db/recordset.h"
#include "platform/localdb/local_database.h"
#include "platform/report/testing/fake_print_system.h"
#include "platform/settings/install_root.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/drop.h"
#include "platform/ui/field.h"
#include "platform/ui/form_design.h"
#include "platform/ui/keys.h"
#include "platform/ui/num.h"
#include "platform/ui/testing/test_env.h"
#include "prints/template/print_form.h"
#include "prints/template/print_library.h"
#include "prints/template/testing/print_sample_records.h"
#include "schema/layout_database.h"
#include "schema/reference_files.h"
#include "schema/testing/workstation.h"

namespace garavio::prints {
namespace {

using gv::ui::kind;

// The controls below are all placed on this picture box, so their positions are relative to it.
constexpr gv::ui::DesignRef kPaper{u"Picture1"};
// xDrop picks the name source and xSUField 0 to 4 take the five name and address lines. Of xNNkin,
// 0 to 2 are year, month and day; 3 is a number outside the date, there to show that the date
// handlers leave it alone.
constexpr gv::ui::ControlDesign kTaxpayer[] = {
    {kind<gv::ui::Drop>, u"xDrop", -1, {9600, 120, 2400, 330}, kPaper},
    {kind<gv::ui::Combo>, u"xCDgg", 0, {6600, 540, 2640, 330}, kPaper},
    {kind<gv::ui::Num>, u"xNNkin", 0, {9240, 540, 840, 330}, kPaper},
    {kind<gv::ui::Num>, u"xNNkin", 1, {10080, 540, 840, 330}, kPaper},
    {kind<gv::ui::Num>, u"xNNkin", 2, {10920, 540, 840, 330}, kPaper},
    {kind<gv::ui::Num>, u"xNNkin", 3, {10920, 900, 840, 330}, kPaper},
    {kind<gv::ui::Field>, u"xSUField", 0, {120, 1000, 5400, 330}, kPaper},
    {kind<gv::ui::Field>, u"xSUField", 1, {120, 1400, 5400, 330}, kPaper},
    {kind<gv::ui::Field>, u"xSUField", 2, {120, 1800, 5400, 330}, kPaper},
    {kind<gv::ui::Field>, u"xSUField", 3, {120, 2200, 5400, 330}, kPaper},
    {kind<gv::ui::Field>, u"xSUField", 4, {120, 2600, 5400, 330}, kPaper},
};
constexpr gv::ui::FormDesign kTaxpayerDesign{0, 0, {}, {}, kTaxpayer};
constexpr PrintFrameLook kLook{u"納 付 書", {30, 645, 15120, 8595}, {135, 765, 15075, 8580}, 0xE6E6FF};

// The library is built on the first call and then shared by the tests of the process, so open()
// must set its records and print number anew.
PrintLibrary& taxpayerLibrary() {
    static PrintLibrary library(PrintDocument{
        .library = u"QV2XDTEST"_qs,
        .formName = u"FQV2XDTEST"_qs,
        .report = {.moduleName = u"ARQV2XDTEST"_qs},
        .defaultTitle2 = u"納付書 - "_qs,
        .printerFallback = gv::report::PrinterFallback::FirstPrinter,
        .defaultNameSource = 4,
        .nameSourceKind = NameSourceKind::Taxpayer,
    });
    return library;
}

// Both overrides do nothing, so whatever the tests find in the fields was put there by the frame
// itself.
class TaxpayerForm : public PrintForm {
  public:
    TaxpayerForm() : PrintForm(taxpayerLibrary(), kLook, kTaxpayerDesign) {}

  protected:
    void GetFromDat() override {}
    std::int32_t SetPrtPositDat(LayoutRows&) override { return 0; }
};

class PrintFormFrame : public ::testing::Test {
  protected:
    // Failures are reported with EXPECT because the ASSERT macros return from the function, which
    // a constructor does not allow.
    PrintFormFrame() {
        ctrace().setLogPath(dir.filePath(u"Error.log"_qs));
        const QString layouts = dir.filePath(u"layout.db"_qs);
        EXPECT_TRUE(gv::schema::prepareLayoutDatabase(layouts));
        ws.setLocalSetting(u"LayoutDataBasePath"_qs, layouts);
        // The printer file lies in the install folder, not the temporary one. It is removed before
        // and after a test, or a printer saved by one test would be preselected in the next.
        QFile::remove(printerFile());
        ws.execute(testing::kPrintSampleRecords);
    }
    ~PrintFormFrame() override {
        QFile::remove(printerFile());
        releaseCtrace();
    }
    static QString printerFile() { return gv::InstallRoot::dataBaseDir() + u"/Printer.fdb"_qs; }

    // The recordset ends with this call, while the record stays alive for as long as the library
    // or the form holds it.
    std::shared_ptr<gv::suite::clsCCOL> read(const QString& sql) {
        gv::db::Recordset rs;
        rs.open(sql, ws.db());
        auto record = std::make_shared<gv::suite::clsCCOL>();
        record->LoadRecord(rs);
        return record;
    }
    // Vehicle 9081, its customer and billing customer.
    TaxpayerForm* open() {
        // The database is read here and the form fills its lines at opening, so a test must change
        // stored records before it calls open(). The print number 681001 picks the sample layout
        // and also the saved printer.
        PrintLibrary& library = taxpayerLibrary();
        library.gclsCCOLVH = read(u"SELECT * FROM TVehiInfo WHERE [TVehi-No]=9081"_qs);
        library.gclsCCOLSU = read(u"SELECT * FROM TUserInfo WHERE [TUser-No]=9081"_qs);
        library.gclsCCOLZU = read(u"SELECT * FROM TUserInfo WHERE [TUser-No]=9082"_qs);
        library.glngPrintID = 681001;
        auto* form = new TaxpayerForm();
        form->show();
        return form;
    }
    // The order is name, second name, address, chōme with block number, building.
    static QStringList lines(PrintForm& form) {
        QStringList texts;
        for (int i = 0; i < 5; ++i) {
            texts.append(form.xSUField(i)->Text());
        }
        return texts;
    }

    gv::ui::test::TestEnv env;
    gv::schema::testing::Workstation ws;
    QTemporaryDir dir;
    gv::report::testing::FakePrintSystem printers{{u"A"_qs, u"B"_qs, u"C"_qs}, u"B"_qs};
};

TEST_F(PrintFormFrame, TheTaxpayersSecondAddressLineCarriesTheChomeBeforeTheBlockNumber) {
    // Only customer 9082 changes. Its chōme becomes a kanji numeral and its building turns Null,
    // which must come out as an empty line.
    ws.execute(u"UPDATE TUserInfo SET [TUser-Tyome]='三', [TUser-Adr3]=NULL WHERE [TUser-No]=9082"_qs);
    TaxpayerForm& form = *open();
    // At opening the user, whose block number has its address-expression codes written out.
    EXPECT_EQ(lines(form),
              (QStringList{u"佐々木 一郎"_qs, u""_qs, u"東京都品川区南品川"_qs, u"8番1号"_qs, u""_qs}));
    // Sources count from 1 and list items from 0, so source 4, the user, is item 3.
    struct Case {
        int source;
        QStringList lines;
    };
    // A numeric chōme gets 丁目 after it: "3" and "12-5" give 3丁目12-5. A chōme of "0" adds nothing,
    // so the user's line is 8番1号 alone. The user comes last to show that the lines return after
    // other sources were chosen.
    const Case cases[] = {
        {1, {u"佐々木 一郎"_qs, u""_qs, u"東京都品川区南品川"_qs, u"3丁目12-5"_qs, u"グリーンハイツ205"_qs}},
        // A chōme that is no number is written as it stands.
        {2, {u"株式会社 港南商事"_qs, u"経理部"_qs, u"東京都港区港南"_qs, u"三丁目2-16-1"_qs, u""_qs}},
        {3, {u"株式会社 港南商事"_qs, u""_qs, u"東京都港区港南"_qs, u"3丁目12-5"_qs, u""_qs}},
        {4, {u"佐々木 一郎"_qs, u""_qs, u"東京都品川区南品川"_qs, u"8番1号"_qs, u""_qs}},
    };
    for (const Case& c : cases) {
        form.xDrop()->setListIndex(c.source - 1);
        EXPECT_EQ(lines(form), c.lines) << c.source;
    }
    form.unload();
}

TEST_F(PrintFormFrame, EnterDoesNothingInTheListsAndOtherFieldsOfTheDateArraySetNoBound) {
    TaxpayerForm& form = *open();
    form.xDrop()->SetFocus();
    env.press(gv::ui::VkReturn);
    EXPECT_TRUE(form.xDrop()->hasFocus());
    // 使用者 is the source chosen at opening, so Enter has neither moved the focus nor changed the
    // choice.
    EXPECT_EQ(form.xDrop()->Text(), u"使用者");
    // The month is set first, so any bound that depends on it is in place before the two are
    // noted.
    form.xNNkin(1)->setValue(2);
    const double dayBound = form.xNNkin(2)->MaxValue();
    const double monthBound = form.xNNkin(1)->MaxValue();
    // 12300 could be no part of a date. If the handler took this field for one, the bounds noted
    // above could move.
    form.xNNkin(3)->setValue(12300);
    EXPECT_EQ(form.xNNkin(2)->MaxValue(), dayBound);
    EXPECT_EQ(form.xNNkin(1)->MaxValue(), monthBound);
    form.unload();
}

// The form's date is typed part by part, as every date of the suite: each part given its two
// digits moves on to the next, the day on out of the date.
TEST_F(PrintFormFrame, TheDateMovesOnFromEachFullPart) {
    TaxpayerForm& form = *open();
    form.xNNkin(0)->SetFocus();
    env.type(u"08"_qs);
    EXPECT_EQ(form.ActiveControl(), form.xNNkin(1));
    env.type(u"02"_qs);
    EXPECT_EQ(form.ActiveControl(), form.xNNkin(2));
    env.type(u"28"_qs);
    // Only leaving the day is required; which control comes next is not fixed here.
    EXPECT_NE(form.ActiveControl(), form.xNNkin(2));
    // The values are compared as numbers, so the typed "08" reads as 8.
    EXPECT_EQ(u"%1/%2/%3"_qs.arg(form.xNNkin(0)->Value().toInt())
                  .arg(form.xNNkin(1)->Value().toInt())
                  .arg(form.xNNkin(2)->Value().toInt()),
              u"8/2/28"_qs);
    EXPECT_TRUE(env.messages().isEmpty());
    form.unload();
}

TEST_F(PrintFormFrame, TheEraIsTypedAsItsCodeAndAnUnknownCodeGivesTheNewestEra) {
    TaxpayerForm& form = *open();
    gv::ui::Combo& era = *form.xCDgg(0);
    // The first case needs a second era in the list, because it types that item's code.
    ASSERT_GT(era.ListCount(), 1);
    struct Case {
        QString typed;
        int item;
    };
    // "a" is refused; era codes are item data, item 0 the highest code.
    const Case cases[] = {{u"a"_qs + QString::number(era.ItemData(1)), 1}, {u"99"_qs, 0}};
    for (const Case& c : cases) {
        era.SetFocus();
        // From the end of the text, six backspaces clear an era name of up to six characters
        // before the code is typed.
        env.press(gv::ui::VkEnd);
        for (int i = 0; i < 6; ++i) {
            env.press(gv::ui::VkBack);
        }
        env.type(c.typed);
        EXPECT_FALSE(era.Text().contains(u'a'));
        // The typed code is turned into a list item when the focus leaves the box, so the choice
        // is checked only after this.
        form.xNNkin(0)->SetFocus();
        EXPECT_EQ(era.ListIndex(), c.item) << c.typed.toStdString();
    }
    form.unload();
}

TEST_F(PrintFormFrame, TheFormStandsCentredAboveTheTaskBarOrAtTheScreensEdge) {
    struct Case {
        gv::ui::Rect screen;
        double top;
        double left;
    };
    // A left edge of 1980 on a screen 19200 wide leaves 15240 for the form, 1980 on both sides. On
    // a screen 12000 wide centring would give -1620, so the form stands at 0. Likewise 9000 is
    // less than the inner height of 10530, and the top is 0.
    const Case cases[] = {
        {{0, 0, 19200, 12000}, 510, 1980},  // 800 pixels high at 15 twips a pixel
        {{0, 0, 12000, 9000}, 0, 0},        // lower and narrower than the form
    };
    for (const Case& c : cases) {
        // The screen must be set before the form opens, since that is when it is placed.
        env.setScreen(c.screen);
        TaxpayerForm& form = *open();
        EXPECT_EQ(form.ScaleHeight(), 10530);
        EXPECT_EQ(form.Top(), c.top);
        EXPECT_EQ(form.Left(), c.left);
        form.unload();
    }
}

TEST_F(PrintFormFrame, ASavedPrinterThatIsNotInstalledFallsBackByTheDocumentsRule) {
    // The install folder must exist before the printer file can be written into it.
    gv::InstallRoot::ensureCreated();
    gv::schema::buildReferenceFile(printerFile(), [](gv::db::Connection& file) {
        // The row carries the print number open() uses, so Z is looked up for this form. It is not
        // among the installed A, B and C, which brings the fallback into play.
        file.executeNative(
            u"CREATE TABLE TPrinter ([TPrint-No] INT, [TPrint-PrName] NVARCHAR(255));"
            u"INSERT INTO TPrinter VALUES (681001, 'Z');"_qs);
        gv::localdb::setConnect(file, gv::schema::printerFileKeys().connect);
    });
    // The weight-tax rule: the first printer of the list, not the default B.
    TaxpayerForm& form = *open();
    EXPECT_EQ(form.xDPRName()->Text(), u"A");
    form.unload();
}

}  // namespace
}  // namespace garavio::prints
