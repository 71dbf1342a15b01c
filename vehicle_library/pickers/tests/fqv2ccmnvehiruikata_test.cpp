// The type-designation look-up as a caller drives it through GetRuikataData: the search numbers,
// choosing at once without showing for no hit and one hit, the operator's choice among several,
// the close a second later with SettingRuikataData, and the failures.
#include <gtest/gtest.h>

#include <QPointer>

#include "platform/suite/clsccol.h"
#include "platform/testsupport/recorded.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/grid.h"
#include "platform/ui/num.h"
#include "vehicle_library/library_context.h"
#include "vehicle_library/pickers/fqv2ccmnvehiruikata.h"
#include "vehicle_library/pickers/tests/ruikata_fixture.h"
#include "vehicle_library/ruikata_search.h"

namespace garavio::vehicle::testing {
namespace {

using gv::ui::Grid;

// Calls the look-up as a caller does and checks its returned status, its effect on the vehicle
// record and the SettingRuikataData event that follows 1000 ms later on the simulated clock. With
// no hit, one hit or a failure the call returns a final status and no window stays open. With
// several hits it returns kRuikataChoose, and the tests then mark a row with Enter and choose it,
// or go back. The record changes on a single hit or a choice and otherwise keeps its columns. The
// names listed here are the record columns that a hit sets to 0.
const QStringList kSecondary{QStringLiteral("TVehi-Katasiki2"), QStringLiteral("TVehi-Teiin3"),
                             QStringLiteral("TVehi-Sekisai3"),  QStringLiteral("TVehi-Juryo2"),
                             QStringLiteral("TVehi-SouJuryo3"), QStringLiteral("TVehi-Nagasa2"),
                             QStringLiteral("TVehi-Haba2"),     QStringLiteral("TVehi-Takasa2")};

class RuikataLookUpTest : public RuikataFormTest {
  protected:
    // The look-up the operator sees.
    FQV2CCMNVEHIRUIKATA* shownLookUp() { return dynamic_cast<FQV2CCMNVEHIRUIKATA*>(gv::ui::Form::active()); }
    // The look-up for the sample HiAce pair, which finds three rows and waits for the operator.
    FQV2CCMNVEHIRUIKATA* openSeveral(const std::shared_ptr<gv::suite::clsCCOL>& record) {
        // The pair goes into the record and the call gets no arguments, so the search has to take
        // its numbers from there. The result is null if no window came up, which the callers check
        // before using it.
        record->SetValue(u"TVehi-Ruibetu1", 16011);
        record->SetValue(u"TVehi-Ruibetu2", 7);
        EXPECT_EQ(entry->GetRuikataData(), kRuikataChoose);
        return shownLookUp();
    }
};

TEST_F(RuikataLookUpTest, OneHitFillsSampleVehicleOneWithoutShowingAndReportsASecondLater) {
    auto record = useSampleVehicle(1);
    // A value other than 0 in each column makes the reset visible. The old model code below does
    // the same for a column that the hit fills.
    for (const QString& column : kSecondary) {
        record->SetValue(column, 9);
    }
    record->SetValue(u"TVehi-Katasiki", QStringLiteral("old"));
    EXPECT_EQ(entry->GetRuikataData(), kRuikataOneHit);
    EXPECT_EQ(gv::ui::Form::active(), nullptr) << "nothing is shown";
    // The record holds the hit when the call returns.
    EXPECT_EQ(record->GetValue(u"TVehi-Katasiki").toString(), QStringLiteral("DAA-ZVW30"));
    EXPECT_FLOAT_EQ(record->GetValue(u"TVehi-Haikiryo").toFloat(), 1.79f);
    // The chassis number belongs to the single vehicle and not to its type, so the hit leaves it
    // as it was.
    EXPECT_EQ(record->GetValue(u"TVehi-ShataiNo").toString(), QStringLiteral("ZVW30-1234567"));
    for (const QString& column : kSecondary) {
        EXPECT_EQ(record->GetValue(column).toInt(), 0) << column.toStdString();
    }
    // The record is complete at once, but the event waits the full second: nothing at 999 ms, one
    // event at 1000.
    env.advance(999);
    EXPECT_TRUE(events.isEmpty());
    env.advance(1);
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].name, QStringLiteral("SettingRuikataData"));
    EXPECT_EQ(events[0].status, kRuikataOneHit);
    EXPECT_TRUE(env.messages().isEmpty());
}

TEST_F(RuikataLookUpTest, TheRecordsNumbersComeFirstThenTheArgumentsAndTheEventRepeatsTheStatus) {
    // Two rows with different model codes show which pair was searched: REC-A1 for 12345/7 and
    // ARG-B2 for 17505/12.
    writeTypes({typeRow(12345, 7, {{QStringLiteral("Field41"), QStringLiteral("REC-A1")}}),
                typeRow(17505, 12, {{QStringLiteral("Field41"), QStringLiteral("ARG-B2")}})});
    struct Case {
        const char* name;
        bool record;
        int recordNo1, recordNo2;
        std::optional<gv::Value> rui1, rui2;
        std::int32_t status;
        const char* modelCode;  // TVehi-Katasiki after the call
    };
    // The record's numbers count only as a pair. With 12345 and 0 in the record both are passed
    // over and the arguments 17505 and 12 are searched, without mixing the two sources. Arguments
    // may be texts if they read as numbers. One missing or unreadable argument gives
    // kRuikataFailed, which differs from kRuikataNoHit for a valid pair that finds nothing.
    const Case cases[] = {
        {"the record's numbers win", true, 12345, 7, gv::Value(17505), gv::Value(12), kRuikataOneHit,
         "REC-A1"},
        {"half a pair in the record", true, 12345, 0, gv::Value(17505), gv::Value(12), kRuikataOneHit,
         "ARG-B2"},
        {"numbers as texts", true, 0, 0, gv::Value(QStringLiteral("12345")), gv::Value(QStringLiteral("7")),
         kRuikataOneHit, "REC-A1"},
        {"one argument", true, 0, 0, gv::Value(12345), std::nullopt, kRuikataFailed, "old"},
        {"not a number", true, 0, 0, gv::Value(QStringLiteral("abc")), gv::Value(7), kRuikataFailed, "old"},
        {"no hit", true, 0, 0, gv::Value(99999), gv::Value(1), kRuikataNoHit, "old"},
        {"no record", false, 0, 0, gv::Value(17505), gv::Value(12), kRuikataFailed, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        // Without this the case that expects no record would still find the one from the case
        // before.
        context().vehicleRecord.reset();
        std::shared_ptr<gv::suite::clsCCOL> record;
        QStringList before;
        if (c.record) {
            record = useVehicle({{QStringLiteral("TVehi-Ruibetu1"), c.recordNo1},
                                 {QStringLiteral("TVehi-Ruibetu2"), c.recordNo2},
                                 {QStringLiteral("TVehi-Katasiki"), QStringLiteral("old")}});
            // Taken before the call, to compare the whole record and not just the model code.
            before = columns(*record);
        }
        const qint64 start = env.nowMs();
        EXPECT_EQ(entry->GetRuikataData(c.rui1, c.rui2), c.status);
        EXPECT_EQ(gv::ui::Form::active(), nullptr);
        if (record != nullptr) {
            EXPECT_EQ(record->GetValue(u"TVehi-Katasiki").toString(), QString::fromUtf8(c.modelCode));
            if (c.status != kRuikataOneHit) {
                EXPECT_EQ(columns(*record), before) << "a look-up without a hit changes nothing";
            }
        }
        env.advance(1000);
        // Failures and empty searches raise the event too, after the same second, so a caller can
        // rely on it for each call.
        ASSERT_EQ(events.size(), 1);
        EXPECT_EQ(events[0].status, c.status);
        EXPECT_EQ(events[0].atMs - start, 1000);
    }
    // Bad or missing numbers are reported through the status alone, without a message box.
    EXPECT_TRUE(env.messages().isEmpty());
}

TEST_F(RuikataLookUpTest, SeveralHitsShowNamesAndTheOperatorChoosesTheRowMarkedWithEnter) {
    auto record = useSampleVehicle(3);
    FQV2CCMNVEHIRUIKATA* lookUp = openSeveral(record);
    ASSERT_NE(lookUp, nullptr);
    Grid* grid = lookUp->VSGrid();
    // Three hits and the heading would need four rows; the grid is padded with blank ones up to
    // eleven.
    EXPECT_EQ(grid->Rows(), 11);
    EXPECT_EQ(grid->MergeCells(), gv::ui::MergeMode::FixedOnly);
    EXPECT_TRUE(grid->ColMerge(0) && grid->ColMerge(1));
    // The cells show names where the record stores codes, so the test looks for the texts and
    // finds the columns by key, not by position.
    EXPECT_EQ(grid->text(1, grid->ColIndex(QStringLiteral("TVehi-Shamei"))), QStringLiteral("トヨタ"));
    EXPECT_EQ(grid->text(1, grid->ColIndex(QStringLiteral("TVehi-Aishou"))), QStringLiteral("ハイエース"));
    EXPECT_EQ(grid->text(1, grid->ColIndex(QStringLiteral("TVehi-BodyKeijyo"))), QStringLiteral("バン"));
    EXPECT_EQ(lookUp->Caption(),
              context().titleName1 + QStringLiteral("型式類別選択 - ") + context().titleName3);
    EXPECT_FALSE(lookUp->ControlBox());

    enterOn(grid, 3);
    // The mark is the row number as text. Row 0 is the heading, which leaves "0" free to mean that
    // nothing is marked.
    EXPECT_EQ(grid->Tag(), QStringLiteral("3"));
    EXPECT_EQ(grid->BackColorSel(), kConfirmedSelection);
    // The mark stays visible when the focus goes to a button, while an unmarked row is highlighted
    // only as long as the grid has the focus.
    EXPECT_EQ(grid->highLight(), gv::ui::HighLight::Always);
    EXPECT_EQ(lookUp->ActiveControl(), grid) << "Enter does not move the focus on";
    EXPECT_TRUE(lookUp->xCmdBtn(10)->Enabled());
    // Read while the look-up is still open, to be compared with the record after the close.
    const QString modelCode = grid->text(3, grid->ColIndex(QStringLiteral("TVehi-Katasiki")));
    choose();
    EXPECT_EQ(lookUp->status(), kRuikataChosen);
    env.advance(999);
    EXPECT_TRUE(events.isEmpty());
    env.advance(1);
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].status, kRuikataChosen);
    EXPECT_EQ(record->GetValue(u"TVehi-Katasiki").toString(), modelCode);
    EXPECT_EQ(modelCode, QStringLiteral("QDF-GDH201V"));
    // The chosen row is a GDH201V, yet the chassis number still begins with TRH200: a choice
    // replaces the type data and not the vehicle's own number.
    EXPECT_EQ(record->GetValue(u"TVehi-ShataiNo").toString(), QStringLiteral("TRH200-0456123"));
}

TEST_F(RuikataLookUpTest, MovingAwayWithdrawsTheMarkAndEnterOnAnEmptyOrMarkedRowDoesNothing) {
    auto record = useSampleVehicle(3);
    const QStringList before = columns(*record);
    FQV2CCMNVEHIRUIKATA* lookUp = openSeveral(record);
    ASSERT_NE(lookUp, nullptr);
    Grid* grid = lookUp->VSGrid();
    gv::ui::CmdBtn* chooseButton = lookUp->xCmdBtn(10);

    enterOn(grid, 2);
    ASSERT_TRUE(chooseButton->Enabled());
    // Moving to another filled row takes the mark away and disables the button, so a row can't be
    // chosen without Enter on it.
    grid->select(3, grid->Col());
    EXPECT_EQ(grid->Tag(), QStringLiteral("0"));
    EXPECT_EQ(grid->BackColorSel(), kBrowsingSelection);
    EXPECT_EQ(grid->highLight(), gv::ui::HighLight::WithFocus);
    EXPECT_FALSE(chooseButton->Enabled());

    enterOn(grid, 5);  // no hit in row 5
    EXPECT_EQ(grid->Tag(), QStringLiteral("0"));
    EXPECT_FALSE(chooseButton->Enabled());

    enterOn(grid, 1);
    // Disabled by hand as a probe: if Enter marked the row a second time, it would enable the
    // button again.
    chooseButton->setEnabled(false);
    key(13);  // Enter again on the marked row
    EXPECT_FALSE(chooseButton->Enabled());

    back();
    EXPECT_EQ(lookUp->status(), kRuikataBack);
    env.advance(1000);
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].status, kRuikataBack);
    // Row 1 was still marked when the operator went back, so marking alone must not write to the
    // record.
    EXPECT_EQ(columns(*record), before);
}

// Eleven hits are one more than the usual eleven rows can hold beside the heading, so the grid
// grows to twelve.
TEST_F(RuikataLookUpTest, ElevenHitsGiveTwelveRows) {
    writeTypes(QList<gv::schema::PlainRow>(11, typeRow(16011, 7)));
    useVehicle({{QStringLiteral("TVehi-Ruibetu1"), 16011}, {QStringLiteral("TVehi-Ruibetu2"), 7}});
    ASSERT_EQ(entry->GetRuikataData(), kRuikataChoose);
    ASSERT_NE(shownLookUp(), nullptr);
    EXPECT_EQ(shownLookUp()->VSGrid->Rows(), 12);
}

TEST_F(RuikataLookUpTest, TheLookUpSitsOnItsOwnersBottomEdgeAndLocksItWhileOpen) {
    struct Case {
        gv::ui::Rect owner;
        gv::ui::Twips top;
    };
    // Width and height of the look-up, from which the expected position is worked out. In the
    // first case the top is 3000 + 9000 - 4605 = 7395. In the second 300 + 2000 - 4605 would be
    // -2305, so the top is held at 0.
    const gv::ui::Twips w = 15240, h = 4605;
    for (const Case c :
         {Case{{1000, 3000, 18000, 9000}, 3000 + 9000 - h}, Case{{1000, 300, 18000, 2000}, 0}}) {
        gv::ui::Form owner(QStringLiteral("FOwner"));
        owner.move(c.owner);
        owner.show();
        // Has to come before the call, since the look-up takes its position and the form it locks
        // from the owner.
        entry->setOwnerForm(&owner);
        auto record = useSampleVehicle(3);
        // The look-up closes within this pass, and the QPointer does not keep a dangling address
        // once it is destroyed.
        QPointer<FQV2CCMNVEHIRUIKATA> lookUp = openSeveral(record);
        ASSERT_NE(lookUp, nullptr);
        EXPECT_EQ(lookUp->owner(), &owner);
        EXPECT_EQ(lookUp->Top(), c.top);
        // Centred on the owner: 1000 + 9000 - 7620 = 2380, with 1 allowed for rounding.
        EXPECT_NEAR(lookUp->Left(), 1000 + 9000 - w / 2, 1);
        EXPECT_FALSE(owner.Enabled());
        back();
        env.advance(1000);
        EXPECT_TRUE(owner.Enabled());
        // The last window call brings the owner to the front, so the operator is back on the form
        // that opened the look-up.
        EXPECT_EQ(gv::test::lastOf(env.windowCalls()), QStringLiteral("SetWindowPos(FOwner, Top)"));
        owner.unload(0);
    }
}

TEST_F(RuikataLookUpTest, FailuresShowTheirMessageAndTheLookUpClosesWithFailure) {
    struct Case {
        const char* name;
        // Takes the fixture as an argument, so that each entry can prepare its own data from
        // inside the table.
        std::function<void(RuikataLookUpTest&)> arrange;
        const char* firstLine;
    };
    const Case cases[] = {
        {"no file", [](RuikataLookUpTest& t) { t.removeFile(QStringLiteral("RuiKata.fdb")); },
         "型式類別データへの接続が失敗しました。"},
        {"a weight that is no number",
         [](RuikataLookUpTest& t) {
             // The pair matches the search and only the weight is unreadable, so the failure comes
             // while the hit is being read. The rewritten data also replaces the file that the
             // case before removed.
             t.writeTypes({typeRow(16011, 7, {{QStringLiteral("Field21"), QStringLiteral("1a")}})});
         },
         "型式類別データ検索処理でエラーが発生しました。"},
        {"the query refused",
         [](RuikataLookUpTest& t) { t.writeTypes({typeRow(16011, 7)}, {QStringLiteral("Field02")}); },
         "型式類別データ検索開始処理に失敗しました。"},
    };
    // The spaces are part of the titles and must survive: the message title below has two in a
    // row, one from the fixed text and one from this value.
    entry->setTitleName1(QStringLiteral("整備 "));
    entry->setTitleName3(QStringLiteral(" 本店"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        // The checks below count the messages and events of one case, so both lists start empty.
        env.clearMessages();
        auto record =
            useVehicle({{QStringLiteral("TVehi-Ruibetu1"), 16011}, {QStringLiteral("TVehi-Ruibetu2"), 7}});
        const QStringList before = columns(*record);
        c.arrange(*this);
        // The box comes up inside GetRuikataData, so its answer has to be waiting before the call.
        env.answer(gv::ui::Answer::Ok);
        EXPECT_EQ(entry->GetRuikataData(), kRuikataFailed);
        ASSERT_EQ(env.messages().size(), 1);
        EXPECT_EQ(env.messages()[0].title, QStringLiteral("整備 型式類別選択 -  本店"));
        // Only the start is compared, since further text may follow the first line.
        EXPECT_TRUE(env.messages()[0].text.startsWith(QString::fromUtf8(c.firstLine)));
        env.advance(1000);
        ASSERT_EQ(events.size(), 1);
        EXPECT_EQ(events[0].status, kRuikataFailed);
        // Even when a matching row was found but could not be read, the record keeps its former
        // columns.
        EXPECT_EQ(columns(*record), before);
    }
}

}  // namespace
}  // namespace garavio::vehicle::testing
