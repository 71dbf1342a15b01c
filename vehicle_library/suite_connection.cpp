/*
 * Picks one of the suite database's two openers by the system identity in the library context and
 * hands its result back unchanged.
 */
#include "vehicle_library/suite_connection.h"

#include "platform/suite/db_access.h"
#include "vehicle_library/library_context.h"

namespace garavio::vehicle {

long openSuiteConnection(gv::suite::DbAccess& dbAccess, gv::db::Connection& connection) {
    return context().isVorniq() ? dbAccess.OpenAltConnection(connection, 1)
                                : dbAccess.OpenConnection(connection, 1);
}

}  // namespace garavio::vehicle
