/*
 * Sets which buttons and fields of the vehicle form can be used, in passes where a later one
 * overrides an earlier one. First comes a baseline that depends only on editing, then the form
 * caption, then the rules of the mode. After the owner and user marks are worked out again, the
 * options have the last word and can only take controls away. A mode outside 1 to 4 keeps the
 * caption and gets just the baseline, the marks and the options.
 */
#include "foundation/sys_text.h"
#include "platform/suite/sys_option.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/image_list.h"
#include "platform/ui/option.h"
#include "vehicle_info/fqv2xd112.h"

namespace garavio::vehicle_info {

void FQV2XD112::SetScreenMode(bool editing, std::int32_t mode) {
    xCmdBtn(0)->setEnabled(true);
    xCmdBtn(9)->setEnabled(false);
    for (int i = 1; i <= 8; ++i) {
        xCmdBtn(i)->setEnabled(!editing);
    }
    xCmdBtn1(0)->setEnabled(false);
    Picture1()->setEnabled(editing);
    for (int i : {1, 2, 0}) {
        Panel_Frame(i)->setEnabled(editing);
    }

    auto commands = [this](std::initializer_list<int> indexes, bool on) {
        for (int i : indexes) {
            xCmdBtn(i)->setEnabled(on);
        }
    };
    auto lower = [this](std::initializer_list<int> indexes, bool on) {
        for (int i : indexes) {
            xCmdBtn1(i)->setEnabled(on);
        }
    };
    auto plate = [this](bool on) {
        for (int i : {0, 1, 2, 3, 107}) {
            xFVehi(i)->setEnabled(on);
        }
        xfCmdBtn(0)->setEnabled(on);
    };
    // The caption is more than display: writeVehicle checks the edit lock only while button 0
    // reads 更新, so changing that text here means changing it there too.
    auto button0 = [this](const QString& caption, int picture) {
        xCmdBtn(0)->setCaption(caption);
        xCmdBtn(0)->setPicture(ImgListF01()->image(picture));
    };
    if (mode >= 1 && mode <= 4) {
        // Mode 2 reads as a new registration even while editing. Modes 1 and 4 read as a
        // correction only while editing, and mode 3 stays a reference view.
        const QString label = mode == 2 ? QStringLiteral("≪車両新規登録≫")
                              : editing && (mode == 1 || mode == 4) ? QStringLiteral("≪車両訂正≫")
                                                                    : QStringLiteral("≪車両参照≫");
        const QString plateText =
            xFVehi(0)->Text() + xFVehi(1)->Text() + xFVehi(2)->Text() + xFVehi(3)->Text();
        setCaption(SysPadName(plateText, label, gstrFormTitle, 164));
    }
    switch (mode) {
        case 2: {
            button0(QStringLiteral("登録"), 1);
            xCmdBtn(9)->setEnabled(true);
            xCmdBtn(10)->setEnabled(false);
            xCmdBtn1(0)->setEnabled(true);
            lower({1, 2, 3, 4, 5, 6, 7, 8}, false);
            // A customer already given for the new vehicle (mdblUserNo not 0) is fixed: field 60
            // and its button open only without one.
            const bool free = mdblUserNo == 0;
            xFVehi(60)->setEnabled(free);
            xfCmdBtn(11)->setEnabled(free);
            break;
        }
        case 1:
            if (editing) {
                button0(QStringLiteral("更新"), 1);
                xCmdBtn(10)->setEnabled(false);
                xCmdBtn1(0)->setEnabled(true);
                lower({1, 2, 4, 5, 6, 7, 8}, false);
                // Lower button 3 runs opposite to its neighbours, usable only while editing, so it
                // is left out of the list above.
                xCmdBtn1(3)->setEnabled(true);
            } else {
                button0(QStringLiteral("編集"), 2);
                xCmdBtn(10)->setEnabled(true);
                lower({1, 2, 4, 5, 6, 7, 8}, true);
                xCmdBtn1(3)->setEnabled(false);
            }
            plate(false);
            xFVehi(60)->setEnabled(false);
            xfCmdBtn(11)->setEnabled(true);
            break;
        case 3:
            button0(QStringLiteral("参照"), 3);
            xCmdBtn(0)->setEnabled(false);
            // Button 5 is left out on purpose of this list's effect: it keeps the baseline,
            // enabled while not editing.
            commands({1, 2, 3, 4, 6, 7, 8}, false);
            xCmdBtn(10)->setEnabled(true);
            lower({1, 2, 3, 4, 5, 6, 7, 8}, false);
            xFVehi(60)->setEnabled(false);
            xfCmdBtn(11)->setEnabled(false);
            break;
        case 4:
            button0(editing ? QStringLiteral("更新") : QStringLiteral("編集"), editing ? 1 : 2);
            commands({1, 2, 3, 4, 5, 6, 7, 8, 10}, false);
            lower({1, 2, 4, 5, 6, 7, 8}, false);
            if (!editing) {
                xOption1(0)->setValue(true);
            }
            break;
        default:
            break;
    }
    SetOwnerUserSameAs();

    // Must stay after the switch, which would otherwise enable these buttons again. An option that
    // is not 0 leaves the state the mode chose.
    const struct {
        long option;
        gv::ui::Control* control;
    } switches[] = {{4, xCmdBtn(10)}, {5, xCmdBtn(8)},   {6, xCmdBtn1(0)},
                    {8, xCmdBtn1(4)}, {16, xCmdBtn1(6)}, {17, xCmdBtn1(2)}};
    for (const auto& s : switches) {
        if (option(s.option) == 0) {
            s.control->setEnabled(false);
        }
    }
    if (option(13) == 0) {
        xFVehi(107)->setLocked(true);
        xFVehi(107)->setTabStop(false);
        // Tests the stored show mode, not the mode argument.
        if (mlngShowMode == 2) {
            xFVehi(3)->setMaxLengthB(4);
        }
    }
}

}  // namespace garavio::vehicle_info
