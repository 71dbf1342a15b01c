#pragma once

#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>

#include "platform/report/saved_printer.h"
#include "prints/template/print_layout.h"

namespace gv::suite {
class clsCCOL;
}
namespace gv::ui {
class Form;
}

namespace garavio::prints {

class PrintForm;

// What the name source writes: the cost statement's addressee (two name lines, a name of one
// line on the second, and the party's rounding code) or the weight-tax forms' taxpayer (name
// and three address lines).
enum class NameSourceKind { Addressee, Taxpayer };

// What one print library is: its names and the few rules in which the three documents differ.
struct PrintDocument {
    QString library;        // "QV2XD681001": the name its entry class is created by
    QString formName;       // "FQV2XD681001"
    LayoutBuild report;     // the report's design: its name in the failure trace, its right-aligned rows
    QString defaultTitle2;  // the document's name followed by " - "
    gv::report::PrinterFallback printerFallback = gv::report::PrinterFallback::DefaultPrinter;
    int defaultNameSource = 1;  // item data of the name source selected at load
    NameSourceKind nameSourceKind = NameSourceKind::Addressee;
};

// The state of one print library, once per process: the values its entry class hands in and
// what its form sets up. Every instance of the entry class shares it, so the last value set
// wins and nothing is cleared when a form closes.
struct PrintLibrary {
    explicit PrintLibrary(PrintDocument document) : doc(std::move(document)) {}

    const PrintDocument doc;
    QPointer<gv::ui::Form> gobjOwnerForm;
    std::shared_ptr<gv::suite::clsCCOL> gclsCCOLVH;  // the vehicle (TVehi-)
    std::shared_ptr<gv::suite::clsCCOL> gclsCCOLSU;  // the customer (TUser-)
    std::shared_ptr<gv::suite::clsCCOL> gclsCCOLZU;  // the billing customer (TUser-)
    std::shared_ptr<gv::suite::clsCCOL> gclsCCOLSL;  // the own company (TSelfInfo-)
    std::shared_ptr<gv::suite::clsCCOL> gclsCCOLTM;  // the store (TCODE, TTen-)
    std::int32_t glngPrintID = 0;                    // the layout and saved-printer number
    std::int32_t glngID = 0;                         // kept, not read
    std::int32_t glngTCODE = 0;                      // the store whose details the issuer shows
    std::int32_t glngBCODE = 0;                      // kept, not read
    QString gstrTitleName1;
    QString gstrTitleName2;
    QString gstrTitleName3;
    QString gstrFormTitle;
    // What TerminateForm carries: 1 asks the caller to close as well. Only a mouse press on the
    // close button changes it.
    std::int32_t glngNextProc = 0;
    std::int16_t gintUnloadDelay = 0;  // ms of the form's deferred close
    QPointer<PrintForm> gfrmPrint;     // the form shown last
};

}  // namespace garavio::prints
