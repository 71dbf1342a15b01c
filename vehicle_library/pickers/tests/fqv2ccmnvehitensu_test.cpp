// The labour-point table picker: the vehicle summary, the four lists positioned on the vehicle's
// stored table, narrowing by Enter, what TensuSelect hands back, and the copy of the chosen table
// into the workstation's work rows.
#include <gtest/gtest.h>

#include <QFile>

#include "platform/db/connection.h"
#include "platform/localdb/local_database.h"
#include "platform/suite/db_access.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"
#include "schema/price_reference_files.h"
#include "schema/suite_schema.h"
#include "vehicle_library/ctensu.h"
#include "vehicle_library/library_context.h"
#include "vehicle_library/pickers/fqv2ccmnvehitensu.h"
#include "vehicle_library/pickers/picker_module.h"
#include "vehicle_library/pickers/tests/picker_fixture.h"
#include "vehicle_library/tests/vehicle_record.h"

namespace garavio::vehicle::testing {
namespace {

using namespace Qt::StringLiterals;
using gv::ui::Grid;
using Picker = FQV2CCMNVEHITENSU;

// The model grid's tag holds this name as text, not a code, so the expected tag lists compare
// against it directly.
const QString kPrius = QStringLiteral("プリウス");

// Each test starts with a complete labour-point file and a vehicle whose stored table is in it; a
// test changes one of the two before it opens the picker.
class TensuPickerTest : public PickerTest {
  protected:
    TensuPickerTest() {
        // The base constructor connects the other selection events but not this one, so it is
        // recorded here in the same form: the name, then the arguments.
        QObject::connect(entry.get(), &CQV2CCMNVEHI::TensuSelect, [this](bool chose, const gv::Value& id) {
            events.append({u"TensuSelect"_qs, {chose, id}});
        });
        // The vehicle record below holds only the codes 1 and 101, while the summary label is
        // expected to show the names トヨタ and プリウス.
        sql(
            QStringLiteral("INSERT INTO TMaker VALUES (1, 'トヨタ', 'ﾄ', 1, 0, NULL, 1, 1, 1, 0);"
                           "INSERT INTO TPetName VALUES (101, 'プリウス', 1, 0), (102, NULL, 1, 0);"));
        context().titleName1 = QStringLiteral("T1");
        context().titleName3 = QStringLiteral("T3");
        writeLabourFile(gv::schema::sampleLabourPointTables());
        // TVehi-ETC is the data number of the stored table. TVehi-AishouMkCd is the maker that is
        // still confirmed when that number is empty or unknown, as the tests with 2099999999 and
        // with maker 108 show.
        vehicle = useVehicle({{u"TVehi-Shamei"_qs, 1},
                              {u"TVehi-AishouMkCd"_qs, 101},
                              {u"TVehi-Aishou"_qs, 101},
                              {u"TVehi-Katasiki"_qs, u"DAA-ZVW30"_qs},
                              {u"TVehi-Gendoki"_qs, u"2ZR"_qs},
                              {u"TVehi-ETC"_qs, u"2019010001"_qs}});
    }
    // The connection is a global and would outlive a test that leaves its picker open. It is
    // released here before the base destructor unloads such a picker.
    ~TensuPickerTest() override { gdbPriceSys.reset(); }

    static QString labourFile() { return gv::localdb::filePath(u"PriceSys.fdb"); }
    // Only the tables vary between tests; the labour items are the sample ones each time. An empty
    // list still gives a file that opens, but with nothing to list.
    static void writeLabourFile(const QList<gv::schema::LabourPointTable>& tables) {
        gv::schema::makeLabourPointFile(labourFile(), tables, gv::schema::sampleLabourPointItems());
    }

    // Usable only when the picker stays open after its start-up. Tests in which the start-up ends
    // the picker call ShowTensu themselves, because no active form is left to return.
    Picker* open() {
        EXPECT_TRUE(entry->ShowTensu());
        return shown<Picker>();
    }

    // Reads column 1 down to the first blank cell. Rows() cannot serve as the count, because an
    // empty list keeps its full number of blank rows.
    static QStringList names(const Grid* grid) {
        QStringList list;
        for (int row = 1; row < grid->Rows() && !grid->text(row, 1).isEmpty(); ++row) {
            list << grid->text(row, 1);
        }
        return list;
    }
    // The tags in grid order are maker code, model name, type and data number. A blank tag means
    // that nothing is confirmed in that grid.
    static QStringList tags(Picker* picker) {
        QStringList list;
        for (const Grid* grid : picker->VSGridCD.all()) {
            list << grid->Tag();
        }
        return list;
    }
    // Also checks that exactly one event has arrived, so a test that opens several pickers must
    // clear the events in between. With no event it returns an empty list, so a failed check does
    // not go on to read a missing element.
    QVariantList lastEvent() {
        EXPECT_EQ(events.size(), 1);
        return events.isEmpty() ? QVariantList() : events.last().args;
    }

    // The record the picker reads as it starts, so a value set through this pointer must be set
    // before open() to have an effect.
    std::shared_ptr<gv::suite::clsCCOL> vehicle;
};

TEST_F(TensuPickerTest, TheStoredTableIsConfirmedDownToItsEngineAndChosen) {
    Picker* picker = open();
    EXPECT_EQ(
        picker->xLabel(0)->Caption(),
        QStringLiteral("車両情報    メーカー ： トヨタ  車種名 ： プリウス  型式 : DAA-ZVW30  原動機 : 2ZR"));
    EXPECT_EQ(picker->Caption(), QStringLiteral("T1点数表選択 - T3"));
    EXPECT_EQ(tags(picker), (QStringList{"101", kPrius, "DAA-ZVW30", "2019010001"}));
    for (const Grid* grid : picker->VSGridCD.all()) {
        EXPECT_EQ(grid->BackColorSel(), kConfirmedSelection) << grid->index();
        EXPECT_TRUE(grid->Enabled()) << "activation enables the grids the start-up disabled";
    }
    EXPECT_EQ(picker->VSGridCD(2)->text(0, 1), QStringLiteral("型　　式"));
    EXPECT_EQ(names(picker->VSGridCD(1)), (QStringList{"ハイエース", kPrius}));
    // ハイエース takes row 1, so the stored model puts the cursor on row 2.
    EXPECT_EQ(picker->VSGridCD(1)->Row(), 2);
    // The corner cell carries the number of entries as its data, separately from the grid's row
    // count, which includes the blank rows.
    EXPECT_EQ(picker->VSGridCD(0)->data(0, 0).toInt(), 3) << "makers listed";
    EXPECT_EQ(picker->ActiveControl(), picker->VSGridCD(3));
    EXPECT_EQ(picker->xLabel(1)->Caption(), QStringLiteral("2019年版"));
    ASSERT_TRUE(picker->xCmdBtn(10)->Enabled());
    EXPECT_NE(gdbPriceSys, nullptr);

    // Choosing disables the grids at once, so the selection cannot change during the delay, but
    // the event waits until the timer has run out.
    choose();
    EXPECT_TRUE(events.isEmpty()) << "the picker closes a second later";
    for (const Grid* grid : picker->VSGridCD.all()) {
        EXPECT_FALSE(grid->Enabled());
    }
    closeDelay();
    EXPECT_EQ(lastEvent(), (QVariantList{true, u"2019010001"_qs}));
    EXPECT_EQ(gdbPriceSys, nullptr) << "the labour-point file closes with the picker";
    EXPECT_TRUE(env.messages().isEmpty());
}

TEST_F(TensuPickerTest, TheStoredDataNumberDecidesTheEngineRow) {
    const struct {
        const char* what;
        const char* stored;
        QStringList tags;
        QString chosen;
    } cases[] = {
        // Two tables of one type share the engine text: the stored one is chosen, not the first.
        {"the second of two equal engines",
         "2019010002",
         {"101", kPrius, "DAA-ZVW30", "2019010002"},
         "2019010002"},
        // One table with two engines: the first engine the file lists for it.
        {"a table listed with two engines",
         "2019010003",
         {"101", "ハイエース", "QDF-TRH200V", "2019010003"},
         "2019010003"},
        // A table the file does not hold: the vehicle's own maker, nothing further.
        {"an unknown table", "2099999999", {"101", "", "", ""}, ""},
    };
    // Each case opens a new picker, and the stored number must be in the record before that. The
    // events are cleared because lastEvent accepts only one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        vehicle->SetValue(u"TVehi-ETC", QString::fromLatin1(c.stored));
        Picker* picker = open();
        EXPECT_EQ(tags(picker), c.tags);
        // The choose button is on exactly when an engine row is confirmed. For 2099999999 only the
        // maker is, so the case has to leave through back.
        EXPECT_EQ(picker->xCmdBtn(10)->Enabled(), !c.chosen.isEmpty());
        if (c.chosen.isEmpty()) {
            EXPECT_EQ(picker->ActiveControl(), picker->VSGridCD(1)) << "the first grid left to confirm";
            EXPECT_EQ(picker->xLabel(1)->Caption(), QString());
            back();
            closeDelay();
            EXPECT_EQ(lastEvent(), (QVariantList{false, QString()}));
            continue;
        }
        choose();
        closeDelay();
        EXPECT_EQ(lastEvent(), (QVariantList{true, c.chosen}));
    }
}

// Back at 500 ms replaces the pending choice and starts the delay again, so the picker closes at
// 1500 ms with a single event, which says false. With the close box no time has to pass before the
// event arrives.
TEST_F(TensuPickerTest, BackAfterChooseOrTheCloseBoxHandsBackNothing) {
    Picker* picker = open();
    choose();
    env.advance(500);
    back();
    closeDelay();
    EXPECT_EQ(lastEvent(), (QVariantList{false, QString()}));

    events.clear();
    picker = open();
    env.closeBox(*picker);
    EXPECT_EQ(lastEvent(), (QVariantList{false, QString()}));
    EXPECT_EQ(gdbPriceSys, nullptr);
}

TEST_F(TensuPickerTest, ARowChangeDropsTheChoiceToItsRightAndEnterNarrowsAgain) {
    Picker* picker = open();
    Grid* models = picker->VSGridCD(1);
    models->SetFocus();
    // Merely moving the cursor withdraws the model and empties the type and engine lists, while
    // the maker 101 to the left stays confirmed. Nothing is loaded for ハイエース until Enter.
    models->setRow(1);  // ハイエース
    EXPECT_EQ(tags(picker), (QStringList{"101", "", "", ""}));
    EXPECT_EQ(names(picker->VSGridCD(2)), QStringList());
    EXPECT_EQ(names(picker->VSGridCD(3)), QStringList());
    EXPECT_EQ(picker->xLabel(1)->Caption(), QString());
    EXPECT_FALSE(picker->xCmdBtn(10)->Enabled());
    EXPECT_EQ(models->BackColorSel(), kBrowsingSelection);

    key(gv::ui::VkReturn);
    EXPECT_EQ(models->Tag(), QStringLiteral("ハイエース"));
    EXPECT_EQ(names(picker->VSGridCD(2)), QStringList{"QDF-TRH200V"});
    EXPECT_EQ(picker->ActiveControl(), picker->VSGridCD(2)) << "Enter moves on after a load";
    // The focus is already on the type grid with its cursor on the only type, so a second Enter
    // confirms QDF-TRH200V and loads its engines.
    key(gv::ui::VkReturn);
    EXPECT_EQ(names(picker->VSGridCD(3)), (QStringList{"1KD", "1TR"}));
    EXPECT_FALSE(picker->xCmdBtn(10)->Enabled());
    // Row 2 is 1TR. It belongs to the same table as 1KD, so the number handed back is 2019010003.
    enterOn(picker->VSGridCD(3), 2);
    EXPECT_EQ(picker->xLabel(1)->Caption(), QStringLiteral("2019年版"));
    EXPECT_EQ(picker->ActiveControl(), picker->xCmdBtn(10));
    choose();
    closeDelay();
    EXPECT_EQ(lastEvent(), (QVariantList{true, u"2019010003"_qs}));
}

// Enter on a grid's confirmed row: the maker grid moves on, the model and type grids stay,
// the engine grid confirms again and moves on.
TEST_F(TensuPickerTest, EnterOnAConfirmedRowDiffersByGrid) {
    const struct {
        int grid;
        int focusAfter;  // grid index, or -1 for the choose button
    } cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grid);
        // A new picker for each case, so that all four grids are confirmed again before Enter is
        // pressed in one of them.
        Picker* picker = open();
        Grid* grid = picker->VSGridCD(c.grid);
        grid->SetFocus();
        key(gv::ui::VkReturn);
        EXPECT_EQ(tags(picker), (QStringList{"101", kPrius, "DAA-ZVW30", "2019010001"}))
            << "nothing reloaded";
        // The cast gives both branches the common type Control*, which the conditional operator
        // needs for a button and a grid.
        EXPECT_EQ(picker->ActiveControl(), c.focusAfter < 0
                                               ? static_cast<gv::ui::Control*>(picker->xCmdBtn(10))
                                               : picker->VSGridCD(c.focusAfter));
        back();
        closeDelay();
        flushDeletes();
    }
}

TEST_F(TensuPickerTest, AModelNameWithAnApostropheListsItsTypes) {
    // Without a stored number the start-up confirms only the maker, so the model has to be
    // confirmed by hand.
    vehicle->SetValue(u"TVehi-ETC", QString());
    vehicle->SetValue(u"TVehi-AishouMkCd", 108);
    Picker* picker = open();
    EXPECT_EQ(tags(picker), (QStringList{"108", "", "", ""}));
    // The types are looked up by the model name. An apostrophe that ended a quoted text early
    // would leave the type list empty or raise a message, and the test checks for both.
    enterOn(picker->VSGridCD(1), 1);
    EXPECT_EQ(picker->VSGridCD(1)->Tag(), QStringLiteral("ワゴンR'S"));
    EXPECT_EQ(names(picker->VSGridCD(2)), QStringList{"5AA-MH55S"});
    key(gv::ui::VkReturn);
    EXPECT_EQ(names(picker->VSGridCD(3)), QStringList{"R06A"});
    EXPECT_TRUE(env.messages().isEmpty());
}

TEST_F(TensuPickerTest, WithoutARecordOrTablesNothingIsConfirmed) {
    context().vehicleRecord.reset();
    // The file exists but holds no tables, so the connection succeeds and the lists are merely
    // empty. The maker grid then shows the tag 0 rather than a blank one.
    writeLabourFile({});
    Picker* picker = open();
    EXPECT_EQ(picker->xLabel(0)->Caption(), QStringLiteral("車両情報    "));
    const Grid* makers = picker->VSGridCD(0);
    EXPECT_EQ(makers->Tag(), QStringLiteral("0"));
    EXPECT_EQ(makers->Rows(), Picker::kListRows);
    EXPECT_EQ(makers->data(0, 0).toInt(), 0);
    EXPECT_EQ(names(makers), QStringList());
    EXPECT_EQ(picker->ActiveControl(), makers);
    EXPECT_FALSE(picker->xCmdBtn(10)->Enabled());
    // Choose is refused while off; back hands back nothing.
    choose();
    back();
    closeDelay();
    EXPECT_EQ(lastEvent(), (QVariantList{false, QString()}));
}

TEST_F(TensuPickerTest, AMissingFileIsReportedAndThePickerGoesAtOnce) {
    QFile::remove(labourFile());
    // The answer is set beforehand because the message box appears inside ShowTensu.
    env.answer(gv::ui::Answer::Ok);
    EXPECT_TRUE(entry->ShowTensu());
    ASSERT_EQ(env.messages().size(), 1);
    EXPECT_TRUE(env.messages()[0].text.startsWith(QStringLiteral("点数表データへの接続が失敗しました。")));
    EXPECT_EQ(env.messages()[0].title, QStringLiteral("T1点数表 - T3"));
    // No delay is run before this check: the failed start-up reports the missing choice itself,
    // and ShowTensu still returns true.
    EXPECT_EQ(lastEvent(), (QVariantList{false, QString()}));
    EXPECT_EQ(gv::ui::Form::active(), nullptr);
}

TEST_F(TensuPickerTest, AListThatCannotBeFilledEndsTheStartUp) {
    QList<gv::schema::LabourPointTable> tables = gv::schema::sampleLabourPointTables();
    tables[4].katasiki.reset();  // the Honda's type designation without a value
    writeLabourFile(tables);
    // The stored number and the maker lead the start-up to the table whose type was just removed,
    // so filling the type list fails. The message carries the picker's own title, not the shorter
    // one used for a failed connection.
    vehicle->SetValue(u"TVehi-ETC", u"2018020001"_qs);
    vehicle->SetValue(u"TVehi-AishouMkCd", 103);
    env.answer(gv::ui::Answer::Ok);
    EXPECT_TRUE(entry->ShowTensu());
    ASSERT_EQ(env.messages().size(), 1);
    EXPECT_TRUE(env.messages()[0].text.startsWith(QStringLiteral(
        "点数データの読取において予期しないエラーが発生しました。\r\n処理を中止します。\r\n\r\nError: 94")));
    EXPECT_EQ(env.messages()[0].title, QStringLiteral("T1点数表選択 - T3"));
    EXPECT_EQ(lastEvent(), (QVariantList{false, QString()}));
}

TEST_F(TensuPickerTest, TheChosenTableIsWhatThePricePreparationCopies) {
    // Both objects are declared before the CTensu that receives their addresses, so they are
    // destroyed after it.
    gv::suite::DbAccess access;
    gv::db::Connection connection;
    ASSERT_EQ(access.OpenConnection(connection), 0);
    // The fixture's workstation creates only the tables the pickers read, so the work table is
    // added here.
    gv::schema::createSuiteTables(connection, {QStringLiteral("TJPriceWork")});
    context().branchCode = 1;
    context().computerName = QStringLiteral("PC01");
    context().operatorId = 5;

    vehicle->SetValue(u"TVehi-ETC", u"2019010002"_qs);
    open();
    choose();
    closeDelay();
    const QVariantList answer = lastEvent();
    // Stops the test before answer[1] is read from a list that may be empty.
    ASSERT_EQ(answer.size(), 2);
    // The caller keeps the answer in the vehicle record; the copy reads it from there.
    vehicle->SetValue(u"TVehi-ETC", answer[1]);
    CTensu tensu;
    tensu.setCCDB(&access);
    tensu.setAdoConn(&connection);
    ASSERT_TRUE(tensu.SetTensuData(u";pwd="_qs));
    // Each row is joined with a bar: code, TenkenS, TenkenP. Ordering by the code keeps the
    // comparison independent of the order in which the rows were copied.
    EXPECT_EQ(
        gv::db::testing::joined(workstation.rows(
            u"SELECT [TJPrice-Code],[TJPrice-TenkenS],[TJPrice-TenkenP] FROM TJPriceWork ORDER BY 1"_qs)),
        (QStringList{"101|0.35|7500", "104|0.5|7500"}));
}

}  // namespace
}  // namespace garavio::vehicle::testing
