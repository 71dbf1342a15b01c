/*
 * Edits the stored themes of one list program: the name, the place in the list, the conditions and
 * the sort keys. The head of a theme is a row of TAfterIdx and its conditions and keys are
 * numbered rows of QVThemeLine. start() must come first, as it sets the program the head queries
 * filter by and opens the database. Saving and deleting run their statements through write() as
 * one transaction, then refresh() reads the window again from the tables. theme_ is 0 for a new
 * theme and so decides between insert and update, while loading_ silences the list's row event
 * when code moves the row.
 */
#include "outside/fqv2xdp001.h"

#include <QScopedValueRollback>

#include "foundation/ctrace.h"
#include "outside/reminder_view.h"
#include "platform/db/recordset.h"
#include "platform/suite/db_access.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/env.h"
#include "platform/ui/field.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/num.h"
#include "platform/values/run_time_error.h"
#include "platform/values/vb.h"

namespace gv::outside {

using gv::ui::kind;

namespace {

// The number after each name is its index, with -1 for the controls looked up by name alone. The
// constructor wires buttons 0 to 2 and start() disables them by these indexes, so a change here
// must be made there as well.
constexpr gv::ui::ControlDesign kXdp001Controls[] = {
    {kind<gv::ui::Label>, u"xLCaption", 0, {120, 120, 3600, 300}, {}, u"テーマ一覧"},
    {kind<gv::ui::Grid>, u"vsTheme", -1, {120, 450, 3600, 6270}},
    {kind<gv::ui::Label>, u"xLCaption", 1, {3960, 450, 1080, 330}, {}, u"番号"},
    {kind<gv::ui::Label>, u"xLNo", -1, {5100, 450, 1500, 330}},
    {kind<gv::ui::Label>, u"xLCaption", 2, {3960, 870, 1080, 330}, {}, u"名称"},
    {kind<gv::ui::Field>, u"xFName", -1, {5100, 870, 5400, 330}},
    {kind<gv::ui::Label>, u"xLCaption", 3, {3960, 1290, 1080, 330}, {}, u"表示順"},
    {kind<gv::ui::Num>, u"xNSort", -1, {5100, 1290, 1200, 330}},
    {kind<gv::ui::Label>, u"xLCaption", 4, {3960, 1740, 7920, 300}, {}, u"条件（一覧の列・比較・値）"},
    {kind<gv::ui::Grid>, u"vsCond", -1, {3960, 2070, 7920, 2850}},
    {kind<gv::ui::Label>, u"xLCaption", 5, {3960, 5010, 7920, 300}, {}, u"並び順（一覧の列、上から順に）"},
    {kind<gv::ui::Grid>, u"vsOrder", -1, {3960, 5340, 7920, 1380}},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 0, {120, 6900, 1200, 450}, {}, u"新規"},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 1, {1380, 6900, 1200, 450}, {}, u"登録"},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 2, {2640, 6900, 1200, 450}, {}, u"削除"},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 11, {10680, 6900, 1200, 450}, {}, u"戻る"},
};
constexpr gv::ui::FormDesign kXdp001Design{12000, 7980, u"", {u"ＭＳ ゴシック", 9.75}, kXdp001Controls};

const QString kTrace = QStringLiteral("FQV2XDP001");
// The comparisons a condition may use (the theme's condition is made from these alone).
const QStringList kComparisons = {QStringLiteral("="),   QStringLiteral("<>"), QStringLiteral("<"),
                                  QStringLiteral("<="),  QStringLiteral(">"),  QStringLiteral(">="),
                                  QStringLiteral("LIKE")};
// A key of the list that is not a column of the view: the due date the list sorts by.
const QString kListSortKey = QStringLiteral("SortManki");

// The row count is that of the entry rows; the heading row is added on top. The widths are read by
// heading position, so both lists need the same length.
void setUpLines(gv::ui::Grid& grid, const QStringList& headings, int rows, const QList<int>& widths) {
    grid.setEditable(true);
    grid.setFixedCols(0);
    grid.setCols(int(headings.size()));
    grid.setRows(rows + 1);
    for (int col = 0; col < headings.size(); ++col) {
        grid.setText(0, col, headings[col]);
        grid.setColWidth(col, widths[col]);
    }
}

}  // namespace

FQV2XDP001::FQV2XDP001() : StandInForm(QStringLiteral("FQV2XDP001"), kXdp001Design) {
    const struct {
        int index;
        const char* key;
        std::function<void()> action;
    } commands[] = {
        {0, "VK_F1", [this] { showTheme(0); }},
        {1, "VK_F2", [this] { saveTheme(); }},
        {2, "VK_F3", [this] { deleteTheme(); }},
    };
    for (const auto& command : commands) {
        button(command.index)->setVKeyName(QString::fromLatin1(command.key));
        // The action is copied into the handler because the commands array ends with the
        // constructor, long before a click.
        button(command.index)->on(gv::ui::Ev::Click, [action = command.action](gv::ui::Event&) { action(); });
    }
    vsTheme()->setEditable(false);
    vsTheme()->setFixedCols(0);
    vsTheme()->setCols(2);
    vsTheme()->setRows(1);
    // Moving to a theme in the list, by mouse or key, shows it.
    vsTheme()->on(gv::ui::Ev::AfterRowColChange, [this](gv::ui::Event&) {
        const int row = vsTheme()->Row();
        // Without the loading_ test, showTheme() would set off itself again when it selects the
        // theme's row. Row 0 is the heading, which clearTheme() selects to mean that no theme is
        // chosen.
        if (!loading_ && row >= 1) {
            showTheme(gv::vb::clng(vsTheme()->data(row, 0)));
        }
    });
    // Twice the character limit leaves room for two bytes a character. Half-width text could then
    // be too long, so validate() counts the characters again.
    xFName()->setMaxLengthB(kNameLength * 2);
    xNSort()->setMaxValue(9999);
    setUpLines(*vsCond(), {QStringLiteral("列"), QStringLiteral("比較"), QStringLiteral("値")},
               kConditionRows, {2800, 1000, 3800});
    setUpLines(*vsOrder(), {QStringLiteral("列")}, kOrderRows, {7600});
}

gv::ui::Grid* FQV2XDP001::vsTheme() const {
    return item<gv::ui::Grid>(u"vsTheme");
}
gv::ui::Label* FQV2XDP001::xLNo() const {
    return item<gv::ui::Label>(u"xLNo");
}
gv::ui::Field* FQV2XDP001::xFName() const {
    return item<gv::ui::Field>(u"xFName");
}
gv::ui::Num* FQV2XDP001::xNSort() const {
    return item<gv::ui::Num>(u"xNSort");
}
gv::ui::Grid* FQV2XDP001::vsCond() const {
    return item<gv::ui::Grid>(u"vsCond");
}
gv::ui::Grid* FQV2XDP001::vsOrder() const {
    return item<gv::ui::Grid>(u"vsOrder");
}

// Callers use this before write() starts or after it has returned, so a box from here does not
// keep a transaction open.
void FQV2XDP001::message(const QString& text, bool information) {
    gv::ui::MsgBox box;
    box.text = text;
    box.title = Caption();
    box.icon = information ? gv::ui::MsgIcon::Information : gv::ui::MsgIcon::Exclamation;
    gv::ui::Env::get().messageBox(box);
}

void FQV2XDP001::start(const QString& program, std::int32_t theme) {
    program_ = program;
    if (!openDatabase()) {
        // Without a database the new, save and delete buttons are switched off and nothing is
        // read; the back button stays usable.
        for (int i : {0, 1, 2}) {
            button(i)->setEnabled(false);
        }
        return;
    }
    refresh(theme);
}

// The list is filled before the theme is shown, because showTheme() looks for the theme's row in
// it. A database error is logged and becomes false, which lets saveTheme() leave out its success
// message.
bool FQV2XDP001::refresh(std::int32_t theme) {
    garavio::Ctrace& trace = garavio::ctrace();
    garavio::Ctrace::Scope scope(trace, kTrace, QStringLiteral("ListThemes"));
    try {
        listThemes();
        showTheme(theme);
        return true;
    } catch (const gv::RunTimeError& error) {
        trace.TraceLogOut(error.number(), error.description(), true);
        return false;
    }
}

void FQV2XDP001::listThemes() {
    // The flag returns to its earlier value on every way out, including an exception from the
    // query.
    const QScopedValueRollback<bool> loading(loading_, true);
    gv::db::Recordset rows;
    rows.open(
        u"SELECT [TAfterIdx-No], [TAfterIdx-Name] FROM TAfterIdx WHERE [TAfterIdx-PGID] = ? "
        u"ORDER BY [TAfterIdx-Sort], [TAfterIdx-No]",
        database(), {program_});
    // The number has to stay in column 0: the row event reads the theme from there and showTheme()
    // searches there.
    fillGrid(*vsTheme(), {QStringLiteral("番号"), QStringLiteral("名称")}, rows);
    vsTheme()->setColWidth(0, 700);
    vsTheme()->setColWidth(1, 2600);
}

// Setting theme_ to 0 makes the next save an insert. The sort number is left alone because
// showTheme() sets it on both of its paths. Rows that a longer theme added to the grids stay, but
// blank, and blank rows are skipped when checking and saving.
void FQV2XDP001::clearTheme() {
    theme_ = 0;
    xLNo()->setCaption(QStringLiteral("（新規）"));
    xFName()->setText(QString());
    for (gv::ui::Grid* lines : {vsCond(), vsOrder()}) {
        for (int row = 1; row < lines->Rows(); ++row) {
            for (int col = 0; col < lines->Cols(); ++col) {
                lines->setText(row, col, QString());
            }
        }
    }
    vsTheme()->setRow(0);
}

void FQV2XDP001::showTheme(std::int32_t theme) {
    const QScopedValueRollback<bool> loading(loading_, true);
    clearTheme();
    gv::db::Recordset head;
    head.open(
        u"SELECT [TAfterIdx-Name], [TAfterIdx-Sort] FROM TAfterIdx WHERE [TAfterIdx-No] = ? AND "
        u"[TAfterIdx-PGID] = ?",
        database(), {theme, program_});
    // A number that is not found, because the theme was deleted or belongs to another program, is
    // handled like 0: the window is left ready for a new theme.
    if (theme <= 0 || head.eof()) {
        // A new theme goes to the end of the list.
        gv::db::Recordset last;
        last.open(u"SELECT MAX([TAfterIdx-Sort]) FROM TAfterIdx WHERE [TAfterIdx-PGID] = ?", database(),
                  {program_});
        // MAX over no rows yields one row holding null, which nz turns into 0, so the first theme
        // gets 1. With themes at 3 and 7 the new one gets 8.
        xNSort()->setValue(gv::vb::clng(gv::vb::nz(last.value(0), 0)) + 1);
        xFName()->SetFocus();
        return;
    }
    // This is set only once the head row has been found, so a missing theme cannot lead to an
    // update.
    theme_ = theme;
    xLNo()->setCaption(QString::number(theme));
    xFName()->setText(gv::vb::cstr(head.value(0)));
    xNSort()->setValue(gv::vb::clng(gv::vb::nz(head.value(1), 0)));
    gv::db::Recordset lines;
    lines.open(
        u"SELECT [QVTheme-Kind], [QVTheme-Column], [QVTheme-Compare], [QVTheme-Value] FROM QVThemeLine "
        u"WHERE [QVTheme-No] = ? ORDER BY [QVTheme-Line]",
        database(), {theme});
    // Conditions and sort keys share one run of line numbers, so each grid has its own counter.
    // Two conditions followed by one key fill rows 1 and 2 of vsCond and row 1 of vsOrder.
    int condition = 0;
    int order = 0;
    for (; !lines.eof(); lines.moveNext()) {
        if (gv::vb::clng(lines.value(0)) == OrderKey) {
            gv::ui::Grid& keys = *vsOrder();
            // The counter is raised before the test, and the last row is Rows() - 1. With 4 rows,
            // the fourth key needs row 4, so the grid grows to 5 rows and no stored line is
            // dropped.
            if (++order >= keys.Rows()) {
                keys.setRows(order + 1);
            }
            keys.setText(order, 0, gv::vb::cstr(lines.value(1)));
            continue;
        }
        gv::ui::Grid& conditions = *vsCond();
        if (++condition >= conditions.Rows()) {
            conditions.setRows(condition + 1);
        }
        for (int col = 0; col < 3; ++col) {
            conditions.setText(condition, col, gv::vb::cstr(lines.value(col + 1)));
        }
    }
    // The search starts below the heading, in the number column. If the theme is not listed, the
    // selection stays on row 0.
    const int row = vsTheme()->FindRow(QString::number(theme), 1, 0);
    if (row >= 1) {
        vsTheme()->setRow(row);
    }
}

bool FQV2XDP001::knownColumn(const QString& column) {
    // The names are read at the first check and kept, so later checks do not ask for them again.
    // The list's own sort key is added because it is not among the view's columns.
    if (viewColumns_.isEmpty()) {
        viewColumns_ = reminderViewColumns();
        viewColumns_.append(kListSortKey);
    }
    return viewColumns_.contains(column, Qt::CaseInsensitive);
}

// Stops at the first entry it refuses and puts the reason in text; on success text is left
// untouched. It only reads the controls, so saveTheme() can call it before opening a transaction.
bool FQV2XDP001::validate(QString& text) {
    const QString name = xFName()->Text().trimmed();
    if (name.isEmpty()) {
        text = QStringLiteral("テーマの名称を入力してください。");
        return false;
    }
    if (name.size() > kNameLength) {
        text = QStringLiteral("名称は%1文字までです。").arg(kNameLength);
        return false;
    }
    const gv::ui::Grid& conditions = *vsCond();
    for (int row = 1; row < conditions.Rows(); ++row) {
        const QString column = conditions.text(row, 0).trimmed();
        // Upper case lets "like" pass as LIKE; saveTheme() converts it the same way before storing
        // it.
        const QString comparison = conditions.text(row, 1).trimmed().toUpper();
        // The value is not trimmed, since spaces may be part of what is compared. A row holding
        // only spaces here is thus not blank and is refused for its missing column.
        const QString value = conditions.text(row, 2);
        if (column.isEmpty() && comparison.isEmpty() && value.isEmpty()) {
            continue;
        }
        const QString line = QStringLiteral("条件の%1行目: ").arg(row);
        if (column.isEmpty()) {
            text = line + QStringLiteral("列を入力してください。");
        } else if (!knownColumn(column) || column == kListSortKey) {
            text = line + QStringLiteral("列「%1」は一覧の列にありません。").arg(column);
        } else if (!kComparisons.contains(comparison)) {
            text = line + QStringLiteral("比較は %1 のどれかです。").arg(kComparisons.join(u' '));
        } else if (value.size() > kValueLength) {
            text = line + QStringLiteral("値は%1文字までです。").arg(kValueLength);
        } else {
            // A row that passes goes on to the next one. The other branches have set their text
            // and fall through to the return below.
            continue;
        }
        return false;
    }
    const gv::ui::Grid& keys = *vsOrder();
    for (int row = 1; row < keys.Rows(); ++row) {
        const QString column = keys.text(row, 0).trimmed();
        if (!column.isEmpty() && !knownColumn(column)) {
            text = QStringLiteral("並び順の%1行目: 列「%2」は一覧の列にありません。").arg(row).arg(column);
            return false;
        }
    }
    return true;
}

// Returns true only once the commit has succeeded. A RunTimeError from the work or the commit is
// logged and gives false. Work that returns early still counts as done, so a caller that gives up
// without an error needs a flag of its own.
bool FQV2XDP001::write(const QString& procedure, const std::function<void()>& work) {
    garavio::Ctrace& trace = garavio::ctrace();
    // The box waits until the transaction has ended: it must not hold the other workstations
    // back while the person reads it.
    trace.setHoldMessageBoxes(true);
    bool done = false;
    {
        // The inner block ends the trace scope, and with it the transaction, before any held box
        // is shown.
        garavio::Ctrace::Scope scope(trace, kTrace, procedure);
        try {
            trace.setSEQ(100);
            gv::db::ScopedTransaction transaction(database());
            work();
            trace.setSEQ(200);
            transaction.commit();
            // This comes after the commit, so a commit that throws leaves it false.
            done = true;
        } catch (const gv::RunTimeError& error) {
            trace.TraceLogOut(error.number(), error.description(), true);
        }
    }
    trace.setHoldMessageBoxes(false);
    for (const gv::OperatorMessage& report : trace.takeHeldMessageBoxes()) {
        gv::ui::messageBox({report.text, report.title, gv::ui::MsgButtons::Ok, gv::ui::MsgIcon::Exclamation});
    }
    return done;
}

// Returns true when the theme was stored, even if reading it back failed; in that case only the
// success message is missing.
bool FQV2XDP001::saveTheme() {
    if (!database().isOpen()) {
        return false;
    }
    QString refusal;
    if (!validate(refusal)) {
        message(refusal);
        return false;
    }
    // The work changes this copy and not theme_, so an insert that fails leaves theme_ at 0 and
    // the next try takes a number again. theme_ receives the new number when refresh() shows the
    // theme.
    std::int32_t saved = theme_;
    bool gone = false;
    const bool done = write(QStringLiteral("SaveTheme"), [&] {
        gv::db::Connection& db = database();
        const QString name = xFName()->Text().trimmed();
        const std::int32_t sort = gv::vb::clng(gv::vb::nz(xNSort()->Value(), 0));
        if (saved == 0) {
            long error = 0;
            saved = std::int32_t(gv::suite::DbAccess().NextRecordNumber(db, u"TAfterIdx", error));
            // A number of 0 or below counts as a failure. The exception leaves the transaction
            // uncommitted and makes write() return false.
            if (saved <= 0) {
                throw gv::RunTimeError(int(error), QStringLiteral("テーマの番号を取れません。"));
            }
            db.execute(
                u"INSERT INTO TAfterIdx ([TAfterIdx-No], [TAfterIdx-Name], [TAfterIdx-PGID], "
                u"[TAfterIdx-Sort]) VALUES (?, ?, ?, ?)",
                {saved, name, program_, sort});
        } else if (db.execute(u"UPDATE TAfterIdx SET [TAfterIdx-Name] = ?, [TAfterIdx-Sort] = ? WHERE "
                              u"[TAfterIdx-No] = ? AND [TAfterIdx-PGID] = ?",
                              {name, sort, saved, program_}) != 1) {
            // Deleted at another workstation meanwhile: nothing is written.
            gone = true;
            // Leaving here still lets write() commit, with nothing changed, and return true. That
            // is why gone is tested before done further down.
            return;
        }
        // The lines are replaced as a whole, so rows the person cleared or moved need no matching
        // with the stored ones. The transaction keeps the old lines if an insert fails.
        db.execute(u"DELETE FROM QVThemeLine WHERE [QVTheme-No] = ?", {saved});
        int line = 0;
        const auto insert = [&](int lineKind, const QString& column, const gv::Value& comparison,
                                const gv::Value& value) {
            db.execute(
                u"INSERT INTO QVThemeLine ([QVTheme-No], [QVTheme-Line], [QVTheme-Kind], "
                u"[QVTheme-Column], [QVTheme-Compare], [QVTheme-Value]) VALUES (?, ?, ?, ?, ?, ?)",
                {saved, ++line, lineKind, column, comparison, value});
        };
        const gv::ui::Grid& conditions = *vsCond();
        for (int row = 1; row < conditions.Rows(); ++row) {
            const QString column = conditions.text(row, 0).trimmed();
            // Skipping on the column alone loses no entry, because validate() has refused rows
            // with a comparison or value but no column.
            if (!column.isEmpty()) {
                insert(Condition, column, conditions.text(row, 1).trimmed().toUpper(),
                       conditions.text(row, 2));
            }
        }
        const gv::ui::Grid& keys = *vsOrder();
        // Keys are numbered from the top row down, and showTheme() reads them by line number, so
        // their order of priority survives. They have no comparison or value and store null for
        // both.
        for (int row = 1; row < keys.Rows(); ++row) {
            const QString column = keys.text(row, 0).trimmed();
            if (!column.isEmpty()) {
                insert(OrderKey, column, gv::null(), gv::null());
            }
        }
    });
    if (gone) {
        message(QStringLiteral("このテーマは削除されています。"));
        refresh(0);
        return false;
    }
    if (!done) {
        return false;
    }
    if (refresh(saved)) {
        message(QStringLiteral("登録しました。"), true);
    }
    return true;
}

bool FQV2XDP001::deleteTheme() {
    // A new theme has nothing stored, so there is nothing to ask about or delete.
    if (!database().isOpen() || theme_ == 0) {
        return false;
    }
    gv::ui::MsgBox ask;
    ask.text = QStringLiteral("テーマ「%1」を削除しますか？").arg(xFName()->Text().trimmed());
    ask.title = Caption();
    ask.buttons = gv::ui::MsgButtons::YesNo;
    ask.icon = gv::ui::MsgIcon::Question;
    // The second button is No, so pressing Enter without reading does not delete the theme.
    ask.defaultButton = 2;
    if (gv::ui::Env::get().messageBox(ask) != gv::ui::Answer::Yes) {
        return false;
    }
    const std::int32_t theme = theme_;
    const bool done = write(QStringLiteral("DeleteTheme"), [&] {
        // Both deletes share one transaction, so a failure cannot leave a head without its lines
        // or the reverse. If another workstation has already deleted the theme, they match no rows
        // and this still counts as done.
        database().execute(u"DELETE FROM QVThemeLine WHERE [QVTheme-No] = ?", {theme});
        database().execute(u"DELETE FROM TAfterIdx WHERE [TAfterIdx-No] = ? AND [TAfterIdx-PGID] = ?",
                           {theme, program_});
    });
    // After a failure the window is not refreshed, so the theme stays on show and can be tried
    // again.
    if (done) {
        refresh(0);
    }
    return done;
}

}  // namespace gv::outside
