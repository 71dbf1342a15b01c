/*
 * Builds a read-only window that shows addressees picked from a reminder list in the upper grid
 * and the caller's handed values in the lower one. The constructor fills the lower grid.
 * listMarkedRows fills the upper one later and ends by writing the note, which joins the kind name
 * kept since construction with the number of rows listed. The list is only read, and no pointer to
 * it is kept.
 */
#include "outside/fqv2xdph51.h"

#include "outside/outside_entry.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"

namespace gv::outside {

using gv::ui::kind;

namespace {

constexpr gv::ui::ControlDesign kXdph51Controls[] = {
    {kind<gv::ui::Label>, u"xLNote", -1, {120, 120, 11760, 330}},
    {kind<gv::ui::Grid>, u"vsOut", -1, {120, 540, 11760, 4200}},
    {kind<gv::ui::Grid>, u"vsHanded", -1, {120, 4860, 11760, 2100}},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 11, {10680, 7140, 1200, 450}, {}, u"戻る"},
};
constexpr gv::ui::FormDesign kXdph51Design{12000, 8250, u"", {u"ＭＳ ゴシック", 9.75}, kXdph51Controls};

// A name or an address of two lines is shown on one.
QString oneLine(QString text) {
    // The pair goes first so that a CR LF becomes one space; replacing the single characters first
    // would leave two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\n', u' ');
    text.replace(u'\r', u' ');
    return text;
}

}  // namespace

FQV2XDPH51::FQV2XDPH51(const QString& kindName, const QList<HandedValue>& handed)
    : StandInForm(QStringLiteral("FQV2XDPH51"), kXdph51Design), kindName_(kindName) {
    for (gv::ui::Grid* grid : {vsOut(), vsHanded()}) {
        grid->setEditable(false);
    }
    showHanded(*vsHanded(), handed);
    vsHanded()->setColWidth(0, 2400);
    vsHanded()->setColWidth(1, 9000);
}

gv::ui::Label* FQV2XDPH51::xLNote() const {
    return item<gv::ui::Label>(u"xLNote");
}

gv::ui::Grid* FQV2XDPH51::vsOut() const {
    return item<gv::ui::Grid>(u"vsOut");
}

gv::ui::Grid* FQV2XDPH51::vsHanded() const {
    return item<gv::ui::Grid>(u"vsHanded");
}

void FQV2XDPH51::listMarkedRows(const gv::ui::Grid* list) {
    const QStringList headings = {QStringLiteral("氏名"), QStringLiteral("郵便番号"), QStringLiteral("住所"),
                                  QStringLiteral("ナンバー"), QStringLiteral("満期")};
    gv::ui::Grid& out = *vsOut();
    out.setCols(int(headings.size()));
    // Cutting back to the heading row makes a repeated call start over instead of appending to the
    // earlier lines.
    out.setRows(1);
    for (int col = 0; col < headings.size(); ++col) {
        out.setText(0, col, headings[col]);
    }
    // With no list every lookup gives -1, so the test on name and mark below also keeps a null
    // list from being dereferenced.
    const auto col = [list](const char* key) {
        return list == nullptr ? -1 : list->ColIndex(QString::fromLatin1(key));
    };
    const int name = col("UserNM");
    const int mark = col("TVehi-DM");
    const int post = col("TUser-Post");
    const int address = col("UserJusho");
    const int plate = col("TVehi-PlateRikuNM");
    // The inspection list carries the inspection date's era parts, the check list the check's.
    int eraParts[3] = {col("SM_GGEE"), col("SM_MM"), col("SM_DD")};
    // The first key decides for all three parts, so a date never mixes SM_ and TM_ columns.
    if (eraParts[0] < 0) {
        eraParts[0] = col("TM_GGEE");
        eraParts[1] = col("TM_MM");
        eraParts[2] = col("TM_DD");
    }
    // A missing post code, address, plate or date column leaves its cell blank; the row is still
    // listed and counted.
    const auto text = [list](int row, int column) {
        return column < 0 ? QString() : list->text(row, column);
    };
    if (name >= 0 && mark >= 0) {
        for (int row = 1; row < list->Rows(); ++row) {
            // The mark is compared as text, but the name is tested through the cell's data, so a
            // row whose name cell has text but no data is skipped.
            if (list->text(row, mark) != QStringLiteral("○") || list->data(row, name).toString().isEmpty()) {
                continue;
            }
            const int line = out.Rows();
            out.setRows(line + 1);
            out.setText(line, 0, oneLine(text(row, name)));
            out.setText(line, 1, text(row, post));
            out.setText(line, 2, oneLine(text(row, address)));
            out.setText(line, 3, text(row, plate));
            out.setText(line, 4, text(row, eraParts[0]) + text(row, eraParts[1]) + text(row, eraParts[2]));
        }
    }
    // Indexed by column: a heading added above needs a width here too, or the loop reads past the
    // array.
    const int widths[] = {2600, 1000, 3800, 1900, 2400};
    for (int c = 0; c < out.Cols(); ++c) {
        out.setColWidth(c, widths[c]);
    }
    // Row 0 holds the headings, so a grid of five rows is reported as 4.
    xLNote()->setCaption(QStringLiteral("%1: ○ の %2 件。QV2XDPH51 はまだ印刷しません。宛先を表示します。")
                             .arg(kindName_)
                             .arg(out.Rows() - 1));
}

}  // namespace gv::outside
