/*
 * Finds owners by part of their name and hands the confirmed one back as a list of values indexed
 * by owner_record. Enter in the search field leads to searchKeyDown(), which withdraws the old
 * confirmation and passes the text to a CVehiOwnerCD, created on first use, that works on the
 * grid. chosen() copies the confirmed row into owner_, where kFlag tells whether there was one.
 * setUp() puts owner_ back to the record for no owner.
 */
#include "vehicle_library/pickers/fqv2ccmnvehiowner.h"

#include "platform/ui/cmd_btn.h"
#include "platform/ui/field.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/values/vb.h"
#include "vehicle_library/cvehiownercd.h"

namespace garavio::vehicle {

using gv::ui::ColType;
using gv::ui::Ev;
using gv::ui::Event;
using gv::ui::Grid;

namespace {

constexpr QStringView kOwnerTitle = u"所有者コード選択 - ";
constexpr int kOwnerGridRows = 16;

// One grid column. chosen() finds cells by key, so a changed key must be changed there too. The
// code has to stay first, because the grid is adopted with key column 0.
struct Column {
    QStringView key;
    QStringView heading;
    gv::ui::Twips width;
    ColType type;
};
// The first three are shown; the others carry what the choice returns.
constexpr Column kColumns[] = {
    {u"OwnerCD-CD", u"所有者ｺｰﾄﾞ", 1410, ColType::Long},
    {u"OwnerCD-Name", u"所有者名称", 5265, ColType::String},
    {u"所有者住所", u"所有者住所", 1725, ColType::String},
    {u"OwnerCD-KankuCD", u"管区ｺｰﾄﾞ", 1140, ColType::Long},
    {u"OwnerCD-ID", u"連番", 1140, ColType::Long},
    {u"OwnerCD-Furi", u"カナ", 1140, ColType::String},
    {u"OwnerCD-Jusho", u"住所", 1140, ColType::String},
    {u"OwnerCD-Chome", u"丁目", 1140, ColType::Long},
    {u"OwnerCD-Banchi", u"番地", 1140, ColType::String},
};
constexpr int kShownColumns = 3;

using gv::ui::kind;
constexpr gv::ui::ControlDesign kOwnerControls[] = {
    {kind<gv::ui::Field>, u"xFSelct", -1, {60, 90, 6300, 390}},
    {kind<Grid>, u"VSGrid", -1, {60, 570, 8790, 5700}},
};
constexpr gv::ui::FormDesign kOwnerDesign{9030, 7380, kOwnerTitle, {u"ＭＳ ゴシック", 9.75}, kOwnerControls};

constexpr PickerFrame kOwnerFrame{.placement = PickerFrame::Placement::BottomOnOwner,
                                  .iconByIdentity = false,
                                  .sizeLock = false,
                                  .handlesActivation = false};

// Gives the slots values of their proper types, so a caller can read the record even when no owner
// was chosen.
QVariantList noOwner() {
    using namespace owner_record;
    QVariantList owner(kSize);
    owner[kFlag] = gv::integer(0);
    for (const int i : {kCode, kAddressCode1, kAddressCode2, kAddressCode3, kChome}) {
        owner[i] = std::int32_t(0);
    }
    owner[kCustomerNo] = 0.0;
    // Fills the whole range with text, so a numeric slot placed between kKana and kAddress3 would
    // be overwritten.
    for (int i = kKana; i <= kAddress3; ++i) {
        owner[i] = QString();
    }
    return owner;
}

}  // namespace

FQV2CCMNVEHIOWNER::FQV2CCMNVEHIOWNER()
    : PickerForm(QStringLiteral("FQV2CCMNVEHIOWNER"), kOwnerDesign, 6420, kOwnerFrame), owner_(noOwner()) {
    setShowInTaskbar(true);
    gv::ui::Field* field = xFSelct();
    field->setCaption(QStringLiteral("所有者名"));
    field->setCaptionSize(80);
    field->setToolTipText(QStringLiteral("【中間一致】 所有者名の一部を指定します。"));
    // The text searched last while the field has had the focus; empty on entering it.
    field->on(Ev::GotFocus, [field](Event&) { field->setTag(QString()); });
    field->on(Ev::KeyDown, [this](Event& e) { searchKeyDown(e); });

    Grid* grid = VSGrid();
    grid->setCols(int(std::size(kColumns)));
    grid->setRows(kOwnerGridRows);
    // The Tag holds the row number of the confirmed owner, not its code; chosen() relies on this.
    adoptGrid(grid, {.keyCol = 0, .tagIsRowNumber = true});
    for (int col = 0; col < int(std::size(kColumns)); ++col) {
        const Column& c = kColumns[col];
        grid->setColKey(col, c.key.toString());
        grid->setText(0, col, c.heading.toString());
        grid->setColWidth(col, c.width);
        grid->setColDataType(col, c.type);
        grid->setColHidden(col, col >= kShownColumns);
        grid->setCellAlignment(0, col, gv::ui::Align::Center);
    }
}

// Defined here because destroying the held CVehiOwnerCD needs its complete type.
FQV2CCMNVEHIOWNER::~FQV2CCMNVEHIOWNER() = default;

bool FQV2CCMNVEHIOWNER::setUp() {
    owner_ = noOwner();
    return true;
}

void FQV2CCMNVEHIOWNER::searchKeyDown(Event& event) {
    if (event.keyCode != gv::ui::VkReturn || !isShown()) {
        return;
    }
    // Enter searches and never moves on by itself: a search that finds nothing keeps the focus.
    event.keyCode = 0;
    gv::ui::Field& field = *xFSelct();
    const QString text = field.Text();
    // A second Enter on the same text does not search again. Entering the field anew clears its
    // Tag, after which the same text can be searched once more.
    if (text.isEmpty() || text == field.Tag()) {
        return;
    }
    field.setTag(text);
    // A new list: whatever was confirmed before is no longer what the operator sees.
    withdrawConfirmation();
    if (ownerCd_ == nullptr) {
        ownerCd_ = std::make_unique<CVehiOwnerCD>();
    }
    ownerCd_->setGridOwnerCD(VSGrid());
    // Only a successful search moves the focus to the list.
    if (ownerCd_->SetGridOwnerCD(text)) {
        VSGrid->SetFocus();
    }
}

// Must run before the grid is refilled: the Tag is a row number and would point at another owner
// in the new list.
void FQV2CCMNVEHIOWNER::withdrawConfirmation() {
    withdraw(*VSGrid());
    xCmdBtn(10)->setEnabled(false);
}

bool FQV2CCMNVEHIOWNER::chosen() {
    using namespace owner_record;
    const Grid& grid = *VSGrid();
    // A Tag that is no number gives 0. Then owner_ stays the record for no owner, with kFlag 0,
    // and the choice is still accepted.
    const int row = grid.Tag().toInt();
    if (row > 0) {
        auto text = [&grid, row](QStringView key) { return grid.text(row, grid.ColIndex(key.toString())); };
        // Slots not assigned here, such as the address codes and the customer number, keep their
        // values from noOwner().
        owner_[kFlag] = gv::integer(1);
        owner_[kCode] = gv::vb::clng(gv::Value(text(u"OwnerCD-CD")));
        owner_[kName] = ownerNameForCaller(text(u"OwnerCD-Name"));
        owner_[kAddress] = text(u"OwnerCD-Jusho");
        owner_[kBlock] = text(u"OwnerCD-Banchi");
        owner_[kChome] = gv::vb::clng(gv::Value(text(u"OwnerCD-Chome")));
    }
    return true;
}

void FQV2CCMNVEHIOWNER::releaseOnClose() {
    // A search after this creates a new object.
    ownerCd_.reset();
}

}  // namespace garavio::vehicle
