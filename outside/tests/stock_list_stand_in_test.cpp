// The stock-vehicle list stand-in QV2XVD111 over the sample database, created by its library name
// as the wizard binds it: what it takes, what it lists, what it answers and how it reopens.
#include <gtest/gtest.h>

#include "outside/cqv2xvd111.h"
#include "outside/entry_registry.h"
#include "outside/search_form.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/testing/test_env.h"
#include "platform/values/run_time_error.h"
#include "schema/testing/workstation.h"

namespace gv::outside {
namespace {

// Opens the stock-vehicle list as its caller would, then reads its rows or ends it by key or
// button and looks at the answer. open() does the shared work: it creates the entry, connects its
// answer, hands over the values and shows the window. ids() then reads the list, and the fixture's
// answer holds the latest result. Entries opened one after another write to that same answer, so
// it has to be read before the next one is closed.
struct StockAnswer {
    int calls = 0;
    // Starts at -1, like the stock number and the mode, because 0 is a real answer and must not be
    // mistaken for no call at all.
    std::int32_t nextProc = -1;
    double stockNo = -1;
    QString id;
    std::int32_t mode = -1;
    QString key;
};

class StockList : public ::testing::Test {
  protected:
    // The caller has to keep the returned entry for as long as it expects an answer: destroying it
    // ends the connection made here, as QObject does for a sender.
    std::unique_ptr<StockListLibrary> open(std::int32_t branch, std::int32_t mode, const QString& key) {
        auto entry = createEntryObject<StockListLibrary>(QStringLiteral("QV2XVD111"));
        // Replaces the whole answer each time but carries the count on, since the old calls value
        // is read before the assignment.
        QObject::connect(entry.get(), &StockListLibrary::TerminateForm,
                         [this](std::int32_t next, double stock, const QString& id, std::int32_t m,
                                const QString& k) { answer = {answer.calls + 1, next, stock, id, m, k}; });
        entry->hand(QStringLiteral("BCODE"), branch);
        entry->hand(QStringLiteral("TCODE"), 1);
        entry->hand(QStringLiteral("ID"), 1);
        entry->hand(QStringLiteral("SelMode"), mode);
        entry->hand(QStringLiteral("SelKey"), key);
        entry->hand(QStringLiteral("TitleName1"), QStringLiteral("本店 "));
        entry->hand(QStringLiteral("TitleName2"), QString());
        entry->hand(QStringLiteral("TitleName3"), QStringLiteral("Garavio"));
        entry->hand(QStringLiteral("OwnerForm"), QVariant::fromValue<QObject*>(nullptr));
        entry->hand(QStringLiteral("PickMode"), 2);
        EXPECT_TRUE(entry->show(0));
        return entry;
    }
    static SearchForm& window(StockListLibrary& entry) {
        return static_cast<SearchForm&>(*dynamic_cast<OutsideEntry&>(entry).window());
    }
    // Column 1 holds the vehicle id; row 0 is skipped.
    static QStringList ids(const SearchForm& form) {
        QStringList texts;
        for (int row = 1; row < form.vsList()->Rows(); ++row) {
            texts.append(form.vsList()->text(row, 1));
        }
        return texts;
    }

    gv::ui::test::TestEnv env;
    gv::schema::testing::Workstation workstation;
    StockAnswer answer;
};

TEST_F(StockList, AMemberItDoesNotHaveRaises438) {
    auto entry = createEntryObject<StockListLibrary>(QStringLiteral("QV2XVD111"));
    try {
        entry->hand(QStringLiteral("VehiNo"), 1);
        FAIL() << "no error";
    } catch (const gv::RunTimeError& error) {
        EXPECT_EQ(error.number(), 438);
    }
}

TEST_F(StockList, ListsTheBranchsUnsoldStockByIdOrModel) {
    struct Case {
        std::int32_t branch;
        std::int32_t mode;
        QString key;
        QStringList ids;
    };
    const QString a = QStringLiteral("A123");
    const QString c = QStringLiteral("C789");
    // Branch 0 lists the same two vehicles as branch 1, while branch 2 has none. The key C leaves
    // C789, and a lone apostrophe must be searched for as text, giving an empty list and no SQL
    // error.
    const Case cases[] = {
        {1, CQV2XVD111::ByVehicleId, QString(), {a, c}},  // B456 is sold to order 2
        {0, CQV2XVD111::ByVehicleId, QString(), {a, c}},
        {2, CQV2XVD111::ByVehicleId, QString(), {}},
        {1, CQV2XVD111::ByVehicleId, QStringLiteral("C"), {c}},
        {1, CQV2XVD111::ByVehicleId, QStringLiteral("'"), {}},
    };
    for (const Case& k : cases) {
        auto entry = open(k.branch, k.mode, k.key);
        EXPECT_EQ(ids(window(*entry)), k.ids) << k.branch << " " << k.key.toStdString();
        window(*entry).unload();
    }
}

TEST_F(StockList, AChoiceAnswersStockNumberIdAndTheSearchAndShiftAsksTheCallerToClose) {
    auto entry = open(1, CQV2XVD111::ByVehicleId, QStringLiteral("A"));
    SearchForm& form = window(*entry);
    EXPECT_EQ(form.Caption(), QStringLiteral("本店 Garavio"));
    ASSERT_EQ(ids(form), QStringList{QStringLiteral("A123")});
    // The list has the focus once it opens with a hit, so Return in the next step chooses the
    // vehicle without a click.
    EXPECT_EQ(form.ActiveControl(), form.vsList());
    env.press(gv::ui::VkReturn);
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.nextProc, 0);
    EXPECT_EQ(answer.stockNo, 1);
    EXPECT_EQ(answer.id, QStringLiteral("A123"));
    EXPECT_EQ(answer.mode, CQV2XVD111::ByVehicleId);
    EXPECT_EQ(answer.key, QStringLiteral("A"));

    // The earlier choice left stock number 1 in the answer, so the 0 and the empty id expected
    // here can only come from these closes. The search mode is still handed back, and Shift turns
    // the next step from 0 into 1.
    for (int shift : {0, int(gv::ui::ShiftKey)}) {
        auto again = open(1, CQV2XVD111::ByModel, QStringLiteral("ｘ"));
        env.click(window(*again).button(11), shift);
        EXPECT_EQ(answer.nextProc, shift == 0 ? 0 : 1);
        EXPECT_EQ(answer.stockNo, 0) << "closed without a choice";
        EXPECT_EQ(answer.id, QString());
        EXPECT_EQ(answer.mode, CQV2XVD111::ByModel);
    }
}

}  // namespace
}  // namespace gv::outside
