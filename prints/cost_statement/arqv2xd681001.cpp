/*
 * Returns a LayoutBuild with its module name set and the rest at defaults.
 */
#include "prints/cost_statement/arqv2xd681001.h"

namespace garavio::prints {

LayoutBuild ARQV2XD681001::design() {
    return LayoutBuild{.moduleName = QStringLiteral("ARQV2XD681001")};
}

}  // namespace garavio::prints
