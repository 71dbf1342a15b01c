// The hand-offs of the reminder screen to the outside libraries and their answers.
#include "foundation/ctrace.h"
#include "platform/outside/entry_registry.h"
#include "platform/outside/outside_libraries.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/grid.h"
#include "platform/values/vb.h"
#include "reminders/screen/fqv2xdp11.h"
#include "reminders/screen/mqv2xdp11.h"

namespace garavio::reminders {

namespace {

const QString kIntakeStatus = QStringLiteral("QV2XD10J");
constexpr std::int32_t kByCustomer = 1;
constexpr std::int32_t kByVehicle = 2;

// The library answers from inside its own signal: it goes once that has returned.
template <class T>
void release(std::unique_ptr<T>& member) {
    if (member != nullptr) {
        member.release()->deleteLater();
    }
}

}  // namespace

// The intake status of the current row's vehicle (or its customer when the list has no vehicle
// column); the screen hides while that window is open.
void FQV2XDP11::ShowIntakeStatus() {
    gv::ui::Grid& list = *vsList();
    const int row = list.Row();
    if (!listIsFilled() || row < 1 ||
        list.data(row, list.ColIndex(QStringLiteral("UserNM"))).toString().isEmpty()) {
        return;
    }
    release(mclsQV2XD10J);
    mclsQV2XD10J = gv::outside::createEntryObject<gv::outside::HandOffLibrary>(kIntakeStatus);
    QObject::connect(mclsQV2XD10J.get(), &gv::outside::HandOffLibrary::TerminateForm, this,
                     [this](std::int32_t next) { intakeStatusClosed(next); });
    gv::outside::HandOffLibrary& intake = *mclsQV2XD10J;
    intake.hand(QStringLiteral("OwnerForm"), QVariant::fromValue(static_cast<QObject*>(this)));
    const int vehicleCol = list.ColIndex(QStringLiteral("TVehi-No"));
    if (vehicleCol > 0) {
        intake.hand(QStringLiteral("ShowMode"), kByVehicle);
        intake.hand(QStringLiteral("VehiNo"), gv::vb::cdbl(list.data(row, vehicleCol)));
    } else {
        intake.hand(QStringLiteral("ShowMode"), kByCustomer);
    }
    intake.hand(QStringLiteral("UserNo"),
                gv::vb::cdbl(list.data(row, list.ColIndex(QStringLiteral("TUser-No")))));
    intake.hand(QStringLiteral("CallerOption"), std::int32_t(1));
    intake.hand(QStringLiteral("TitleName1"), gstrTitleName1);
    intake.hand(QStringLiteral("TitleName3"), gstrTitleName3);
    intake.hand(QStringLiteral("ID"), glngID);
    intake.hand(QStringLiteral("TCODE"), glngTCODE);
    intake.hand(QStringLiteral("BCODE"), glngBCODE);
    if (intake.show(0)) {
        hide();
    }
}

void FQV2XDP11::intakeStatusClosed(std::int32_t lngNextProc) {
    if (lngNextProc == 1) {
        glngNextProc = 1;
        mCloseTimer->arm(gintUnloadDelay);
        return;
    }
    show();
    release(mclsQV2XD10J);
}

}  // namespace garavio::reminders
