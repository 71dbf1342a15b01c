// The customer, owner, user and place-of-use blocks: a customer's row shown as the customer with
// the one who pays, or as the owner or the user; a new vehicle's empty blocks filled from its
// customer; and the "same as" marks laid over blocks that repeat another.
#include <gtest/gtest.h>

#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "vehicle_info/fqv2xd112.h"
#include "vehicle_info/tests/vehicle_fixture.h"

namespace garavio::vehicle_info {
namespace {

using testing::VehicleFixture;

class VehicleParties : public ::testing::Test {
  protected:
    void SetUp() override {
        fixture.execute(QStringLiteral(
            "INSERT INTO TUserInfo ([TUser-No], [TUser-Name1], [TUser-Name2], [TUser-Kana], [TUser-Adrcd1], "
            "[TUser-Adrcd2], [TUser-Adrcd3], [TUser-Adr1], [TUser-Tyome], [TUser-Adr2], [TUser-Adr3], "
            "[TUser-SeikyuNo], [TUser-DlDate]) VALUES "
            "(12, '山田', '太郎', 'ﾔﾏﾀﾞ', '1101', '0', '7', '東京都品川区', '0', '1-1', NULL, 34, 0), "
            "(34, 'B物産', NULL, NULL, NULL, NULL, NULL, '東京都港区', '2', '3-4', NULL, 0, 0), "
            "(56, '削除', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 20240101), "
            "(78, '', '名無し', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0)"));
    }
    VehicleFixture fixture;
};

TEST_F(VehicleParties, TheCustomerShowsWithTheOneWhoPays) {
    struct Case {
        QString customerBilledTo;
        QString billing;
        QString tag;
        double billingNo;
    };
    const Case cases[] = {{QStringLiteral("34"), QStringLiteral("34※B物産"), QStringLiteral("34"), 34},
                          {QStringLiteral("0"), QStringLiteral("12※山田太郎"), QStringLiteral("12"), 0},
                          {QStringLiteral("12"), QStringLiteral("12※山田太郎"), QStringLiteral("12"), 0}};
    FQV2XD112* form = fixture.open(1, 2);
    form->vehicle()->SetValue(u"TVehi-SeikyuNo", 0.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.customerBilledTo.toStdString());
        fixture.execute(QStringLiteral("UPDATE TUserInfo SET [TUser-SeikyuNo] = %1 WHERE [TUser-No] = 12")
                            .arg(c.customerBilledTo));
        form->UserInfo_Display(12, 11);
        EXPECT_EQ(form->xFVehi(60)->Text(), QStringLiteral("12※山田太郎"));
        EXPECT_EQ(form->xFVehi(60)->Tag(), QStringLiteral("12"));
        EXPECT_EQ(form->xFVehi(61)->Text(), c.billing);
        EXPECT_EQ(form->xFVehi(61)->Tag(), c.tag);
        EXPECT_EQ(form->xfCmdBtn(12)->Tag(), c.billing);
        EXPECT_EQ(form->seikyuUserNo(), c.billingNo);
    }
    // A vehicle with a billing customer of its own keeps it; the blocks of a saved vehicle stay.
    form->xFVehi(61)->setText(QStringLiteral("1011※品川オートリース"));
    form->vehicle()->SetValue(u"TVehi-SeikyuNo", 1011.0);
    const QString owner = form->xFVehi(35)->Text();
    form->UserInfo_Display(12, 11);
    EXPECT_EQ(form->xFVehi(61)->Text(), QStringLiteral("1011※品川オートリース"));
    EXPECT_EQ(form->xfCmdBtn(12)->Tag(), QStringLiteral("1011※品川オートリース"));
    EXPECT_EQ(form->xFVehi(35)->Text(), owner);

    // An unknown, a deleted or a nameless customer changes nothing.
    for (double number : {999.0, 56.0, 78.0}) {
        form->UserInfo_Display(number, 11);
        EXPECT_EQ(form->xFVehi(60)->Text(), QStringLiteral("12※山田太郎")) << number;
    }
}

TEST_F(VehicleParties, ANewVehicleFillsOnlyItsEmptyBlocksFromTheCustomer) {
    FQV2XD112* form = fixture.open(2, 0);
    form->xFVehi(45)->setText(QStringLiteral("鈴木 花子"));
    form->xFVehi(47)->setText(QStringLiteral("東京都練馬区"));
    form->UserInfo_Display(12, 11);
    EXPECT_EQ(form->xFVehi(35)->Text(), QStringLiteral("山田"));  // the first name line only
    EXPECT_EQ(form->xFVehi(41)->Text(), QStringLiteral("12"));
    EXPECT_EQ(form->xFVehi(36)->Text(), QStringLiteral("ﾔﾏﾀﾞ"));
    EXPECT_EQ(form->xFVehi(37)->Text(), QStringLiteral("東京都品川区"));
    EXPECT_EQ(form->xFVehi(38)->Text(), QString());  // a block number of 0 stays empty
    EXPECT_EQ(form->xFVehi(42)->Text(), QStringLiteral("01101"));
    EXPECT_EQ(form->xFVehi(43)->Text(), QString());
    EXPECT_EQ(form->xFVehi(44)->Text(), QStringLiteral("007"));
    EXPECT_EQ(form->xFVehi(45)->Text(), QStringLiteral("鈴木 花子"));
    EXPECT_EQ(form->xFVehi(50)->Text(), QString());
    EXPECT_EQ(form->xFVehi(54)->Text(), QStringLiteral("東京都品川区"));
    EXPECT_EQ(form->xFVehi(57)->Text(), QStringLiteral("01101"));

    // The owner chosen for the owner block: both name lines, over what the block held.
    form->UserInfo_Display(34, 41);
    EXPECT_EQ(form->xFVehi(35)->Text(), QStringLiteral("B物産"));
    EXPECT_EQ(form->xFVehi(38)->Text(), QStringLiteral("2"));
    EXPECT_EQ(form->xFVehi(42)->Text(), QString());
    form->UserInfo_Display(12, 50);
    EXPECT_EQ(form->xFVehi(45)->Text(), QStringLiteral("山田太郎"));
    EXPECT_EQ(form->xFVehi(50)->Text(), QString());  // the caller writes the number
}

TEST_F(VehicleParties, BlocksThatRepeatAnotherAreMarked) {
    FQV2XD112* form = fixture.open(1, 2);  // a light vehicle: kind 1
    auto fill = [form](const QString& owner, const QString& user, const QString& ownerAddress,
                       const QString& userAddress, const QString& ownerBlock) {
        form->xFVehi(35)->setText(owner);
        form->xFVehi(45)->setText(user);
        form->xFVehi(37)->setText(ownerAddress);
        form->xFVehi(47)->setText(userAddress);
        form->xFVehi(38)->setText(ownerBlock);
        form->xFVehi(48)->setText(QStringLiteral("1"));
        form->xFVehi(54)->setText(userAddress);
        form->xFVehi(55)->setText(QStringLiteral("1"));
        for (int i : {39, 104, 49, 105, 56, 106}) {
            form->xFVehi(i)->setText(QString());
        }
    };
    fill(QStringLiteral("山田　太郎"), QStringLiteral("山田太郎"), QStringLiteral("東京都"),
         QStringLiteral("東京都"), QStringLiteral("２"));
    form->SetOwnerUserSameAs();
    EXPECT_TRUE(form->xSyInfo(0)->Visible());
    EXPECT_EQ(form->xSyInfo(0)->Text(), QStringLiteral("使用者に同じ"));
    EXPECT_FALSE(form->xSyInfo(1)->Visible());  // another block number
    EXPECT_TRUE(form->xHoInfo(0)->Visible());
    EXPECT_EQ(form->xHoInfo(0)->Text(), QStringLiteral("使用者住所に同じ"));
    EXPECT_FALSE(form->xSiInfo(0)->Visible());

    // No kind chosen: the user's block is marked, comparing the first address lines only.
    form->xCVehi(2)->setListIndex(-1);
    form->SetOwnerUserSameAs();
    EXPECT_TRUE(form->xSiInfo(0)->Visible());
    EXPECT_TRUE(form->xSiInfo(1)->Visible());
    EXPECT_EQ(form->xSiInfo(1)->Text(), QStringLiteral("＊＊＊"));
    EXPECT_FALSE(form->xSyInfo(0)->Visible());

    // Clicking a mark puts the person into the field under it and lifts the block's marks.
    form->SetScreenMode(true, 1);
    fixture.env.click(form->xSiInfo(1));
    EXPECT_EQ(form->ActiveControl(), form->xFVehi(47));
    EXPECT_FALSE(form->xSiInfo(0)->Visible());
    EXPECT_FALSE(form->xSiInfo(1)->Visible());
}

}  // namespace
}  // namespace garavio::vehicle_info
