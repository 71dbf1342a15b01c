// Editing the sample folder tree in place: new folder, rename, delete.
#include "voucher/sample/fqv2xd122_4.h"

#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/env.h"
#include "platform/ui/grid.h"
#include "platform/ui/msg_box.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"
#include "voucher/sample/fqv2xd122_4_design.h"

namespace garavio::voucher {

namespace {

// Input method open, keeping its conversion mode: folder names are mostly typed in Japanese.
constexpr int kImeOn = 1;

}  // namespace

// Adds an unnamed-number row under the current folder and opens it for typing. Nothing is stored
// here: the row gets its folder number when fg_AfterEdit stores it.
void FQV2XD122_4::xCmdBtn1_Click() {
    gv::ui::Grid& tree = *fg();
    const int parent = tree.Row();
    if (parent < tree.FixedRows()) {
        return;
    }
    tree.setIsCollapsed(parent, false);  // the new folder shows under it
    const int row = tree.addChildNode(parent);
    tree.setText(row, 0, QStringLiteral("新しいフォルダ"));
    // The row has to be current before EditCell, which takes no row of its own.
    tree.select(row, 0);
    tree.SetFocus();
    tree.EditCell();
    gv::ui::Env::get().setImeMode(&tree, kImeOn);
}

void FQV2XD122_4::xCmdBtn2_Click() {
    fg()->SetFocus();
    fg()->EditCell();
}

void FQV2XD122_4::xCmdBtn3_Click() {
    gv::ui::Grid& tree = *fg();
    const int row = tree.Row();
    // Neither the header nor the root can be deleted.
    if (row <= 1) {
        return;
    }
    QString list;
    // Collects the current folder and all below it; the same list is then marked deleted, so
    // sub-folders go with their parent.
    const bool filed = GetFolderNoList(list);
    const QString name = tree.text(row, 0);
    gv::ui::MsgBox box;
    box.text = QStringLiteral("フォルダ：") + name +
               (filed ? QStringLiteral("に設定されているサンプル伝票があります。削除しますか？")
                      : QStringLiteral("を削除しますか？"));
    box.title = QStringLiteral("フォルダ登録");
    box.buttons = gv::ui::MsgButtons::OkCancel;
    box.icon = gv::ui::MsgIcon::Exclamation;
    if (gv::ui::messageBox(box) != gv::ui::Answer::Ok) {
        return;
    }
    std::int16_t flag = 1;
    std::int32_t folder = 0;
    // A failure has been reported by then, and the tree is not reloaded.
    if (TSampleInfo_Setting(row, flag, list, folder) != 0) {
        return;
    }
    // The deleted row can no longer be current, so the tree goes back to the folder held in
    // gcolDenSample, or to the root if that is gone.
    folder = lngOf(gcolDenSample, u"TDenSam-FolderNo");
    GetTSampleInfo(folder);
}

void FQV2XD122_4::fg_BeforeEdit(int row, int /*col*/, bool& cancel) {
    if (row == 1) {
        cancel = true;  // the root keeps its name
        return;
    }
    gv::ui::Env::get().setImeMode(fg(), kImeOn);
}

void FQV2XD122_4::fg_AfterEdit(int row, int col) {
    if (fg()->ColKey(col) != kFolderNameKey) {
        return;
    }
    std::int16_t flag = 0;
    QString list;
    std::int32_t folder = 0;
    // Success reloads the tree in its sorted order with the stored folder current: if the highest
    // number was 7, a new folder comes back as 8 and is selected. On failure the row stays with
    // the typed name.
    if (TSampleInfo_Setting(row, flag, list, folder) == 0) {
        GetTSampleInfo(folder);
    }
}

}  // namespace garavio::voucher
