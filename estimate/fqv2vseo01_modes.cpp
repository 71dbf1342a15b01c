/*
 * Switches the estimate form between its estimate and order layouts, and between viewing, editing,
 * registering and the locked state. One method chooses the frames, titles and colours of the
 * layout, the other the command buttons, the input frame and the window caption. They meet at
 * xCmdBtn(1), whose caption and picture follow the layout while its enabled state follows the
 * screen mode. The caption and the viewing state are read from the form's fields and from
 * gclsCCOLEO, so both must be filled before SetFormMode is called.
 */
#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "foundation/sys_text.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/image_list.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"

namespace garavio::estimate {

// Mode 0 is the estimate and 1 the order. Any other value keeps the present layout and only
// applies the colours again.
void FQV2VSEO01::SetEstimateOrderMode(int mode) {
    if (mode == 0 || mode == 1) {
        const bool order = mode == 1;
        Frame2(0)->setVisible(!order);
        Frame2(1)->setVisible(order);
        Frame2(2)->setVisible(!order);
        Frame2(3)->setVisible(order);
        xFVS(13)->setVisible(order);
        xCmdBtn1(1)->setEnabled(!order);
        // Button 5 also needs xNVS(0) to be zero, and a null there counts as zero.
        xCmdBtn1(5)->setEnabled(!order && gv::vb::cdbl(gv::vb::nz(xNVS(0)->Value(), 0)) == 0);
        xCmdBtn1(2)->setEnabled(order);
        DateFrame(1)->setVisible(order);
        DateFrame(2)->setVisible(order);
        // The caption names the layout the button leads to, not the present one: in the order
        // layout it offers the estimate.
        xCmdBtn(1)->setCaptionStd(order ? QStringLiteral("見積書へ") : QStringLiteral("注文書へ"));
        xCmdBtn(1)->setPicture(ImageList1()->image(order ? 5 : 4));
        // Only the word for the document is exchanged, so the rest of the title survives and a
        // repeated call with the same mode changes nothing.
        QString title = xLVSInfo(0)->Caption();
        if (order) {
            title.replace(QStringLiteral("見積書"), QStringLiteral("注文書"));
        } else {
            title.replace(QStringLiteral("注文書"), QStringLiteral("見積書"));
        }
        xLVSInfo(0)->setCaption(title);
        glngModeCaptionColor = order ? 0x626231 : 0xA00000;
        glngModeBackColor = order ? 0xE4E4CB : 0xFAE4D2;
        xVSCmd(10)->setVisible(order);
    }
    ApplyModeColours(*this);
}

void FQV2VSEO01::SetFormMode(bool editing, int screenMode) {
    // Everything here starts disabled, and only button 7 can be enabled again below.
    for (int i : {2, 5, 6, 7, 10}) {
        xCmdBtn(i)->setEnabled(false);
    }
    xCmdBtn(0)->setEnabled(true);
    xCmdBtn(3)->setEnabled(!editing);
    MainFrame()->setEnabled(editing);

    QString label;
    auto button0 = [this](const QString& caption, int picture) {
        xCmdBtn(0)->setCaptionStd(caption);
        xCmdBtn(0)->setPicture(ImageList1()->image(picture));
    };
    switch (screenMode) {
        case 1:
            if (editing) {
                label = QStringLiteral("  ≪見積注文訂正≫");
                button0(QStringLiteral("更新"), 2);
                xCmdBtn(9)->setEnabled(true);
                xCmdBtn(1)->setEnabled(true);
            } else {
                label = QStringLiteral("  ≪見積注文参照≫");
                button0(QStringLiteral("編集"), 3);
                xCmdBtn(9)->setEnabled(false);
                xCmdBtn(1)->setEnabled(false);
                auto value = [](QStringView column) { return gv::vb::nz(gclsCCOLEO->GetValue(column), 0); };
                // Button 7 needs three things together: TVSE-Making equal to 2, a real delivery
                // date and an order flag of zero. Nulls are read as 0, so a null flag passes its
                // test but a null TVSE-Making does not.
                const bool undelivered = !gv::vb::cbool(value(u"TVSE-OrderFLG"));
                const bool hasDelivery =
                    gv::vb::isDate(value(u"TVSE-DeliveryDT")) && !gv::vb::isNoDate(value(u"TVSE-DeliveryDT"));
                xCmdBtn(7)->setEnabled(gv::vb::clng(value(u"TVSE-Making")) == 2 && hasDelivery &&
                                       undelivered);
            }
            break;
        case 2:
            label = QStringLiteral("  ≪見積注文新規登録≫");
            button0(QStringLiteral("登録"), 2);
            xCmdBtn(9)->setEnabled(true);
            break;
        case 3:
            label = QStringLiteral("  ≪見積注文参照：訂正不可≫");
            button0(QStringLiteral("原価更新"), 1);
            xCmdBtn(1)->setEnabled(false);
            xCmdBtn(9)->setEnabled(false);
            break;
        default:
            // An unknown screen mode keeps the old window caption, though the buttons and the
            // frame above have already been set.
            return;
    }
    QString text = xFVS(14)->Text() + QStringLiteral("  ") + xFVS(1)->Text();
    setCaption(SysPadName(text, label, gstrCaption, 164));
}

}  // namespace garavio::estimate
