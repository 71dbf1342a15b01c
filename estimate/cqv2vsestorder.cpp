/*
 * Passes a caller's settings to the estimate form through module variables and reports back when
 * that form unloads. The setters must run before ShowForm, since a form may read its values as it
 * loads. As the variables belong to the module and not to the object, a second instance overwrites
 * what the first one set. ShowForm creates the form, records it, hooks its unload and only then
 * shows it.
 */
#include "estimate/cqv2vsestorder.h"

#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "outside/entry_registry.h"
#include "platform/ui/form.h"

namespace garavio::estimate {

GV_ENTRY_CLASS("QV2VSEstOrder", CQV2VSEstOrder);

CQV2VSEstOrder::CQV2VSEstOrder(QObject* parent) : gv::outside::EstimateLibrary(parent) {
    gstrTitleName1 = QString();
    gstrTitleName2 = QStringLiteral("見積注文書作成 - ");
    gstrTitleName3 = QStringLiteral("Garavio");
}

CQV2VSEstOrder::~CQV2VSEstOrder() = default;

void CQV2VSEstOrder::setFormObject(QObject* object) {
    // Anything that is not a form, nullptr included, is ignored and the owner set earlier stays.
    if (dynamic_cast<gv::ui::Form*>(object) != nullptr) {
        gobjOwnerForm = object;
    }
}

void CQV2VSEstOrder::setShowMode(std::int32_t mode) {
    glngShowMode = mode;
}

void CQV2VSEstOrder::setDenNo(double number) {
    gdblDenNo = number;
}

void CQV2VSEstOrder::setUserNo(double number) {
    gdblUserNo = number;
}

void CQV2VSEstOrder::setID(std::int32_t id) {
    glngID = id;
}

void CQV2VSEstOrder::setTCODE(std::int32_t store) {
    glngTCODE = store;
}

void CQV2VSEstOrder::setBCODE(std::int32_t branch) {
    glngBCODE = branch;
}

QString CQV2VSEstOrder::TitleName1() const {
    return gstrTitleName1;
}

void CQV2VSEstOrder::setTitleName1(const QString& title) {
    gstrTitleName1 = title;
}

QString CQV2VSEstOrder::TitleName2() const {
    return gstrTitleName2;
}

void CQV2VSEstOrder::setTitleName2(const QString& title) {
    gstrTitleName2 = title;
}

QString CQV2VSEstOrder::TitleName3() const {
    return gstrTitleName3;
}

void CQV2VSEstOrder::setTitleName3(const QString& title) {
    gstrTitleName3 = title;
}

void CQV2VSEstOrder::setNewMode(std::int32_t mode) {
    glngNewMode = mode;
}

void CQV2VSEstOrder::setStockID(const QString& id) {
    gstrStockID = id;
}

bool CQV2VSEstOrder::ShowForm() {
    auto* form = new FQV2VSEO01();
    // Both pointers are set before show(), so code that runs while the form loads can already find
    // it.
    gfrmEstOrder = form;
    mfrmQV2VSEO01 = form;
    // Only the form this instance opened last reports to it, and only while it lives.
    QPointer<CQV2VSEstOrder> self(this);
    QPointer<FQV2VSEO01> bound(form);
    form->on(gv::ui::Ev::Unload, [self, bound](gv::ui::Event& event) {
        // A cancelled unload leaves the form open and so reports nothing. After two ShowForm
        // calls, closing the first form is silent, because mfrmQV2VSEO01 then points to the
        // second.
        if (!event.cancel && self != nullptr && self->mfrmQV2VSEO01 == bound) {
            emit self->TerminateForm(glngNextProc);
        }
    });
    try {
        form->show();
    } catch (...) {
        // The error goes to the caller; the half-loaded form goes, and with it what it holds.
        delete form;
        // The delete has cleared the QPointer, so form() answers nullptr once the caller has the
        // error.
        throw;
    }
    return true;
}

FQV2VSEO01* CQV2VSEstOrder::form() const {
    return mfrmQV2VSEO01;
}

}  // namespace garavio::estimate
