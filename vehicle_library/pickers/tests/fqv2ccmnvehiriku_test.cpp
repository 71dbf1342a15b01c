// The land-transport office picker: the initial district and office from the caller, the
// settings file, the store option and the store and company rows; the district combo; the
// two events.
#include <gtest/gtest.h>

#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "vehicle_library/pickers/fqv2ccmnvehiriku.h"
#include "vehicle_library/pickers/tests/picker_fixture.h"

namespace garavio::vehicle::testing {
namespace {

using gv::ui::Combo;
using gv::ui::Grid;

// Checks which district and office the picker starts with, how the district combo drives the
// office grid, and what the two closing events carry. The constructor fills the tables for each
// test, and open() then goes through the entry object as a caller would. The tests act on the
// combo, the grid or the keyboard and read the result back from the same controls. The grid's Tag
// holds the code of the confirmed office, with "0" standing for none. After the choose or back
// button the tests wait with closeDelay() before they look at `events`.
class RikuPickerTest : public PickerTest {
  protected:
    // Each source of defaults names a different pair, so the office shown tells which row was
    // read: store 2/5 gives 3/301, store 0/5 gives 1/101, company branch 2 gives 4/401 and company
    // branch 0 gives 1/102. Store 2/6 holds zeros to force the step on to the company row. In
    // district 3 the sort keys differ from the code order, 関東 is padded with spaces, and office
    // 9901 belongs to district 99, which has no row in TKankuInfo.
    RikuPickerTest() {
        sql(QStringLiteral(
            "INSERT INTO TKankuInfo VALUES (1, '北海道', 0), (3, ' 関東 ', 0), (4, '中部', 0), (9, '廃止', "
            "1);"
            "INSERT INTO TRikuInfo VALUES "
            "(101, '札幌', 1, 1, 0), (102, '函館', 1, 2, 0),"
            "(301, '品川', 3, 2, 0), (302, '練馬', 3, 1, 0), (303, '足立', 3, 3, 20200101),"
            "(401, '名古屋', 4, 1, 0), (9901, '世田谷', 99, 1, 0);"
            "INSERT INTO TSelfInfo "
            "([TSelfInfo-No],[TSelfInfo-BranchCD],[TSelfInfo-IniRKanku],[TSelfInfo-IniRCode]) "
            "VALUES (1, 0, 1, 102), (2, 2, 4, 401);"
            "INSERT INTO TTenpoInfo ([BranchCD],[TCODE],[Youto],[TTen-IniRKanku],[TTen-IniRCode]) VALUES "
            "(2, 5, 0, 3, 301), (2, 6, 0, 0, 0), (0, 5, 0, 1, 101);"));
    }

    // An empty `office` leaves the choice to the stored defaults. The check is an EXPECT because
    // gtest's ASSERT macros return without a value and so can't be used in a function that returns
    // a pointer.
    FQV2CCMNVEHIRIKU* open(std::optional<gv::Value> office = {}) {
        EXPECT_TRUE(entry->ShowSikyoku(office));
        return shown<FQV2CCMNVEHIRIKU>();
    }

    // Adds a row and does not replace an earlier one, so a test that sets the same option
    // repeatedly has to delete the old row first.
    void setOption(int number, const QString& category, int value) {
        sql(QStringLiteral("INSERT INTO QVSysOption ([Category],[OptNo],[Value]) VALUES ('%1', %2, %3)")
                .arg(category)
                .arg(number)
                .arg(value));
    }

    static QStringList codes(const Grid* grid) { return listed(grid, 0); }

    // Returns the district number kept as item data, not the list position: 関東 is at index 1 but
    // gives 3. Without a selection the result is -1, which no seeded district uses.
    static int district(const FQV2CCMNVEHIRIKU* picker) {
        const Combo* combo = picker->xCJCD(0);
        return combo->ListIndex() < 0 ? -1 : combo->ItemData(combo->ListIndex());
    }
};

TEST_F(RikuPickerTest, TheCallersOfficeOpensItsDistrictWithTheOfficeConfirmed) {
    FQV2CCMNVEHIRIKU* picker = open(QStringLiteral("301"));
    EXPECT_EQ(district(picker), 3);
    // The name is stored with a space on either side, so this also holds the picker to trimming
    // it.
    EXPECT_EQ(picker->xCJCD(0)->List(1), QStringLiteral("関東"));
    // The second combo column is the code right-aligned to five characters, here four spaces and
    // the digit.
    EXPECT_EQ(picker->xCJCD(0)->SubItem(1, 1), QStringLiteral("    3"));
    const Grid* grid = picker->VSGridCD();
    EXPECT_EQ(codes(grid), (QStringList{"302", "301", "303"})) << "by sort key; deletion dates are ignored";
    EXPECT_EQ(grid->Tag(), QStringLiteral("301"));
    // Office 301 has sort key 2 and comes after 302, so it lands in row 2 although its code is the
    // lowest of the three.
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->BackColorSel(), kConfirmedSelection);
    EXPECT_TRUE(picker->xCmdBtn(10)->Enabled());
    EXPECT_TRUE(picker->startUp());
}

TEST_F(RikuPickerTest, AnOfficeThatIsNotHeldOpensOnDistrictZero) {
    // An office code that was handed in but has no row is not replaced by the stored defaults: no
    // district gets selected and the grid stays empty, while the combo still offers its districts.
    FQV2CCMNVEHIRIKU* picker = open(777);
    EXPECT_EQ(district(picker), -1);
    EXPECT_EQ(codes(picker->VSGridCD()), QStringList());
    // District 9 carries a 1 in its last column and is left out, so three of the four seeded rows
    // remain.
    EXPECT_EQ(picker->xCJCD(0)->ListCount(), 3);
}

struct DefaultsCase {
    const char* what;
    QString branchCode;
    QString tenpoCode;
    bool vorniq;
    int option23;  // -1: not set
    int district;
    QString office;
};

// The order tried is the store row, then the company row of the same branch. For 2/6 the store row
// holds 0 and 0, so the company row of branch 2 supplies 4/401. With option 23 at 0 the branch
// becomes 0 before the reads, so store code 5 finds row 0/5 and gives 1/101. A branch code of
// "abc" also ends at branch 0 and, without a store code, at 1/102.
TEST_F(RikuPickerTest, WithoutAnOfficeTheWorkstationsDefaultsApply) {
    const DefaultsCase cases[] = {
        {"store row", "2", "5", false, 1, 3, "301"},
        {"store without defaults: the branch's own company", "2", "6", false, 1, 4, "401"},
        {"option 23 is 0: branch 0 for both reads", "2", "5", false, 0, 1, "101"},
        {"option 23 missing counts as 0", "2", "5", false, -1, 1, "101"},
        {"VORNIQ never asks the option", "2", "5", true, 0, 3, "301"},
        {"no store: only the own-company row", "2", "0", false, 1, 4, "401"},
        {"store code not numeric", "2", "x", false, 1, 4, "401"},
        {"branch code not numeric", "abc", "", false, 1, 1, "102"},
    };
    for (const DefaultsCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The case without option 23 needs the row to be absent, and a value left from the case
        // before would decide the result.
        sql(QStringLiteral("DELETE FROM QVSysOption"));
        if (c.option23 >= 0) {
            setOption(23, QStringLiteral("OPTION"), c.option23);
        }
        setLocalSetting(QStringLiteral("BranchCode"), c.branchCode);
        setLocalSetting(QStringLiteral("TenpoCode"), c.tenpoCode);
        // A new entry object for each case keeps the VORNIQ setting of one case from reaching the
        // next.
        entry = std::make_unique<CQV2CCMNVEHI>();
        // Connections made to the previous entry object don't carry over to this one. The receiver
        // accepts whatever arguments the signal has and ignores them.
        QObject::connect(entry.get(), &CQV2CCMNVEHI::SikyokuSelect, [](auto...) {});
        if (c.vorniq) {
            entry->setSystemSelect(QStringLiteral("VORNIQ"));
        }
        FQV2CCMNVEHIRIKU* picker = open();
        EXPECT_EQ(district(picker), c.district);
        EXPECT_EQ(picker->VSGridCD()->Tag(), c.office);
        // The picker is closed before the next pass replaces the entry object that opened it.
        picker->closeByPerson();
    }
}

// Option 13 adds an entry with code 99 behind the three districts, at index 3. Selecting it loads
// the offices stored under district 99, here 9901 alone.
TEST_F(RikuPickerTest, OptionThirteenOffersTheMunicipalitiesLast) {
    setOption(13, QString(), 1);
    FQV2CCMNVEHIRIKU* picker = open(101);
    Combo* combo = picker->xCJCD(0);
    ASSERT_EQ(combo->ListCount(), 4);
    EXPECT_EQ(combo->List(3), QStringLiteral("市区町村名"));
    EXPECT_EQ(combo->SubItem(3, 1), QStringLiteral("   99"));
    combo->setListIndex(3);
    EXPECT_EQ(codes(picker->VSGridCD()), QStringList{"9901"});
    picker->closeByPerson();

    // The option row is still in the table, so a count of three shows that VORNIQ leaves the extra
    // entry out regardless of it.
    entry->setSystemSelect(QStringLiteral("VORNIQ"));
    EXPECT_EQ(open(101)->xCJCD(0)->ListCount(), 3);
}

// A district can be reported without an office. Both events then carry true, with office 0 and an
// empty name, and only the second one names the district.
TEST_F(RikuPickerTest, ChoosingBeforeConfirmingReportsTheDistrictAlone) {
    FQV2CCMNVEHIRIKU* picker = open(101);
    Combo* combo = picker->xCJCD(0);
    combo->SetFocus();
    combo->setListIndex(1);  // 関東: the list reloads with nothing confirmed
    EXPECT_EQ(picker->VSGridCD()->Tag(), QStringLiteral("0"));
    EXPECT_TRUE(picker->xCmdBtn(10)->Enabled()) << "a list load leaves the choose button alone";
    choose();
    closeDelay();
    // The order is part of the check: the office event comes first, the one with the district
    // second.
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events[0].name, QStringLiteral("SikyokuSelect"));
    EXPECT_EQ(events[0].args, (QVariantList{true, 0, QString()}));
    EXPECT_EQ(events[1].name, QStringLiteral("SikyokuKankuSelect"));
    EXPECT_EQ(events[1].args, (QVariantList{true, 3, 0, QStringLiteral("関東"), QString()}));
}

TEST_F(RikuPickerTest, ChoosingAConfirmedOfficeReportsBothEvents) {
    FQV2CCMNVEHIRIKU* picker = open(101);
    Grid* grid = picker->VSGridCD();
    grid->SetFocus();
    // Row 2 is 102, since the offices of district 1 are sorted 101, 102. Leaving the confirmed row
    // 101 withdraws the confirmation and disables the button until Enter confirms the new row.
    grid->setRow(2);
    EXPECT_FALSE(picker->xCmdBtn(10)->Enabled());
    key(gv::ui::VkReturn);
    EXPECT_TRUE(picker->xCmdBtn(10)->Enabled());
    // District 1 fills rows 1 and 2 only. Moving to row 10 must not count as leaving the office,
    // so 102 is still what gets reported.
    grid->setRow(10);  // a blank row keeps the confirmation
    choose();
    closeDelay();
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events[0].args, (QVariantList{true, 102, QStringLiteral("函館")}));
    EXPECT_EQ(events[1].args, (QVariantList{true, 1, 102, QStringLiteral("北海道"), QStringLiteral("函館")}));
}

// Office 301 is confirmed on opening, yet both ways out send false with zeros and empty names, so
// a caller can't mistake the shown office for a choice.
TEST_F(RikuPickerTest, BackAndTheCloseBoxReportNothing) {
    for (const bool closeBox : {false, true}) {
        // Both passes share one list, and the count of two below must cover the current pass
        // alone.
        events.clear();
        FQV2CCMNVEHIRIKU* picker = open(301);
        if (closeBox) {
            picker->closeByPerson();
        } else {
            back();
            closeDelay();
        }
        ASSERT_EQ(events.size(), 2);
        EXPECT_EQ(events[0].args, (QVariantList{false, 0, QString()}));
        EXPECT_EQ(events[1].args, (QVariantList{false, 0, 0, QString(), QString()}));
    }
}

TEST_F(RikuPickerTest, TypingACodeIntoTheComboSelectsThatDistrict) {
    FQV2CCMNVEHIRIKU* picker = open(101);
    Combo* combo = picker->xCJCD(0);
    combo->SetFocus();
    // Three backspaces match the three characters of 北海道. The letter is then refused and the digit
    // taken.
    for (int vk : {int(gv::ui::VkBack), int(gv::ui::VkBack), int(gv::ui::VkBack), int('A'), int('4')}) {
        key(vk);
    }
    EXPECT_EQ(combo->Text(), QStringLiteral("4")) << "letters are not taken";
    // The typed code is checked once the focus has left the combo, as it is in the steps below.
    picker->VSGridCD()->SetFocus();
    EXPECT_EQ(district(picker), 4);
    EXPECT_EQ(codes(picker->VSGridCD()), QStringList{"401"});

    combo->SetFocus();
    // Setting the text directly skips the keys, so this covers the look-up of a code and not the
    // filter on typing.
    combo->setText(QStringLiteral("8"));
    picker->VSGridCD()->SetFocus();
    EXPECT_EQ(district(picker), 4) << "a code the list lacks selects the previous district again";
}

// The person reaches the combo with Shift+Tab from the grid: its name is selected, so a typed
// code replaces it; a code too large for any district keeps the district shown.
TEST_F(RikuPickerTest, ACodeTypedOverTheSelectedNameSelectsThatDistrict) {
    FQV2CCMNVEHIRIKU* picker = open(101);
    Combo* combo = picker->xCJCD(0);
    picker->VSGridCD()->SetFocus();
    key(gv::ui::VkTab, gv::ui::ShiftKey);
    ASSERT_EQ(picker->ActiveControl(), combo);
    env.type(QStringLiteral("3"));
    EXPECT_EQ(combo->Text(), QStringLiteral("3"));
    key(gv::ui::VkTab);
    EXPECT_EQ(district(picker), 3);
    EXPECT_EQ(codes(picker->VSGridCD()), (QStringList{"302", "301", "303"}));

    key(gv::ui::VkTab, gv::ui::ShiftKey);
    ASSERT_EQ(picker->ActiveControl(), combo);
    // This is one more than 2147483647, the largest 32-bit signed integer, so the conversion to a
    // number has to fail cleanly and not wrap round.
    env.type(QStringLiteral("2147483648"));
    key(gv::ui::VkTab);
    EXPECT_EQ(district(picker), 3);
    // The rejected digits are replaced by the name of the district that stays selected.
    EXPECT_EQ(combo->Text(), QStringLiteral("関東"));
    EXPECT_EQ(codes(picker->VSGridCD()), (QStringList{"302", "301", "303"}));
}

TEST_F(RikuPickerTest, TheGridGrowsButNeverShrinks) {
    QString rows;
    for (int code = 500; code < 540; ++code) {
        // The first argument is the comma between tuples, left out before the first one. The
        // second fills both places marked %2, so the sort key equals the code and these offices
        // follow 401, whose key is 1.
        rows += QStringLiteral("%1(%2, 'O', 4, %2, 0)").arg(rows.isEmpty() ? "" : ",").arg(code);
    }
    sql(QStringLiteral("INSERT INTO TRikuInfo VALUES ") + rows);
    FQV2CCMNVEHIRIKU* picker = open(401);
    // Forty added offices and 401 make 41 rows, plus the heading row.
    EXPECT_EQ(picker->VSGridCD()->Rows(), 42);
    picker->xCJCD(0)->setListIndex(0);
    // District 1 has two offices, but the row count stays at 42 and the surplus rows are blank.
    EXPECT_EQ(picker->VSGridCD()->Rows(), 42);
    EXPECT_EQ(codes(picker->VSGridCD()), (QStringList{"101", "102"}));
}

TEST_F(RikuPickerTest, AnUnreadableOfficeTableEndsTheStartUpWithTheErrorBox) {
    sql(QStringLiteral("DROP TABLE TRikuInfo"));
    // The answer is queued before opening because the message box comes up while open() is still
    // running.
    env.answer(gv::ui::Answer::Ok);
    FQV2CCMNVEHIRIKU* picker = open(101);
    ASSERT_EQ(env.messages().size(), 1);
    EXPECT_TRUE(env.messages()[0].text.startsWith(
        QStringLiteral("運輸支局名情報の読込(管区CD検索)において予期しないエラーが発生しました。\r\n")));
    // The entry call itself still reports success, as open() checks, so startUp() is what tells
    // that loading failed. The caption is set even so, while the combo stays empty.
    EXPECT_FALSE(picker->startUp());
    EXPECT_EQ(picker->xCJCD(0)->ListCount(), 0);
    EXPECT_EQ(picker->Caption(), QStringLiteral("運輸支局名選択 - "));
}

}  // namespace
}  // namespace garavio::vehicle::testing
