// The inspection guide of both editions as a caller opens it: the entry class, the frame, the
// fill from the records, the amounts, the layout rows and the report.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "foundation/ctrace.h"
#include "foundation/form_values.h"
#include "outside/entry_registry.h"
#include "platform/db/connection.h"
#include "platform/db/testing/statement_faults.h"
#include "platform/localdb/local_database.h"
#include "platform/report/paint.h"
#include "platform/report/print_system.h"
#include "platform/report/report.h"
#include "platform/report/testing/fake_print_system.h"
#include "platform/report/testing/pdf_probe.h"
#include "platform/settings/install_root.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/record.h"
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/drop.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/keys.h"
#include "platform/ui/mask_field.h"
#include "platform/ui/num.h"
#include "platform/ui/testing/test_env.h"
#include "platform/values/vb.h"
#include "prints/guide/cqv2xd502003.h"
#include "prints/guide/cqv2xd502005.h"
#include "prints/guide/guide_form.h"
#include "prints/guide/guide_report.h"
#include "prints/guide/mqv2xd502003.h"
#include "prints/guide/mqv2xd502005.h"
#include "prints/template/print_layout.h"
#include "prints/template/print_records.h"
#include "prints/template/weight_tax_at_due.h"
#include "schema/layout_database.h"
#include "schema/reference_files.h"
#include "schema/testing/workstation.h"

namespace garavio::prints {
namespace {

using gv::suite::Record;

// Takes the box's value and not its displayed text, so thousands separators play no part in a
// comparison.
long amountOf(const gv::ui::Num* field) {
    return gv::vb::clng(field->Value());
}

// An entry whose form's own connection fails its n-th statement (0 none) and records every
// statement it runs; the probe goes with the form's unload, before the form is deleted.
template <class Entry>
class FaultingEntry : public Entry {
  public:
    // Read once, in createForm(), so it has to be set before the form is made.
    long failAt = 0;
    // Filled by release(), so it stays empty until the form unloads, and can still be read when
    // the form and its connection are gone.
    QStringList statements;
    bool failed = false;

  protected:
    // The base class makes the form and the probe goes onto its connection before the load begins,
    // so the load's first statement already counts as number 1.
    GuideForm* createForm() override {
        GuideForm* form = Entry::createForm();
        faults_ = std::make_unique<gv::db::testing::StatementFaults>(form->connection());
        faults_->failAt(failAt);
        form->on(gv::ui::Ev::Unload, [this](gv::ui::Event&) { release(); });
        return form;
    }

  private:
    // Copies the probe's findings out before destroying it, since they go with it. The null check
    // makes a repeated Unload do nothing instead of reaching through an empty pointer.
    void release() {
        if (faults_ != nullptr) {
            statements = faults_->texts();
            failed = faults_->failed();
            faults_.reset();
        }
    }
    std::unique_ptr<gv::db::testing::StatementFaults> faults_;
};

// The parameter picks the edition: true is Sunvale, false is Fenmor. The record members start out
// null, and a test passes on just what it has loaded, so a missing customer, voucher or store is
// simply a handle left null.
class GuideTest : public ::testing::TestWithParam<bool> {
  public:
    void SetUp() override {
        ctrace().setLogPath(dir.filePath(u"Error.log"_qs));
        layoutPath = dir.filePath(u"layout.db"_qs);
        ASSERT_TRUE(gv::schema::prepareLayoutDatabase(layoutPath));
        ws.setLocalSetting(u"LayoutDataBasePath"_qs, layoutPath);
        // The libraries are static objects that outlive a test, so the owner, records and next
        // step left by an earlier one must be cleared here. Both are reset, whichever edition the
        // parameter picks.
        for (GuideLibrary* library : {&qv2xd502005(), &qv2xd502003()}) {
            library->gobjOwnerForm = nullptr;
            library->gclsCCOLVH.reset();
            library->gclsCCOLSU.reset();
            library->gclsCCOLDEN.reset();
            library->gclsCCOLTM.reset();
            library->glngBCODE = 1;
            library->glngNextProc = 0;
        }
        // The special measure is set by a free function and would carry over from test to test; an
        // empty function takes it out.
        setSpecialMeasure({});
        // Each fixed price needs two keys. The SB pair leads to the price in amount box 0 (2,000
        // for class 0), the KN pair to the one in box 1 (1,200).
        writeSettings(
            u"SB_TJPrice_Code=101\nSB_TJPrice_Code2=1\nKN_TJPrice_Code=102\nKN_TJPrice_Code2=1\n"_qs);
    }
    void TearDown() override {
        setSpecialMeasure({});
        releaseCtrace();
    }

    bool sunvale() const { return GetParam(); }
    GuideLibrary& library() const { return sunvale() ? qv2xd502003() : qv2xd502005(); }
    std::unique_ptr<GuideEntry> newEntry() {
        std::unique_ptr<GuideEntry> made;
        if (sunvale()) {
            made = std::make_unique<CQV2XD502003>();
        } else {
            made = std::make_unique<CQV2XD502005>();
        }
        // Collects the raised numbers in order, so a test can check how often the form asked its
        // caller to act as well as what it asked for.
        QObject::connect(made.get(), &GuideEntry::TerminateForm,
                         [this](std::int32_t next) { terminated.append(next); });
        return made;
    }
    // Writes the same keys to both editions' files. Truncating matters: a key left out of the
    // argument is then really absent, which the case without the second SB key depends on.
    void writeSettings(const QString& keys) {
        gv::InstallRoot::ensureCreated();
        for (const QString& name : {u"Fenmor.ini"_qs, u"SUNVALE.ini"_qs}) {
            QFile file(gv::InstallRoot::programsDir() + u"/"_qs + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write((u"[SagyoSection]\n"_qs + keys).toUtf8());
        }
    }
    Record read(const QString& sql) { return readRecord(ws.db(), sql, {}); }
    // Customer 1001, vehicle 2 (its weight tax and premium typed) and voucher 105.
    void loadRecords() {
        customer = read(u"SELECT * FROM TUserInfo WHERE [TUser-No]=1001"_qs);
        vehicle = read(u"SELECT * FROM TVehiInfo WHERE [TVehi-No]=2"_qs);
        voucher = read(u"SELECT * FROM TDenBaseInfo WHERE [TDenBase-No]=105"_qs);
        // Code 0 marks the tax as typed on the vehicle, so 24,600 is taken as it stands; a case
        // that sets code 401 gets the tax from the table instead. The premium's code works the
        // same way with 17,650.
        vehicle->SetValue(u"TVehi-JuryoZeiCD", 0);
        vehicle->SetValue(u"TVehi-JuryoZei", 24600);
        vehicle->SetValue(u"TVehi-JibaisekiCD", 0);
        vehicle->SetValue(u"TVehi-Jibaiseki", 17650);
        // Mode 2 takes the typed 1,100 as the stamp duty; mode 0 would take the price table's
        // 1,700.
        vehicle->SetValue(u"TVehi-InsiDaiMode", 2);
        vehicle->SetValue(u"TVehi-InsiDai", 1100);
        vehicle->SetValue(u"TVehi-RyokinCL", 0);
    }
    GuideForm& open() {
        // Replaces the entry of an earlier open(), so a form reference from that call must not be
        // used afterwards. The records are handed over before ShowForm() because the fill runs
        // while the form loads.
        entry = newEntry();
        entry->setCCOLSU(customer);
        entry->setCCOLVH(vehicle);
        entry->setCCOLDEN(voucher);
        entry->setCCOLTM(store);
        EXPECT_TRUE(entry->ShowForm());
        return *entry->form();
    }
    // The text the last print left in a layout row.
    QString row(const QString& no) const {
        const LayoutRows& rows = library().layout.rows();
        const int at = rows.findRow(no);
        return at == 0 ? u"<none>"_qs : rows.cell(at, u"PosDat-FixData"_qs).text;
    }
    // Mode 0 prints straight to the chosen printer and leaves no report behind; mode 1 keeps a
    // preview in form.report(). Button 0 prints the guide, button 1 the warranty.
    void print(GuideForm& form, int button) {
        form.xCPR()->setValue(0);
        form.xCmdBtn_Click(button);
    }

    gv::ui::test::TestEnv env;
    gv::schema::testing::Workstation ws;
    QTemporaryDir dir;
    QString layoutPath;
    // The default printer B is deliberately not the first, so falling back to the default and
    // falling back to the first entry give different names.
    gv::report::testing::FakePrintSystem printers{{u"A"_qs, u"B"_qs, u"C"_qs}, u"B"_qs};
    QList<std::int32_t> terminated;
    Record customer;
    Record vehicle;
    Record voucher;
    Record store;
    // Declared last and therefore destroyed first, while the records, the printers, the list its
    // signal writes to and the test environment still exist.
    std::unique_ptr<GuideEntry> entry;
};

TEST_P(GuideTest, EntryCaptionTitlesAndTheOwnerWhileOpen) {
    // The title given to this entry must not show in the caption of the second one's form, which
    // is compared in full below.
    auto first = newEntry();
    first->setTitleName2(u"X - "_qs);
    auto second = newEntry();  // a new instance resets the titles
    gv::ui::Form owner(u"Owner"_qs);
    owner.show();
    second->setOwnerForm(&owner);
    second->setOwnerForm(nullptr);  // ignored: the owner stays
    // Without any record the form still opens: the fill reports the missing customer once.
    env.answer(gv::ui::Answer::Ok);
    ASSERT_TRUE(second->ShowForm());
    GuideForm& form = *second->form();
    EXPECT_EQ(env.messages().size(), 1);
    EXPECT_EQ(form.Caption(), sunvale() ? u"Sunvale車検 - Garavio" : u"Fenmor車検 - Garavio");
    // The owner is disabled although a null owner was set after it, which shows that the first one
    // was kept.
    EXPECT_FALSE(owner.Enabled());
    // Only the rate is filled; a later amount change gives tax 0 and no second box.
    EXPECT_EQ(amountOf(form.xHoNum(9)), 10);
    EXPECT_TRUE(form.xHoFd(6)->Text().isEmpty());
    // 10 % of 10,000 would be 1,000, but without a customer the tax stays 0 and the total is the
    // bare amount.
    form.xHoNum(0)->setValue(10000);
    EXPECT_EQ(amountOf(form.xHoNum(8)), 0);
    EXPECT_EQ(amountOf(form.xHoNum(10)), 10000);
    EXPECT_EQ(env.messages().size(), 1);

    env.answer(gv::ui::Answer::Ok);
    // The entry now has two forms open, and form() points to the newer one; the older stays
    // reachable through the reference taken above.
    ASSERT_TRUE(second->ShowForm());  // a second form: closing the first enables the owner
    GuideForm* later = second->form();
    env.clearMessages();
    form.unload();
    // Closing one form while another is open raises no TerminateForm. The signal comes when the
    // last one closes, with 0 for an ordinary close.
    EXPECT_TRUE(terminated.isEmpty());
    EXPECT_TRUE(owner.Enabled());
    later->unload();
    EXPECT_EQ(terminated, (QList<std::int32_t>{0}));
    owner.unload();
}

TEST_P(GuideTest, ShiftOnTheCloseButtonAsksTheCallerToCloseAndStaysForTheNextForm) {
    loadRecords();
    GuideForm& form = open();
    // Button 11 with Shift held leads to the number 1 instead of 0. The signal waits for a timer:
    // nothing at 499 ms, raised at 500.
    env.click(form.xCmdBtn(11), gv::ui::ShiftKey);
    env.advance(499);
    EXPECT_TRUE(terminated.isEmpty());
    env.advance(1);
    EXPECT_EQ(terminated, (QList<std::int32_t>{1}));
    // open() makes a new entry, so the request to close the caller has to survive outside the
    // entry. F12 is pressed without Shift here and still gives 1.
    GuideForm& next = open();
    env.activate(next);
    env.press(gv::ui::VkF12);
    env.advance(500);
    EXPECT_EQ(terminated, (QList<std::int32_t>{1, 1}));
}

TEST_P(GuideTest, FrameListsPrintersErasAndPlacesTheEditionsControls) {
    loadRecords();
    GuideForm& form = open();
    ASSERT_TRUE(form.loaded());
    // B is the fake system's default printer, used because no printer has been saved for this
    // guide.
    EXPECT_EQ(form.xDPRName()->Text(), u"B");  // nothing saved: the default
    EXPECT_GT(form.xCDgg(0)->ListCount(), 0);
    EXPECT_EQ(form.xCDgg(0)->ListIndex(), 0);
    const gv::ui::Rect total = form.xHoNum(10)->rect();
    // The amount boxes keep their index in both editions while their place and caption differ.
    // Code that works by index serves both; code that works by position would not.
    EXPECT_EQ(total.left, sunvale() ? 600 : 255);
    EXPECT_EQ(total.top, sunvale() ? 45 : 240);
    EXPECT_EQ(form.xHoNum(10)->container(), form.Picture6());
    EXPECT_EQ(form.xHoNum(0)->Caption(), sunvale() ? u"車検基本料" : u"車検法定点検料");
    // The tag holds the number of the layout row that this box fills, so the plate goes to row 20
    // in one edition and to row 9 in the other.
    EXPECT_EQ(form.xHoFd(5)->Tag(), sunvale() ? u"20" : u"9");
    // Moving the form to a smaller size must not stick: its inner size is the designed 15225 by
    // 10530 afterwards.
    form.move({0, 0, 9000, 7000});
    EXPECT_EQ(form.ScaleWidth(), 15225);
    EXPECT_EQ(form.ScaleHeight(), 10530);
    form.unload();
}

TEST_P(GuideTest, ASavedPrinterNotInstalledGivesTheFirstAndBothDocumentsPrintOnIt) {
    const QString file = gv::InstallRoot::dataBaseDir() + u"/Printer.fdb"_qs;
    gv::InstallRoot::ensureCreated();
    // The file lies under the install root and not in this test's own folder, so a leftover is
    // removed before building, and the new one at the end, where it would otherwise give later
    // tests a saved printer.
    QFile::remove(file);
    // The saved printer is kept per program number, and each edition looks for its own.
    const int number = sunvale() ? 502003 : 502005;
    gv::schema::buildReferenceFile(file, [number](gv::db::Connection& printerFile) {
        printerFile.executeNative(
            u"CREATE TABLE TPrinter ([TPrint-No] INT, [TPrint-PrName] NVARCHAR(255));"
            u"INSERT INTO TPrinter VALUES (%1, 'Z');"_qs.arg(number));
        gv::localdb::setConnect(printerFile, gv::schema::printerFileKeys().connect);
    });
    loadRecords();
    GuideForm& form = open();
    // Z is saved but not installed, so the list falls to its first entry A and not to the default
    // B. Index 2 then picks C, where both jobs have to arrive.
    EXPECT_EQ(form.xDPRName()->Text(), u"A");
    form.xDPRName()->setListIndex(2);
    print(form, 0);
    print(form, 1);
    ASSERT_EQ(printers.jobs().size(), 2u);
    EXPECT_EQ(printers.jobs()[0].queue, u"C");
    EXPECT_EQ(printers.jobs()[1].queue, u"C");
    // Direct printing keeps no report, so nothing is left to preview after the two jobs.
    EXPECT_EQ(form.report(), nullptr);
    form.unload();
    QFile::remove(file);
}

// One variation of the standard records: change runs after they are loaded and before the form
// opens, expect runs on the filled form.
struct FillCase {
    const char* name;
    std::function<void(GuideTest&)> change;
    std::function<void(GuideForm&)> expect;
};

// Shares the fixture but forms a suite of its own, which therefore needs its own instantiation at
// the end.
class GuideFill : public GuideTest {};

TEST_P(GuideFill, FillsFromTheRecords) {
    loadRecords();
    customer->SetValue(u"TUser-SyoHasu", 0);
    GuideForm& form = open();
    // With no second name line the name goes into box 6 and box 0 stays empty. With one, the first
    // line moves up to box 0 and the second takes box 6.
    EXPECT_EQ(form.xHoFd(6)->Text(), u"山田 太郎");
    EXPECT_EQ(form.xHoFd(0)->Text(), u"");
    EXPECT_EQ(form.xHoFd(2)->Text(), u"4丁目5-6");
    EXPECT_EQ(form.xTel(0)->Text(), u"03-3450-1111");
    EXPECT_EQ(amountOf(form.xHoNum(2)), 24600);
    EXPECT_EQ(amountOf(form.xHoNum(3)), 17650);
    EXPECT_EQ(amountOf(form.xHoNum(4)), 1100);
    // SB: class 0 (the vehicle's class 0); KN: 1,200; JM not set: untouched.
    EXPECT_EQ(amountOf(form.xHoNum(0)), 2000);
    EXPECT_EQ(amountOf(form.xHoNum(1)), 1200);
    EXPECT_EQ(amountOf(form.xHoNum(5)), 0);
    // The other charges are what remains of the voucher's sales total after the fixed prices:
    // 12,000 - 2,000 - 1,200 = 8,800.
    EXPECT_EQ(amountOf(form.xHoNum(6)), 12000 - 3200);
    EXPECT_EQ(amountOf(form.xHoNum(9)), 10);
    EXPECT_EQ(amountOf(form.xNTime(0)), 10);
    EXPECT_EQ(amountOf(form.xNTime(1)), 30);
    EXPECT_FALSE(form.xHoFd(7)->Text().isEmpty());
    // Customer 1001 has no rounding setting (code 0): 10 % of 12,000 with whole yen cut off.
    EXPECT_EQ(amountOf(form.xHoNum(8)), 1200);
    // The three statutory costs, the taxed amounts (2,000 + 1,200 + 8,800 = 12,000) and their tax
    // of 1,200 add up to 56,550.
    EXPECT_EQ(amountOf(form.xHoNum(10)), 24600 + 17650 + 1100 + 2000 + 1200 + 8800 + 1200);
    form.unload();
}

TEST_P(GuideFill, Cases) {
    // Each case changes one thing and checks the boxes it reaches. Some outcomes are easy to
    // break: a sales total of 1,000 under prices of 3,200 leaves -2,200 and is not raised to 0,
    // and a vehicle of class 1 gets that class's own price of 1,800 before the 2,000 of class 0.
    auto cases = std::vector<FillCase>{
        {"NameTwoLines", [](GuideTest& t) { t.customer->SetValue(u"TUser-Name2", u"様方"_qs); },
         [](GuideForm& f) {
             EXPECT_EQ(f.xHoFd(0)->Text(), u"山田 太郎");
             EXPECT_EQ(f.xHoFd(6)->Text(), u"様方");
         }},
        {"ChomeZero", [](GuideTest& t) { t.customer->SetValue(u"TUser-Tyome", u"0"_qs); },
         [](GuideForm& f) { EXPECT_EQ(f.xHoFd(2)->Text(), u"5-6"); }},
        {"ModelCodeZero",
         [](GuideTest& t) {
             // Maker 1 with model code 0 means that the model is not in the list, so the free text
             // in the second column is shown.
             t.vehicle->SetValue(u"TVehi-AishouMkCd", 1);
             t.vehicle->SetValue(u"TVehi-Aishou", 0);
             t.vehicle->SetValue(u"TVehi-Aishou2", u"自由車名"_qs);
         },
         [](GuideForm& f) { EXPECT_EQ(f.xHoFd(4)->Text(), u"自由車名"); }},
        {"NoOfficeNoPlate", [](GuideTest& t) { t.vehicle->SetValue(u"TVehi-PlateRiku", 0); },
         [](GuideForm& f) { EXPECT_EQ(f.xHoFd(5)->Text(), u""); }},
        {"SundayAtNineOhFive",
         [](GuideTest& t) {
             // 23 April 2017 is a Sunday in Heisei 29 (2017 - 1988). The time part fills the hour
             // and minute boxes with 9 and 5.
             t.voucher->SetValue(u"TDenBase-YoDT",
                                 gv::value(gv::OaDate::fromParts(QDate(2017, 4, 23), QTime(9, 5))));
         },
         [](GuideForm& f) {
             EXPECT_EQ(f.xHoFd(7)->Text(), u"日");
             EXPECT_EQ(amountOf(f.xNTime(0)), 9);
             EXPECT_EQ(amountOf(f.xNTime(1)), 5);
             EXPECT_EQ(amountOf(f.xNNkin(0)), 29);
         }},
        {"LastDayOfHeisei",
         [](GuideTest& t) {
             // The last day of one era and, in the next case, the first day of the following one:
             // a day's difference turns year 31 into year 1, so the era must be chosen by the full
             // date and not by the year.
             t.voucher->SetValue(u"TDenBase-YoDT", gv::value(gv::OaDate::fromDate(QDate(2019, 4, 30))));
         },
         [](GuideForm& f) {
             EXPECT_EQ(f.xCDgg(0)->Text(), u"平成");
             EXPECT_EQ(amountOf(f.xNNkin(0)), 31);
         }},
        {"FirstDayOfReiwa",
         [](GuideTest& t) {
             t.voucher->SetValue(u"TDenBase-YoDT", gv::value(gv::OaDate::fromDate(QDate(2019, 5, 1))));
         },
         [](GuideForm& f) {
             EXPECT_EQ(f.xCDgg(0)->Text(), u"令和");
             EXPECT_EQ(amountOf(f.xNNkin(0)), 1);
         }},
        {"NoVoucher", [](GuideTest& t) { t.voucher.reset(); },
         [](GuideForm& f) {
             // Without a voucher there is no appointment to show, and the other charges are 0
             // instead of the fixed prices taken from nothing (-3,200).
             EXPECT_EQ(amountOf(f.xNTime(0)), 0);
             EXPECT_EQ(f.xHoFd(7)->Text(), u"");
             EXPECT_EQ(amountOf(f.xHoNum(6)), 0);
             EXPECT_EQ(amountOf(f.xHoNum(9)), 10);  // the own company's rate
         }},
        {"VoucherRate", [](GuideTest& t) { t.voucher->SetValue(u"TDenBase-UriZeiritu", 8); },
         [](GuideForm& f) { EXPECT_EQ(amountOf(f.xHoNum(9)), 8); }},
        {"VoucherBelowThePrices", [](GuideTest& t) { t.voucher->SetValue(u"TDenBase-UriKei", 1000); },
         [](GuideForm& f) { EXPECT_EQ(amountOf(f.xHoNum(6)), 1000 - 3200); }},
        {"StampFromThePriceTable", [](GuideTest& t) { t.vehicle->SetValue(u"TVehi-InsiDaiMode", 0); },
         [](GuideForm& f) { EXPECT_EQ(amountOf(f.xHoNum(4)), 1700); }},
        {"ClassRowBeforeClassZero", [](GuideTest& t) { t.vehicle->SetValue(u"TVehi-RyokinCL", 1); },
         [](GuideForm& f) { EXPECT_EQ(amountOf(f.xHoNum(0)), 1800); }},
        {"DeletedPriceRowNeverUsed",
         [](GuideTest& t) {
             // A delete date other than 0 takes the row out of use. The vehicle is of class 0
             // itself, so no other class row stands in and the price is 0. The end of the loop
             // sets the date back.
             t.ws.execute(
                 u"UPDATE TJPrice SET [TJPrice-DlDate]=20240101 WHERE [TJPrice-Code]=101 AND "
                 u"[TJPrice-Class]=0"_qs);
         },
         [](GuideForm& f) { EXPECT_EQ(amountOf(f.xHoNum(0)), 0); }},
        {"SecondKeyMissing",
         [](GuideTest& t) {
             // Leaves out SB's second key. The SB price is then 0, while KN, whose pair is
             // complete, still gets its 1,200.
             t.writeSettings(u"SB_TJPrice_Code=101\nKN_TJPrice_Code=102\nKN_TJPrice_Code2=1\n"_qs);
         },
         [](GuideForm& f) {
             EXPECT_EQ(amountOf(f.xHoNum(0)), 0);
             EXPECT_EQ(amountOf(f.xHoNum(1)), 1200);
         }},
        {"TwoYearPremiums",
         [](GuideTest& t) {
             // A premium code makes the fill look the premium up and add a longer one in box 7.
             // For a validity of 2 years the longer one covers 2 x 12 + 1 = 25 months, for 1 year
             // 13, and the captions follow.
             t.vehicle->SetValue(u"TVehi-JibaisekiCD", 1);
             t.vehicle->SetValue(u"TVehi-JibaiBCD", 1);
             t.vehicle->SetValue(u"TVehi-YukoNen", 2);
         },
         [](GuideForm& f) {
             EXPECT_GT(amountOf(f.xHoNum(3)), 0);
             EXPECT_GT(amountOf(f.xHoNum(7)), amountOf(f.xHoNum(3)));
             EXPECT_EQ(f.xHoNum(7)->Caption(), u"25月分");
             EXPECT_EQ(f.xHoNum(11)->Caption(), u"25月分");
         }},
        {"OneYearPremiums",
         [](GuideTest& t) {
             t.vehicle->SetValue(u"TVehi-JibaisekiCD", 1);
             t.vehicle->SetValue(u"TVehi-JibaiBCD", 1);
             t.vehicle->SetValue(u"TVehi-YukoNen", 1);
         },
         [](GuideForm& f) { EXPECT_EQ(f.xHoNum(7)->Caption(), u"13月分"); }},
        {"StoredPremiumLeavesTheLongerOne", [](GuideTest&) {},
         [](GuideForm& f) {
             // The standard vehicle has premium code 0, so its typed premium has no longer
             // counterpart and the caption stays empty too.
             EXPECT_EQ(amountOf(f.xHoNum(7)), 0);
             EXPECT_EQ(f.xHoNum(7)->Caption(), u"");
         }},
        {"ExemptBySpecialMeasure",
         [](GuideTest& t) {
             // Code 401 takes the tax from the table, and the special measure then sees that
             // amount. Its answer {1, 0} brings the tax down to 0.
             t.vehicle->SetValue(u"TVehi-JuryoZeiCD", 401);
             setSpecialMeasure([](const JyuryozeiTokureiInput& in, gv::db::Connection*) {
                 EXPECT_GT(in.jyuryozei, 0);  // the table's tax at the current due date
                 return std::array<std::int32_t, 2>{1, 0};
             });
         },
         [](GuideForm& f) { EXPECT_EQ(amountOf(f.xHoNum(2)), 0); }},
        {"NoCurrentInspectionNoSpecialMeasure",
         [](GuideTest& t) {
             t.vehicle->SetValue(u"TVehi-JuryoZeiCD", 401);
             // The changed number finds no inspection rows, so there is no due date to judge by.
             // The measure would exempt the vehicle if it were called; the table's tax has to
             // stay.
             t.vehicle->SetValue(u"TVehi-No", 9999);  // no inspection rows
             setSpecialMeasure([](const JyuryozeiTokureiInput&, gv::db::Connection*) {
                 ADD_FAILURE() << "no current inspection: no special measure";
                 return std::array<std::int32_t, 2>{1, 0};
             });
         },
         [](GuideForm& f) { EXPECT_GT(amountOf(f.xHoNum(2)), 0); }},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The records are read afresh for each case, since the previous one changed them in
        // memory.
        loadRecords();
        c.change(*this);
        GuideForm& form = open();
        c.expect(form);
        form.unload();
        // The measure, the settings files and the price rows are not part of the records, so
        // loadRecords() does not restore them; without these steps one case would change the
        // outcome of the next.
        setSpecialMeasure({});
        writeSettings(
            u"SB_TJPrice_Code=101\nSB_TJPrice_Code2=1\nKN_TJPrice_Code=102\nKN_TJPrice_Code2=1\n"_qs);
        ws.execute(u"UPDATE TJPrice SET [TJPrice-DlDate]=0 WHERE [TJPrice-Code]=101"_qs);
    }
}

TEST_P(GuideFill, TaxAndTotalsFollowTheAmounts) {
    loadRecords();
    voucher.reset();
    GuideForm& form = open();
    struct Case {
        int code;
        long tax;
    };
    // The taxed amounts are 10,000 + 5,000 + 3,000 + 2,345 = 20,345, and 8 % of that is 1,627.6.
    // Codes 1 and 3 bring it to whole yen (1,628 and 1,627), codes 11 and 13 to tens (1,630 and
    // 1,620), and code 0 gives the same as 3.
    for (const Case& c : {Case{1, 1628}, Case{3, 1627}, Case{11, 1630}, Case{13, 1620}, Case{0, 1627}}) {
        SCOPED_TRACE(c.code);
        // The form holds the same record, so the new code counts from the next calculation without
        // reopening the form. The change itself recalculates nothing.
        customer->SetValue(u"TUser-SyoHasu", c.code);
        form.xHoNum(9)->setValue(8);
        form.xHoNum(0)->setValue(10000);
        form.xHoNum(1)->setValue(5000);
        form.xHoNum(5)->setValue(3000);
        form.xHoNum(6)->setValue(2345);
        // Passing through 0 makes the rate really change. From the second case on the amounts
        // repeat those already in the boxes, so they cannot be relied on to start a calculation
        // with the new code.
        form.xHoNum(9)->setValue(0);
        form.xHoNum(9)->setValue(8);
        EXPECT_EQ(amountOf(form.xHoNum(8)), c.tax);
    }
    customer->SetValue(u"TUser-SyoHasu", 2);
    form.xHoNum(1)->setValue(0);
    form.xHoNum(5)->setValue(0);
    form.xHoNum(6)->setValue(0);
    // 8 % of 10,001 is 800.08, which code 2 leaves at 800.
    form.xHoNum(0)->setValue(10001);
    EXPECT_EQ(amountOf(form.xHoNum(8)), 800);

    customer->SetValue(u"TUser-SyoHasu", 1);
    form.xHoNum(0)->setValue(10000);
    form.xHoNum(1)->setValue(5000);
    form.xHoNum(5)->setValue(3000);
    form.xHoNum(6)->setValue(2345);
    form.xHoNum(2)->setValue(24600);
    form.xHoNum(3)->setValue(25830);
    form.xHoNum(7)->setValue(26680);
    form.xHoNum(4)->setValue(1100);
    EXPECT_EQ(amountOf(form.xHoNum(8)), 1628);
    // 20,345 taxed + 1,628 tax + 24,600 + 25,830 + 1,100 = 73,503. The longer total has 26,680 in
    // place of 25,830, that is 850 more.
    EXPECT_EQ(amountOf(form.xHoNum(10)), 73503);
    EXPECT_EQ(amountOf(form.xHoNum(11)), 74353);
    // The tax itself and the statutory costs change the totals only.
    form.xHoNum(8)->setValue(1000);
    // The typed tax is 628 lower than the calculated one, and the total falls by as much. The
    // stamp duty raised by 100 must then leave the typed tax alone.
    EXPECT_EQ(amountOf(form.xHoNum(10)), 73503 - 628);
    form.xHoNum(4)->setValue(1200);
    EXPECT_EQ(amountOf(form.xHoNum(8)), 1000);
    EXPECT_EQ(amountOf(form.xHoNum(10)), 73503 - 628 + 100);
    // Changing the rate replaces a tax typed by hand: 10 % of 20,345 is 2,034.5, which code 1
    // makes 2,035.
    form.xHoNum(9)->setValue(10);  // the rate: tax and totals
    EXPECT_EQ(amountOf(form.xHoNum(8)), 2035);
    form.unload();
}

// The layout rows of the tax base (the three fixed prices and the other charges), the statutory
// costs, the tax, the longer premium and the two totals, by edition.
struct GuideAmountRows {
    QStringList base;
    QStringList statutory;
    // These four rows are the same in both editions, so they have defaults and amountRows() leaves
    // them out.
    QString tax = u"108"_qs;
    QString longerPremium = u"109"_qs;
    QString total = u"110"_qs;
    QString longerTotal = u"111"_qs;
};
// The editions use rows 101 to 105 in a different order: Sunvale prints two fixed prices first,
// Fenmor the statutory costs. A sum over fixed row numbers would mix taxed and untaxed amounts.
GuideAmountRows amountRows(bool sunvale) {
    if (sunvale) {
        return {{u"101"_qs, u"102"_qs, u"106"_qs, u"107"_qs}, {u"103"_qs, u"104"_qs, u"105"_qs}};
    }
    return {{u"104"_qs, u"105"_qs, u"106"_qs, u"107"_qs}, {u"101"_qs, u"102"_qs, u"103"_qs}};
}

// Voucher 303 of customer 1021, given no rounding setting (the schema's 0): the printed guide's
// tax is the rate of the printed base with whole yen cut off, and the printed total holds it.
TEST_P(GuideFill, ACustomerWithoutARoundingSettingIsTaxedWithWholeYenCutOff) {
    customer = read(u"SELECT * FROM TUserInfo WHERE [TUser-No]=1021"_qs);
    vehicle = read(u"SELECT * FROM TVehiInfo WHERE [TVehi-No]=21"_qs);
    voucher = read(u"SELECT * FROM TDenBaseInfo WHERE [TDenBase-No]=303"_qs);
    customer->SetValue(u"TUser-SyoHasu", 0);
    // The appointment's sales total, of which the guide's fixed prices are a part.
    voucher->SetValue(u"TDenBase-UriKei", 60400);
    GuideForm& form = open();
    print(form, 0);
    const GuideAmountRows rows = amountRows(sunvale());
    // Strips the separators so that the text can be read as a number; a row printed empty counts
    // as 0.
    auto printed = [this](const QString& no) { return QString(row(no)).remove(u',').toLongLong(); };
    long long base = 0;
    for (const QString& no : rows.base) {
        base += printed(no);
    }
    // With a base of 0 the comparisons below would hold for a guide that printed no amounts.
    ASSERT_GT(base, 0);
    const long long rate = amountOf(form.xHoNum(9));
    // Integer division drops the fraction, which is the same as cutting off the part below one yen
    // for these positive amounts.
    EXPECT_EQ(printed(rows.tax), base * rate / 100);
    // Adds up the printed figures and not the boxes, so the paper has to be consistent in itself.
    long long total = base + printed(rows.tax);
    for (const QString& no : rows.statutory) {
        total += printed(no);
    }
    EXPECT_EQ(printed(rows.total), total);
    form.unload();
}

// Vehicle 21 has no insurance code: its premium is the one typed on the vehicle, and there is
// no premium for the longer period, so no longer-period total either, on screen or on paper.
TEST_P(GuideFill, WithoutALongerPeriodPremiumTheLongerPeriodTotalIsEmpty) {
    customer = read(u"SELECT * FROM TUserInfo WHERE [TUser-No]=1021"_qs);
    vehicle = read(u"SELECT * FROM TVehiInfo WHERE [TVehi-No]=21"_qs);
    // The test rests on this vehicle having no insurance code; with one, a longer premium would be
    // looked up.
    ASSERT_EQ(gv::vb::clng(vehicle->GetValue(u"TVehi-JibaisekiCD")), 0);
    vehicle->SetValue(u"TVehi-Jibaiseki", 17650);
    GuideForm& form = open();
    const GuideAmountRows rows = amountRows(sunvale());
    EXPECT_EQ(amountOf(form.xHoNum(3)), 17650);
    EXPECT_EQ(amountOf(form.xHoNum(7)), 0);
    // The box may hold no number at all or 0; both count as no total. Reading it as a number alone
    // would hide which of the two it is, so the check is put this way round.
    EXPECT_FALSE(gv::vb::isNumeric(form.xHoNum(11)->Value()) && gv::vb::cdbl(form.xHoNum(11)->Value()) != 0);
    print(form, 0);
    EXPECT_EQ(row(rows.longerTotal), u"");
    EXPECT_NE(row(rows.total), u"");
    // A longer premium typed: the total with it in place of the shorter one; taken away again,
    // no longer total.
    form.xHoNum(7)->setValue(18160);
    // The two totals differ by the premiums alone: 18,160 - 17,650 = 510 more.
    EXPECT_EQ(amountOf(form.xHoNum(11)), amountOf(form.xHoNum(10)) - 17650 + 18160);
    print(form, 0);
    EXPECT_EQ(row(rows.longerTotal), layoutAmountText(form.xHoNum(11)->Value()));
    form.xHoNum(7)->setValue(0);
    EXPECT_FALSE(gv::vb::isNumeric(form.xHoNum(11)->Value()) && gv::vb::cdbl(form.xHoNum(11)->Value()) != 0);
    print(form, 0);
    EXPECT_EQ(row(rows.longerTotal), u"");
    form.unload();
}

// A customer's name and address lines of their columns' full sixty characters print whole on
// the guide, each on its line, clear of 様 and inside the sheet.
TEST_P(GuideFill, NamesAndAddressesOfTheirFullLengthPrintWhole) {
    loadRecords();
    const auto ofLength = [](const QString& seed) { return gv::report::testing::ofLength(seed, 60); };
    const QString name = ofLength(u"株式会社東北自動車整備技術研究所仙台北サービスセンター"_qs);
    const QString street = ofLength(u"宮城県仙台市泉区明通三丁目三十一番地の一"_qs);
    const QString block = ofLength(u"仙台北部中核工業団地"_qs);
    const QString building = ofLength(u"第二管理棟東北自動車整備技術研究所ビル"_qs);
    customer->SetValue(u"TUser-Name1", name);
    // No second name line and no block number: the name then goes to box 6 as a whole and the
    // address line gets nothing put in front of it, so each text can be looked for unchanged.
    customer->SetValue(u"TUser-Name2", QString());
    customer->SetValue(u"TUser-Adr1", street);
    customer->SetValue(u"TUser-Tyome", 0);
    customer->SetValue(u"TUser-Adr2", block);
    customer->SetValue(u"TUser-Adr3", building);
    GuideForm& form = open();
    ASSERT_EQ(form.xHoFd(6)->Text(), name);
    form.xDPRName()->setText(gv::report::PrintSystem::kPdfPrinter);
    form.xCPR()->setValue(0);
    const auto started = env.startedPrograms().size();
    form.xCmdBtn_Click(0);
    // Printing to PDF hands the finished file to a started program, whose second argument is the
    // path. The count taken before guards against reading the file of an earlier start.
    ASSERT_GT(env.startedPrograms().size(), started);
    const QString pdf = env.startedPrograms().last().value(1);
    const auto words = gv::report::testing::pdfWords(pdf);
    const auto honorific =
        std::find_if(words.begin(), words.end(), [](const auto& w) { return w.text == u"様"; });
    ASSERT_NE(honorific, words.end());
    for (const QString& whole : {name, street, block, building}) {
        SCOPED_TRACE(whole.toStdString());
        // Looks for the entire text as one word on the page. A line that was cut or wrapped would
        // not be found.
        const auto line =
            std::find_if(words.begin(), words.end(), [&whole](const auto& w) { return w.text == whole; });
        ASSERT_NE(line, words.end());
        EXPECT_FALSE(line->box.intersects(honorific->box));
        // The page is 595 points wide. 10 mm at the right edge are 28.3 points, so with 1 point of
        // tolerance a line may reach to about 567.7.
        EXPECT_LE(line->box.right(), 595 - 10 * 72 / 25.4 + 1);
    }
    gv::report::testing::savePageImages(pdf,
                                        u"guide-full-%1"_qs.arg(sunvale() ? u"sunvale"_qs : u"fenmor"_qs));
    QFile::remove(pdf);
    form.unload();
}

// A vehicle whose weight tax, premium and stamp duty are each the largest the vehicle form takes
// (another program may write them): the guide says which of the vehicle's figures its boxes
// cannot hold, at once and on each print, and prints nothing; amounts that fit are still shown.
TEST_P(GuideFill, FiguresBeyondTheGuidesBoxesAreRefusedNamingTheVehicleAndTheFields) {
    loadRecords();
    for (const char16_t* column : {u"TVehi-JuryoZei", u"TVehi-Jibaiseki", u"TVehi-InsiDai"}) {
        // Twelve digits are still accepted by a single amount box, but two such figures together
        // no longer fit the total.
        vehicle->SetValue(QStringView(column), 999999999999.0);
    }
    env.clearMessages();
    // The answer has to be waiting before the form opens, because the fill itself shows the box.
    env.answer(gv::ui::Answer::Ok);
    GuideForm& form = open();
    ASSERT_EQ(env.messages().size(), 1);
    // The plate's parts are set apart by spaces in the box, and the message has them with single
    // ones.
    const QString plate = form.xHoFd(5)->Text().simplified();
    ASSERT_FALSE(plate.isEmpty());
    const QString told = env.messages().first().text;
    EXPECT_TRUE(told.startsWith(u"車両 "_qs + plate + u" の重量税・合計が、案内書に印刷できる金額"_qs))
        << told.toStdString();
    // The refusal must be the guide's own message and not the text of a run-time error.
    EXPECT_FALSE(told.contains(u"実行時エラー"_qs));
    // The premium and the stamp fit a box each; the tax the calculator cannot take is left empty.
    EXPECT_EQ(gv::vb::cdbl(form.xHoNum(3)->Value()), 999999999999.0);
    EXPECT_EQ(gv::vb::cdbl(form.xHoNum(4)->Value()), 999999999999.0);
    EXPECT_EQ(gv::vb::cdbl(form.xHoNum(2)->Value()), 0);
    // The prices are filled although the tax was refused, so one bad figure does not end the fill.
    EXPECT_EQ(amountOf(form.xHoNum(0)), 2000);
    for (int preview : {0, 1}) {
        SCOPED_TRACE(preview);
        env.clearMessages();
        env.answer(gv::ui::Answer::Ok);
        form.xCPR()->setValue(preview);
        form.xCmdBtn_Click(0);
        ASSERT_EQ(env.messages().size(), 1);
        // The reason is told again in the same words for each attempt, both printed and previewed.
        EXPECT_EQ(env.messages().first().text, told);
        EXPECT_EQ(form.report(), nullptr);
        EXPECT_TRUE(printers.jobs().empty());
    }
    // With the premium and the stamp typed down the total fits; the record's tax still does not.
    form.xHoNum(3)->setValue(17650);
    form.xHoNum(4)->setValue(1100);
    env.clearMessages();
    env.answer(gv::ui::Answer::Ok);
    form.xCmdBtn_Click(0);
    ASSERT_EQ(env.messages().size(), 1);
    EXPECT_TRUE(env.messages().first().text.startsWith(u"車両 "_qs + plate + u" の重量税が"_qs));
    EXPECT_TRUE(printers.jobs().empty());
    form.unload();
}

TEST_P(GuideFill, TheWeekdayFollowsTheDateOnLeaving) {
    loadRecords();
    GuideForm& form = open();
    // Setting the boxes by code moves no focus, so the handler that works out the weekday is
    // called by hand. The era has to be set as well, since the year counts within it.
    auto enter = [&form](int year, int month, int day) {
        form.xCDgg(0)->setListIndex(FindItemDataIndex(u"2"_qs, *form.xCDgg(0)));  // 平成
        form.xNNkin(0)->setValue(year);
        form.xNNkin(1)->setValue(month);
        form.xNNkin(2)->setValue(day);
        form.xNNkin_LostFocus(2);
        return form.xHoFd(7)->Text();
    };
    EXPECT_EQ(enter(29, 4, 24), u"月");
    EXPECT_EQ(enter(29, 4, 23), u"日");
    form.xNNkin(2)->setMaxValue(31);
    EXPECT_EQ(enter(29, 2, 30), u"日");  // no such day: the last weekday stays
    // Day 0 clears the weekday, unlike a day beyond the month's end, which leaves the former one
    // in place.
    EXPECT_EQ(enter(29, 4, 0), u"");
    form.unload();
}

TEST_P(GuideFill, RowsFromTheScreenAndTheCompany) {
    loadRecords();
    GuideForm& form = open();
    // The same boxes print in different rows in each edition, as given by their tags.
    const QString name = sunvale() ? u"13"_qs : u"6"_qs;
    const QString hour = sunvale() ? u"9"_qs : u"18"_qs;
    const QString minutes = sunvale() ? u"11"_qs : u"20"_qs;
    const QString premium = sunvale() ? u"104"_qs : u"102"_qs;
    form.xNTime(0)->setValue(10);
    form.xNTime(1)->setValue(0);
    form.xHoFd(0)->setText(QString());
    print(form, 0);
    EXPECT_EQ(row(name), u"山田 太郎");
    // The emptied first name line must clear its row, so no name from the stored layout or an
    // earlier print shows through.
    EXPECT_EQ(row(sunvale() ? u"12"_qs : u"5"_qs), u"");
    EXPECT_EQ(row(premium), u"17,650");
    EXPECT_EQ(row(hour), u"10");
    // Minute 0 prints as "00" as long as an hour is set. With hour and minute both 0, further
    // down, both rows stay empty.
    EXPECT_EQ(row(minutes), u"00");
    // Sunvale's guide prints a fixed company name, Fenmor's the name from the own company's
    // record.
    EXPECT_EQ(row(u"31"_qs), sunvale() ? u"Sunvale車検センター"_qs
                                       : library().gclsCCOLSL->GetValue(u"TSelfInfo-Name1").toString());
    form.xNTime(1)->setValue(30);
    form.xHoNum(3)->setValue(0);
    print(form, 0);
    EXPECT_EQ(row(minutes), u"30");
    EXPECT_EQ(row(premium), u"");  // 0 keeps the stored text
    form.xNTime(0)->setValue(0);
    form.xNTime(1)->setValue(0);
    print(form, 0);
    EXPECT_EQ(row(hour), u"");
    EXPECT_EQ(row(minutes), u"");

    // The warranty: only the company rows change, from the store with a TCODE.
    store = read(
        u"SELECT 3 AS TCODE, '大井サービス工場' AS [TTen-Name1], '東京都品川区' AS [TTen-Jusho1], "
        u"'' AS [TTen-Jusho2], '03-0000-0000' AS [TTen-TEL]"_qs);
    // Handed over while the form is open, and the next print already uses it.
    entry->setCCOLTM(store);
    print(form, 1);
    EXPECT_EQ(row(u"31"_qs), u"大井サービス工場");
    EXPECT_EQ(row(u"34"_qs), u"03-0000-0000");
    EXPECT_EQ(row(u"5001"_qs), u"整備保証書");
    // A store code of 0 counts as no store, so the own company's name comes back. Changing the
    // record is enough, as the entry holds the same one.
    store->SetValue(u"TCODE", 0);
    print(form, 1);
    EXPECT_EQ(row(u"31"_qs), library().gclsCCOLSL->GetValue(u"TSelfInfo-Name1").toString());
    // Three guides and two warranties, each a job of its own.
    EXPECT_EQ(printers.jobs().size(), 5u);
    form.unload();
}

TEST_P(GuideFill, TheReportRightAlignsRowsOneHundredToOneThousand) {
    loadRecords();
    GuideForm& form = open();
    // Preview mode keeps the report alive after the click, so its controls can be examined.
    form.xCPR()->setValue(1);
    form.xCmdBtn_Click(0);
    ASSERT_NE(form.report(), nullptr);
    gv::report::Report& report = *form.report();
    EXPECT_EQ(report.option(kGuideReportOption), QVariant(false));
    EXPECT_EQ(report.Caption, sunvale() ? u"Sunvale車検ガイドブック" : u"Fenmor車検のご案内");
    gv::report::Section& detail = report.section(u"Detail"_qs);
    // A layout row's control is named after its number. 101 lies inside the right-aligned range;
    // 31 and 5001 lie on either side of it.
    EXPECT_EQ(detail.control(u"Field101_0"_qs)->alignment, gv::report::Alignment::Right);
    EXPECT_NE(detail.control(u"Field5001_0"_qs)->alignment, gv::report::Alignment::Right);
    EXPECT_NE(detail.control(u"Field31_0"_qs)->alignment, gv::report::Alignment::Right);
    EXPECT_EQ(report.pageSettings().TopMargin, 567);
    form.unload();
}

TEST_P(GuideTest, WithoutErasTheOwnCompanyIsLoadedAllTheSame) {
    ws.execute(u"DELETE FROM TDate"_qs);
    loadRecords();
    // Without a voucher the tax rate can come from the own company alone, so a rate of 10 proves
    // that the company was read despite the empty era list.
    voucher.reset();
    GuideForm& form = open();
    EXPECT_EQ(form.xCDgg(0)->ListCount(), 0);
    EXPECT_EQ(form.xCDgg(0)->ListIndex(), -1);
    ASSERT_NE(library().gclsCCOLSL, nullptr);
    EXPECT_EQ(amountOf(form.xHoNum(9)), 10);
    form.unload();
    // The company's record belongs to the open form's time and is released as the form unloads.
    EXPECT_EQ(library().gclsCCOLSL, nullptr);
}

// Rows 100 to 1000 print right-aligned, whatever the layout; a label height that is no number
// stops the layout at its first row with one box, and nothing is printed.
TEST_P(GuideFill, TheReportRightAlignsRowsOneHundredToOneThousandOnly) {
    const int code = sunvale() ? 502003 : 502005;
    gv::db::Connection layouts;
    layouts.open(layoutPath);
    QString rows = u"DELETE FROM PrtPositDat WHERE [PosDat-Code]=%1;"_qs.arg(code);
    // Both ends of the range with their neighbours: 99 and 1001 must stay as they are, 100 and
    // 1000 must be right-aligned.
    const int numbers[] = {1, 2, 99, 100, 101, 1000, 1001, 1003, 1012};
    for (int no : numbers) {
        rows += u"INSERT INTO PrtPositDat VALUES (%1, %2, 0, NULL, 10, 0, 0, 1, 10, 20, 20, 'x', '', '');"_qs
                    .arg(code)
                    .arg(no);
    }
    layouts.executeNative(rows);
    loadRecords();
    GuideForm& form = open();
    // The mode is left as the form opens it, which has to be preview for a report to remain.
    form.xCmdBtn_Click(0);
    ASSERT_NE(form.report(), nullptr);
    gv::report::Section& detail = form.report()->section(u"Detail"_qs);
    EXPECT_EQ(detail.controls().size(), std::size(numbers));
    for (int no : numbers) {
        const gv::report::Control* field = detail.control(u"Field%1_0"_qs.arg(no));
        ASSERT_NE(field, nullptr) << no;
        EXPECT_EQ(field->alignment == gv::report::Alignment::Right, no >= 100 && no <= 1000) << no;
    }

    // Changed while the form is open: the print button reads the layout again on each click, so
    // the next print already meets the missing height.
    layouts.executeNative(
        u"UPDATE PrtPositIdx SET [PosIdx-LblHeight]=NULL, [PosIdx-LblColumn]=3 "
        u"WHERE [PosIdx-Code]=%1"_qs.arg(code));
    env.answer(gv::ui::Answer::Ok);
    print(form, 0);
    EXPECT_TRUE(printers.jobs().empty());
    ASSERT_FALSE(env.messages().isEmpty());
    // The message gives the place where the layout stopped: the first line and the column count of
    // 3 set above.
    EXPECT_TRUE(env.messages().last().text.contains(u"LINE：1列:3"_qs))
        << env.messages().last().text.toStdString();
    form.unload();
}

// Both documents printed on "PDFファイル": one A4 page each; the guide holds the customer's name at
// its row (45 mm from the left, 48 mm from the top less the builder's 1 mm), the plate and the
// total with separators; the warranty its stored texts and the company, not the customer.
TEST_P(GuideFill, GuideAndWarrantyAsPdf) {
    loadRecords();
    GuideForm& form = open();
    form.xDPRName()->setText(gv::report::PrintSystem::kPdfPrinter);
    ASSERT_EQ(form.xDPRName()->Text(), gv::report::PrintSystem::kPdfPrinter);
    form.xCPR()->setValue(0);
    // Taken as the print formats it, separators included, because it is searched for in the page's
    // text.
    const QString total = layoutAmountText(form.xHoNum(10)->Value());
    const QString company = gv::vb::cstr(library().gclsCCOLSL->GetValue(u"TSelfInfo-Name1"));
    constexpr double kPtPerMm = 72 / 25.4;
    for (int button : {0, 1}) {
        SCOPED_TRACE(button);
        const auto started = env.startedPrograms().size();
        form.xCmdBtn_Click(button);
        ASSERT_GT(env.startedPrograms().size(), started);
        const QString pdf = env.startedPrograms().last().value(1);
        const auto info = gv::report::testing::pdfInfo(pdf);
        ASSERT_TRUE(info) << pdf.toStdString();
        EXPECT_EQ(info->pages, 1);
        EXPECT_NEAR(info->widthPt, 595, 1);
        EXPECT_NEAR(info->heightPt, 842, 1);
        const QString text = gv::report::testing::pdfText(pdf);
        if (button == 0) {
            // The plate is searched for part by part, as its parts need not stand next to each
            // other in the extracted text.
            QStringList expected = form.xHoFd(5)->Text().simplified().split(u' ');
            expected << u"山田"_qs << total;
            for (const QString& part : expected) {
                EXPECT_TRUE(text.contains(part)) << part.toStdString();
            }
            int names = 0;
            for (const auto& word : gv::report::testing::pdfWords(pdf)) {
                if (word.text == u"山田") {
                    ++names;
                    // 45 mm are 127.6 points and 47 mm are 133.2.
                    EXPECT_NEAR(word.box.left(), 45 * kPtPerMm, 2);
                    EXPECT_NEAR(word.box.top(), (48 - 1) * kPtPerMm, 3);
                }
            }
            // The family name must appear once: a second one would mean that a further row prints
            // the customer.
            EXPECT_EQ(names, 1);
        } else {
            EXPECT_TRUE(text.contains(u"整備保証書"_qs));
            EXPECT_FALSE(text.contains(u"山田"_qs));
        }
        // The warranty names the own company in both editions, the guide in Fenmor's alone, as
        // Sunvale's has a fixed name there. The first word is enough to tell.
        EXPECT_EQ(text.contains(company.simplified().split(u' ').value(0)), button == 1 || !sunvale());
        gv::report::testing::savePageImages(pdf,
                                            u"guide-%1-%2"_qs.arg(sunvale() ? u"sunvale"_qs : u"fenmor"_qs)
                                                .arg(button == 0 ? u"guide"_qs : u"warranty"_qs));
        QFile::remove(pdf);
    }
    form.unload();
}

// Puts the edition's name into the test's name, so a failure shows at once which edition it
// belongs to.
std::string editionName(const ::testing::TestParamInfo<bool>& edition) {
    return edition.param ? "Sunvale" : "Fenmor";
}
// The load's statements on the form's own connection, the own company's as written; a failure
// of the era list or the own company (the load's own statements) closes the form and reaches
// ShowForm's caller, the owner enabled again; a failure inside the fill is the fill's: one box
// naming it, the form stays.
TEST_P(GuideTest, TheLoadsStatementsAndWhereEachFailureGoes) {
    loadRecords();
    struct Case {
        long failAt;
        bool reachesCaller;
    };
    // Statement 1 reads the eras and 2 the own company; 3 to 6 belong to the fill. 0 is the run
    // without a failure.
    const Case cases[] = {{0, false}, {1, true}, {2, true}, {3, false}, {4, false}, {5, false}, {6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failAt);
        std::unique_ptr<GuideEntry> faulty;
        const QStringList* statements = nullptr;
        if (sunvale()) {
            auto made = std::make_unique<FaultingEntry<CQV2XD502003>>();
            made->failAt = c.failAt;
            // Taken before the move, since GuideEntry has no such member. The pointer stays good
            // because the move passes on ownership and leaves the object where it is.
            statements = &made->statements;
            faulty = std::move(made);
        } else {
            auto made = std::make_unique<FaultingEntry<CQV2XD502005>>();
            made->failAt = c.failAt;
            statements = &made->statements;
            faulty = std::move(made);
        }
        faulty->setCCOLSU(customer);
        faulty->setCCOLVH(vehicle);
        faulty->setCCOLDEN(voucher);
        gv::ui::Form owner(u"Owner"_qs);
        owner.show();
        faulty->setOwnerForm(&owner);
        env.clearMessages();
        const bool inFill = c.failAt > 2;
        if (inFill) {
            env.answer(gv::ui::Answer::Ok);
        }
        QString reached;
        try {
            faulty->ShowForm();
        } catch (const std::exception& error) {
            reached = QString::fromUtf8(error.what());
        }
        if (c.reachesCaller) {
            // The load stops at the failing statement, so nothing runs after it, and the error
            // text names that statement.
            ASSERT_EQ(statements->size(), c.failAt);
            EXPECT_TRUE(reached.contains(statements->last())) << reached.toStdString();
            EXPECT_TRUE(env.messages().isEmpty());
            EXPECT_TRUE(owner.Enabled());
            // The failed load must leave no company behind in the library, even though the form
            // never finished opening.
            EXPECT_EQ(library().gclsCCOLSL, nullptr);
        } else {
            EXPECT_TRUE(reached.isEmpty()) << reached.toStdString();
            EXPECT_EQ(env.messages().size(), inFill ? 1 : 0);
            if (inFill && !env.messages().isEmpty()) {
                // The fill reports under its own procedure's name, which tells its failures from
                // those of the load.
                EXPECT_TRUE(env.messages().first().text.contains(u"GetFromDat"_qs));
            }
            EXPECT_FALSE(owner.Enabled());
            // A print reads no company again: the own company is read once per form.
            print(*faulty->form(), 1);
            // The unload comes before the checks below because it is what copies the statements
            // out of the probe.
            faulty->form()->unload();
            EXPECT_TRUE(owner.Enabled());
            ASSERT_GE(statements->size(), 2);
            EXPECT_EQ(
                statements->at(0),
                u"SELECT TDateCode, TDateGengo FROM TDate WHERE (TDateDlDate = 0) ORDER BY TDateCode desc");
            EXPECT_EQ(statements->at(1), u"SELECT TOP 1 * FROM TSelfInfo WHERE [TSelfInfo-BranchCD]=1");
            // The warranty printed above needs the company's name, yet the table is read once: the
            // print uses the record loaded with the form.
            EXPECT_EQ(statements->filter(u"TSelfInfo"_qs).size(), 1);
        }
        owner.unload();
    }
}

// A company pass that fails (a store code that is no number) stops the print with one box
// naming it: nothing is printed, no preview is shown.
TEST_P(GuideTest, AFailingLayoutFillPrintsNothing) {
    loadRecords();
    // The code is read as a number to decide between store and own company, so "A1" makes the pass
    // fail.
    store = read(u"SELECT 'A1' AS [TCODE], 'Store' AS [TTen-Name1]"_qs);
    GuideForm& form = open();
    for (int preview : {0, 1}) {
        SCOPED_TRACE(preview);
        env.clearMessages();
        env.answer(gv::ui::Answer::Ok);
        form.xCPR()->setValue(preview);
        // The warranty is printed here because its company rows are the ones taken from the store.
        form.xCmdBtn_Click(1);
        ASSERT_EQ(env.messages().size(), 1);
        EXPECT_TRUE(env.messages().first().text.contains(u"SetPrtPositDat"_qs));
        EXPECT_EQ(form.report(), nullptr);
        EXPECT_TRUE(printers.jobs().empty());
    }
    form.unload();
}

// Parameterized tests run only for the suites named here, so the derived GuideFill has its own
// line; without it none of its tests would run.
INSTANTIATE_TEST_SUITE_P(Edition, GuideTest, ::testing::Values(false, true), editionName);
INSTANTIATE_TEST_SUITE_P(Edition, GuideFill, ::testing::Values(false, true), editionName);

}  // namespace
}  // namespace garavio::prints

namespace garavio::prints {
namespace {

// The guide dated 令和8年1月30日, its month then made February: the day is cut to February's last
// as the month changes, the weekday follows as the month is left, and the printed file reads
// 2月28日 and its Saturday, never 2月30日 beside the weekday of another day.
TEST_P(GuideFill, ADayBeyondTheNewMonthIsPrintedAsThatMonthsLastDay) {
    loadRecords();
    GuideForm& form = open();
    // Code 3 is Reiwa, whose year 8 is 2026: 30 January is a Friday, 28 February a Saturday.
    form.xCDgg(0)->setListIndex(FindItemDataIndex(u"3"_qs, *form.xCDgg(0)));
    form.xNNkin(0)->setValue(8);
    form.xNNkin(1)->setValue(1);
    form.xNNkin(2)->setValue(30);
    form.xNNkin_LostFocus(2);
    EXPECT_EQ(form.xHoFd(7)->Text(), u"金");
    // The value alone cuts the day to 28; the weekday waits for the month box to be left, which
    // the next call stands for.
    form.xNNkin(1)->setValue(2);
    form.xNNkin_LostFocus(1);
    EXPECT_EQ(gv::vb::clng(form.xNNkin(2)->Value()), 28);
    EXPECT_EQ(form.xHoFd(7)->Text(), u"土");
    form.xCPR()->setValue(1);  // previewed, so that the page stays to be written and read back
    form.xCmdBtn_Click(0);
    ASSERT_NE(form.report(), nullptr);
    // The month, the day and the weekday at their edition's rows.
    QStringList items;
    for (const gv::ui::Control* shown :
         {static_cast<gv::ui::Control*>(form.xNNkin(1)), static_cast<gv::ui::Control*>(form.xNNkin(2)),
          static_cast<gv::ui::Control*>(form.xHoFd(7))}) {
        // The tag gives the row and with it the control's name in the report, so the check fits
        // both editions without a list of row numbers.
        items << u"Field%1_0"_qs.arg(shown->Tag());
    }
    // Writes the previewed page to a file in the test's own folder and reads back the first word
    // of each of the three items.
    EXPECT_EQ(gv::report::testing::firstWordsOfItems(form.report()->document(), dir.filePath(u"dated.pdf"_qs),
                                                     items),
              (QStringList{u"2"_qs, u"28"_qs, u"土"_qs}));
    form.unload();
}

}  // namespace
}  // namespace garavio::prints
