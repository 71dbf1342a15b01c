/*
 * Keeps what a caller hands over in the library's shared variables and opens the supplement form
 * on them. The form reads these variables itself, starting with its load, so the properties have
 * to be set before ShowForm. The way back is the form's Unload event, which ShowForm turns into
 * TerminateForm with the button index the form left in glngNextProc.
 */
#include "voucher_supplement/cqv2xd12k.h"

#include "outside/entry_registry.h"
#include "platform/ui/form.h"
#include "voucher_supplement/fqv2xd12k.h"
#include "voucher_supplement/mqv2xd12k.h"

namespace garavio::voucher_supplement {

GV_ENTRY_CLASS("QV2XD12K", CQV2XD12K);

CQV2XD12K::CQV2XD12K(QObject* parent) : gv::outside::SupplementLibrary(parent) {
    gstrTitleName1 = QString();
    gstrTitleName2 = QStringLiteral("伝票追補情報 - ");
    gstrTitleName3 = QStringLiteral("Garavio");
}

CQV2XD12K::~CQV2XD12K() = default;

void CQV2XD12K::setBCODE(std::int32_t branch) {
    glngBCODE = branch;
}

void CQV2XD12K::setID(std::int32_t id) {
    glngID = id;
}

void CQV2XD12K::setComputerName(const QString& name) {
    gstrComputerName = name;
}

void CQV2XD12K::setUserName(const QString& name) {
    gstrUserName = name;
}

void CQV2XD12K::setTitleName1(const QString& title) {
    gstrTitleName1 = title;
}

void CQV2XD12K::setTitleName2(const QString& title) {
    gstrTitleName2 = title;
}

void CQV2XD12K::setTitleName3(const QString& title) {
    gstrTitleName3 = title;
}

void CQV2XD12K::setOwnerForm(QObject* owner) {
    // Null or an object that is no Form changes nothing: an owner set earlier stays, and ShowForm
    // would open over it.
    if (auto* form = dynamic_cast<gv::ui::Form*>(owner)) {
        gobjOwnerForm = form;
    }
}

void CQV2XD12K::setCCOLVH(const gv::outside::Record& vehicle) {
    gcolVehi = vehicle;
}

void CQV2XD12K::setCCOLSU(const gv::outside::Record& customer) {
    gcolUser = customer;
}

void CQV2XD12K::setCCOLSL(const gv::outside::Record& ownCompany) {
    gcolSelf = ownCompany;
}

void CQV2XD12K::setCCOLDENPL1(const gv::outside::Record& row) {
    gcolDenPlus1 = row;
}

void CQV2XD12K::setCCOLDENPL2(const gv::outside::Record& row) {
    gcolDenPlus2 = row;
}

void CQV2XD12K::setCCOLDENPL3(const gv::outside::Record& row) {
    gcolDenPlus3 = row;
}

void CQV2XD12K::setCCOLDENSELF(const gv::outside::Record& voucher) {
    gcolDenSelf = voucher;
}

void CQV2XD12K::setPNameStr(const QString& caller) {
    gstrPNameStr = caller;
}

std::int32_t CQV2XD12K::ShowForm(std::int32_t /*unused*/) {
    if (gobjOwnerForm == nullptr) {
        return -200;
    }
    // Nobody here deletes the form: it deletes itself once unloaded, and the QPointer member then
    // turns null.
    auto* form = new FQV2XD12K();
    mfrmQV2D12K = form;
    gfrmQV2XD12K = form;
    // Only the form this instance opened last reports to it, and only while it lives.
    QPointer<CQV2XD12K> self(this);
    QPointer<FQV2XD12K> bound(form);
    // glngNextProc is read when the form unloads, so it holds what the last click left there. A
    // cancelled unload raises nothing, and after a second ShowForm the first form no longer equals
    // mfrmQV2D12K, so its close is silent.
    form->on(gv::ui::Ev::Unload, [self, bound](gv::ui::Event& event) {
        if (!event.cancel && self != nullptr && self->mfrmQV2D12K == bound) {
            emit self->TerminateForm(glngNextProc);
        }
    });
    form->show(gobjOwnerForm);
    return 0;
}

void CQV2XD12K::setShowMode(std::int32_t mode) {
    glngShowMode = mode;
}

FQV2XD12K* CQV2XD12K::form() const {
    return mfrmQV2D12K;
}

}  // namespace garavio::voucher_supplement
