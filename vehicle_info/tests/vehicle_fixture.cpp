/*
 * Sets up a workstation's local settings for the vehicle editor tests, opens the editor through
 * its entry object and hands the tests the resulting form.
 */
#include "vehicle_info/tests/vehicle_fixture.h"

#include <gtest/gtest.h>

#include "platform/ui/combo.h"
#include "vehicle_info/fqv2xd112.h"
#include "vehicle_info/mqv2xd112.h"

namespace garavio::vehicle_info::testing {

VehicleFixture::VehicleFixture(gv::db::sql::Target target) : EditorHarness(target) {
    branch = 5;
    setLocal(QStringLiteral("AltDataBasePath"), workstation.databasePath());
    setLocal(QStringLiteral("BranchCode"), QStringLiteral("1"));
    setLocal(QStringLiteral("VehiInfoDef"), QString());
    setLocal(QStringLiteral("SLPath"), QString());
    glngNextProc = 0;
}

VehicleFixture::~VehicleFixture() = default;

void VehicleFixture::openDatabase(gv::db::Connection& connection) {
    if (workstation.isServer()) {
        connection.openServer(workstation.db().path(), {});
    } else {
        connection.open(workstation.databasePath());
    }
}

void VehicleFixture::setLocal(const QString& key, const QString& value) {
    // An empty value becomes nullopt, so the constructor's empty VehiInfoDef and SLPath leave
    // those keys absent.
    workstation.setLocalSetting(key, value.isEmpty() ? std::nullopt : std::optional<QString>(value));
}

FQV2XD112* VehicleFixture::openForEditing(double vehiNo) {
    FQV2XD112* form = open(vehiNo == 0 ? 2 : 1, vehiNo);
    // Number 0 was opened in mode 2 and needs no switch; number 7, say, opens in mode 1 and is
    // switched here.
    if (form != nullptr && vehiNo != 0) {
        form->SetScreenMode(true, 1);
    }
    return form;
}

FQV2XD112* VehicleFixture::open(std::int32_t mode, double vehiNo, double userNo, std::int32_t store) {
    // The parameter hides the member of the same name, hence this->.
    this->store = store;
    EditorHarness::open(mode, [&](CQV2XD112& opened) {
        opened.setVehiNo(vehiNo);
        opened.setUserNo(userNo);
    });
    // The first activation runs only once the test clock moves on, so the form is fetched
    // afterwards.
    env.advance(600);
    return entry->form();
}

int chosenCode(FQV2XD112& form, int combo) {
    const gv::ui::Combo& c = *form.xCVehi(combo);
    // A negative ListIndex must not reach ItemData as an index.
    return c.ListIndex() < 0 ? -1 : c.ItemData(c.ListIndex());
}

}  // namespace garavio::vehicle_info::testing
