#include <gtest/gtest.h>

#include <QPointer>
#include <QRegularExpression>

#include "outside/testing/scoped_entry_class.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/testing/rows_of.h"
#include "platform/suite/clsccol.h"
#include "platform/testsupport/case_name.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/num.h"
#include "voucher/dialogs/fqv2xd122_2.h"
#include "voucher/dialogs/fqv2xd122_3.h"
#include "voucher/dialogs/tests/dialogs_fixture.h"
#include "voucher/fqv2xd122.h"
#include "voucher/mqv2xd122.h"
#include "voucher/tests/voucher_fixture.h"
#include "voucher/totals/fqv2xd122_1.h"

// The splits as a person makes them and the save stores them: sale 121 opened for correction,
// F2, the billing parties and the mechanics changed and confirmed in their dialogs, then
// 保存のみ. A failed INSERT of either split writes nothing and keeps the dialogs' rows for the
// next save, which writes them once.

namespace garavio::voucher::testing {
namespace {

using gv::ui::Answer;

// Number, customer, ratio (none: split by amount), sales and tax of each party.
const QStringList kParties = {QStringLiteral("0|1002|0|40000|4000"), QStringLiteral("1|1011|0|30000|3000"),
                              QStringLiteral("2|1012|0|20000|2000"), QStringLiteral("3|1004|0|10000|1000")};
// Number, mechanic, work ratio, work sales, parts sales and parts cost of each mechanic.
const QStringList kMechanics = {QStringLiteral("0|11|45|27000|20000|15000"),
                                QStringLiteral("1|13|30|18000|12000|6000"),
                                QStringLiteral("2|15|25|15000|8000|4000")};

// Creates the splitting dialog the totals dialog asks for by name, and remembers it.
template <class Dialog>
gv::outside::EntryFactory remembering(QPointer<Dialog>& made) {
    return [&made] {
        auto dialog = std::make_unique<Dialog>();
        made = dialog.get();
        return std::unique_ptr<QObject>(std::move(dialog));
    };
}

class SplitSave : public ::testing::Test {
  protected:
    void SetUp() override {
        form = fx.open(1, 121);
        ASSERT_NE(form, nullptr);
        // Editing a sale with matched receipts asks first.
        fx.env.answer(Answer::Yes);
        form->xCmdBtn_Click(0);
        fx.env.advance(600);
        ASSERT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("編集中"));
        // The voucher's mileage is the vehicle's: the save asks nothing about it.
        form->xNDen(1)->setValue(gcolVehi->GetValue(u"TVehi-ActKm"));
    }
    void TearDown() override {
        for (QPointer<gv::ui::Form> open :
             {QPointer<gv::ui::Form>(apportion), QPointer<gv::ui::Form>(mechanics),
              QPointer<gv::ui::Form>(totals)}) {
            if (open != nullptr && open->isLoaded()) {
                open->unload();
            }
        }
    }

    void openTotals() {
        form->xCmdBtn_Click(1);
        totals = dynamic_cast<FQV2XD122_1*>(form->totalsDialog());
        ASSERT_NE(totals, nullptr);
    }
    // A fourth party for 10,000 of the sales and its 1,000 tax; the customer's share shrinks by
    // as much.
    void splitAmongParties() {
        totals->xCmdBtn_Click(7);
        fx.env.advance(600);
        ASSERT_NE(apportion, nullptr);
        gv::ui::Grid& grid = *apportion->vsTDenBaseInfo();
        ASSERT_EQ(grid.Rows(), 5);
        enterText(grid, 4, QStringLiteral("TDenBase-SeikyuNM"), QStringLiteral("1004"));
        ASSERT_EQ(textAt(grid, 4, QStringLiteral("TDenBase-SeikyuNo")), QStringLiteral("1004"));
        enterText(grid, 4, QStringLiteral("TDenBase-UriKei"), QStringLiteral("10000"));
        enterText(grid, 4, QStringLiteral("TDenBase-UriZeiGaku"), QStringLiteral("1000"));
        apportion->xCmdBtn_Click(0);
        fx.env.advance(600);
        EXPECT_FALSE(apportion != nullptr && apportion->isLoaded());
    }
    // 伊藤 takes 30 % of the work instead of 35; 鈴木, the main mechanic, the rest.
    void splitAmongMechanics() {
        totals->xCmdBtn_Click(6);
        fx.env.advance(600);
        ASSERT_NE(mechanics, nullptr);
        gv::ui::Grid& grid = *mechanics->vsTDenEmploInfo();
        enterText(grid, 2, QStringLiteral("TDenEmplo-SaRT"), QStringLiteral("30"));
        mechanics->xCmdBtn_Click(0);
        fx.env.advance(600);
        EXPECT_FALSE(mechanics != nullptr && mechanics->isLoaded());
    }
    void registerOnly() {
        totals->xCmdBtn_Click(1);
        fx.env.advance(600);
        fx.env.advance(600);
    }
    void enterText(gv::ui::Grid& grid, int row, const QString& key, const QString& text) {
        grid.select(row, grid.ColIndex(key));
        if (!grid.Editing()) {
            grid.EditCell();
        }
        fx.env.type(text);
        fx.env.press(gv::ui::VkReturn);
    }
    QStringList rows(const QString& sql) {
        QStringList out;
        for (const QStringList& row : gv::db::testing::rowsOf(form->connection(), sql)) {
            out << row.join(u'|');
        }
        return out;
    }
    QStringList storedParties() {
        return rows(QStringLiteral(
            "SELECT [TDenBase-ANo], [TDenBase-SeikyuNo], [TDenBase-AnbunSeiRitu], [TDenBase-UriKei], "
            "[TDenBase-UriZeiGaku] FROM TDenBaseSInfo WHERE [TDenBase-No] = 121 ORDER BY [TDenBase-ANo]"));
    }
    QStringList storedMechanics() {
        return rows(QStringLiteral(
            "SELECT [TDenEmplo-ANo], [TDenEmplo-MechaCD], [TDenEmplo-SaRT], [TDenEmplo-SaKin], "
            "[TDenEmplo-BuKin], [TDenEmplo-BuGen] FROM TDenEmploInfo WHERE [TDenEmplo-No] = 121 "
            "ORDER BY [TDenEmplo-ANo]"));
    }
    // What a save of the voucher writes of it.
    QStringList voucherRows() {
        QStringList all = storedParties() + storedMechanics();
        all += rows(QStringLiteral("SELECT * FROM TDenBaseInfo WHERE [TDenBase-No] = 121"));
        all +=
            rows(QStringLiteral("SELECT * FROM TDenDetInfo WHERE [TDenDet-No] = 121 ORDER BY [TDenDet-Seq]"));
        all += rows(QStringLiteral("SELECT * FROM TLedger ORDER BY 1"));
        all += rows(QStringLiteral("SELECT * FROM TCreditInfo ORDER BY 1, 2, 3"));
        return all;
    }

    QPointer<FQV2XD122_3> apportion;
    QPointer<FQV2XD122_2> mechanics;
    const gv::outside::test::ScopedEntryClass apportionByName{QStringLiteral("FQV2XD122_3"),
                                                              remembering(apportion)};
    const gv::outside::test::ScopedEntryClass mechanicsByName{QStringLiteral("FQV2XD122_2"),
                                                              remembering(mechanics)};
    VoucherFixture fx;
    FQV2XD122* form = nullptr;
    QPointer<FQV2XD122_1> totals;
};

TEST_F(SplitSave, ConfirmedSplitsAreStoredWithTheVoucher) {
    openTotals();
    splitAmongParties();
    splitAmongMechanics();
    registerOnly();
    EXPECT_FALSE(totals != nullptr && totals->isLoaded());
    EXPECT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("編集"));
    EXPECT_EQ(storedParties(), kParties);
    EXPECT_EQ(storedMechanics(), kMechanics);
}

class SplitSaveFault : public SplitSave, public ::testing::WithParamInterface<const char*> {};

TEST_P(SplitSaveFault, AFailedInsertWritesNothingAndTheNextSaveWritesTheSplitsOnce) {
    const QStringList before = voucherRows();
    const QRegularExpression insert(QStringLiteral("^\\s*INSERT\\s+INTO\\s+\\[?%1\\b").arg(GetParam()),
                                    QRegularExpression::CaseInsensitiveOption);
    bool failed = false;
    form->connection().setStatementProbe([&](const QString& text, const gv::db::Parameters&) {
        if (!failed && insert.match(text).hasMatch()) {
            failed = true;
            throw gv::db::DbError(QStringLiteral("disk I/O error"), text);
        }
    });
    openTotals();
    splitAmongParties();
    splitAmongMechanics();
    fx.env.clearMessages();
    fx.env.answer(Answer::Ok);
    registerOnly();
    form->connection().setStatementProbe({});
    ASSERT_TRUE(failed);
    // One box after the roll-back names the writer that failed.
    ASSERT_EQ(fx.env.messages().size(), 1);
    EXPECT_TRUE(fx.env.messages().value(0).text.contains(QStringLiteral("%1_Setting").arg(GetParam())))
        << fx.env.messages().value(0).text.toStdString();
    EXPECT_EQ(voucherRows(), before);
    EXPECT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("編集中"));
    ASSERT_NE(gvsTDenBaseSInfo, nullptr);
    EXPECT_EQ(textAt(*gvsTDenBaseSInfo, 4, QStringLiteral("TDenBase-SeikyuNo")), QStringLiteral("1004"));
    ASSERT_NE(gvsTDenEmploInfo, nullptr);
    EXPECT_EQ(textAt(*gvsTDenEmploInfo, 2, QStringLiteral("TDenEmplo-SaRT")), QStringLiteral("30.00"));

    openTotals();
    registerOnly();
    EXPECT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("編集"));
    EXPECT_EQ(storedParties(), kParties);
    EXPECT_EQ(storedMechanics(), kMechanics);
}

INSTANTIATE_TEST_SUITE_P(Rows, SplitSaveFault, ::testing::Values("TDenBaseSInfo", "TDenEmploInfo"),
                         gv::test::CaseName());

}  // namespace
}  // namespace garavio::voucher::testing
