#include "host/voucher_list_panel.h"

#include "host/tests/panel_driving.h"
#include "platform/db/recordset.h"
#include "platform/db/testing/test_server.h"
#include "platform/settings/install_root.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/form.h"
#include "platform/ui/form_window.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/num.h"
#include "platform/ui/testing/test_env.h"
#include "platform/ui/units.h"
#include "platform/values/vb.h"
#include "schema/price_reference_files.h"
#include "schema/reference_files.h"
#include "schema/testing/workstation.h"
#include "voucher/cqv2xd122.h"
#include "voucher/fqv2xd122.h"
#include "voucher/totals/fqv2xd122_1.h"

#include <QCoreApplication>
#include <QDate>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTableView>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace garavio::host {
namespace {

class VoucherListPanelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        gv::schema::createSamplePriceFiles(gv::InstallRoot::dataBaseDir());
        ASSERT_TRUE(gv::schema::createSampleReferenceFiles(gv::InstallRoot::dataBaseDir()));
    }

    // The voucher form the panel opened last.
    voucher::FQV2XD122* openForm() {
        auto entries = owner.findChildren<voucher::CQV2XD122*>();
        return entries.isEmpty() ? nullptr : entries.back()->form();
    }

    // A key of the person, with the half second its command waits and a close timer.
    void key(int vk) {
        env.press(vk);
        env.advance(1200);
    }

    int rowOf(const QString& number) const { return testing::rowWith(*panel.list(), number); }

    gv::schema::testing::Workstation workstation;  // the sample database, before the panel reads it
    gv::ui::test::TestEnv env;
    QObject owner;
    QStringList reported;
    VoucherListPanel panel{&owner, VoucherListPanel::Context{},
                           [this](const QString& line) { reported << line; }};
};

// Each way of opening gives its screen state; closing reports TerminateForm.
TEST_F(VoucherListPanelTest, OpensNewSavedReferenceAndReversalVouchers) {
    ASSERT_GE(rowOf(QStringLiteral("101")), 0);
    struct Case {
        QString button;
        QString number;
        QString state;
        bool asks;
    };
    const Case cases[] = {
        {QStringLiteral("newButton"), QString(), QStringLiteral("登録中"), true},
        {QStringLiteral("openButton"), QStringLiteral("101"), QStringLiteral("編集"), false},
        {QStringLiteral("referButton"), QStringLiteral("101"), QStringLiteral("参照"), false},
        {QStringLiteral("reverseButton"), QStringLiteral("102"), QStringLiteral("登録中"), true}};
    for (const Case& c : cases) {
        if (!c.number.isEmpty()) {
            panel.list()->selectRow(rowOf(c.number));
        }
        panel.findChild<QPushButton*>(c.button)->click();
        voucher::FQV2XD122* form = openForm();
        ASSERT_NE(form, nullptr) << c.button.toStdString();
        EXPECT_EQ(form->xCmdBtn(0)->Caption(), c.state) << c.button.toStdString();
        if (c.asks) {
            env.answer(gv::ui::Answer::Yes);
        }
        reported.clear();
        EXPECT_TRUE(form->unload());
        EXPECT_EQ(reported, QStringList{QStringLiteral("TerminateForm(0)")});
    }
}

// 赤伝 reverses only a live sale that nothing reverses yet: a reversed sale, a reversal, a deleted
// voucher and an estimate are refused with the reason, and no voucher opens.
TEST_F(VoucherListPanelTest, TheReversalButtonRefusesWhatCannotBeReversed) {
    workstation.execute(QStringLiteral(
        "INSERT INTO TDenBaseInfo ([TDenBase-No], [TDenBase-No2], [TDenBase-Type], [TDenBase-TokuNo], "
        "[TDenBase-SeikyuNo], [TDenBase-BranchCD], [TDenBase-TCODE], [TDenBase-AkaDenNo], [TDenBase-DlDate]) "
        "VALUES (990, 0, 9, 1002, 1002, 1, 1, 102, 0)"));
    panel.reload();
    const struct {
        QString number;
        QString says;
    } cases[] = {
        {QStringLiteral("102"),
         QStringLiteral("伝票番号 102 は既に赤伝（伝票番号 990）で取り消されています。")},
        {QStringLiteral("990"), QStringLiteral("伝票番号 990 は伝票番号 102 の赤伝です。")},
        {QStringLiteral("103"), QStringLiteral("伝票番号 103 は削除されています。")},
        {QStringLiteral("201"), QStringLiteral("伝票番号 201 は見積伝票です。")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number.toStdString());
        ASSERT_GE(rowOf(c.number), 0);
        panel.list()->selectRow(rowOf(c.number));
        env.clearMessages();
        env.answer(gv::ui::Answer::Ok);
        panel.findChild<QPushButton*>(QStringLiteral("reverseButton"))->click();
        ASSERT_EQ(env.messageTexts().size(), 1);
        EXPECT_TRUE(env.messageTexts().front().startsWith(c.says))
            << env.messageTexts().front().toStdString();
        EXPECT_EQ(openForm(), nullptr);
    }
}

// A second opening while a voucher is open brings that voucher forward: the voucher's records
// are the library's one set, and a second voucher would replace them under the first.
TEST_F(VoucherListPanelTest, ASecondOpeningBringsTheOpenVoucherForward) {
    panel.list()->selectRow(rowOf(QStringLiteral("101")));
    panel.findChild<QPushButton*>(QStringLiteral("openButton"))->click();
    QPointer<voucher::FQV2XD122> first = openForm();
    ASSERT_NE(first.data(), nullptr);
    for (const char* button : {"openButton", "referButton", "newButton"}) {
        panel.list()->selectRow(rowOf(QStringLiteral("102")));
        reported.clear();
        panel.findChild<QPushButton*>(QString::fromLatin1(button))->click();
        EXPECT_EQ(owner.findChildren<voucher::CQV2XD122*>().size(), 1) << button;
        EXPECT_EQ(gv::ui::Form::active(), first.data()) << button;
        ASSERT_EQ(reported.size(), 1) << button;
        EXPECT_TRUE(reported[0].contains(QStringLiteral("伝票は一度に一つだけ開けます"))) << button;
    }
    EXPECT_EQ(gv::vb::cdbl(first->xNDen(0)->Value()), 101);
    EXPECT_TRUE(first->unload());
    panel.list()->selectRow(rowOf(QStringLiteral("102")));
    panel.findChild<QPushButton*>(QStringLiteral("referButton"))->click();
    voucher::FQV2XD122* second = openForm();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.data());
    EXPECT_TRUE(second->unload());
}

// A person opens a stored voucher from the list, corrects it (F1), opens its totals (F2),
// gives a discount and goes back (F12).
TEST_F(VoucherListPanelTest, TheTotalsDialogOpensFromAStoredVoucherAndGoesBackToItsLines) {
    panel.list()->selectRow(rowOf(QStringLiteral("101")));
    panel.findChild<QPushButton*>(QStringLiteral("openButton"))->click();
    voucher::FQV2XD122* form = openForm();
    ASSERT_NE(form, nullptr);
    key(gv::ui::VkF1);
    ASSERT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("編集中"));
    key(gv::ui::VkF1 + 1);  // F2
    QPointer<voucher::FQV2XD122_1> dialog = dynamic_cast<voucher::FQV2XD122_1*>(gv::ui::Form::active());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->xNSum(1)->Caption(), QStringLiteral("一般整備"));
    EXPECT_FALSE(form->Enabled());
    dialog->xNNeb(1)->SetFocus();
    dialog->xNPer(1)->SetFocus();
    env.type(QStringLiteral("15"));
    key(gv::ui::VkTab);
    EXPECT_EQ(dialog->xNPer(1)->Value().toDouble(), 15);
    EXPECT_EQ(dialog->xNUri(1)->Value().toDouble(),
              dialog->xNSum(1)->Value().toDouble() - dialog->xNNeb(1)->Value().toDouble());
    EXPECT_EQ(dialog->xNSeikyu(0)->Value().toDouble(), dialog->xNUri(21)->Value().toDouble());
    key(gv::ui::VkF12);
    EXPECT_TRUE(dialog == nullptr || !dialog->isLoaded());
    EXPECT_TRUE(form->Enabled());
    EXPECT_EQ(form->vsDenpyo()->Row(), 1);
    EXPECT_EQ(form->ActiveControl(), form->vsDenpyo());
    env.answer(gv::ui::Answer::Yes);
    form->unload();
}

// With its totals open the voucher waits: a click on its 走行距離 brings the totals dialog forward
// with a beep and a flash, and the 50 typed after it goes where the person now sees the keys go,
// never into the voucher's mileage unseen.
TEST_F(VoucherListPanelTest, AClickOnTheVoucherWaitingForItsTotalsBringsTheTotalsForward) {
    panel.list()->selectRow(rowOf(QStringLiteral("101")));
    panel.findChild<QPushButton*>(QStringLiteral("openButton"))->click();
    voucher::FQV2XD122* form = openForm();
    ASSERT_NE(form, nullptr);
    key(gv::ui::VkF1);
    key(gv::ui::VkF1 + 1);  // F2
    QPointer<voucher::FQV2XD122_1> dialog = dynamic_cast<voucher::FQV2XD122_1*>(gv::ui::Form::active());
    ASSERT_NE(dialog, nullptr);
    const double mileage = form->xNDen(1)->Value().toDouble();
    env.clearWindowCalls();
    env.click(form->xNDen(1));
    EXPECT_EQ(gv::ui::Form::active(), dialog.data());
    EXPECT_EQ(env.windowCalls(),
              (QStringList{QStringLiteral("Beep"), QStringLiteral("FlashWindow(%1)").arg(dialog->name())}));
    EXPECT_NE(form->ActiveControl(), form->xNDen(1));
    env.type(QStringLiteral("50"));
    EXPECT_EQ(form->xNDen(1)->Value().toDouble(), mileage);
    key(gv::ui::VkF12);
    env.answer(gv::ui::Answer::Yes);
    form->unload();
}

// The list tells a voucher by what a person knows of it: the customer's and vehicle's names,
// the day its type goes by and its state; every column in view at the first size, and the
// list grows with the window.
TEST_F(VoucherListPanelTest, ShowsCustomerVehicleDayAndStateInView) {
    struct Case {
        const char* number;
        QString type;
        QString day;
        QString customer;
        QString vehicle;
        QString state;
    };
    const Case cases[] = {
        {"101", QStringLiteral("入庫"), QStringLiteral("2019/04/30"), QStringLiteral("山田 太郎"),
         QStringLiteral("品川 330あ1234"), QString()},
        {"102", QStringLiteral("売上"), QStringLiteral("2024/11/20"), QStringLiteral("株式会社 東品川運送"),
         QStringLiteral("品川 400さ8021"), QString()},
        {"103", QStringLiteral("見積"), QStringLiteral("2024/10/01"), QStringLiteral("山田 太郎"), QString(),
         QStringLiteral("削除済")},
        {"104", QStringLiteral("赤伝"), QStringLiteral("2024/11/25"), QStringLiteral("株式会社 東品川運送"),
         QString(), QString()},
        {"108", QStringLiteral("売上"), QStringLiteral("2024/10/15"), QString(), QString(),
         QStringLiteral("仮締め")},
        {"109", QStringLiteral("売上"), QStringLiteral("2024/09/20"), QString(), QString(),
         QStringLiteral("締め済")},
    };
    const QTableView* list = panel.list();
    auto cell = [&](int row, const QString& heading) {
        for (int c = 0; c < list->model()->columnCount(); ++c) {
            if (list->model()->headerData(c, Qt::Horizontal).toString() == heading) {
                return testing::cellText(*list, row, c);
            }
        }
        ADD_FAILURE() << "no column " << heading.toStdString();
        return QString();
    };
    for (const Case& c : cases) {
        const int row = rowOf(QString::fromLatin1(c.number));
        ASSERT_GE(row, 0) << c.number;
        EXPECT_EQ(cell(row, QStringLiteral("種別")), c.type) << c.number;
        EXPECT_EQ(cell(row, QStringLiteral("日付")), c.day) << c.number;
        if (!c.customer.isEmpty()) {
            EXPECT_EQ(cell(row, QStringLiteral("得意先")), c.customer) << c.number;
        }
        if (!c.vehicle.isEmpty()) {
            EXPECT_TRUE(cell(row, QStringLiteral("車両")).startsWith(c.vehicle))
                << c.number << ": " << cell(row, QStringLiteral("車両")).toStdString();
        }
        EXPECT_EQ(cell(row, QStringLiteral("状態")), c.state) << c.number;
    }
    // A reservation shows its hour.
    EXPECT_EQ(
        cell(rowOf(QStringLiteral("105")), QStringLiteral("日付")),
        QDate::currentDate().addDays(1).toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral(" 10:30"));

    panel.show();
    QCoreApplication::processEvents();
    EXPECT_LE(list->horizontalHeader()->length(), list->viewport()->width()) << "every column in view";
    const QSize listBefore = list->size();
    panel.resize(panel.width() + 200, panel.height() + 150);
    QCoreApplication::processEvents();
    EXPECT_GT(list->width(), listBefore.width());
    EXPECT_GT(list->height(), listBefore.height());
}

// Placed far to the right (beside a launcher on the screen's right half), the list still widens
// to show its columns whole and moves in from the screen's edge rather than running past it.
TEST_F(VoucherListPanelTest, WidenedToItsColumnsItStaysOnTheScreen) {
    env.setScreen({0, 0, gv::ui::toTwips(1600), gv::ui::toTwips(1000)});
    panel.move(1000, 40);
    panel.show();
    QCoreApplication::processEvents();
    const QRect frame(panel.pos(), QSize(panel.width() + gv::ui::FormWindow::kFrameWidthPx,
                                         panel.height() + gv::ui::FormWindow::kFrameHeightPx));
    EXPECT_TRUE(QRect(0, 0, 1600, 1000).contains(frame))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    EXPECT_LE(panel.list()->horizontalHeader()->length(), panel.list()->viewport()->width())
        << "every column in view";
}

// A number typed into 伝票№ and Enter go to that voucher's row; a number not listed is reported
// and the row chosen stays.
TEST_F(VoucherListPanelTest, ANumberTypedGoesToItsVoucher) {
    auto* search = panel.findChild<QLineEdit*>(QStringLiteral("searchNo"));
    ASSERT_NE(search, nullptr);
    // Full-width digits, as the input method gives them, too.
    for (const QString& typed : {QStringLiteral("101"), QStringLiteral("１０８")}) {
        search->setText(typed);
        testing::pressEnter(search);
        EXPECT_EQ(panel.list()->currentIndex().row(), rowOf(typed.normalized(QString::NormalizationForm_KC)));
    }
    search->setText(QStringLiteral("99999"));
    testing::pressEnter(search);
    EXPECT_EQ(panel.list()->currentIndex().row(), rowOf(QStringLiteral("108")));
    EXPECT_EQ(reported, QStringList{QStringLiteral("伝票一覧: 伝票№ 99999 は一覧にありません")});
}

// What is typed into the search fields and cannot be searched is reported as a text that is no
// number, or a number not listed, repeating no more than its beginning when a clerk pasted in a
// screenful; the row chosen and the vouchers listed stay.
TEST_F(VoucherListPanelTest, AWrongSearchIsReportedByItsBeginning) {
    const QString digits = QString(300, QLatin1Char('9'));
    const QString name = QString(300, QChar(0x5C71));  // 山
    QString faces;
    for (int i = 0; i < 150; ++i) {
        faces += QStringLiteral("😀");
    }
    struct Case {
        const char* field;
        QString typed;
        QString report;
    };
    const std::vector<Case> cases = {
        {"searchNo", QStringLiteral("山田１２"),
         QStringLiteral("伝票一覧: 伝票№は数字で入れてください（山田１２）")},
        {"searchNo", QStringLiteral("1,001"),
         QStringLiteral("伝票一覧: 伝票№は数字で入れてください（1,001）")},
        {"searchNo", digits,
         QStringLiteral("伝票一覧: 伝票№ %1… は一覧にありません").arg(QString(20, QLatin1Char('9')))},
        {"searchNo", name,
         QStringLiteral("伝票一覧: 伝票№は数字で入れてください（%1…）").arg(QString(20, QChar(0x5C71)))},
        {"searchNo", QStringLiteral("1") + faces,
         QStringLiteral("伝票一覧: 伝票№は数字で入れてください（1%1…）").arg(faces.left(18))},
        {"customerFilter", name,
         QStringLiteral("伝票一覧: 得意先番号は数字で入れてください（%1…）").arg(QString(20, QChar(0x5C71)))},
    };
    const int all = panel.model()->rowCount();
    panel.list()->selectRow(rowOf(QStringLiteral("101")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report.toStdString());
        reported.clear();
        auto* field = panel.findChild<QLineEdit*>(QString::fromLatin1(c.field));
        ASSERT_NE(field, nullptr);
        field->setText(c.typed);
        testing::pressEnter(field);
        EXPECT_EQ(reported, QStringList{c.report});
        EXPECT_EQ(panel.list()->currentIndex().row(), rowOf(QStringLiteral("101")));
        EXPECT_EQ(panel.model()->rowCount(), all);
        field->clear();
    }
}

// A customer's number narrows the list to his vouchers, in their order; an empty field lists every
// voucher again, and a number that is not one is reported, the list left as it was.
TEST_F(VoucherListPanelTest, ACustomersNumberNarrowsTheListToHisVouchers) {
    const int all = panel.model()->rowCount();
    auto* filter = panel.findChild<QLineEdit*>(QStringLiteral("customerFilter"));
    ASSERT_NE(filter, nullptr);
    filter->setText(QStringLiteral("１００１"));
    testing::pressEnter(filter);
    const int his = panel.model()->rowCount();
    EXPECT_GT(his, 0);
    EXPECT_LT(his, all);
    double previous = 0;
    for (int row = 0; row < his; ++row) {
        EXPECT_EQ(panel.model()->data(panel.model()->index(row, 3), Qt::ToolTipRole).toString(),
                  QStringLiteral("得意先番号 1001"));
        EXPECT_GT(panel.model()->keyAt(row), previous);
        previous = panel.model()->keyAt(row);
    }
    filter->setText(QStringLiteral("山田"));
    testing::pressEnter(filter);
    EXPECT_EQ(panel.model()->rowCount(), his);
    EXPECT_EQ(reported, QStringList{QStringLiteral("伝票一覧: 得意先番号は数字で入れてください（山田）")});
    filter->clear();
    testing::pressEnter(filter);
    EXPECT_EQ(panel.model()->rowCount(), all);
}

// When a voucher's form ends the list shows what was saved meanwhile: a new voucher at its end, a
// reversal's source marked 赤伝済, the chosen voucher still chosen.
TEST_F(VoucherListPanelTest, AFormThatEndsShowsTheVouchersSavedMeanwhile) {
    panel.list()->selectRow(rowOf(QStringLiteral("101")));
    panel.findChild<QPushButton*>(QStringLiteral("referButton"))->click();
    QPointer<voucher::FQV2XD122> form = openForm();
    ASSERT_NE(form.data(), nullptr);
    EXPECT_EQ(rowOf(QStringLiteral("990001")), -1);
    // What a reversal of 102 saves, as its save writes it.
    workstation.execute(QStringLiteral(
        "INSERT INTO TDenBaseInfo ([TDenBase-No], [TDenBase-No2], [TDenBase-Type], [TDenBase-AkaDenNo], "
        "[TDenBase-TokuNo], [TDenBase-BranchCD], [TDenBase-TCODE]) VALUES (990001, 0, 9, 102, 1001, 1, 1)"));
    EXPECT_TRUE(form->unload());
    const int added = rowOf(QStringLiteral("990001"));
    ASSERT_GE(added, 0);
    EXPECT_EQ(testing::cellText(*panel.list(), added, 1), QStringLiteral("赤伝"));
    EXPECT_EQ(testing::cellText(*panel.list(), rowOf(QStringLiteral("102")), 5), QStringLiteral("赤伝済"));
    EXPECT_EQ(panel.list()->currentIndex().row(), rowOf(QStringLiteral("101")));
}

// The list reads its rows a page at a time: a sale whose reversal is stored is marked 赤伝済
// wherever it stands on its page, first, last or between, on every page.
TEST_F(VoucherListPanelTest, EveryPageMarksTheSalesItsReversalsTakeBack) {
    const int kPage = RecordListModel::kPageRows;
    const int sampleRows = panel.model()->rowCount();
    const double after = testing::cellText(*panel.list(), sampleRows - 1, 0).toDouble();
    for (int i = 1; i <= 2 * kPage; ++i) {
        workstation.execute(QStringLiteral("INSERT INTO TDenBaseInfo ([TDenBase-No], [TDenBase-No2], "
                                           "[TDenBase-Type], [TDenBase-TokuNo], [TDenBase-BranchCD], "
                                           "[TDenBase-TCODE]) VALUES (%1, 0, 4, 1001, 1, 1)")
                                .arg(after + i));
    }
    panel.reload();
    ASSERT_GT(panel.model()->rowCount(), 3 * kPage - 1);
    QStringList reversedNumbers;
    for (const int row : {0, kPage / 2, kPage - 1, kPage, 2 * kPage - 1, 2 * kPage}) {
        reversedNumbers << testing::cellText(*panel.list(), row, 0);
    }
    for (qsizetype i = 0; i < reversedNumbers.size(); ++i) {
        workstation.execute(
            QStringLiteral("INSERT INTO TDenBaseInfo ([TDenBase-No], [TDenBase-No2], "
                           "[TDenBase-Type], [TDenBase-AkaDenNo], [TDenBase-TokuNo], "
                           "[TDenBase-BranchCD], [TDenBase-TCODE]) VALUES (%1, 0, 9, %2, 1001, 1, 1)")
                .arg(after + 2 * kPage + 1 + double(i))
                .arg(reversedNumbers[i]));
    }
    panel.reload();
    const QString unreversed = testing::cellText(*panel.list(), kPage + 1, 0);
    for (const QString& number : reversedNumbers) {
        EXPECT_TRUE(testing::cellText(*panel.list(), rowOf(number), 5).contains(QStringLiteral("赤伝済")))
            << number.toStdString();
    }
    EXPECT_FALSE(testing::cellText(*panel.list(), rowOf(unreversed), 5).contains(QStringLiteral("赤伝済")))
        << unreversed.toStdString();
}

// The day and state columns are wide enough for a reservation's hour and for every state at once,
// whichever rows are in view when the list is fitted: the rows out of view are not read.
TEST_F(VoucherListPanelTest, TheDayAndStateColumnsFitTheirLongestTexts) {
    panel.show();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    const QHeaderView* header = panel.list()->horizontalHeader();
    const QFontMetrics metrics = panel.list()->fontMetrics();
    EXPECT_GT(header->sectionSize(2), metrics.horizontalAdvance(QStringLiteral("0000/00/00 00:00")));
    EXPECT_GT(header->sectionSize(5), metrics.horizontalAdvance(QStringLiteral("削除済・赤伝済・締め済")));
}

// 伝票一覧 over a shop's history on either database (the sample's vouchers, then a second branch's
// numbered from 2,000,001): the newest is chosen at opening, a number searched far from every row
// read lands on its row, the list narrowed and widened chooses it again, and every row shows the
// voucher a reading of every number gives it, wherever the person went first.
class VoucherListOverAHistory : public ::testing::TestWithParam<gv::db::sql::Target> {
  protected:
    void SetUp() override {
        // Numbered as a second branch numbers its vouchers, some numbers left unused.
        QStringList inserts;
        for (int i = 1; i <= 2100; ++i) {
            if (i % 7 != 3) {
                inserts << QStringLiteral(
                               "INSERT INTO TDenBaseInfo ([TDenBase-No], [TDenBase-No2], "
                               "[TDenBase-Type], [TDenBase-TokuNo], [TDenBase-BranchCD], "
                               "[TDenBase-TCODE]) VALUES (%1, 0, 4, %2, 2, 1)")
                               .arg(2000000 + i)
                               .arg(i % 10 == 0 ? 1001 : 1002);
            }
        }
        workstation.execute(inserts.join(QStringLiteral(";\n")));
        gv::db::Recordset rs;
        rs.open(QStringLiteral("SELECT [TDenBase-No] FROM TDenBaseInfo WHERE [TDenBase-No2] = 0 ORDER BY "
                               "[TDenBase-No]"),
                workstation.db());
        for (; !rs.eof(); rs.moveNext()) {
            numbers << gv::vb::cstr(rs.value(0));
        }
        panel = std::make_unique<VoucherListPanel>(&owner, VoucherListPanel::Context{},
                                                   [this](const QString& line) { reported << line; });
    }

    QString shown(int row) const { return testing::cellText(*panel->list(), row, 0); }

    gv::schema::testing::Workstation workstation{GetParam()};
    gv::ui::test::TestEnv env;
    QObject owner;
    QStringList reported;
    QStringList numbers;
    std::unique_ptr<VoucherListPanel> panel;
};

TEST_P(VoucherListOverAHistory, EveryRowShowsItsVoucherWhereverThePersonGoes) {
    const int rows = int(numbers.size());
    ASSERT_GT(rows, 1800);
    // Opened and painted, its records counted after (a branch's numbers far from the other's).
    panel->show();
    ASSERT_TRUE(testing::waitForCount(*panel->model()));
    ASSERT_EQ(panel->model()->rowCount(), rows);
    EXPECT_EQ(panel->list()->currentIndex().row(), rows - 1);
    EXPECT_EQ(shown(rows - 1), numbers.back());

    const int middle = rows / 2;
    panel->findChild<QLineEdit*>(QStringLiteral("searchNo"))->setText(numbers[middle]);
    panel->findNumber();
    EXPECT_EQ(panel->list()->currentIndex().row(), middle);
    EXPECT_EQ(shown(middle), numbers[middle]);

    // Narrowed to a customer the list chooses his newest voucher; widened, it chooses that one again.
    auto* filter = panel->findChild<QLineEdit*>(QStringLiteral("customerFilter"));
    filter->setText(QStringLiteral("1001"));
    panel->narrowToCustomer();
    EXPECT_LT(panel->model()->rowCount(), rows);
    const QString his = shown(panel->list()->currentIndex().row());
    filter->clear();
    panel->narrowToCustomer();
    ASSERT_TRUE(testing::waitForCount(*panel->model()));  // painted, and its rows counted
    const int chosen = panel->list()->currentIndex().row();
    EXPECT_EQ(chosen, numbers.indexOf(his));
    EXPECT_EQ(shown(chosen), his);

    // A form that ended: the chosen voucher stays chosen, the rows about it as they were.
    panel->findChild<QLineEdit*>(QStringLiteral("searchNo"))->setText(numbers[middle]);
    panel->findNumber();
    panel->refresh();
    EXPECT_EQ(panel->list()->currentIndex().row(), middle);
    EXPECT_EQ(shown(middle + 1), numbers[middle + 1]);
    for (int row = 0; row < rows; ++row) {
        ASSERT_EQ(shown(row), numbers[row]) << "row " << row;
    }
    EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothTargets, VoucherListOverAHistory, ::testing::ValuesIn(gv::db::testing::kTargets),
                         gv::db::testing::TargetCaseName());

}  // namespace
}  // namespace garavio::host
