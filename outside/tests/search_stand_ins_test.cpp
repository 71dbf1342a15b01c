// The two search stand-ins, QV2XD101 (customers) and QV2XD111 (vehicles), over the sample
// database: what they list, what they answer and how they reopen.
#include <gtest/gtest.h>

#include "outside/cqv2xd101.h"
#include "outside/cqv2xd111.h"
#include "outside/entry_registry.h"
#include "outside/search_form.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/testing/test_env.h"
#include "schema/testing/workstation.h"

namespace gv::outside {
namespace {

// What a search stand-in answered when its window closed.
struct SearchAnswer {
    // Counts the TerminateForm signals received, so a test can show that a window answered once
    // and not twice.
    int calls = 0;
    // The -1 here and in the fields below marks "no answer yet". Closing without a choice answers
    // 0, so the two cases stay distinct.
    std::int32_t nextProc = -1;
    double first = -1;  // the customer
    QVariant second;    // the customer's name, or the vehicle
    std::int32_t mode = -1;
    QString key;
};

// Each test opens a search through one of the helpers, drives its window with clicks or keys, and
// then reads the shared answer that the connected lambda filled in. The lambda captures the
// fixture, so an entry must not outlive it; the tests keep theirs in local variables.
class SearchStandIns : public ::testing::Test {
  protected:
    std::unique_ptr<CQV2XD101> customerSearch(std::int32_t mode, const QString& key) {
        auto entry = createEntryObject<CQV2XD101>(QStringLiteral("QV2XD101"));
        // Replaces the whole answer but carries the count forward: calls goes from 0 to 1 on the
        // first signal and to 2 on a second one. Connected before show, so no answer can be
        // missed.
        QObject::connect(entry.get(), &CQV2XD101::TerminateForm,
                         [this](std::int32_t next, double number, const QString& name, std::int32_t m,
                                const QString& k) { answer = {answer.calls + 1, next, number, name, m, k}; });
        entry->hand(QStringLiteral("OwnerForm"), QVariant::fromValue<QObject*>(nullptr));
        entry->hand(QStringLiteral("TitleName1"), QStringLiteral("本店 "));
        entry->hand(QStringLiteral("TitleName2"), QStringLiteral("請求先選択／伝票情報 - "));
        entry->hand(QStringLiteral("TitleName3"), QStringLiteral("Garavio"));
        entry->hand(QStringLiteral("PickMode"), 2);
        entry->hand(QStringLiteral("SelMode"), mode);
        entry->hand(QStringLiteral("SelKey"), key);
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and does
        // not compile in a function that returns the entry.
        EXPECT_TRUE(entry->show(0));
        return entry;
    }

    // Hands over only TitleName2 of the three title parts, so the caption is that part alone. The
    // vehicle number arrives as a double and is stored in the answer's QVariant.
    std::unique_ptr<CQV2XD111> vehicleSearch(std::int32_t mode, const QString& key,
                                             std::int32_t pickMode = CQV2XD111::ForVoucher) {
        auto entry = createEntryObject<CQV2XD111>(QStringLiteral("QV2XD111"));
        QObject::connect(
            entry.get(), &CQV2XD111::TerminateForm,
            [this](std::int32_t next, double customer, double vehicle, std::int32_t m, const QString& k) {
                answer = {answer.calls + 1, next, customer, vehicle, m, k};
            });
        entry->hand(QStringLiteral("TitleName2"), QStringLiteral("車両選択／伝票情報 - "));
        entry->hand(QStringLiteral("PickMode"), pickMode);
        entry->hand(QStringLiteral("SelMode"), mode);
        entry->hand(QStringLiteral("SelKey"), key);
        EXPECT_TRUE(entry->show(0));
        return entry;
    }

    // The cast is unchecked and the window pointer is dereferenced, so call this only after show,
    // and only for entries whose window is a SearchForm.
    static SearchForm& window(OutsideEntry& entry) { return static_cast<SearchForm&>(*entry.window()); }

    // Starts at row 1 because row 0 is the heading. A list without hits has Rows() == 1 and gives
    // an empty result.
    static QStringList column(const SearchForm& form, int col) {
        QStringList texts;
        for (int row = 1; row < form.vsList()->Rows(); ++row) {
            texts.append(form.vsList()->text(row, col));
        }
        return texts;
    }

    gv::ui::test::TestEnv env;
    gv::schema::testing::Workstation workstation;
    SearchAnswer answer;
};

TEST_F(SearchStandIns, CustomerSearchByNameKanaAndNumber) {
    struct Case {
        std::int32_t mode;
        QString key;
        // Compared as a whole list, so the order of the rows counts as well as their content.
        QStringList numbers;
    };
    // The apostrophe in O'Brien would end a quoted SQL text if it were passed on raw, and 10x must
    // find nothing rather than be read as 10.
    const Case cases[] = {
        {CQV2XD101::ByName, QStringLiteral("株式会社"), {QStringLiteral("1002"), QStringLiteral("9001")}},
        {CQV2XD101::ByName, QStringLiteral("O'Brien"), {QStringLiteral("1003")}},
        {CQV2XD101::ByName, QStringLiteral("総務"), {QStringLiteral("1002")}},  // the second name line
        {CQV2XD101::ByKana, QStringLiteral("ｽｽﾞｷ"), {QStringLiteral("1004")}},
        {CQV2XD101::ByKana, QStringLiteral("ﾀﾛｳ"), {}},  // kana matches from its start
        {CQV2XD101::ByNumber, QStringLiteral("1003"), {QStringLiteral("1003")}},
        {CQV2XD101::ByNumber, QStringLiteral("10x"), {}},
    };
    for (const Case& c : cases) {
        auto entry = customerSearch(c.mode, c.key);
        EXPECT_EQ(column(window(*entry), 0), c.numbers) << c.key.toStdString();
        window(*entry).unload();
    }
}

TEST_F(SearchStandIns, CustomerChosenWithEnterAnswersNumberNameModeAndKey) {
    // No key is handed, so the window opens with an empty list and the focus in the key field,
    // which is where the typed text then lands.
    auto entry = customerSearch(0, QString());
    SearchForm& form = window(*entry);
    EXPECT_EQ(form.Caption(), QStringLiteral("本店 請求先選択／伝票情報 - Garavio"));
    EXPECT_EQ(form.vsList()->Rows(), 1);  // nothing searched without a key
    EXPECT_EQ(form.ActiveControl(), form.xFSelKey());
    env.type(QStringLiteral("山田"));
    // Return in the key field runs the search. The second Return, pressed with the focus on the
    // list, chooses the current row and closes the window.
    env.press(gv::ui::VkReturn);
    ASSERT_EQ(column(form, 1), QStringList{QStringLiteral("山田 太郎")});
    form.vsList()->SetFocus();
    env.press(gv::ui::VkReturn);
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.nextProc, 0);
    EXPECT_EQ(answer.first, 1001);
    EXPECT_EQ(answer.second.toString(), QStringLiteral("山田 太郎"));
    EXPECT_EQ(answer.mode, CQV2XD101::ByName);
    EXPECT_EQ(answer.key, QStringLiteral("山田"));
}

TEST_F(SearchStandIns, CustomerSearchReopensWithTheModeAndKeyHandedAndCloseAnswersThem) {
    auto entry = customerSearch(CQV2XD101::ByKana, QStringLiteral("ｶﾞ"));
    SearchForm& form = window(*entry);
    EXPECT_EQ(form.xCSelMode()->Text(), QStringLiteral("カナ"));
    EXPECT_EQ(form.xFSelKey()->Text(), QStringLiteral("ｶﾞ"));
    EXPECT_EQ(column(form, 0), QStringList{QStringLiteral("9001")});
    EXPECT_EQ(form.ActiveControl(), form.vsList());
    // Button 11 closes without choosing: number 0 and an empty name, yet the mode and key still
    // come back, so a caller can hand them in again next time.
    env.click(form.button(11));
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.first, 0);
    EXPECT_EQ(answer.second.toString(), QString());
    EXPECT_EQ(answer.mode, CQV2XD101::ByKana);
    EXPECT_EQ(answer.key, QStringLiteral("ｶﾞ"));
}

TEST_F(SearchStandIns, DeletedCustomersAreNotListed) {
    // Must run before the window opens, because a handed key is searched during show. Customer
    // 1004 is the one whose kana begins with this key, so marking it deleted leaves no rows.
    workstation.execute(
        QStringLiteral("UPDATE TUserInfo SET [TUser-DlDate] = 20240101 WHERE [TUser-No] = 1004"));
    auto entry = customerSearch(CQV2XD101::ByKana, QStringLiteral("ｽ"));
    EXPECT_EQ(column(window(*entry), 0), QStringList());
}

TEST_F(SearchStandIns, ShiftAloneOnAClosingButtonAsksTheCallerToCloseToo) {
    struct Case {
        int button;
        int shift;
        std::int32_t nextProc;
    };
    // Shift has to be the only modifier: Shift gives 1, while Shift with Ctrl, Alt alone or no
    // modifier gives 0. Button 10 chooses the current row and button 11 closes without a choice.
    const Case cases[] = {{11, gv::ui::ShiftKey, 1},
                          {11, gv::ui::ShiftKey | gv::ui::CtrlKey, 0},
                          {11, 0, 0},
                          {10, gv::ui::ShiftKey, 1},
                          {10, gv::ui::AltKey, 0}};
    for (const Case& c : cases) {
        // Without this reset the count would carry over from the previous case, and the second
        // pass would see 2 calls instead of 1.
        answer = {};
        // Searching by the full number leaves one row in the list, so button 10 has a definite
        // customer to answer.
        auto entry = customerSearch(CQV2XD101::ByNumber, QStringLiteral("1001"));
        env.click(window(*entry).button(c.button), c.shift);
        EXPECT_EQ(answer.calls, 1);
        EXPECT_EQ(answer.nextProc, c.nextProc) << c.button << " " << c.shift;
        EXPECT_EQ(answer.first, c.button == 10 ? 1001 : 0);
    }
}

TEST_F(SearchStandIns, VehiclesOfTheCustomerHandedWithPlateModelAndCustomer) {
    auto entry = vehicleSearch(CQV2XD111::ByCustomer, QStringLiteral("1001"));
    SearchForm& form = window(*entry);
    EXPECT_EQ(form.Caption(), QStringLiteral("車両選択／伝票情報 - "));
    // Fatal on a mismatch, because the checks below read row 1 and select row 2.
    ASSERT_EQ(column(form, 0), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("90"),
                                            QStringLiteral("91")}));
    // The office name is read from the database instead of being written out here. value(0) yields
    // an empty string when the row is missing, which the assertion further down catches before the
    // plate is compared.
    const QString office =
        workstation.rows(QStringLiteral("SELECT [TRiku-Name] FROM TRikuInfo WHERE [TRiku-Code] = 301"))
            .value(0)
            .value(0);
    const QString model =
        workstation
            .rows(QStringLiteral(
                "SELECT [TPetNM-Name] FROM TPetName WHERE [TPetNM-Maker] = 1 AND [TPetNM-Code] = 101"))
            .value(0)
            .value(0);
    ASSERT_FALSE(office.isEmpty());
    EXPECT_EQ(form.vsList()->text(1, 1), office + QStringLiteral(" 330あ1234"));
    EXPECT_EQ(form.vsList()->text(1, 2), model);
    EXPECT_EQ(form.vsList()->text(1, 4), QStringLiteral("1001"));
    EXPECT_EQ(form.vsList()->text(1, 5), QStringLiteral("山田 太郎"));

    // Row 2 holds vehicle 2, since the heading takes row 0. Choosing something other than the
    // first row shows that the answer follows the selection.
    form.vsList()->setRow(2);
    env.click(form.button(10));
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.nextProc, 0);
    EXPECT_EQ(answer.first, 1001);
    EXPECT_EQ(answer.second.toDouble(), 2);
    EXPECT_EQ(answer.mode, CQV2XD111::ByCustomer);
    EXPECT_EQ(answer.key, QStringLiteral("1001"));
}

TEST_F(SearchStandIns, VehicleSearchByPlateNumberAndWithoutKey) {
    auto byPlate = vehicleSearch(CQV2XD111::ByPlateNumber, QStringLiteral("80"));
    EXPECT_EQ(column(window(*byPlate), 0), QStringList{QStringLiteral("3")});
    window(*byPlate).unload();

    auto all = vehicleSearch(CQV2XD111::ByCustomer, QString());
    SearchForm& form = window(*all);
    EXPECT_EQ(form.vsList()->Rows(), 1);
    // Button 0 runs the search on request. With the key still empty it lists every vehicle not
    // marked deleted, whereas opening without a key listed nothing.
    env.click(form.button(0));
    EXPECT_EQ(column(form, 0), gv::db::testing::columnOf(workstation.rows(QStringLiteral(
                                   "SELECT [TVehi-No] FROM TVehiInfo WHERE [TVehi-DlDate] = 0 ORDER BY 1"))));
    env.click(form.button(11));
    EXPECT_EQ(answer.first, 0);
    EXPECT_EQ(answer.second.toDouble(), 0);
}

TEST_F(SearchStandIns, TheDeletedVehiclesListListsOnlyThose) {
    // The pick mode turns the deletion filter round: the same empty-key search now returns the
    // vehicles whose deletion date is above 0.
    auto deleted = vehicleSearch(CQV2XD111::ByCustomer, QString(), CQV2XD111::DeletedVehicles);
    SearchForm& form = window(*deleted);
    env.click(form.button(0));
    const QStringList expected = gv::db::testing::columnOf(workstation.rows(
        QStringLiteral("SELECT [TVehi-No] FROM TVehiInfo WHERE [TVehi-DlDate] > 0 ORDER BY 1")));
    // If the sample data held no deleted vehicles, two empty lists would compare equal and the
    // test would prove nothing.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(column(form, 0), expected);
}

}  // namespace
}  // namespace gv::outside
