/*
 * Holds the state of the cost statement library, with its report design and its defaults.
 */
#include "prints/cost_statement/mqv2xd681001.h"

#include "prints/cost_statement/arqv2xd681001.h"

namespace garavio::prints {

PrintLibrary& qv2xd681001() {
    // Built on the first call and shared afterwards: the entry and the form both work on it.
    static PrintLibrary library(PrintDocument{
        .library = QStringLiteral("QV2XD681001"),
        .formName = QStringLiteral("FQV2XD681001"),
        .report = ARQV2XD681001::design(),
        .defaultTitle2 = QStringLiteral("諸費用計算書 - "),
        .printerFallback = gv::report::PrinterFallback::DefaultPrinter,
        .defaultNameSource = 1,
        .nameSourceKind = NameSourceKind::Addressee,
    });
    return library;
}

}  // namespace garavio::prints
