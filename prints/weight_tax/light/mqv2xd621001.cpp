/*
 * Holds the one state object that the entry class and the form share, built from the print
 * settings and the report layout.
 */
#include "prints/weight_tax/light/mqv2xd621001.h"

#include "prints/weight_tax/light/arqv2xd621001.h"

namespace garavio::prints {

PrintLibrary& qv2xd621001() {
    // Built on the first call; later calls return the same object.
    static PrintLibrary library(PrintDocument{
        .library = QStringLiteral("QV2XD621001"),
        .formName = QStringLiteral("FQV2XD621001"),
        .report = ARQV2XD621001::design(),
        .defaultTitle2 = QStringLiteral("【軽】自動車重量税納付書 - "),
        .printerFallback = gv::report::PrinterFallback::FirstPrinter,
        .defaultNameSource = 4,
        .nameSourceKind = NameSourceKind::Taxpayer,
    });
    return library;
}

}  // namespace garavio::prints
