/*
 * Runs small list reports through the engine and checks the document each leaves: how bands fill
 * and break pages, where controls land, how boxes take their values and which events fire in what
 * order. A test builds a report from a list design, usually attaches a feeder with rows, registers
 * its handlers and only then calls run(), since handlers act during the run. The results are read
 * afterwards from document(), by the control names the items carry. Lengths and positions are in
 * twips, counted from the sheet's corner.
 */
#include <gtest/gtest.h>

#include "platform/report/report.h"
#include "platform/report/testing/fake_print_system.h"
#include "platform/testsupport/case_name.h"
#include "platform/values/vb_error.h"
#include "report_fixture.h"

namespace gv::report {
namespace {

using testing::countOn;
using testing::textItem;
using testing::textsOf;

// Band heights are in twips. perPage holds the records expected on each page, so its size is also
// the expected number of pages; footerPage counts from 1.
struct PagingCase {
    const char* name;
    double header, detail, footer;
    int rows;
    std::vector<int> perPage;
    int footerPage;
};

class Paging : public ::testing::TestWithParam<PagingCase> {};

// Records go on a page while they fit above its bottom margin; the page header repeats on every
// page with its number; the report footer follows the last record, on a new page when it does
// not fit.
TEST_P(Paging, RecordsFillPagesAndTheFooterFollowsTheLast) {
    const PagingCase& c = GetParam();
    Report report(test::listDesign(c.header, c.detail, c.footer));
    test::Feeder feeder(report, test::numberedRows(c.rows));
    // FCount is the mark by which the checks below find the report footer, so it is given a text
    // before any band is formatted.
    report.on(Rev::ReportStart, [&report](ReportEvent&) {
        report.section(QStringLiteral("ReportFooter")).control(QStringLiteral("FCount"))->Text =
            QStringLiteral("件数");
    });
    ASSERT_TRUE(report.run());
    const Document& doc = report.document();
    // A wrong page count ends the test here, because the loop indexes perPage by the document's
    // pages.
    ASSERT_EQ(doc.pages.size(), c.perPage.size());
    for (std::size_t i = 0; i < doc.pages.size(); ++i) {
        EXPECT_EQ(countOn(doc.pages[i], QStringLiteral("FName")), c.perPage[i]) << "page " << i + 1;
        const TextItem* page = textItem(doc.pages[i], QStringLiteral("FPage"));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->text, QString::number(i + 1));
        EXPECT_NE(textItem(doc.pages[i], QStringLiteral("LTitle")), nullptr);
        EXPECT_EQ(doc.pages[i].number, int(i) + 1);
    }
    // The first check finds the footer on its expected page, the second that no other page repeats
    // it.
    EXPECT_EQ(countOn(doc.pages[std::size_t(c.footerPage - 1)], QStringLiteral("FCount")), 1);
    EXPECT_EQ(textsOf(doc, QStringLiteral("FCount")).size(), 1);
}

// Of the 15398 twips of body, a page header of 2175 leaves 13223: 13 records of 975 take 12675,
// and the 548 left hold the footer of 360 after record 26, while a 27th record opens page 3. With
// 2430 and 1200, 12968 twips hold 10 records. No records still give one page with its header and
// footer. In FooterFits the room left is exactly the footer's 398, so a band that just fills the
// page stays on it.
INSTANTIATE_TEST_SUITE_P(Report, Paging,
                         ::testing::Values(PagingCase{"Plain27", 2175, 975, 360, 27, {13, 13, 1}, 3},
                                           PagingCase{
                                               "Plain26FooterOnPage2", 2175, 975, 360, 26, {13, 13}, 2},
                                           PagingCase{"Detailed27", 2430, 1200, 360, 27, {10, 10, 7}, 3},
                                           PagingCase{"NoRecords", 2175, 975, 360, 0, {0}, 1},
                                           // 15398 twips of body: 15 records of 1000 leave 398, too little
                                           // for the footer, which starts page 2 under its page header.
                                           PagingCase{"FooterMoved", 0, 1000, 500, 15, {15, 0}, 2},
                                           PagingCase{"FooterFits", 0, 1000, 398, 15, {15}, 1}),
                         gv::test::CaseName());

// The feeder is built on the report, so it is declared after it and destroyed before it.
struct ListRun {
    std::unique_ptr<Report> report = std::make_unique<Report>(test::listDesign());
    std::unique_ptr<test::Feeder> feeder;
    const Document& document() const { return report->document(); }
};

// Runs the default list design over the rows and returns the report together with its feeder, for
// the test to read the pages. `more` is called after the feeder is attached and before run(), so
// handlers it registers see the whole run; when empty it is skipped.
std::unique_ptr<ListRun> runList(std::vector<std::pair<QString, QVariant>> rows,
                                 const std::function<void(Report&)>& more = {}) {
    auto run = std::make_unique<ListRun>();
    run->feeder = std::make_unique<test::Feeder>(*run->report, std::move(rows));
    if (more) {
        more(*run->report);
    }
    run->report->run();
    return run;
}

TEST(Report, PlacesControlsFromTheSheetsCornerThroughMarginAndBand) {
    Report report(test::listDesign());
    test::Feeder feeder(report, test::numberedRows(2));
    ASSERT_TRUE(report.run());
    const Page& page = report.document().pages.at(0);
    const TextItem* title = textItem(page, QStringLiteral("LTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->rect, QRectF(720 + 1100, 720, 4500, 360));
    EXPECT_EQ(title->font.size, 18);
    std::vector<QRectF> names;
    const LineItem* rule = nullptr;
    for (const PageItem& item : page.items) {
        if (const auto* t = std::get_if<TextItem>(&item); t != nullptr && t->name == u"FName") {
            names.push_back(t->rect);
        }
        // Keeps the first line of the page, the one expected in the first record's band.
        if (const auto* l = std::get_if<LineItem>(&item); l != nullptr && rule == nullptr) {
            rule = l;
        }
    }
    ASSERT_EQ(names.size(), 2u);
    // Each top is a sum of the margin, the bands above and the control's own offset: 720 + 2175 =
    // 2895 for the first record, and one detail height of 975 more, 3870, for the second.
    EXPECT_EQ(names[0], QRectF(720, 720 + 2175, 4000, 240));
    EXPECT_EQ(names[1], QRectF(720, 720 + 2175 + 975, 4000, 240));
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->from, QPointF(720, 720 + 2175 + 940));
    EXPECT_EQ(rule->to, QPointF(720 + 21700, 720 + 2175 + 940));
    EXPECT_TRUE(rule->dotted);
    EXPECT_EQ(report.document().setup.paperWidth, 23811);
    EXPECT_EQ(report.document().setup.paperHeight, 16838);
}

// A bound box takes its field's value before each record is formatted: its format applies
// ("#,###" shows nothing for 0) and what a handler appended to the last record's text is gone.
TEST(Report, BoundBoxesAreBoundAgainBeforeEachRecordIsFormatted) {
    auto report = runList({{QStringLiteral("A"), 0},
                           {QStringLiteral("B"), 1234567},
                           {QStringLiteral("C"), QStringLiteral("0")}},
                          [](Report& r) {
                              // Format fires for every band, so the handler picks out Detail by
                              // name. If the box kept its text between records instead of being
                              // bound again, the suffix would pile up from one record to the next.
                              r.on(Rev::Format, [](ReportEvent& e) {
                                  if (e.section->name() == u"Detail") {
                                      e.section->control(QStringLiteral("FName"))->Text +=
                                          QStringLiteral("様");
                                  }
                              });
                          });
    EXPECT_EQ(textsOf(report->document(), QStringLiteral("FName")),
              (QStringList{u"A様"_qs, u"B様"_qs, u"C様"_qs}));
    // Only B's amount is listed: the number 0 and the string "0" both come out empty under the
    // format, and textsOf gives no entry for them.
    EXPECT_EQ(textsOf(report->document(), QStringLiteral("FAmount")),
              QStringList{QStringLiteral("1,234,567")});
}

// A record whose Format says not to print it leaves no gap: the next one takes its place.
TEST(Report, ASkippedRecordTakesNoSpace) {
    auto report = runList(test::numberedRows(4), [](Report& r) {
        // The field already holds the current record's value when Format fires, so a handler can
        // decide by the data whether its band prints.
        r.on(Rev::Format, [&r](ReportEvent& e) {
            if (e.section->name() == u"Detail" && r.field(QStringLiteral("name")).toString() == u"顧客2") {
                e.printSection = false;
            }
        });
    });
    std::vector<double> tops;
    for (const PageItem& item : report->document().pages.at(0).items) {
        if (const auto* t = std::get_if<TextItem>(&item); t != nullptr && t->name == u"FName") {
            tops.push_back(t->rect.top());
        }
    }
    EXPECT_EQ(textsOf(report->document(), QStringLiteral("FName")),
              (QStringList{u"顧客1"_qs, u"顧客3"_qs, u"顧客4"_qs}));
    ASSERT_EQ(tops.size(), 3u);
    // Had the skipped record kept its place, the first distance would be two detail heights, 1950.
    EXPECT_EQ(tops[1] - tops[0], 975);
    EXPECT_EQ(tops[2] - tops[1], 975);
}

TEST(Report, WithoutAFeedTheDetailPrintsOnce) {
    Report report(test::listDesign());
    // No field of this name is ever added, so binding finds nothing to put in the box.
    report.section(QStringLiteral("Detail")).control(QStringLiteral("FName"))->DataField =
        QStringLiteral("Unknown");
    report.section(QStringLiteral("Detail")).control(QStringLiteral("FName"))->Text = QStringLiteral("固定");
    ASSERT_TRUE(report.run());
    // A box bound to no field prints its own text.
    EXPECT_EQ(textsOf(report.document(), QStringLiteral("FName")), QStringList{QStringLiteral("固定")});
}

TEST(Report, FieldNamesAndControlNamesIgnoreCase) {
    Report report(test::listDesign());
    report.addField(QStringLiteral("TUser-No"));
    report.addField(QStringLiteral("TUSER-NO"));
    // The second name differs from the first only in case, so it adds no second field.
    EXPECT_EQ(report.fieldCount(), 1);
    report.setField(QStringLiteral("tuser-no"), 1001);
    EXPECT_EQ(report.field(QStringLiteral("TUser-NO")).toInt(), 1001);
    EXPECT_EQ(report.section(QStringLiteral("detail")).control(QStringLiteral("fname"))->name(), u"FName");
    EXPECT_EQ(report.section(QStringLiteral("Detail")).control(QStringLiteral("Nothing")), nullptr);
    // Unknown names are answered differently: setting a field throws VbError, asking for a section
    // throws std::logic_error, and asking for a control gives null. The last check shows that the
    // start of a control's name does not match it.
    EXPECT_THROW(report.setField(QStringLiteral("Nothing"), 1), VbError);
    EXPECT_THROW(report.section(QStringLiteral("GroupHeader")), std::logic_error);
    EXPECT_EQ(report.section(QStringLiteral("Detail")).control(QStringLiteral("FNam")), nullptr);
}

// A name asked for before its field was added finds the field once it is there, in any case.
TEST(Report, AFieldAddedLaterIsFoundByNamesAskedBefore) {
    Report report(test::listDesign());
    report.addField(QStringLiteral("TUser-No"));
    // These lookups miss on purpose before the field exists. A miss that was remembered would make
    // the same names fail after the field is added.
    EXPECT_FALSE(report.hasField(QStringLiteral("TVehi-DM")));
    EXPECT_EQ(report.fieldIndex(QStringLiteral("tvehi-dm")), -1);
    EXPECT_EQ(report.field(QStringLiteral("TVehi-DM")), QVariant());
    report.addField(QStringLiteral("TVEHI-DM"));
    EXPECT_TRUE(report.hasField(QStringLiteral("TVehi-DM")));
    EXPECT_EQ(report.fieldIndex(QStringLiteral("tvehi-dm")), 1);
    report.setField(QStringLiteral("TVehi-DM"), QStringLiteral("×"));
    EXPECT_EQ(report.field(QStringLiteral("tvehi-dm")).toString(), u"×");
    // A field that was added but never set reads as an empty QVariant, as an unknown one does, and
    // adding a second field leaves the first one's index at 0.
    EXPECT_EQ(report.field(QStringLiteral("TUSER-NO")), QVariant());
    EXPECT_EQ(report.fieldIndex(QStringLiteral("TUser-No")), 0);
}

// Controls added while the report starts print like designed ones; a cancelled start prints
// nothing and keeps the last run's pages.
TEST(Report, StartMayAddControlsOrCancel) {
    Report report(test::listDesign());
    bool cancel = false;
    report.on(Rev::ReportStart, [&](ReportEvent& e) {
        e.cancel = cancel;
        // ReportStart fires on the second run too, where the control is still in the section;
        // without this check it would be added twice.
        if (report.section(QStringLiteral("Detail")).control(QStringLiteral("Field1_0")) == nullptr) {
            Control& added =
                report.section(QStringLiteral("Detail")).add(Kind::TextBox, QStringLiteral("Field1_0"));
            added.Text = QStringLiteral("追加");
            added.Left = 100;
            added.Width = 1000;
            added.Height = 230;
        }
    });
    ASSERT_TRUE(report.run());
    EXPECT_EQ(textsOf(report.document(), QStringLiteral("Field1_0")), QStringList{QStringLiteral("追加")});
    // The handler captured `cancel` by reference, so the second run sees the new value.
    cancel = true;
    EXPECT_FALSE(report.run());
    EXPECT_EQ(report.document().pages.size(), 1u);
}

// Events come in the component's order, once per object for Initialize.
TEST(Report, EventsComeInOrder) {
    Report report(test::listDesign());
    QStringList seen;
    // Makes a handler that records the event's name, followed by the section's name for events
    // that belong to a band; for the others e.section is null.
    auto note = [&seen](const char* what) {
        return [&seen, what](ReportEvent& e) {
            seen.append(QString::fromLatin1(what) +
                        (e.section != nullptr ? QLatin1Char(':') + e.section->name() : QString()));
        };
    };
    report.on(Rev::Initialize, note("Initialize"));
    report.on(Rev::ReportStart, note("ReportStart"));
    report.on(Rev::FetchData, note("FetchData"));
    report.on(Rev::Format, note("Format"));
    report.on(Rev::BeforePrint, note("BeforePrint"));
    report.on(Rev::PageEnd, note("PageEnd"));
    report.on(Rev::ReportEnd, note("ReportEnd"));
    // Called twice before run(), yet Initialize is expected only once in the list.
    report.initialize();
    report.initialize();
    ASSERT_TRUE(report.run());
    // The FetchData handler supplies no record, so one fetch ends the data and no Detail event
    // follows, unlike a report without such a handler, whose detail prints once. The report footer
    // comes before the page footer, and PageEnd closes the page before ReportEnd.
    EXPECT_EQ(
        seen.join(u' '),
        u"Initialize ReportStart Format:PageHeader BeforePrint:PageHeader Format:ReportHeader "
        u"BeforePrint:ReportHeader FetchData Format:ReportFooter BeforePrint:ReportFooter Format:PageFooter "
        u"BeforePrint:PageFooter PageEnd ReportEnd"_qs);
}

}  // namespace
}  // namespace gv::report
