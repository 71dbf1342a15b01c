/*
 * Builds the shared guide report design under the report name ARQV2XD502003.
 */
#include "prints/guide/arqv2xd502003.h"

#include "prints/guide/guide_report.h"

namespace garavio::prints {

LayoutBuild ARQV2XD502003::design() {
    return guideReportDesign(QStringLiteral("ARQV2XD502003"));
}

}  // namespace garavio::prints
