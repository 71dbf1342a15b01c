#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/env.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"
#include "platform/values/vb.h"
#include "voucher/fqv2xd122.h"
#include "voucher/lines/line_grid.h"
#include "voucher/voucher_colours.h"

// The row tools under the line grid: insert, delete, copy and paste single lines, and draw
// brackets ("┐", "│", "┘") round runs of lines. Copy and bracketing take two steps: the first
// marks its row and leaves a prompt in ToolInfo, which keeps insert, delete, copy and bracket
// start from acting until paste, bracket end or cancel finishes the step.

namespace garavio::voucher {

using gv::ui::Ev;
using gv::ui::Event;

namespace {

constexpr gv::ui::OleColor kPromptColour = 0x0000FF;

const QString kCopyTag = QStringLiteral("c");
const QString kBracketTag = QStringLiteral("s");
const QString kCopyPrompt = QStringLiteral("挿入貼付先を指定ます。");
const QString kBracketPrompt = QStringLiteral("集約終了行を指定ます。");
const QString kFirst = QStringLiteral("┐");
const QString kInner = QStringLiteral("│");
const QString kLast = QStringLiteral("┘");

struct ToolDesign {
    const char16_t* tip;
    int accessKey;
};
constexpr ToolDesign kTools[] = {
    {u"ショートカットキー『ALT』+『I』です。", 'I'},
    {u"ショートカットキー『ALT』+『D』です。", 'D'},
    {u"ショートカットキー『ALT』+『C』です。", 'C'},
    {u"ショートカットキー『ALT』+『V』です。", 'V'},
    {u"ショートカットキー『ALT』+『S』です。", 'S'},
    {u"ショートカットキー『ALT』+『E』です。", 'E'},
    {u"途中の作業をキャンセルします。ショートカットキー：『ALT』＋『X』です。", 'X'},
};

QString markOf(const gv::ui::Grid& lines, int row) {
    return lines.text(row, colBracket);
}

void setMark(gv::ui::Grid& lines, int row, const QString& mark) {
    lines.setText(row, colBracket, mark);
    lines.setData(row, colBracket, mark);
}

}  // namespace

void LineGrid::wireTools() {
    for (int i = 0; i < int(std::size(kTools)); ++i) {
        gv::ui::CmdBtn& button = *form_.xToolBtn(i);
        button.setToolTipText(QString::fromUtf16(kTools[i].tip));
        button.setAccessKey(kTools[i].accessKey);
        button.on(Ev::Click, [this](Event& e) { xToolBtn_Click(e.index); });
    }
    setRowTools(true, true, true, false, true, false, false);
    gv::ui::Check& mode = *form_.xCMode();
    mode.setToolTipText(QStringLiteral("複数行編集が可能です。"));
    mode.on(Ev::Click, [this](Event&) { xCMode_Click(); });
    for (gv::ui::CmdBtn* button : form_.xSubToolBtn.all()) {
        button->on(Ev::Click, [this](Event& e) { xSubToolBtn_Click(e.index); });
    }
    form_.xSubToolBtn(2)->setEnabled(false);
    form_.xCmdBtn1(2)->setAccessKey('F');
    form_.xCmdBtn1(3)->setAccessKey('H');
    form_.xCmdBtn1(4)->setAccessKey('G');
    form_.ToolInfo()->setForeColor(kPromptColour);
}

void LineGrid::xToolBtn_Click(int index) {
    if (toolsRefused()) {
        return;
    }
    switch (index) {
        case 0:
            insertLine();
            break;
        case 1:
            deleteLine();
            break;
        case 2:
            markSource(kCopyTag, kCopyPrompt);
            break;
        case 3:
            pasteLine();
            break;
        case 4:
            markSource(kBracketTag, kBracketPrompt);
            break;
        case 5:
            bracketEnd();
            break;
        case 6:
            cancelTool();
            break;
        default:
            break;
    }
}

bool LineGrid::toolsRefused() const {
    return grid().selectionMode() == gv::ui::SelectionMode::ByRow;
}

void LineGrid::toolStart(int index) {
    // The focus on the button ends a cell edit in progress, and its after-edit rules run
    // before the tool touches the grid.
    form_.xToolBtn(index)->SetFocus();
    gv::ui::Env::get().doEvents();
}

void LineGrid::setRowTools(bool insert, bool remove, bool copy, bool paste, bool bracketStart,
                           bool bracketEnd, bool cancel) {
    const bool states[] = {insert, remove, copy, paste, bracketStart, bracketEnd, cancel};
    for (int i = 0; i < int(std::size(states)); ++i) {
        form_.xToolBtn(i)->setEnabled(states[i]);
    }
}

void LineGrid::showPrompt(const QString& prompt) {
    gv::ui::Label& info = *form_.ToolInfo();
    info.setCaption(prompt);
    info.setVisible(!prompt.isEmpty());
}

void LineGrid::removeHighlight(int row, int col) {
    gv::ui::Grid& lines = grid();
    if (lines.cellBackColor(row, col) != kLinkedSetColour) {
        lines.setCellBackColor(row, col, 0);
    }
    for (auto [r, c] : {std::pair{row, int(colSeq)}, std::pair{0, col}}) {
        lines.setCellBackColor(r, c, 0);
        lines.setCellForeColor(r, c, kFixedTextColour);
        lines.setCellBold(r, c, false);
    }
}

void LineGrid::drawHighlight() {
    gv::ui::Grid& lines = grid();
    bool unused = false;
    vsDenpyo_BeforeRowColChange(0, 0, lines.Row(), lines.Col(), unused);
}

void LineGrid::resetNumberCells() {
    gv::ui::Grid& lines = grid();
    const int last = lines.Rows() - 1;
    if (last < 1) {
        return;
    }
    lines.setCellBackColor(gv::CellRange{1, colSeq, last, colSeq}, 0);
    lines.setCellForeColor(gv::CellRange{1, colSeq, last, colSeq}, 0);
    for (int row = 1; row <= last; ++row) {
        lines.setCellBold(row, colSeq, false);
    }
}

void LineGrid::insertLine() {
    gv::ui::Grid& lines = grid();
    if (!form_.ToolInfo()->Caption().isEmpty() || lines.Row() < 2) {
        return;
    }
    toolStart(0);
    // The new line takes the kind of the last line.
    const std::int32_t firstEmpty = FindFirstEmptyLine(lines);
    const gv::Value lastKind = lines.data(firstEmpty - 1, colKind);
    std::int32_t unused = 0;
    NaviGetName(gv::vb::clng(gv::vb::nz(lastKind, 0)), *form_.vsNavi(0), unused);
    const int row = lines.Row();
    removeHighlight(row, lines.Col());
    lines.addRow(row);
    lines.setText(row, colSeq, QString::number(row));
    bool keepMechanic = false;
    SetLineInitialize(row, keepMechanic);
    // A line inserted inside a group joins it.
    const QString above = markOf(lines, row - 1);
    if (above == kFirst || above == kInner) {
        setMark(lines, row, kInner);
    }
    ResetLineCells(lines);
    lines.setCol(colKind);
    lines.SetFocus();
    if (!lines.Editing()) {
        lines.EditCell();
    }
    drawHighlight();
}

void LineGrid::deleteLine() {
    gv::ui::Grid& lines = grid();
    if (!form_.ToolInfo()->Caption().isEmpty()) {
        return;
    }
    toolStart(1);
    const int row = lines.Row();
    if (row < 2 || lines.text(row, colSeq).isEmpty()) {
        return;
    }
    // The group loses its first or last line: the rest of it is no group any more. The walk
    // ends where the group does, so a one-line group leaves the next group's marks alone.
    const QString mark = markOf(lines, row);
    if (mark == kFirst) {
        for (int r = row + 1; r < lines.Rows(); ++r) {
            const QString m = markOf(lines, r);
            if (m != kInner && m != kLast) {
                break;
            }
            setMark(lines, r, QString());
            if (m == kLast) {
                break;
            }
        }
    } else if (mark == kLast) {
        for (int r = row - 1; r > 1; --r) {
            const QString m = markOf(lines, r);
            if (m != kInner && m != kFirst) {
                break;
            }
            setMark(lines, r, QString());
            if (m == kFirst) {
                break;
            }
        }
    }
    lines.removeRow(row);
    ResetLineCells(lines);
    if (lines.text(lines.Row(), colSeq).isEmpty()) {
        lines.setRow(lines.Row() - 1);
    }
    lines.SetFocus();
    if (lines.Row() > 1 && !lines.Editing()) {
        lines.EditCell();
    }
    lines.setCellBold(lines.Row(), colSeq, true);
    lines.setCellBold(0, lines.Col(), true);
    drawHighlight();
    DenSum_Calc(0);
}

void LineGrid::markSource(const QString& tag, const QString& prompt) {
    gv::ui::Grid& lines = grid();
    if (!form_.ToolInfo()->Caption().isEmpty() || lines.Row() < 2) {
        return;
    }
    const bool copy = tag == kCopyTag;
    toolStart(copy ? 2 : 4);
    form_.ToolInfo()->setCaption(prompt);
    const int row = lines.Row();
    lines.setCellBackColor(row, colSeq, kMarkedLineColour);
    lines.setRowData(row, tag);
    lines.SetFocus();
    if (!lines.Editing()) {
        lines.EditCell();
    }
    // Copy waits for paste, bracket start for bracket end; the other buttons stay enabled but
    // do nothing while the prompt stands.
    setRowTools(true, true, !copy, copy, copy, !copy, true);
    form_.xCMode()->setEnabled(false);
    showPrompt(prompt);
}

void LineGrid::endTwoStepTool(int row) {
    gv::ui::Grid& lines = grid();
    resetNumberCells();
    lines.select(row, colName);
    lines.SetFocus();
    if (!lines.Editing()) {
        lines.EditCell();
    }
    setRowTools(true, true, true, false, true, false, false);
    form_.xCMode()->setEnabled(true);
    showPrompt(QString());
}

void LineGrid::pasteLine() {
    gv::ui::Grid& lines = grid();
    if (lines.Row() < 2) {
        return;
    }
    toolStart(3);
    // A source that is gone (its line reloaded) leaves nothing to paste: no line is inserted.
    const int source = lines.FindRow(kCopyTag);
    if (source < 0) {
        cancelTool();
        return;
    }
    const int row = lines.Row();
    removeHighlight(row, lines.Col());
    lines.addRow(row);
    lines.setText(row, colSeq, QString::number(row));
    const int from = source >= row ? source + 1 : source;
    // An exact copy of the source as it stands now: no defaults, no entry rules, no back colours.
    for (int col = 1; col < lines.Cols(); ++col) {
        lines.setData(row, col, lines.data(from, col));
        lines.setText(row, col, lines.text(from, col));
        lines.setCellForeColor(row, col, lines.cellForeColor(from, col));
    }
    const QString above = markOf(lines, row - 1);
    if (above == kFirst || above == kInner) {
        setMark(lines, row, kInner);
    }
    lines.setRowData(from, QString());
    ResetLineCells(lines);
    endTwoStepTool(row);
    drawHighlight();
    DenSum_Calc(0);
}

void LineGrid::bracketEnd() {
    gv::ui::Grid& lines = grid();
    if (lines.Row() < 2) {
        return;
    }
    toolStart(5);
    const int start = lines.FindRow(kBracketTag);
    if (start < 0) {
        cancelTool();
        return;
    }
    const int current = lines.Row();
    const int first = std::min(start, current);
    const int last = std::max(start, current);
    for (int r = first; r <= last; ++r) {
        const QString mark = markOf(lines, r);
        if (r == first) {
            // The group the first line belonged to now ends above it; a group left with one
            // line is marked as a one-line group.
            if ((mark == kLast || mark == kInner) && r - 1 >= 2) {
                setMark(lines, r - 1, markOf(lines, r - 1) == kFirst ? kFirst : kLast);
            }
            setMark(lines, r, kFirst);
        } else if (r == last) {
            // The rest of the group the last line belonged to becomes a group of its own.
            if (mark == kFirst || mark == kInner) {
                setMark(lines, r + 1, kFirst);
            }
            setMark(lines, r, kLast);
        } else {
            setMark(lines, r, kInner);
        }
    }
    lines.setRowData(start, QString());
    endTwoStepTool(start);
}

void LineGrid::cancelTool() {
    gv::ui::Grid& lines = grid();
    toolStart(6);
    const int row = lines.Row();
    for (const QString& tag : {kCopyTag, kBracketTag}) {
        for (int r = lines.FindRow(tag); r >= 0; r = lines.FindRow(tag, r + 1)) {
            lines.setRowData(r, QString());
        }
    }
    endTwoStepTool(row);
}

}  // namespace garavio::voucher
