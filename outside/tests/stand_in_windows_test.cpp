// The stand-ins that show a card, a list or what they were handed: created by library name,
// given the caller's values in order, answered and closed.
#include <gtest/gtest.h>

#include "outside/cqv2xd102.h"
#include "outside/cqv2xd10j.h"
#include "outside/cqv2xd12sl.h"
#include "outside/cqv2xvd51.h"
#include "outside/entry_registry.h"
#include "outside/fqv2xd102.h"
#include "outside/fqv2xd10j.h"
#include "outside/fqv2xvd51.h"
#include "outside/handed_values_form.h"
#include "platform/db/recordset.h"
#include "platform/db/testing/test_server.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/field.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"
#include "platform/ui/testing/test_env.h"
#include "platform/values/clock.h"
#include "schema/testing/workstation.h"

namespace gv::outside {
namespace {

using gv::ui::Answer;

// Drives the library entries from outside, the way a caller does: an entry is created by its
// library name, given values through hand(), opened with show(0), and then worked through its
// window. Window, entry and database meet in the fixture: TestEnv clicks, presses keys and
// collects messages, Workstation holds the sample rows, and listen() gathers what an entry
// answers. Values go in before show(), and the window is fetched after it. Where an action will
// raise a message, its answer is queued with env.answer() first. Tests then compare the answers,
// the messages and the rows read back.
class StandInWindows : public ::testing::Test {
  protected:
    // Connects the TerminateForm of a stand-in with one argument to the answers list.
    template <class Entry>
    void listen(Entry& entry) {
        // The connection belongs to the entry and ends with it. Entries are locals of the test
        // bodies, so they go before the fixture does and the captured this stays valid for as long
        // as a signal can arrive.
        QObject::connect(&entry, &Entry::TerminateForm,
                         [this](std::int32_t value) { answers.append(value); });
    }

    // Row 0 is left out, so a grid with Rows() of 1 gives an empty list. A row with the cells ID
    // and 7 becomes the one text "ID|7", which lets a whole grid be compared with a single list.
    static QStringList gridTexts(const gv::ui::Grid& grid) {
        QStringList rows;
        for (int row = 1; row < grid.Rows(); ++row) {
            QStringList cells;
            for (int col = 0; col < grid.Cols(); ++col) {
                cells.append(grid.text(row, col));
            }
            rows.append(cells.join(u'|'));
        }
        return rows;
    }

    // Members are built in this order and destroyed in reverse, so the UI environment is there
    // before the workstation and outlasts it. The parameterised test further down keeps the same
    // order with its locals.
    gv::ui::test::TestEnv env;
    gv::schema::testing::Workstation workstation;
    // Values stay in order of arrival and nothing clears them, so a test that opens several
    // entries sees the answers of its rounds one after another.
    QList<std::int32_t> answers;
};

TEST_F(StandInWindows, NotYetBuiltLibrariesRaiseError429NamingThem) {
    // The failure inside the loop is non-fatal, so with further names in the list the remaining
    // ones would still be tried. The description has to end with the library's name in brackets,
    // here "(QV2XD112)".
    for (const char* library : {"QV2XD112"}) {
        try {
            createEntryObject(QString::fromLatin1(library));
            ADD_FAILURE() << library << " was created";
        } catch (const RunTimeError& error) {
            EXPECT_EQ(error.number(), 429);
            EXPECT_TRUE(error.description().endsWith(u'(' + QString::fromLatin1(library) + u')')) << library;
        }
    }
}

TEST_F(StandInWindows, AStandInShowsWhatItWasHandedInOrder) {
    // A plain form plays the owner. It needs a name and a caption because the entry shows both for
    // a form it was handed, as the first expected grid row has it.
    gv::ui::Form voucher(QStringLiteral("FQV2XD122"));
    voucher.setCaption(QStringLiteral("伝票情報設定 - Garavio"));

    auto postSave = createEntryObject<CQV2XD12SL>(QStringLiteral("QV2XD12SL"));
    listen(*postSave);
    // The order of these calls is part of the test: the grid must list one row for each of them in
    // the same order, numbers turned into text and the trailing space of TitleName1 kept.
    postSave->hand(QStringLiteral("OwnerForm"), QVariant::fromValue<QObject*>(&voucher));
    postSave->hand(QStringLiteral("TitleName1"), QStringLiteral("本店 "));
    postSave->hand(QStringLiteral("TitleName3"), QStringLiteral("Garavio"));
    postSave->hand(QStringLiteral("ID"), 7);
    postSave->hand(QStringLiteral("TCODE"), 2);
    postSave->hand(QStringLiteral("BCODE"), 1);
    EXPECT_TRUE(postSave->show(0));
    auto* window = dynamic_cast<HandedValuesForm*>(postSave->window());
    ASSERT_NE(window, nullptr);
    // TitleName1 comes first and TitleName3 last, with the window's own title between them because
    // no TitleName2 was handed. The next test hands TitleName2 alone, and its caption is then
    // exactly that text.
    EXPECT_EQ(window->Caption(), QStringLiteral("本店 登録後処理 - Garavio"));
    EXPECT_EQ(gridTexts(*window->vsHanded()),
              (QStringList{QStringLiteral("OwnerForm|フォーム FQV2XD122「伝票情報設定 - Garavio」"),
                           QStringLiteral("TitleName1|本店 "), QStringLiteral("TitleName3|Garavio"),
                           QStringLiteral("ID|7"), QStringLiteral("TCODE|2"), QStringLiteral("BCODE|1")}));
    // Button 11 closes the window. With Shift held the answer is 1, without it 0, and it must come
    // exactly once.
    env.click(window->button(11), gv::ui::ShiftKey);
    EXPECT_EQ(answers, QList<std::int32_t>{1});
}

TEST_F(StandInWindows, ThePostSaveProgramTakesTheVoucherRecordAndAnswersOnClose) {
    auto record = std::make_shared<gv::suite::clsCCOL>();
    gv::db::Recordset rows;
    // The key condition narrows the query to customer 1002, so the record is loaded from that
    // customer's number and name.
    rows.open(u"SELECT [TUser-No], [TUser-Name1] FROM TUserInfo WHERE [TUser-No] = 1002", workstation.db());
    record->LoadRecord(rows);

    auto postSave = createEntryObject<CQV2XD12SL>(QStringLiteral("QV2XD12SL"));
    listen(*postSave);
    postSave->hand(QStringLiteral("BCODE"), 1);
    postSave->hand(QStringLiteral("TitleName2"), QStringLiteral("車検 - "));
    // Naming Record fixes the type stored inside the QVariant, and a reader has to ask for that
    // same type to get the pointer back.
    postSave->hand(QStringLiteral("DenBaseInfo"), QVariant::fromValue<Record>(record));
    EXPECT_TRUE(postSave->show(0));
    EXPECT_EQ(postSave->window()->Caption(), QStringLiteral("車検 - "));
    // Closing by the window's box, with no button and no Shift, has to answer 0 and must not leave
    // the caller without an answer.
    env.closeBox(*postSave->window());
    EXPECT_EQ(answers, (QList<std::int32_t>{0}));
}

TEST_F(StandInWindows, AReleasedEntryLeavesItsWindowOpenAndAnswersNobody) {
    auto menu = createEntryObject<CQV2XD12SL>(QStringLiteral("QV2XD12SL"));
    listen(*menu);
    menu->show(0);
    // A QPointer turns null when its object is destroyed, so after the reset below it can tell a
    // surviving window from a deleted one. A raw pointer would look the same in both cases.
    QPointer<StandInForm> window = menu->window();
    // Destroys the entry and with it the connection to the answers list, while the window stays
    // open. The later click therefore still works on the window but reaches no listener.
    menu.reset();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isShown());
    env.click(window->button(11), gv::ui::ShiftKey);
    EXPECT_TRUE(answers.isEmpty());
}

TEST_F(StandInWindows, AMemberTheLibraryLacksRaisesError438NamingItAndIsNotKept) {
    // Bound to the interface this time, so hand() is called as a caller that knows no concrete
    // class would call it. The cast to OutsideEntry further down is needed to reach handed().
    auto menu = createEntryObject<HandOffLibrary>(QStringLiteral("QV2XD12SL"));
    try {
        menu->hand(QStringLiteral("UserNo"), 1001);  // a member of other libraries
        ADD_FAILURE() << "UserNo was taken";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.number(), 438);
        EXPECT_TRUE(error.description().endsWith(QStringLiteral("(UserNo)")));
    }
    // Handing goes on after the error to show that the entry is still usable. The list then holds
    // BCODE alone, its 3 kept as the text "3", so the refused UserNo left no trace.
    menu->hand(QStringLiteral("BCODE"), 3);
    EXPECT_EQ(dynamic_cast<OutsideEntry&>(*menu).handed(),
              (QList<HandedValue>{{QStringLiteral("BCODE"), QStringLiteral("3")}}));
}

TEST_F(StandInWindows, CustomerCardEditableInMode3RegistersTheFields) {
    auto card = createEntryObject<CQV2XD102>(QStringLiteral("QV2XD102"));
    listen(*card);
    card->hand(QStringLiteral("ShowMode"), CQV2XD102::kEditMode);
    card->hand(QStringLiteral("UserNo"), 1003);
    card->hand(QStringLiteral("TitleName1"), QStringLiteral("本店 "));
    card->hand(QStringLiteral("TitleName3"), QStringLiteral("Garavio"));
    card->hand(QStringLiteral("ID"), 7);
    card->hand(QStringLiteral("BCODE"), 1);
    card->hand(QStringLiteral("TCODE"), 1);
    EXPECT_TRUE(card->show(0));
    // The cast is unchecked and relies on this library's window being an FQV2XD102.
    auto& form = static_cast<FQV2XD102&>(*card->window());
    EXPECT_EQ(form.Caption(), QStringLiteral("本店 得意先情報設定 - Garavio"));
    EXPECT_EQ(form.xLUserNo()->Caption(), QStringLiteral("1003"));
    EXPECT_EQ(form.xFUser(0)->Text(), QStringLiteral("John O'Brien"));
    EXPECT_EQ(form.xFUser(6)->Text(), QStringLiteral("03-3931-3333"));
    EXPECT_FALSE(form.xFUser(0)->Locked());

    // The apostrophe is deliberate: set straight into an SQL literal it would end the text after
    // the O, so the save has to carry it through as data.
    form.xFUser(0)->setText(QStringLiteral("John O'Brien Jr."));
    form.xFUser(7)->setText(QStringLiteral("080-1111-2222"));
    // Queued before the key press, because F1 runs the save and its message is answered while the
    // press is still being handled.
    env.answer(Answer::Ok);
    env.press(gv::ui::VkF1);
    ASSERT_EQ(env.messages().size(), 1);
    EXPECT_EQ(env.messages().at(0).text, QStringLiteral("登録しました。"));
    // The kana was never typed into, yet it is read back with the two changed columns, so a save
    // that blanked untouched fields would be noticed.
    EXPECT_EQ(workstation.rows(QStringLiteral(
                  "SELECT [TUser-Name1], [TUser-TEL2], [TUser-Kana] FROM TUserInfo WHERE [TUser-No] = 1003")),
              (QList<QStringList>{{QStringLiteral("John O'Brien Jr."), QStringLiteral("080-1111-2222"),
                                   QStringLiteral("ｼﾞｮﾝ ｵﾌﾞﾗｲｴﾝ")}}));
    env.click(form.button(11), gv::ui::ShiftKey);
    EXPECT_EQ(answers, QList<std::int32_t>{1});
}

TEST_F(StandInWindows, CustomerCardRefusesTooLongTextAndWritesNothing) {
    auto card = createEntryObject<CQV2XD102>(QStringLiteral("QV2XD102"));
    card->hand(QStringLiteral("ShowMode"), CQV2XD102::kEditMode);
    card->hand(QStringLiteral("UserNo"), 1001);
    card->show(0);
    auto& form = static_cast<FQV2XD102&>(*card->window());
    // This change is valid by itself. The row must still keep its old name afterwards, which shows
    // that one field that is too long stops the whole save and not just its own column.
    form.xFUser(0)->setText(QStringLiteral("新しい名前"));
    form.xFUser(3)->setText(QStringLiteral("140-0002-99"));  // 11 characters for 10
    env.answer(Answer::Ok);
    EXPECT_FALSE(form.registerCard());
    // value(0) gives an empty message when none was shown, so a missing message fails the
    // comparison instead of reading past the end of the list.
    EXPECT_EQ(env.messages().value(0).text, QStringLiteral("郵便番号は10文字までです。"));
    EXPECT_EQ(workstation.rows(QStringLiteral("SELECT [TUser-Name1] FROM TUserInfo WHERE [TUser-No] = 1001")),
              QList<QStringList>{{QStringLiteral("山田 太郎")}});
}

TEST_F(StandInWindows, CustomerCardIsReadOnlyOutsideMode3AndEmptyForAMissingCustomer) {
    struct Case {
        std::int32_t mode;
        double customer;
        bool message;
    };
    // The first case shows an existing customer in mode 1: texts are present but locked. The
    // second uses the editable mode with a number that has no customer: a message comes up during
    // show() and the card stays empty and locked.
    for (const Case& c : {Case{1, 1001, false}, Case{3, 4711, true}}) {
        auto card = createEntryObject<CQV2XD102>(QStringLiteral("QV2XD102"));
        card->hand(QStringLiteral("ShowMode"), c.mode);
        card->hand(QStringLiteral("UserNo"), c.customer);
        if (c.message) {
            env.answer(Answer::Ok);
        }
        card->show(0);
        auto& form = static_cast<FQV2XD102&>(*card->window());
        EXPECT_TRUE(form.xFUser(0)->Locked());
        EXPECT_FALSE(form.button(0)->Enabled());
        EXPECT_EQ(form.xFUser(0)->Text().isEmpty(), c.message);
        // Called directly, past the disabled button, so the refusal has to sit in registerCard()
        // itself.
        EXPECT_FALSE(form.registerCard());
        // The window does not close with its entry, so each round closes its own before the next
        // one opens.
        form.unload();
    }
    // One message over both rounds: it is the one about the missing customer, so the two refused
    // registerCard() calls showed none.
    ASSERT_EQ(env.messages().size(), 1);
    EXPECT_EQ(env.messages().at(0).text, QStringLiteral("得意先が見つかりません。"));
}

TEST_F(StandInWindows, CustomerCardInMode2RegistersANewNumberedCustomerAndAnswersIt) {
    struct Case {
        QString name;
        QString message;
        bool registered;
    };
    // The second name is three blanks, which must count as no name at all.
    const QList<Case> cases{
        {QStringLiteral("新井 一郎"), QStringLiteral("登録しました。"), true},
        {QStringLiteral("   "), QStringLiteral("名称1を入力してください。"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // Without this the second round would find the first round's message at position 0.
        env.clearMessages();
        // Count and highest number come back as one row, so a refused save can be checked by
        // comparing that row before and after, and a successful one by the number following the
        // maximum.
        const QString count = QStringLiteral("SELECT COUNT(*), MAX([TUser-No]) FROM TUserInfo");
        const QStringList before = workstation.rows(count).value(0);
        // The estimate binds the card to the interface that answers the customer number.
        auto card = createEntryObject<CustomerEntryLibrary>(QStringLiteral("QV2XD102"));
        QList<std::pair<std::int32_t, double>> answered;
        QList<std::int32_t> plain;
        // Both signals are watched because one close must raise each of them once: TerminateFormEX
        // with the customer number, TerminateForm with the next step alone.
        QObject::connect(card.get(), &CustomerEntryLibrary::TerminateFormEX,
                         [&](std::int32_t next, double number) {
                             answered.append({next, number});
                         });
        QObject::connect(card.get(), &CustomerEntryLibrary::TerminateForm,
                         [&](std::int32_t next) { plain.append(next); });
        // The first pair spells out its type and so fixes the element type of the list; the braces
        // after it convert to that type. UserNo is 0 because a new customer has no number yet.
        for (const auto& [member, value] :
             {std::pair{QStringLiteral("ShowMode"), QVariant(CQV2XD102::kNewMode)},
              {QStringLiteral("UserNo"), QVariant(0)},
              {QStringLiteral("TitleName1"), QVariant(QString())},
              {QStringLiteral("TitleName3"), QVariant(QString())},
              {QStringLiteral("ID"), QVariant(1)},
              {QStringLiteral("BCODE"), QVariant(1)},
              {QStringLiteral("TCODE"), QVariant(1)}}) {
            card->hand(member, value);
        }
        ASSERT_TRUE(card->show(0));
        auto& form = static_cast<FQV2XD102&>(*dynamic_cast<OutsideEntry&>(*card).window());
        EXPECT_FALSE(form.xFUser(0)->Locked());
        EXPECT_EQ(form.xFUser(0)->Text(), QString());
        const QStringList texts{c.name,
                                QString(),
                                QStringLiteral("ｱﾗｲ ｲﾁﾛｳ"),
                                QStringLiteral("140-0002"),
                                QStringLiteral("東京都品川区東品川4-1"),
                                QStringLiteral("O'Brien Bldg. 2F"),
                                QStringLiteral("03-1111-2222"),
                                QString()};
        for (int i = 0; i < texts.size(); ++i) {
            form.xFUser(i)->setText(texts[i]);
        }
        env.answer(Answer::Ok);
        EXPECT_EQ(form.registerCard(), c.registered);
        EXPECT_EQ(env.messages().value(0).text, c.message);
        // The new number is the highest one plus 1: with a maximum of 1003 it would be 1004. After
        // a refused save the card reports 0.
        const double expected = c.registered ? before.value(1).toDouble() + 1 : 0;
        EXPECT_EQ(form.registeredNumber(), expected);
        if (c.registered) {
            // The position in texts is the field index, so this also checks which column a field
            // is saved to: 2 is the kana, 3 the post code, 5 the second address line and 6 the
            // first telephone.
            EXPECT_EQ(
                workstation.rows(QStringLiteral("SELECT [TUser-Name1], [TUser-Kana], [TUser-Post], "
                                                "[TUser-Adr2], [TUser-TEL1], [TUser-DlDate] FROM "
                                                "TUserInfo WHERE [TUser-No] = ") +
                                 QString::number(expected)),
                (QList<QStringList>{{c.name, texts[2], texts[3], texts[5], texts[6], QStringLiteral("0")}}));
        } else {
            EXPECT_EQ(workstation.rows(count).value(0), before);
        }
        env.click(form.button(11));
        // The close hands over the same number registeredNumber() gave, so the caller gets 0 when
        // nothing was registered.
        EXPECT_EQ(answered, (QList<std::pair<std::int32_t, double>>{{0, expected}}));
        EXPECT_EQ(plain, QList<std::int32_t>{0});
    }
}

// A new customer gets every setting the suite reads of a customer: a rounding of consumption tax,
// the shop's (its settings' 1029) when that names one, else whole yen cut off; line amounts and
// discounts cut to whole yen; tax on each voucher; billed to himself, closed at the month's end,
// registered today. A setting left at the schema's 0 would bill nothing.
class CustomerCardRounding : public ::testing::TestWithParam<gv::db::sql::Target> {};

TEST_P(CustomerCardRounding, ANewCustomerIsGivenEverySettingTheSuiteReads) {
    // Must be in place before the save, since the registration date expected below is taken from
    // this clock.
    const gv::PinnedClock clock(QDateTime(QDate(2026, 12, 25), QTime(10, 30)));
    gv::ui::test::TestEnv env;
    // The database target is known only through GetParam(), so this test builds its own
    // environment and workstation.
    gv::schema::testing::Workstation workstation(GetParam());
    struct Case {
        int shop;
        QString stored;
    };
    // The setting is checked, not just copied: 12 reaches the customer as it is, while 0 and 7
    // both give 3.
    for (const Case& c :
         {Case{0, QStringLiteral("3")}, Case{12, QStringLiteral("12")}, Case{7, QStringLiteral("3")}}) {
        SCOPED_TRACE(c.shop);
        // Written before the card is created, so the card finds this round's value whenever it
        // reads the setting.
        workstation.execute(
            QStringLiteral("UPDATE TSelfInfo SET [TSelfInfo-Env1029] = %1 WHERE [TSelfInfo-BranchCD] = 1")
                .arg(c.shop));
        auto card = createEntryObject<CQV2XD102>(QStringLiteral("QV2XD102"));
        card->hand(QStringLiteral("ShowMode"), CQV2XD102::kNewMode);
        card->hand(QStringLiteral("UserNo"), 0);
        card->hand(QStringLiteral("BCODE"), 1);
        ASSERT_TRUE(card->show(0));
        auto& form = static_cast<FQV2XD102&>(*card->window());
        form.xFUser(0)->setText(QStringLiteral("新井 一郎"));
        env.answer(Answer::Ok);
        ASSERT_TRUE(form.registerCard());
        // Only the name was typed, so these columns come from the save itself. Subtracting the
        // customer's number from the billing number gives 0 when he is billed to himself, which
        // spares the test from knowing the new number.
        EXPECT_EQ(
            workstation.rows(QStringLiteral("SELECT [TUser-SyoHasu], [TUser-MeisaiHasu], [TUser-NebikiHasu], "
                                            "[TUser-SyoTen], [TUser-SimeBi], [TUser-SeikyuNo] - [TUser-No], "
                                            "[TUser-AdDate] FROM TUserInfo WHERE [TUser-No] = ") +
                             QString::number(form.registeredNumber())),
            (QList<QStringList>{{c.stored, QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("1"),
                                 QStringLiteral("31"), QStringLiteral("0"), QStringLiteral("2026/12/25")}}));
        form.unload();
    }
}

INSTANTIATE_TEST_SUITE_P(BothTargets, CustomerCardRounding, ::testing::ValuesIn(gv::db::testing::kTargets),
                         gv::db::testing::TargetCaseName());

TEST_F(StandInWindows, DeliveryMarksTheOrderDeliveredTodayAndAnswersTen) {
    // The delivery date written by the first case is this day, 2026/04/01.
    const gv::PinnedClock clock(QDateTime(QDate(2026, 4, 1), QTime(9, 0)));
    struct Case {
        double order;
        int button;
        int shift;
        bool canDeliver;
        std::pair<std::int32_t, std::int32_t> answer;
        QString state;
    };
    // Button 0 delivers and answers 10 as its second value. Button 11 leaves the order alone and
    // answers 0 there, with Shift changing just the first value. The state is the flag and the
    // date joined by a bar.
    const QList<Case> cases{
        {2, 0, 0, true, {0, 10}, QStringLiteral("1|2026/04/01")},
        {2, 11, 0, true, {0, 0}, QStringLiteral("0|<null>")},
        {2, 11, gv::ui::ShiftKey, true, {1, 0}, QStringLiteral("0|<null>")},
        {3, 11, 0, false, {0, 0}, QStringLiteral("1|<null>")},  // delivered before
        {1, 11, 0, false, {0, 0}, QStringLiteral("0|<null>")},  // an estimate
    };
    for (const Case& c : cases) {
        // Gives 200 for the delivery, and 211 for both closes of order 2, which differ in Shift
        // alone.
        SCOPED_TRACE(c.order * 100 + c.button);
        // Undoes the delivery of the first round. Order 3 gets its date cleared but keeps its
        // flag, so it still counts as delivered and its state reads "1|<null>".
        workstation.execute(QStringLiteral(
            "UPDATE TVSEstOrderInfo SET \"TVSE-OrderDT\" = NULL WHERE \"TVSE-OrderNo\" IN (1, 2, 3); "
            "UPDATE TVSEstOrderInfo SET \"TVSE-OrderFLG\" = 0 WHERE \"TVSE-OrderNo\" = 2;"));
        auto delivery = createEntryObject<DeliveryLibrary>(QStringLiteral("QV2XVD51"));
        QList<std::pair<std::int32_t, std::int32_t>> answered;
        // This signal carries two values, so the fixture's listen(), made for one, does not fit.
        QObject::connect(delivery.get(), &DeliveryLibrary::TerminateProc,
                         [&](std::int32_t next, std::int32_t tram) {
                             answered.append({next, tram});
                         });
        delivery->hand(QStringLiteral("OrderNo"), c.order);
        delivery->hand(QStringLiteral("TitleName1"), QStringLiteral("本店 "));
        delivery->hand(QStringLiteral("TitleName3"), QStringLiteral("Garavio"));
        ASSERT_TRUE(delivery->show(0));
        auto& form = static_cast<FQV2XVD51&>(*dynamic_cast<OutsideEntry&>(*delivery).window());
        EXPECT_EQ(form.Caption(), QStringLiteral("本店 納車処理 - Garavio"));
        EXPECT_EQ(form.button(0)->Enabled(), c.canDeliver);
        if (c.order == 2) {
            EXPECT_EQ(form.xLOrder(1)->Caption(), QStringLiteral("鈴木 花子"));
            EXPECT_EQ(form.xLOrder(4)->Caption(), QStringLiteral("2018/06/20"));
        }
        env.click(form.button(c.button), c.shift);
        EXPECT_EQ(answered, (QList<std::pair<std::int32_t, std::int32_t>>{c.answer}));
        EXPECT_EQ(workstation
                      .rows(QStringLiteral("SELECT [TVSE-OrderFLG], [TVSE-OrderDT] FROM TVSEstOrderInfo "
                                           "WHERE [TVSE-OrderNo] = ") +
                            QString::number(c.order))
                      .value(0)
                      .join(u'|'),
                  c.state);
    }
}

TEST_F(StandInWindows, IntakeStatusListsTheVouchersOfTheCustomerOrTheVehicle) {
    struct Case {
        std::int32_t mode;
        double customer;
        double vehicle;
        QString condition;
    };
    // The second case hands a customer as well, but its condition names the vehicle alone: in that
    // mode the customer number must not narrow the list.
    const Case cases[] = {{CQV2XD10J::OfCustomer, 1001, 0, QStringLiteral("[TDenBase-TokuNo] = 1001")},
                          {CQV2XD10J::OfVehicle, 1002, 3, QStringLiteral("[TDenBase-VehiNo] = 3")}};
    for (const Case& c : cases) {
        auto status = createEntryObject<CQV2XD10J>(QStringLiteral("QV2XD10J"));
        listen(*status);
        status->hand(QStringLiteral("ShowMode"), c.mode);
        status->hand(QStringLiteral("OwnerForm"), QVariant::fromValue<QObject*>(nullptr));
        status->hand(QStringLiteral("UserNo"), c.customer);
        status->hand(QStringLiteral("VehiNo"), c.vehicle);
        EXPECT_TRUE(status->show(0));
        auto& form = static_cast<FQV2XD10J&>(*status->window());
        // Expected numbers are read from the database, not written out, so the test follows the
        // sample data: vouchers with a deletion date of 0, highest number first.
        const QStringList expected = gv::db::testing::columnOf(workstation.rows(
            QStringLiteral("SELECT [TDenBase-No] FROM TDenBaseInfo WHERE [TDenBase-DlDate] = 0 AND ") +
            c.condition + QStringLiteral(" ORDER BY [TDenBase-No] DESC")));
        QStringList shown;
        for (int row = 1; row < form.vsDen()->Rows(); ++row) {
            shown.append(form.vsDen()->text(row, 0));
        }
        // Two empty lists would compare equal, so the query has to find something for the next
        // check to mean anything.
        EXPECT_FALSE(expected.isEmpty());
        EXPECT_EQ(shown, expected);
        EXPECT_FALSE(form.vsDen()->Editable());
        if (c.vehicle == 3) {
            // The sale 102: its billing customer by name, its bill of 10,000 and 1,000 tax.
            const int row = int(shown.indexOf(QStringLiteral("102"))) + 1;
            ASSERT_GT(row, 0);
            const QString name =
                gv::db::testing::columnOf(
                    workstation.rows(QStringLiteral(
                        "SELECT [TUser-Name1] + [TUser-Name2] FROM TUserInfo WHERE [TUser-No] = 1002")))
                    .value(0);
            EXPECT_FALSE(name.isEmpty());
            EXPECT_EQ(form.vsDen()->text(row, 5), name);
            // The column shows bill and tax together, 10,000 + 1,000, with the thousands
            // separator.
            EXPECT_EQ(form.vsDen()->text(row, 6), QStringLiteral("11,000"));
        }
        env.click(form.button(11));
    }
    EXPECT_EQ(answers, (QList<std::int32_t>{0, 0}));
}

}  // namespace
}  // namespace gv::outside
