#include "host/estimate_list_panel.h"

#include "estimate/cqv2vsestorder.h"
#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "host/tests/panel_driving.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/field.h"
#include "platform/ui/form.h"
#include "platform/ui/testing/test_env.h"
#include "schema/testing/workstation.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTableView>

#include <gtest/gtest.h>

namespace garavio::host {
namespace {

class EstimateListPanelTest : public ::testing::Test {
  protected:
    // A new estimate of branch 1 starts with the model picker, which reads the type files.
    EstimateListPanelTest() { workstation.addSampleReferenceFiles(); }

    estimate::FQV2VSEO01* openForm() {
        auto entries = owner.findChildren<estimate::CQV2VSEstOrder*>();
        return entries.isEmpty() ? nullptr : entries.back()->form();
    }

    QStringList column(int col) {
        QStringList cells;
        for (int row = 0; row < panel.list()->model()->rowCount(); ++row) {
            cells << testing::cellText(*panel.list(), row, col);
        }
        return cells;
    }

    gv::schema::testing::Workstation workstation;  // the sample database, before the panel reads it
    gv::ui::test::TestEnv env;
    QObject owner;
    QStringList reported;
    EstimateListPanel panel{&owner, EstimateListPanel::Context{},
                            [this](const QString& line) { reported << line; }};
};

// The list tells estimates from orders and marks delivered and deleted ones; each button opens
// the selected one (or a new one) in its screen mode, and closing is reported.
TEST_F(EstimateListPanelTest, ListsTheSamplesAndOpensEachWay) {
    EXPECT_EQ(column(1), (QStringList{QStringLiteral("見積"), QStringLiteral("注文"), QStringLiteral("注文"),
                                      QStringLiteral("見積"), QStringLiteral("見積")}));
    EXPECT_EQ(column(6), (QStringList{QString(), QString(), QStringLiteral("納車済"),
                                      QStringLiteral("削除済"), QString()}));
    struct Case {
        QString button;
        int row;
        QString state;
        bool asks;
    };
    for (const Case& c : {Case{QStringLiteral("openButton"), 1, QStringLiteral("編集"), false},
                          Case{QStringLiteral("referButton"), 0, QStringLiteral("原価更新"), false},
                          Case{QStringLiteral("newButton"), 0, QStringLiteral("登録"), true},
                          Case{QStringLiteral("sameCustomerButton"), 0, QStringLiteral("登録"), true},
                          Case{QStringLiteral("copyButton"), 1, QStringLiteral("登録"), true}}) {
        SCOPED_TRACE(c.button.toStdString());
        panel.list()->selectRow(c.row);
        panel.findChild<QPushButton*>(c.button)->click();
        estimate::FQV2VSEO01* form = openForm();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->xCmdBtn(0)->CaptionStd(), c.state);
        // A new record, also one made from another, has no number until it is registered.
        if (c.asks) {
            EXPECT_EQ(estimate::gclsCCOLEO->GetValue(u"TVSE-OrderNo").toDouble(), 0);
        }
        if (c.button == QStringLiteral("sameCustomerButton")) {
            EXPECT_EQ(form->xFVS(14)->Text(), QStringLiteral("山田 太郎"));
        }
        // A new estimate starts with the model picker over it: closed unchosen, as a person
        // closes it before the form.
        for (gv::ui::Form* shown : gv::ui::Form::all()) {
            if (shown->isShown() && shown->owner() == form) {
                shown->unload();
            }
        }
        if (c.asks) {
            env.answer(gv::ui::Answer::Yes);
        }
        reported.clear();
        EXPECT_TRUE(form->unload());
        EXPECT_EQ(reported, QStringList{QStringLiteral("TerminateForm(0)")});
    }
}

// The list shows what an estimate's form saved once the form has ended (its TerminateForm), the
// estimate the person chose and the customer chosen for a new one still chosen.
TEST_F(EstimateListPanelTest, TheListShowsWhatTheFormSavedOnceItEnds) {
    panel.list()->selectRow(1);
    panel.customers()->showPopup();  // as a person opens the choice
    panel.customers()->hidePopup();
    panel.customers()->setCurrentIndex(panel.customers()->count() - 1);
    ASSERT_NE(panel.customers()->currentData().toDouble(), 0.0);
    const QVariant customer = panel.customers()->currentData();
    panel.findChild<QPushButton*>(QStringLiteral("openButton"))->click();
    QPointer<estimate::FQV2VSEO01> form = openForm();
    ASSERT_NE(form.data(), nullptr);
    // What the form saved, written as its save writes it.
    workstation.execute(QStringLiteral("UPDATE TVSEstOrderInfo SET [TVSE-UserNM] = '佐藤 一郎' WHERE "
                                       "[TVSE-OrderNo] = %1")
                            .arg(column(0).at(1)));
    EXPECT_NE(column(3).at(1), QStringLiteral("佐藤 一郎"));
    EXPECT_TRUE(form->unload());
    EXPECT_EQ(column(3).at(1), QStringLiteral("佐藤 一郎"));
    EXPECT_EQ(panel.list()->currentIndex().row(), 1);
    EXPECT_EQ(panel.customers()->currentData(), customer);
}

// A second opening while an estimate is open brings that estimate forward: its form,
// connection and records are the library's one set.
TEST_F(EstimateListPanelTest, ASecondOpeningBringsTheOpenEstimateForward) {
    panel.list()->selectRow(0);
    panel.findChild<QPushButton*>(QStringLiteral("openButton"))->click();
    QPointer<estimate::FQV2VSEO01> first = openForm();
    ASSERT_NE(first.data(), nullptr);
    for (const char* button : {"openButton", "referButton", "copyButton"}) {
        panel.list()->selectRow(1);
        reported.clear();
        panel.findChild<QPushButton*>(QString::fromLatin1(button))->click();
        EXPECT_EQ(owner.findChildren<estimate::CQV2VSEstOrder*>().size(), 1) << button;
        EXPECT_EQ(gv::ui::Form::active(), first.data()) << button;
        ASSERT_EQ(reported.size(), 1) << button;
        EXPECT_TRUE(reported[0].contains(QStringLiteral("見積注文は一度に一つだけ開けます"))) << button;
    }
    EXPECT_EQ(estimate::gclsCCOLEO->GetValue(u"TVSE-OrderNo").toDouble(), 1);
    EXPECT_TRUE(first->unload());
}

TEST_F(EstimateListPanelTest, AFormThatFailsToOpenIsReported) {
    workstation.execute(QStringLiteral("DROP TABLE TTGuide"));
    panel.findChild<QPushButton*>(QStringLiteral("openButton"))->click();
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].startsWith(QStringLiteral("ShowForm に失敗しました")));
    EXPECT_TRUE(reported[0].contains(QStringLiteral("TTGuide")));
}

// An order's number typed into 見積注文№ and Enter go to its row; a number not listed is reported.
TEST_F(EstimateListPanelTest, ANumberTypedGoesToItsEstimate) {
    auto* search = panel.findChild<QLineEdit*>(QStringLiteral("searchNo"));
    ASSERT_NE(search, nullptr);
    const QString second = column(0).at(1);
    search->setText(second);
    testing::pressEnter(search);
    EXPECT_EQ(panel.list()->currentIndex().row(), 1);
    search->setText(QStringLiteral("99999"));
    testing::pressEnter(search);
    EXPECT_EQ(panel.list()->currentIndex().row(), 1);
    EXPECT_EQ(reported, QStringList{QStringLiteral("見積注文一覧: 見積注文№ 99999 は一覧にありません")});
}

}  // namespace
}  // namespace garavio::host
