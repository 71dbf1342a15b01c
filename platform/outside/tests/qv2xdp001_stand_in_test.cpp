// The search-theme editor's stand-in: a theme's condition is made from its lines with quoted
// literals and checked comparisons; an unknown theme or a line it cannot make answers 1.
#include <gtest/gtest.h>

#include "platform/outside/cqv2xdp001.h"
#include "platform/outside/entry_registry.h"
#include "schema/testing/workstation.h"

namespace gv::outside {
namespace {

struct ThemeCase {
    const char* lines;  // VALUES rows of QVThemeLine for theme 5 (none when empty)
    // What GetThemeCondition must return: 0 for a condition made, 1 for a refusal.
    std::int32_t answer;
    const char* where;
    const char* order;
};

TEST(ThemeEditorStandIn, MakesATheme_sConditionAndOrderFromItsLines) {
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
        // Made anew for each case, as each one inserts theme 5 again.
        schema::testing::Workstation ws({QStringLiteral("TAfterIdx"), QStringLiteral("QVThemeLine")});
        ws.execute(QStringLiteral("INSERT INTO TAfterIdx VALUES (5, 'x', 'QV2XDP11', 1)"));
        // VALUES without a row is not valid SQL, so a theme without lines skips the insert.
        if (*c.lines != 0) {
            ws.execute(QStringLiteral("INSERT INTO QVThemeLine VALUES ") + QString::fromUtf8(c.lines));
        }
        auto editor = createEntryObject<ThemeEditorLibrary>(QStringLiteral("QV2XDP001"));
        // Starting from "kept" shows that a 0 answer overwrites both texts even when the result is
        // empty, as for the theme without lines.
        QString where = QStringLiteral("kept");
        QString order = QStringLiteral("kept");
        EXPECT_EQ(editor->GetThemeCondition(5, 1, QStringLiteral("QV2XDP11"), ws.db(), where, order),
                  c.answer);
        // After a refusal the two texts are not compared, so the empty strings in those cases
        // promise nothing about them.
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
    EXPECT_EQ(editor->GetThemeCondition(5, 1, QStringLiteral("QV2XDP11"), ws.db(), where, order), 1);
    EXPECT_EQ(editor->GetThemeCondition(6, 1, QStringLiteral("QV2XDB61"), ws.db(), where, order), 1);
    // The same theme, still without lines, answers 0 for its own program, so the first 1 above
    // comes from the program name and not from the missing lines.
    EXPECT_EQ(editor->GetThemeCondition(5, 1, QStringLiteral("QV2XDB61"), ws.db(), where, order), 0);
}

}  // namespace
}  // namespace gv::outside
