#pragma once

namespace gv::db {
class Connection;
}
namespace gv::suite {
class DbAccess;
}

namespace garavio::vehicle {

// Opens the suite database the way the library's system identity asks: the alternative opener
// under "VORNIQ", the ordinary one otherwise. Every connection of the library opens here.
// Answers the opener's result: 0 when the connection is open.
long openSuiteConnection(gv::suite::DbAccess& dbAccess, gv::db::Connection& connection);

}  // namespace garavio::vehicle
