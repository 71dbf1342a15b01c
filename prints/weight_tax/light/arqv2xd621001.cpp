/*
 * Names the stored layout module and leaves the other build settings at their defaults.
 */
#include "prints/weight_tax/light/arqv2xd621001.h"

namespace garavio::prints {

LayoutBuild ARQV2XD621001::design() {
    return LayoutBuild{.moduleName = QStringLiteral("ARQV2XD621001")};
}

}  // namespace garavio::prints
