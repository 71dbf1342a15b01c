/*
 * Builds a vehicle record from an empty TVehiInfo row plus the fields a test names, and can
 * install it in the library context.
 */
#include "vehicle_library/tests/vehicle_record.h"

#include <gtest/gtest.h>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "schema/suite_schema.h"
#include "vehicle_library/library_context.h"

namespace garavio::vehicle::testing {

std::shared_ptr<gv::suite::clsCCOL> vehicleRecord(const Fields& fields) {
    // An empty TVehiInfo row: every column present with the empty value of its type.
    gv::db::Connection connection;
    gv::schema::openFixture(connection, {QStringLiteral("TVehiInfo")});
    gv::db::Recordset rs;
    rs.open(u"SELECT * FROM TVehiInfo", connection);
    auto record = std::make_shared<gv::suite::clsCCOL>();
    record->LoadRecord(rs);
    for (const auto& [column, value] : fields) {
        // A refused column fails the test but does not stop it, and the remaining fields are still
        // set.
        EXPECT_TRUE(record->SetValue(column, value)) << column.toStdString();
    }
    return record;
}

std::shared_ptr<gv::suite::clsCCOL> useVehicle(const Fields& fields) {
    auto record = vehicleRecord(fields);
    // Caller and context share one object, so changes made through the returned pointer reach the
    // library too.
    context().vehicleRecord = record;
    return record;
}

}  // namespace garavio::vehicle::testing
