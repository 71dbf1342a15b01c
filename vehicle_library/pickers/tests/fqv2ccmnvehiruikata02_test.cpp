// The vehicle-model picker as a caller opens it with ShowShashu: narrowing the four lists with
// Enter, choosing a pair, the look-up it runs over itself, and the close with SettingShashuData.
#include <gtest/gtest.h>

#include <QPointer>

#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/grid.h"
#include "platform/ui/num.h"
#include "vehicle_library/library_context.h"
#include "vehicle_library/pickers/fqv2ccmnvehiruikata.h"
#include "vehicle_library/pickers/fqv2ccmnvehiruikata02.h"
#include "vehicle_library/pickers/tests/ruikata_fixture.h"
#include "vehicle_library/ruikata02_lists.h"
#include "vehicle_library/ruikata_search.h"

namespace garavio::vehicle::testing {
namespace {

using gv::ui::Grid;

// Drives the picker through its four lists, from maker to model, type and number pair, each filled
// by Enter on the one before. Choosing a pair runs the type-designation look-up over the picker,
// and the status of that look-up decides whether the picker closes or stays usable. The tests move
// a simulated clock with env.advance(): the look-up takes 1000 ms to close, and the picker follows
// 500 ms later if there was a hit or a choice. The result shows in two places, the shared vehicle
// record and the SettingShashuData event collected in `events`.
class ShashuPickerTest : public RuikataFormTest {
  protected:
    // The cast gives null if another form is active, which the second check reports. Both checks
    // are EXPECTs because ASSERT can't be used in a function that returns a value.
    FQV2CCMNVEHIRUIKATA02* open() {
        EXPECT_TRUE(entry->ShowShashu());
        auto* picker = dynamic_cast<FQV2CCMNVEHIRUIKATA02*>(gv::ui::Form::active());
        EXPECT_NE(picker, nullptr);
        return picker;
    }
    // Reads column 0 from row 1, below the heading, and stops at the first empty text. The blank
    // rows that pad a list are thus left out, and an emptied list gives an empty result.
    static QStringList texts(const Grid* grid) {
        QStringList list;
        for (int row = 1; row < grid->Rows() && !grid->text(row, 0).isEmpty(); ++row) {
            list << grid->text(row, 0);
        }
        return list;
    }
    // Enter on the row showing `text` in list `index`.
    void enterOnText(FQV2CCMNVEHIRUIKATA02* picker, int index, const QString& text) {
        Grid* grid = picker->VSGridCD(index);
        // The search starts at row 1 to skip the heading. A failed ASSERT leaves this helper
        // alone, not the test that called it, so a missing text is followed by further failures in
        // the later steps.
        const int row = grid->FindRow(text, 1, 0);
        ASSERT_GT(row, 0) << text.toStdString();
        enterOn(grid, row);
    }
    // Narrows the lists down to a pair and marks it.
    void narrow(FQV2CCMNVEHIRUIKATA02* picker, const char* maker, const char* model, const char* type,
                const char* pair) {
        // The order is fixed: a list has no rows to find until Enter has marked a row in the list
        // to its left.
        enterOnText(picker, kMakerList, QString::fromUtf8(maker));
        enterOnText(picker, kModelList, QString::fromUtf8(model));
        enterOnText(picker, kTypeList, QString::fromUtf8(type));
        enterOnText(picker, kPairList, QString::fromUtf8(pair));
    }
    // Gives null while the picker itself is the active form, which is how a test tells whether the
    // look-up is being shown.
    FQV2CCMNVEHIRUIKATA* lookUp() { return dynamic_cast<FQV2CCMNVEHIRUIKATA*>(gv::ui::Form::active()); }
};

TEST_F(ShashuPickerTest, NarrowingMarksEachListAndMovesTheFocusRight) {
    useSampleVehicle(3);
    FQV2CCMNVEHIRUIKATA02* picker = open();
    EXPECT_EQ(picker->Caption(), context().titleName1 + QStringLiteral("車種選択 - ") + context().titleName3);
    EXPECT_FALSE(picker->ControlBox());
    EXPECT_FALSE(picker->xNum(0)->Visible());
    EXPECT_EQ(texts(picker->VSGridCD(kMakerList)),
              (QStringList{QStringLiteral("スズキ"), QStringLiteral("トヨタ"), QStringLiteral("ホンダ"),
                           QStringLiteral("日産")}));
    enterOnText(picker, kMakerList, QStringLiteral("トヨタ"));
    Grid* makers = picker->VSGridCD(kMakerList);
    EXPECT_EQ(makers->Tag(), makers->data(makers->Row(), 0).toString()) << "the mark is the stored key";
    EXPECT_EQ(makers->BackColorSel(), kConfirmedSelection);
    // Enter both marks the row and moves the focus on, and the heading colour moves with the
    // focus.
    EXPECT_EQ(picker->ActiveControl(), picker->VSGridCD(kModelList));
    EXPECT_EQ(picker->VSGridCD(kModelList)->BackColorFixed(), kGridFocusColour);
    EXPECT_EQ(makers->BackColorFixed(), kGridGrey);
    EXPECT_EQ(texts(picker->VSGridCD(kModelList)),
              (QStringList{QStringLiteral("ハイエース"), QStringLiteral("プリウス")}));
    enterOnText(picker, kModelList, QStringLiteral("ハイエース"));
    enterOnText(picker, kTypeList, QStringLiteral("CBF-TRH200V"));
    // The shown column fills its list up to the scroll bar, also after a list is set up anew.
    EXPECT_EQ(picker->VSGridCD(kPairList)->ColWidth(0), 3060 - 330);
    // The second number is padded to four digits, so 7 is shown as 0007. Tests that search for a
    // pair have to use the padded text.
    EXPECT_EQ(texts(picker->VSGridCD(kPairList)),
              (QStringList{QStringLiteral("16011 - 0007"), QStringLiteral("16011 - 0008")}));
    EXPECT_FALSE(picker->xCmdBtn(10)->Enabled());
    enterOnText(picker, kPairList, QStringLiteral("16011 - 0007"));
    EXPECT_TRUE(picker->xCmdBtn(10)->Enabled());
    EXPECT_EQ(picker->ActiveControl(), picker->xCmdBtn(10)) << "Tab from the pairs reaches 選択";

    // Another maker after three marks empties the lists to its right.
    makers->select(makers->FindRow(QStringLiteral("ホンダ"), 1, 0), 0);
    // An empty Tag means that no row is marked. Moving to another maker is enough to withdraw the
    // mark, without Enter.
    EXPECT_EQ(makers->Tag(), QString());
    EXPECT_EQ(makers->BackColorSel(), kBrowsingSelection);
    for (int index = kModelList; index <= kPairList; ++index) {
        EXPECT_TRUE(texts(picker->VSGridCD(index)).isEmpty()) << index;
        // Emptied lists keep their full number of blank rows, so the row count can't be used to
        // tell whether a list has entries.
        EXPECT_EQ(picker->VSGridCD(index)->Rows(), kShashuListRows);
    }
    EXPECT_FALSE(picker->xCmdBtn(10)->Enabled());

    // Onto an empty row and back: nothing changes.
    enterOnText(picker, kMakerList, QStringLiteral("ホンダ"));
    Grid* models = picker->VSGridCD(kModelList);
    enterOnText(picker, kModelList, QStringLiteral("Ｎ－ＢＯＸ"));
    // Row 5 holds no model, so passing over it does not count as leaving the marked row. The mark
    // and the type list built from it are still there after the return to row 1, unlike after the
    // move between two makers above.
    models->select(5, 0);
    models->select(1, 0);
    EXPECT_FALSE(models->Tag().isEmpty());
    EXPECT_FALSE(texts(picker->VSGridCD(kTypeList)).isEmpty());
}

TEST_F(ShashuPickerTest, APairWithOneHitFillsTheRecordAndClosesHalfASecondAfterTheLookUp) {
    auto record = useVehicle({{QStringLiteral("TVehi-JikaKubun"), 0}});
    FQV2CCMNVEHIRUIKATA02* picker = open();
    narrow(picker, "トヨタ", "プリウス", "DAA-ZVW30", "17505 - 0012");
    // Taken before choose(), so that the time of the event covers both delays.
    const qint64 start = env.nowMs();
    choose();
    // The pair text "17505 - 0012" is split into two numbers for the record, and the padding is
    // dropped, giving 12. The record is already filled when choose() returns, before either window
    // has closed.
    EXPECT_EQ(record->GetValue(u"TVehi-Ruibetu1").toInt(), 17505);
    EXPECT_EQ(record->GetValue(u"TVehi-Ruibetu2").toInt(), 12);
    EXPECT_EQ(context().lngRui1, 17505);
    EXPECT_EQ(record->GetValue(u"TVehi-Katasiki").toString(), QStringLiteral("DAA-ZVW30"));
    EXPECT_EQ(record->GetValue(u"TVehi-Aishou").toInt(), 101);
    EXPECT_FALSE(picker->VSGridCD(kMakerList)->Enabled()) << "the grids wait for the look-up";
    EXPECT_FALSE(picker->Enabled()) << "the hidden look-up holds the picker";
    // This is the look-up's own closing delay. After it the picker is enabled again but still
    // open.
    env.advance(1000);
    EXPECT_TRUE(picker->Enabled());
    EXPECT_EQ(record->GetValue(u"TVehi-JikaKubun").toInt(), 1);
    EXPECT_TRUE(events.isEmpty());
    // The picker waits another 500 ms after the look-up has gone, so nothing may be reported at
    // 1499 ms and the event is due at 1500.
    env.advance(499);
    EXPECT_TRUE(events.isEmpty());
    env.advance(1);
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].name, QStringLiteral("SettingShashuData"));
    EXPECT_EQ(events[0].status, kRuikataOneHit);
    EXPECT_EQ(events[0].atMs - start, 1500);
}

TEST_F(ShashuPickerTest, SeveralHitsShowTheLookUpOverThePickerWhoseChoiceClosesBoth) {
    auto record = useSampleVehicle(3);
    // The picker and the look-up can be destroyed while the test runs. A QPointer turns null when
    // that happens, where a plain pointer would dangle.
    QPointer<FQV2CCMNVEHIRUIKATA02> picker = open();
    narrow(picker, "トヨタ", "ハイエース", "CBF-TRH200V", "16011 - 0007");
    choose();
    QPointer<FQV2CCMNVEHIRUIKATA> shown = lookUp();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->owner(), picker.data());
    EXPECT_FALSE(picker->Enabled());
    // Back in the look-up: the picker stays open with -2 and its grids usable again.
    back();
    env.advance(1000);
    ASSERT_EQ(gv::ui::Form::active(), picker.data());
    EXPECT_EQ(picker->status(), kRuikataBack);
    EXPECT_TRUE(picker->VSGridCD(kMakerList)->Enabled());
    // Far more than the 500 ms after which the picker would close on a hit, so going back in the
    // look-up has started no close.
    env.advance(3000);
    EXPECT_TRUE(events.isEmpty());

    // Again, and this time a row is chosen.
    enterOnText(picker, kPairList, QStringLiteral("16011 - 0007"));
    choose();
    shown = lookUp();
    ASSERT_NE(shown, nullptr);
    // Row 2 is the CBF-TRH200V entry that the record is checked for at the end.
    enterOn(shown->VSGrid(), 2);
    choose();
    // 1000 ms for the look-up and 500 ms for the picker, both in one step.
    env.advance(1500);
    // Either state counts as closed: the form may be unloaded or already destroyed, and the null
    // test has to come first.
    EXPECT_TRUE(picker == nullptr || !picker->isLoaded());
    ASSERT_EQ(events.size(), 1);
    // The picker passes on the status of the look-up, so a choice among several hits can be told
    // from a single hit.
    EXPECT_EQ(events[0].status, kRuikataChosen);
    EXPECT_EQ(record->GetValue(u"TVehi-Katasiki").toString(), QStringLiteral("CBF-TRH200V"));
}

TEST_F(ShashuPickerTest, APairWithoutHitLeavesThePickerUsableWithTheNumbersInTheRecord) {
    auto record = useSampleVehicle(3);
    FQV2CCMNVEHIRUIKATA02* picker = open();
    narrow(picker, "トヨタ", "ハイエース", "CBF-TRH200V", "16011 - 0008");
    choose();
    env.advance(1000);
    EXPECT_EQ(picker->status(), kRuikataNoHit);
    EXPECT_TRUE(picker->isLoaded());
    EXPECT_EQ(gv::ui::Form::active(), picker);
    for (Grid* grid : picker->VSGridCD.all()) {
        EXPECT_TRUE(grid->Enabled());
    }
    // The chosen pair is written to the record before the search and stays there without a hit.
    // The model code still belongs to the sample vehicle, since no row was found to replace it.
    EXPECT_EQ(record->GetValue(u"TVehi-Ruibetu2").toInt(), 8);
    EXPECT_EQ(record->GetValue(u"TVehi-Katasiki").toString(), QStringLiteral("QDF-TRH200V"));
    // The arrows and Enter still work.
    enterOnText(picker, kPairList, QStringLiteral("16011 - 0007"));
    EXPECT_TRUE(picker->xCmdBtn(10)->Enabled());
    back();
    // Going back from the picker itself takes 1000 ms, not the 500 ms that follow a look-up with a
    // hit.
    env.advance(999);
    EXPECT_TRUE(events.isEmpty());
    env.advance(1);
    ASSERT_EQ(events.size(), 1);
    // Reports the way the picker was left, not the earlier status of the search without a hit.
    EXPECT_EQ(events[0].status, kRuikataBack);
}

// A missing model file does not keep the picker from opening. It shows one message, leaves the
// maker list empty and can still be left with the back button.
TEST_F(ShashuPickerTest, WithoutTheModelFileThePickerOpensEmptyAndOnlyGoesBack) {
    removeFile(QStringLiteral("RuiKata02.fdb"));
    env.answer(gv::ui::Answer::Ok);
    FQV2CCMNVEHIRUIKATA02* picker = open();
    ASSERT_EQ(env.messages().size(), 1);
    EXPECT_TRUE(env.messages()[0].text.startsWith(QStringLiteral("型式類別データへの接続が失敗しました。")));
    EXPECT_TRUE(texts(picker->VSGridCD(kMakerList)).isEmpty());
    back();
    env.advance(1000);
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].status, kRuikataBack);
}

TEST_F(ShashuPickerTest, APairNumberThatIsNoNumberStopsThePairListWithItsMessage) {
    writeModels({{QStringLiteral("トヨタ"), QStringLiteral("ハイエース"), QStringLiteral("T"),
                  QStringLiteral("16011"), QStringLiteral("9")},
                 {QStringLiteral("トヨタ"), QStringLiteral("ハイエース"), QStringLiteral("T"),
                  QStringLiteral("1a"), QStringLiteral("7")}});
    FQV2CCMNVEHIRUIKATA02* picker = open();
    enterOnText(picker, kMakerList, QStringLiteral("トヨタ"));
    enterOnText(picker, kModelList, QStringLiteral("ハイエース"));
    // Queued only now because the faulty number is not read until the pairs of a type are listed.
    // The maker and model steps have to pass without a message.
    env.answer(gv::ui::Answer::Ok);
    enterOnText(picker, kTypeList, QStringLiteral("T"));
    ASSERT_EQ(env.messages().size(), 1);
    const QStringList lines = env.messages()[0].text.split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines[0], QStringLiteral("型式類別番号一覧の作成において予期しないエラーが発生しました。"));
    EXPECT_EQ(lines[1], QStringLiteral("処理を中止します。"));
    // The readable pair stays in the list, so the error ends the filling but does not clear what
    // is there.
    EXPECT_EQ(texts(picker->VSGridCD(kPairList)), QStringList{QStringLiteral("16011 - 0009")});
}

TEST_F(ShashuPickerTest, ItsOwnGetRuikataDataLooksUpTheNumbersHandedIn) {
    struct Case {
        const char* name;
        std::optional<gv::Value> rui1, rui2;
        std::int32_t status;
    };
    // The failing cases leave the picker open and so can share it with the cases after them. The
    // hit has to stay last.
    const Case cases[] = {
        {"one number", gv::Value(17505), std::nullopt, kRuikataFailed},
        {"not a number", gv::Value(QStringLiteral("x")), gv::Value(12), kRuikataFailed},
        {"both numbers", gv::Value(17505), gv::Value(12), kRuikataOneHit},  // last: it closes the picker
    };
    FQV2CCMNVEHIRUIKATA02* picker = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new record for each case starts without a model code, so a text found afterwards comes
        // from this look-up.
        auto record = useVehicle({{QStringLiteral("TVehi-JikaKubun"), 0}});
        EXPECT_EQ(picker->GetRuikataData(c.rui1, c.rui2), c.status);
        EXPECT_EQ(record->GetValue(u"TVehi-Katasiki").toString(),
                  c.status == kRuikataOneHit ? QStringLiteral("DAA-ZVW30") : QString());
        env.advance(1000);
        EXPECT_EQ(picker->status(), c.status) << "the picker takes the look-up's status";
        // This holds for the hit as well: the look-up is gone after 1000 ms, but the picker has
        // 500 ms left.
        EXPECT_TRUE(picker->isLoaded());
    }
    env.advance(500);
    // One event for three calls: the failed look-ups set the picker's status without raising
    // SettingShashuData.
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].status, kRuikataOneHit);
}

TEST_F(ShashuPickerTest, ResizingKeepsTheDesignSize) {
    FQV2CCMNVEHIRUIKATA02* picker = open();
    picker->setWidth(9000);
    // The picker undoes both changes: the width goes back from 9000 to 15240 and the maximized
    // state to normal.
    picker->setWindowState(gv::ui::WindowState::Maximized);
    EXPECT_EQ(picker->Width(), 15240);
    EXPECT_EQ(picker->Height(), 7590);
    EXPECT_EQ(picker->windowState(), gv::ui::WindowState::Normal);
}

}  // namespace
}  // namespace garavio::vehicle::testing
