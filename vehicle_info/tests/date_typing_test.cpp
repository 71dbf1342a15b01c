// A person types the vehicle's 登録年月日 part by part as a clerk does: with a Tab after each part
// or every digit of each part, each part lands in its own field and the next key reaches the
// field after the date; a month the date cannot take is refused naming the date, never turned
// into another month.
#include <gtest/gtest.h>

#include "platform/ui/combo.h"
#include "platform/ui/keys.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"
#include "vehicle_info/fqv2xd112.h"
#include "vehicle_info/tests/vehicle_fixture.h"

namespace garavio::vehicle_info {
namespace {

class VehicleDateTyping : public ::testing::Test {
  protected:
    // A new vehicle with the focus in the year of 登録年月日 (令和).
    FQV2XD112* openAtRegistrationYear() {
        FQV2XD112* form = fixture.open(2, 0);
        if (form != nullptr) {
            fixture.env.clearMessages();
            fixture.env.click(form->xNVehi(0));
        }
        return form;
    }
    void type(const QStringList& keys) {
        for (const QString& key : keys) {
            key == QStringLiteral("Tab") ? fixture.env.press(gv::ui::VkTab) : fixture.env.type(key);
        }
    }
    static int value(gv::ui::Num* field) { return gv::vb::clng(field->Value()); }

    testing::VehicleFixture fixture;
};

TEST_F(VehicleDateTyping, EveryPartLandsInItsOwnFieldWithTabsOrWithEveryDigit) {
    const QList<QStringList> ways = {{"5", "Tab", "4", "Tab", "10"}, {"05", "04", "10"}};
    for (const QStringList& keys : ways) {
        SCOPED_TRACE(keys.join(u' ').toStdString());
        FQV2XD112* form = openAtRegistrationYear();
        ASSERT_NE(form, nullptr);
        ASSERT_EQ(form->ActiveControl(), form->xNVehi(0));
        const QString firstEra = form->xCVehi(1)->Text();
        type(keys);
        EXPECT_EQ(value(form->xNVehi(0)), 5);
        EXPECT_EQ(value(form->xNVehi(1)), 4);
        EXPECT_EQ(value(form->xNVehi(2)), 10);
        EXPECT_NE(form->ActiveControl(), form->xNVehi(2)) << "the whole day moves on";
        EXPECT_FALSE(form->xCVehi(1)->Text().isEmpty()) << "the first registration's era keeps its era";
        EXPECT_TRUE(fixture.env.messages().isEmpty());
        fixture.env.answerBoxesByDefault(true);
        fixture.close();
        fixture.env.answerBoxesByDefault(false);
    }
}

TEST_F(VehicleDateTyping, AMonthOfThirteenIsRefusedNamingTheDate) {
    FQV2XD112* form = openAtRegistrationYear();
    ASSERT_NE(form, nullptr);
    type({"06"});
    ASSERT_EQ(form->ActiveControl(), form->xNVehi(1));
    fixture.env.answer(gv::ui::Answer::Ok);
    type({"13"});
    ASSERT_EQ(fixture.env.messages().size(), 1);
    EXPECT_EQ(fixture.env.messages().first().text,
              QStringLiteral("登録年月日／交付年月日の日付が正しくありません。"));
    EXPECT_EQ(value(form->xNVehi(1)), 1);
    EXPECT_EQ(form->ActiveControl(), form->xNVehi(1));
    type({"1", "01"});
    EXPECT_EQ(value(form->xNVehi(1)), 11);
    EXPECT_EQ(value(form->xNVehi(2)), 1);
    fixture.env.answerBoxesByDefault(true);
    fixture.close();
}

}  // namespace
}  // namespace garavio::vehicle_info
