#include <gtest/gtest.h>

#include "platform/report/preview.h"
#include "platform/report/report.h"
#include "platform/report/testing/fake_print_system.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"
#include "platform/ui/testing/test_env.h"
#include "platform/values/run_time_error.h"
#include "report_fixture.h"

namespace gv::report {
namespace {

struct PreviewFixture : ::testing::Test {
    ui::test::TestEnv env;
    testing::FakePrintSystem printers{{QStringLiteral("A"), QStringLiteral("B")}, QStringLiteral("A")};
    std::unique_ptr<Report> report = std::make_unique<Report>(test::listDesign());
    test::Feeder feeder{*report, test::numberedRows(27)};

    ui::Control* tool(int index) const { return report->preview()->control(QStringLiteral("Tool"), index); }
    QString pageText() const { return static_cast<ui::Label*>(tool(17))->Caption(); }
};

// The preview shows page 1 of the run in the report's window; its tools page through the run.
TEST_F(PreviewFixture, ShowsTheRunAndPagesThroughIt) {
    report->window = {1000, 500, 15000, 11000};
    report->show();
    ReportPreview* preview = report->preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isShown());
    EXPECT_EQ(preview->Caption(), u"テスト一覧表"_qs);
    EXPECT_EQ(preview->rect(), (ui::Rect{1000, 500, 15000, 11000}));
    EXPECT_EQ(preview->owner(), nullptr);
    EXPECT_EQ(pageText(), u"1 / 3"_qs);
    env.click(tool(16));
    env.click(tool(16));
    env.click(tool(16));
    EXPECT_EQ(pageText(), u"3 / 3"_qs);
    env.click(tool(15));
    EXPECT_EQ(preview->currentPage(), 2);
    env.press(ui::VkHome);
    EXPECT_EQ(preview->currentPage(), 1);
    env.press(ui::VkNext);
    EXPECT_EQ(preview->currentPage(), 2);
    env.press(ui::VkEnd);
    EXPECT_EQ(preview->currentPage(), 3);
}

TEST_F(PreviewFixture, ZoomsByTheReportsSettingAndItsTools) {
    report->Zoom = 150;
    report->show();
    ReportPreview* preview = report->preview();
    EXPECT_DOUBLE_EQ(preview->pixelsPerTwip(), 1.5 / 15);
    env.click(tool(12));
    EXPECT_EQ(preview->zoom(), 200);
    env.click(tool(11));
    env.click(tool(11));
    EXPECT_EQ(preview->zoom(), 125);
    env.click(tool(13));
    EXPECT_EQ(preview->zoom(), -1);
    // The page's width fills the view.
    EXPECT_LT(preview->pixelsPerTwip() * 23811, ui::toPixels(preview->Width()));
    EXPECT_GT(preview->pixelsPerTwip() * 23811, ui::toPixels(preview->Width()) - 80);
    preview->setZoom(5);
    EXPECT_DOUBLE_EQ(preview->pixelsPerTwip(), 1.0 / 15);
}

// Every tool raises ToolbarClick with its caption first; an added tool's handler may run the
// report again, and the preview shows page 1 of the new run.
TEST_F(PreviewFixture, ToolsRaiseToolbarClickAndARestartShowsPageOne) {
    const int added = report->toolbar().add(QStringLiteral("【←自賠責】"));
    QStringList clicked;
    report->on(Rev::ToolbarClick, [&](ReportEvent& e) {
        clicked.append(e.toolCaption);
        if (e.toolCaption == u"【←自賠責】") {
            feeder.rows.resize(14);
            report->restart();
        }
    });
    report->show();
    env.click(tool(16));
    ASSERT_NE(tool(added), nullptr);
    env.click(tool(added));
    EXPECT_EQ(clicked, (QStringList{u"次頁"_qs, u"【←自賠責】"_qs}));
    EXPECT_EQ(pageText(), u"1 / 2"_qs);
}

TEST_F(PreviewFixture, PrintOpensTheDialogAtTheReportsPrinter) {
    report->printer().DeviceName = QStringLiteral("B");
    report->show();
    printers.answerDialog(QStringLiteral("B"));
    env.click(tool(2));
    EXPECT_EQ(printers.dialogsShown(), 1);
    ASSERT_EQ(printers.jobs().size(), 1u);
    EXPECT_EQ(printers.jobs()[0].dialogPreset, u"B"_qs);
    EXPECT_EQ(printers.jobs()[0].pages, 3);
}

// Closing the window raises Closed; the object can be shown again. Unloading the report closes
// its window.
TEST_F(PreviewFixture, ClosingRaisesClosedAndUnloadingClosesTheWindow) {
    int closed = 0;
    report->on(Rev::Closed, [&closed](ReportEvent&) { ++closed; });
    report->show();
    env.closeBox(*report->preview());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(report->preview()->isShown());
    report->show();
    EXPECT_TRUE(report->preview()->isShown());
    QPointer<ReportPreview> preview = report->preview();
    report.reset();
    EXPECT_TRUE(preview == nullptr || !preview->isShown());
}

// A preview owned by a form: the standard tools hidden by index are not there, an added tool
// answers by its caption, and a tool handler may close its own preview (Closed follows).
TEST_F(PreviewFixture, AnOwnedPreviewLeavesOutHiddenToolsAndMayBeClosedByItsOwnTool) {
    ui::Form owner(QStringLiteral("FOwner"));
    owner.show();
    for (int hidden : {0, 1, 3, 4, 5, 6, 7, 8, 9, 19, 20}) {
        report->toolbar().tool(hidden).visible = false;
    }
    report->toolbar().tool(11).visible = false;
    const int close = report->toolbar().add(QStringLiteral("【閉じる】"));
    QStringList clicked;
    int closed = 0;
    report->on(Rev::ToolbarClick, [&](ReportEvent& e) {
        clicked << e.toolCaption;
        if (e.toolCaption == u"【閉じる】"_qs) {
            report->preview()->unload();
        }
    });
    report->on(Rev::Closed, [&closed](ReportEvent&) { ++closed; });
    report->show(&owner);
    ASSERT_TRUE(report->preview()->isShown());
    EXPECT_EQ(report->preview()->owner(), &owner);
    EXPECT_EQ(tool(11), nullptr);
    EXPECT_NE(tool(12), nullptr);
    env.click(tool(close));
    EXPECT_EQ(clicked, QStringList{u"【閉じる】"_qs});
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(report->preview()->isShown());
}

// An error escaping a report's event is logged and shown in one box under the report's title;
// nothing is previewed.
TEST_F(PreviewFixture, AnErrorInTheStartShowsOneBoxAndNoPreview) {
    report->on(Rev::ReportStart,
               [](ReportEvent&) { throw RunTimeError(3044, QStringLiteral("パスが無効です。")); });
    env.answer(ui::Answer::Ok);
    report->show();
    ASSERT_EQ(env.messages().size(), 1);
    EXPECT_EQ(env.messages()[0].title, u"テスト一覧表"_qs);
    EXPECT_TRUE(env.messages()[0].text.contains(u"パスが無効です。"_qs));
    EXPECT_FALSE(report->preview() != nullptr && report->preview()->isShown());
}

}  // namespace
}  // namespace gv::report
