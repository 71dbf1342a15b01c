// The stand-in of the stock vehicle's expense entry (QV2VSExpend), created by library name as
// the cost information dialog creates it: the expenses shown, changed and saved in one write,
// and the answer its close gives.
#include <gtest/gtest.h>

#include <QList>

#include "outside/entry_registry.h"
#include "outside/fqv2vsexpend.h"
#include "outside/outside_entry.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/ui/testing/test_env.h"
#include "platform/values/run_time_error.h"
#include "schema/testing/workstation.h"

namespace gv::outside {
namespace {

class ExpenseEntryStandIn : public ::testing::Test {
  protected:
    // Reads the stored total straight from the table, so it shows what was really written and not
    // what the window holds. value(0) gives an empty default when there is no row, which is what
    // the unknown stock number 99 expects.
    QString expenses(double stockNo) {
        return workstation
            .rows(QStringLiteral("SELECT [TVSE-TotalGkin] FROM TVSVehi2Info WHERE [TVSE-StockNo] = ") +
                  QString::number(stockNo))
            .value(0)
            .value(0);
    }

    gv::ui::test::TestEnv env;
    gv::schema::testing::Workstation workstation;
};

TEST_F(ExpenseEntryStandIn, ShowsTheStockVehiclesExpensesSavesThemAndAnswersItsClose) {
    struct Case {
        const char* name;
        double stockNo;
        double typed;
        int button;
        int shift;
        bool canSave;
        std::int32_t answer;
        QString stored;
    };
    // Button 0 saves and button 11 goes back. Shift does not affect the saving; it just turns the
    // answer from 0 into 1. The back cases type 1 and still expect 85000, so an unwanted write
    // would show.
    const QList<Case> cases{
        {"saved", 2, 60000, 0, 0, true, 0, QStringLiteral("60000")},
        {"saved, Shift held", 2, 70000, 0, gv::ui::ShiftKey, true, 1, QStringLiteral("70000")},
        {"back", 2, 1, 11, 0, true, 0, QStringLiteral("85000")},
        {"back, Shift held", 2, 1, 11, gv::ui::ShiftKey, true, 1, QStringLiteral("85000")},
        {"no such stock", 99, 1, 11, 0, false, 0, QString()},
    };
    // One owner form serves all cases and outlives the entry object made in each round.
    gv::ui::Form owner(QStringLiteral("FQV2VSEO12"));
    owner.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the total back to 85000 in each round. Without it the back cases would find the
        // 70000 saved by the case before them.
        workstation.execute(
            QStringLiteral("UPDATE TVSVehi2Info SET \"TVSE-TotalGkin\" = 85000 WHERE \"TVSE-StockNo\" = 2"));
        auto entry = createEntryObject<ExpenseEntryLibrary>(QStringLiteral("QV2VSExpend"));
        QList<std::int32_t> answers;
        QObject::connect(entry.get(), &ExpenseEntryLibrary::TerminateProc,
                         [&](std::int32_t next) { answers.append(next); });
        entry->hand(QStringLiteral("OwnerForm"), QVariant::fromValue<QObject*>(&owner));
        entry->hand(QStringLiteral("StockNo"), c.stockNo);
        entry->hand(QStringLiteral("TitleName1"), QStringLiteral("北支店 "));
        entry->hand(QStringLiteral("TitleName3"), QStringLiteral("Garavio"));
        entry->hand(QStringLiteral("ID"), 1);
        entry->hand(QStringLiteral("BCODE"), 2);
        entry->hand(QStringLiteral("TCODE"), 2);
        ASSERT_TRUE(entry->show(0));
        auto& window = static_cast<FQV2VSExpend&>(*dynamic_cast<OutsideEntry&>(*entry).window());
        EXPECT_EQ(window.Caption(), QStringLiteral("北支店 経費入力 - Garavio"));
        EXPECT_EQ(window.xLStock(0)->Caption(), QString::number(c.stockNo));
        // With no vehicle found there is nothing to write to, so the save button is disabled.
        EXPECT_EQ(window.button(0)->Enabled(), c.canSave);
        // A second press shows the same window.
        ASSERT_TRUE(entry->show(0));
        // Compares addresses: the second show(0) must not build another window, which would lose
        // what was typed in the first.
        EXPECT_EQ(dynamic_cast<OutsideEntry&>(*entry).window(), &window);
        // Stock number 99 has no record, so there is no second label text or expense to compare.
        if (c.canSave) {
            EXPECT_EQ(window.xLStock(1)->Caption(), QStringLiteral("B456"));
            EXPECT_EQ(window.xNExpend()->Value().toDouble(), 85000);
            window.xNExpend()->setValue(c.typed);
        }
        env.click(window.button(c.button), c.shift);
        // Comparing the whole list also proves that the close answered exactly once.
        EXPECT_EQ(answers, QList<std::int32_t>{c.answer});
        EXPECT_EQ(expenses(c.stockNo), c.stored);
    }
}

TEST_F(ExpenseEntryStandIn, AMemberTheEntryLacksRaisesError438) {
    auto entry = createEntryObject<ExpenseEntryLibrary>(QStringLiteral("QV2VSExpend"));
    try {
        // The member name is looked up at run time, so the refusal comes as an exception and not
        // as a compile error.
        entry->hand(QStringLiteral("OrderNo"), 2);
        ADD_FAILURE() << "taken";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.number(), 438);
    }
}

}  // namespace
}  // namespace gv::outside
