/*
 * Searches for a type designation while the form is still hidden and lets the operator decide
 * among several hits. start loads the form, setUp runs the search into the grid, and the resulting
 * status is kept in xNum(0). That status steers what follows: whether the form is shown, whether
 * it chooses by itself, and what onUnload reports. chosen passes the current row on to the shared
 * vehicle record.
 */
#include "vehicle_library/pickers/fqv2ccmnvehiruikata.h"

#include "platform/ui/grid.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"
#include "vehicle_library/library_context.h"
#include "vehicle_library/pickers/picker_module.h"
#include "vehicle_library/ruikata_search.h"

namespace garavio::vehicle {

using gv::ui::Form;
using gv::ui::Grid;

namespace {

using gv::ui::kind;
// The status field lies under the grid: it is read by code, not by the operator.
constexpr gv::ui::ControlDesign kRuikataControls[] = {
    {kind<gv::ui::Num>, u"xNum", 0, {1530, 120, 2550, 375}, {}, u"表示件数"},
    {kind<Grid>, u"VSGrid", -1, {0, 75, 15225, 3465}, {}, {}, {u"ＭＳ ゴシック", 12}},
};
constexpr gv::ui::FormDesign kRuikataDesign{
    15240, 4605, kRuikataTitle, {u"ＭＳ ゴシック", 9}, kRuikataControls};

constexpr PickerFrame kRuikataFrame{.placement = PickerFrame::Placement::BottomOnOwner,
                                    .iconByIdentity = false,
                                    .sizeLock = false,
                                    .handlesActivation = false};

}  // namespace

FQV2CCMNVEHIRUIKATA::FQV2CCMNVEHIRUIKATA()
    : PickerForm(QStringLiteral("FQV2CCMNVEHIRUIKATA"), kRuikataDesign, 3600, kRuikataFrame) {
    setControlBox(false);
    setBackColor(kPickerBack);
    xNum(0)->setValue(std::int32_t(0));
    xNum(0)->setTabStop(false);
    Grid* grid = VSGrid();
    designHitGrid(*grid);
    // The cursor starts on the first hit row, the row that one hit is chosen from.
    grid->select(1, grid->FixedCols());
    adoptGrid(grid, {.keyCol = 0,
                     .chooseOnEnter = ChooseOnEnter::WhenNewlyConfirmed,
                     .tagIsRowNumber = true,
                     .tabAfterEnter = false,
                     .headingShowsFocus = true});
    grid->setBackColorFixed(kGridFocusColour);
    grid->setHighLight(gv::ui::HighLight::Always);
}

FQV2CCMNVEHIRUIKATA::~FQV2CCMNVEHIRUIKATA() = default;

std::int32_t FQV2CCMNVEHIRUIKATA::status() const {
    return gv::vb::clng(xNum(0)->Value());
}

void FQV2CCMNVEHIRUIKATA::setStatus(std::int32_t status) {
    xNum(0)->setValue(status);
}

std::int32_t FQV2CCMNVEHIRUIKATA::start(QObject* holder, QPointer<Form>& variable, Form* owner,
                                        std::function<void(std::int32_t status)> onUnload) {
    auto* form = openKept<FQV2CCMNVEHIRUIKATA>(
        holder, variable, [onUnload](FQV2CCMNVEHIRUIKATA& unloading) { onUnload(unloading.status()); },
        [](FQV2CCMNVEHIRUIKATA& loading) { loading.load(); });
    // Read before the form is shown, so the caller gets the result of the search. What the
    // operator then decides arrives only through onUnload.
    const std::int32_t status = form->status();
    if (status == kRuikataChoose) {
        form->show(owner);
    }
    return status;
}

bool FQV2CCMNVEHIRUIKATA::DbsOpen() {
    // Before setUp and after releaseOnClose there is no search object: opening then fails, while
    // closing counts as done.
    return search_ != nullptr && search_->DbsOpen();
}

bool FQV2CCMNVEHIRUIKATA::DbsClose() {
    return search_ == nullptr || search_->DbsClose();
}

bool FQV2CCMNVEHIRUIKATA::setUp() {
    search_ = std::make_unique<RuikataSearch>(shareSysHelper());
    // The local variable hides the method of the same name, hence this->. The search works on the
    // local value, which is then written back to the field.
    std::int32_t status = this->status();
    search_->SearchRuikata(*VSGrid(), status);
    setStatus(status);
    // A failed search closes the form after a delay, although setUp still answers true.
    if (status == kRuikataFailed) {
        closeAfter(kCloseDelayMs);
    }
    return true;
}

bool FQV2CCMNVEHIRUIKATA::choosesAtOnce() const {
    const std::int32_t s = status();
    return s == kRuikataOneHit || s == kRuikataNoHit;
}

bool FQV2CCMNVEHIRUIKATA::chosen() {
    const Grid& grid = *VSGrid();
    RuikataToInfoSet(grid, grid.Row(), context().vehicleRecord.get());
    // Only the status that asked for a decision becomes kRuikataChosen. One hit and no hit keep
    // their own status, so onUnload can tell them from an operator's choice.
    if (status() == kRuikataChoose) {
        setStatus(kRuikataChosen);
    }
    return true;
}

void FQV2CCMNVEHIRUIKATA::wentBack() {
    setStatus(kRuikataBack);
}

void FQV2CCMNVEHIRUIKATA::releaseOnClose() {
    // The search is null if setUp never ran. An open file is closed before the object that holds
    // it is destroyed.
    if (search_ != nullptr && search_->isOpen()) {
        search_->DbsClose();
    }
    search_.reset();
}

}  // namespace garavio::vehicle
