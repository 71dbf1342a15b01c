// Gathering the form into the vehicle record (dates, billing rule, seating, typed amounts,
// combos), the due dates as the save writes them, the plate key and the derived weights.
#include <gtest/gtest.h>

#include "platform/suite/clsccol.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/num.h"
#include "platform/values/sjis.h"
#include "platform/values/vb.h"
#include "vehicle_info/fqv2xd112.h"
#include "vehicle_info/sys_join_fixed_fields.h"
#include "vehicle_info/tests/vehicle_fixture.h"

namespace garavio::vehicle_info {
namespace {

using testing::VehicleFixture;

// Era codes as the items of the era combos carry them. Showa 63 is 1988, Heisei 31 is 2019 and so
// is Reiwa 1: Heisei ends on 30 April 2019 and Reiwa begins on 1 May.
constexpr int kShowa = 1;
constexpr int kHeisei = 2;
using testing::kReiwa;

// An era date as typed: era code and year, month, day numbers.
struct Typed {
    // With era 0 type() leaves the combo without a selection, unless an item carries that code, so
    // a default Typed stands for a date left empty.
    int era = 0;
    int year = 0;
    int month = 0;
    int day = 0;
};

class VehicleCollect : public ::testing::Test {
  protected:
    // The form is opened in mode 1 and the tests call its gathering methods directly, without
    // pressing a button to save.
    FQV2XD112& edit(double vehicle = 1) {
        form_ = fixture.open(1, vehicle);
        return *form_;
    }
    // Year, month and day lie in neighbouring number fields from yearField on. The first
    // registration has no day, so withDay = false keeps the field after its month from being
    // overwritten.
    void type(int eraCombo, int yearField, const Typed& t, bool withDay = true) {
        gv::ui::Combo& era = *form_->xCVehi(eraCombo);
        // Dropping the selection first keeps the era of the previous row from staying when the
        // code is not in the list. Unlike selectCode, this reports no missing code.
        era.setListIndex(-1);
        for (int i = 0; i < era.ListCount(); ++i) {
            if (era.ItemData(i) == t.era) {
                era.setListIndex(i);
            }
        }
        form_->xNVehi(yearField)->setValue(t.year);
        form_->xNVehi(yearField + 1)->setValue(t.month);
        if (withDay) {
            form_->xNVehi(yearField + 2)->setValue(t.day);
        }
    }
    // Null is given as "<null>", so that a column holding Null cannot pass for one holding an
    // empty text.
    QString column(QStringView name) {
        const gv::Value v = form_->vehicle()->GetValue(name);
        return gv::vb::isNull(v) ? QStringLiteral("<null>") : gv::vb::cstr(v);
    }
    void selectCode(int combo, int code) {
        gv::ui::Combo& c = *form_->xCVehi(combo);
        for (int i = 0; i < c.ListCount(); ++i) {
            if (c.ItemData(i) == code) {
                c.setListIndex(i);
                return;
            }
        }
        // Without this a code missing from the test data would leave the old selection, and the
        // test would go on to check the wrong thing. The failure is recorded but does not stop the
        // test.
        ADD_FAILURE() << "no code " << code << " in combo " << combo;
    }

    VehicleFixture fixture;
    FQV2XD112* form_ = nullptr;
};

// The registration date is checked first (-100), then the first registration (-101), then the NOx
// date (-102), and the first failure is returned. What comes before the failing date has already
// been stored by then.
TEST_F(VehicleCollect, TheThreeDatesAreCheckedInOrderAndTheFirstFailureDecides) {
    struct Case {
        const char* name;
        Typed registered, first, nox;
        std::int32_t result;
        const char* tourokuBi;
        const char* shodoNen;
        const char* shodoTuki;
        const char* noxDate;
    };
    const Typed none;
    // A date must exist and lie within its era: Heisei 31/3/5 becomes 2019/03/05, but Heisei
    // 31/5/1 and Reiwa 1/4/30 fall on the wrong side of the change. The first registration is
    // looser. A year alone is kept with month 0, so Reiwa 2 gives 2020 and 0, and a month alone
    // counts as nothing typed.
    const Case cases[] = {
        {"all empty", none, none, none, 0, "", "0", "0", ""},
        {"registration, first year and month, NOx",
         {kHeisei, 31, 3, 5},
         {kShowa, 63, 12},
         {kReiwa, 1, 5, 1},
         0,
         "2019/03/05",
         "1988",
         "12",
         "2019/05/01"},
        {"a registration day alone", {kReiwa, 0, 0, 5}, none, none, -100, "", "", "", ""},
        {"first registration year only", none, {kReiwa, 2, 0}, none, 0, "", "2020", "0", ""},
        {"first registration month only", none, {kReiwa, 0, 7}, none, 0, "", "0", "0", ""},
        {"first registration in no month of its era", none, {kHeisei, 31, 6}, none, -101, "", "", "", ""},
        {"registration and NOx both wrong",
         {kHeisei, 31, 5, 1},
         none,
         {kReiwa, 1, 4, 30},
         -100,
         "",
         "",
         "",
         ""},
        {"first registration and NOx both wrong",
         none,
         {kHeisei, 31, 6},
         {kReiwa, 1, 4, 30},
         -101,
         "",
         "",
         "",
         ""},
        {"NOx alone wrong", none, none, {kReiwa, 1, 2, 30}, -102, "", "0", "0", ""},
    };
    edit();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        type(0, 0, c.registered);
        type(1, 3, c.first, false);
        type(18, 22, c.nox);
        // Marks the column anew for each row, because an empty registration date is stored as an
        // empty text and has to be told apart from one that was not stored.
        form_->vehicle()->SetValue(u"TVehi-TourokuBi", QStringLiteral("unchanged"));
        EXPECT_EQ(form_->VehiInfo_Collect(), c.result);
        // On -100 the record's registration date keeps its old value. The other columns are not
        // compared for this result, so the empty strings in those rows state nothing about them.
        if (c.result == -100) {
            EXPECT_EQ(column(u"TVehi-TourokuBi"), QStringLiteral("unchanged"));
            continue;
        }
        EXPECT_EQ(column(u"TVehi-TourokuBi"), QString::fromUtf8(c.tourokuBi));
        // After -101 or -102 only the registration date is compared. The remaining expected values
        // of those rows are not used.
        if (c.result == 0) {
            EXPECT_EQ(column(u"TVehi-ShodoNen"), QString::fromUtf8(c.shodoNen));
            EXPECT_EQ(column(u"TVehi-ShodoTuki"), QString::fromUtf8(c.shodoTuki));
            EXPECT_EQ(column(u"TVehi-NOxDT"), QString::fromUtf8(c.noxDate));
        }
    }
}

// 0 in TVehi-SeikyuNo means "as the customer is registered", so a later change of the customer's
// billing also reaches the vehicle. A number is stored only where the vehicle departs from that
// arrangement.
TEST_F(VehicleCollect, ABillingCustomerThatIsTheCustomersOwnArrangementIsStoredAsZero) {
    // 1001 bills to itself; 1003 is made to bill to nobody; 9001 is a leasing company.
    fixture.execute(QStringLiteral("UPDATE TUserInfo SET [TUser-SeikyuNo] = 0 WHERE [TUser-No] = 1003"));
    // Makes 1004 a customer who is billed through 9001. For him 9001 is the usual case and is
    // stored as 0, while his own number is the exception and is stored as 1004.
    fixture.execute(QStringLiteral("UPDATE TUserInfo SET [TUser-SeikyuNo] = 9001 WHERE [TUser-No] = 1004"));
    struct Case {
        const char* customer;
        const char* billingTag;
        const char* stored;
    };
    const Case cases[] = {
        {"1001", "1001", "0"},                            // the customer's registered billing customer
        {"1001", "9001", "9001"}, {"1003", "1003", "0"},  // no registered one: the customer himself
        {"1003", "9001", "9001"}, {"1004", "9001", "0"}, {"1004", "1004", "1004"},
        {"1001", "", "0"},        {"1001", "0", "0"},
    };
    edit();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.customer) + " billed to " + c.billingTag);
        // Collecting takes both numbers from the tags. The texts are left alone here and may still
        // show the customers the form was opened with.
        form_->xFVehi(60)->setTag(QString::fromUtf8(c.customer));
        form_->xFVehi(61)->setTag(QString::fromUtf8(c.billingTag));
        ASSERT_EQ(form_->VehiInfo_Collect(), 0);
        EXPECT_EQ(column(u"TVehi-SeikyuNo"), QString::fromUtf8(c.stored));
        EXPECT_EQ(column(u"TVehi-Tokuisaki"), QString::fromUtf8(c.customer));
        // When the number is reduced to 0 the tag on the form is set to "0" as well, so that form
        // and record agree. The row with an empty tag is left out, as this test makes no claim
        // about its tag.
        if (QString::fromUtf8(c.stored) == QStringLiteral("0") &&
            !QString::fromUtf8(c.billingTag).isEmpty()) {
            EXPECT_EQ(form_->xFVehi(61)->Tag(), QStringLiteral("0"));
        }
    }
}

// TVehi-ChildFlg in the record decides which seats count: with 0 fields 8, 9 and 10, with 1 fields
// 6 and 7. The columns of the other layout are set to 0 even when something is typed in its
// fields.
TEST_F(VehicleCollect, OnlyTheSeatingLayoutInUseIsKept) {
    edit();
    for (const int child : {0, 1}) {
        SCOPED_TRACE(child);
        form_->vehicle()->SetValue(u"TVehi-ChildFlg", child);
        for (const int i : {6, 7, 8, 9, 10}) {
            // Each field gets its own number as text, so the value found in a column tells which
            // field it came from.
            form_->xFVehi(i)->setText(QString::number(i));
        }
        ASSERT_EQ(form_->VehiInfo_Collect(), 0);
        EXPECT_EQ(column(u"TVehi-Teiin1"), child == 1 ? QStringLiteral("0") : QStringLiteral("8"));
        EXPECT_EQ(column(u"TVehi-Teiin2"), child == 1 ? QStringLiteral("0") : QStringLiteral("9"));
        EXPECT_EQ(column(u"TVehi-Teiin3"), child == 1 ? QStringLiteral("0") : QStringLiteral("10"));
        EXPECT_EQ(column(u"TVehi-ChildTeiin1"), child == 1 ? QStringLiteral("6") : QStringLiteral("0"));
        EXPECT_EQ(column(u"TVehi-ChildTeiin2"), child == 1 ? QStringLiteral("7") : QStringLiteral("0"));
    }
}

// A typed amount would contradict one that is computed from a code or mode, so it is stored as 0
// wherever such a computation applies and kept where it does not.
TEST_F(VehicleCollect, TypedAmountsAreKeptOnlyWhereNoCodeComputesThemAndCombosGiveTheirCodes) {
    edit();
    // Weight tax typed with a code selected, premium typed with code 0, stamp duty typed (mode 2),
    // agency fee computed (mode 1).
    selectCode(11, 103);
    // No selection is stored as code 0, which leaves the premium to be typed by hand.
    form_->xCVehi(12)->setListIndex(-1);
    form_->vehicle()->SetValue(u"TVehi-InsiDaiMode", 2);
    form_->vehicle()->SetValue(u"TVehi-DaikoRyoMode", 1);
    // The amounts are 13000 to 16000, one per field. 13000 gives way to weight tax code 103 and
    // 16000 to the agency fee's mode 1; 14000 stays because the premium has no code, and 15000
    // because the stamp duty is in mode 2.
    for (const int i : {13, 14, 15, 16}) {
        form_->xNVehi(i)->setValue(1000 * i);
    }
    // A combo without a selection gives 0; one bound to a column the record lacks is skipped.
    form_->xCVehi(16)->setListIndex(-1);
    // Collecting finds a combo's column through its DataField. An unknown name must neither make
    // it fail nor add a column to the record.
    form_->xCVehi(17)->setDataField(QStringLiteral("TVehi-NoSuchColumn"));
    ASSERT_EQ(form_->VehiInfo_Collect(), 0);
    EXPECT_EQ(column(u"TVehi-JuryoZeiCD"), QStringLiteral("103"));
    EXPECT_EQ(column(u"TVehi-JuryoZei"), QStringLiteral("0"));
    EXPECT_EQ(column(u"TVehi-JibaisekiCD"), QStringLiteral("0"));
    EXPECT_EQ(column(u"TVehi-Jibaiseki"), QStringLiteral("14000"));
    EXPECT_EQ(column(u"TVehi-InsiDai"), QStringLiteral("15000"));
    EXPECT_EQ(column(u"TVehi-DaikoRyo"), QStringLiteral("0"));
    EXPECT_EQ(column(u"TVehi-KeyCD1"), QStringLiteral("0"));
    EXPECT_FALSE(form_->vehicle()->Exists(u"TVehi-NoSuchColumn"));
    // The codes kept in tags, the branch and the deletion mark.
    EXPECT_EQ(column(u"TVehi-PlateRiku"), QStringLiteral("301"));
    // Nothing was typed or picked for these columns, so their values are the codes the form took
    // over when it loaded vehicle 1.
    EXPECT_EQ(column(u"TVehi-Shamei"), QStringLiteral("1"));
    EXPECT_EQ(column(u"TVehi-AishouMkCd"), QStringLiteral("1"));
    EXPECT_EQ(column(u"TVehi-Aishou"), QStringLiteral("101"));
    EXPECT_EQ(column(u"TVehi-BodyKeijyo"), QStringLiteral("2"));
    EXPECT_EQ(column(u"BranchCD"), QStringLiteral("1"));
    EXPECT_EQ(column(u"TVehi-DlDate"), QStringLiteral("0"));
}

// The method can be called by itself, without the rest of the gathering. The text "1,200" is
// stored as 1200 and an empty field as 0, not as Null or an empty text.
TEST_F(VehicleCollect, CollectSpecFieldsStoresTheSeatsLoadsAndWeightsAsNumbers) {
    edit();
    form_->xFVehi(10)->setText(QStringLiteral("3"));
    form_->xFVehi(14)->setText(QStringLiteral("1,200"));
    form_->xFVehi(16)->setText(QString());
    form_->CollectSpecFields();
    // The type is checked too, since cstr() would give "3" just the same if the typed text had
    // been stored.
    EXPECT_EQ(form_->vehicle()->GetValue(u"TVehi-Teiin3").typeId(), qMetaTypeId<gv::Currency>());
    EXPECT_EQ(column(u"TVehi-Teiin3"), QStringLiteral("3"));
    EXPECT_EQ(column(u"TVehi-Juryo1"), QStringLiteral("1200"));
    EXPECT_EQ(column(u"TVehi-SouJuryo1"), QStringLiteral("0"));
}

// The result goes straight into an SQL statement, so a date comes with its quotes and an empty one
// as the bare word Null. On failure the caller's string is not touched, and the kind decides the
// code: -100 for 1, -101 for 2.
TEST_F(VehicleCollect, DueDatesBecomeTheLiteralsTheSaveWrites) {
    struct Case {
        std::int16_t kind;
        Typed date;
        std::int32_t result;
        const char* literal;
    };
    // An era selected with no numbers still counts as empty, but a day alone is an error. The rows
    // on both sides of the change of era are 2019/04/30 as Heisei 31 and 2019/05/01 as Reiwa 1;
    // Reiwa 6/2/30 fails because no month of February has that day.
    const Case cases[] = {
        {1, {kReiwa, 0, 0, 0}, 0, "Null"},         {2, {0, 0, 0, 0}, 0, "Null"},
        {1, {kReiwa, 6, 3, 5}, 0, "'2024/03/05'"}, {2, {kHeisei, 31, 4, 30}, 0, "'2019/04/30'"},
        {1, {kReiwa, 1, 5, 1}, 0, "'2019/05/01'"}, {1, {kHeisei, 31, 5, 1}, -100, "kept"},
        {2, {kHeisei, 31, 5, 1}, -101, "kept"},    {2, {kReiwa, 6, 2, 30}, -101, "kept"},
        {1, {kReiwa, 0, 0, 9}, -100, "kept"},
    };
    edit();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.literal + " " + std::to_string(c.date.year));
        // Kind 1 reads era combo 8 and number fields 6 to 8, kind 2 reads combo 9 and fields 10 to
        // 12.
        type(c.kind == 1 ? 8 : 9, c.kind == 1 ? 6 : 10, c.date);
        QString literal = QStringLiteral("kept");
        EXPECT_EQ(form_->GetDueDateSql(c.kind, literal), c.result);
        EXPECT_EQ(literal, QString::fromUtf8(c.literal));
    }
}

TEST(VehiclePlateKey, TheKeyPadsEachPartToItsBytesAndIsThePlateTextOfTheDisplay) {
    struct Case {
        gv::Value office, classNumber, kana, serial;
        QString key;
    };
    // Widths count bytes, not characters. "品川" takes 4 and gets 4 blanks, and the half-width "ｱ"
    // takes 1 and gets 1, while "あ" fills its 2 already. Parts that are too long are not cut:
    // "3000" and "12345" stay whole and make the key longer.
    const Case cases[] = {
        {QStringLiteral("品川"), QStringLiteral("330"), QStringLiteral("あ"), QStringLiteral("1"),
         QStringLiteral("品川    330あ   1")},
        {QStringLiteral("品川"), QStringLiteral("33"), QStringLiteral("ｱ"), QStringLiteral("12"),
         QStringLiteral("品川    33 ｱ   12")},
        {QStringLiteral("袖ケ浦市川"), QStringLiteral("500"), QStringLiteral("わ"), QStringLiteral("1234"),
         QStringLiteral("袖ケ浦市川500わ1234")},
        {gv::null(), gv::null(), QStringLiteral("あ"), gv::null(), QStringLiteral("           あ    ")},
        {QStringLiteral("練馬"), QStringLiteral("3000"), QStringLiteral("あ"), QStringLiteral("12345"),
         QStringLiteral("練馬    3000あ12345")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        const QString key = SysJoinFixedFields(c.office, c.classNumber, c.kana, c.serial);
        EXPECT_EQ(key, c.key);
        // PlateText takes strings rather than values, so a Null has to become an empty text before
        // the call.
        auto text = [](const gv::Value& v) { return gv::vb::isNull(v) ? QString() : gv::vb::cstr(v); };
        const QString parts[] = {text(c.office), text(c.classNumber), text(c.kana), text(c.serial)};
        // The row with a Null office and serial is left out of the comparison; for it only the key
        // itself is checked.
        if (!gv::vb::isNull(c.office) && !gv::vb::isNull(c.serial)) {
            EXPECT_EQ(key, gv::suite::SysHelper::PlateText(&parts[0], &parts[1], &parts[2], &parts[3]));
        }
    }
    // The office alone takes 10 bytes, 2 more than its width, so the key has 10 + 3 + 2 + 4 = 19
    // bytes instead of the usual 17.
    EXPECT_EQ(gv::sjis::byteLength(SysJoinFixedFields(QStringLiteral("袖ケ浦市川"), QStringLiteral("500"),
                                                      QStringLiteral("わ"), QStringLiteral("1"))),
              19);
}

// An adult counts 55 and an infant two thirds of that, with the fraction dropped from the total:
// one infant adds 36, three add 110 and not 108. So 2 adults and 3 infants on a weight of 500 give
// 500 + 110 + 110 = 720. Without a vehicle weight nothing is computed and the result field keeps
// its text.
TEST_F(VehicleCollect, GrossWeightsFollowSeatsLoadsAndTheVehicleWeight) {
    struct Case {
        const char* name;
        bool (FQV2XD112::*calc)();
        QList<std::pair<int, QString>> typed;
        int result;
        QString expected;
        bool fits = true;  // false: the result is too large for its column and left as it was
    };
    const QString unchanged = QStringLiteral("unchanged");
    const QString s = QString();
    // The limit is 2147483647. One seat reaches it exactly, 2000000000 + 147483592 + 55, and a
    // second seat passes it. The last axle is the vehicle weight less the other axles, 2000 - 700
    // - 500 = 800, and a remainder of 0 is shown as an empty field.
    const Case cases[] = {
        {"2 adults, 3 infants",
         &FQV2XD112::CalcGrossWeightChild,
         {{6, QStringLiteral("2")}, {7, QStringLiteral("3")}, {11, s}, {14, QStringLiteral("500")}},
         16,
         QStringLiteral("720")},
        {"one infant adds 36",
         &FQV2XD112::CalcGrossWeightChild,
         {{6, QStringLiteral("0")}, {7, QStringLiteral("1")}, {11, s}, {14, QStringLiteral("500")}},
         16,
         QStringLiteral("536")},
        {"child layout without weight",
         &FQV2XD112::CalcGrossWeightChild,
         {{6, QStringLiteral("2")}, {7, QStringLiteral("3")}, {14, QStringLiteral("0")}},
         16,
         unchanged},
        {"first gross weight",
         &FQV2XD112::CalcGrossWeight1,
         {{8, QStringLiteral("5")}, {11, QStringLiteral("200")}, {14, QStringLiteral("1350")}},
         16,
         QStringLiteral("1825")},
        {"first gross weight without weight",
         &FQV2XD112::CalcGrossWeight1,
         {{8, QStringLiteral("5")}, {11, QStringLiteral("200")}, {14, s}},
         16,
         unchanged},
        {"second gross weight",
         &FQV2XD112::CalcGrossWeight2,
         {{9, QStringLiteral("2")}, {12, QStringLiteral("300")}, {14, QStringLiteral("1000")}},
         17,
         QStringLiteral("1410")},
        {"no second seats or load",
         &FQV2XD112::CalcGrossWeight2,
         {{9, s}, {12, QStringLiteral("0")}, {14, QStringLiteral("1000")}},
         17,
         s},
        {"second without weight",
         &FQV2XD112::CalcGrossWeight2,
         {{9, QStringLiteral("2")}, {12, s}, {14, s}},
         17,
         unchanged},
        {"last axle",
         &FQV2XD112::CalcRearAxleWeight,
         {{14, QStringLiteral("2000")}, {27, QStringLiteral("700")}, {28, QStringLiteral("500")}, {29, s}},
         30,
         QStringLiteral("800")},
        {"axles as heavy as the vehicle",
         &FQV2XD112::CalcRearAxleWeight,
         {{14, QStringLiteral("2000")}, {27, QStringLiteral("1000")}, {28, QStringLiteral("1000")}, {29, s}},
         30,
         s},
        {"largest first gross weight",
         &FQV2XD112::CalcGrossWeight1,
         {{8, QStringLiteral("1")}, {11, QStringLiteral("147483592")}, {14, QStringLiteral("2000000000")}},
         16,
         QStringLiteral("2147483647")},
        {"first gross weight past its column",
         &FQV2XD112::CalcGrossWeight1,
         {{8, QStringLiteral("2")}, {11, QStringLiteral("147483592")}, {14, QStringLiteral("2000000000")}},
         16,
         unchanged,
         false},
        {"second gross weight past its column",
         &FQV2XD112::CalcGrossWeight2,
         {{9, QStringLiteral("0")}, {12, QStringLiteral("2000000000")}, {14, QStringLiteral("2000000000")}},
         17,
         unchanged,
         false},
        {"infants' gross weight past its column",
         &FQV2XD112::CalcGrossWeightChild,
         {{6, QStringLiteral("0")},
          {7, QStringLiteral("3")},
          {11, QStringLiteral("147483592")},
          {14, QStringLiteral("2000000000")}},
         16,
         unchanged,
         false},
        {"axles without weight",
         &FQV2XD112::CalcRearAxleWeight,
         {{14, s}, {27, QStringLiteral("700")}, {28, s}, {29, s}},
         30,
         unchanged},
    };
    edit();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one form, so every input is emptied first. Otherwise a load or axle
        // weight from an earlier row would be added into this one.
        for (const int i : {6, 7, 8, 9, 11, 12, 14, 27, 28, 29}) {
            form_->xFVehi(i)->setText(QString());
        }
        for (const auto& [field, text] : c.typed) {
            form_->xFVehi(field)->setText(text);
        }
        // Set after the inputs and right before the call, so that a result deliberately emptied
        // can be told from one left alone.
        form_->xFVehi(c.result)->setText(unchanged);
        // False means only that the result does not fit. A missing vehicle weight also leaves the
        // field unchanged but returns true, so the return value alone does not tell whether
        // something was computed.
        EXPECT_EQ((form_->*c.calc)(), c.fits);
        EXPECT_EQ(form_->xFVehi(c.result)->Text(), c.expected);
    }
}

}  // namespace
}  // namespace garavio::vehicle_info
