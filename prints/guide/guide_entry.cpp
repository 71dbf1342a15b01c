/*
 * Passes what a caller hands in to the library's shared state and opens the guide form on it. The
 * setters must run before ShowForm(), whose form reads that state while loading. Constructing
 * another entry resets the three titles for all entries of the library, but leaves records and
 * owner as they were.
 */
#include "prints/guide/guide_entry.h"

#include "platform/ui/event.h"
#include "platform/ui/form.h"
#include "prints/guide/guide_form.h"
#include "prints/guide/guide_library.h"
#include "prints/template/caller_window.h"

namespace garavio::prints {

GuideEntry::GuideEntry(GuideLibrary& library, QObject* parent) : QObject(parent), library_(library) {
    library_.gstrTitleName1 = QString();
    library_.gstrTitleName2 = library_.edition.defaultTitle2;
    library_.gstrTitleName3 = QStringLiteral("Garavio");
}

GuideEntry::~GuideEntry() = default;

void GuideEntry::setOwnerForm(QObject* owner) {
    if (auto* form = dynamic_cast<gv::ui::Form*>(owner); form != nullptr) {
        library_.gobjOwnerForm = form;
    }
}

void GuideEntry::setID(std::int32_t id) {
    library_.glngID = id;
}

void GuideEntry::setTCODE(std::int32_t store) {
    library_.glngTCODE = store;
}

void GuideEntry::setBCODE(std::int32_t branch) {
    library_.glngBCODE = branch;
}

void GuideEntry::setCCOLVH(const Record& vehicle) {
    library_.gclsCCOLVH = vehicle;
}

void GuideEntry::setCCOLSU(const Record& customer) {
    library_.gclsCCOLSU = customer;
}

void GuideEntry::setCCOLDEN(const Record& voucher) {
    library_.gclsCCOLDEN = voucher;
}

void GuideEntry::setDenpyoMei(QObject* detail) {
    library_.gobjDenpyoMei = detail;
}

void GuideEntry::setCCOLTM(const Record& store) {
    library_.gclsCCOLTM = store;
}

void GuideEntry::setTitleName1(const QString& title) {
    library_.gstrTitleName1 = title;
}

void GuideEntry::setTitleName2(const QString& title) {
    library_.gstrTitleName2 = title;
}

void GuideEntry::setTitleName3(const QString& title) {
    library_.gstrTitleName3 = title;
}

bool GuideEntry::ShowForm() {
    GuideForm* form = createForm();
    // Shared by all entries, unlike mfrmGuide, which belongs to this instance.
    library_.gfrmGuide = form;
    // The step asked of the caller is the library's, which its form sets.
    showForCaller(this, mfrmGuide, form, library_.gobjOwnerForm,
                  [library = &library_](const GuideForm&) { return library->glngNextProc; });
    if (std::exception_ptr failed = form->takeLoadError()) {
        // The error is taken out before this, because the form deletes itself on unloading.
        // Unloading also enables the owner again, which the load had disabled, before the caller
        // sees the exception.
        form->unload();
        std::rethrow_exception(failed);
    }
    return true;
}

GuideForm* GuideEntry::form() const {
    return mfrmGuide;
}

}  // namespace garavio::prints
