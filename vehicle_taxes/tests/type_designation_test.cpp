#include "vehicle_taxes/type_designation.h"

#include "platform/suite/clsccol.h"
#include "platform/values/vb.h"
#include "vehicle_taxes/tests/tax_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace garavio {
namespace {

// The exhaust-gas list as the screens fill it: two entries begin with "D", the later one counts.
const std::vector<ExGasEntry> kExhaustGas{
    {QStringLiteral("D 平成17年基準"), 11},
    {QStringLiteral("L 低排出"), 22},
    {QStringLiteral("D 平成17年基準 75%低減"), 33},
};

struct DesignationCase {
    const char* designation;
    std::int32_t exhaustGas, hybrid, fuel, use, grossWeight, fuelEconomy;
    const char* framePrefix;  // nullptr: the frame number stays as it is
};

TEST(TypeDesignation, GivesTheCodesOfItsPrefixLettersAndTheFrameNumbersStart) {
    const DesignationCase cases[] = {
        // designation      gas hyb fuel use weight economy frame
        {"DBA-ZRR70G", 33, 0, 1, 1, 2500, 0, "ZRR70G-"},
        {"DAA-NHW20", 33, 1, 1, 1, 2500, 0, "NHW20-"},
        {"LMD-X1", 22, 2, 0, 2, 3500, 0, "X1-"},  // 3500 is no heavy class: no economy code
        {"QKG-FE8", 0, 0, 2, 2, 3600, 310, "FE8-"},
        {"QSG-FE8", 0, 1, 0, 2, 3600, 340, "FE8-"},
        {"ZAA-1", 0, 0, 0, 0, 0, 0, "1-"},      // a "Z" designation tells nothing
        {"DB-1", 0, 0, 0, 0, 0, 0, "1-"},       // a prefix of two letters tells nothing
        {"XYZ10", 0, 0, 0, 0, 0, 0, "XYZ10-"},  // no dash: the whole text starts the frame number
        {"ABC-", 0, 0, 1, 1, 2500, 0, nullptr},
        {"DBA-ZRR70G-X", 33, 0, 1, 1, 2500, 0, "ZRR70G-"},
        {"", 0, 0, 0, 0, 0, 0, nullptr},
    };
    const CTTax tax;
    for (const DesignationCase& c : cases) {
        const QString designation = QString::fromUtf8(c.designation);
        SCOPED_TRACE(c.designation);
        const DesignationCodes codes = designationCodes(tax, designation, kExhaustGas);
        EXPECT_EQ(codes.exhaustGas, c.exhaustGas);
        EXPECT_EQ(codes.hybrid, c.hybrid);
        EXPECT_EQ(codes.fuel, c.fuel);
        EXPECT_EQ(codes.use, c.use);
        EXPECT_EQ(codes.grossWeight, c.grossWeight);
        EXPECT_EQ(codes.fuelEconomy, c.fuelEconomy);
        const std::optional<QString> prefix = framePrefixOf(designation);
        if (c.framePrefix == nullptr) {
            EXPECT_FALSE(prefix.has_value());
        } else {
            EXPECT_EQ(prefix.value_or(QStringLiteral("(none)")), QString::fromUtf8(c.framePrefix));
        }
    }
}

struct RecordCase {
    const char* designation;
    DesignationColumns columns;
    std::int32_t nenryo, youto, weight;  // in the record before
    std::int32_t exGas, hybrid, nenryoAfter, youtoAfter, weightAfter;
};

TEST(TypeDesignation, WritesItsCodesIntoTheVehicleKeepingWhatTheStaffEntered) {
    const RecordCase cases[] = {
        // designation  columns                                   before: fuel use weight  after: gas hyb fuel
        // use weight
        {"DBA-ZRR70G", DesignationColumns::All, 5, 0, 0, 33, 0, 1, 1, 2500},
        {"DBA-ZRR70G", DesignationColumns::All, 5, 2, 1990, 33, 0, 1, 2, 1990},
        {"LMD-X1", DesignationColumns::All, 5, 0, 0, 22, 2, 5, 2, 3500},  // no fuel code: the fuel stays
        {"XYZ10", DesignationColumns::All, 5, 0, 0, 0, 0, 5, 0, 0},       // codes of 0 are written too
        {"DAA-NHW20", DesignationColumns::ExhaustGasAndHybrid, 5, 0, 0, 33, 1, 5, 0, 0},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.designation);
        testing::TaxFixture fixture;
        gv::suite::clsCCOL vehicle;
        fixture.loadVehicle(vehicle, {{QStringLiteral("TVehi-Katasiki"), QString::fromUtf8(c.designation)},
                                      {QStringLiteral("TVehi-ExGas"), 99},
                                      {QStringLiteral("TVehi-Hybrid"), 9},
                                      {QStringLiteral("TVehi-Nenryo"), c.nenryo},
                                      {QStringLiteral("TVehi-Youto"), c.youto},
                                      {QStringLiteral("TVehi-SouJuryo1"), c.weight}});
        applyTypeDesignation(CTTax(), vehicle, kExhaustGas, c.columns);
        EXPECT_EQ(gv::vb::clng(vehicle.GetValue(u"TVehi-ExGas")), c.exGas);
        EXPECT_EQ(gv::vb::clng(vehicle.GetValue(u"TVehi-Hybrid")), c.hybrid);
        EXPECT_EQ(gv::vb::clng(vehicle.GetValue(u"TVehi-Nenryo")), c.nenryoAfter);
        EXPECT_EQ(gv::vb::clng(vehicle.GetValue(u"TVehi-Youto")), c.youtoAfter);
        EXPECT_EQ(gv::vb::clng(vehicle.GetValue(u"TVehi-SouJuryo1")), c.weightAfter);
    }
}

}  // namespace
}  // namespace garavio
