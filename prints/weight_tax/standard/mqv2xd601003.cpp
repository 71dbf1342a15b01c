/*
 * Builds the library object that describes this payment form, with its stored report design, title
 * and defaults, on the first request and returns a reference to that same object afterwards.
 */
#include "prints/weight_tax/standard/mqv2xd601003.h"

#include "prints/weight_tax/standard/arqv2xd601003.h"

namespace garavio::prints {

PrintLibrary& qv2xd601003() {
    static PrintLibrary library(PrintDocument{
        .library = QStringLiteral("QV2XD601003"),
        .formName = QStringLiteral("FQV2XD601003"),
        .report = ARQV2XD601003::design(),
        .defaultTitle2 = QStringLiteral("自動車重量税納付書 - "),
        .printerFallback = gv::report::PrinterFallback::FirstPrinter,
        .defaultNameSource = 4,
        .nameSourceKind = NameSourceKind::Taxpayer,
    });
    return library;
}

}  // namespace garavio::prints
