// The four reminder list reports: their layouts, what they take from the screen and its grid,
// how each record is formatted, the column swap, the printer, and the list-report key.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "foundation/event_error_log.h"
#include "platform/db/connection.h"
#include "platform/localdb/local_database.h"
#include "platform/report/preview.h"
#include "platform/report/testing/fake_print_system.h"
#include "platform/report/testing/pdf_probe.h"
#include "platform/settings/install_root.h"
#include "platform/testsupport/case_name.h"
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/drop.h"
#include "platform/ui/grid.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/ui/testing/test_env.h"
#include "platform/values/clock.h"
#include "platform/values/sjis.h"
#include "reminders/reports/arqv2xdpp21a.h"
#include "reminders/reports/arqv2xdpp21b.h"
#include "reminders/reports/arqv2xdpp31a.h"
#include "reminders/reports/arqv2xdpp31b.h"
#include "reminders/reports/reminder_reports.h"
#include "reminders/screen/fqv2xdp11.h"
#include "reminders/screen/mqv2xdp11.h"
#include "reminders/screen/tests/reminder_fixture.h"
#include "schema/reference_files.h"

namespace garavio::reminders {
namespace {

using gv::report::Control;
using gv::report::Document;
using gv::report::Page;
using gv::report::TextItem;
using gv::report::testing::countOn;
using gv::report::testing::FakePrintSystem;
using gv::report::testing::textItem;
using gv::report::testing::textsOf;

// The grid columns a list carries here (one without a key among them), with their captions.
const QList<std::pair<QString, QString>> kColumns = {
    {u"UserNM"_qs, u"得意先名"_qs},
    {u"TUser-No"_qs, u"得意先"_qs},
    {QString(), u"空き"_qs},
    {u"TVehi-DM"_qs, u"DM"_qs},
    {u"ShakenMankiBi"_qs, u"車検満期"_qs},
    {u"TenkenMankiBi"_qs, u"点検日"_qs},
    {u"TVehi-TenMonth"_qs, u"間隔"_qs},
    {u"TVehi-PlateRikuNM"_qs, u"登録番号"_qs},
    {u"UserJusho"_qs, u"住所"_qs},
    {u"ZenShakenKM"_qs, u"走行"_qs},
    {u"TUser-Tanto1"_qs, u"担当"_qs},
    {u"Zen01NM"_qs, u"車検整備"_qs},
    {u"Zen99NM"_qs, u"その他"_qs},
    {u"Zen01Bi"_qs, u"前回"_qs},
    {u"TVehi-JuryoZei"_qs, u"重量税"_qs},
    {u"HiyoSum"_qs, u"合計"_qs},
    {u"TUser-Kana"_qs, u"カナ"_qs},
    {u"TUser-TEL1"_qs, u"電話"_qs},
};

// The reminder screen without its database: the controls the reports read, and a result grid
// filled by the test.
class ListScreen : public ::testing::Test {
  protected:
    // Gives the globals the reports read a known state, so that settings from an earlier test do
    // not reach this one, and fills the controls that ReportStart copies into the header.
    ListScreen() {
        // No printer file unless a test saves one: the lists print on the default printer.
        QFile::remove(gv::InstallRoot::dataBaseDir() + u"/Printer.fdb"_qs);
        gfrmReminder = screen;
        // Stays null until ShowReminderList hands over the grid. A report that a test constructs
        // directly therefore has no fields and shows the bare design.
        gvsList = nullptr;
        gstrTitleName3 = u"Garavio"_qs;
        gstrEnv1047.clear();
        gstrEnv1072.clear();
        glngEnv1055 = 0;
        screen->xCDgg(0)->AddItem(u"平成"_qs, 4);
        screen->xCDgg(0)->setListIndex(0);
        screen->xCDgg(1)->AddItem(u"平成"_qs, 4);
        screen->xCDgg(1)->setListIndex(0);
        for (int i = 0; i < 6; ++i) {
            // The first three numbers are the start, 13-2-4, the last three the end, 13-2-6, in
            // the order in which the report builds its period text.
            screen->xNNkin(i)->setValue(QList<int>{13, 2, 4, 13, 2, 6}[i]);
        }
        screen->xSCombo()->AddItem(u"品川ナンバー（カナ順）"_qs, 1);
        screen->xSCombo()->setListIndex(0);
        for (const char* interval : {"全て", "１２ヶ月定期点検", "６ヶ月定期点検", "３ヶ月定期点検"}) {
            screen->xDrop()->AddItem(QString::fromUtf8(interval));
        }
        // Index 2 is ６ヶ月定期点検, which the periodic check lists print as their interval.
        screen->xDrop()->setListIndex(2);
        screen->Sw1(0)->setValue(true);
        // 27 records need three pages in both forms: 13 + 13 + 1 in the plain one and 10 + 10 + 7
        // in the detailed one.
        fill(27);
    }
    ~ListScreen() override {
        // The reports go first, while the screen and the grid that gvsList points to still exist.
        UnloadReminderReports();
        delete screen;
    }

    // Rows 1..count of vehicles, then five empty rows as the list builder leaves them.
    void fill(int count) {
        gv::ui::Grid& g = *screen->vsList();
        // Cuts the grid back to its caption row, so a second call replaces the list instead of
        // adding to it.
        g.setRows(1);
        g.setCols(int(kColumns.size()));
        for (int col = 0; col < int(kColumns.size()); ++col) {
            g.setColKey(col, kColumns[col].first);
            g.setText(0, col, kColumns[col].second);
        }
        for (int i = 1; i <= count; ++i) {
            const int row = g.addRow();
            set(row, u"UserNM"_qs, QStringLiteral("顧客%1").arg(i));
            set(row, u"TUser-No"_qs, QString::number(1000 + i));
            set(row, u"TVehi-DM"_qs, u"○"_qs);
            set(row, u"ShakenMankiBi"_qs, u"R08/03/15"_qs, u"R08/04/15"_qs);
            set(row, u"TenkenMankiBi"_qs, u"R08/03/01"_qs);
            set(row, u"TVehi-TenMonth"_qs, u"12"_qs);
            set(row, u"TVehi-PlateRikuNM"_qs, u"品川500あ1234"_qs);
            set(row, u"UserJusho"_qs, u"東京都港区芝公園\r\n4-1"_qs);
            set(row, u"ZenShakenKM"_qs, u"12345"_qs);
            set(row, u"TUser-Tanto1"_qs, u"7"_qs);
            set(row, u"Zen01Bi"_qs, u"R06/03/10"_qs);
            set(row, u"TVehi-JuryoZei"_qs, u"24600"_qs);
            set(row, u"HiyoSum"_qs, u"61230"_qs);
            set(row, u"TUser-Kana"_qs, QStringLiteral("ｺｷｬｸ%1").arg(i));
            set(row, u"TUser-TEL1"_qs, u"03-1234-5678"_qs);
        }
        // These rows have no TUser-No, so the feed stops at the first of them.
        for (int i = 0; i < 5; ++i) {
            g.addRow();
        }
        // Both totals start out equal. They are not worked out from the marks, so a test that
        // marks rows × sets them itself.
        screen->xNSum(0)->setValue(count);
        screen->xNSum(1)->setValue(count);
    }
    // Writes a cell's text and data together; without separate data the two are equal. The
    // due-date cell is filled with both, because its data is the second due date.
    void set(int row, const QString& key, const QString& text, const QVariant& data = {}) {
        gv::ui::Grid& g = *screen->vsList();
        const int col = g.ColIndex(key);
        g.setText(row, col, text);
        g.setData(row, col, data.isValid() ? data : QVariant(text));
    }
    // Chooses the kind and the detail box; the list the kind's change empties is put back.
    void layout(bool inspection, bool detailed) {
        // The cells are copied before the switches change. Writing them back relies on the grid
        // keeping its row and column counts: the cell at row r and column c is entry r * Cols() +
        // c.
        gv::ui::Grid& g = *screen->vsList();
        std::vector<std::pair<QString, QVariant>> cells;
        for (int row = 0; row < g.Rows(); ++row) {
            for (int col = 0; col < g.Cols(); ++col) {
                cells.emplace_back(g.text(row, col), g.data(row, col));
            }
        }
        screen->Sw1(0)->setValue(inspection);
        screen->Sw1(1)->setValue(!inspection);
        screen->xCheck1()->setValue(detailed ? 1 : 0);
        for (int row = 0, i = 0; row < g.Rows(); ++row) {
            for (int col = 0; col < g.Cols(); ++col, ++i) {
                g.setText(row, col, cells[std::size_t(i)].first);
                g.setData(row, col, cells[std::size_t(i)].second);
            }
        }
    }
    // Shows the layout through the list-report key's steps and answers its report.
    gv::report::Report* show(ListLayout which) {
        // The two 21 layouts are the inspection kind and the two B layouts the detailed form. The
        // result is null if the key loaded nothing, and it must not be used after
        // UnloadReminderReports.
        layout(which == ListLayout::ARQV2XDPP21A || which == ListLayout::ARQV2XDPP21B,
               which == ListLayout::ARQV2XDPP21B || which == ListLayout::ARQV2XDPP31B);
        ShowReminderList(*screen);
        ReminderListReport* loaded = LoadedReminderReport(which);
        return loaded != nullptr ? &loaded->report() : nullptr;
    }
    static QString text(const Page& page, const char* name) {
        const TextItem* item = textItem(page, QString::fromLatin1(name));
        return item != nullptr ? item->text : u"<none>"_qs;
    }

    // Members are built in the order they are declared, so the test environment and the fake
    // printers exist before the screen is made.
    gv::ui::test::TestEnv env;
    FakePrintSystem printers{{u"A"_qs, u"B"_qs}, u"B"_qs};
    FQV2XDP11* screen = new FQV2XDP11();
};

// --- the layouts ----------------------------------------------------------------------------------

struct LayoutCase {
    const char* name;
    ListLayout layout;
    // Sizes are in twips, 1440 to the inch.
    double printWidth, pageHeader, detail;
    const char* caption;
};

class Layouts : public ListScreen, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(Layouts, PrintOnA3LandscapeWithTheirBandsAndTitle) {
    const LayoutCase& c = GetParam();
    gv::report::Report* report = show(c.layout);
    ASSERT_NE(report, nullptr);
    const Document& doc = report->document();
    EXPECT_EQ(doc.setup.paperSize, 8);
    EXPECT_EQ(doc.setup.orientation, 2);
    // 23811 by 16838 twips is 420 by 297 mm, which is A3 on its long side.
    EXPECT_EQ(doc.setup.paperWidth, 23811);
    EXPECT_EQ(doc.setup.paperHeight, 16838);
    EXPECT_EQ(doc.setup.printWidth, c.printWidth);
    EXPECT_EQ(report->section(u"PageHeader"_qs).Height, c.pageHeader);
    EXPECT_EQ(report->section(u"Detail"_qs).Height, c.detail);
    EXPECT_EQ(report->section(u"ReportFooter"_qs).Height, 360);
    // The title: the design's, then TitleName3, once however often the report runs.
    const QString title = QString::fromUtf8(c.caption) + u"Garavio"_qs;
    EXPECT_EQ(report->Caption, title);
    EXPECT_EQ(report->preview()->Caption(), title);
    // The restart and the second showing both run on the object already loaded, so a suffix added
    // to the previous title would show up twice here. The design's own caption ends in Garavio
    // too, hence GaravioGaravio after one suffix.
    report->restart();
    ShowReminderList(*screen);
    EXPECT_EQ(report->Caption, title);
    EXPECT_EQ(doc.setup.caption, title);
    // The window takes the screen's place and size.
    EXPECT_EQ(report->preview()->rect(), screen->rect());
}

INSTANTIATE_TEST_SUITE_P(Reminders, Layouts,
                         ::testing::Values(LayoutCase{"21A", ListLayout::ARQV2XDPP21A, 21700, 2175, 975,
                                                      "車検案内一覧表 - Garavio"},
                                           LayoutCase{"21B", ListLayout::ARQV2XDPP21B, 21750, 2430, 1200,
                                                      "車検案内一覧表（詳細） - Garavio"},
                                           LayoutCase{"31A", ListLayout::ARQV2XDPP31A, 21700, 2175, 975,
                                                      "定期点検案内一覧表 - Garavio"},
                                           LayoutCase{"31B", ListLayout::ARQV2XDPP31B, 21735, 2430, 1200,
                                                      "定期点検案内一覧表（詳細） - Garavio"}),
                         gv::test::CaseName());

TEST_F(ListScreen, SpotControlsStandWhereTheLayoutsPutThem) {
    // Constructed without the key and without a grid: the checks read the layout as designed,
    // before a run has changed a control.
    ARQV2XDPP21A a;
    const Control* sum = a.report().section(u"Detail"_qs).control(u"FHiyoSum"_qs);
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(sum->Left, 20661);
    EXPECT_EQ(sum->Width, 1040);
    EXPECT_EQ(sum->alignment, gv::report::Alignment::Right);
    EXPECT_EQ(sum->OutputFormat, u"#,###"_qs);
    EXPECT_EQ(a.report().section(u"Detail"_qs).control(u"FTokuName1"_qs)->Height, 488);
    EXPECT_EQ(a.report().section(u"PageHeader"_qs).control(u"LTitle"_qs)->font.size, 18);
    ARQV2XDPP31A p;
    // Control names carry no common meaning across layouts: here Field10 is the due date, while in
    // 21A it is the box that the column swap moves.
    const Control* due = p.report().section(u"Detail"_qs).control(u"Field10"_qs);
    EXPECT_EQ(due->DataField, u"ShakenMankiBi"_qs);
    EXPECT_EQ((std::array{due->Left, due->Width, due->Top}), (std::array{10945.0, 1102.0, 236.0}));
    ARQV2XDPP31B pb;
    EXPECT_EQ(pb.report().section(u"PageHeader"_qs).control(u"Label26"_qs)->Caption, u"点検"_qs);
    // The previous-work cells of the detailed lists are boxed: a dotted left edge, the last one
    // on both sides.
    ARQV2XDPP21B b;
    using gv::report::LineStyle;
    for (const char* name : {"Field6", "Label25"}) {
        // A name starting with F is looked up in the detail band and one starting with L in the
        // page header, so the first letter is enough to choose the band.
        const Control* c = b.report()
                               .section(name[0] == 'F' ? u"Detail"_qs : u"PageHeader"_qs)
                               .control(QString::fromLatin1(name));
        EXPECT_EQ(c->leftEdge, LineStyle::Dotted) << name;
        EXPECT_EQ(c->rightEdge, LineStyle::None) << name;
    }
    for (const char* name : {"Field21", "Label49"}) {
        const Control* c = b.report()
                               .section(name[0] == 'F' ? u"Detail"_qs : u"PageHeader"_qs)
                               .control(QString::fromLatin1(name));
        EXPECT_EQ(c->leftEdge, LineStyle::Dotted) << name;
        EXPECT_EQ(c->rightEdge, LineStyle::Dotted) << name;
    }
    EXPECT_EQ(pb.report().section(u"Detail"_qs).control(u"Field13"_qs)->DataField, u"Zen01Bi"_qs);
    EXPECT_EQ(pb.report().section(u"Detail"_qs).control(u"Field28"_qs)->rightEdge, LineStyle::Dotted);
}

// --- pages ----------------------------------------------------------------------------------------

struct PagesCase {
    const char* name;
    ListLayout layout;
    int rows;
    // The records expected on each page in order; its length is also the expected number of pages.
    std::vector<int> perPage;
};

class Pages : public ListScreen, public ::testing::WithParamInterface<PagesCase> {};

TEST_P(Pages, ThirteenPlainOrTenDetailedRecordsAPageUnderTheHeader) {
    // The counts follow from the band heights: a header of 2175 with 13 records of 975 takes 14850
    // twips, and one of 2430 with 10 records of 1200 takes 14430. The case of 26 rows shows that
    // the footer still fits below the thirteenth record, without a third page.
    const PagesCase& c = GetParam();
    fill(c.rows);
    gv::report::Report* report = show(c.layout);
    const Document& doc = report->document();
    ASSERT_EQ(doc.pages.size(), c.perPage.size());
    for (std::size_t i = 0; i < doc.pages.size(); ++i) {
        // Each record prints one customer code, so counting these boxes counts the records.
        EXPECT_EQ(countOn(doc.pages[i], u"FTokuCode"_qs), c.perPage[i]);
        // Checks that the number is set again for each page and does not stay at the one from the
        // start.
        EXPECT_EQ(text(doc.pages[i], "FPage"), QString::number(i + 1));
        EXPECT_NE(textItem(doc.pages[i], u"LTitle"_qs), nullptr);
    }
    // The total stands once on the last page, below the final record.
    EXPECT_EQ(countOn(doc.pages.back(), u"FGTOTKensu"_qs), 1);
}

INSTANTIATE_TEST_SUITE_P(Reminders, Pages,
                         ::testing::Values(PagesCase{"Plain27", ListLayout::ARQV2XDPP21A, 27, {13, 13, 1}},
                                           PagesCase{"Plain26", ListLayout::ARQV2XDPP31A, 26, {13, 13}},
                                           PagesCase{"Detailed27", ListLayout::ARQV2XDPP21B, 27, {10, 10, 7}},
                                           PagesCase{
                                               "Detailed27Check", ListLayout::ARQV2XDPP31B, 27, {10, 10, 7}}),
                         gv::test::CaseName());

// --- the feed -------------------------------------------------------------------------------------

TEST_F(ListScreen, FieldsAreTheGridsKeysAndRowsStopAtTheFirstWithoutACustomer) {
    set(5, u"TUser-No"_qs, QString());
    set(3, u"UserNM"_qs, u"株式会社 山田"_qs, u"data, not text"_qs);
    // Row 5 has lost its customer number, so rows 5 to 27 are not printed, although rows 6 to 27
    // are filled; four codes remain.
    gv::report::Report* report = show(ListLayout::ARQV2XDPP21A);
    // Of the 18 columns 17 have a key, and the added second due date brings the count back to 18.
    EXPECT_EQ(report->fieldCount(), int(kColumns.size()) - 1 + 1);  // no keyless column, + TVehi-Manki2
    EXPECT_EQ(textsOf(report->document(), u"FTokuCode"_qs),
              (QStringList{u"1001"_qs, u"1002"_qs, u"1003"_qs, u"1004"_qs}));
    // The cell's data was set to something else, so this shows that ordinary fields take the text.
    EXPECT_EQ(textsOf(report->document(), u"FTokuName1"_qs).at(2), u"株式会社 山田"_qs);
    // The second due date is the due-date cell's data.
    EXPECT_EQ(textsOf(report->document(), u"Field1"_qs).at(0), u"R08/04/15"_qs);
}

TEST_F(ListScreen, WithoutAGridTheReportHasNoFieldsAndNoTool) {
    // Initialize returns at once on a null grid, before it adds the tool or a field.
    gvsList = nullptr;
    ARQV2XDPP21A report;
    EXPECT_EQ(report.report().fieldCount(), 0);
    // These are the toolbar's own tools; with a grid, the swap tool of the inspection lists would
    // come after them.
    EXPECT_EQ(report.report().toolbar().count(), 21);
}

// --- the start ------------------------------------------------------------------------------------

TEST_F(ListScreen, TheHeaderTakesThePeriodThemeNoteCountAndCaptions) {
    // The two totals are given different values so that the footer shows which one was read. With
    // xAllCheck ticked it must be xNSum(1), the 25 that remain of 27 rows after the two marked ×.
    screen->xAllCheck()->setValue(1);
    screen->xCOver()->setValue(1);
    screen->xNSum(0)->setValue(27);
    screen->xNSum(1)->setValue(25);
    set(2, u"TVehi-DM"_qs, u"×"_qs);
    set(3, u"TVehi-DM"_qs, u"×"_qs);
    gv::report::Report* report = show(ListLayout::ARQV2XDPP21B);
    const Page& first = report->document().pages.at(0);
    EXPECT_EQ(text(first, "FPartKikan"), u"平成13年02月04日　～　平成13年02月06日"_qs);
    EXPECT_EQ(text(first, "LPartTokuKeyNM"), u"品川ナンバー（カナ順）"_qs);
    // The note for the marks comes first and the change box's caption follows after two blanks.
    EXPECT_EQ(text(first, "Label2"), u"× :一覧対象外  期限自動更新しない"_qs);
    EXPECT_EQ(textsOf(report->document(), u"FGTOTKensu"_qs), QStringList{u"25件"_qs});
    // The × rows are left out and leave no gap.
    const QStringList codes = textsOf(report->document(), u"FTokuCode"_qs);
    EXPECT_EQ(codes.size(), 25);
    EXPECT_EQ(codes.mid(0, 3), (QStringList{u"1001"_qs, u"1004"_qs, u"1005"_qs}));
    const TextItem* second = nullptr;
    for (const auto& item : first.items) {
        // Boxes of the same name repeat on a page for each record, so the one wanted is found by
        // its text.
        if (const auto* t = std::get_if<TextItem>(&item); t != nullptr && t->text == u"1004") {
            second = t;
        }
    }
    ASSERT_NE(second, nullptr);
    // Top margin 720, header 2430 and one record of 1200 make 4350, the place of the second
    // record. Row 4 stands there, so the two hidden rows take up no height.
    EXPECT_EQ(second->rect.top(), 720 + 2430 + 1200);
    // Tagged labels take the grid's captions; an unknown tag keeps the design's; the second is
    // always 点検.
    EXPECT_EQ(text(first, "Label25"), u"車検整備"_qs);
    EXPECT_EQ(text(first, "Label26"), u"点検"_qs);
    EXPECT_EQ(text(first, "Label27"), u"集計作業３"_qs);
    // その他 is the grid's caption for Zen99NM, as 車検整備 is that for Zen01NM. 集計作業３ is no caption of
    // this grid, so it can only be the design's.
    EXPECT_EQ(text(first, "Label49"), u"その他"_qs);
}

TEST_F(ListScreen, OnlyTheChangeBoxTickedNotesItAfterTwoBlanks) {
    // With xAllCheck left unticked the note is cleared first, so it holds only the two blanks and
    // the box's caption. The footer must then read xNSum(0); the 3 in the other total would give
    // away a wrong choice.
    screen->xCOver()->setValue(1);
    screen->xNSum(0)->setValue(27);
    screen->xNSum(1)->setValue(3);
    gv::report::Report* report = show(ListLayout::ARQV2XDPP21A);
    EXPECT_EQ(text(report->document().pages.at(0), "Label2"), u"  期限自動更新しない"_qs);
    EXPECT_EQ(textsOf(report->document(), u"FGTOTKensu"_qs), QStringList{u"27件"_qs});
}

struct DateCase {
    const char* name;
    QDateTime now;
    const char* date;
    const char* time;
};

class PrintDate : public ListScreen, public ::testing::WithParamInterface<DateCase> {};

// The print date's era is the whole date's, not its year's.
TEST_P(PrintDate, IsTheEraDateWithoutLeadingZeros) {
    const DateCase& c = GetParam();
    // Pinned before the report is shown, because ReportStart reads the clock once and prints both
    // date and time from that reading.
    gv::PinnedClock clock(c.now);
    gv::report::Report* report = show(ListLayout::ARQV2XDPP31A);
    EXPECT_EQ(text(report->document().pages.at(0), "FPrintDate"), QString::fromUtf8(c.date));
    EXPECT_EQ(text(report->document().pages.at(0), "FPrintTime"), QString::fromUtf8(c.time));
}

// The two cases of 2019 are one day apart and give 平成31 and 令和1, which a lookup by year alone
// could not do. Hours and minutes keep two digits, as in 09:00, while month and day are printed
// without a leading zero.
INSTANTIATE_TEST_SUITE_P(
    Reminders, PrintDate,
    ::testing::Values(
        DateCase{"Reiwa8", QDateTime(QDate(2026, 2, 4), QTime(10, 5)), "令和8年2月4日", "10:05"},
        DateCase{"LastDayOfHeisei", QDateTime(QDate(2019, 4, 30), QTime(9, 0)), "平成31年4月30日", "09:00"},
        DateCase{"FirstDayOfReiwa", QDateTime(QDate(2019, 5, 1), QTime(23, 59)), "令和1年5月1日", "23:59"}),
    gv::test::CaseName());

TEST_F(ListScreen, ThePeriodicCheckListsNameTheIntervalAndKeepTheirFooter) {
    layout(false, true);
    // Chosen after the kind, whose change puts the list back to 全て.
    screen->xDrop()->setListIndex(2);
    // Calls the key's function directly: show() would go through layout() again and lose the
    // interval just chosen.
    ShowReminderList(*screen);
    gv::report::Report* report = &LoadedReminderReport(ListLayout::ARQV2XDPP31B)->report();
    const Document& doc = report->document();
    EXPECT_EQ(text(doc.pages.at(0), "LTenken"), u"６ヶ月定期点検"_qs);
    // Only the count in the footer is filled from the screen. This name is the design's text and
    // stays the same whichever interval is chosen for the header.
    EXPECT_EQ(text(doc.pages.back(), "FGTOTName"), u"12ヶ月定期点検　合計"_qs);
}

struct FreeItemsCase {
    const char* name;
    QString setting;
    QStringList fields;  // FFreeItem1..5
    QStringList heads;   // LFreeHead1..5
};

class FreeItems : public ListScreen, public ::testing::WithParamInterface<FreeItemsCase> {};

TEST_P(FreeItems, FillThePairsOfTheirItems) {
    const FreeItemsCase& c = GetParam();
    // Set before the report is made, because the free items are placed once, in Initialize. The
    // inspection lists read this setting; the periodic check lists read gstrEnv1072.
    gstrEnv1047 = c.setting;
    gv::report::Report* report = show(ListLayout::ARQV2XDPP21B);
    // Goes through all five pairs even when a case lists fewer: value(i) yields an empty string
    // past the end, which stands for a pair left as designed.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(report->section(u"Detail"_qs).control(QStringLiteral("FFreeItem%1").arg(i + 1))->DataField,
                  c.fields.value(i))
            << i + 1;
        EXPECT_EQ(
            report->section(u"PageHeader"_qs).control(QStringLiteral("LFreeHead%1").arg(i + 1))->Caption,
            c.heads.value(i))
            << i + 1;
    }
}

// In the first case the third item has no "=", so pair 3 stays empty and the fourth item still
// goes to pair 4, where a second "=" cuts off 余分. The second case has seven items, of which the
// last two find no pair. An item without a tab is treated as the only one and goes to pair 1.
INSTANTIATE_TEST_SUITE_P(
    Reminders, FreeItems,
    ::testing::Values(FreeItemsCase{"FourThirdWithoutEquals",
                                    u"TUser-Kana=カナ\tTUser-TEL1=電話\tnothing\tZen01Bi=前回=余分"_qs,
                                    {u"TUser-Kana"_qs, u"TUser-TEL1"_qs, QString(), u"Zen01Bi"_qs},
                                    {u"カナ"_qs, u"電話"_qs, QString(), u"前回"_qs}},
                      FreeItemsCase{"SevenTakeFive",
                                    u"a=1\tb=2\tc=3\td=4\te=5\tf=6\tg=7"_qs,
                                    {u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs, u"e"_qs},
                                    {u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs, u"5"_qs}},
                      FreeItemsCase{"OneWithoutTab", u"TUser-Kana=カナ"_qs, {u"TUser-Kana"_qs}, {u"カナ"_qs}},
                      FreeItemsCase{"OneWithoutEquals", u"TUser-Kana"_qs, {}, {}},
                      FreeItemsCase{"Empty", QString(), {}, {}}),
    gv::test::CaseName());

TEST_F(ListScreen, AFreeItemPrintsItsColumnsText) {
    gstrEnv1047 = u"TUser-Kana=カナ\tNoSuchKey=なし"_qs;
    gv::report::Report* report = show(ListLayout::ARQV2XDPP21B);
    EXPECT_EQ(textsOf(report->document(), u"FFreeItem1"_qs).at(0), u"ｺｷｬｸ1"_qs);
    // NoSuchKey is not a column of the grid, so the box is bound to a field that does not exist
    // and prints nothing.
    EXPECT_TRUE(textsOf(report->document(), u"FFreeItem2"_qs).isEmpty());
}

TEST_F(ListScreen, TheZoomSettingAppliesBelowZeroOrAboveNine) {
    // Each pair is the setting and the zoom expected from it: 0 and 5 leave the report at 0, while
    // -1 and 100 are passed on unchanged.
    for (auto [setting, zoom] : {std::pair{5, 0}, std::pair{-1, -1}, std::pair{100, 100}, std::pair{0, 0}}) {
        // The start writes the zoom only for settings outside 0 to 9, so a report kept from the
        // previous round would still show that round's zoom.
        UnloadReminderReports();
        glngEnv1055 = setting;
        gv::report::Report* report = show(ListLayout::ARQV2XDPP21A);
        EXPECT_EQ(report->Zoom, zoom) << setting;
        EXPECT_EQ(report->preview()->zoom(), zoom) << setting;
    }
}

// --- each record ----------------------------------------------------------------------------------

TEST_F(ListScreen, EachRecordIsFittedJoinedAndBlanked) {
    set(1, u"TVehi-PlateRikuNM"_qs, u"品川500あ12-345678901"_qs);   // 21 bytes
    set(2, u"TVehi-PlateRikuNM"_qs, u"品川500あ12-3456789012"_qs);  // 22 bytes
    set(1, u"ZenShakenKM"_qs, u"0"_qs);
    set(1, u"TUser-Tanto1"_qs, u"0"_qs);
    set(2, u"ShakenMankiBi"_qs, u"R08/03/15"_qs, u"R08/03/15"_qs);
    set(1, u"TVehi-JuryoZei"_qs, u"0"_qs);
    // In Shift-JIS 品, 川 and あ take two bytes each and the other 15 characters one, so 6 + 15 = 21:
    // the longest plate that keeps its full size.
    ASSERT_EQ(gv::sjis::byteLength(u"品川500あ12-345678901"), 21);

    gv::report::Report* plain = show(ListLayout::ARQV2XDPP21A);
    const Page& page = plain->document().pages.at(0);
    std::vector<const TextItem*> plates;
    // Collects the plates in printing order, so index 0 is row 1 with 21 bytes, index 1 is row 2
    // with 22, and index 2 is an ordinary plate.
    for (const auto& item : page.items) {
        if (const auto* t = std::get_if<TextItem>(&item); t != nullptr && t->name == u"FPlateNo") {
            plates.push_back(t);
        }
    }
    ASSERT_GE(plates.size(), 3u);
    EXPECT_EQ(plates[0]->font.size, 10);
    // One byte over the limit gives 10 × 21 / 22, about 9.55 points. The plate after it is back at
    // 10, which shows that the size does not carry over to the next record.
    EXPECT_DOUBLE_EQ(plates[1]->font.size, 210.0 / 22);
    EXPECT_EQ(plates[2]->font.size, 10);
    // The line break in the cell is removed without a blank in its place, so the two parts of the
    // address join directly.
    EXPECT_EQ(textsOf(plain->document(), u"FJusho"_qs).at(0), u"東京都港区芝公園4-1"_qs);
    // 21A blanks zeros: mileage 0 and staff code 0 print nothing, an amount of 0 too.
    const QStringList mileage = textsOf(plain->document(), u"Field6"_qs);
    EXPECT_EQ(mileage.at(0), u"12345"_qs) << "the first printed mileage is row 2's";
    // Of 27 records only row 1 has the mileage 0, so one box is missing from the list.
    EXPECT_EQ(mileage.size(), 26);
    EXPECT_EQ(textsOf(plain->document(), u"FTanto1CD"_qs).size(), 26);
    // The separator comes from the box's output format. Row 1 holds 0 and is blanked, so the first
    // amount found belongs to row 2.
    EXPECT_EQ(textsOf(plain->document(), u"FHiyo1"_qs).at(0), u"24,600"_qs);
    EXPECT_EQ(textsOf(plain->document(), u"FHiyo1"_qs).size(), 26);
    // The second due date prints when it differs, in 9 points, and not when equal.
    const QStringList second = textsOf(plain->document(), u"Field1"_qs);
    // Row 2 has the same date as text and as data, so its second date is cleared and 26 of 27
    // remain.
    EXPECT_EQ(second.size(), 26);
    EXPECT_EQ(textItem(page, u"Field1"_qs)->font.size, 9);

    // 21B does not blank: the staff code 0 prints as 0.
    gv::report::Report* detailed = show(ListLayout::ARQV2XDPP21B);
    EXPECT_EQ(textsOf(detailed->document(), u"FTanto1CD"_qs).at(0), u"0"_qs);
}

// A kana reading wider than its box prints whole in a smaller font, so it neither loses its end
// nor runs into the name's second line beside it; a short one keeps the layout's 10 points.
TEST_F(ListScreen, ALongKanaShrinksIntoItsBoxOnEveryList) {
    // 19 half-width characters: 1900 twips at 10 points for a box of 1200; at 6 points 1140.
    set(1, u"TUser-Kana"_qs, u"ﾕｳｹﾞﾝｶﾞｲｼｬ ｵｵｲﾓｰﾀｰｽ"_qs);
    // Each pass switches the kind or the detail box, and show() puts the rows back afterwards, so
    // the long reading in row 1 reaches all four layouts.
    for (const ListLayout which : {ListLayout::ARQV2XDPP21A, ListLayout::ARQV2XDPP21B,
                                   ListLayout::ARQV2XDPP31A, ListLayout::ARQV2XDPP31B}) {
        gv::report::Report* report = show(which);
        ASSERT_NE(report, nullptr);
        std::vector<const TextItem*> kana;
        for (const auto& item : report->document().pages.at(0).items) {
            if (const auto* t = std::get_if<TextItem>(&item); t != nullptr && t->name == u"FTokuKana") {
                kana.push_back(t);
            }
        }
        ASSERT_GE(kana.size(), 2u);
        EXPECT_EQ(kana[0]->text, u"ﾕｳｹﾞﾝｶﾞｲｼｬ ｵｵｲﾓｰﾀｰｽ"_qs);
        // The width goes with the size: 1900 × 6 / 10 = 1140 fits into 1200, while 7 points would
        // need 1330.
        EXPECT_EQ(kana[0]->font.size, 6) << int(which);
        // The box keeps its width; only the font gives way.
        EXPECT_EQ(kana[0]->rect.width(), 1200);
        // The short reading in the next record must not inherit the smaller size.
        EXPECT_EQ(kana[1]->font.size, 10) << int(which);
    }
}

TEST_F(ListScreen, ThePeriodicCheckIntervalReadsMonthsOrNothingForZero) {
    set(1, u"TVehi-TenMonth"_qs, u"0"_qs);
    set(2, u"TVehi-TenMonth"_qs, QString());
    // Three inputs are told apart. The 0 in row 1 blanks the whole box, although its text reads
    // 0ヶ月点検 by then. The empty interval in row 2 is no number, so its box keeps the suffix alone.
    // The 12 in the other rows prints as 12ヶ月点検. With row 1 gone, 26 texts remain and row 2 comes
    // first.
    gv::report::Report* report = show(ListLayout::ARQV2XDPP31A);
    const QStringList intervals = textsOf(report->document(), u"Field11"_qs);
    EXPECT_EQ(intervals.at(0), u"ヶ月点検"_qs);
    EXPECT_EQ(intervals.at(1), u"12ヶ月点検"_qs);
    EXPECT_EQ(intervals.size(), 26);
}

// --- the column swap ------------------------------------------------------------------------------

TEST_F(ListScreen, TheSwapToolPutsTheInsuranceFirstAndRunsAgainFromRowOne) {
    for (ListLayout which : {ListLayout::ARQV2XDPP21A, ListLayout::ARQV2XDPP21B}) {
        gv::report::Report* report = show(which);
        gv::report::ReportPreview* preview = report->preview();
        // Turns to the second page first, so that the return to page 1 after the swap can be seen.
        env.click(preview->control(u"Tool"_qs, 16));
        EXPECT_EQ(preview->currentPage(), 2);
        // Initialize adds the swap tool behind the toolbar's own tools, so it has the last index.
        const int tool = report->toolbar().count() - 1;
        EXPECT_EQ(report->toolbar().tool(tool).caption, u"【←自賠責】"_qs);
        env.click(preview->control(u"Tool"_qs, tool));
        EXPECT_EQ(preview->currentPage(), 1);
        // Reads the positions from the report's sections, so it shows the controls as the swap
        // left them and not a printed item.
        auto left = [report](const char* band, const char* name) {
            return report->section(QString::fromLatin1(band)).control(QString::fromLatin1(name))->Left;
        };
        EXPECT_EQ(left("PageHeader", "LHiyo2"), 14567);
        EXPECT_EQ(left("Detail", "FHiyo2"), 14567);
        EXPECT_EQ(left("PageHeader", "LHiyo1"), 16016);
        EXPECT_EQ(left("Detail", "FHiyo1"), 16016);
        // The new left edge 14567 plus the insurance box's width of 1039 gives 15606. The box to
        // be moved has a different name in the plain and the detailed layout.
        EXPECT_EQ(left("Detail", which == ListLayout::ARQV2XDPP21A ? "Field10" : "Field23"), 15606);
        EXPECT_EQ(textsOf(report->document(), u"FTokuCode"_qs).at(0), u"1001"_qs);
        // All 27 records are there again, starting with the first and none of them twice, although
        // the run before had already reached the end of the grid.
        EXPECT_EQ(textsOf(report->document(), u"FTokuCode"_qs).size(), 27);
        EXPECT_EQ(report->Caption, QString::fromUtf8(which == ListLayout::ARQV2XDPP21A
                                                         ? "車検案内一覧表 - GaravioGaravio"
                                                         : "車検案内一覧表（詳細） - GaravioGaravio"));
        // The section's position could change without a new run, so the printed item is checked
        // too. Its left edge is the control's position plus the page margin of 720.
        const TextItem* moved = textItem(report->document().pages.at(0), u"FHiyo1"_qs);
        ASSERT_NE(moved, nullptr);
        EXPECT_EQ(moved->rect.left(), 720 + 16016);
    }
}

// --- the printer ----------------------------------------------------------------------------------

void savePrinter(const QString& name, const QString& connect = gv::schema::printerFileKeys().connect) {
    // Builds a printer file whose one table holds the name saved under 300, the print number the
    // lists look up. A null name leaves the table empty, while an empty but non-null string would
    // still insert a row. The connect argument lets a test store a file that the reports cannot
    // read.
    gv::InstallRoot::ensureCreated();
    // Removes the file of an earlier call, so the table is created from nothing each time.
    QFile::remove(gv::InstallRoot::dataBaseDir() + u"/Printer.fdb"_qs);
    gv::schema::buildReferenceFile(
        gv::InstallRoot::dataBaseDir() + u"/Printer.fdb"_qs, [&](gv::db::Connection& file) {
            file.executeNative(u"CREATE TABLE TPrinter ([TPrint-No] INT, [TPrint-PrName] NVARCHAR(255));"_qs +
                               (name.isNull()
                                    ? QString()
                                    : QStringLiteral("INSERT INTO TPrinter VALUES (300, '%1');").arg(name)));
            gv::localdb::setConnect(file, connect);
        });
}

TEST_F(ListScreen, TheSavedPrinterOfTheListsIsTheReportsDevice) {
    savePrinter(u"A"_qs);
    gv::report::Report* report = show(ListLayout::ARQV2XDPP21A);
    EXPECT_EQ(report->printer().DeviceName, u"A"_qs);
    // The answer is laid ready before the click, because the print dialog comes up during it.
    printers.answerDialog(u"A"_qs);
    env.click(report->preview()->control(u"Tool"_qs, 2));
    ASSERT_EQ(printers.jobs().size(), 1u);
    // The dialog opens with the saved printer already chosen, which shows that the report's device
    // name reaches it.
    EXPECT_EQ(printers.jobs()[0].dialogPreset, u"A"_qs);
    EXPECT_EQ(printers.jobs()[0].pages, 3);
    EXPECT_EQ(printers.jobs()[0].setup.paperSize, 8);
    EXPECT_EQ(printers.jobs()[0].setup.orientation, 2);
    EXPECT_EQ(printers.jobs()[0].caption, u"車検案内一覧表 - GaravioGaravio"_qs);
    // The saved default choice and a table without a row must both leave the device name empty, so
    // that the default printer is used.
    for (const QString& saved : {u"通常使うプリンタ"_qs, QString()}) {
        // A start writes the device name only when a printer is saved and does not clear it
        // otherwise. The old object would therefore still name A.
        UnloadReminderReports();
        savePrinter(saved);
        EXPECT_EQ(show(ListLayout::ARQV2XDPP21A)->printer().DeviceName, QString());
    }
    UnloadReminderReports();
    // The last case has no printer file at all and must end like the default choice.
    QFile::remove(gv::InstallRoot::dataBaseDir() + u"/Printer.fdb"_qs);
    EXPECT_EQ(show(ListLayout::ARQV2XDPP21A)->printer().DeviceName, QString());
}

// A printer file that cannot be read stops the report at its start: one box, the error log,
// nothing previewed, and the screen goes on.
TEST_F(ListScreen, AnUnreadablePrinterFileIsOneBoxAndNoPreview) {
    installEventErrorLog();
    const QString log = gv::InstallRoot::programsDir() + u"/Error.log"_qs;
    // Removed beforehand, so that whatever the log holds at the end was written by this test.
    QFile::remove(log);
    // The file exists and has a row for the lists, but its connect string differs from the one the
    // reports use, so reading the saved name fails within ReportStart.
    savePrinter(u"A"_qs, u";pwd=other"_qs);
    // The box appears while the report is being shown, so its answer must be waiting before that.
    env.answer(gv::ui::Answer::Ok);
    gv::report::Report* report = show(ListLayout::ARQV2XDPP21A);
    ASSERT_EQ(env.messages().size(), 1);
    // The box already carries the full title, because ReportStart sets the caption before it looks
    // up the printer.
    EXPECT_EQ(env.messages()[0].title, u"車検案内一覧表 - GaravioGaravio"_qs);
    // The failed start may leave the report without a preview or with one that is not shown; both
    // count as nothing previewed.
    EXPECT_TRUE(report->preview() == nullptr || !report->preview()->isShown());
    QFile file(log);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().isEmpty());
}

// --- the PDF --------------------------------------------------------------------------------------

TEST_F(ListScreen, ThePdfPrinterWritesTheListOnA3Landscape) {
    // The time is pinned because it becomes part of the file's name: 4 February 2026, 10:05:00
    // gives 20260204_100500.
    gv::PinnedClock clock(QDateTime(QDate(2026, 2, 4), QTime(10, 5, 0)));
    gv::report::Report* report = show(ListLayout::ARQV2XDPP21B);
    // Chooses the PDF printer in the dialog that the next click opens.
    printers.answerDialog(gv::report::PrintSystem::kPdfPrinter);
    env.click(report->preview()->control(u"Tool"_qs, 2));
    ASSERT_EQ(env.startedPrograms().size(), 1);
    // The PDF is handed to a started program, and its path is read from entry 1 of that call.
    const QString path = env.startedPrograms()[0].value(1);
    EXPECT_EQ(QFileInfo(path).fileName(), u"車検案内一覧表（詳細） - GaravioGaravio_20260204_100500.pdf"_qs);
    const auto info = gv::report::testing::pdfInfo(path);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->pages, 3);
    // 420 by 297 mm at 72 points to the inch is 1190.6 by 841.9, so a tolerance of one point
    // covers the rounding.
    EXPECT_NEAR(info->widthPt, 1191, 1);
    EXPECT_NEAR(info->heightPt, 842, 1);
    EXPECT_TRUE(gv::report::testing::pdfFonts(path).contains(u"NotoSansMonoCJK"_qs));
    QString text = gv::report::testing::pdfText(path);
    // Extracted text may be split by blanks and line breaks, so all of them are taken out before
    // the search. The Unicode option is needed for \s to match the full-width blanks around ～ as
    // well; the expected period below is written without them.
    text.remove(QRegularExpression(u"\\s"_qs, QRegularExpression::UseUnicodePropertiesOption));
    for (const char* expected : {"顧客1", "顧客27", "平成13年02月04日～平成13年02月06日", "24,600"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    }
    gv::report::testing::savePageImages(path, u"reminder-21B"_qs);
}

// --- the list-report key on the screen ------------------------------------------------------------

// Without a listed row the key does nothing; a listed row is told by its mark, so a first
// customer without a name (imported data) is listed like any other.
TEST_F(ListScreen, TheKeyNeedsAListedFirstRowWhateverItsName) {
    // Uses the lookup that makes nothing; asking through ReminderReport would itself create the
    // object whose absence is checked.
    auto nothingLoaded = [] {
        for (ListLayout l : {ListLayout::ARQV2XDPP21A, ListLayout::ARQV2XDPP21B, ListLayout::ARQV2XDPP31A,
                             ListLayout::ARQV2XDPP31B}) {
            if (LoadedReminderReport(l) != nullptr) {
                return false;
            }
        }
        return true;
    };
    // Leaves only the caption row, the state of a screen without a result.
    screen->vsList()->setRows(1);
    ShowReminderList(*screen);
    EXPECT_TRUE(nothingLoaded());
    fill(3);
    set(1, u"TVehi-DM"_qs, QString());
    // Row 1 still has its name and customer number but no mark, and that alone keeps the key from
    // doing anything.
    ShowReminderList(*screen);
    EXPECT_TRUE(nothingLoaded());
    // Fills the grid anew to bring the mark back, so that the missing name is the only difference.
    fill(3);
    set(1, u"UserNM"_qs, QString());
    ShowReminderList(*screen);
    EXPECT_FALSE(nothingLoaded());
    // Without this the last check would pass on the report left over from the step before.
    UnloadReminderReports();
    fill(3);
    ShowReminderList(*screen);
    EXPECT_FALSE(nothingLoaded());
}

// Goes through the real screen and its buttons instead of setting up the grid by hand: the first
// button fills the list and the second is the list-report key. It follows one report from showing
// and swapping through unloading to a fresh object.
TEST(ReminderReportKey, ShowsTheLayoutOfTheKindAndActivationUnloadsIt) {
    testing::ReminderFixture f;
    FakePrintSystem printers({u"A"_qs}, u"A"_qs);
    f.makeView();
    FQV2XDP11& s = *f.open();
    f.env.click(s.xCmdBtn(0));
    f.env.advance(500);
    // Stops here if the sample gave no rows, since the key would then do nothing and the checks
    // after it would mislead.
    ASSERT_GT(s.vsList()->Rows(), 1) << "the sample has vehicles due next month";
    f.env.click(s.xCmdBtn(1));
    ReminderListReport* shown = LoadedReminderReport(ListLayout::ARQV2XDPP21A);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->report().preview()->isShown());
    EXPECT_FALSE(textsOf(shown->report().document(), u"FTokuCode"_qs).isEmpty());
    EXPECT_EQ(shown->report().Caption, u"車検案内一覧表 - GaravioGaravio"_qs);
    // The swap tool moves the columns of this object only.
    f.env.click(shown->report().preview()->control(u"Tool"_qs, shown->report().toolbar().count() - 1));
    EXPECT_EQ(shown->report().section(u"Detail"_qs).control(u"FHiyo2"_qs)->Left, 14567);

    // Back on the screen: the report goes; the next key makes a fresh one with the design's places.
    f.env.activate(s);
    // The object is gone after the activation, so the pointer taken earlier must not be used from
    // here on.
    EXPECT_EQ(LoadedReminderReport(ListLayout::ARQV2XDPP21A), nullptr);
    f.env.click(s.xCmdBtn(1));
    ReminderListReport* fresh = LoadedReminderReport(ListLayout::ARQV2XDPP21A);
    ASSERT_NE(fresh, nullptr);
    // The insurance stands at 16016 again: the swap had changed the controls of the unloaded
    // object, and the new one is built from the design.
    EXPECT_EQ(fresh->report().section(u"Detail"_qs).control(u"FHiyo2"_qs)->Left, 16016);

    // The detail box is read when the key is pressed, so ticking it changes which layout comes
    // next. The activation in between unloads the plain list first.
    f.env.click(s.xCheck1());
    f.env.activate(s);
    f.env.click(s.xCmdBtn(1));
    EXPECT_NE(LoadedReminderReport(ListLayout::ARQV2XDPP21B), nullptr);
}

}  // namespace
}  // namespace garavio::reminders
