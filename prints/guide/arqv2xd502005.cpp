/*
 * Builds the shared guide report design under the report name ARQV2XD502005.
 */
#include "prints/guide/arqv2xd502005.h"

#include "prints/guide/guide_report.h"

namespace garavio::prints {

LayoutBuild ARQV2XD502005::design() {
    return guideReportDesign(QStringLiteral("ARQV2XD502005"));
}

}  // namespace garavio::prints
