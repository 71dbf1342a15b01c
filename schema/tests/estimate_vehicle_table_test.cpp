// The estimate keeps its own copy of each vehicle in TVSVehiInfo, whose TVehi- columns repeat
// the vehicle master's by hand: a vehicle taken into an estimate, or registered from one, moves
// column by column, so a column added to one table and not the other is silently lost.
#include "platform/db/catalogue.h"
#include "schema/testing/target_database.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using gv::db::CatalogueColumn;
using gv::db::CatalogueTable;

class EstimateVehicleTable : public ::testing::TestWithParam<gv::db::sql::Target> {};

INSTANTIATE_TEST_SUITE_P(BothTargets, EstimateVehicleTable,
                         ::testing::ValuesIn(gv::schema::testing::kTargets),
                         gv::schema::testing::TargetCaseName());

TEST_P(EstimateVehicleTable, RepeatsEveryColumnOfTheVehicleMasterWithItsType) {
    gv::schema::testing::TargetDatabase database{
        GetParam(), {QStringLiteral("TVehiInfo"), QStringLiteral("TVSVehiInfo")}};
    const CatalogueTable* master = database.db().catalogue().table(u"TVehiInfo");
    const CatalogueTable* estimate = database.db().catalogue().table(u"TVSVehiInfo");
    ASSERT_NE(master, nullptr);
    ASSERT_NE(estimate, nullptr);

    std::vector<std::string> missingFromEstimate;
    std::vector<std::string> typedOtherwise;
    for (const CatalogueColumn& column : master->columns) {
        const CatalogueColumn* copy = estimate->column(column.name);
        if (copy == nullptr || copy->name != column.name) {
            missingFromEstimate.push_back(column.name.toStdString());
        } else if (copy->type != column.type) {
            typedOtherwise.push_back(column.name.toStdString() + ": " + column.declared.toStdString() +
                                     " / " + copy->declared.toStdString());
        }
    }
    // The estimate's own columns (its order and stock keys, its stamps) begin with TVSE-.
    std::vector<std::string> missingFromMaster;
    for (const CatalogueColumn& column : estimate->columns) {
        if (!column.name.startsWith(QLatin1StringView("TVSE-")) && master->column(column.name) == nullptr) {
            missingFromMaster.push_back(column.name.toStdString());
        }
    }
    EXPECT_EQ(missingFromEstimate, std::vector<std::string>{});
    EXPECT_EQ(typedOtherwise, std::vector<std::string>{});
    EXPECT_EQ(missingFromMaster, std::vector<std::string>{});
    // A catalogue that read no columns would pass the comparisons above.
    EXPECT_NE(master->column(u"TVehi-Katasiki"), nullptr);
}

}  // namespace
