/*
 * Runs the twelve commands of the voucher form's function bar. A press goes through xCmdBtn_Click
 * to the command bar, which calls runCommand later with an index counted from zero; the commands
 * that open other forms go on to handOffCommand. The edit command locks the voucher, reloads it
 * and asks its questions before it opens the screen, so a refusal after the reload has to give the
 * lock back. The totals command checks and puts the header first and then opens its dialog. The
 * commands share the loaded records, above all gcolDenBase, the caption of xCmdBtn(0) as the
 * editing state, and the form's Tag, which marks that the cost items have been dealt with.
 */
#include "foundation/sys_input.h"
#include "platform/db/sql_literal.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/env.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/num.h"
#include "platform/ui/text_box.h"
#include "platform/ui/timer.h"
#include "platform/values/vb.h"
#include "voucher/fqv2xd122.h"
#include "voucher/header_dates.h"
#include "voucher/lines/line_grid.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"
#include "voucher/voucher_colours.h"
#include "voucher/voucher_dialogs.h"
#include "voucher/voucher_libraries.h"

namespace garavio::voucher {

using gv::ui::Answer;
using gv::ui::Ev;
using gv::ui::Event;
using gv::ui::MsgButtons;
using gv::ui::MsgIcon;

namespace {

// OLE colours keep red in the lowest byte, so 255 is pure red.
constexpr gv::ui::OleColor kDeletedColour = 255;
const QString kVoucherTitle = QStringLiteral("伝票作成");

// The caption of xCmdBtn(0) is the form's state: these two texts mean that the voucher is open for
// input, while editCommand starts only from 編集. Changing a caption elsewhere without changing it
// here would switch off the checks in totalsCommand and lock the remarks.
bool isEditing(const QString& state) {
    return state == QStringLiteral("編集中") || state == QStringLiteral("登録中");
}

}  // namespace

// Has to run before the first click, because xCmdBtn_Click uses mCommandBar without testing it.
// The callback counts commands from one and runCommand from zero: command 12 becomes index 11, the
// close command.
void FQV2XD122::wireCommands() {
    mCommandBar =
        std::make_unique<gv::ui::CommandBar>(xCmdBtn.all(), std::make_unique<gv::ui::FrameGuard>(*Frame1()),
                                             [this](int command, int /*shift*/) { runCommand(command - 1); });
    // Every command starts half a second after its press, while events keep running; a press
    // that comes in the meantime finds the bar disabled.
    mCommandBar->setPauseMs(500);
    // Mouse-down comes before the click, so the Shift state is already stored when the close
    // command runs.
    xCmdBtn(11)->on(Ev::MouseDown,
                    [this](Event& e) { NoteCloseShift(e.index, e.button, e.shift, e.x, e.y); });
}

// Only queues the press; the work is done in runCommand once the bar's pause is over.
void FQV2XD122::xCmdBtn_Click(int index) {
    mCommandBar->press(index);
}

// Leaves in glngNextProc whether the close button was pressed with Shift. A plain press writes 0,
// so an earlier Shift press does not linger.
void FQV2XD122::NoteCloseShift(int index, int /*button*/, int shift, gv::ui::Twips /*x*/,
                               gv::ui::Twips /*y*/) {
    if (index == 11) {
        // The comparison is for equality, not for a bit: Shift alone gives 1, Shift together with
        // Ctrl gives 0.
        glngNextProc = shift == gv::ui::ShiftKey ? 1 : 0;
    }
}

// Indexes 0 to 3, 9 and 11 are handled here. The others fall to handOffCommand, which knows 4 to 8
// and 10 and ignores the rest.
void FQV2XD122::runCommand(int index) {
    switch (index) {
        case 0:
            editCommand();
            break;
        case 1:
            totalsCommand();
            break;
        // Shares the handler of the auxiliary bar's button 2, so both buttons open the same
        // selection.
        case 2:
            xCmdBtn1_Click(2);
            break;
        case 3: {
            // Plays Alt+Z into the current cell of the line grid, which keeps the multiple
            // selection in one place, the grid's own key handler.
            int keyCode = 'Z';
            lines().vsDenpyo_CellKeyDown(vsDenpyo()->Row(), vsDenpyo()->Col(), keyCode, gv::ui::AltKey);
            break;
        }
        case 9:
            toggleRemarks();
            break;
        case 11:
            // The bar stays disabled: the form unloads when the close timer fires.
            mCloseTimer->arm(gintUnloadDelay);
            mCommandBar->keepBusy();
            break;
        default:
            handOffCommand(index);
            break;
    }
}

// --- edit ----------------------------------------------------------------------------------

void FQV2XD122::releaseEditLock(double number) {
    // UnlockRow is given only the table and the number. Whose lock it is comes from these three
    // settings, so they have to be made before the call.
    mclsDbAccess->setLockID(glngID);
    mclsDbAccess->setCurrentBranch(glngBCODE);
    mclsDbAccess->setLockComputer(mstrComputerName);
    mclsDbAccess->UnlockRow(*mCon, u"TDenBaseInfo", number);
}

// Tells the user and paints the billing field red when the billing customer has been deleted. The
// callers use the result differently: editCommand takes it as a warning only, totalsCommand stops
// on it.
bool FQV2XD122::billingCustomerDeleted() {
    const double billing = dblOf(gcolDenBase, u"TDenBase-SeikyuNo");
    // Without a billing number there is nothing to look up; the answer is false and the field
    // keeps the colour it has.
    if (billing <= 0) {
        return false;
    }
    const QList<gv::Value> row = mclsDbAccess->ReadRow(
        *mCon, u"TUserInfo", QStringList{QStringLiteral("TUser-DlDate"), QStringLiteral("TUser-DlUser")},
        QStringLiteral("[TUser-No]=") + gv::db::sqlNumber(billing));
    // A delete date above 0 marks a deleted customer, and a null date is read as 0, hence not
    // deleted. QList::value returns a default value for a missing position, so a short row is not
    // read out of bounds.
    if (gv::vb::cdbl(gv::vb::nz(row.value(0), 0)) > 0) {
        tell(
            QStringLiteral("既にこの請求先は削除されております。削除ユーザ名：") + gv::vb::cstr(row.value(1)),
            gstrFormTitle);
        xFDen(4)->setBackColor(kDeletedColour);
        return true;
    }
    // Takes away the red that an earlier, deleted billing customer may have left on the field.
    xFDen(4)->setBackColor(kFormColour);
    return false;
}

// Opens the loaded voucher for editing. The order is deletion check, lock, reload, closing flags,
// allocated payments, billing customer, and only then the screen. A No or a closed voucher after
// the reload must go through releaseEditLock, or the row would stay locked for the other
// workstations.
void FQV2XD122::editCommand() {
    // With any other caption, for instance while an edit is already open, the command does nothing
    // here.
    if (xCmdBtn(0)->Caption() != QStringLiteral("編集")) {
        return;
    }
    // Kept in a local so that the lock, the reload and every release name the same voucher,
    // whatever the reload does to the member.
    const double number = mdblDenNo;
    const QList<gv::Value> row = mclsDbAccess->ReadRow(
        *mCon, u"TDenBaseInfo",
        QStringList{QStringLiteral("TDenBase-UpDate"), QStringLiteral("TDenBase-DlDate"),
                    QStringLiteral("TDenBase-DlUser")},
        QStringLiteral("[TDenBase-No]=") + gv::db::sqlNumber(dblOf(gcolDenBase, u"TDenBase-No")));
    // Tested ahead of the lock, so this refusal has no lock to release.
    if (gv::vb::cdbl(gv::vb::nz(row.value(1), 0)) > 0) {
        tell(QStringLiteral("既にこの伝票は削除されております。削除ユーザ名：") + gv::vb::cstr(row.value(2)),
             gstrFormTitle);
        return;
    }
    // The lock comes first: a save by another workstation between a reload and the lock would
    // be overwritten by this one's later.
    QString message;
    const long lock = mclsDbAccess->LockRow(*mCon, u"TDenBaseInfo", number, mstrComputerName, mstrLoginName,
                                            QString::number(glngID), message);
    // 100 is a refusal whose reason LockRow has put into message, so there is nothing to release.
    // Other non-zero results carry on through the reload and the questions and end at the last
    // test on lock below.
    if (lock == 100) {
        tell(message, gstrFormTitle);
        return;
    }
    std::int32_t loadMode = 1;
    DenInfo_Get(number, loadMode);

    // Read after the reload, so that the questions rest on the flags as they stand under the lock.
    const std::int32_t billingFlag = lngOf(gcolDenBase, u"TDenBase-SeikyuFLG");
    const std::int32_t resultFlag = lngOf(gcolDenBase, u"TDenBase-JissekiFLG");
    // 6 stands for a provisional closing; one of the two flags at 6 is enough for the question.
    if (billingFlag == 6 || resultFlag == 6) {
        const Answer answer =
            gv::ui::messageBox({QStringLiteral("既に仮締めが行われている伝票です。編集を行いますか？\r\n\r\n"
                                               "「はい」を選択すると編集可能となります。\r\n"
                                               "　　　（但し、仮締め処理を再度行う必要があります。）\r\n"
                                               "「いいえ」を選択すると編集処理を中止します。"),
                                kVoucherTitle, MsgButtons::YesNo, MsgIcon::Question, 1});
        if (answer != Answer::Yes) {
            releaseEditLock(number);
            return;
        }
        // Only a flag that was 6 goes back to 3. With 6 and 2 the voucher continues with 3 and 2;
        // with 6 and 8 it becomes 3 and 8 and is still refused by the next test.
        if (billingFlag == 6) {
            gcolDenBase->SetValue(u"TDenBase-SeikyuFLG", 3);
        }
        if (resultFlag == 6) {
            gcolDenBase->SetValue(u"TDenBase-JissekiFLG", 3);
        }
    }
    // From 7 upwards the voucher counts as finally closed. The flags are fetched again here
    // because the step above may have changed them.
    if (lngOf(gcolDenBase, u"TDenBase-SeikyuFLG") >= 7 || lngOf(gcolDenBase, u"TDenBase-JissekiFLG") >= 7) {
        tell(QStringLiteral("既に締めが行われている伝票です。"), kVoucherTitle);
        releaseEditLock(number);
        return;
    }
    // Opened first, since the frame may still be closed from an earlier voucher with allocated
    // payments.
    DateFrame(4)->setEnabled(true);
    // True means that incoming payments are already allocated to this voucher. The message then
    // takes its sums from gcurHikiate1 and gcurHikiate2.
    if (Hikiate_Get(dblOf(gcolDenBase, u"TDenBase-No"), dblOf(gcolDenBase, u"TDenBase-NyukinNo"))) {
        // The numbering runs against the text: gcurHikiate2 is the amount for sales, gcurHikiate1
        // the one for costs. The format groups thousands, so 1234567 reads 1,234,567 and zero
        // reads 0.
        const QString sums =
            QStringLiteral("売上引当済み金額 = ") + gv::vb::format(gv::value(gcurHikiate2), u"#,##0") +
            QStringLiteral(" 諸費用引当済み金額 = ") + gv::vb::format(gv::value(gcurHikiate1), u"#,##0");
        const Answer answer = gv::ui::messageBox(
            {QStringLiteral("この伝票には既に入金引当が行われています。\r\n\r\n") + sums +
                 QStringLiteral(
                     "\r\n\r\n引当済み金額を下回る金額変更および売上日・請求先の変更はできません。\r\n"
                     "伝票編集を行いますか？\r\n\r\n"
                     "「はい」を押すと編集可能にします。\r\n"
                     "「いいえ」を押すと編集を中止します。"),
             kVoucherTitle, MsgButtons::YesNo, MsgIcon::Question, 2});
        if (answer != Answer::Yes) {
            releaseEditLock(number);
            return;
        }
        // Closes the sales date, which must not change once money is allocated. The button state
        // set after SetScreenMode is derived from this frame.
        DateFrame(4)->setEnabled(false);
    }
    billingCustomerDeleted();
    // Only a result of 0 opens the screen for input; with any other value the voucher stays loaded
    // for viewing.
    if (lock != 0) {
        return;
    }
    SetScreenMode(true, mlngShowMode);
    // The button beside the customer fields follows the sales date: both are closed when payments
    // are allocated. It is set after SetScreenMode so that this restriction has the last word.
    xfCmdBtn(0)->setEnabled(DateFrame(4)->Enabled());
    gv::ui::Grid& lines = *vsDenpyo();
    // Input starts at row 2 at the earliest: a cursor in row 0 moves to row 2, one in row 7 stays
    // there.
    if (lines.Row() < 2) {
        lines.setRow(2);
    }
    lines.setCol(5);
    lines.SetFocus();
    lines.EditCell();
}

// --- totals --------------------------------------------------------------------------------

void FQV2XD122::resetCostItems() {
    // Works once per voucher: both callers set the Tag to LockMode right afterwards, and a filled
    // Tag ends the method here. It also leaves the costs alone outside show mode 2 and for work
    // groups of class 1.
    if (!Tag().isEmpty() || mlngShowMode != 2 || workGroupClass() == 1) {
        return;
    }
    // Only the items the record holds: setting a name it lacks must change nothing.
    const int count = int(gcolDenHiyo->FieldCount());
    // The field count is only a generous upper bound for the item number. A record of 50 fields is
    // tried with n from 0 to 49, and the names it does not hold are passed over below.
    for (int n = 0; n < count; ++n) {
        const std::pair<QStringView, gv::Value> items[] = {{u"TDenHiyo-CD", 0},
                                                           {u"TDenHiyo-Name", QString()},
                                                           {u"TDenHiyo-Flg", 0},
                                                           {u"TDenHiyo-Gaku", 0},
                                                           {u"TDenHiyo-Sum", 0}};
        for (const auto& [prefix, value] : items) {
            const QString column = numbered(prefix, n);
            if (gcolDenHiyo->Exists(column)) {
                gcolDenHiyo->SetValue(column, value);
            }
        }
    }
}

// Raises the button's own click rather than repeating its work, and only while it shows ▼, so a
// header in the other state is not folded by accident.
void FQV2XD122::expandHeader() {
    if (xgCmdBtn()->Caption() == QStringLiteral("▼")) {
        xgCmdBtn()->raise(Ev::Click);
    }
}

// Outside an edit the command skips the checks and the header and goes straight to the display
// steps.
void FQV2XD122::totalsCommand() {
    if (isEditing(xCmdBtn(0)->Caption())) {
        if (!headerDatesAreDays()) {
            return;
        }
        gv::ui::Combo& type = *xCDen(0);
        // ListIndex is below zero when nothing is chosen, and then no item data may be asked for.
        // Types with a code above 3 need the intake, completion and sales dates.
        if (type.ListIndex() >= 0 && type.ItemData(type.ListIndex()) > 3) {
            // Walks the fields of the three dates in one run, from the intake year to the sales
            // day, which is year + 2. In the form's layout these are xNDate 8 to 16, so the
            // numbering has to stay without gaps.
            for (int i = kHeaderDates[kIntakeDate].year; i <= kHeaderDates[kSalesDate].year + 2; ++i) {
                // An empty field and a 0 both count as missing; the focus goes to the first one
                // found.
                if (gv::vb::cdbl(gv::vb::nz(xNDate(i)->Value(), 0)) == 0) {
                    tell(type.Text() + QStringLiteral("作成時、入庫・完成・売上日は必須です。"),
                         kVoucherTitle);
                    xNDate(i)->SetFocus();
                    return;
                }
            }
        }
        if (!headerDatesAreWhole()) {
            return;
        }
        // 0 goes on silently, and 100 goes on after telling that the inspection date was moved.
        // Any other result ends the command; if it is the code of a header date, that date is
        // named and gets the focus.
        const std::int32_t answer = DenHeader_Put(0);
        if (answer == 100) {
            tell(QStringLiteral("完成日より車検日を自動更新しました。ご確認してください。"), kVoucherTitle);
        } else if (answer != 0) {
            for (const HeaderDate& d : kHeaderDates) {
                if (d.code == answer) {
                    tell(xCDen(d.era)->Caption() + QStringLiteral("日を確認してください。"), kVoucherTitle);
                    xNDate(d.year)->SetFocus();
                }
            }
            return;
        }
        // Must come before the Tag is set, because resetCostItems does nothing once the Tag is
        // filled.
        resetCostItems();
        setTag(QStringLiteral("LockMode"));
    }
    expandHeader();
    Picture2()->setVisible(false);
    lines().HideNaviLists();
    // Comes after the header has been put, so a deleted billing customer keeps the dialog shut but
    // does not undo that step.
    if (billingCustomerDeleted()) {
        return;
    }
    // Kept oil is worked out only if its box is on show and the record has the column.
    if (Picture3()->Visible() && gcolDenBase->Exists(u"TDenBase-PlusOil")) {
        KeepOil_Calc();
    }
    // Lets the pending events, such as the repaint of the panels just hidden, run before the
    // dialog opens.
    gv::ui::Env::get().doEvents();
    openTotalsDialog();
}

// --- hand-offs -----------------------------------------------------------------------------

void FQV2XD122::handOffCommand(int index) {
    // Creates a library, ties its closing signal to libraryClosed and returns it to a member,
    // which keeps it alive after this method ends. The name is captured by value because the
    // signal arrives long after the call. Values have to be handed over before show.
    auto handOff = [this](const LibraryOf<HandOffLibrary>& library) {
        std::unique_ptr<HandOffLibrary> entry = createLibrary(library);
        QObject::connect(entry.get(), &HandOffLibrary::TerminateForm, this,
                         [this, name = library.name](std::int32_t next) { libraryClosed(name, next); });
        return entry;
    };
    // QVariant::fromValue keeps the static type, so the form is passed as a plain QObject pointer,
    // which a receiver can read without knowing this class.
    QObject* const self = this;
    switch (index) {
        case 4:
            mclsQV2XD102 = handOff(kCustomerCard);
            mclsQV2XD102->hand(QStringLiteral("ShowMode"), 3);
            mclsQV2XD102->hand(QStringLiteral("UserNo"), mdblUserNo);
            handTitlesAndOperator(*mclsQV2XD102, {u"ID", u"BCODE", u"TCODE"});
            // The form steps aside only if the other one really opened; otherwise it stays visible
            // and usable.
            if (mclsQV2XD102->show(0)) {
                hide();
            }
            break;
        case 5: {
            // No vehicle on the voucher, so no library is created at all.
            if (mdblVehiNo == 0) {
                return;
            }
            // This library has typed setters in place of hand, so the lambda above does not fit
            // and the same closing signal is connected by hand.
            mclsQV2XD112 = createLibrary(kVehicleInfo);
            QObject::connect(mclsQV2XD112.get(), &VehicleInfoLibrary::TerminateForm, this,
                             [this](std::int32_t next) { libraryClosed(kVehicleInfo.name, next); });
            VehicleInfoLibrary& info = *mclsQV2XD112;
            info.setShowMode(3);
            info.setVehiNo(mdblVehiNo);
            info.setTitleName1(gstrTitleName1);
            info.setTitleName3(gstrTitleName3);
            info.setID(glngID);
            info.setBCODE(glngBCODE);
            info.setTCODE(glngTCODE);
            if (info.ShowForm()) {
                hide();
            }
            break;
        }
        case 6:
            mclsQV2XD10J = handOff(kIntakeStatus);
            // Mode 2 goes with a known vehicle, mode 1 with none.
            mclsQV2XD10J->hand(QStringLiteral("ShowMode"), mdblVehiNo != 0 ? 2 : 1);
            mclsQV2XD10J->hand(QStringLiteral("OwnerForm"), QVariant::fromValue(self));
            mclsQV2XD10J->hand(QStringLiteral("UserNo"), mdblUserNo);
            mclsQV2XD10J->hand(QStringLiteral("VehiNo"), mdblVehiNo);
            handTitlesAndOperator(*mclsQV2XD10J, {u"ID", u"TCODE", u"BCODE"});
            if (mclsQV2XD10J->show(0)) {
                hide();
            }
            break;
        case 7: {
            // The input fills the import grid, where cut lines may wait for their paste.
            if (xCmdBtn(7)->Tag() == QStringLiteral("X") || lines().refusesImport()) {
                return;
            }
            expandHeader();
            gv::ui::Env::get().doEvents();
            // The Tag is set after the reset, since a filled Tag would stop it. For a work group
            // of class 1 the costs stay and only the Tag changes.
            if (Tag().isEmpty() && mlngShowMode == 2) {
                resetCostItems();
                setTag(QStringLiteral("LockMode"));
            }
            // Has to precede the handing over below, so that the library receives the records as
            // this call leaves them.
            DenHeader_Put(1);
            mclsQV2BKINPUT = createLibrary(kSheetMetal);
            QObject::connect(mclsQV2BKINPUT.get(), &SheetMetalLibrary::TerminateForm, this,
                             [this](bool selected, bool replace, const QString& importFile) {
                                 // The result goes to the line grid instead of libraryClosed: it
                                 // carries the choice, the replace flag and the import file.
                                 lines().SheetMetalClosed(selected, replace, importFile);
                                 // Released once the signal that reported the close has returned.
                                 if (mclsQV2BKINPUT != nullptr) {
                                     // The library is the sender of the running signal and must
                                     // not be destroyed inside it. release empties the member at
                                     // once, so the object is not deleted a second time when the
                                     // member is assigned again.
                                     mclsQV2BKINPUT.release()->deleteLater();
                                 }
                             });
            SheetMetalLibrary& sheetMetal = *mclsQV2BKINPUT;
            sheetMetal.hand(QStringLiteral("OwnerForm"), QVariant::fromValue(self));
            // The grids are passed as live objects, not as copies: the library writes into the
            // same import grid that the form holds.
            sheetMetal.hand(QStringLiteral("WorkClasses"), QVariant::fromValue<QObject*>(vsNavi(1)));
            sheetMetal.hand(QStringLiteral("PartsClasses"), QVariant::fromValue<QObject*>(vsNavi(2)));
            sheetMetal.hand(QStringLiteral("ImportGrid"), QVariant::fromValue<QObject*>(vsDenIF()));
            sheetMetal.hand(QStringLiteral("DenBase"), QVariant::fromValue(gcolDenBase));
            sheetMetal.hand(QStringLiteral("DenHiyo"), QVariant::fromValue(gcolDenHiyo));
            sheetMetal.hand(QStringLiteral("Self"), QVariant::fromValue(gcolSelf));
            handTitlesAndOperator(sheetMetal, {u"ID", u"BCODE", u"TCODE"});
            sheetMetal.hand(QStringLiteral("PltNo"), dblOf(gcolDenBase, u"TDenBase-PltNo"));
            sheetMetal.show(0);
            break;
        }
        case 8: {
            // The lease edition's print menu, asked on every press.
            const bool lease = option(10) != 0;
            // A reference to the member of the chosen edition, so the lines below fill that member
            // directly. Assigning to it destroys a menu still held from an earlier press.
            std::unique_ptr<HandOffLibrary>& menu = lease ? mclsQV2XD602 : mclsQV2XD601;
            menu = handOff(lease ? kPrintMenuLease : kPrintMenu);
            menu->hand(QStringLiteral("OwnerForm"), QVariant::fromValue(self));
            if (lease) {
                menu->hand(QStringLiteral("UserNo"), 0);
            }
            menu->hand(QStringLiteral("VehiNo"), mdblVehiNo);
            handTitlesAndOperator(*menu, {u"ID", u"TCODE", u"BCODE"});
            menu->show(0);
            break;
        }
        case 10: {
            // The print takes the stored voucher, not unsaved changes on the screen.
            expandHeader();
            std::int32_t loadMode = 1;
            DenInfo_Get(mdblDenNo, loadMode);
            mclsQV2XD351 = handOff(kVoucherPrint);
            HandOffLibrary& print = *mclsQV2XD351;
            // The list copies the record handles as they are now, so it has to be built after the
            // reload.
            const std::pair<QString, Record> records[] = {
                {QStringLiteral("SelfInfo"), gcolSelf},       {QStringLiteral("UserInfo"), gcolUser},
                {QStringLiteral("VehiInfo"), gcolVehi},       {QStringLiteral("DenBaseInfo"), gcolDenBase},
                {QStringLiteral("DenHiyoInfo"), gcolDenHiyo}, {QStringLiteral("DenSumInfo"), gcolDenSum},
            };
            for (const auto& [member, record] : records) {
                print.hand(member, QVariant::fromValue(record));
            }
            print.hand(QStringLiteral("DenDetGrid"), QVariant::fromValue<QObject*>(vsDenpyo()));
            print.hand(QStringLiteral("TenpoInfo"), QVariant::fromValue(gcolTenpo));
            print.hand(QStringLiteral("DenBaseSGrid"),
                       QVariant::fromValue<QObject*>(gvsTDenBaseSInfo.data()));
            // Without the flag the grid is not handed over at all, not even as null.
            if (mblnDenAfterInfo) {
                print.hand(QStringLiteral("DenAfterGrid"), QVariant::fromValue<QObject*>(vsTDenAfterInfo()));
            }
            print.hand(QStringLiteral("OwnerForm"), QVariant::fromValue(self));
            print.hand(QStringLiteral("PetName"), xFDen(3)->Text());
            print.hand(QStringLiteral("UserName"), xFDen(1)->Text());
            print.hand(QStringLiteral("PlateText"), xFDen(0)->Text());
            print.hand(QStringLiteral("TitleName1"), gstrTitleName1);
            print.hand(QStringLiteral("TitleName3"), gstrTitleName3);
            print.hand(QStringLiteral("ID"), glngID);
            // This is mlngBCODE, whereas handTitlesAndOperator would hand glngBCODE; the two must
            // not be swapped when tidying up.
            print.hand(QStringLiteral("BCODE"), mlngBCODE);
            print.show(0);
            break;
        }
        default:
            break;
    }
}

void FQV2XD122::handTitlesAndOperator(OutsideLibrary& library, std::initializer_list<QStringView> codes) {
    // Hands the titles first and then the codes in the order the caller lists them.
    library.hand(QStringLiteral("TitleName1"), gstrTitleName1);
    library.hand(QStringLiteral("TitleName3"), gstrTitleName3);
    for (QStringView code : codes) {
        // Everything that is not ID or BCODE receives glngTCODE, so a misspelt name would pass
        // silently with that value. Use only ID, BCODE and TCODE.
        const std::int32_t value = code == u"ID" ? glngID : code == u"BCODE" ? glngBCODE : glngTCODE;
        library.hand(code.toString(), value);
    }
}

// --- extended remarks ----------------------------------------------------------------------

void FQV2XD122::toggleRemarks() {
    // The same command opens and closes the panel: a visible one is hidden and nothing else
    // happens.
    gv::ui::Frame& panel = *Picture2();
    if (panel.Visible()) {
        panel.setVisible(false);
        return;
    }
    // Raises the panel over the lower lines. It ends at 6615 + 1875 = 8490 twips, just above the
    // totals panel, which starts at 8505.
    panel.move({105, 6615, 14830, 1875});
    gv::ui::Field& text = *xTDen();
    // 150 twips wider than the panel, so the text box runs past the panel's right edge.
    text.move({text.Left(), 0, panel.Width() + 150, panel.Height()});
    // Outside an edit the remarks can be read but not changed.
    text.setLocked(!isEditing(xCmdBtn(0)->Caption()));
    panel.setVisible(true);
    text.SetFocus();
    // The key goes to whatever has the focus, so it must be sent after SetFocus.
    SysSendKey(gv::ui::VkEscape, 0);
}

}  // namespace garavio::voucher
