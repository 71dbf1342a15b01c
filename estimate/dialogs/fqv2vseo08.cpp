/*
 * Lets the person edit an estimate's note lines, transfer lines and a remark that is not printed.
 * The controls are built in code by design(), which gives each field its column name. Loading and
 * saving then run over the xTVS fields and use those names to reach the header record gclsCCOLEO,
 * so a field added to that array with a DataField needs no further code. Edits stay in the fields
 * until SaveSpecialNotes runs.
 */
#include "estimate/dialogs/fqv2vseo08.h"

#include "estimate/estimate_dialogs.h"

#include "estimate/mqv2vsestorder.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/field.h"
#include "platform/ui/form_design.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/text_box.h"

namespace garavio::estimate {

namespace {

// The lambda runs while static objects are set up, so the dialog is registered before anyone asks
// for it by name.
[[maybe_unused]] const bool kFQV2VSEO08Registered = [] {
    registerEstimateDialog(QStringLiteral("FQV2VSEO08"),
                           {[]() -> gv::ui::Form* { return new FQV2VSEO08(); }});
    return true;
}();

// These two counts fix the layout and also the columns. Notes use indexes 0 to 11, so the first
// transfer line is index 12 and holds TVSE-SpMemo13; another count here would shift the transfer
// lines to other columns.
constexpr int kNoteLines = 12;
constexpr int kTransferLines = 5;

}  // namespace

FQV2VSEO08::FQV2VSEO08() : OwnedDialog(QStringLiteral("FQV2VSEO08"), codedDialogDesign()) {
    design();
}

FQV2VSEO08::~FQV2VSEO08() = default;

// The twelve note lines and the five transfer lines, each group with its label down the left
// edge; the remark below them; the bar under the frame.
void FQV2VSEO08::design() {
    constexpr gv::ui::Twips kPitch = 315;
    constexpr gv::ui::Twips kHeight = 300;
    constexpr gv::ui::Twips kLeft = 390;
    constexpr gv::ui::Twips kWidth = 5100;
    // Comes to 30 + 315 * 12 + 75 = 3885, which leaves a gap below the last note line.
    constexpr gv::ui::Twips kTransferTop = 30 + kPitch * kNoteLines + 75;
    auto* frame = add<gv::ui::Frame>(QStringLiteral("SubFrame"), 6);
    frame->move({90, 90, 5535, 6675});
    auto groupLabel = [&](int index, gv::ui::Twips top, int lines, const QString& caption) {
        auto* label = add<gv::ui::Label>(QStringLiteral("xLVSInfo"), index, frame);
        label->move({30, top, 330, kPitch * (lines - 1) + kHeight});
        label->setCaption(caption);
        label->setFontSize(11);
        label->setFontBold(true);
        label->setWhatsThisHelpID(1);
        label->setForeColor(0xFFFFFF);
    };
    groupLabel(0, 30, kNoteLines, QStringLiteral("　特　記　事　項　設　定"));
    groupLabel(22, kTransferTop, kTransferLines, QStringLiteral("　振　込　先"));
    for (int i = 0; i < kNoteLines + kTransferLines; ++i) {
        const gv::ui::Twips top = i < kNoteLines ? 30 + kPitch * i : kTransferTop + kPitch * (i - kNoteLines);
        auto* line = add<gv::ui::Field>(QStringLiteral("xTVS"), i, frame);
        line->move({kLeft, top, kWidth, kHeight});
        line->setDataField(QStringLiteral("TVSE-SpMemo%1").arg(i + 1));
    }
    // Shares the name xTVS with the lines but has its own column, outside the TVSE-SpMemo
    // numbering. Its top is 3885 + 1575 + 45 = 5505, so it ends at 6600, just inside the frame's
    // height of 6675.
    auto* remark = add<gv::ui::TextBox>(QStringLiteral("xTVS"), kLines - 1, frame);
    remark->move({60, kTransferTop + kPitch * kTransferLines + 45, 5430, 1095});
    remark->setDataField(QStringLiteral("TVSE-HideMemo"));
    remark->setCaption(QStringLiteral("備考　 　(非印字)"));
    remark->setCaptionSize(60);
    remark->setToolTipText(QStringLiteral("改行は『Ctrl』＋『Enter』です。"));

    auto* bar = add<gv::ui::Frame>(QStringLiteral("Frame1"));
    bar->move({15, 6840, 5700, 690});
    addCommandBar(*bar, {{10, 3240, 1170, QStringLiteral("決定")}, {11, 4470, 1170, QStringLiteral("戻る")}});
    // Button 11 is created by addCommandBar, so this has to come after it.
    xCmdBtn(11)->setCaptionShift(QStringLiteral("終了"));
}

void FQV2VSEO08::loadDialog() {
    ShowSpecialNotes();
}

void FQV2VSEO08::ShowSpecialNotes() {
    for (gv::ui::Field* line : xTVS.all()) {
        line->setCancelKey(1);
        line->setLostFocusAtFullInput(true);
        line->setLostFocusAtHorzArrow(2);
        line->setLostFocusAtVertArrow(0);
        QString text;
        long size = 0;
        QString type;
        // A column the header does not have shows empty (and is not stored).
        if (!gclsCCOLEO->FieldInfo(line->DataField(), text, size, type)) {
            text.clear();
            size = 0;
        }
        line->setMaxLengthB(int(size));
        line->setText(text);
    }
}

// Stores every field as it stands, so a line emptied by the person is emptied in the record too.
void FQV2VSEO08::SaveSpecialNotes() {
    for (gv::ui::Field* line : xTVS.all()) {
        if (gclsCCOLEO->Exists(line->DataField())) {
            gclsCCOLEO->SetValue(line->DataField(), line->Text());
        }
    }
}

}  // namespace garavio::estimate
