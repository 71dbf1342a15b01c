#pragma once

#include "panel_support.h"

#include <QList>
#include <QString>

#include <cstdint>

class QDialog;

namespace garavio::host {

struct CallerContext;
class LauncherWindow;

// A print library the launcher can open: its library name, the document and the print number an
// editor hands it by default.
struct PrintDocumentEntry {
    QString library;
    QString document;
    std::int32_t printId = 0;
    double sampleVehicle = 1;  // offered when the caller context names no vehicle
};
// The three print libraries, in the launcher's order; a library this build lacks is left out.
QList<PrintDocumentEntry> printDocuments();

// What the person chose besides the caller context.
struct PrintLaunch {
    QString library = QStringLiteral("QV2XD681001");
    std::int32_t printId = 681001;
    double vehicleNo = 0;    // 0: the context's vehicle, else the first sample vehicle
    std::int32_t store = 0;  // 0: none (the own company issues); else a store of the branch
};

// Opens a print library as an editor does: the vehicle with its customer and billing customer
// (the customer's own billing customer, else the customer, when the vehicle names none), the own
// company of the context's branch, the store chosen (its record and its code together), the
// print number and the titles. Answers what ShowForm answered; TerminateForm and records that
// cannot be read are reported in the launcher.
bool openPrintDocument(LauncherWindow& launcher, const CallerContext& context, const PrintLaunch& launch);

// "印刷書類": the document, the vehicle, the store and the print number to hand over, and 開く.
QDialog* makePrintLaunchPanel(LauncherWindow& launcher, const CallerContext& context, Reporter report);

}  // namespace garavio::host
