// The launchers of the pickers and of the type-designation look-up, and the unload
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
#include "vehicle_library/pickers/fqv2ccmnvehiruikata.h"
#include "vehicle_library/pickers/fqv2ccmnvehiruikata02.h"
#include "vehicle_library/pickers/fqv2ccmnvehitensu.h"
#include "vehicle_library/pickers/picker_module.h"
#include "vehicle_library/ruikata_search.h"

namespace garavio {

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
// form variable; the handler runs when the form unloads (see openKept).
template <class Picker, class Handler>
void showPicker(CQV2CCMNVEHI* instance, QPointer<Form>& variable, Handler onUnload) {
    vehicle::openKept<Picker>(instance, variable, std::move(onUnload),
                              [instance](Picker& form) { form.show(instance->ownerForm()); });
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

std::int32_t CQV2CCMNVEHI::GetRuikataData(const std::optional<gv::Value>& lngRui1,
                                          const std::optional<gv::Value>& lngRui2) {
    vehicle::takeSearchNumbers(lngRui1, lngRui2);
    takeOwnerReference();
    return vehicle::FQV2CCMNVEHIRUIKATA::start(
        this, mfrmQV2Ruikata, ownerForm(), [this](std::int32_t status) { emit SettingRuikataData(status); });
}

bool CQV2CCMNVEHI::ShowShashu() {
    takeOwnerReference();
    showPicker<vehicle::FQV2CCMNVEHIRUIKATA02>(
        this, mfrmQV2Shashu,
        [this](vehicle::FQV2CCMNVEHIRUIKATA02& form) { emit SettingShashuData(form.status()); });
    return true;
}

}  // namespace garavio
