/*
 * Wires the sample dialog's controls to their handlers and carries it from load to close. Loading
 * opens the dialog's own connection, puts the root row in the tree and has the stored folders
 * added below it; from the first activation on, each move to a numbered folder refills the list of
 * vouchers beside the tree. Button 0 writes the chosen folder and name into gcolDenSample, or
 * clears them, and button 11 leaves without doing so. Both ways out end in armCloseTimer, and the
 * result is settled in formQueryUnload.
 */
#include "voucher/sample/fqv2xd122_4.h"

#include "outside/entry_registry.h"
#include "platform/db/date_text.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/env.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/timer.h"
#include "platform/values/clock.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"
#include "voucher/sample/fqv2xd122_4_design.h"
#include "voucher/voucher_dialogs.h"

namespace garavio::voucher {

GV_ENTRY_CLASS("FQV2XD122_4", FQV2XD122_4);

using gv::ui::Ev;
using gv::ui::Event;

namespace {

const QString kCaption = QStringLiteral("伝票情報設定  - 【サンプル登録】");
const QString kStampFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

}  // namespace

// The design is applied first, because the details and the handlers after it reach for its
// controls.
FQV2XD122_4::FQV2XD122_4() : gv::ui::Form(QStringLiteral("FQV2XD122_4")) {
    applyDesign(sampleDialogDesign());
    setMaxButton(false);
    setShowInTaskbar(false);
    setClientSize(15195, 7965);
    applySampleDesignDetails(*this);

    on(Ev::Load, [this](Event&) { formLoad(); });
    on(Ev::Activate, [this](Event&) { formActivate(); });
    on(Ev::QueryUnload, [this](Event& e) { formQueryUnload(e); });
    on(Ev::Unload, [this](Event&) { formUnload(); });
    mCloseTimer = std::make_unique<gv::ui::CloseTimer>(*this, *Timer_Unload());
    // The bar counts commands from 1 and runCommand takes button indexes from 0: command 1 files
    // the voucher as index 0, command 12 leaves as index 11.
    mCommandBar =
        std::make_unique<gv::ui::CommandBar>(xCmdBtn.all(), std::make_unique<gv::ui::FrameGuard>(*Frame1()),
                                             [this](int command, int /*shift*/) { runCommand(command - 1); });
    mCommandBar->setPauseMs(kCommandPauseMs);

    xCmdBtn1()->on(Ev::Click, [this](Event&) { xCmdBtn1_Click(); });
    xCmdBtn2()->on(Ev::Click, [this](Event&) { xCmdBtn2_Click(); });
    xCmdBtn3()->on(Ev::Click, [this](Event&) { xCmdBtn3_Click(); });
    fg()->on(Ev::Click, [this](Event&) { fg_Click(); });
    fg()->on(Ev::AfterRowColChange, [this](Event&) { fg_RowColChange(); });
    fg()->on(Ev::BeforeEdit, [this](Event& e) { fg_BeforeEdit(e.row, e.col, e.cancel); });
    fg()->on(Ev::AfterEdit, [this](Event& e) { fg_AfterEdit(e.row, e.col); });
    // The click handler gets no position, so each mouse move records the cell under the pointer
    // for it.
    vsDenpyo()->on(Ev::MouseMove,
                   [this](Event&) { vsDenpyo_MouseMove(vsDenpyo()->MouseRow(), vsDenpyo()->MouseCol()); });
    vsDenpyo()->on(Ev::Click, [this](Event&) { vsDenpyo_Click(); });
}

FQV2XD122_4::~FQV2XD122_4() = default;

// Reads the cell's data, not its text. A row outside the tree's body, a missing column or data
// that is not a number all answer 0, which callers take as "no stored folder".
std::int32_t FQV2XD122_4::folderNoOf(int row) const {
    const gv::ui::Grid& tree = *fg();
    const int col = tree.ColIndex(kFolderNoKey.toString());
    if (row < tree.FixedRows() || row >= tree.Rows() || col < 0) {
        return 0;
    }
    const QVariant data = tree.data(row, col);
    bool ok = false;
    const double number = data.toDouble(&ok);
    return ok ? std::int32_t(number) : 0;
}

// --- opening and closing -------------------------------------------------------------------

void FQV2XD122_4::formLoad() {
    // These two have to exist before the connection is opened and before any folder is stored, as
    // TSampleInfo_Setting uses both.
    mobjSysHelper = std::make_unique<gv::suite::SysHelper>();
    mobjDbAccess = std::make_unique<gv::suite::DbAccess>();
    // A connection that did not open shows as the failure of the tree's load, which is reported.
    mobjDbAccess->OpenConnection(mcnSample, 1);
    gintUnloadDelay = 500;

    mlngLoadHeight = Height();
    mlngLoadWidth = Width();
    if (gfrmOwner != nullptr) {
        // Lines the dialog's bottom edge up with the owner's: with an owner at top 1000 and height
        // 9000 and a dialog 8000 high, the top becomes 2000 and both end at 10000.
        move({gfrmOwner->Left() + kOffsetRight, gfrmOwner->Top() + gfrmOwner->Height() - mlngLoadHeight,
              Width(), mlngLoadHeight});
    }
    setCaption(kCaption);
    lockSize();

    gv::ui::Grid& tree = *fg();
    tree.setRows(1);
    tree.setText(0, 0, QStringLiteral("サンプルフォルダ"));
    for (int c = 0; c < tree.Cols(); ++c) {
        tree.setColAlignment(c, gv::Align::Left);
    }
    tree.setMergeCells(gv::ui::MergeMode::Outline);
    tree.setEditable(true);

    xFSampleNM(0)->setText(gcolDenSample == nullptr ? QString()
                                                    : gv::vb::cstr(gcolDenSample->GetValue(u"TDenSam-Name")));
    if (gcolDenSample != nullptr) {
        // The name goes into TDenSam-Name: no longer than that column takes.
        QString valueText;
        QString type;
        long size = 0;
        gcolDenSample->FieldInfo(u"TDenSam-Name", valueText, size, type);
        xFSampleNM(0)->setMaxLengthB(int(size));
    }

    // The root: never stored, folder number 1.
    const int folderCol = tree.ColIndex(kFolderNoKey.toString());
    // GetTSampleInfo cuts the tree back to two rows and appends from row 2, so the header and this
    // root must be in place before it is called.
    tree.addRow();
    tree.setText(1, 0, QStringLiteral("【整備】"));
    tree.setData(1, 0, 0);
    // The number is kept twice, as text and as data: folderNoOf reads the data, while formActivate
    // and GetFolderNoList read the text.
    tree.setText(1, folderCol, QStringLiteral("1"));
    tree.setData(1, folderCol, 1);
    tree.setCellPicture(1, 0, xCmdBtn1()->Picture());
    tree.setRowOutlineLevel(1, 1);
    // The row change step does nothing yet, since mblnActivated is still false; the list is first
    // filled in formActivate.
    tree.select(1, 0);

    std::int32_t folder = lngOf(gcolDenSample, u"TDenSam-FolderNo");
    GetTSampleInfo(folder);
    // Two rows are the header and the root alone, so there is no folder to rename or delete.
    if (tree.Rows() == 2) {
        xCmdBtn2()->setEnabled(false);
        xCmdBtn3()->setEnabled(false);
    }
}

// Fills the list for the folder chosen during load. Only the first activation does this; later
// ones return at once and leave the list and the focus alone.
void FQV2XD122_4::formActivate() {
    if (mblnActivated) {
        return;
    }
    mblnActivated = true;
    const gv::ui::Grid& tree = *fg();
    const int row = tree.Row();
    if (row >= tree.FixedRows() && !tree.text(row, tree.ColIndex(kFolderNoKey.toString())).isEmpty()) {
        GetTDenSample(folderNoOf(row));
    }
    xFSampleNM(0)->SetFocus();
}

// The 11 set by the back button is only a marker and becomes 0 here; every other way of closing
// answers with the unload mode.
void FQV2XD122_4::formQueryUnload(Event& event) {
    gintSampleRet = gintSampleRet == 11 ? 0 : std::int16_t(event.unloadMode);
}

void FQV2XD122_4::formUnload() {
    mobjSysHelper.reset();
    mobjDbAccess.reset();
    // formLoad goes on even when the connection did not open, so it may be closed already.
    if (mcnSample.isOpen()) {
        mcnSample.close();
    }
}

// The command itself does not close the dialog: the bar is kept busy and the timer closes it after
// gintUnloadDelay.
void FQV2XD122_4::armCloseTimer() {
    mCommandBar->keepBusy();
    mCloseTimer->arm(gintUnloadDelay);
}

// --- the command bar -----------------------------------------------------------------------

void FQV2XD122_4::xCmdBtn_Click(int index) {
    // The range is tested before the button is touched. The design details hide 1 to 10, which
    // leaves 0 and 11 to press.
    if (index < 0 || index >= 12 || !xCmdBtn(index)->Visible()) {
        return;
    }
    mCommandBar->press(index);
}

void FQV2XD122_4::runCommand(int index) {
    switch (index) {
        case 0:
            registerSample();
            break;
        case 11:
            gintSampleRet = 11;
            armCloseTimer();
            break;
        default:
            break;
    }
}

// The name field decides what happens. A name files the voucher in the current folder; an empty
// field offers to take an existing filing back, or asks for a name when there is none. Only a
// completed filing or withdrawal arms the close timer, every other path keeps the dialog open.
void FQV2XD122_4::registerSample() {
    const QString name = xFSampleNM(0)->Text();
    if (!name.isEmpty()) {
        const int row = fg()->Row();
        // A folder whose store failed has no number: filing under folder 0 would take the
        // voucher's filing away instead of making it.
        const std::int32_t folder = row > 0 ? folderNoOf(row) : 0;
        // The root passes this test, as its data is 1: a voucher may be filed directly under it.
        if (row <= 0 || folder <= 0) {
            showExclamation(QStringLiteral("サンプルフォルダを選択してください。"));
            fg()->SetFocus();
            return;
        }
        if (gcolDenSample != nullptr) {
            gcolDenSample->SetValue(u"TDenSam-FolderNo", folder);
            gcolDenSample->SetValue(u"TDenSam-Name", name);
        }
        // The folder's stamp is a courtesy: a failure leaves the filing as it is.
        mobjDbAccess->UpdateColumns(
            mcnSample, u"TSampleInfo",
            {QStringLiteral("[TSam-Update]=") +
             gv::db::dateLiteral(gv::Clock::now().toString(kStampFormat)).value_or(QStringLiteral("NULL"))},
            QStringLiteral("[TSam-FolderNo]=") + QString::number(folder));
        armCloseTimer();
        return;
    }
    const QString stored =
        gcolDenSample == nullptr ? QString() : gv::vb::cstr(gcolDenSample->GetValue(u"TDenSam-Name"));
    // This also covers a null gcolDenSample, which gives an empty stored name, so the code below
    // can use the pointer without testing it again.
    if (stored.isEmpty()) {
        showExclamation(QStringLiteral("サンプル名が入力されていません。"));
        xFSampleNM(0)->SetFocus();
        return;
    }
    gv::ui::MsgBox box;
    box.text = QStringLiteral("サンプル名；") + stored + QStringLiteral("を削除してよろしいですか？");
    box.buttons = gv::ui::MsgButtons::OkCancel;
    box.icon = gv::ui::MsgIcon::Exclamation;
    if (gv::ui::messageBox(box) == gv::ui::Answer::Ok) {
        // Folder 0 with an empty name is how a withdrawn filing is handed back; name is known to
        // be empty here.
        gcolDenSample->SetValue(u"TDenSam-FolderNo", 0);
        gcolDenSample->SetValue(u"TDenSam-Name", name);
        armCloseTimer();
        return;
    }
    // After a refusal the field shows the stored name again, matching the filing that stays.
    xFSampleNM(0)->setText(stored);
    xFSampleNM(0)->SetFocus();
}

void FQV2XD122_4::showExclamation(const QString& text) {
    gv::ui::MsgBox box;
    box.text = text;
    box.title = QStringLiteral("サンプル登録");
    box.icon = gv::ui::MsgIcon::Exclamation;
    gv::ui::messageBox(box);
}

// --- the tree ------------------------------------------------------------------------------

void FQV2XD122_4::fg_Click() {
    if (fg()->Row() > 0) {
        xFSampleNM(0)->SetFocus();
    }
}

// Brings buttons, path label and list in line with the current row. GetTSampleInfo also calls it
// directly when its rebuild leaves the cursor where it was.
void FQV2XD122_4::fg_RowColChange() {
    gv::ui::Grid& tree = *fg();
    const int row = tree.Row();
    if (row <= 0 || !mblnActivated) {
        return;
    }
    xCmdBtn1()->setEnabled(true);
    // Row 1 is the root, which can be neither renamed nor deleted.
    xCmdBtn2()->setEnabled(row != 1);
    xCmdBtn3()->setEnabled(row != 1);
    // A row just added by xCmdBtn1_Click has no picture yet and gets it when it first becomes
    // current.
    if (tree.CellPicture(row, 0).isNull()) {
        tree.setCellPicture(row, 0, xCmdBtn1()->Picture());
    }
    // Only the direct parent is named, however deep the folder lies: A under the root reads
    // "保存先ﾌｫﾙﾀﾞ⇒【整備】>>A", and B under A shows just A and B.
    const int parent = tree.nodeParent(row);
    QString path = QStringLiteral("保存先ﾌｫﾙﾀﾞ⇒");
    if (parent >= 0) {
        path += tree.text(parent, 0) + QStringLiteral(">>");
    }
    xLabel1(1)->setCaption(path + tree.text(row, 0));
    // A folder not stored yet has no number, and the list then stays as it was.
    if (const std::int32_t folder = folderNoOf(row); folder > 0) {
        GetTDenSample(folder);
    }
}

// --- the list's header ---------------------------------------------------------------------

void FQV2XD122_4::vsDenpyo_MouseMove(int row, int col) {
    mlngMouseRow = row;
    mlngMouseCol = col;
}

// Sorts only on a click in the header row, and only when there are at least two samples to put in
// order.
void FQV2XD122_4::vsDenpyo_Click() {
    if (mlngSampleCount < 2 || mlngMouseRow != 0) {
        return;
    }
    gv::ui::Grid& list = *vsDenpyo();
    // The clicked column decides, then the others from the first; numbers sort as numbers.
    QList<int> keys;
    // A position outside the columns is left out, and the loop below then takes them all in order.
    // A click on column 2 of 8 gives the keys 2, 0, 1, 3, 4, 5, 6, 7.
    if (mlngMouseCol >= 0 && mlngMouseCol < list.Cols()) {
        keys.append(mlngMouseCol);
    }
    for (int c = 0; c < list.Cols(); ++c) {
        if (c != mlngMouseCol) {
            keys.append(c);
        }
    }
    // The direction flips with each sort: 0 at the start gives ascending and stores 1, the next
    // click gives descending and stores 2, then ascending again. The flag is shared by all
    // columns, so changing column flips it too.
    const gv::SortOrder order = mintSortOrder == 1 ? gv::SortOrder::Descending : gv::SortOrder::Ascending;
    // The range ends at the last sample, so spare rows below it are not mixed in.
    list.sort(keys, 1, mlngSampleCount, order, gv::SortBy::Text);
    mintSortOrder = order == gv::SortOrder::Descending ? 2 : 1;
    list.select(1, 0);
}

}  // namespace garavio::voucher
