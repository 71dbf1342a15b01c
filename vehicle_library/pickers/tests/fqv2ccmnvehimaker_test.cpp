// The maker and model-name picker: its lists and filters, the start-up selection, the model grid
// following the maker grid, and the seven values of MakerSelect.
#include <gtest/gtest.h>

#include "platform/ui/cmd_btn.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/option.h"
#include "vehicle_library/pickers/fqv2ccmnvehimaker.h"
#include "vehicle_library/pickers/picker_module.h"
#include "vehicle_library/pickers/tests/picker_fixture.h"

namespace garavio::vehicle::testing {
namespace {

using gv::ui::Grid;

// Exercises the two linked grids of the maker picker: confirming a maker in grid 0 loads its
// models into grid 1, and withdrawing it empties them. The options choose the standard, full,
// domestic or import list, and a change of option reloads the makers and clears the models. The
// Tag of a grid holds the confirmed code, with 0 for none, and MakerSelect is built from the
// confirmed rows, not from the cursor. Tests share the seeded tables and the recorded events,
// which must be empty before chooseAndClose() runs.
class MakerPickerTest : public PickerTest {
  protected:
    // The sort numbers differ from the code order, as maker 6 has 0 and leads the standard list.
    // Maker 4 has model-name index 1, so it shares the models of maker 1. Maker 7 and model 13
    // carry a deletion date and must not be listed.
    MakerPickerTest() {
        // Code, name, index, Japan, Import, memo, model-name index, standard, sort, deleted.
        sql(
            QStringLiteral("INSERT INTO TMaker VALUES "
                           "(1, 'トヨタ', 'ﾄ', 1, 0, NULL, 1, 1, 1, 0),"
                           "(2, 'ニッサン', 'ﾆ', 1, 0, '日産', 2, 1, 2, 0),"
                           "(3, 'メルセデス・ベンツ', 'ﾒ', 0, 1, NULL, 3, 1, 3, 0),"
                           "(4, 'レクサス', 'ﾚ', 1, 0, NULL, 1, 0, 4, 0),"  // models under Toyota's index
                           "(5, 'ボルボ', 'ﾎ', 0, 1, NULL, 5, 0, 5, 0),"
                           "(6, 'ミツオカ', 'ﾐ', 1, 1, NULL, 6, 1, 0, 0),"  // both kinds: no mark
                           "(7, '廃止メーカー', 'ﾊ', 1, 0, NULL, 7, 1, 7, 20200101);"
                           "INSERT INTO TPetName VALUES "
                           "(11, 'ｸﾗｳﾝ', 1, 0), (12, 'カローラ', 1, 0), (13, '旧車種', 1, 20200101),"
                           "(21, 'スカイライン', 2, 0), (31, 'Eクラス', 3, 0);"));
    }

    FQV2CCMNVEHIMAKER* open(std::optional<gv::Value> maker = {}, std::optional<gv::Value> model = {}) {
        EXPECT_TRUE(entry->ShowMaker(maker, model));
        return shown<FQV2CCMNVEHIMAKER>();
    }

    // Expects exactly one event since the last clear. When none was raised it returns an empty
    // list, so the caller's comparison fails without reading past the end.
    QVariantList chooseAndClose() {
        choose();
        closeDelay();
        EXPECT_EQ(events.size(), 1);
        return events.isEmpty() ? QVariantList() : events.last().args;
    }
};

TEST_F(MakerPickerTest, WithoutArgumentsTheStandardListOpensWithNothingConfirmed) {
    FQV2CCMNVEHIMAKER* picker = open();
    EXPECT_TRUE(picker->xOption1(0)->Value());
    // The standard flag keeps makers 1, 2, 3 and 6, and their sort numbers 1, 2, 3 and 0 put 6
    // first.
    EXPECT_EQ(listed(picker->VSGridCD(0), 2), (QStringList{"6", "1", "2", "3"}));
    EXPECT_EQ(picker->VSGridCD(0)->Tag(), QStringLiteral("0"));
    EXPECT_EQ(picker->VSGridCD(0)->Rows(), 23);
    EXPECT_EQ(listed(picker->VSGridCD(1), 0), QStringList());
    const Grid* makers = picker->VSGridCD(0);
    // The index is shown full width while the cell still holds the half-width character from the
    // table.
    EXPECT_EQ(makers->text(2, 0), QStringLiteral("ト"));
    EXPECT_EQ(makers->data(2, 0).toString(), QStringLiteral("ﾄ"));
    // Row 1 is maker 6, which is both domestic and import and so gets no mark. Row 2 is domestic
    // and row 4 import.
    EXPECT_EQ(makers->text(1, 1), QString());
    EXPECT_EQ(makers->text(2, 1), QStringLiteral("国"));
    EXPECT_EQ(makers->text(4, 1), QStringLiteral("輸"));
    EXPECT_EQ(makers->text(3, 4), QStringLiteral("日産"));
    EXPECT_TRUE(makers->ColHidden(5));
}

TEST_F(MakerPickerTest, TheCallersMakerAndModelAreConfirmedInTheFullList) {
    // The maker arrives as text and the model as a number, and both are matched. A caller's maker
    // opens the full list, because the standard one could leave it out, as it does makers 4 and 5.
    FQV2CCMNVEHIMAKER* picker = open(QStringLiteral("1"), 12);
    EXPECT_TRUE(picker->xOption1(1)->Value());
    const Grid* makers = picker->VSGridCD(0);
    EXPECT_EQ(listed(makers, 2), (QStringList{"1", "2", "5", "6", "3", "4"}));  // by index, code
    EXPECT_EQ(makers->Tag(), QStringLiteral("1"));
    EXPECT_EQ(makers->Row(), 1);
    EXPECT_EQ(makers->BackColorSel(), kConfirmedSelection);
    EXPECT_TRUE(picker->xCmdBtn(10)->Enabled());
    const Grid* models = picker->VSGridCD(1);
    EXPECT_EQ(listed(models, 0), (QStringList{"12", "11"}));  // by name; the deleted one is gone
    EXPECT_EQ(models->Tag(), QStringLiteral("12"));
    EXPECT_EQ(models->Row(), 1);
    EXPECT_FALSE(env.sentKeys().isEmpty()) << "one Tab while loading moves the focus on at show";
}

TEST_F(MakerPickerTest, KindOptionsNarrowTheList) {
    FQV2CCMNVEHIMAKER* picker = open(1);
    picker->xOption1(2)->setValue(true);
    // Maker 6 has both kind flags set, so it appears in the domestic list and in the import list
    // below.
    EXPECT_EQ(listed(picker->VSGridCD(0), 2), (QStringList{"1", "2", "6", "4"}));
    picker->xOption1(3)->setValue(true);
    EXPECT_EQ(listed(picker->VSGridCD(0), 2), (QStringList{"5", "6", "3"}));
    EXPECT_FALSE(picker->xOption1(2)->Value());
    EXPECT_EQ(picker->VSGridCD(1)->Tag(), QStringLiteral("0")) << "a reload clears the model grid";
    EXPECT_EQ(listed(picker->VSGridCD(1), 0), QStringList());
}

TEST_F(MakerPickerTest, ConfirmingAMakerLoadsItsModelsAndMovingAwayEmptiesThem) {
    FQV2CCMNVEHIMAKER* picker = open();
    Grid* makers = picker->VSGridCD(0);
    enterOn(makers, 3);  // ニッサン
    EXPECT_EQ(makers->Tag(), QStringLiteral("2"));
    EXPECT_EQ(listed(picker->VSGridCD(1), 0), QStringList{"21"});
    // Four makers are listed, so row 10 is blank and leaves the confirmation and the models alone.
    // Row 2 is maker 1, another maker, and withdraws both.
    makers->setRow(10);  // a blank row keeps both
    EXPECT_EQ(listed(picker->VSGridCD(1), 0), QStringList{"21"});
    makers->setRow(2);
    EXPECT_EQ(makers->Tag(), QStringLiteral("0"));
    EXPECT_EQ(listed(picker->VSGridCD(1), 0), QStringList());
    EXPECT_FALSE(picker->xCmdBtn(10)->Enabled());
}

TEST_F(MakerPickerTest, WithdrawingTheModelKeepsTheMakerChoosable) {
    // Models are sorted by name, which puts 12 in row 1 and the confirmed 11 in row 2.
    FQV2CCMNVEHIMAKER* picker = open(1, 11);
    Grid* models = picker->VSGridCD(1);
    models->SetFocus();
    models->setRow(1);  // onto the other model: only the model confirmation goes
    EXPECT_EQ(models->Tag(), QStringLiteral("0"));
    EXPECT_TRUE(picker->xCmdBtn(10)->Enabled());
    // The maker part stays complete, while the model code is 0 and both model names are empty.
    EXPECT_EQ(chooseAndClose(),
              (QVariantList{true, 1, QStringLiteral("トヨタ"), 1, 0, QString(), QString()}));
}

// The expected list follows the event: chosen, maker code, maker name, model-name index, model
// code, model name as stored and model name in full width.
struct SelectionCase {
    const char* what;
    int maker;
    int model;
    QVariantList expected;
};

TEST_F(MakerPickerTest, MakerSelectCarriesTheSevenValues) {
    // Maker 4 reports its own code but index 1, under which model 12 is stored. Model 11 is stored
    // half width, so its last two values differ; model 12 is stored full width and gives the same
    // text twice.
    const SelectionCase cases[] = {
        {"maker and model",
         1,
         11,
         {true, 1, QStringLiteral("トヨタ"), 1, 11, QStringLiteral("ｸﾗｳﾝ"), QStringLiteral("クラウン")}},
        {"a maker whose models are another maker's",
         4,
         12,
         {true, 4, QStringLiteral("レクサス"), 1, 12, QStringLiteral("カローラ"),
          QStringLiteral("カローラ")}},
        {"maker without a model",
         3,
         0,
         {true, 3, QStringLiteral("メルセデス・ベンツ"), 3, 0, QString(), QString()}},
        {"maker only", 2, kMakerOnly, {true, 2, QStringLiteral("ニッサン"), 2, 0, QString(), QString()}},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The events of the case before must go, as chooseAndClose() accepts exactly one.
        events.clear();
        open(c.maker, c.model);
        EXPECT_EQ(chooseAndClose(), c.expected);
    }
}

TEST_F(MakerPickerTest, MakerOnlyHidesTheModelsAndListsMakersThatAreTheirOwnModelIndex) {
    // Maker 0 confirms nothing, so the standard list opens as it does without arguments.
    FQV2CCMNVEHIMAKER* picker = open(0, kMakerOnly);
    EXPECT_FALSE(picker->VSGridCD(1)->Visible());
    EXPECT_EQ(listed(picker->VSGridCD(0), 2), (QStringList{"6", "1", "2", "3"}));
    // The full list now leaves out maker 4, whose code 4 differs from its model-name index 1. The
    // other five have the same number in both.
    picker->xOption1(1)->setValue(true);
    EXPECT_EQ(listed(picker->VSGridCD(0), 2), (QStringList{"1", "2", "5", "6", "3"})) << "レクサス is not";
}

TEST_F(MakerPickerTest, BackAndTheCloseBoxReportNothingWhateverWasConfirmed) {
    for (const bool closeBox : {false, true}) {
        events.clear();
        // Maker and model are confirmed at start-up, so the false, zeros and empty texts show that
        // both ways out discard them.
        FQV2CCMNVEHIMAKER* picker = open(1, 11);
        if (closeBox) {
            picker->closeByPerson();
        } else {
            back();
            closeDelay();
        }
        ASSERT_EQ(events.size(), 1);
        EXPECT_EQ(events[0].args, (QVariantList{false, 0, QString(), 0, 0, QString(), QString()}));
    }
}

TEST_F(MakerPickerTest, TheReportedNamesAreThoseOfTheConfirmedRows) {
    FQV2CCMNVEHIMAKER* picker = open(1, 12);
    // With two models and six makers, rows 15 and 20 are blank. Names taken from the cursor row
    // would come out empty here.
    picker->VSGridCD(1)->setRow(15);  // cursor on blank rows: the confirmations stay
    picker->VSGridCD(0)->setRow(20);
    EXPECT_EQ(chooseAndClose(), (QVariantList{true, 1, QStringLiteral("トヨタ"), 1, 12,
                                              QStringLiteral("カローラ"), QStringLiteral("カローラ")}));
}

TEST_F(MakerPickerTest, ManyMakersGrowTheGrid) {
    QString rows;
    for (int code = 100; code < 130; ++code) {
        // The first arg() fills %1 with nothing for the first row and a comma for the later ones;
        // the second replaces every %2 with the code, which serves as code, name part, model-name
        // index and sort number.
        rows += QStringLiteral("%1(%2, 'M%2', 'M', 1, 0, NULL, %2, 1, %2, 0)")
                    .arg(rows.isEmpty() ? "" : ",")
                    .arg(code);
    }
    sql(QStringLiteral("INSERT INTO TMaker VALUES ") + rows);
    EXPECT_EQ(open()->VSGridCD(0)->Rows(), 35);  // 34 standard makers and the header
}

TEST_F(MakerPickerTest, AnUnreadableModelTableShowsTheErrorBoxAndKeepsThePickerOpen) {
    FQV2CCMNVEHIMAKER* picker = open();
    // The table goes after the picker has opened, so the failure comes from loading the models
    // when a maker is confirmed.
    sql(QStringLiteral("DROP TABLE TPetName"));
    // Queued before Enter, because the box opens while that key is being handled.
    env.answer(gv::ui::Answer::Ok);
    enterOn(picker->VSGridCD(0), 2);
    ASSERT_EQ(env.messages().size(), 1);
    const gv::ui::MsgBox& box = env.messages()[0];
    EXPECT_EQ(box.title, QStringLiteral("メーカー／車種名選択 - "));
    EXPECT_TRUE(box.text.startsWith(QStringLiteral(
        "車種名称情報の読込において予期しないエラーが発生しました。\r\n処理を中止します。\r\n\r\nError: ")));
    EXPECT_TRUE(picker->isLoaded());
}

}  // namespace
}  // namespace garavio::vehicle::testing
