// The command bar at the foot of the estimate form: edit under the edit lock, check, collect and
// save a new or corrected estimate with its stock vehicle held, update a delivered order's costs,
// switch between the estimate and the order view, and close.
#include <optional>

#include "estimate/estimate_names.h"
#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "outside/outside_libraries.h"
#include "platform/db/connection.h"
#include "platform/db/failure_text.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/suite/sys_helper.h"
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
#include "platform/values/vb.h"

namespace garavio::estimate {

using gv::ui::Ev;
using gv::ui::Event;

namespace {

const QString kEdit = QStringLiteral("編集");
const QString kCostUpdate = QStringLiteral("原価更新");
const QString kSaveFailed = QStringLiteral("保存できませんでした。システム管理者に問い合わせください！");

double numberOf(const gv::Value& v) {
    return gv::vb::isNull(v) || !v.isValid() || !(gv::vb::isNumeric(v) || gv::vb::isDate(v))
               ? 0
               : gv::vb::cdbl(v);
}

double headerNumber(QStringView column) {
    return numberOf(gclsCCOLEO->GetValue(column));
}

}  // namespace

void FQV2VSEO01::wireCommands() {
    mCommandBar =
        std::make_unique<gv::ui::CommandBar>(xCmdBtn.all(), std::make_unique<gv::ui::FrameGuard>(*Frame1()),
                                             [this](int command, int /*shift*/) { runCommand(command - 1); });
    // Every command starts half a second after its press while events keep running; a press in
    // the meantime finds the bar disabled.
    mCommandBar->setPauseMs(500);
    xCmdBtn(11)->on(Ev::MouseDown, [](Event& e) {
        if (e.index == 11) {
            // Shift alone asks the caller to close too; the F12 key leaves the choice as it was.
            glngNextProc = e.shift == gv::ui::ShiftKey ? 1 : 0;
        }
    });
}

void FQV2VSEO01::xCmdBtn_Click(int index) {
    mCommandBar->press(index);
}

void FQV2VSEO01::runCommand(int index) {
    switch (index) {
        case 0: {
            const QString caption = xCmdBtn(0)->Caption();
            if (caption == kEdit) {
                editCommand();
            } else if (caption == kUpdateCaption || caption == kRegisterCaption) {
                saveCommand(caption == kRegisterCaption);
            } else if (caption == kCostUpdate) {
                costUpdateCommand();
            }
            break;
        }
        case 1:
            switchViewCommand();
            break;
        case 3:
            printCommand();
            break;
        case 4:
            customerCardCommand();
            break;
        case 7:
            deliveryCommand();
            break;
        case 9:
            wizardCommand();
            break;
        case 11:
            // The bar stays disabled: the form unloads when the close timer fires, and its close
            // question enables the bar again when the person stays.
            mCloseTimer->arm(gintUnloadDelay);
            mCommandBar->keepBusy();
            break;
        default:
            break;
    }
}

void FQV2VSEO01::wizardCommand() {
    // A stored estimate with a stock vehicle attached is not made over in the wizard.
    if (mlngShowMode == 2) {
        gdblStockNo = 0;
    } else if (gdblStockNo != 0) {
        return;
    }
    mblnWizardMode = true;
    SetEstOrder();
    if (!collected()) {
        mblnWizardMode = false;
        return;
    }
    if (gvsTVSEstOrderItem == nullptr) {
        gvsTVSEstOrderItem = vsTVSEstOrderItem();
    }
    openDialog(QStringLiteral("FQV2VSEO11"));
}

void FQV2VSEO01::customerCardCommand() {
    SetEstOrder();
    const double customer = headerNumber(u"TVSE-TokuNo");
    if (customer == 0) {
        return;
    }
    openCustomerCard(3, customer);
}

void FQV2VSEO01::deliveryCommand() {
    if (headerNumber(u"TVSE-OrderFLG") != 0) {
        return;
    }
    gv::outside::DeliveryLibrary& delivery = newDelivery();
    delivery.hand(QStringLiteral("OwnerForm"), QVariant::fromValue<QObject*>(this));
    delivery.hand(QStringLiteral("OrderNo"), headerNumber(u"TVSE-OrderNo"));
    delivery.hand(QStringLiteral("TitleName1"), gstrTitleName1);
    delivery.hand(QStringLiteral("TitleName3"), gstrTitleName3);
    delivery.hand(QStringLiteral("ID"), glngID);
    delivery.hand(QStringLiteral("BCODE"), glngBCODE);
    delivery.hand(QStringLiteral("TCODE"), glngTCODE);
    delivery.show(0);
}

void FQV2VSEO01::tell(const QString& text, const QString& title) {
    gv::ui::messageBox(
        {text, title.isEmpty() ? gstrCaption : title, gv::ui::MsgButtons::Ok, gv::ui::MsgIcon::Exclamation});
}

bool FQV2VSEO01::orderView() const {
    return xCmdBtn(1)->Caption() == QStringLiteral("見積書へ");
}

void FQV2VSEO01::showViewOfKind() {
    const double making = headerNumber(u"TVSE-Making");
    if (making == 1) {
        SetEstimateOrderMode(0);
    } else if (making == 2) {
        SetEstimateOrderMode(1);
    }
}

void FQV2VSEO01::releaseLock(QStringView table, double key) {
    mobjDbAccess->setLockID(glngID);
    mobjDbAccess->setCurrentBranch(glngBCODE);
    mobjDbAccess->setLockComputer(mstrComputerName);
    mobjDbAccess->UnlockRow(*mcnEstOrder, table, key);
}

void FQV2VSEO01::editCommand() {
    const auto deletedBy = [this]() -> std::optional<QString> {
        const QList<gv::Value> row = mobjDbAccess->ReadRow(
            *mcnEstOrder, u"TVSEstOrderInfo", {QStringLiteral("TVSE-DlDate"), QStringLiteral("TVSE-DlUser")},
            QStringLiteral("[TVSE-OrderNo]=") + QString::number(mdblOrderNo, 'f', 0));
        if (numberOf(row.value(0)) > 0) {
            return gv::vb::cstr(row.value(1));
        }
        return std::nullopt;
    };
    const QString deleted = QStringLiteral("既にこの見積注文は削除されております。削除ユーザ名：");
    if (const auto user = deletedBy()) {
        tell(deleted + *user);
        return;
    }
    // The lock comes before the reload: a save by another workstation between a reload and the
    // lock would be overwritten by this one's later.
    mobjDbAccess->setCurrentBranch(glngBCODE);
    QString message;
    const long lock = mobjDbAccess->LockRow(*mcnEstOrder, u"TVSEstOrderInfo", mdblOrderNo, mstrComputerName,
                                            mstrLoginName, QString::number(glngID), message);
    if (lock == 100) {
        tell(message);
        return;
    }
    if (lock != 0) {
        showViewOfKind();
        return;
    }
    GetEstOrder(mdblOrderNo, mlngShowMode, 0);
    if (!lastLoadComplete()) {
        releaseLock(u"TVSEstOrderInfo", mdblOrderNo);
        return;
    }
    if (headerNumber(u"TVSE-DlDate") > 0) {
        releaseLock(u"TVSEstOrderInfo", mdblOrderNo);
        tell(deleted + gv::vb::cstr(gclsCCOLEO->GetValue(u"TVSE-DlUser")));
        return;
    }
    showViewOfKind();
    SetFormMode(true, mlngShowMode);
    for (int field : {0, 65}) {
        if (xNVS(field)->Visible() && xNVS(field)->Enabled()) {
            xNVS(field)->SetFocus();
            break;
        }
    }
}

// The checks of an order before it is saved, in their order; a registration makes them
// silently and only for an estimate shown as an order.
bool FQV2VSEO01::orderChecksPass(bool registering) {
    if (!eraDatesAreDays()) {
        return false;
    }
    const bool checked = orderView() && (!registering || headerNumber(u"TVSE-Making") == 1);
    const auto refuse = [&](const QString& text, gv::ui::Control& field) {
        if (!registering) {
            tell(text, QStringLiteral("確認"));
        }
        field.SetFocus();
        return false;
    };
    if (checked) {
        if (xFVS(1)->Text().isEmpty()) {
            return refuse(QStringLiteral("車名が未入力です。"), *xFVS(1));
        }
        const gv::ui::Combo& state = *xCVS(0);
        const int stateData = state.ListIndex() < 0 ? 0 : state.ItemData(state.ListIndex());
        if (xFVS(12)->Text().isEmpty() && stateData != 1) {
            return refuse(QStringLiteral("車台番号が未入力です。"), *xFVS(12));
        }
        if (xFVS(14)->Text().isEmpty()) {
            return refuse(QStringLiteral("得意先が未入力です。"), *xFVS(14));
        }
    }
    SetEstOrder();
    if (!collected()) {
        return false;
    }
    const bool checkedAfter = orderView() && (!registering || headerNumber(u"TVSE-Making") == 1);
    if (checkedAfter && headerNumber(u"TVSE-ContractDT") == 0) {
        return refuse(QStringLiteral("契約日が未入力です。"), *xNDate(3));
    }
    return true;
}

// An earlier press's save whose answer was lost, found stored now: the form reads the new
// estimate back under its number and shows it as after a save, where pressing again would store
// it twice or be refused.
bool FQV2VSEO01::showsStoredEarlierSave() {
    QString record;
    double number = 0;
    if (!mcnEstOrder->takeStoredLostSave(&record, &number)) {
        return false;
    }
    mdblOrderNo = number;
    mlngShowMode = 1;
    GetEstOrder(mdblOrderNo, mlngShowMode, 0);
    showViewOfKind();
    SetFormMode(false, mlngShowMode);
    gv::ui::messageBox({gv::db::storedSaveShownText(record), gstrCaption, gv::ui::MsgButtons::Ok,
                        gv::ui::MsgIcon::Information});
    return true;
}

void FQV2VSEO01::saveCommand(bool registering) {
    if (registering && showsStoredEarlierSave()) {
        return;
    }
    if (!orderChecksPass(registering)) {
        return;
    }
    const QString vehicleId = gv::vb::cstr(gclsCCOLEO->GetValue(u"TVSE-VehiID"));
    bool stockHeld = false;
    if (orderView() && gblnHaiVehiInfo && gdblStockNo != 0) {
        if (CheckStockSold(vehicleId) != -1) {
            tell(QStringLiteral("整理番号：") + vehicleId + QStringLiteral("は既に売約済みです。"));
            return;
        }
        QString message;
        if (mobjDbAccess->LockRow(*mcnEstOrder, u"TVSHaiVehiInfo", gdblStockNo,
                                  mobjSysHelper->WorkstationName(), mobjSysHelper->LoginName(),
                                  QString::number(glngID), message) == 100) {
            tell(message);
            return;
        }
        stockHeld = true;
    }
    std::int16_t mode = 0;
    if (TVSEstOrderInfo_Setting(mode) != 0) {
        // The stock vehicle is not left locked by a save that did not happen.
        if (stockHeld) {
            releaseLock(u"TVSHaiVehiInfo", gdblStockNo);
        }
        if (!mstrSaveRefusal.isEmpty()) {
            tell(mstrSaveRefusal);
        } else if (!mblnSaveReported) {
            tell(kSaveFailed);
        }
        return;
    }
    if (!registering) {
        releaseLock(u"TVSEstOrderInfo", mdblOrderNo);
    }
    if (stockHeld) {
        releaseLock(u"TVSHaiVehiInfo", gdblStockNo);
    }
    if (registering) {
        ShowEstOrder(0);
        mlngShowMode = 1;
    }
    showViewOfKind();
    SetFormMode(false, mlngShowMode);
}

void FQV2VSEO01::costUpdateCommand() {
    std::int16_t mode = 1;
    if (TVSEstOrderInfo_Setting(mode) == 0) {
        tell(QStringLiteral("整理番号：") + gv::vb::cstr(gclsCCOLEO->GetValue(u"TVSE-VehiID")) +
             QStringLiteral("の原価に更新しました。"));
    } else if (!mblnSaveReported) {
        tell(kSaveFailed);
    }
}

void FQV2VSEO01::switchViewCommand() {
    if (!orderView()) {
        SetEstimateOrderMode(1);
        // The order's instalments follow the loan rate unless they are one of the estimate's
        // plans taken over as they stand.
        const auto value = [this](int field) { return numberOf(xNVS(field)->Value()); };
        if (value(51) == 0) {
            return;
        }
        bool rerun = value(21) == 0 && value(27) == 0 && value(33) == 0;
        for (const int row : {21, 27, 33}) {
            rerun = rerun ||
                    (value(51) == value(row) && value(52) == value(row + 1) && value(53) == value(row + 2) &&
                     value(54) == value(row + 4) && value(55) == value(row + 5));
        }
        if (rerun) {
            xNVS_LostFocus(51);
        }
        return;
    }
    const QString caption = xCmdBtn(0)->Caption();
    if (caption != kUpdateCaption && caption != kRegisterCaption) {
        SetEstimateOrderMode(0);
        return;
    }
    // An order with a contract date stays an order: the date has to go first.
    for (int part : {3, 4, 5}) {
        if (numberOf(xNDate(part)->Value()) != 0) {
            return;
        }
    }
    SetEstimateOrderMode(0);
    ClearLoanFields();
    xNVS(18)->setValue(0);
}

}  // namespace garavio::estimate
