#pragma once

#include <QString>

namespace gv::db {
class Connection;
}

// The layout database: the stored print layouts (PrtPositIdx, PrtPositDat) apart from the suite
// database, with sample layouts on plain paper for the print forms.
namespace gv::schema {

// Makes the two tables when they are missing.
void createLayoutTables(db::Connection& connection);
// Adds each sample layout whose number has no header row yet; rows already stored, a shop's own
// included, are never touched. Answers how many layouts were added.
int addSampleLayouts(db::Connection& connection);
// Opens (making it when missing) the layout database at path with its tables and the missing
// sample layouts. False, with the reason, when it cannot.
bool prepareLayoutDatabase(const QString& path, QString* error = nullptr);

}  // namespace gv::schema
