// The postcard, label and envelope output's stand-in: created by name, handed the reminder
// list, it lists under the kind asked for the rows marked ○ as they stand when it shows.
#include <gtest/gtest.h>

#include "outside/cqv2xdph51.h"
#include "outside/entry_registry.h"
#include "outside/fqv2xdph51.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"
#include "platform/ui/testing/test_env.h"
#include "platform/values/run_time_error.h"

namespace gv::outside {
namespace {

// A reminder list as the screen leaves it: the caption row, three listed rows (the second
// marked ×, the third with a two-line name and address) and a spare row.
void fillList(gv::ui::Grid& list) {
    // The output finds its columns by these keys, not by position: the tests below rename some of
    // them and expect a different result from the same cells.
    const QStringList keys = {QStringLiteral("TVehi-DM"),
                              QStringLiteral("UserNM"),
                              QStringLiteral("TUser-Post"),
                              QStringLiteral("UserJusho"),
                              QStringLiteral("TVehi-PlateRikuNM"),
                              QStringLiteral("SM_GGEE"),
                              QStringLiteral("SM_MM"),
                              QStringLiteral("SM_DD")};
    list.setCols(int(keys.size()));
    // The caption row, three listed rows and the spare one, which stays without a mark.
    list.setRows(5);
    for (int col = 0; col < keys.size(); ++col) {
        list.setColKey(col, keys[col]);
    }
    const auto put = [&list](int row, const QStringList& texts) {
        for (int col = 0; col < texts.size(); ++col) {
            list.setText(row, col, texts[col]);
        }
        list.setData(row, 1, texts.value(1));
    };
    put(1, {"○", "田中 一郎", "140-0001", "東京都品川区北品川2-7-1", "品川 300 た 5101", "令和8年", "1月",
            "15日"});
    put(2, {"×", "佐々木 美咲", "179-0085", "東京都練馬区早宮1-4-20", "練馬 530 と 5305", "令和8年", "1月",
            "20日"});
    // The line breaks in the name and the address are expected as single blanks in the output,
    // where a row has to stay on one line.
    put(3, {"○", "有限会社 大井モータース\r\n車両管理課", "140-0011", "東京都品川区東大井5\r\n2-9",
            "品川 400 つ 5203", "令和8年", "1月", "25日"});
}

// Takes in the caption row as well, so one comparison covers captions, row order, row count and
// every cell.
QStringList rowsOf(const gv::ui::Grid& grid) {
    QStringList rows;
    for (int row = 0; row < grid.Rows(); ++row) {
        QStringList cells;
        for (int col = 0; col < grid.Cols(); ++col) {
            cells.append(grid.text(row, col));
        }
        rows.append(cells.join(u'|'));
    }
    return rows;
}

TEST(MailOutputStandIn, ListsTheRowsMarkedAsTheyStandWhenItShowsUnderTheKindAskedFor) {
    gv::ui::test::TestEnv env;
    gv::ui::Form screen(QStringLiteral("FQV2XDP11"));
    gv::ui::Grid list;
    fillList(list);
    struct Case {
        std::int32_t kind;
        const char* name;
    };
    // The name is expected both in the window's caption and at the start of the note above the
    // list.
    for (const Case c :
         {Case{44, "車検はがき"}, Case{45, "点検はがき"}, Case{5, "DMラベル"}, Case{6, "封筒"}}) {
        SCOPED_TRACE(c.kind);
        // Made anew for each kind, while the screen and the list are shared by all four rounds.
        auto output = createEntryObject<HandOffLibrary>(QStringLiteral("QV2XDPH51"));
        QList<std::int32_t> answers;
        QObject::connect(output.get(), &HandOffLibrary::TerminateForm,
                         [&answers](std::int32_t next) { answers.append(next); });
        output->hand(QStringLiteral("OwnerForm"), QVariant::fromValue<QObject*>(&screen));
        output->hand(QStringLiteral("List"), QVariant::fromValue<QObject*>(&list));
        output->hand(QStringLiteral("TitleName1"), QStringLiteral("本店 "));
        output->hand(QStringLiteral("TitleName3"), QStringLiteral("Garavio"));
        output->hand(QStringLiteral("ID"), 7);
        output->hand(QStringLiteral("PGName"), QStringLiteral("QV2XDP11"));
        output->hand(QStringLiteral("BCODE"), 1);
        output->hand(QStringLiteral("CallerOption"), 1);
        // Marks changed after the hand-off count: the library reads the list itself.
        list.setText(2, 0, QStringLiteral("○"));
        // Row 2 was marked after the list had been handed over, so three rows are expected and not
        // the two marked at first.
        ASSERT_TRUE(output->show(c.kind));
        auto* window = dynamic_cast<FQV2XDPH51*>(dynamic_cast<CQV2XDPH51*>(output.get())->window());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->Caption(), QStringLiteral("本店 %1 - Garavio").arg(QString::fromUtf8(c.name)));
        EXPECT_TRUE(window->xLNote()->Caption().startsWith(
            QStringLiteral("%1: ○ の 3 件").arg(QString::fromUtf8(c.name))))
            << window->xLNote()->Caption().toStdString();
        EXPECT_EQ(
            rowsOf(*window->vsOut()),
            (QStringList{"氏名|郵便番号|住所|ナンバー|満期",
                         "田中 一郎|140-0001|東京都品川区北品川2-7-1|品川 300 た 5101|令和8年1月15日",
                         "佐々木 美咲|179-0085|東京都練馬区早宮1-4-20|練馬 530 と 5305|令和8年1月20日",
                         "有限会社 大井モータース 車両管理課|140-0011|東京都品川区東大井5 2-9|品川 400 つ "
                         "5203|令和8年1月25日"}));
        // The list was the second member handed over, and a grid is described by its size instead
        // of its contents.
        EXPECT_EQ(window->vsHanded()->text(2, 1), QStringLiteral("グリッド  (5 行 × 8 列)"));
        // Puts the mark back, so that the next round again starts with row 2 unmarked and proves
        // the late change.
        list.setText(2, 0, QStringLiteral("×"));
        // Kind 44 closes with Shift and expects 1, the other kinds close without it and expect 0.
        env.click(window->button(11), c.kind == 44 ? int(gv::ui::ShiftKey) : 0);
        EXPECT_EQ(answers, QList<std::int32_t>{c.kind == 44 ? 1 : 0});
    }
}

TEST(MailOutputStandIn, TheCheckListShowsItsCheckDateAndAListWithoutMarksNoRow) {
    gv::ui::test::TestEnv env;
    gv::ui::Grid list;
    fillList(list);
    // Turns SM_GGEE, SM_MM and SM_DD into TM_GGEE, TM_MM and TM_DD. The cells keep their texts, so
    // the due date below can come only from the renamed columns.
    for (int col : {5, 6, 7}) {
        list.setColKey(col, list.ColKey(col).replace(QStringLiteral("SM_"), QStringLiteral("TM_")));
    }
    auto output = createEntryObject<HandOffLibrary>(QStringLiteral("QV2XDPH51"));
    output->hand(QStringLiteral("List"), QVariant::fromValue<QObject*>(&list));
    output->show(45);
    auto* window = dynamic_cast<FQV2XDPH51*>(dynamic_cast<CQV2XDPH51*>(output.get())->window());
    ASSERT_NE(window, nullptr);
    // The caption row and the two rows marked ○; row 2 keeps its ×.
    ASSERT_EQ(window->vsOut()->Rows(), 3);
    EXPECT_EQ(window->vsOut()->text(1, 4), QStringLiteral("令和8年1月15日"));
    // The same library is shown a second time below, so its first window is closed before that.
    window->unload();

    // With the key changed, no column is known as the mark. The output then lists no row at all,
    // instead of listing every row.
    list.setColKey(0, QStringLiteral("DM"));
    output->show(99);
    window = dynamic_cast<FQV2XDPH51*>(dynamic_cast<CQV2XDPH51*>(output.get())->window());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->vsOut()->Rows(), 1);
    // A kind without a name is shown by its number. No titles were handed over here, so nothing
    // stands before it or after the dash.
    EXPECT_EQ(window->Caption(), QStringLiteral("出力種別 99 - "));
    window->unload();
}

TEST(MailOutputStandIn, AMemberItDoesNotHaveRaises438) {
    auto output = createEntryObject<HandOffLibrary>(QStringLiteral("QV2XDPH51"));
    try {
        // Raises inside the call, so the next line is reached only if the unknown name was
        // accepted.
        output->hand(QStringLiteral("VehiNo"), 3);
        ADD_FAILURE() << "VehiNo was taken";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.number(), 438);
    }
}

}  // namespace
}  // namespace gv::outside
