// The search-theme editor's stand-in: a theme's condition is made from its lines with quoted
// literals and checked comparisons; an unknown theme or a line it cannot make answers 1.
#include <gtest/gtest.h>

#include "outside/cqv2xdp001.h"
#include "outside/entry_registry.h"
#include "outside/fqv2xdp001.h"
#include "platform/db/testing/statement_faults.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/field.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/num.h"
#include "platform/ui/testing/test_env.h"
#include "schema/testing/workstation.h"

namespace gv::outside {
namespace {

// One theme's stored lines and the texts expected from them. The two texts are compared only when
// the expected answer is 0.
struct ThemeCase {
    const char* lines;  // VALUES rows of QVThemeLine for theme 5 (none when empty)
    std::int32_t answer;
    const char* where;
    const char* order;
};

TEST(ThemeEditorStandIn, MakesATheme_sConditionAndOrderFromItsLines) {
    // The third value of a line tells a condition (0) from an order key (1). Conditions come out
    // as "AND [column] comparison value " with a trailing blank, order keys joined by commas
    // without one. The lines of the LIKE case are inserted as 2, then 1, and are expected in line
    // number order. A "]" in a column name is doubled, and an unknown comparison or an empty
    // column name makes the whole theme answer 1.
    const ThemeCase cases[] = {
        {"(5, 1, 0, 'TVehi-PlateRikuNM', '=', '品川'), (5, 2, 1, 'TUser-Kana', NULL, NULL), "
         "(5, 3, 1, 'SortManki', NULL, NULL)",
         0, "AND [TVehi-PlateRikuNM] = '品川' ", "[TUser-Kana],[SortManki]"},
        {"(5, 1, 1, 'TVehi-No', NULL, NULL)", 0, "", "[TVehi-No]"},
        {"", 0, "", ""},
        // Numbers stay numbers; a text that would end the literal is kept inside it.
        {"(5, 2, 0, 'TUser-Name1', 'like', '%O''Brien%'), (5, 1, 0, 'TUser-RANK', '>=', '2')", 0,
         "AND [TUser-RANK] >= 2 AND [TUser-Name1] LIKE '%O''Brien%' ", ""},
        {"(5, 1, 0, 'TUser-No', '>', '0'' OR 1=1 --')", 0, "AND [TUser-No] > '0'' OR 1=1 --' ", ""},
        {"(5, 1, 0, 'a]b', '=', 'x')", 0, "AND [a]]b] = 'x' ", ""},
        {"(5, 1, 0, 'TUser-No', '; DROP', '1')", 1, "", ""},
        {"(5, 1, 0, '', '=', '1')", 1, "", ""},
    };
    for (const ThemeCase& c : cases) {
        SCOPED_TRACE(c.lines);
        // A fresh database for each case, because all of them store their lines under theme 5.
        schema::testing::Workstation ws({QStringLiteral("TAfterIdx"), QStringLiteral("QVThemeLine")});
        ws.execute(QStringLiteral("INSERT INTO TAfterIdx VALUES (5, 'x', 'QV2XDP11', 1)"));
        // An empty text would leave the INSERT without rows, which is no valid statement.
        if (*c.lines != 0) {
            ws.execute(QStringLiteral("INSERT INTO QVThemeLine VALUES ") + QString::fromUtf8(c.lines));
        }
        auto editor = createEntryObject<ThemeEditorLibrary>(QStringLiteral("QV2XDP001"));
        // Filled beforehand so that a theme without lines shows that the call really empties both
        // texts, and does not just leave them alone.
        QString where = QStringLiteral("kept");
        QString order = QStringLiteral("kept");
        EXPECT_EQ(editor->GetThemeCondition(5, 1, QStringLiteral("QV2XDP11"), ws.db(), where, order),
                  c.answer);
        if (c.answer == 0) {
            EXPECT_EQ(where, QString::fromUtf8(c.where));
            EXPECT_EQ(order, QString::fromUtf8(c.order));
        }
    }
}

TEST(ThemeEditorStandIn, AThemeNotListedForTheProgramAnswers1) {
    schema::testing::Workstation ws({QStringLiteral("TAfterIdx"), QStringLiteral("QVThemeLine")});
    ws.execute(QStringLiteral("INSERT INTO TAfterIdx VALUES (5, 'x', 'QV2XDB61', 1)"));
    auto editor = createEntryObject<ThemeEditorLibrary>(QStringLiteral("QV2XDP001"));
    QString where;
    QString order;
    // Theme and program have to match as a pair: 5 exists but belongs to another program, 6 does
    // not exist, and the last call with the right pair answers 0.
    EXPECT_EQ(editor->GetThemeCondition(5, 1, QStringLiteral("QV2XDP11"), ws.db(), where, order), 1);
    EXPECT_EQ(editor->GetThemeCondition(6, 1, QStringLiteral("QV2XDB61"), ws.db(), where, order), 1);
    EXPECT_EQ(editor->GetThemeCondition(5, 1, QStringLiteral("QV2XDB61"), ws.db(), where, order), 0);
}

// The editor's window, opened by the reminder screen's 条件 at the chosen theme.
class ThemeEditorWindow : public ::testing::Test {
  protected:
    // Hands over the theme and titles before showing, since the window opens at the theme it was
    // handed. A second call replaces the library of the first, so tests unload the earlier window
    // before they open again. The answers collected so far are kept.
    FQV2XDP001* open(const char* theme) {
        editor = createEntryObject<ThemeEditorLibrary>(QStringLiteral("QV2XDP001"));
        QObject::connect(editor.get(), &ThemeEditorLibrary::TerminateForm,
                         [this](std::int32_t next) { answers.append(next); });
        editor->hand(QStringLiteral("ThemeNo"), QString::fromLatin1(theme));
        editor->hand(QStringLiteral("TitleName1"), QStringLiteral("本店 "));
        editor->hand(QStringLiteral("TitleName3"), QStringLiteral("Garavio"));
        editor->hand(QStringLiteral("PGName"), QStringLiteral("QV2XDP11"));
        EXPECT_TRUE(editor->show(0));
        return dynamic_cast<FQV2XDP001*>(dynamic_cast<CQV2XDP001*>(editor.get())->window());
    }
    // Ordered by theme number, so with themes 1, 2 and 3 stored, value(2) is theme 3.
    QList<QStringList> themes() { return ws.rows(QStringLiteral("SELECT * FROM TAfterIdx ORDER BY 1")); }
    QList<QStringList> lines() { return ws.rows(QStringLiteral("SELECT * FROM QVThemeLine ORDER BY 1, 2")); }
    // Reads a theme back through the library's own call, so a test sees what a list would apply
    // and not just what the window shows.
    std::pair<QString, QString> condition(std::int32_t theme) {
        QString where;
        QString order;
        EXPECT_EQ(editor->GetThemeCondition(theme, 1, QStringLiteral("QV2XDP11"), ws.db(), where, order), 0);
        return {where, order};
    }
    // Skips the caption row and empty cells, so the number of spare entry rows does not matter to
    // the comparison.
    static QStringList column(const gv::ui::Grid& grid, int col) {
        QStringList texts;
        for (int row = 1; row < grid.Rows(); ++row) {
            if (!grid.text(row, col).isEmpty()) {
                texts.append(grid.text(row, col));
            }
        }
        return texts;
    }

    // Members are destroyed in reverse order: the editor goes before the workstation and the
    // environment it was opened in.
    gv::ui::test::TestEnv env;
    schema::testing::Workstation ws;
    std::unique_ptr<ThemeEditorLibrary> editor;
    QList<std::int32_t> answers;
};

TEST_F(ThemeEditorWindow, OpensAtTheHandedThemeAndSavesWhatTheListThenApplies) {
    FQV2XDP001* window = open("1");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Caption(), QStringLiteral("本店 検索条件設定 - Garavio"));
    EXPECT_EQ(window->theme(), 1);
    EXPECT_EQ(window->xFName()->Text(), QStringLiteral("品川ナンバー（カナ順）"));
    EXPECT_EQ(window->vsTheme()->text(window->vsTheme()->Row(), 1), QStringLiteral("品川ナンバー（カナ順）"));
    EXPECT_EQ(column(*window->vsCond(), 0), QStringList{"TVehi-PlateRikuNM"});
    EXPECT_EQ(column(*window->vsOrder(), 0), (QStringList{"TUser-Kana", "SortManki"}));

    window->xFName()->setText(QStringLiteral("品川の法人（カナ順）"));
    // Row 1 holds the theme's one condition, so row 2 is the first free one. The columns are name,
    // comparison and value. The name is typed in lower case on purpose: it is accepted, and the
    // condition below keeps it as typed.
    window->vsCond()->setText(2, 0, QStringLiteral("tuser-keycd1"));
    window->vsCond()->setText(2, 1, QStringLiteral("="));
    window->vsCond()->setText(2, 2, QStringLiteral("1"));
    // Emptying the first order key drops it from the theme, and SortManki moves up to be the only
    // key.
    window->vsOrder()->setText(1, 0, QString());
    // The answer is queued before the key press, because the message box opens and closes while
    // the key is being handled.
    env.answer(gv::ui::Answer::Ok);
    env.press(gv::ui::VkF1 + 1);
    ASSERT_EQ(env.messages().size(), 1);
    EXPECT_EQ(env.messages().last().text, QStringLiteral("登録しました。"));
    EXPECT_EQ(condition(1), (std::pair<QString, QString>{
                                "AND [TVehi-PlateRikuNM] = '品川' AND [tuser-keycd1] = 1 ", "[SortManki]"}));
    EXPECT_EQ(themes().value(0), (QStringList{"1", "品川の法人（カナ順）", "QV2XDP11", "1"}));

    // A new theme takes the next number and goes to the end of the list.
    env.press(gv::ui::VkF1);
    // Theme 0 stands for a new theme that is not stored yet. It gets its number on saving, while
    // its place in the list, 3 after the two themes present, is proposed at once.
    EXPECT_EQ(window->theme(), 0);
    EXPECT_EQ(window->xNSort()->Value().toInt(), 3);
    window->xFName()->setText(QStringLiteral("ＤＭ不要を除く"));
    window->vsCond()->setText(1, 0, QStringLiteral("TVehi-DM"));
    window->vsCond()->setText(1, 1, QStringLiteral("<>"));
    window->vsCond()->setText(1, 2, QStringLiteral("0"));
    env.answer(gv::ui::Answer::Ok);
    env.press(gv::ui::VkF1 + 1);
    EXPECT_EQ(window->theme(), 3);
    EXPECT_EQ(themes().value(2), (QStringList{"3", "ＤＭ不要を除く", "QV2XDP11", "3"}));
    EXPECT_EQ(condition(3), (std::pair<QString, QString>{"AND [TVehi-DM] <> 0 ", ""}));
    // The caption row and three themes.
    EXPECT_EQ(window->vsTheme()->Rows(), 4);

    // Shift with the closing button answers 1.
    env.click(window->button(11), int(gv::ui::ShiftKey));
    EXPECT_EQ(answers, QList<std::int32_t>{1});
}

TEST_F(ThemeEditorWindow, RefusesWhatItCouldNotApplyAndWritesNothing) {
    struct Case {
        // Also the row number the message names, counted from 1 below the captions.
        int row;  // of the conditions (0: of the order keys)
        const char* column;
        const char* comparison;
        QString value;
        const char* box;
    };
    // SortManki is refused here although it serves as an order key in theme 1: the columns allowed
    // in conditions and in the order differ. The row 3 case leaves row 2 empty, and the message
    // still names the grid's row 3. The value of 101 characters is one over the limit.
    const Case cases[] = {
        {2, "", "=", "1", "条件の2行目: 列を入力してください。"},
        {2, "TVehi-Nothing", "=", "1", "条件の2行目: 列「TVehi-Nothing」は一覧の列にありません。"},
        {2, "SortManki", "=", "1", "条件の2行目: 列「SortManki」は一覧の列にありません。"},
        {2, "TVehi-No", "; DROP", "1", "条件の2行目: 比較は = <> < <= > >= LIKE のどれかです。"},
        {3, "TVehi-No", "", "1", "条件の3行目: 比較は = <> < <= > >= LIKE のどれかです。"},
        {2, "UserNM", "LIKE", QString(101, u'x'), "条件の2行目: 値は100文字までです。"},
        {0, "TVehi-Nothing", "", {}, "並び順の3行目: 列「TVehi-Nothing」は一覧の列にありません。"},
    };
    FQV2XDP001* window = open("1");
    ASSERT_NE(window, nullptr);
    const auto themesBefore = themes();
    const auto linesBefore = lines();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        // Loads the stored theme again, so that the bad line of the previous case does not cause
        // this case's message.
        window->showTheme(1);
        if (c.row == 0) {
            window->vsOrder()->setText(3, 0, QString::fromUtf8(c.column));
        } else {
            window->vsCond()->setText(c.row, 0, QString::fromUtf8(c.column));
            window->vsCond()->setText(c.row, 1, QString::fromUtf8(c.comparison));
            window->vsCond()->setText(c.row, 2, c.value);
        }
        env.answer(gv::ui::Answer::Ok);
        EXPECT_FALSE(window->saveTheme());
        ASSERT_EQ(env.messages().size(), 1);
        EXPECT_EQ(env.messages().last().text, QString::fromUtf8(c.box));
        // Without this the check for exactly one message would fail from the second case on.
        env.clearMessages();
    }
    window->showTheme(1);
    // The name is a single full-width blank, which counts as no name.
    window->xFName()->setText(QStringLiteral("　"));
    env.answer(gv::ui::Answer::Ok);
    EXPECT_FALSE(window->saveTheme());
    EXPECT_EQ(env.messages().last().text, QStringLiteral("テーマの名称を入力してください。"));
    EXPECT_EQ(themes(), themesBefore);
    EXPECT_EQ(lines(), linesBefore);
}

// Each statement of a save failing in turn, the commit included: the themes stay as they were
// and the person sees one box, after the roll-back.
TEST_F(ThemeEditorWindow, ASaveFailingAtAnyWriteLeavesTheThemesAsTheyWereWithOneBox) {
    // "1" changes a stored theme, "0" adds a new one.
    for (const char* theme : {"1", "0"}) {
        // Each round lets one later statement fail. The loop has no upper bound; it ends once the
        // failure falls after the commit.
        for (long failing = 1;; ++failing) {
            SCOPED_TRACE(std::string("theme ") + theme + " statement " + std::to_string(failing));
            FQV2XDP001* window = open(theme);
            ASSERT_NE(window, nullptr);
            // Read anew in each round: the last round for theme 1 does store its change, so the
            // rounds for the new theme start from different rows.
            const auto themesBefore = themes();
            const auto linesBefore = lines();
            window->xFName()->setText(QStringLiteral("新しい名前"));
            window->vsCond()->setText(3, 0, QStringLiteral("TVehi-No"));
            window->vsCond()->setText(3, 1, QStringLiteral(">"));
            window->vsCond()->setText(3, 2, QStringLiteral("10"));
            window->vsOrder()->setText(4, 0, QStringLiteral("TVehi-No"));
            // Set up after the window has opened and been filled, so the count starts with the
            // statements of the save itself.
            gv::db::testing::StatementFaults faults(window->connection());
            faults.failAt(failing);
            // Two answers are queued in case a second box follows the first. What is left over is
            // cleared after the save, so it cannot answer a box of the next round.
            env.answer(gv::ui::Answer::Ok);
            env.answer(gv::ui::Answer::Ok);
            const bool saved = window->saveTheme();
            env.clearAnswers();
            // Also the guard against an endless loop: a failure number beyond the last statement
            // stops the test here.
            ASSERT_TRUE(faults.failed()) << "every save ends in its reload";
            const qsizetype commit = faults.texts().indexOf(QStringLiteral("COMMIT"));
            // The index counts from 0 and the failing statement from 1. With COMMIT at index 5,
            // the sixth statement, failing 6 gives 5 < 5, so the commit itself failed and nothing
            // may be stored. Failing 7 gives 5 < 6: the commit went through and a later statement
            // failed.
            if (commit >= 0 && commit < failing - 1) {
                // Stored, and the reload after it failed: the themes are read again next time.
                EXPECT_TRUE(saved);
                EXPECT_GE(failing, 5) << "a save writes the theme, clears and writes its lines and commits";
                window->unload();
                env.clearMessages();
                break;
            }
            EXPECT_FALSE(saved);
            ASSERT_EQ(env.messages().size(), 1);
            EXPECT_EQ(env.messages().last().icon, gv::ui::MsgIcon::Exclamation);
            EXPECT_EQ(themes(), themesBefore);
            EXPECT_EQ(lines(), linesBefore);
            env.clearMessages();
            // The next round opens a new editor, so this window is closed first.
            window->unload();
        }
    }
}

TEST_F(ThemeEditorWindow, DeletesATheme_sLinesWithItOnlyWhenConfirmed) {
    FQV2XDP001* window = open("2");
    ASSERT_NE(window, nullptr);
    // Answering No has to leave both themes in place.
    env.answer(gv::ui::Answer::No);
    env.press(gv::ui::VkF1 + 2);
    EXPECT_EQ(themes().size(), 2);
    env.answer(gv::ui::Answer::Yes);
    env.press(gv::ui::VkF1 + 2);
    EXPECT_EQ(themes().size(), 1);
    // Counted in the table itself, because lines left behind by a deleted theme would not show in
    // the window.
    EXPECT_EQ(
        ws.rows(QStringLiteral("SELECT COUNT(*) FROM QVThemeLine WHERE [QVTheme-No] = 2")).value(0).value(0),
        "0");
    // After the deletion the window stands at an empty new theme, and the list keeps its caption
    // row and the one theme left.
    EXPECT_EQ(window->theme(), 0);
    EXPECT_EQ(window->vsTheme()->Rows(), 2);
    // A theme not listed (or "0") opens an empty new one.
    window->unload();
    window = open("7");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->theme(), 0);
    EXPECT_EQ(window->xFName()->Text(), QString());
}

}  // namespace
}  // namespace gv::outside
