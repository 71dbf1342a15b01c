/*
 * Switches the voucher screen between correction, reference, new entry and reference only.
 * SetScreenMode first lays down a baseline, then turns mode and editing flag into a state number
 * from 0 to 3, which sets caption and grid behaviour and picks a column of the button table. Two
 * options are applied last and can only disable, so the order of these steps decides the final
 * button states.
 */
#include "foundation/sys_text.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/sys_option.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/image_list.h"
#include "platform/values/vb.h"
#include "voucher/fqv2xd122.h"
#include "voucher/mqv2xd122.h"

namespace garavio::voucher {

namespace {

// Keep leaves a button as the baseline in SetScreenMode set it.
enum State : char { E = 'E', D = 'D', Keep = ' ' };

// Button states of the four screen states: correction, reference, new, reference only.
struct ButtonStates {
    QStringView name;
    int index;
    State states[4];
};
constexpr ButtonStates kButtonStates[] = {
    {u"xCmdBtn", 0, {D, Keep, D, D}},     {u"xCmdBtn", 2, {E, D, E, D}},
    {u"xCmdBtn", 3, {E, D, E, D}},        {u"xCmdBtn", 7, {E, D, E, D}},
    {u"xCmdBtn", 8, {E, E, E, D}},        {u"xCmdBtn", 9, {E, E, E, E}},
    {u"xCmdBtn", 10, {D, E, D, E}},       {u"xCmdBtn1", 0, {E, Keep, E, Keep}},
    {u"xCmdBtn1", 2, {E, D, E, D}},       {u"xCmdBtn1", 3, {E, D, E, D}},
    {u"xCmdBtn1", 4, {E, Keep, E, Keep}}, {u"xfCmdBtn", 0, {E, E, Keep, Keep}},
};

}  // namespace

// Uses the stored state label, so the caption can be rebuilt after the two header texts change
// without knowing the mode.
void FQV2XD122::showCaption() {
    setCaption(SysPadName(xFDen(0)->Text() + xCDen(0)->Text(), mstrStateLabel, gstrFormTitle, 164));
}

// Modes 2 and 3 choose their state whatever editing says, but editing still decides whether
// vsPanel(1) is enabled.
void FQV2XD122::SetScreenMode(bool editing, std::int32_t mode) {
    xCmdBtn(0)->setEnabled(true);
    xCmdBtn(2)->setEnabled(!editing);
    // Both buttons have Keep for states 1 and 3 in the table. Without this reset they would stay
    // enabled after leaving state 0 or 2.
    xCmdBtn1(0)->setEnabled(false);
    xCmdBtn1(4)->setEnabled(false);
    if (xCmdBtn(7)->Tag() == QStringLiteral("X")) {
        xCmdBtn(7)->setEnabled(false);
    }
    vsPanel(1)->setEnabled(editing);
    vsToolPanel()->setVisible(false);
    vsDenpyo()->setExplorerBar(gv::ui::ExplorerBar::None);

    // Stays -1 for a mode outside 1 to 3; caption and table are then left alone, while baseline
    // and options still apply.
    int state = -1;
    QString label;
    auto caption = [this](const QString& stateLabel) {
        mstrStateLabel = stateLabel;
        showCaption();
    };
    if (mode == 1 && editing) {
        state = 0;
        caption(QStringLiteral("≪伝票訂正≫"));
        vsDenpyo()->setSelectionMode(gv::ui::SelectionMode::Free);
        vsDenpyo()->setExplorerBar(gv::ui::ExplorerBar::MoveRows);
        vsToolPanel()->setVisible(true);
        xCmdBtn(0)->setCaption(QStringLiteral("編集中"));
        xCmdBtn(0)->setPicture(ImageList()->image(1));
    } else if (mode == 1) {
        state = 1;
        caption(QStringLiteral("≪伝票参照≫"));
        vsDenpyo()->setSelectionMode(gv::ui::SelectionMode::ByRow);
        xCmdBtn(0)->setCaption(QStringLiteral("編集"));
        xCmdBtn(0)->setPicture(ImageList()->image(2));
        // In this state the field stays open only for voucher types below 4.
        xCDen(0)->setEnabled(gv::vb::clng(gcolDenBase->GetValue(u"TDenBase-Type")) < 4);
    } else if (mode == 2) {
        state = 2;
        caption(QStringLiteral("≪伝票新規登録≫"));
        vsToolPanel()->setVisible(true);
        vsDenpyo()->setSelectionMode(gv::ui::SelectionMode::Free);
        vsDenpyo()->setExplorerBar(gv::ui::ExplorerBar::MoveRows);
        xCmdBtn(0)->setCaption(QStringLiteral("登録中"));
        xCmdBtn(0)->setPicture(ImageList()->image(1));
    } else if (mode == 3) {
        state = 3;
        caption(QStringLiteral("≪伝票参照≫"));
        // Shown like the reference state: by row, so no cell opens an editor and no line is added.
        vsDenpyo()->setSelectionMode(gv::ui::SelectionMode::ByRow);
        xCmdBtn(0)->setCaption(QStringLiteral("参照"));
        xCmdBtn(0)->setPicture(ImageList()->image(1));
    }
    if (state >= 0) {
        for (const ButtonStates& b : kButtonStates) {
            // For example, in state 1 the entry for xCmdBtn 2 is D, so the button ends disabled
            // although the baseline enabled it for editing = false.
            const State s = b.states[state];
            if (s != Keep) {
                item<gv::ui::CmdBtn>(b.name, b.index)->setEnabled(s == E);
            }
        }
        if (state == 0 || state == 1) {
            xfCmdBtn(0)->setEnabled(true);
        }
        if (state == 3) {
            xfCmdBtn(1)->setVisible(false);
        }
    }
    // Must follow the table, which enables this button in states 0 and 2 and would otherwise undo
    // the option.
    if (option(6) == 0) {
        xCmdBtn1(0)->setEnabled(false);
    }
    if (option(5) == 0) {
        xCmdBtn(8)->setEnabled(false);
    }
}

}  // namespace garavio::voucher
