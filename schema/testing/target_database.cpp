#include "target_database.h"

#include "schema/suite_schema.h"

namespace gv::schema::testing {

TargetDatabase::TargetDatabase(db::sql::Target target, const QStringList& tables) : target_(target) {
    createSuiteTables(target_.db(), tables);
}

}  // namespace gv::schema::testing
