// The launchers of the maker, body-shape and land-transport office pickers, and the unload
// handlers that turn a picker's closing into the entry class's event.
#include <QPointer>

#include "platform/ui/combo.h"
#include "platform/ui/grid.h"
#include "platform/values/vb.h"
#include "vehicle_library/cqv2ccmnvehi.h"
#include "vehicle_library/pickers/fqv2ccmnvehiadrexpcd.h"
#include "vehicle_library/pickers/fqv2ccmnvehibshape.h"
#include "vehicle_library/pickers/fqv2ccmnvehidakoku.h"
#include "vehicle_library/pickers/fqv2ccmnvehimaker.h"
#include "vehicle_library/pickers/fqv2ccmnvehiowner.h"
#include "vehicle_library/pickers/fqv2ccmnvehiriku.h"
#include "vehicle_library/pickers/fqv2ccmnvehitensu.h"
#include "vehicle_library/pickers/picker_module.h"

namespace garavio {

using gv::ui::Ev;
using gv::ui::Event;
using gv::ui::Form;

namespace {

// A launch argument: missing or not numeric gives 0; a number beyond the Long range raises
// the conversion error to the caller.
std::int32_t launchCode(const std::optional<gv::Value>& argument) {
    if (!argument || gv::vb::isNull(*argument) || !gv::vb::isNumeric(*argument)) {
        return 0;
    }
    return gv::vb::clng(*argument);
}

// Shows a new picker owned by the instance's owner form (or none) and keeps it in the instance's
// form variable; an earlier picker of the kind stays open but is no longer listened to. The
// handler runs when the form unloads, while its controls can still be read.
template <class Picker, class Handler>
void showPicker(CQV2CCMNVEHI* instance, QPointer<Form>& variable, Handler onUnload) {
    auto* form = new Picker();
    variable = form;
    QPointer<CQV2CCMNVEHI> self(instance);
    QPointer<Form>* slot = &variable;
    form->on(Ev::Unload, [self, slot, form, onUnload](Event& e) {
        if (!e.cancel && self != nullptr && *slot == form) {
            onUnload(*form);
        }
    });
    try {
        form->show(instance->ownerForm());
    } catch (...) {
        variable = nullptr;
        form->setDeleteOnUnload(false);
        delete form;
        throw;
    }
}

}  // namespace

bool CQV2CCMNVEHI::ShowMaker(const std::optional<gv::Value>& vntCurMakerCd,
                             const std::optional<gv::Value>& vntCurPetNmCd) {
    vehicle::glngCurMakerCd = launchCode(vntCurMakerCd);
    vehicle::glngCurPetNmCd = launchCode(vntCurPetNmCd);
    takeOwnerReference();
    showPicker<vehicle::FQV2CCMNVEHIMAKER>(this, mfrmQV2Maker, [this](vehicle::FQV2CCMNVEHIMAKER& form) {
        const vehicle::MakerSelection s =
            vehicle::FQV2CCMNVEHIMAKER::selection(form.VSGridCD(0), form.VSGridCD(1));
        emit MakerSelect(s.blnSelFlg, s.vntMakerCode, s.vntMakerName, s.vntPetNmIdxCode, s.vntPetNmCode,
                         s.vntPetName, s.vntPetNameWide);
    });
    return true;
}

bool CQV2CCMNVEHI::ShowBShape(const std::optional<gv::Value>& vntCurYoutoCd,
                              const std::optional<gv::Value>& vntCurBShapeCd) {
    vehicle::glngCurYoutoCd = launchCode(vntCurYoutoCd);
    vehicle::glngCurBShapeCd = launchCode(vntCurBShapeCd);
    takeOwnerReference();
    showPicker<vehicle::FQV2CCMNVEHIBSHAPE>(this, mfrmQV2BShape, [this](vehicle::FQV2CCMNVEHIBSHAPE& form) {
        const vehicle::BShapeSelection s = vehicle::FQV2CCMNVEHIBSHAPE::selection(form.VSGridCD());
        emit BShapeSelect(s.blnSelFlg, s.vntBShapeCode, s.vntBShapeName);
    });
    return true;
}

bool CQV2CCMNVEHI::ShowSikyoku(const std::optional<gv::Value>& vntCurSikyokuCd) {
    vehicle::glngCurSikyokuCd = launchCode(vntCurSikyokuCd);
    takeOwnerReference();
    showPicker<vehicle::FQV2CCMNVEHIRIKU>(this, mfrmQV2Sikyoku, [this](vehicle::FQV2CCMNVEHIRIKU& form) {
        const vehicle::SikyokuSelection s =
            vehicle::FQV2CCMNVEHIRIKU::selection(form.VSGridCD(), form.xCJCD(0));
        emit SikyokuSelect(s.blnSelFlg, s.vntSikyokuCode, s.vntSikyokuName);
        emit SikyokuKankuSelect(s.blnSelFlg, s.vntKankuCode, s.vntSikyokuCode, s.vntKankuName,
                                s.vntSikyokuName);
    });
    return true;
}

bool CQV2CCMNVEHI::ShowDakoku() {
    takeOwnerReference();
    showPicker<vehicle::FQV2CCMNVEHIDAKOKU>(this, mfrmQV2Dakoku, [this](vehicle::FQV2CCMNVEHIDAKOKU& form) {
        const vehicle::DakokuSelection s = vehicle::FQV2CCMNVEHIDAKOKU::selection(form.VSGridCD());
        emit DakokuSelect(s.blnSelFlg, s.vntDakokuString);
    });
    return true;
}

bool CQV2CCMNVEHI::ShowOwnerCD() {
    takeOwnerReference();
    showPicker<vehicle::FQV2CCMNVEHIOWNER>(this, mfrmQV2OwnerCD, [this](vehicle::FQV2CCMNVEHIOWNER& form) {
        const QVariantList owner = form.ownerRecord();
        mfrmQV2OwnerCD = nullptr;
        emit OwnerSelect(owner);
    });
    return true;
}

bool CQV2CCMNVEHI::ShowAdrExpCD(const gv::Value& vntBanchi) {
    takeOwnerReference();
    showPicker<vehicle::FQV2CCMNVEHIADREXPCD>(
        this, mfrmQV2AdrExpCD, [this](vehicle::FQV2CCMNVEHIADREXPCD& form) {
            const vehicle::AdrExpCdSelection s = vehicle::FQV2CCMNVEHIADREXPCD::selection(form);
            emit AdrExpCdSelect(s.blnSelFlg, s.vntBanchi);
        });
    // An editor whose start-up failed has already gone on its first activation.
    auto* editor = dynamic_cast<vehicle::FQV2CCMNVEHIADREXPCD*>(mfrmQV2AdrExpCD.data());
    if (editor != nullptr && editor->isLoaded()) {
        editor->handIn(gv::vb::isNull(vntBanchi) ? QString() : gv::vb::cstr(vntBanchi));
    }
    return true;
}

bool CQV2CCMNVEHI::ShowTensu() {
    takeOwnerReference();
    showPicker<vehicle::FQV2CCMNVEHITENSU>(this, mfrmQV2Tensu, [this](vehicle::FQV2CCMNVEHITENSU&) {
        const vehicle::TensuSelection s = vehicle::FQV2CCMNVEHITENSU::selection(mTensuGrid);
        emit TensuSelect(s.blnSelFlg, s.vntTensuID);
    });
    // The engine grid is looked up among the form's controls; without one the earlier stays.
    if (mfrmQV2Tensu != nullptr) {
        for (gv::ui::Control* control : mfrmQV2Tensu->controls()) {
            auto* grid = dynamic_cast<gv::ui::Grid*>(control);
            if (grid != nullptr && grid->name() == u"VSGridCD" && grid->index() == 3) {
                mTensuGrid = grid;
                break;
            }
        }
    }
    return true;
}

}  // namespace garavio
