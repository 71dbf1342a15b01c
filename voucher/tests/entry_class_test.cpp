/*
 * Checks that CQV2XD122 keeps its caption parts and its owner form outside the instance, so what
 * one object sets or resets is seen by the others and outlasts a single test.
 */
#include <gtest/gtest.h>

#include "platform/ui/combo.h"
#include "platform/ui/form.h"
#include "platform/ui/testing/test_env.h"
#include "platform/values/currency.h"
#include "platform/values/vb.h"
#include "voucher/cqv2xd122.h"
#include "voucher/mqv2xd122.h"

namespace garavio::voucher {
namespace {

TEST(VoucherEntryClass, CaptionPartsStartAtTheirDefaultsForEveryInstance) {
    CQV2XD122 first;
    first.setTitleName1(QStringLiteral("A"));
    first.setTitleName3(QStringLiteral("C"));
    // The second part was not set, so the text between A and C is its default.
    EXPECT_EQ(first.TitleName1() + first.TitleName2() + first.TitleName3(),
              QStringLiteral("A伝票情報設定 - C"));
    CQV2XD122 second;  // module state: the second instance resets the first one's parts too
    EXPECT_EQ(first.TitleName1() + first.TitleName2() + first.TitleName3(),
              QStringLiteral("伝票情報設定 - Garavio"));
}

TEST(VoucherEntryClass, OnlyAFormBecomesTheOwner) {
    gv::ui::test::TestEnv env;
    CQV2XD122 entry;
    gv::ui::Form owner(QStringLiteral("Owner"));
    entry.setFormObject(&owner);
    QObject notAForm;
    // An object that is no form is passed over, and the owner set before it stays.
    entry.setFormObject(&notAForm);
    EXPECT_EQ(gfrmOwner.data(), &owner);
}

}  // namespace
}  // namespace garavio::voucher
