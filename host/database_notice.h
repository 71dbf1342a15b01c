#pragma once

#include <QString>

namespace garavio::host {

// What keeps the suite database at path from being used, as a message for the person that
// names the path; empty when it opens and holds the suite's tables. The database's own text
// (English, from the database engine) is appended to Error.log, never shown.
QString databaseProblem(const QString& path);

// The suite database made with the sample data where the settings name none.
QString defaultSuiteDatabasePath();

// The same for the workstation's suite database (DataBasePath of the local settings).
QString suiteDatabaseProblem();

}  // namespace garavio::host
