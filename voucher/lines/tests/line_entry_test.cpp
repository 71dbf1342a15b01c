#include <gtest/gtest.h>

#include <QStringList>

#include "outside/testing/scoped_entry_class.h"
#include "platform/testsupport/case_name.h"
#include "platform/ui/grid.h"
#include "platform/values/currency.h"
#include "platform/values/vb.h"
#include "voucher/fqv2xd122.h"
#include "voucher/lines/line_grid.h"
#include "voucher/lines/tests/lines_fixture.h"
#include "voucher/lines/tests/scripted_selection_library.h"
#include "voucher/record_values.h"

namespace garavio::voucher {
namespace {

// The code commit asks the selection library; here it never answers, so what is checked is
// the commit alone.
class LineEntry : public EditedLines {
  protected:
    // The library the form still holds goes before the script it writes to.
    void TearDown() override { form->gclsQV2XCSEL.reset(); }
    ScriptedSelectionLibrary::Script script{.answers = false};
    gv::outside::test::ScopedEntryClass library{
        QStringLiteral("QV2XD123"), [this] { return std::make_unique<ScriptedSelectionLibrary>(script); }};
};

TEST_F(LineEntry, KindTextFollowsTheKindValue) {
    putLine(2, 1);
    putCell(2, 1, QStringLiteral("部品"), 1);
    rules().vsDenpyo_AfterEdit(2, 1);
    EXPECT_EQ(lines().text(2, 1), QStringLiteral("作業"));
    // The work-group line's kind 0 has no text of its own to follow.
    putCell(1, 1, QStringLiteral("集計"), 0);
    rules().vsDenpyo_AfterEdit(1, 1);
    EXPECT_EQ(lines().text(1, 1), QStringLiteral("集計"));
}

TEST_F(LineEntry, CodeCommit) {
    struct Case {
        QString typed;
        QVariant committed;
        QString text;   // the cell's text after the commit
        QVariant data;  // its data value after the commit
    };
    const Case cases[] = {
        {QStringLiteral("000123"), 123, QStringLiteral("000123"), 123},  // the same code
        {QStringLiteral("0123"), 124, QStringLiteral("0123"), QStringLiteral("0123")},
        {QStringLiteral("123456789"), 0, QStringLiteral("0"), 0},  // too long
        {QStringLiteral("123456789"), 77, QStringLiteral("77"), 77},
        {QStringLiteral("12a"), 77, QStringLiteral("77"), 77},  // no number
        {QStringLiteral("12345678"), 77, QStringLiteral("12345678"), QStringLiteral("12345678")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        putLine(2, 1);
        putCell(2, 2, gv::vb::cstr(c.committed), c.committed);
        edit(2, 2, c.typed);
        EXPECT_EQ(lines().text(2, 2), c.text);
        EXPECT_EQ(gv::vb::cstr(lines().data(2, 2)), gv::vb::cstr(c.data));
    }
}

TEST_F(LineEntry, RemovingTheCodeClearsTheCodesTagAndMarkButKeepsTheLine) {
    putLine(2, 2);
    putCell(2, 2, QStringLiteral("5001"), 5001);
    putCell(2, 3, QStringLiteral("1"), 1);
    putCell(2, 4, QStringLiteral("2"), 2);
    putCell(2, 5, QStringLiteral("ｵｲﾙﾌｨﾙﾀ"), QStringLiteral("ｵｲﾙﾌｨﾙﾀ"));
    putCell(2, 11, QStringLiteral("1200"), QStringLiteral("1200"));
    lines().setRowData(2, QStringLiteral("5001"));
    lines().setCellBackColor(2, 2, 0x80FF80);
    edit(2, 2, QString());
    for (int col = 2; col <= 4; ++col) {
        EXPECT_EQ(lines().text(2, col), QString()) << col;
        EXPECT_EQ(gv::vb::clng(lines().data(2, col)), 0) << col;
    }
    EXPECT_EQ(lines().RowData(2).toString(), QString());
    EXPECT_EQ(lines().cellBackColor(2, 2), 0u);
    EXPECT_EQ(lines().text(2, 5), QStringLiteral("ｵｲﾙﾌｨﾙﾀ"));
    EXPECT_EQ(lines().text(2, 11), QStringLiteral("1200"));
}

TEST_F(LineEntry, NameIsCutToTheFieldsBytesFromItsEnd) {
    lines().setColData(5, 60);
    putLine(2, 1);
    const QString fits = QStringLiteral("  オイル交換 ");
    const struct {
        QString typed;
        QString kept;
    } cases[] = {
        {QString(40, QChar(u'作')), QString(30, QChar(u'作'))},
        {QString(61, QChar(u'a')), QString(60, QChar(u'a'))},
        {QStringLiteral("ｴﾝｼﾞﾝｵｲﾙ") + QString(30, QChar(u'油')),
         QStringLiteral("ｴﾝｼﾞﾝｵｲﾙ") + QString(26, QChar(u'油'))},
        {fits, fits},
    };
    for (const auto& c : cases) {
        edit(2, 5, c.typed);
        EXPECT_EQ(lines().text(2, 5), c.kept);
    }
}

// The bracket marks of rows 2 onwards before and after the commit of one row's mark.
struct BracketCase {
    const char* what;
    QStringList before;
    int row;
    QString typed;
    QStringList after;
};

class BracketMark : public EditedLines, public ::testing::WithParamInterface<BracketCase> {};

TEST_P(BracketMark, RemovingAMarkDissolvesItsGroup) {
    const BracketCase& c = GetParam();
    for (int i = 0; i < c.before.size(); ++i) {
        putLine(2 + i, 1);
        putCell(2 + i, 8, c.before[i], c.before[i]);
    }
    edit(c.row, 8, c.typed);
    QStringList after;
    for (int i = 0; i < c.before.size(); ++i) {
        after << lines().text(2 + i, 8);
        // Every cleared mark loses its value too; the edited row keeps what it had.
        if (2 + i != c.row) {
            EXPECT_EQ(gv::vb::cstr(lines().data(2 + i, 8)), lines().text(2 + i, 8)) << 2 + i;
        }
    }
    EXPECT_EQ(after, c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BracketMark,
    ::testing::Values(
        // The first mark removed: the rest of its group below goes, the next group stays.
        BracketCase{"first mark removed", {F, I, I, L, F, L}, 2, N, {N, N, N, N, F, L}},
        // An inner mark: the whole group goes, up and down.
        BracketCase{"inner mark removed", {N, F, I, I, L, N}, 5, N, {N, N, N, N, N, N}},
        // The last mark without a first above: every inner mark up to row 2.
        BracketCase{"last mark without a first", {I, I, L, F, L}, 4, N, {N, N, N, F, L}},
        // The last mark stops at the last mark of the group above.
        BracketCase{"last mark stops at the group above", {F, L, I, I, L}, 6, N, {F, L, N, N, N}},
        // Any other text brings the mark back; a mark typed in stays.
        BracketCase{"other text in a group", {F, I, L}, 3, QStringLiteral("x"), {F, I, L}},
        BracketCase{"other text outside groups", {N, N, N}, 3, QStringLiteral("x"), {N, N, N}},
        BracketCase{"mark typed in", {N, N, N}, 3, F, {N, F, N}}),
    gv::test::CaseName());

TEST_F(LineEntry, RemovedMarkStaysInTheEditedLinesValue) {
    putLine(2, 1);
    putCell(2, 8, F, F);
    putLine(3, 1);
    putCell(3, 8, L, L);
    edit(2, 8, N);
    EXPECT_EQ(lines().text(2, 8), N);
    EXPECT_EQ(gv::vb::cstr(lines().data(2, 8)), F);
    EXPECT_EQ(lines().text(3, 8), N);
}

TEST_F(LineEntry, PendingAmountComesFromTheGivenLineWhichIsUnlinked) {
    keyPendingColumns();
    putLine(2, 1);
    putLine(3, 1);
    const int amount = lines().ColIndex(QStringLiteral("TDenAft-Kingaku"));
    const int voucher = lines().ColIndex(QStringLiteral("TDenAft-DenNo"));
    const int sequence = lines().ColIndex(QStringLiteral("TDenAft-ASeq"));
    for (int row : {2, 3}) {
        putCell(row, amount, QStringLiteral("12000"), QStringLiteral("12000"));
        putCell(row, voucher, QStringLiteral("55"), QStringLiteral("55"));
        putCell(row, sequence, QStringLiteral("4"), QStringLiteral("4"));
    }
    lines().select(2, 5);
    gv::Currency pending;
    rules().AftAmount_Calc(3, pending);
    EXPECT_EQ(pending, gv::Currency::fromLong(12000));
    EXPECT_EQ(lines().text(3, sequence), QStringLiteral("0"));
    EXPECT_EQ(gv::vb::clng(lines().data(3, amount)), 0);
    EXPECT_EQ(lines().text(3, voucher), QStringLiteral("55"));
    EXPECT_EQ(lines().text(2, sequence), QStringLiteral("4"));  // the current line keeps its link

    putCell(2, amount, QString(), QVariant());
    rules().AftAmount_Calc(2, pending);
    EXPECT_EQ(pending, gv::Currency());
}

}  // namespace
}  // namespace garavio::voucher
