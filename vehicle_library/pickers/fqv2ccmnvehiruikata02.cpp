/*
 * Narrows a vehicle down through four grids from left to right and starts the look-up form with
 * the pair of numbers found. Confirming a maker, model or type fills the next grid through
 * ShashuLists. chosen writes the pair to the library context and the vehicle record, then starts
 * the look-up, whose final status comes back through lookUpUnloaded. The picker therefore closes
 * on the look-up's result and not on the choice itself. GetRuikataData starts the same look-up
 * from given numbers, without the grids.
 */
#include "vehicle_library/pickers/fqv2ccmnvehiruikata02.h"

#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/grid.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"
#include "vehicle_library/library_context.h"
#include "vehicle_library/pickers/fqv2ccmnvehiruikata.h"
#include "vehicle_library/pickers/picker_module.h"
#include "vehicle_library/ruikata02_lists.h"
#include "vehicle_library/ruikata_search.h"
#include "vehicle_library/spec_fields.h"

namespace garavio::vehicle {

using gv::ui::Grid;

namespace {

using gv::ui::kind;
constexpr gv::ui::DesignFont kGridFont{u"ＭＳ ゴシック", 12};
constexpr gv::ui::ControlDesign kRuikata02Controls[] = {
    {kind<Grid>, u"VSGridCD", 0, {0, 165, 3015, 6345}, {}, {}, kGridFont},
    {kind<Grid>, u"VSGridCD", 1, {3060, 165, 5310, 6345}, {}, {}, kGridFont},
    {kind<Grid>, u"VSGridCD", 2, {8415, 165, 3690, 6345}, {}, {}, kGridFont},
    {kind<Grid>, u"VSGridCD", 3, {12150, 150, 3060, 6345}, {}, {}, kGridFont},
    {kind<gv::ui::Num>, u"xNum", 0, {2595, -15, 2550, 375}},
};
constexpr gv::ui::FormDesign kRuikata02Design{
    15240, 7590, kShashuTitle, {u"ＭＳ ゴシック", 9.75}, kRuikata02Controls};

constexpr PickerFrame kRuikata02Frame{.placement = PickerFrame::Placement::BottomOnOwner,
                                      .iconByIdentity = false,
                                      .sizeLock = true,
                                      .handlesActivation = true};

constexpr gv::ui::Twips kColWidth = 1140;
// The shown column fills its grid up to the vertical scroll bar, as the last column of the
// design stretches to the grid's right edge.
constexpr gv::ui::Twips kScrollBarWidth = 330;

}  // namespace

FQV2CCMNVEHIRUIKATA02::FQV2CCMNVEHIRUIKATA02()
    : PickerForm(QStringLiteral("FQV2CCMNVEHIRUIKATA02"), kRuikata02Design, 6600, kRuikata02Frame) {
    setControlBox(false);
    setBackColor(kPickerBack);
    xNum(0)->setVisible(false);
    xNum(0)->setValue(std::int32_t(0));
    // The list constants double as control indices and run from left to right. rowConfirmed and
    // confirmationWithdrawn depend on this order when they step through the grids to the right.
    for (int i = kMakerList; i <= kPairList; ++i) {
        Grid* grid = VSGridCD(i);
        grid->setCols(i == kPairList ? 3 : 1);
        grid->setFixedRows(1);
        for (int c = 0; c < grid->Cols(); ++c) {
            grid->setColWidth(c, kColWidth);
            grid->setColAlignment(c, i == kPairList ? gv::Align::Center : gv::Align::Left);
        }
        // Replaces the width the loop gave to column 0. The maker grid is 3015 wide, which leaves
        // 2685 for its column.
        grid->setColWidth(0, grid->Width() - kScrollBarWidth);
        // The hidden columns 1 and 2 carry the two numbers that chosen reads from the cell data;
        // the operator sees column 0 only.
        if (i == kPairList) {
            grid->setColHidden(1, true);
            grid->setColHidden(2, true);
        }
        // Only the pair list's Enter enables the choose button; Enter on a maker, model or type
        // fills the list to its right instead.
        adoptGrid(grid, {.keyCol = 0,
                         .chooseOnEnter = i == kPairList ? ChooseOnEnter::Always : ChooseOnEnter::Never,
                         .keyIsData = true,
                         .headingShowsFocus = true});
        // Choosing disables the grids while the look-up runs; the next activation gives them back.
        enableAtActivation({grid});
        grid->setTag(QString());
    }
    VSGridCD(kMakerList)->setBackColorFixed(kGridFocusColour);
}

FQV2CCMNVEHIRUIKATA02::~FQV2CCMNVEHIRUIKATA02() = default;

std::int32_t FQV2CCMNVEHIRUIKATA02::status() const {
    return gv::vb::clng(xNum(0)->Value());
}

// --- loading and activation --------------------------------------------------------------------

bool FQV2CCMNVEHIRUIKATA02::setUp() {
    // The grids are handed over in index order, so a list constant means the same grid in
    // ShashuLists as here. The pointers are borrowed and the form keeps its grids.
    lists_ = std::make_unique<ShashuLists>(
        shareSysHelper(), std::array<Grid*, 4>{VSGridCD(0), VSGridCD(1), VSGridCD(2), VSGridCD(3)});
    if (!lists_->OpenRuikata02Db()) {
        setStartUp(false);
    }
    // A failed open has already cleared the start-up flag, so the maker list is not attempted
    // without its file.
    if (startUp() && !lists_->LoadMakerGrid()) {
        setStartUp(false);
    }
    // The picker opens even when its lists could not be made: back still closes it.
    return true;
}

// --- the lists ---------------------------------------------------------------------------------

QString FQV2CCMNVEHIRUIKATA02::key(int list) const {
    // The key is the cell data of the cursor's row, not the visible text or the Tag. A null
    // becomes an empty text.
    const Grid& grid = *VSGridCD(list);
    return gv::vb::cstr(gv::vb::nz(grid.data(grid.Row(), 0), QString()));
}

void FQV2CCMNVEHIRUIKATA02::rowConfirmed(Grid& grid, int /*row*/) {
    // A newly confirmed row makes everything to its right out of date. Confirming a model clears
    // the Tags of the type and pair lists, disables button 10 and loads the types for the current
    // maker and model. The pair list has nothing to its right and returns at once.
    const int list = grid.index();
    if (list == kPairList) {
        return;
    }
    for (int right = list + 1; right <= kPairList; ++right) {
        VSGridCD(right)->setTag(QString());
    }
    xCmdBtn(10)->setEnabled(false);
    switch (list) {
        case kMakerList:
            lists_->LoadPetNameGrid(key(kMakerList));
            break;
        case kModelList:
            lists_->LoadKatasikiGrid(key(kMakerList), key(kModelList));
            break;
        // Only the type list gets here, since the pair list has already returned. It needs the
        // keys of all three lists before it.
        default:
            lists_->LoadRuibetuGrid(key(kMakerList), key(kModelList), key(kTypeList));
            break;
    }
}

void FQV2CCMNVEHIRUIKATA02::confirmationWithdrawn(Grid& grid) {
    // Unlike a confirmation, this loads nothing: the lists to the right are only initialised
    // again. For the pair list the loop does not run.
    grid.setTag(QString());
    for (int right = grid.index() + 1; right <= kPairList; ++right) {
        lists_->InitGrids(right);
    }
}

// --- commands ----------------------------------------------------------------------------------

bool FQV2CCMNVEHIRUIKATA02::chosen() {
    for (Grid* grid : VSGridCD.all()) {
        grid->setEnabled(false);
    }
    // Clears the status of an earlier look-up, so it is not taken for the result of this choice.
    xNum(0)->setValue(std::int32_t(0));
    const Grid& pairs = *VSGridCD(kPairList);
    const int row = pairs.Row();
    LibraryContext& c = context();
    // Row 0 is the heading, and an empty row holds no pair. The vehicle record is needed as well,
    // because both numbers are written into it.
    if (row < 1 || pairs.text(row, 0).isEmpty() || c.vehicleRecord == nullptr) {
        return false;
    }
    c.lngRui1 = gv::vb::clng(pairs.data(row, 1));
    c.vehicleRecord->SetValue(u"TVehi-Ruibetu1", c.lngRui1);
    c.lngRui2 = gv::vb::clng(pairs.data(row, 2));
    c.vehicleRecord->SetValue(u"TVehi-Ruibetu2", c.lngRui2);
    // The look-up places itself over this picker and locks it while it runs.
    c.ownerReference = this;
    // The status that start answers is not used here, because the final one arrives through the
    // callback. This picker is both holder and owner, so the callback ends with it.
    FQV2CCMNVEHIRUIKATA::start(this, mfrmQV2Ruikata, this,
                               [this](std::int32_t status) { lookUpUnloaded(status); });
    // The choice is still pending at this point; lookUpUnloaded closes the picker once the look-up
    // reports a status above 0.
    return false;
}

std::int32_t FQV2CCMNVEHIRUIKATA02::GetRuikataData(const std::optional<gv::Value>& lngRui1,
                                                   const std::optional<gv::Value>& lngRui2) {
    // The owner reference and the search numbers must be set before start, which runs the search
    // before it returns. With several hits the answer is kRuikataChoose, and the operator's
    // decision follows through lookUpUnloaded.
    context().ownerReference = pickerOwner();
    takeSearchNumbers(lngRui1, lngRui2);
    return FQV2CCMNVEHIRUIKATA::start(this, mfrmQV2Ruikata, pickerOwner(),
                                      [this](std::int32_t status) { lookUpUnloaded(status); });
}

void FQV2CCMNVEHIRUIKATA02::lookUpUnloaded(std::int32_t status) {
    xNum(0)->setValue(status);
    // Going back (-2) and a failed search (-9999) both end here, so the picker stays open for
    // another choice.
    if (status <= 0) {
        // A look-up that never showed left this picker the active window, so no activation
        // comes to give the grids back: they are enabled here as activation would.
        if (startUp() && Form::active() == this) {
            enableActivationControls();
        }
        return;
    }
    if (const auto& record = context().vehicleRecord; record != nullptr) {
        // Only a 0 is replaced by 1; another value in the field is left as it is.
        if (FieldNumber(record->GetValue(u"TVehi-JikaKubun")).is(0)) {
            record->SetValue(u"TVehi-JikaKubun", std::int32_t(1));
        }
    }
    closeAfter(kLookUpCloseDelayMs);
}

void FQV2CCMNVEHIRUIKATA02::wentBack() {
    // Overwrites whatever a look-up left in the field, so status reports that the operator went
    // back.
    xNum(0)->setValue(kRuikataBack);
}

void FQV2CCMNVEHIRUIKATA02::releaseOnClose() {
    // The lists are null if setUp never ran. An open file is closed first, while the object that
    // closes it still exists.
    if (lists_ != nullptr && lists_->isOpen()) {
        lists_->CloseRuikata02Db();
    }
    lists_.reset();
}

}  // namespace garavio::vehicle
