// The engraving-number picker: the offices of ejbDakoku, confirming one, the typed serial, the
// composed string of DakokuSelect, and what the operator sees when the list cannot be read.
#include <gtest/gtest.h>

#include "platform/settings/install_root.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/field.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"
#include "vehicle_library/library_context.h"
#include "vehicle_library/pickers/fqv2ccmnvehidakoku.h"
#include "vehicle_library/pickers/picker_module.h"
#include "vehicle_library/pickers/tests/picker_fixture.h"

namespace garavio::vehicle::testing {
namespace {

using gv::ui::Grid;

// Walks the engraving-number picker from the office list to the composed string. Enter on an
// office fills the labels before and after the serial field and enables that field; typing a
// serial then enables choosing. The reported string is prefix, serial and suffix joined. Tests
// share the six seeded offices, the recorded events and the global gintDakokuRet, which turns 1 on
// choosing, before the delayed close raises the event.
class DakokuPickerTest : public PickerTest {
  protected:
    // The offices are inserted out of order so that the list has to sort them. The last column is
    // the sort number, and office 01 has a NULL mark to cover a prefix and suffix without one. The
    // title names are set before a picker opens because its caption is built from them.
    DakokuPickerTest() {
        sql(QStringLiteral(
            "INSERT INTO ejbDakoku VALUES "
            "('11', '横', 'よこはま', '神奈川運輸支局', 4), ('01', NULL, 'ほんしょう', '本省', 1),"
            "('05', '品', 'しながわ', '東京運輸支局', 2), ('06', '練', 'ねりま', '練馬検査登録事務所', 3),"
            "('31', '大', 'おおさか', '大阪運輸支局', 6), ('21', '名', 'なごや', '愛知運輸支局', 5);"));
        context().titleName1 = QStringLiteral("A");
        context().titleName3 = QStringLiteral("C");
    }

    FQV2CCMNVEHIDAKOKU* open() {
        EXPECT_TRUE(entry->ShowDakoku());
        return shown<FQV2CCMNVEHIDAKOKU>();
    }

    // Enter on a row of the grid.
    void confirmRow(FQV2CCMNVEHIDAKOKU* picker, int row) {
        picker->VSGridCD->SetFocus();
        picker->VSGridCD->select(row, 0);
        key(gv::ui::VkReturn);
    }

    static QStringList codes(const Grid* grid) { return listed(grid, 2); }
};

TEST_F(DakokuPickerTest, ListsTheOfficesInSortOrderUnderItsCaption) {
    FQV2CCMNVEHIDAKOKU* picker = open();
    const Grid* grid = picker->VSGridCD();
    EXPECT_EQ(picker->Caption(), QStringLiteral("A職権打刻番号入力 - C"));
    EXPECT_EQ(codes(grid), (QStringList{"01", "05", "06", "11", "21", "31"}));
    // The cell holds the number 5 while the list shows 05, so the code is converted when the row
    // is read. A code that cannot be converted ends the reading.
    EXPECT_EQ(grid->data(2, 2), QVariant(std::int32_t(5)));
    EXPECT_EQ(grid->text(2, 0), QStringLiteral("東京運輸支局"));
    EXPECT_EQ(grid->text(1, 1), QString()) << "NULL mark";
    EXPECT_EQ(grid->text(0, 3), QStringLiteral("呼称"));
    EXPECT_EQ(grid->ColWidth(3), 600);
    EXPECT_EQ(grid->Tag(), QStringLiteral("0"));
    // Blank placeholders stand in both labels until an office is confirmed, and the field stays
    // disabled with them.
    EXPECT_EQ(picker->xLDakoku(1)->Caption(), QStringLiteral("  (  )"));
    EXPECT_EQ(picker->xLDakoku(2)->Caption(), QStringLiteral("  "));
    EXPECT_FALSE(picker->xFDakoku->Enabled());
    EXPECT_FALSE(picker->xCmdBtn(10)->Enabled());
    EXPECT_EQ(gintDakokuRet, 0);
}

TEST_F(DakokuPickerTest, ChooseReturnsTheComposedEngravingString) {
    struct Case {
        int row;
        const char* typed;
        const char* prefix;
        const char* suffix;
        const char* result;
    };
    // Row 2 is office 05 with mark 品, so 1234 becomes 品(05) + 1234 + 品. Row 1 has no mark, which
    // leaves (01) in front and nothing behind. The third case shows that spaces in the serial are
    // kept, the leading one included.
    const Case cases[] = {
        {2, "1234", "品(05)", "品", "品(05)1234品"},
        {1, "1234", "(01)", "", "(01)1234"},
        {2, " 12 3", "品(05)", "品", "品(05) 12 3品"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        // Each pass expects exactly one event, so those of the pass before must go first.
        events.clear();
        FQV2CCMNVEHIDAKOKU* picker = open();
        confirmRow(picker, c.row);
        EXPECT_EQ(picker->xLDakoku(1)->Caption(), QString::fromUtf8(c.prefix));
        EXPECT_EQ(picker->xLDakoku(2)->Caption(), QString::fromUtf8(c.suffix));
        EXPECT_TRUE(picker->xFDakoku->Enabled());
        EXPECT_EQ(picker->xFDakoku->BackColor(), 0x00FFFFu) << "the focus moved on to the field";
        EXPECT_FALSE(picker->xCmdBtn(10)->Enabled()) << "Enter enables the field, not choose";
        env.type(QString::fromUtf8(c.typed));
        EXPECT_TRUE(picker->xCmdBtn(10)->Enabled());
        choose();
        // The return value is already 1 here while the event is still held back until the close
        // delay has passed.
        EXPECT_EQ(gintDakokuRet, 1);
        EXPECT_TRUE(events.isEmpty());
        closeDelay();
        ASSERT_EQ(events.size(), 1);
        EXPECT_EQ(events[0].name, QStringLiteral("DakokuSelect"));
        EXPECT_EQ(events[0].args, (QVariantList{true, QString::fromUtf8(c.result)}));
    }
}

TEST_F(DakokuPickerTest, ChooseWithoutASerialIsRefused) {
    FQV2CCMNVEHIDAKOKU* picker = open();
    confirmRow(picker, 2);
    env.type(QStringLiteral("7"));
    EXPECT_TRUE(picker->xCmdBtn(10)->Enabled());
    // Deleting the single character empties the field, and choosing is disabled again at once.
    key(gv::ui::VkBack);
    EXPECT_FALSE(picker->xCmdBtn(10)->Enabled());
    // The button pressed by code while empty: the picker stays, nothing is reported.
    picker->xCmdBtn(10)->setEnabled(true);
    choose();
    // Two delays pass to show that the refused choice left no close pending.
    closeDelay();
    closeDelay();
    EXPECT_TRUE(picker->isLoaded());
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(gintDakokuRet, 0);
}

TEST_F(DakokuPickerTest, AnotherOfficeWithdrawsTheConfirmationAndTheSerial) {
    FQV2CCMNVEHIDAKOKU* picker = open();
    confirmRow(picker, 2);
    env.type(QStringLiteral("1234"));
    Grid* grid = picker->VSGridCD();

    // Six offices fill rows 1 to 6, so row 10 is empty. Passing over it is no change of office and
    // keeps the labels and the serial.
    grid->select(10, 0);  // a blank row below the list
    EXPECT_EQ(picker->xLDakoku(1)->Caption(), QStringLiteral("品(05)"));
    EXPECT_EQ(picker->xFDakoku->Text(), QStringLiteral("1234"));
    grid->select(2, 0);  // back onto the confirmed office
    EXPECT_EQ(picker->xFDakoku->Text(), QStringLiteral("1234"));

    // Row 3 is another office. The serial was typed against 品(05), so it is cleared together with
    // the confirmation, and the labels return to their placeholders.
    grid->select(3, 0);
    EXPECT_EQ(grid->Tag(), QStringLiteral("0"));
    EXPECT_EQ(picker->xLDakoku(1)->Caption(), QStringLiteral("  (  )"));
    EXPECT_EQ(picker->xLDakoku(2)->Caption(), QStringLiteral("  "));
    EXPECT_EQ(picker->xFDakoku->Text(), QString());
    EXPECT_EQ(picker->xFDakoku->BackColor(), 0xE0E0E0u);
    EXPECT_FALSE(picker->xFDakoku->Enabled()) << "nothing can be typed against the placeholders";
    EXPECT_FALSE(picker->xCmdBtn(10)->Enabled());
    EXPECT_EQ(grid->BackColorSel(), kBrowsingSelection);
}

// A confirmed office and a typed serial are both present here, yet neither way out may report
// them. The close box raises the event directly, while back needs the delay.
TEST_F(DakokuPickerTest, BackAndTheCloseBoxReportNoChoice) {
    for (const bool closeBox : {false, true}) {
        events.clear();
        FQV2CCMNVEHIDAKOKU* picker = open();
        confirmRow(picker, 2);
        env.type(QStringLiteral("99"));
        if (closeBox) {
            picker->closeByPerson();
        } else {
            back();
            closeDelay();
        }
        ASSERT_EQ(events.size(), 1);
        EXPECT_EQ(events[0].args, (QVariantList{false, QString()}));
    }
}

TEST_F(DakokuPickerTest, TheFieldShowsItsFocusAndWhetherItHoldsText) {
    FQV2CCMNVEHIDAKOKU* picker = open();
    confirmRow(picker, 4);
    // The field is 0x00FFFF with the focus, 0xFFFFFF without it when empty, and 0x00FF00 without
    // it when it holds text. Its label changes with the focus alone.
    EXPECT_EQ(picker->xLDakoku(0)->BackColor(), 0x8080FFu);
    EXPECT_EQ(picker->xFDakoku->BackColor(), 0x00FFFFu);
    picker->VSGridCD->SetFocus();
    EXPECT_EQ(picker->xLDakoku(0)->BackColor(), 0xE0E0E0u);
    EXPECT_EQ(picker->xFDakoku->BackColor(), 0xFFFFFFu);
    picker->xFDakoku->SetFocus();
    env.type(QStringLiteral("5"));
    picker->VSGridCD->SetFocus();
    EXPECT_EQ(picker->xFDakoku->BackColor(), 0x00FF00u);
}

TEST_F(DakokuPickerTest, ACodeThatIsNoNumberStopsTheListWithAMessage) {
    // Sort number 3 places X1 beside office 06 and ahead of 11, so the failure falls in the middle
    // of the list and rows are left unread behind it.
    sql(QStringLiteral("INSERT INTO ejbDakoku VALUES ('X1', '誤', 'あやまり', '不明', 3)"));
    // The answer is queued before opening because the box appears while the picker loads.
    env.answer(gv::ui::Answer::Ok);
    FQV2CCMNVEHIDAKOKU* picker = open();
    ASSERT_EQ(env.messages().size(), 1);
    const gv::ui::MsgBox& box = env.messages()[0];
    EXPECT_EQ(box.title, QStringLiteral("A職権打刻番号入力 - C"));
    EXPECT_TRUE(box.text.startsWith(QStringLiteral(
        "職権打刻情報の読込において予期しないエラーが発生しました。\r\n処理を中止します。\r\n\r\nError: ")))
        << box.text.toStdString();
    // The rows before stay (the failing row's texts too); the rows after it are not read.
    EXPECT_EQ(codes(picker->VSGridCD()), (QStringList{"01", "05", "06", "X1"}));
    EXPECT_TRUE(picker->isLoaded());
}

TEST_F(DakokuPickerTest, WithoutTheDatabaseOnlyTheHeadingsShow) {
    // The path must be changed before the picker opens, since the offices are read at that point.
    // A database that is not there gives an empty list and no message, unlike a row that cannot be
    // read.
    setLocalSetting(QStringLiteral("DataBasePath"),
                    gv::InstallRoot::dataBaseDir() + QStringLiteral("/missing/suite.db"));
    FQV2CCMNVEHIDAKOKU* picker = open();
    EXPECT_TRUE(env.messages().isEmpty());
    EXPECT_EQ(codes(picker->VSGridCD()), QStringList());
    EXPECT_EQ(picker->VSGridCD->text(0, 2), QStringLiteral("コード"));
    back();
    closeDelay();
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].args, (QVariantList{false, QString()}));
}

}  // namespace
}  // namespace garavio::vehicle::testing
