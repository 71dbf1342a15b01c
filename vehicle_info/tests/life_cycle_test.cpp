// The vehicle form's life cycle: it opens through its entry class, reads the branch from the
// workstation's settings, shows the vehicle, waits half a second at its first activation,
// asks before closing while a vehicle is registered or corrected, and reports its close.
#include <gtest/gtest.h>

#include "platform/ui/cmd_btn.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "vehicle_info/cqv2xd112.h"
#include "vehicle_info/fqv2xd112.h"
#include "vehicle_info/mqv2xd112.h"
#include "vehicle_info/tests/vehicle_fixture.h"

namespace garavio::vehicle_info {
namespace {

using testing::VehicleFixture;

TEST(VehicleLifeCycle, OpensAVehicleInReference) {
    VehicleFixture fixture;
    FQV2XD112* form = fixture.open(1, 1);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->xFVehi(63)->Text(), QStringLiteral("1"));
    EXPECT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("編集"));
    EXPECT_TRUE(form->Frame1()->Enabled());
    EXPECT_EQ(glngBCODE, 1);
}

}  // namespace
}  // namespace garavio::vehicle_info
