/*
 * Gathers a caller's records, numbers and titles in the shared library state, then opens the form
 * that reads them from there. The setters therefore come before ShowForm, which refuses to open
 * until three of the records are present. Entries built on the same library overwrite each other's
 * values.
 */
#include "prints/template/print_entry.h"

#include "platform/ui/form.h"
#include "prints/template/caller_window.h"
#include "prints/template/print_form.h"
#include "prints/template/print_library.h"

namespace garavio::prints {

// The library's doc must be filled before an entry is constructed, since the second title is taken
// from it here.
PrintEntry::PrintEntry(PrintLibrary& library, QObject* parent) : QObject(parent), library_(library) {
    library_.gstrTitleName1 = QString();
    library_.gstrTitleName2 = library_.doc.defaultTitle2;
    library_.gstrTitleName3 = QStringLiteral("Garavio");
}

PrintEntry::~PrintEntry() = default;

void PrintEntry::setOwnerForm(QObject* owner) {
    // The cast gives null both for a null owner and for an object that is no form, so one test
    // covers both.
    if (auto* form = dynamic_cast<gv::ui::Form*>(owner); form != nullptr) {
        library_.gobjOwnerForm = form;
    }
}

void PrintEntry::setCCOLVH(const Record& vehicle) {
    library_.gclsCCOLVH = vehicle;
}

void PrintEntry::setCCOLSU(const Record& customer) {
    library_.gclsCCOLSU = customer;
}

void PrintEntry::setCCOLZU(const Record& billingCustomer) {
    library_.gclsCCOLZU = billingCustomer;
}

void PrintEntry::setCCOLSL(const Record& ownCompany) {
    library_.gclsCCOLSL = ownCompany;
}

// The form picks its saved printer by this number once, at load, but reads the layout by it at
// each print.
void PrintEntry::setPrintID(std::int32_t printNo) {
    library_.glngPrintID = printNo;
}

void PrintEntry::setID(std::int32_t id) {
    library_.glngID = id;
}

void PrintEntry::setTCODE(std::int32_t store) {
    library_.glngTCODE = store;
}

void PrintEntry::setBCODE(std::int32_t branch) {
    library_.glngBCODE = branch;
}

QString PrintEntry::TitleName1() const {
    return library_.gstrTitleName1;
}

// The form joins the three titles into its caption while loading; a later change does not reach an
// open form.
void PrintEntry::setTitleName1(const QString& title) {
    library_.gstrTitleName1 = title;
}

QString PrintEntry::TitleName2() const {
    return library_.gstrTitleName2;
}

void PrintEntry::setTitleName2(const QString& title) {
    library_.gstrTitleName2 = title;
}

QString PrintEntry::TitleName3() const {
    return library_.gstrTitleName3;
}

void PrintEntry::setTitleName3(const QString& title) {
    library_.gstrTitleName3 = title;
}

void PrintEntry::setCCOLTM(const Record& store) {
    library_.gclsCCOLTM = store;
}

bool PrintEntry::ShowForm() {
    // Only these three records are required; the own company and the store may still be null.
    if (library_.gclsCCOLSU == nullptr || library_.gclsCCOLZU == nullptr || library_.gclsCCOLVH == nullptr) {
        return false;
    }
    PrintForm* form = createForm();
    library_.gfrmPrint = form;
    // The step asked of the caller is the library's, which its form sets.
    showForCaller(this, mfrmPrint, form, library_.gobjOwnerForm,
                  [library = &library_](const PrintForm&) { return library->glngNextProc; });
    return true;
}

PrintForm* PrintEntry::form() const {
    // A QPointer turns null by itself once the form is destroyed, so no stale pointer is returned.
    return mfrmPrint;
}

}  // namespace garavio::prints
