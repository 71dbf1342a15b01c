/*
 * Checks the compulsory-insurance premium and fee look-ups of CQV2CCMNVEHI against the fixture's
 * suite database, including the message boxes they show. Three outcomes are kept apart: unusable
 * arguments answer 0 silently, a missing premium shows a not-found box, and a failing query or a
 * Null amount shows an error box. Where a box is expected, the answer is queued before the call
 * and the recorded boxes are examined afterwards.
 */
#include <gtest/gtest.h>

#include "platform/values/vb.h"
#include "vehicle_library/cqv2ccmnvehi.h"
#include "vehicle_library/tests/suite_fixture.h"

namespace garavio {
namespace {

using gv::ui::MsgIcon;
using vehicle::testing::SuiteFixture;

class PremiumFeeLookupTest : public ::testing::Test {
  protected:
    // Both titles are set so that the tests can see them around the look-up's own title in a box's
    // caption.
    PremiumFeeLookupTest() {
        library.setTitleName1("車両 ");
        library.setTitleName3("(本店)");
    }
    const QList<gv::ui::MsgBox>& boxes() const { return db.env.messages(); }

    // Declared before the library, so the database and its message environment exist first and
    // outlive it.
    SuiteFixture db;
    CQV2CCMNVEHI library;
};

TEST_F(PremiumFeeLookupTest, PremiumOfCodeCategoryAndMonths) {
    EXPECT_EQ(library.GetJibaiValue(1, 1, 24), 17650);
    // Numeric text and a floating-point number without a fraction are accepted like integers.
    EXPECT_EQ(library.GetJibaiValue(QStringLiteral("8"), 1, 37.0), 24040);
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(PremiumFeeLookupTest, AMissingPremiumShowsTheNotFoundBox) {
    db.env.answer(gv::ui::Answer::Ok);
    EXPECT_EQ(library.GetJibaiValue(3, 1, 24), 0);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0].title, "車両 自賠責料金取得 - (本店)");
    // JCD, BCD and T carry the code, category and months of the call, in argument order.
    EXPECT_EQ(boxes()[0].text, "自賠責料金の取得に失敗しました。\r\nJCD=3 BCD=1 T=24");
    EXPECT_EQ(boxes()[0].icon, MsgIcon::Exclamation);
}

TEST_F(PremiumFeeLookupTest, ArgumentsThatAreNoPositiveWholeNumbersAskNothing) {
    // The database fails every statement: any look-up that ran would show its error box.
    db.execute("DROP TABLE TJibaiRyokin01");
    db.execute("DROP TABLE THiyoPriceInfo");
    struct Case {
        gv::Value code, category, months;
    };
    // Covers zero, negative, empty, Null, fractional and non-numeric arguments in different
    // positions. Numeric text passes, but text that merely begins with a number does not, so it
    // never reaches the statement.
    for (const Case& c :
         {Case{0, 1, 24}, Case{1, 1, 0}, Case{-1, 1, 24}, Case{1, 1, gv::Value()},
          Case{QStringLiteral("1 OR 1=1"), 1, 24}, Case{1, QStringLiteral("1;DROP TABLE x"), 24},
          Case{1, 1, 2.5}, Case{gv::null(), 1, 24}}) {
        EXPECT_EQ(library.GetJibaiValue(c.code, c.category, c.months), 0);
    }
    EXPECT_EQ(library.GetHiyoValue(0, 0), 0);
    // The price class may be 0, the common class, but not negative; the fee code must be at least
    // 1, as the line above shows.
    EXPECT_EQ(library.GetHiyoValue(1, -1), 0);
    EXPECT_EQ(library.GetHiyoValue(QStringLiteral("x"), 0), 0);
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(PremiumFeeLookupTest, AMonthCountWithoutColumnShowsTheErrorBox) {
    db.env.answer(gv::ui::Answer::Ok);
    // Months choose a column, so 5 is a valid number that names no existing column. The statement
    // itself fails, which gives the error box and not the not-found box.
    EXPECT_EQ(library.GetJibaiValue(1, 1, 5), 0);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0].title, "車両 自賠責料金取得 - (本店)");
    EXPECT_TRUE(boxes()[0].text.startsWith(
        "自賠責料金の取得において予期しないエラーが発生しました。\r\n処理を中止します。\r\n\r\nError: "))
        << boxes()[0].text.toStdString();
    EXPECT_EQ(boxes()[0].icon, MsgIcon::Exclamation);
}

TEST_F(PremiumFeeLookupTest, ANullPremiumShowsTheErrorBox) {
    db.execute("UPDATE TJibaiRyokin01 SET [TJibai-12M]=NULL WHERE TJibaiCode=1");
    db.env.answer(gv::ui::Answer::Ok);
    EXPECT_EQ(library.GetJibaiValue(1, 1, 12), 0);
    ASSERT_EQ(boxes().size(), 1);
    // The row exists but its amount is Null, so the conversion raises error 94 and the box ends
    // with that number and text.
    EXPECT_TRUE(boxes()[0].text.endsWith("Error: 94\r\nNull の使い方が不正です。"))
        << boxes()[0].text.toStdString();
}

TEST_F(PremiumFeeLookupTest, TheAlternativeIdentityOpensTheAlternativeDatabase) {
    db.breakAlternativeDatabase();
    // Breaking the alternative database leaves the ordinary one usable, which shows that the
    // default identity does not open it.
    EXPECT_EQ(library.GetJibaiValue(1, 1, 24), 17650);
    // The identity is given in lower case and still selects the alternative opener.
    library.setSystemSelect("vorniq");
    // One answer is queued for each failing look-up: four here and a fifth before the H22 call,
    // matching the five boxes counted at the end. The arguments are all valid, so that each
    // look-up gets as far as opening the database.
    db.env.answer(gv::ui::Answer::Ok);
    db.env.answer(gv::ui::Answer::Ok);
    db.env.answer(gv::ui::Answer::Ok);
    db.env.answer(gv::ui::Answer::Ok);
    EXPECT_EQ(library.GetJibaiValue(1, 1, 24), 0);
    EXPECT_EQ(library.GetHiyoValue(1, 0), 0);
    EXPECT_EQ(library.GetHiyoValueZeiFlg(1, 0), 0);
    EXPECT_EQ(library.GetJyuryoZeiValue(102, 2, 1), 0);
    vehicle::WeightTaxAttributes car;
    car.TVehi_JuryoZeiCD = 102;
    car.TVehi_YukoNen = 2;
    car.TVehi_JikaKubun = 1;
    db.env.answer(gv::ui::Answer::Ok);
    EXPECT_EQ(library.GetJyuryoZeiValueH22(gv::OaDate(), car), 0);
    ASSERT_EQ(boxes().size(), 5);
    for (const gv::ui::MsgBox& box : boxes()) {
        EXPECT_TRUE(box.text.contains("予期しないエラー")) << box.text.toStdString();
    }
}

struct FeeCase {
    int code;
    int priceClass;
    std::int32_t amount;
};

TEST_F(PremiumFeeLookupTest, TheFeeOfTheOwnPriceClassWinsOverTheCommonOne) {
    // Fee 1: classes 0 and 5; fee 2: class 0 only; fee 9: no price.
    for (const FeeCase& c : {FeeCase{1, 5, 2300}, FeeCase{1, 0, 2200}, FeeCase{1, 3, 2200},
                             FeeCase{2, 5, 1700}, FeeCase{9, 0, 0}}) {
        EXPECT_EQ(library.GetHiyoValue(c.code, c.priceClass), c.amount) << c.code << "/" << c.priceClass;
        // Starts as text so that the check below proves the look-up overwrote it with False when
        // no price was found.
        gv::Value flag = QStringLiteral("untouched");
        EXPECT_EQ(library.GetHiyoValueZeiFlg(c.code, c.priceClass, &flag), c.amount);
        if (c.amount == 0) {
            EXPECT_EQ(flag, gv::Value(false));
        }
    }
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(PremiumFeeLookupTest, TheTaxableFlagComesFromTheFeeMaster) {
    gv::Value flag;
    EXPECT_EQ(library.GetHiyoValueZeiFlg(10, 0, &flag), 11000);
    // The flag is compared as a number because it carries the stored field's value, not
    // necessarily a Boolean.
    EXPECT_EQ(gv::vb::cint(flag), 1);
    EXPECT_EQ(library.GetHiyoValueZeiFlg(1, 0, &flag), 2200);
    EXPECT_EQ(gv::vb::cint(flag), 0);
    // A price without a row in the fee master has no flag.
    db.execute("DELETE FROM THiyoInfo WHERE [THiyo-Code]=10");
    // The price alone decides the amount, so it is still found; the flag turns Null, which callers
    // must handle before converting it.
    EXPECT_EQ(library.GetHiyoValueZeiFlg(10, 0, &flag), 11000);
    EXPECT_TRUE(gv::vb::isNull(flag));
}

TEST_F(PremiumFeeLookupTest, AFeeErrorKeepsTheFlagFalse) {
    db.execute("UPDATE THiyoPriceInfo SET [THiyoPrice-Value]=NULL WHERE [THiyoPrice-Code]=2");
    db.env.answer(gv::ui::Answer::Ok);
    // Starts as True so that a flag left untouched by the failed look-up would show up below.
    gv::Value flag = true;
    EXPECT_EQ(library.GetHiyoValueZeiFlg(2, 0, &flag), 0);
    EXPECT_EQ(flag, gv::Value(false));
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0].title, "車両 諸費用料金取得 - (本店)");
    EXPECT_TRUE(
        boxes()[0].text.startsWith("諸費用料金・課税フラグの取得において予期しないエラーが発生しました。"));
}

}  // namespace
}  // namespace garavio
