// The block-number editor: its three lists of address-expression codes, inserting a token at the
// caret with the preview following, saving, going back, and a start-up without the code table.
#include <gtest/gtest.h>

#include "platform/ui/cmd_btn.h"
#include "platform/ui/field.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "vehicle_library/library_context.h"
#include "vehicle_library/pickers/fqv2ccmnvehiadrexpcd.h"
#include "vehicle_library/pickers/tests/picker_fixture.h"

namespace garavio::vehicle::testing {
namespace {

using gv::ui::Grid;

class AdrExpCdEditorTest : public PickerTest {
  protected:
    AdrExpCdEditorTest() {
        // The rows go in unsorted, 099 last, and 200 belongs to none of the three lists, so the
        // expected lists hold only if the editor both sorts and filters. Each token is a backslash
        // and three digits, four characters.
        sql(
            QStringLiteral("INSERT INTO AdrExpCode VALUES ('001', '\\001', '丁目'), ('003', '\\003', '番'), "
                           "('901', '\\901', 'ビル'), ('101', '\\101', '東'), ('146', '\\146', '西'), "
                           "('151', '\\151', '第一'), ('200', '\\200', '外'), ('099', '\\099', '号')"));
        // The caption is put together while the form loads, so both names must be set before a
        // test opens the editor.
        context().titleName1 = QStringLiteral("A");
        context().titleName3 = QStringLiteral("C");
    }

    FQV2CCMNVEHIADREXPCD* open(const gv::Value& banchi) {
        // The launcher returns true even when the editor has already unloaded itself, so this
        // alone does not prove that one is open.
        EXPECT_TRUE(entry->ShowAdrExpCD(banchi));
        return shown<FQV2CCMNVEHIADREXPCD>();
    }

    static QStringList codes(const Grid* grid) {
        QStringList list;
        for (int row = 1; row < grid->Rows(); ++row) {
            list << grid->text(row, grid->ColIndex(QStringLiteral("AdrExpCD-Code")));
        }
        return list;
    }

    // Enter on a list row with the editing field's caret at `caret`.
    void insertAt(FQV2CCMNVEHIADREXPCD* editor, int caret, int list, int row) {
        // The caret is set first, then the grid takes the focus, because Enter acts on the focused
        // grid and the token lands where the field's caret was left.
        editor->xFAdrs(1)->SetFocus();
        editor->xFAdrs(1)->setSelStart(caret);
        Grid* grid = editor->VSGridCD(list);
        grid->SetFocus();
        grid->select(row, 0);
        key(gv::ui::VkReturn);
    }
};

TEST_F(AdrExpCdEditorTest, ListsTheThreeCodeRangesUnderItsCaption) {
    FQV2CCMNVEHIADREXPCD* editor = open(QStringLiteral("12"));
    EXPECT_EQ(editor->Caption(), QStringLiteral("A番地編集 - C"));
    EXPECT_EQ(editor->BackColor(), 0xFAE4D2u);
    EXPECT_EQ(editor->xCmdBtn(10)->Caption(), QStringLiteral("保存"));
    EXPECT_EQ(codes(editor->VSGridCD(0)), (QStringList{"001", "003", "099", "901"}));
    EXPECT_EQ(codes(editor->VSGridCD(1)), (QStringList{"101", "146"}));
    EXPECT_EQ(codes(editor->VSGridCD(2)), (QStringList{"151"}));
    EXPECT_EQ(editor->xFAdrs(0)->Text(), QStringLiteral("12"));
    EXPECT_EQ(editor->xFAdrs(1)->Text(), QStringLiteral("12"));
}

TEST_F(AdrExpCdEditorTest, EnterInsertsTheTokenAtTheCaretAndThePreviewExpandsIt) {
    struct Case {
        int caret;
        int list;
        int row;
        const char* text;
        const char* preview;
        int caretAfter;
    };
    // In the first case caret 1 splits 12 into 1 and 2; row 1 of list 0 is code 001, so its
    // four-character token goes between them and the caret ends at 1 + 4 = 5. In the last, row 2
    // of list 1 is 146, added at the end: 2 + 4 = 6.
    const Case cases[] = {
        {1, 0, 1, "1\\0012", "1丁目2", 5},
        {0, 0, 1, "\\00112", "丁目12", 4},
        {2, 1, 2, "12\\146", "12西", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        FQV2CCMNVEHIADREXPCD* editor = open(QStringLiteral("12"));
        insertAt(editor, c.caret, c.list, c.row);
        EXPECT_EQ(editor->xFAdrs(1)->Text(), QString::fromUtf8(c.text));
        EXPECT_EQ(editor->xFAdrs(2)->Text(), QString::fromUtf8(c.preview));
        EXPECT_EQ(editor->ActiveControl(), editor->xFAdrs(1));
        EXPECT_EQ(editor->xFAdrs(1)->SelStart(), c.caretAfter);
        EXPECT_EQ(editor->xFAdrs(0)->Text(), QStringLiteral("12")) << "the block number handed in stays";
        editor->closeByPerson();
    }
}

TEST_F(AdrExpCdEditorTest, SaveReturnsTheTokensAndBackOrTheCloseBoxNothing) {
    enum class Close { Save, Back, CloseBox };
    struct Case {
        Close how;
        QVariantList args;
    };
    const Case cases[] = {
        {Close::Save, {true, QStringLiteral("1\\0012")}},
        {Close::Back, {false, QString()}},
        {Close::CloseBox, {false, QString()}},
    };
    for (const Case& c : cases) {
        // Events pile up across the passes, so they are cleared to let the count below cover this
        // closing alone.
        events.clear();
        FQV2CCMNVEHIADREXPCD* editor = open(QStringLiteral("12"));
        insertAt(editor, 1, 0, 1);
        switch (c.how) {
            case Close::Save:
                // Save only arms the close timer, and the event is raised when the form unloads,
                // so the delay must pass before events are read; the close box needs no such wait.
                choose();
                closeDelay();
                break;
            case Close::Back:
                back();
                closeDelay();
                break;
            case Close::CloseBox:
                editor->closeByPerson();
                break;
        }
        ASSERT_EQ(events.size(), 1);
        EXPECT_EQ(events[0].name, QStringLiteral("AdrExpCdSelect"));
        EXPECT_EQ(events[0].args, c.args);
    }
}

TEST_F(AdrExpCdEditorTest, ArrowsMoveTheFocusAndBlankRowsInsertNothing) {
    FQV2CCMNVEHIADREXPCD* editor = open(QStringLiteral("7"));
    Grid* grid = editor->VSGridCD(1);
    grid->SetFocus();
    grid->select(2, 0);
    key(gv::ui::VkRight);
    EXPECT_EQ(editor->ActiveControl(), editor->VSGridCD(2));
    EXPECT_EQ(grid->Row(), 2);
    grid->SetFocus();
    key(gv::ui::VkLeft);
    EXPECT_EQ(editor->ActiveControl(), editor->VSGridCD(0));
    EXPECT_EQ(grid->Row(), 2) << "the list's row stays";

    Grid* short_ = editor->VSGridCD(2);
    // Only code 151 fills this list, at row 1; five rows leave 2 to 4 empty, so Enter on row 4
    // finds no code to insert.
    short_->setRows(5);
    short_->SetFocus();
    short_->select(4, 0);
    key(gv::ui::VkReturn);
    EXPECT_EQ(editor->xFAdrs(1)->Text(), QStringLiteral("7"));
}

TEST_F(AdrExpCdEditorTest, WithoutTheCodeTableTheEditorGoesAtOnce) {
    sql(QStringLiteral("DROP TABLE AdrExpCode"));
    // Called directly rather than through open, as no editor remains to return. The failed
    // start-up still raises the event, with false and an empty text, so the caller gets an answer.
    EXPECT_TRUE(entry->ShowAdrExpCD(QStringLiteral("12")));
    flushDeletes();
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].args, (QVariantList{false, QString()}));
    EXPECT_TRUE(env.messages().isEmpty());
}

}  // namespace
}  // namespace garavio::vehicle::testing
