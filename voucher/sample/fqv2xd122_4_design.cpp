/*
 * Builds the sample dialog's layout as a table of controls, then sets by code what that table does
 * not hold. The form's constructor applies sampleDialogDesign first and applySampleDesignDetails
 * after it, since the second step works on controls the first describes. The column keys given to
 * both grids here are what the rest of the dialog uses to find its cells.
 */
#include "voucher/sample/fqv2xd122_4_design.h"

#include <vector>

#include "platform/ui/cmd_btn.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/ui/pictures.h"
#include "platform/ui/timer.h"
#include "voucher/sample/fqv2xd122_4.h"
#include "voucher/voucher_colours.h"
#include "voucher/voucher_dialogs.h"

namespace garavio::voucher {

using gv::ui::ControlDesign;
using gv::ui::kind;
using Cmd = gv::ui::CmdBtn;

namespace {

// An OLE colour keeps blue in the high byte and red in the low one: blue FF, green E8, red CC, a
// pale blue.
constexpr gv::ui::OleColor kListSelectionColour = 0xFFE8CC;
constexpr int kButtonsFirstLeft = 15;
constexpr int kButtonsLastLeft = 13950;

// The tree's columns: the name shown, then TSampleInfo's first eight columns, hidden.
constexpr QStringView kTreeKeys[] = {kFolderNameKey,      kFolderNoKey,   u"TSam-FolderNM",
                                     u"TSam-MstFolderNo", u"TSam-Sort",   u"TSam-AdDate",
                                     u"TSam-AdUser",      u"TSam-UpDate", u"TSam-UpUser"};

struct ListColumn {
    QStringView key;
    QStringView caption;
    int width;
};

// The list of the chosen folder's samples.
constexpr ListColumn kListColumns[] = {
    {u"TDenSam-Name", u"サンプル名称", 5010}, {u"TDenBase-Type", u"種", 360},
    {u"TDenBase-JGrpNM", u"集計作業", 2010},  {u"TVehi-Katasiki", u"型　式", 1500},
    {u"TPetNM-Name", u"車　名", 1500},        {u"TDenBase-PltNo", u"登録番号", 1500},
    {u"TDenBase-No", u"伝票番号", 1140},      {u"TDenBase-UpDate", u"更新日", 1140},
};

// One caption for each button index. Index 10 has a caption but is among the buttons hidden below.
constexpr QStringView kButtonCaptions[kButtonCount] = {u"確定", u"", u"", u"", u"",     u"",
                                                       u"",     u"", u"", u"", u"削除", u"戻る"};

}  // namespace

// Both statics are built on the first call and live until the program ends, so the returned
// reference stays valid.
const gv::ui::FormDesign& sampleDialogDesign() {
    static const std::vector<ControlDesign> controls = [] {
        std::vector<ControlDesign> c;
        // An index of -1 marks a control that stands alone, other values its place in a control
        // array. Positions inside a frame count from that frame.
        c.push_back({kind<gv::ui::Frame>, u"TreePanel", -1, {0, -75, 4890, 6960}});
        c.push_back({kind<gv::ui::Grid>, u"fg", -1, {0, 75, 4830, 6390}, {u"TreePanel"}});
        c.push_back({kind<Cmd>, u"xCmdBtn1", -1, {30, 6525, 1485, 390}, {u"TreePanel"}, u"作成"});
        c.push_back({kind<Cmd>, u"xCmdBtn2", -1, {1545, 6525, 1485, 390}, {u"TreePanel"}, u"編集"});
        c.push_back({kind<Cmd>, u"xCmdBtn3", -1, {3360, 6525, 1485, 390}, {u"TreePanel"}, u"削除"});
        c.push_back({kind<gv::ui::Grid>, u"vsDenpyo", -1, {4860, 15, 10305, 6045}});
        c.push_back({kind<gv::ui::Label>, u"xLabel1", 1, {4905, 6120, 5265, 690}, {}, u"保存先フォルダ"});
        c.push_back({kind<gv::ui::Field>, u"xFSampleNM", 0, {10200, 6090, 4950, 810}, {}, u"サンプル名"});
        c.push_back({kind<gv::ui::Frame>, u"Frame1", -1, {0, 6825, 15195, 1170}});
        for (int i = 0; i < kButtonCount; ++i) {
            // Spreads the buttons evenly between the first and last left edge; adding half the
            // divisor rounds to the nearest unit. With 12 buttons, index 1 gives 15 + (13935 + 5)
            // / 11 = 1282 and index 11 lands exactly on 13950.
            const int left =
                kButtonsFirstLeft +
                (i * (kButtonsLastLeft - kButtonsFirstLeft) + (kButtonCount - 1) / 2) / (kButtonCount - 1);
            c.push_back({kind<Cmd>, u"xCmdBtn", i, {left, 120, 1215, 1005}, {u"Frame1"}, kButtonCaptions[i]});
        }
        c.push_back({kind<gv::ui::Timer>, u"Timer_Unload", -1, {}});
        return c;
    }();
    static const gv::ui::FormDesign design{15195, 7965, {}, {u"ＭＳ ゴシック", 9}, controls};
    return design;
}

void applySampleDesignDetails(FQV2XD122_4& form) {
    form.setBackColor(kFormColour);
    form.TreePanel()->setBackColor(kFormColour);
    form.Frame1()->setBackColor(kFormColour);
    // The folder rows of the tree take their picture from this button, so it has to be set before
    // the tree is filled.
    form.xCmdBtn1()->setPicture(gv::ui::folderPicture());
    for (int i = 1; i <= 10; ++i) {
        form.xCmdBtn(i)->setVisible(false);
    }
    // The timer stays off until armCloseTimer starts the closing.
    form.Timer_Unload()->setEnabled(false);

    gv::ui::Grid& tree = *form.fg();
    tree.setCols(int(std::size(kTreeKeys)));
    tree.setRows(1);
    tree.setFixedRows(1);
    tree.setFixedCols(0);
    // Only the name is visible. GetTSampleInfo writes stored field i into column i + 1 by
    // position, so the keys have to follow the table's own column order.
    for (int c = 0; c < tree.Cols(); ++c) {
        tree.setColKey(c, kTreeKeys[c].toString());
        tree.setColHidden(c, c > 0);
    }
    // 4830 is the width the design gives this grid; the two have to change together.
    tree.setColWidth(0, 4830 - 90);

    gv::ui::Grid& list = *form.vsDenpyo();
    // The marked sample shows as a whole pale row, its type letter's colour still readable.
    list.setSelectionMode(gv::ui::SelectionMode::ByRow);
    list.setBackColorSel(kListSelectionColour);
    list.setCols(int(std::size(kListColumns)));
    list.setRows(20);
    list.setFixedRows(1);
    list.setFixedCols(0);
    for (int c = 0; c < list.Cols(); ++c) {
        const ListColumn& column = kListColumns[c];
        list.setColKey(c, column.key.toString());
        list.setText(0, c, column.caption.toString());
        list.setColWidth(c, column.width);
    }
}

}  // namespace garavio::voucher
