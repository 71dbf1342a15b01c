/*
 * Checks what SpecToInfoSet and WeightsToInfoSet derive from a vehicle record's plate, load and
 * weight fields, and which stored values they leave alone. A test builds a record from a few
 * fields, hands it over with setVehiInfo, runs a derivation and reads the results from the same
 * record, which the library changes in place. The fill helper does this for a single successful
 * run; tests that expect an exception or run twice do the steps by hand. The record is looked up
 * through vehicle::context(), which outlives a CQV2CCMNVEHI object, so a new library object alone
 * is no fresh start.
 */
#include <gtest/gtest.h>

#include "platform/values/vb.h"
#include "vehicle_library/cqv2ccmnvehi.h"
#include "vehicle_library/library_context.h"
#include "vehicle_library/tests/vehicle_record.h"

namespace garavio {
namespace {

using vehicle::testing::Fields;
using vehicle::testing::vehicleRecord;

// The order matters: written() keeps it, the full expected lists repeat it, and the
// WeightsToInfoSet test picks by position, where mid(2, 1) is TVehi-JikaKubun and mid(6) the three
// periods. Adding or moving a column means changing those lists and offsets too.
const QStringList kWritten{"TVehi-Youto",      "TVehi-Shubetu",     "TVehi-JikaKubun",
                           "TVehi-RentFlg",    "TVehi-JibaisekiCD", "TVehi-JuryoZeiCD",
                           "TVehi-1stYukoNen", "TVehi-YukoNen",     "TVehi-TenMonth"};

// Gives texts such as TVehi-Youto=1, so that one list comparison covers the nine columns and a
// failure names the column. A Null shows as the word Null and stays distinct from 0.
QStringList written(const gv::suite::clsCCOL& record) {
    QStringList values;
    for (const QString& column : kWritten) {
        const gv::Value v = record.GetValue(column);
        values << column + u'=' + (gv::vb::isNull(v) ? QStringLiteral("Null") : gv::vb::cstr(v));
    }
    return values;
}

// The returned pointer refers to the object the library wrote to, so the results can still be read
// after the local library is gone.
std::shared_ptr<gv::suite::clsCCOL> fill(const Fields& fields) {
    auto record = vehicleRecord(fields);
    CQV2CCMNVEHI library;
    library.setVehiInfo(record);
    EXPECT_TRUE(library.SpecToInfoSet());
    return record;
}

TEST(SpecToInfoSet, FillsAPrivatePassengerCarFromItsPlate) {
    auto record = fill({{"TVehi-PlateBunrui", QStringLiteral("330")},
                        {"TVehi-PlateKana", QStringLiteral("さ")},
                        {"TVehi-Juryo1", 1250}});
    EXPECT_EQ(written(*record), (QStringList{"TVehi-Youto=1", "TVehi-Shubetu=3", "TVehi-JikaKubun=1",
                                             "TVehi-RentFlg=0", "TVehi-JibaisekiCD=1", "TVehi-JuryoZeiCD=103",
                                             "TVehi-1stYukoNen=3", "TVehi-YukoNen=2", "TVehi-TenMonth=12"}));
}

// Values already in the record win over what the plate would give, so use 1 and kind 2 survive
// plate 100.
TEST(SpecToInfoSet, KeepsUseAndKindAlreadySet) {
    auto record = fill({{"TVehi-PlateBunrui", QStringLiteral("100")},
                        {"TVehi-PlateKana", QStringLiteral("さ")},
                        {"TVehi-Youto", 1},
                        {"TVehi-Shubetu", 2}});
    EXPECT_EQ(record->GetValue(u"TVehi-Youto").toInt(), 1);
    EXPECT_EQ(record->GetValue(u"TVehi-Shubetu").toInt(), 2);
    // The rules that follow read the record's own use and kind: a kind-2 private passenger car.
    EXPECT_EQ(record->GetValue(u"TVehi-JibaisekiCD").toInt(), 1);
}

// The rental flag is not protected by a stored value as use and kind are: with kana さ the 1 is
// overwritten with 0.
TEST(SpecToInfoSet, WritesUseButNoKindForAFiveHundredPlate) {
    auto record = fill({{"TVehi-PlateBunrui", QStringLiteral("500")},
                        {"TVehi-PlateKana", QStringLiteral("さ")},
                        {"TVehi-RentFlg", 1}});
    EXPECT_EQ(record->GetValue(u"TVehi-Youto").toInt(), 1);
    EXPECT_EQ(record->GetValue(u"TVehi-Shubetu").toInt(), 0);
    EXPECT_EQ(record->GetValue(u"TVehi-JikaKubun").toInt(), 1);
    EXPECT_EQ(record->GetValue(u"TVehi-RentFlg").toInt(), 0);
}

// Kana お yields no class, so the stored 2 stays; さ would have set 1, as in the tests above.
TEST(SpecToInfoSet, AKanaWithoutClassKeepsTheClass) {
    auto record = fill({{"TVehi-PlateBunrui", QStringLiteral("300")},
                        {"TVehi-PlateKana", QStringLiteral("お")},
                        {"TVehi-JikaKubun", 2}});
    EXPECT_EQ(record->GetValue(u"TVehi-JikaKubun").toInt(), 2);
}

// The first test derives codes 1 and 103 at the same weight of 1250, so the 9s can only remain
// because the stored amounts 17650 and 24600 hold the derivation back.
TEST(SpecToInfoSet, CodesAreLeftAloneWhileAnAmountIsStored) {
    auto record = fill({{"TVehi-PlateBunrui", QStringLiteral("300")},
                        {"TVehi-PlateKana", QStringLiteral("さ")},
                        {"TVehi-Juryo1", 1250},
                        {"TVehi-Jibaiseki", 17650},
                        {"TVehi-JibaisekiCD", 9},
                        {"TVehi-JuryoZei", 24600},
                        {"TVehi-JuryoZeiCD", 9}});
    EXPECT_EQ(record->GetValue(u"TVehi-JibaisekiCD").toInt(), 9);
    EXPECT_EQ(record->GetValue(u"TVehi-JuryoZeiCD").toInt(), 9);
}

TEST(SpecToInfoSet, AZeroWeightTaxCodeReplacesAnOldOneAndZeroInsuranceCodeDoesNot) {
    // Kind 2 with use 0: no weight-tax rule fits; insurance code 0 is never written.
    auto record = fill({{"TVehi-PlateBunrui", QStringLiteral("A")},
                        {"TVehi-PlateKana", QStringLiteral("お")},
                        {"TVehi-Shubetu", 2},
                        {"TVehi-JibaisekiCD", 5},
                        {"TVehi-JuryoZeiCD", 103}});
    EXPECT_EQ(record->GetValue(u"TVehi-JuryoZeiCD").toInt(), 0);
    EXPECT_EQ(record->GetValue(u"TVehi-JibaisekiCD").toInt(), 5);
}

// The periods start as 3, 2 and 12, so the zeros must really be written; columns merely skipped
// would keep the old numbers.
TEST(SpecToInfoSet, AKindFiveVehicleGetsZeroPeriods) {
    auto record = fill({{"TVehi-PlateBunrui", QStringLiteral("A")},
                        {"TVehi-Shubetu", 5},
                        {"TVehi-1stYukoNen", 3},
                        {"TVehi-YukoNen", 2},
                        {"TVehi-TenMonth", 12}});
    EXPECT_EQ(record->GetValue(u"TVehi-1stYukoNen").toInt(), 0);
    EXPECT_EQ(record->GetValue(u"TVehi-YukoNen").toInt(), 0);
    EXPECT_EQ(record->GetValue(u"TVehi-TenMonth").toInt(), 0);
}

TEST(SpecToInfoSet, RunningTwiceEqualsRunningOnce) {
    const Fields fields{{"TVehi-PlateBunrui", QStringLiteral("800")},
                        {"TVehi-PlateKana", QStringLiteral("れ")},
                        {"TVehi-BodyKeijyo", 12},
                        {"TVehi-Sekisai1", 1500},
                        {"TVehi-SouJuryo1", 9000}};
    auto once = fill(fields);
    // Taken before the second run, because that run changes the same object and would otherwise be
    // compared with itself.
    const QStringList afterOnce = written(*once);
    CQV2CCMNVEHI library;
    library.setVehiInfo(once);
    library.SpecToInfoSet();
    EXPECT_EQ(written(*once), afterOnce);
}

// The exception has to come before the first write, or the record would be left half derived. The
// rental flag of 1 would reveal an early write, since さ turns it to 0 elsewhere. The fill helper
// is no use here: the exception would leave it before it returned the record.
TEST(SpecToInfoSet, ANullPlateWritesNothing) {
    auto record = vehicleRecord({{"TVehi-PlateBunrui", gv::null()},
                                 {"TVehi-PlateKana", QStringLiteral("さ")},
                                 {"TVehi-RentFlg", 1},
                                 {"TVehi-YukoNen", 2}});
    const QStringList before = written(*record);
    CQV2CCMNVEHI library;
    library.setVehiInfo(record);
    EXPECT_THROW(library.SpecToInfoSet(), gv::VbError);
    EXPECT_EQ(written(*record), before);
}

// Only what the seats, loads and weights decide is derived again: the use, kind, class and rental
// flag stay as the record holds them, and the periods follow from that class, whatever the plate
// says. The full derivation takes the kana's class.
TEST(WeightsToInfoSet, KeepsThePlatesCodesAndDerivesFromTheRecordsClass) {
    // Kana あ stands for class 2 while the record holds class 1, so the result shows which of the
    // two was followed: periods 3, 2 and 12 come from the stored 1.
    const Fields fields{{"TVehi-PlateBunrui", QStringLiteral("330")},
                        {"TVehi-PlateKana", QStringLiteral("あ")},
                        {"TVehi-Youto", 1},
                        {"TVehi-Shubetu", 3},
                        {"TVehi-JikaKubun", 1},
                        {"TVehi-RentFlg", 0},
                        {"TVehi-Juryo1", 1400}};
    auto record = vehicleRecord(fields);
    CQV2CCMNVEHI library;
    library.setVehiInfo(record);
    EXPECT_TRUE(library.WeightsToInfoSet());
    EXPECT_EQ(written(*record), (QStringList{"TVehi-Youto=1", "TVehi-Shubetu=3", "TVehi-JikaKubun=1",
                                             "TVehi-RentFlg=0", "TVehi-JibaisekiCD=1", "TVehi-JuryoZeiCD=103",
                                             "TVehi-1stYukoNen=3", "TVehi-YukoNen=2", "TVehi-TenMonth=12"}));
    // The same fields in a new record, through the full derivation: here the kana wins and the
    // class turns from 1 to 2.
    EXPECT_EQ(written(*fill(fields)).mid(2, 1), QStringList{"TVehi-JikaKubun=2"});

    // A Null plate makes SpecToInfoSet throw, but WeightsToInfoSet does not need the plate and
    // succeeds. Use 2 with a gross weight of 9000 gives periods 1, 1 and 3.
    auto plateless = vehicleRecord({{"TVehi-PlateBunrui", gv::null()},
                                    {"TVehi-Youto", 2},
                                    {"TVehi-Shubetu", 3},
                                    {"TVehi-JikaKubun", 1},
                                    {"TVehi-SouJuryo1", 9000}});
    library.setVehiInfo(plateless);
    EXPECT_TRUE(library.WeightsToInfoSet());
    EXPECT_EQ(written(*plateless).mid(6),
              (QStringList{"TVehi-1stYukoNen=1", "TVehi-YukoNen=1", "TVehi-TenMonth=3"}));
}

TEST(SpecToInfoSet, FailsWithoutAVehicleRecord) {
    // An earlier test in the same process may have left its record in the shared context, and the
    // new library object below would find it.
    vehicle::context().vehicleRecord.reset();
    CQV2CCMNVEHI library;
    EXPECT_THROW(library.SpecToInfoSet(), gv::VbError);
}

}  // namespace
}  // namespace garavio
