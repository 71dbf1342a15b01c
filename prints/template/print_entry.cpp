#include "prints/template/print_entry.h"

#include "platform/ui/form.h"
#include "prints/template/print_form.h"
#include "prints/template/print_library.h"

namespace garavio::prints {

PrintEntry::PrintEntry(PrintLibrary& library, QObject* parent) : QObject(parent), library_(library) {
    library_.gstrTitleName1 = QString();
    library_.gstrTitleName2 = library_.doc.defaultTitle2;
    library_.gstrTitleName3 = QStringLiteral("Garavio");
}

PrintEntry::~PrintEntry() = default;

void PrintEntry::setOwnerForm(QObject* owner) {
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
    if (library_.gclsCCOLSU == nullptr || library_.gclsCCOLZU == nullptr || library_.gclsCCOLVH == nullptr) {
        return false;
    }
    PrintForm* form = createForm();
    library_.gfrmPrint = form;
    mfrmPrint = form;
    // Only the form this instance opened last reports to it, and only while it lives.
    QPointer<PrintEntry> self(this);
    QPointer<PrintForm> bound(form);
    PrintLibrary* library = &library_;
    form->on(gv::ui::Ev::Unload, [self, bound, library](gv::ui::Event& event) {
        if (!event.cancel && self != nullptr && self->mfrmPrint == bound) {
            emit self->TerminateForm(library->glngNextProc);
        }
    });
    form->show(library_.gobjOwnerForm);
    return true;
}

PrintForm* PrintEntry::form() const {
    return mfrmPrint;
}

}  // namespace garavio::prints
