// The command bar at the foot of the vehicle form: edit under the edit lock, check and save, and
// close. The other buttons hand the vehicle to the suite's other screens.
#include "platform/db/connection.h"
#include "platform/db/failure_text.h"
#include "platform/db/sql_literal.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/env.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/values/vb.h"
#include "vehicle_info/fqv2xd112.h"
#include "vehicle_info/sys_join_fixed_fields.h"

namespace garavio::vehicle_info {

using gv::ui::Ev;
using gv::ui::Event;

namespace {

constexpr gv::ui::OleColor kFormColour = 0xFAE4D2;
constexpr gv::ui::OleColor kDeletedColour = 0xFF;

const QString kSaveFailed = QStringLiteral("保存できませんでした。システム管理者に問い合わせください！");

// A plate part that is a number in the table (office code, serial number) as the duplicate check
// joins it: a text that is no number reads 0.
QString wholeNumberText(const QString& text) {
    const QString t = text.trimmed();
    return QString::number(t.isEmpty() || !gv::vb::isNumeric(t) ? 0 : gv::vb::clng(gv::Value(t)));
}

}  // namespace

void FQV2XD112::wireCommands() {
    mCommandBar =
        std::make_unique<gv::ui::CommandBar>(xCmdBtn.all(), std::make_unique<gv::ui::FrameGuard>(*Frame1()),
                                             [this](int command, int /*shift*/) { runCommand(command - 1); });
    // Every command starts half a second after its press while events keep running; a press in
    // the meantime, or before the form's first activation enabled the bar, finds it disabled.
    mCommandBar->setPauseMs(500);
    xCmdBtn(11)->on(Ev::MouseDown,
                    [this](Event& e) { NoteCloseShift(e.index, e.button, e.shift, e.x, e.y); });
    for (gv::ui::CmdBtn* button : xCmdBtn1.all()) {
        button->on(Ev::Click, [this](Event& e) { xCmdBtn1_Click(e.index); });
    }
}

void FQV2XD112::xCmdBtn_Click(int index) {
    mCommandBar->press(index);
}

void FQV2XD112::NoteCloseShift(int index, int /*button*/, int shift, gv::ui::Twips /*x*/,
                               gv::ui::Twips /*y*/) {
    if (index == 11) {
        glngNextProc = shift == gv::ui::ShiftKey ? 1 : 0;
    }
}

void FQV2XD112::runCommand(int index) {
    switch (index) {
        case 0: {
            const QString caption = xCmdBtn(0)->Caption();
            if (caption == QStringLiteral("編集")) {
                editCommand();
            } else if (caption == QStringLiteral("更新") || caption == QStringLiteral("登録")) {
                saveCommand();
            }
            break;
        }
        case 11:
            // The bar stays disabled: the form unloads when the close timer fires, and its close
            // question enables the bar again when the person stays.
            mCloseTimer->arm(gintUnloadDelay);
            mCommandBar->keepBusy();
            break;
        default:
            handOffCommand(index);
            break;
    }
}

void FQV2XD112::tell(const QString& text) {
    gv::ui::messageBox({text, gstrFormTitle, gv::ui::MsgButtons::Ok, gv::ui::MsgIcon::Exclamation});
}

// A check's field takes the focus where it can; a disabled one (the customer of an existing
// vehicle) leaves the message alone.
void FQV2XD112::refuse(const QString& text, gv::ui::Control& field) {
    tell(text);
    field.SetFocus();
}

void FQV2XD112::releaseEditLock() {
    mobjDbAccess->setLockID(glngID);
    mobjDbAccess->setCurrentBranch(glngBCODE);
    mobjDbAccess->setLockComputer(mstrComputerName);
    mobjDbAccess->UnlockRow(*mcnVehiInfo, u"TVehiInfo", mdblVehiNo);
}

bool FQV2XD112::billingCustomerDeleted() {
    if (mdblSeikyuUserNo <= 0) {
        return false;
    }
    const QList<gv::Value> row =
        readValues(u"TUserInfo", {QStringLiteral("TUser-DlDate"), QStringLiteral("TUser-DlUser")},
                   QStringLiteral("[TUser-No]=") + gv::db::sqlNumber(mdblSeikyuUserNo));
    if (gv::vb::numberOrZero(row.value(0)) > 0) {
        tell(QStringLiteral("既にこの請求先は削除されております。削除ユーザ名：") +
             gv::vb::cstr(row.value(1)));
        xFVehi(61)->setBackColor(kDeletedColour);
        return true;
    }
    xFVehi(61)->setBackColor(kFormColour);
    return false;
}

void FQV2XD112::editCommand() {
    const QList<gv::Value> row =
        readValues(u"TVehiInfo", {QStringLiteral("TVehi-DlDate"), QStringLiteral("TVehi-DlUser")},
                   QStringLiteral("[TVehi-No]=") +
                       gv::db::sqlNumber(gv::vb::numberOrZero(mcolVehi->GetValue(u"TVehi-No"))));
    if (gv::vb::numberOrZero(row.value(0)) > 0) {
        tell(QStringLiteral("既にこの車両は削除されております。削除ユーザ名：") + gv::vb::cstr(row.value(1)));
        return;
    }
    // The lock comes before the reload: a save by another workstation between a reload and the
    // lock would be overwritten by this one's later.
    mobjDbAccess->setCurrentBranch(glngBCODE);
    QString message;
    const long lock = mobjDbAccess->LockRow(*mcnVehiInfo, u"TVehiInfo", mdblVehiNo, mstrComputerName,
                                            mstrLoginName, QString::number(glngID), message);
    if (lock == 100) {
        tell(message);
        return;
    }
    if (lock != 0) {
        return;
    }
    try {
        VehiInfo_Display(mdblVehiNo, 0);
    } catch (...) {
        releaseEditLock();
        throw;
    }
    if (gv::vb::numberOrZero(mcolVehi->GetValue(u"TVehi-DlDate")) > 0) {
        releaseEditLock();
        tell(QStringLiteral("既にこの車両は削除されております。削除ユーザ名：") +
             gv::vb::cstr(mcolVehi->GetValue(u"TVehi-DlUser")));
        return;
    }
    billingCustomerDeleted();
    SetScreenMode(true, mlngShowMode);
    xNVehi(0)->SetFocus();
}

// An earlier press's save whose answer was lost, found stored now: the form takes the new vehicle's
// number and shows it as after a save, where pressing again would store it twice or be refused.
bool FQV2XD112::showsStoredEarlierSave() {
    QString record;
    double number = 0;
    if (!mcnVehiInfo->takeStoredLostSave(&record, &number)) {
        return false;
    }
    xFVehi(63)->setText(gv::db::sqlNumber(number));
    mdblVehiNo = number;
    mlngShowMode = 1;
    VehiInfo_Display(mdblVehiNo, 0);
    SetScreenMode(false, mlngShowMode);
    gv::ui::messageBox({gv::db::storedSaveShownText(record), gstrFormTitle, gv::ui::MsgButtons::Ok,
                        gv::ui::MsgIcon::Information});
    return true;
}

void FQV2XD112::saveCommand() {
    if (showsStoredEarlierSave()) {
        return;
    }
    // Before anything else: the date just refused keeps the focus on its day, and the person
    // hears of it once.
    if (!eraDatesAreDays()) {
        return;
    }
    if (!xOption1(0)->Value()) {
        xOption1(0)->setValue(true);
    }
    if (xFVehi(60)->Text().isEmpty()) {
        refuse(QStringLiteral("得意先が設定されておりません。"), *xFVehi(60));
        return;
    }
    switch (VehiInfo_Collect()) {
        case -102:
            refuse(QStringLiteral("NOx有効期限の入力を確認してください。"), *xNVehi(22));
            return;
        case -101:
            refuse(QStringLiteral("初度登録の入力を確認してください。"), *xNVehi(3));
            return;
        case -100:
            refuse(QStringLiteral("登録年月日の入力を確認してください。"), *xNVehi(0));
            return;
        default:
            break;
    }
    if (plateTaken()) {
        refuse(QStringLiteral("入力された登録番号は既に登録済です。"), *xFVehi(0));
        return;
    }
    QString literal;
    if (GetDueDateSql(1, literal) != 0) {
        refuse(QStringLiteral("車検期限の入力を確認してください。"), *xNVehi(6));
        return;
    }
    if (GetDueDateSql(2, literal) != 0) {
        refuse(QStringLiteral("自賠責満期日の入力を確認してください。"), *xNVehi(10));
        return;
    }
    if (billingCustomerDeleted()) {
        return;
    }
    bool deletion = false;
    const QString numberText = xFVehi(63)->Text().trimmed();
    const double number = gv::vb::isNumeric(numberText) ? gv::vb::cdbl(gv::Value(numberText)) : 0;
    if (VehiInfo_Setting(number, deletion) != 0) {
        // A lost connection was said by the save's error box: that it was not saved and can be
        // pressed again; the general message would only say it twice.
        if (!mblnSaveLostConnection) {
            tell(mstrSaveRefusal.isEmpty() ? kSaveFailed : mstrSaveRefusal);
        }
        return;
    }
    if (xCmdBtn(0)->Caption() == QStringLiteral("更新")) {
        releaseEditLock();
    } else {
        mlngShowMode = 1;
    }
    VehiInfo_Display(mdblVehiNo, 0);
    SetScreenMode(false, mlngShowMode);
}

// Whether the plate on the screen, changed since the vehicle was shown, belongs to another
// vehicle (a deleted one too). An unchanged plate, or one without office or serial number, is
// not looked up.
bool FQV2XD112::plateTaken() {
    const QString office = xFVehi(0)->Text();
    const QString serial = xFVehi(3)->Text();
    const QString key = SysJoinFixedFields(office, xFVehi(1)->Text(), xFVehi(2)->Text(), serial);
    if (key == xLabel(0)->Tag() || office.isEmpty() || serial.isEmpty()) {
        return false;
    }
    const gv::Value found =
        readValue(u"TVehiInfo", u"TVehi-No",
                  QStringLiteral("[TVehi-PlateRiku]=") + wholeNumberText(xFVehi(0)->Tag()) +
                      QStringLiteral(" AND [TVehi-PlateBunrui]='") + gv::db::sqlText(xFVehi(1)->Text()) +
                      QStringLiteral("' AND [TVehi-PlateKana]='") + gv::db::sqlText(xFVehi(2)->Text()) +
                      QStringLiteral("' AND [TVehi-PlateNo]=") + wholeNumberText(serial));
    return gv::vb::numberOrZero(found) != 0;
}

}  // namespace garavio::vehicle_info
