#include "prints/weight_tax/standard/arqv2xd601003.h"

namespace garavio::prints {

// Its row set-up leaves the font step unmarked: this form's error reports list the marks
// without it.
LayoutBuild ARQV2XD601003::design() {
    return LayoutBuild{.moduleName = QStringLiteral("ARQV2XD601003"), .markFontStep = false};
}

}  // namespace garavio::prints
