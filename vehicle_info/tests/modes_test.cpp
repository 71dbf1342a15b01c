// The screen modes: the caption with the plate and the mode's label, the state button, and which
// commands, lower buttons and fields the person can use in each mode and state; then the
// company's options that switch single buttons off.
#include <gtest/gtest.h>

#include "platform/ui/cmd_btn.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/values/sjis.h"
#include "vehicle_info/fqv2xd112.h"
#include "vehicle_info/tests/vehicle_fixture.h"

namespace garavio::vehicle_info {
namespace {

using testing::VehicleFixture;

// The enabled states of a button array as a string of 0 and 1, index 0 first.
template <class Array>
QString states(Array& buttons, int count) {
    QString s;
    for (int i = 0; i < count; ++i) {
        s += buttons(i)->Enabled() ? u'1' : u'0';
    }
    return s;
}

TEST(VehicleModes, EachModeAndStateSetsTheCaptionButtonsAndFields) {
    struct Case {
        std::int32_t mode;
        bool editing;
        QString label;
        QString button0;
        QString commands;  // xCmdBtn 0 to 10
        QString lower;     // xCmdBtn1 0 to 8
        bool panels;
        bool plate;
        bool customer;
        bool customerPicker;
    };
    const Case cases[] = {
        {1, false, QStringLiteral("≪車両参照≫"), QStringLiteral("編集"), QStringLiteral("11111111101"),
         QStringLiteral("011001111"), false, false, false, true},
        {1, true, QStringLiteral("≪車両訂正≫"), QStringLiteral("更新"), QStringLiteral("10000000000"),
         QStringLiteral("100100000"), true, false, false, true},
        {3, false, QStringLiteral("≪車両参照≫"), QStringLiteral("参照"), QStringLiteral("00000100001"),
         QStringLiteral("000000000"), false, false, false, false},
        {4, false, QStringLiteral("≪車両参照≫"), QStringLiteral("編集"), QStringLiteral("10000000000"),
         QStringLiteral("000000000"), false, false, false, false},
        {4, true, QStringLiteral("≪車両訂正≫"), QStringLiteral("更新"), QStringLiteral("10000000000"),
         QStringLiteral("000100000"), true, false, false, false},
    };
    VehicleFixture fixture;
    FQV2XD112* form = fixture.open(1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode * 10 + c.editing);
        // Mode 4 leaves the plate change, the plate fields and the customer as mode 3 left them.
        form->xCmdBtn1(3)->setEnabled(c.lower[3] == u'1');
        form->SetScreenMode(c.editing, c.mode);
        const QString head = QStringLiteral("品川３３０あ１２３４") + QString(10, QChar(0x3000));
        EXPECT_TRUE(form->Caption().startsWith(head + c.label)) << form->Caption().toStdString();
        EXPECT_TRUE(form->Caption().endsWith(QStringLiteral("車両情報設定 - Garavio")));
        EXPECT_EQ(form->xCmdBtn(0)->Caption(), c.button0);
        EXPECT_EQ(states(form->xCmdBtn, 11), c.commands);
        EXPECT_EQ(states(form->xCmdBtn1, 9), c.lower);
        EXPECT_EQ(form->Picture1()->Enabled(), c.panels);
        EXPECT_EQ(form->Panel_Frame(0)->Enabled(), c.panels);
        EXPECT_EQ(form->xFVehi(1)->Enabled(), c.plate);
        EXPECT_EQ(form->xFVehi(60)->Enabled(), c.customer);
        EXPECT_EQ(form->xfCmdBtn(11)->Enabled(), c.customerPicker);
    }
    // The caption is the plate widened to 20 characters, the label, blanks and the title, in
    // 164 bytes less the label's.
    form->SetScreenMode(false, 1);
    EXPECT_EQ(gv::sjis::byteLength(form->Caption()), 153);
}

TEST(VehicleModes, ANewVehicleForAGivenCustomerKeepsThatCustomer) {
    VehicleFixture fixture;
    FQV2XD112* form = fixture.open(2, 0, 1001);
    EXPECT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("登録"));
    EXPECT_TRUE(form->Caption().contains(QStringLiteral("≪車両新規登録≫")));
    EXPECT_EQ(gv::sjis::byteLength(form->Caption()), 149);
    EXPECT_EQ(states(form->xCmdBtn, 11), QStringLiteral("10000000010"));
    EXPECT_EQ(states(form->xCmdBtn1, 9), QStringLiteral("100000000"));
    EXPECT_FALSE(form->xFVehi(60)->Enabled());
    EXPECT_FALSE(form->xfCmdBtn(11)->Enabled());
    EXPECT_TRUE(form->Picture1()->Enabled());
    fixture.close();

    form = fixture.open(2, 0);
    EXPECT_TRUE(form->xFVehi(60)->Enabled());
    EXPECT_TRUE(form->xfCmdBtn(11)->Enabled());
}

TEST(VehicleModes, OptionsSwitchSingleButtonsOff) {
    VehicleFixture fixture;
    fixture.execute(QStringLiteral(
        "DELETE FROM QVSysOption WHERE Category = '' AND OptNo IN (4, 5, 6, 8, 16, 17, 13);"
        "INSERT INTO QVSysOption (Category, OptNo, Value) VALUES ('', 4, 0), ('', 5, 0), ('', 6, 0), "
        "('', 8, 0), ('', 16, 0), ('', 17, 0), ('', 13, 0)"));
    FQV2XD112* form = fixture.open(1, 1);
    form->SetScreenMode(true, 1);
    EXPECT_FALSE(form->xCmdBtn1(0)->Enabled());  // 点数表 stays off even while correcting
    form->SetScreenMode(false, 1);
    EXPECT_FALSE(form->xCmdBtn(10)->Enabled());
    EXPECT_FALSE(form->xCmdBtn(8)->Enabled());
    EXPECT_FALSE(form->xCmdBtn1(4)->Enabled());
    EXPECT_FALSE(form->xCmdBtn1(6)->Enabled());
    EXPECT_FALSE(form->xCmdBtn1(2)->Enabled());
    EXPECT_TRUE(form->xCmdBtn1(5)->Enabled());
    EXPECT_TRUE(form->xFVehi(107)->Locked());
    EXPECT_FALSE(form->xFVehi(107)->TabStop());
    EXPECT_EQ(form->xFVehi(3)->MaxLengthB(), 5);  // the serial number's column width
    fixture.close();
    EXPECT_EQ(fixture.open(2, 0)->xFVehi(3)->MaxLengthB(), 4);
}

}  // namespace
}  // namespace garavio::vehicle_info
