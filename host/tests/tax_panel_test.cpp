#include "host/tax_panel.h"

#include "host/tests/panel_driving.h"
#include "platform/db/connection.h"
#include "platform/suite/db_access.h"
#include "schema/testing/workstation.h"
#include "vehicle_taxes/cjtax.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace garavio::host {
namespace {

using testing::fill;
using testing::press;

class TaxPanelTest : public ::testing::Test {
  protected:
    gv::schema::testing::Workstation workstation;
    TaxPanel panel{Reporter{}};
};

TEST_F(TaxPanelTest, ReadsTheAttributesOfATypeDesignation) {
    fill(panel, QStringLiteral("katasiki"), QStringLiteral("DAA-ZVW30"));
    const QString hybrid = press(panel, QStringLiteral("attributes"));
    fill(panel, QStringLiteral("katasiki"), QString());
    EXPECT_EQ(press(panel, QStringLiteral("attributes")),
              QStringLiteral("ハイブリッド 0, 燃料 0, 用途 0, 総重量 0, 燃費 0"));
    EXPECT_NE(hybrid, press(panel, QStringLiteral("attributes")));
}

TEST_F(TaxPanelTest, PricesTheAutomobileTaxOnTheSampleTable) {
    // A 1.8-litre private car registered in April owes 11 months: 39,500 x 11 / 12 -> 36,200.
    EXPECT_EQ(press(panel, QStringLiteral("jidousha")), QStringLiteral("36200"));
    // First registered in March 2004, sold in June 2017: the old-vehicle surcharge.
    fill(panel, QStringLiteral("jMonths"), QStringLiteral("12"));
    fill(panel, QStringLiteral("jShodo"), QStringLiteral("200403"));
    fill(panel, QStringLiteral("jDate"), QStringLiteral("2017/06/01"));
    EXPECT_EQ(press(panel, QStringLiteral("jidousha")), QStringLiteral("45400"));
    // The estimate's references are not left pointing at the panel's tables.
    EXPECT_EQ(estimate::gvsTVSJidoushaZei, nullptr);
}

TEST_F(TaxPanelTest, PricesAUsedCarsAcquisitionTaxWithTheBranchsRate) {
    // The sample company has no own-company rows yet: the branch's rate must be there first.
    fill(panel, QStringLiteral("branch"), QStringLiteral("7"));
    EXPECT_EQ(press(panel, QStringLiteral("shutoku")),
              QStringLiteral("支店 7 の取得税の設定（自社情報）がありません"));
    gv::db::Connection db;
    ASSERT_EQ(gv::suite::DbAccess().OpenConnection(db), 0);
    db.execute(
        QStringLiteral("INSERT INTO TVSSelfInfo ([TSelfInfo-No], [TSelfInfo-BranchCD], [TSelfInfo-JSLowKin], "
                       "[TSelfInfo-JSZeiPer]) VALUES (7, 7, 500000, 3)"));
    db.close();

    // 3,000,000 yen, from 2016 to July 2018 3 years: 2,700,000 x 0.316 = 853,200 at 3 % -> 25,500.
    EXPECT_EQ(press(panel, QStringLiteral("shutoku")),
              QStringLiteral("25500 (状態 0, 残価率 0.316, 軽減区分 0, 耐用年数 \"6年\")"));
    // Registered after the reference date: no tax, and why.
    fill(panel, QStringLiteral("TVehi-ShodoNen"), QStringLiteral("2019"));
    EXPECT_TRUE(press(panel, QStringLiteral("shutoku")).startsWith(QStringLiteral("0 (状態 -202")));
}

// The codes the calculators take are chosen from lists that name them, read from the tables
// the calculators use.
TEST_F(TaxPanelTest, CodesAreChosenFromListsWithTheirNames) {
    struct Case {
        const char* list;
        int code;
        QString name;
    };
    const Case cases[] = {
        {"jCode", 7201, QStringLiteral("自家用")},        {"jShubetu", 2, QStringLiteral("小型")},
        {"jNenryo", 2, QStringLiteral("軽油")},           {"TVehi-Shubetu", 1, QStringLiteral("軽自動車")},
        {"TVehi-JikaKubun", 2, QStringLiteral("事業用")}, {"TVehi-Youto", 2, QStringLiteral("貨物")},
    };
    for (const Case& c : cases) {
        const auto* list = panel.findChild<QComboBox*>(QString::fromLatin1(c.list));
        ASSERT_NE(list, nullptr) << c.list;
        const int item = list->findData(c.code);
        ASSERT_GE(item, 0) << c.list;
        EXPECT_TRUE(list->itemText(item).startsWith(QString::number(c.code))) << c.list;
        EXPECT_TRUE(list->itemText(item).contains(c.name)) << list->itemText(item).toStdString();
    }
    // The tax of the code chosen: a light passenger car's yearly tax for a March registration.
    fill(panel, QStringLiteral("jCode"), QStringLiteral("101"));
    fill(panel, QStringLiteral("jMonths"), QStringLiteral("12"));
    fill(panel, QStringLiteral("jShubetu"), QStringLiteral("1"));
    EXPECT_EQ(press(panel, QStringLiteral("jidousha")), QStringLiteral("10800"));
}

}  // namespace
}  // namespace garavio::host
