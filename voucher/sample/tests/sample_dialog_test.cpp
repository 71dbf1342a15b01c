#include <gtest/gtest.h>

#include <memory>

#include "platform/outside/entry_registry.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/grid.h"
#include "voucher/sample/fqv2xd122_4.h"

namespace garavio::voucher::testing {
namespace {

TEST(SampleDialogDesign, IsCreatedByNameWithOnlyConfirmAndBackOnItsBar) {
    std::unique_ptr<QObject> object = gv::outside::createEntryObject(QStringLiteral("FQV2XD122_4"));
    auto* dialog = dynamic_cast<FQV2XD122_4*>(object.get());
    ASSERT_NE(dialog, nullptr);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(dialog->xCmdBtn(i)->Visible(), i == 0 || i == 11) << i;
    }
    EXPECT_EQ(dialog->xCmdBtn(0)->Caption(), QStringLiteral("確定"));
    EXPECT_EQ(dialog->xCmdBtn(11)->Caption(), QStringLiteral("戻る"));
    EXPECT_EQ(dialog->fg()->ColIndex(QStringLiteral("TSam-UpUser")), 8);
    EXPECT_EQ(dialog->vsDenpyo()->ColIndex(QStringLiteral("TDenBase-UpDate")), 7);
    EXPECT_EQ(dialog->vsDenpyo()->text(0, 3), QStringLiteral("型　式"));
}

}  // namespace
}  // namespace garavio::voucher::testing
