#pragma once

#include <QString>

namespace gv::db {
class ServerSession;
}

namespace gv::schema {

// The defaults a workstation's session of `role` on the session's database is given: the role's
// own (ALTER ROLE ... SET, for every database or this one), the database's (ALTER DATABASE ...
// SET) and those of every role (ALTER ROLE ALL ... SET). Run by the owner of the suite's tables:
// the role's and the database's are reset as far as the server lets the owner (a superuser, a
// role with CREATEROLE, the database's owner); those of every role, which other databases on the
// server may rely on, are left. Of what stands, `message` says which the workstations' sessions
// set their own over, which are harmless to the suite, and which an administrator must reset,
// with the statements to do it. False while one of the last stands.
bool settleSessionDefaults(db::ServerSession& session, const QString& role, QString* message);

}  // namespace gv::schema
