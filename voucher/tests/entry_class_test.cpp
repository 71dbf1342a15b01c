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
    entry.setFormObject(&notAForm);
    EXPECT_EQ(gfrmOwner.data(), &owner);
}

TEST(VoucherRoutines, TextToValue) {
    const gv::Value zero = TextToValue(QString());
    EXPECT_EQ(zero.typeId(), QMetaType::Short);
    EXPECT_EQ(gv::vb::ccur(TextToValue(QStringLiteral("1,234"))), gv::Currency::fromLong(1234));
    EXPECT_EQ(gv::vb::ccur(TextToValue(QStringLiteral("12.34567"))), gv::Currency::fromRaw(123457));
    EXPECT_EQ(TextToValue(QStringLiteral("abc")), gv::Value(QStringLiteral("abc")));
}

TEST(VoucherRoutines, FindItemDataIndex) {
    gv::ui::Combo combo;
    EXPECT_EQ(FindItemDataIndex(QStringLiteral("3"), combo), -1);  // empty list
    for (int data : {1, 3, 3, 0}) {
        combo.AddItem(QString::number(data), data);
    }
    struct Case {
        QString code;
        int index;
    };
    const Case cases[] = {{QStringLiteral("3"), 1},    {QStringLiteral("0"), 3},  {QString(), -1},
                          {QStringLiteral("2.5"), -1}, {QStringLiteral("7"), -1}, {QStringLiteral("x"), -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(FindItemDataIndex(c.code, combo), c.index) << c.code.toStdString();
    }
}

TEST(VoucherRoutines, SetWindowEnabledActsOnlyOnTrueAndFalse) {
    gv::ui::test::TestEnv env;
    gv::ui::Form form(QStringLiteral("F"));
    EXPECT_EQ(SetWindowEnabled(&form, 1), 0);
    EXPECT_TRUE(form.Enabled());
    EXPECT_EQ(SetWindowEnabled(&form, 0), 0);
    EXPECT_FALSE(form.Enabled());
    EXPECT_NE(SetWindowEnabled(&form, -1), 0);  // it was disabled before
    EXPECT_TRUE(form.Enabled());
}

}  // namespace
}  // namespace garavio::voucher
