/*
 * Checks what CVehiSpec reads from a number plate: use and kind from the classification text,
 * private or commercial class and the rental flag from the kana. Both tables store a record with
 * useVehicle and then call CVehiSpec on it. The two derivations treat missing input differently:
 * an unknown classification leaves the outputs alone and a null one throws, while an unknown or
 * null kana writes 0 to both.
 */
#include <gtest/gtest.h>

#include "platform/testsupport/case_name.h"
#include "platform/values/vb_error.h"
#include "vehicle_library/cvehispec.h"
#include "vehicle_library/tests/vehicle_record.h"

namespace garavio {
namespace {

using vehicle::testing::useVehicle;

struct BunruiCase {
    const char16_t* plate;
    std::int16_t youto;  // -1: left untouched
    std::int16_t shubetu;
};

// The classification text as it stands, letters in their case ("Texta12"), a space as "Space".
std::string bunruiName(const ::testing::TestParamInfo<BunruiCase>& info) {
    // The prefix keeps names valid and distinct, since GoogleTest accepts neither an empty name
    // nor a space in one. " 5" becomes "TextSpace5" and the empty text "Empty".
    std::string name = "Text";
    for (const char16_t* c = info.param.plate; *c != u'\0'; ++c) {
        // The cast keeps one byte per character, so table texts have to be ASCII.
        name += *c == u' ' ? std::string("Space") : std::string(1, char(*c));
    }
    return name == "Text" ? std::string("Empty") : name;
}

class PlateBunruiTest : public ::testing::TestWithParam<BunruiCase> {};

TEST_P(PlateBunruiTest, DerivesUseAndKindFromTheClassificationText) {
    const BunruiCase& c = GetParam();
    useVehicle({{"TVehi-PlateBunrui", QString::fromUtf16(c.plate)}});
    std::int16_t youto = -1;
    std::int16_t shubetu = -1;
    CVehiSpec().PlateBunruiToYouto(youto, shubetu);
    EXPECT_EQ(youto, c.youto);
    EXPECT_EQ(shubetu, c.shubetu);
}

// The first digit settles the use, but the kind can depend on the rest: "4" gives kind 2 while
// "44" gives 0, and "650" gives 2 while "695" gives 0. Leading spaces are not trimmed, so " 5"
// matches no row.
INSTANTIATE_TEST_SUITE_P(
    Table, PlateBunruiTest,
    ::testing::Values(BunruiCase{u"0", 5, 4}, BunruiCase{u"09", 5, 4}, BunruiCase{u"012", 5, 4},
                      BunruiCase{u"1", 2, 3}, BunruiCase{u"100", 2, 3}, BunruiCase{u"1234", 2, 3},
                      BunruiCase{u"22", 4, 3}, BunruiCase{u"3AB", 1, 3}, BunruiCase{u"30A", 1, 3},
                      BunruiCase{u"330", 1, 3}, BunruiCase{u"4", 2, 2}, BunruiCase{u"44", 2, 0},
                      BunruiCase{u"444", 2, 0}, BunruiCase{u"5", 1, 2}, BunruiCase{u"500", 1, 0},
                      BunruiCase{u"580", 1, 0}, BunruiCase{u"6", 2, 2}, BunruiCase{u"650", 2, 2},
                      BunruiCase{u"695", 2, 0}, BunruiCase{u"7", 1, 2}, BunruiCase{u"785", 1, 2},
                      BunruiCase{u"795", 1, 0}, BunruiCase{u"8", 3, 0}, BunruiCase{u"800", 3, 0},
                      BunruiCase{u"9", 0, 4}, BunruiCase{u"987", 0, 4},
                      // No row: both outputs keep the caller's values.
                      BunruiCase{u"A12", -1, -1}, BunruiCase{u"", -1, -1}, BunruiCase{u" 5", -1, -1},
                      BunruiCase{u"a12", -1, -1}),
    bunruiName);

// The starting value 7 is no result of the table for either output, so finding it afterwards shows
// that the exception came before both writes.
TEST(PlateBunrui, AClassificationWithoutValueFailsBeforeWriting) {
    useVehicle({{"TVehi-PlateBunrui", gv::null()}});
    std::int16_t youto = 7;
    std::int16_t shubetu = 7;
    EXPECT_THROW(CVehiSpec().PlateBunruiToYouto(youto, shubetu), gv::VbError);
    EXPECT_EQ(youto, 7);
    EXPECT_EQ(shubetu, 7);
}

// Class 1 is private, 2 commercial and 0 none. Kind and shape are part of the input because some
// kana change meaning with them.
struct KanaCase {
    const char16_t* kana;
    int shubetu;
    int bodyKeijyo;
    std::int16_t jikaKbn;
    std::int16_t rental;
};

// The kana alone would not identify a case, as あ appears with several kinds and shapes.
void PrintTo(const KanaCase& c, std::ostream* os) {
    *os << QString::fromUtf16(c.kana).toStdString() << " kind " << c.shubetu << " body " << c.bodyKeijyo;
}

class PlateKanaTest : public ::testing::TestWithParam<KanaCase> {};

TEST_P(PlateKanaTest, DerivesClassAndRentalFlag) {
    const KanaCase& c = GetParam();
    useVehicle({{"TVehi-PlateKana", QString::fromUtf16(c.kana)},
                {"TVehi-Shubetu", c.shubetu},
                {"TVehi-BodyKeijyo", c.bodyKeijyo}});
    std::int16_t jika = -1;
    std::int16_t rental = -1;
    CVehiSpec().PlateKanaToJiEi(jika, rental);
    EXPECT_EQ(jika, c.jikaKbn);
    EXPECT_EQ(rental, c.rental);
}

// Only a single hiragana counts: katakana in either width and "さく" give 0. For kind 2 the shape
// picks the column, so あ gives 0 with shape 0 and 1 with shape 4. The rental flag moves too: れ is
// a private rental with shape 12 but commercial without the flag with shape 4.
INSTANTIATE_TEST_SUITE_P(
    Table, PlateKanaTest,
    ::testing::Values(
        // Private whatever the vehicle; わ is the rental kana.
        KanaCase{u"さ", 2, 12, 1, 0}, KanaCase{u"る", 9, 0, 1, 0}, KanaCase{u"わ", 2, 12, 1, 1},
        KanaCase{u"お", 2, 12, 0, 0}, KanaCase{u"ん", 3, 0, 0, 0}, KanaCase{u"", 2, 12, 0, 0},
        KanaCase{u"ア", 2, 12, 0, 0}, KanaCase{u"ｱ", 2, 12, 0, 0}, KanaCase{u"さく", 2, 12, 0, 0},
        // Depending on kind and body shape.
        KanaCase{u"あ", 1, 0, 1, 0}, KanaCase{u"あ", 3, 0, 2, 0}, KanaCase{u"あ", 2, 0, 0, 0},
        KanaCase{u"あ", 2, 4, 1, 0}, KanaCase{u"を", 2, 12, 2, 0}, KanaCase{u"け", 6, 12, 0, 0},
        KanaCase{u"ゆ", 5, 0, 1, 0}, KanaCase{u"ゆ", 2, 5, 2, 0}, KanaCase{u"ゆ", 4, 0, 1, 0},
        KanaCase{u"り", 1, 0, 2, 0}, KanaCase{u"り", 2, 12, 1, 0}, KanaCase{u"れ", 2, 12, 1, 1},
        KanaCase{u"れ", 2, 4, 2, 0}, KanaCase{u"れ", 1, 0, 2, 0}, KanaCase{u"れ", 3, 0, 1, 1},
        KanaCase{u"ろ", 2, 5, 1, 1}, KanaCase{u"ろ", 2, 12, 1, 0}, KanaCase{u"よ", 1, 0, 1, 0},
        KanaCase{u"よ", 3, 0, 0, 0}),
    gv::test::CaseName());

TEST(PlateKana, NoValueGivesNoClass) {
    useVehicle({{"TVehi-PlateKana", gv::null()}});
    std::int16_t jika = -1;
    std::int16_t rental = -1;
    CVehiSpec().PlateKanaToJiEi(jika, rental);
    EXPECT_EQ(jika, 0);
    EXPECT_EQ(rental, 0);
}

// A null shape is not read as 0. Shape 0 gives あ no class and shape 4 gives 1, but null falls
// through to the remaining column and gives 2.
TEST(PlateKana, KindTwoWithNullShapeTakesTheOtherShapeColumn) {
    useVehicle(
        {{"TVehi-PlateKana", QStringLiteral("あ")}, {"TVehi-Shubetu", 2}, {"TVehi-BodyKeijyo", gv::null()}});
    std::int16_t jika = -1;
    std::int16_t rental = -1;
    CVehiSpec().PlateKanaToJiEi(jika, rental);
    EXPECT_EQ(jika, 2);
}

}  // namespace
}  // namespace garavio
