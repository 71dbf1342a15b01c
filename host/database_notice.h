#pragma once

#include <QString>

namespace garavio::host {

// What keeps the suite database at path from being used, as a message for the person that
// names the path; empty when it opens and holds the suite's tables. The database's own text
// (English, from the database engine) is appended to Error.log, never shown.
QString databaseProblem(const QString& path);

// The suite database made with the sample data where the settings name none.
QString defaultSuiteDatabasePath();

// The same for the workstation's suite database: on the server named by DataBaseServer of the
// local settings, else the file of DataBasePath.
QString suiteDatabaseProblem();

// The suite database in use, for the person: "サーバー <connection text>" or the file's path.
QString suiteDatabaseName();

}  // namespace garavio::host
