/*
 * Passes a caller's settings to the voucher form and opens it. The setters store into module-wide
 * variables instead of the object, so a caller fills them in before ShowForm. ShowForm then
 * creates the form, ties its unload to TerminateForm and shows it.
 */
#include "voucher/cqv2xd122.h"

#include "outside/entry_registry.h"
#include "platform/ui/form.h"
#include "voucher/fqv2xd122.h"
#include "voucher/mqv2xd122.h"

namespace garavio::voucher {

GV_ENTRY_CLASS("QV2XD122", CQV2XD122);

CQV2XD122::CQV2XD122(QObject* parent) : VoucherLibrary(parent) {
    gstrTitleName1 = QString();
    gstrTitleName2 = QStringLiteral("伝票情報設定 - ");
    gstrTitleName3 = QStringLiteral("Garavio");
}

CQV2XD122::~CQV2XD122() = default;

void CQV2XD122::setFormObject(QObject* object) {
    // The cast also fails for a null object, so an owner once set can be replaced here but not
    // cleared.
    if (auto* form = dynamic_cast<gv::ui::Form*>(object)) {
        gfrmOwner = form;
    }
}

void CQV2XD122::setShowMode(std::int32_t mode) {
    glngShowMode = mode;
}

void CQV2XD122::setDenNo(double number) {
    gdblDenNo = number;
}

void CQV2XD122::setVehiNo(double number) {
    gdblVehiNo = number;
}

void CQV2XD122::setUserNo(double number) {
    gdblUserNo = number;
}

void CQV2XD122::setID(std::int32_t id) {
    glngID = id;
}

void CQV2XD122::setTCODE(std::int32_t store) {
    glngTCODE = store;
}

QString CQV2XD122::TitleName1() const {
    return gstrTitleName1;
}

void CQV2XD122::setTitleName1(const QString& title) {
    gstrTitleName1 = title;
}

QString CQV2XD122::TitleName2() const {
    return gstrTitleName2;
}

void CQV2XD122::setTitleName2(const QString& title) {
    gstrTitleName2 = title;
}

QString CQV2XD122::TitleName3() const {
    return gstrTitleName3;
}

void CQV2XD122::setTitleName3(const QString& title) {
    gstrTitleName3 = title;
}

bool CQV2XD122::ShowForm() {
    auto* form = new FQV2XD122();
    gfrmDenpyo = form;
    mfrmQV2XD122 = form;
    // Only the form this instance opened last reports to it, and only while it lives.
    QPointer<CQV2XD122> self(this);
    QPointer<FQV2XD122> bound(form);
    // Hooked up before show, because the form may unload while it is still being shown and
    // TerminateForm would then be missed. A cancelled unload raises nothing, and glngNextProc is
    // read at the unload, not at the opening.
    form->on(gv::ui::Ev::Unload, [self, bound](gv::ui::Event& event) {
        if (!event.cancel && self != nullptr && self->mfrmQV2XD122 == bound) {
            emit self->TerminateForm(glngNextProc);
        }
    });
    form->show();
    return true;
}

void CQV2XD122::setBCODE(std::int32_t branch) {
    glngBCODE = branch;
}

FQV2XD122* CQV2XD122::form() const {
    return mfrmQV2XD122;
}

}  // namespace garavio::voucher
