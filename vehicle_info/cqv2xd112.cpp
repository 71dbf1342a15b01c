/*
 * Passes a caller's settings to the vehicle form and reports back when that form unloads. The
 * setters store into module variables rather than members, so instances share them and the last
 * write wins. ShowForm creates the form, hooks its unload and shows it, so the settings belong
 * before that call.
 */
#include "vehicle_info/cqv2xd112.h"

#include "outside/entry_registry.h"
#include "outside/outside_libraries.h"
#include "platform/ui/form.h"
#include "vehicle_info/fqv2xd112.h"
#include "vehicle_info/mqv2xd112.h"

namespace garavio::vehicle_info {

GV_ENTRY_CLASS("QV2XD112", CQV2XD112);

// Constructing another instance puts the shared captions back to these defaults, so titles are set
// after construction.
CQV2XD112::CQV2XD112(QObject* parent) : gv::outside::VehicleInfoLibrary(parent) {
    gstrTitleName1 = QString();
    gstrTitleName2 = QStringLiteral("車両情報設定 - ");
    gstrTitleName3 = QStringLiteral("Garavio");
}

CQV2XD112::~CQV2XD112() = default;

void CQV2XD112::setFormObject(QObject* object) {
    // A null or non-form object leaves the earlier owner in place.
    if (auto* form = dynamic_cast<gv::ui::Form*>(object)) {
        gfrmOwner = form;
    }
}

void CQV2XD112::setShowMode(std::int32_t mode) {
    glngShowMode = mode;
}

void CQV2XD112::setVehiNo(double number) {
    gdblVehiNo = number;
}

void CQV2XD112::setUserNo(double number) {
    gdblUserNo = number;
}

void CQV2XD112::setID(std::int32_t id) {
    glngID = id;
}

void CQV2XD112::setTCODE(std::int32_t store) {
    glngTCODE = store;
}

void CQV2XD112::setBCODE(std::int32_t branch) {
    glngBCODE = branch;
}

QString CQV2XD112::TitleName1() const {
    return gstrTitleName1;
}

void CQV2XD112::setTitleName1(const QString& title) {
    gstrTitleName1 = title;
}

QString CQV2XD112::TitleName2() const {
    return gstrTitleName2;
}

void CQV2XD112::setTitleName2(const QString& title) {
    gstrTitleName2 = title;
}

QString CQV2XD112::TitleName3() const {
    return gstrTitleName3;
}

void CQV2XD112::setTitleName3(const QString& title) {
    gstrTitleName3 = title;
}

bool CQV2XD112::ShowForm() {
    auto* form = new FQV2XD112();
    gfrmVehiInfo = form;
    mfrmQV2XD112 = form;
    // Only the form this instance opened last reports to it, and only while it lives.
    QPointer<CQV2XD112> self(this);
    QPointer<FQV2XD112> bound(form);
    // A cancelled unload leaves the form open and is not reported. glngNextProc is read at the
    // unload, so TerminateForm carries its value at that moment, not the one at opening.
    form->on(gv::ui::Ev::Unload, [self, bound](gv::ui::Event& event) {
        if (!event.cancel && self != nullptr && self->mfrmQV2XD112 == bound) {
            emit self->TerminateForm(glngNextProc);
        }
    });
    // Shown only after the handler is hooked, so an unload during show is reported too.
    form->show();
    return true;
}

FQV2XD112* CQV2XD112::form() const {
    return mfrmQV2XD112;
}

}  // namespace garavio::vehicle_info
