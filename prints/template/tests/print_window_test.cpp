// The window of a print whose sheet the caller gathered, with a sheet of its own: what it shows,
// how it prints, previews and closes, and the report of lines its sheets are made with.
#include "prints/template/print_window.h"

#include <gtest/gtest.h>

#include <QPointer>

#include "platform/report/preview.h"
#include "platform/report/report.h"
#include "platform/report/testing/fake_print_system.h"
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/drop.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"
#include "platform/ui/testing/test_env.h"
#include "prints/template/design_writer.h"
#include "schema/testing/workstation.h"

namespace garavio::prints {
namespace {

constexpr double kWidth = kA4PortraitWidth - 2 * 720;

// A sheet of numbered lines, many enough for `linesPerPage` to spread them over pages.
std::unique_ptr<gv::report::Report> makeListReport(const QStringList& lines, const QString& device,
                                                   double linesPerPage = 40) {
    gv::report::Design d = a4PortraitDesign(u"AList"_qs, u"一覧"_qs, 720);
    DesignWriter w(d, kWidth);
    w.section(u"PageHeader"_qs);
    w.label(u"LPage"_qs, {}, 0, 0, kWidth, 240);
    w.section(u"Detail"_qs);
    w.box(u"FText"_qs, 0, 0, kWidth, gv::report::Alignment::Left);
    const double usable = 16838 - 2 * 720 - 300;
    d.sections = {{u"PageHeader"_qs, 300}, {u"Detail"_qs, usable / linesPerPage}};
    LineReport<QString> made = makeLineReport<QString>(
        d, device, std::vector<QString>(lines.begin(), lines.end()),
        [](gv::report::Section& detail, const QString& line) { detail.control(u"FText"_qs)->Text = line; });
    made.report->initialize();
    return std::move(made.report);
}

class ListWindow : public PrintWindow {
  public:
    explicit ListWindow(QStringList lines)
        : PrintWindow(u"FList"_qs, u"一覧の印刷"_qs, 0), lines_(std::move(lines)) {}

  private:
    void showSummary() override { xLabel(0)->setCaption(u"明細 %1 行"_qs.arg(lines_.size())); }
    std::unique_ptr<gv::report::Report> makeReport(const QString& printer) const override {
        return makeListReport(lines_, printer);
    }
    QStringList lines_;
};

QStringList texts(const gv::report::Page& page) {
    QStringList found;
    for (const gv::report::PageItem& item : page.items) {
        if (const auto* text = std::get_if<gv::report::TextItem>(&item); text != nullptr) {
            found.append(text->name + u"="_qs + text->text);
        }
    }
    return found;
}

class PrintWindows : public ::testing::Test {
  protected:
    ListWindow* open(const QStringList& lines = {u"オイル交換"_qs, u"ワイパー"_qs}) {
        auto* window = new ListWindow(lines);
        window->show();
        return window;
    }

    gv::ui::test::TestEnv env;
    gv::schema::testing::Workstation ws;
    gv::report::testing::FakePrintSystem printers{{u"A"_qs, u"B"_qs}, u"B"_qs};
};

TEST_F(PrintWindows, OpensWithItsLinesThePrinterAndThePreviewTicked) {
    ListWindow* window = open();
    EXPECT_EQ(window->Caption(), u"一覧の印刷");
    EXPECT_EQ(window->xLabel(0)->Caption(), u"明細 2 行");
    EXPECT_EQ(window->xDPRName()->Text(), u"B");  // nothing saved: the default printer
    EXPECT_EQ(window->xCPR()->Value(), 1);
    EXPECT_EQ(window->xCmdBtn(0)->VKeyName(), u"VK_F1");
    EXPECT_EQ(window->xCmdBtn(11)->VKeyName(), u"VK_F12");
    window->unload();
}

// 印刷 again while the preview is open: the open preview goes before the next report is made,
// whose own preview stays shown.
TEST_F(PrintWindows, PrintingAgainWhileThePreviewIsOpenShowsTheNewPreview) {
    ListWindow* window = open();
    env.click(window->xCmdBtn(0));
    ASSERT_NE(window->report(), nullptr);
    env.click(window->xCmdBtn(0));
    gv::report::Report* report = window->report();
    ASSERT_NE(report, nullptr);
    ASSERT_NE(report->preview(), nullptr);
    EXPECT_TRUE(report->preview()->isShown());
    EXPECT_TRUE(printers.jobs().empty());
    window->unload();
}

TEST_F(PrintWindows, WithoutThePreviewTheSheetGoesToTheChosenPrinterAndNothingIsKept) {
    ListWindow* window = open();
    window->xDPRName()->setText(u"A"_qs);
    window->xCPR()->setValue(0);
    env.click(window->xCmdBtn(0));
    ASSERT_EQ(printers.jobs().size(), 1u);
    EXPECT_EQ(printers.jobs()[0].queue, u"A");
    EXPECT_EQ(printers.jobs()[0].caption, u"一覧");
    EXPECT_EQ(window->report(), nullptr);
    window->unload();
}

TEST_F(PrintWindows, CloseAnswersWhetherShiftWasHeldAndClosesHalfASecondLater) {
    const std::pair<int, std::int32_t> cases[] = {{0, 0}, {gv::ui::ShiftKey, 1}};
    for (const auto& [shift, next] : cases) {
        QPointer<ListWindow> window = open();
        env.click(window->xCmdBtn(11), shift);
        EXPECT_EQ(window->nextProc(), next) << shift;
        env.advance(400);
        ASSERT_FALSE(window.isNull()) << shift;
        EXPECT_TRUE(window->isLoaded()) << shift;
        env.advance(200);
        EXPECT_TRUE(window.isNull() || !window->isLoaded()) << shift;
    }
}

// Each line once, in order, on every run; the page header counts the pages of its own run.
TEST(LineReport, FeedsEachLineOnceAndNumbersThePagesOnEveryRun) {
    QStringList lines;
    for (int i = 1; i <= 5; ++i) {
        lines.append(u"明細%1"_qs.arg(i));
    }
    std::unique_ptr<gv::report::Report> report = makeListReport(lines, u"A"_qs, 3);
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(report->run());
        const auto& pages = report->document().pages;
        ASSERT_EQ(pages.size(), 2u) << run;
        EXPECT_EQ(texts(pages[0]),
                  (QStringList{u"LPage=1 頁"_qs, u"FText=明細1"_qs, u"FText=明細2"_qs, u"FText=明細3"_qs}))
            << run;
        EXPECT_EQ(texts(pages[1]), (QStringList{u"LPage=2 頁"_qs, u"FText=明細4"_qs, u"FText=明細5"_qs}))
            << run;
    }
    EXPECT_EQ(report->Caption, u"一覧");
    EXPECT_EQ(report->printer().DeviceName, u"A");
}

}  // namespace
}  // namespace garavio::prints
