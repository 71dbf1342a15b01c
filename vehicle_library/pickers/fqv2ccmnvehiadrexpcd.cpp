#include "vehicle_library/pickers/fqv2ccmnvehiadrexpcd.h"

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/field.h"
#include "platform/ui/grid.h"
#include "platform/values/vb.h"
#include "vehicle_library/adr_exp_codes.h"
#include "vehicle_library/lookup_statements.h"
#include "vehicle_library/suite_connection.h"

namespace garavio::vehicle {

using gv::ui::Ev;
using gv::ui::Event;
using gv::ui::Field;
using gv::ui::Grid;

namespace {

constexpr QStringView kAdrExpCdTitle = u"番地編集 - ";
constexpr int kListCount = 3;
const QString kCodeField = QStringLiteral("AdrExpCD-Code");
const QString kTokenField = QStringLiteral("AdrExpCD-Code2");
const QString kNameField = QStringLiteral("AdrExpCD-Name");

using gv::ui::kind;
constexpr gv::ui::ControlDesign kAdrExpCdControls[] = {
    {kind<Field>, u"xFAdrs", 0, {150, 150, 8550, 390}},
    {kind<Field>, u"xFAdrs", 1, {150, 660, 8550, 390}},
    {kind<Field>, u"xFAdrs", 2, {150, 1170, 8550, 390}},
    {kind<Grid>, u"VSGridCD", 0, {150, 1710, 2790, 5700}},
    {kind<Grid>, u"VSGridCD", 1, {3030, 1710, 2790, 5700}},
    {kind<Grid>, u"VSGridCD", 2, {5910, 1710, 2790, 5700}},
};
constexpr gv::ui::FormDesign kAdrExpCdDesign{
    8970, 8670, kAdrExpCdTitle, {u"ＭＳ ゴシック", 9.75}, kAdrExpCdControls};

constexpr PickerFrame kAdrExpCdFrame{
    .iconByIdentity = false, .sizeLock = false, .unloadWhenStartUpFailed = true, .ownerToTopOnUnload = false};

}  // namespace

FQV2CCMNVEHIADREXPCD::FQV2CCMNVEHIADREXPCD()
    : PickerForm(QStringLiteral("FQV2CCMNVEHIADREXPCD"), kAdrExpCdDesign, 7560, kAdrExpCdFrame) {
    setBackColor(0xFAE4D2);
    xCmdBtn(10)->setCaption(QStringLiteral("保存"));
    const QString captions[] = {QStringLiteral("入力値"), QStringLiteral("編集"), QStringLiteral("表示")};
    for (int i = 0; i < 3; ++i) {
        xFAdrs(i)->setCaption(captions[i]);
        xFAdrs(i)->setCaptionSize(60);
    }
    // Only the middle field is edited; the others inform.
    for (const int i : {0, 2}) {
        xFAdrs(i)->setLocked(true);
        xFAdrs(i)->setTabStop(false);
    }
    Field* edit = xFAdrs(1);
    edit->on(Ev::LostFocus, [this, edit](Event&) { caret_ = edit->SelStart(); });
    edit->on(Ev::GotFocus, [this, edit](Event&) {
        if (caret_ >= 0) {
            edit->setSelStart(caret_);
            edit->setSelLength(0);
        }
    });
    edit->on(Ev::Change,
             [this, edit](Event&) { xFAdrs(2)->setText(gv::vb::cstr(ExpandAdrExpCodes(edit->Text()))); });
    for (Grid* grid : VSGridCD.all()) {
        adoptGrid(grid, {.keyCol = 0, .arrowsOnlyMoveFocus = true, .confirmsRows = false});
    }
}

FQV2CCMNVEHIADREXPCD::~FQV2CCMNVEHIADREXPCD() = default;

void FQV2CCMNVEHIADREXPCD::handIn(const QString& banchi) {
    xFAdrs(0)->setText(banchi);
    xFAdrs(1)->setText(banchi);
}

bool FQV2CCMNVEHIADREXPCD::setUp() {
    record_ = std::make_unique<gv::suite::clsCCOL>();
    dbAccess_ = std::make_unique<gv::suite::DbAccess>();
    if (!loadLists()) {
        setStartUp(false);
    }
    setTag(QStringLiteral("0"));
    return true;
}

bool FQV2CCMNVEHIADREXPCD::loadLists() {
    gv::db::Connection connection;
    if (openSuiteConnection(*dbAccess_, connection) != 0) {
        return false;
    }
    // A list that cannot be read (no code table) ends the start-up; the editor then closes on
    // its first activation without a message.
    try {
        for (int list = 0; list < kListCount; ++list) {
            gv::db::Recordset rs;
            rs.open(adrExpCodeListStatement(list), connection);
            Grid& grid = *VSGridCD(list);
            if (!record_->LoadRows(grid, rs)) {
                return false;
            }
            rs.close();
            grid.setColWidth(grid.ColIndex(kCodeField), 540);
            grid.setColWidth(grid.ColIndex(kTokenField), 660);
            grid.setColWidth(grid.ColIndex(kNameField), 1290);
            grid.select(std::min(1, grid.Rows() - 1), 0);
        }
    } catch (...) {
        return false;
    }
    return true;
}

void FQV2CCMNVEHIADREXPCD::rowPicked(Grid& grid, int row) {
    if (grid.text(row, grid.ColIndex(kCodeField)).isEmpty()) {
        return;
    }
    const QString token = grid.text(row, grid.ColIndex(kTokenField));
    Field* edit = xFAdrs(1);
    const int at = edit->SelStart();
    const QString text = edit->Text();
    edit->setText(at != 0 ? text.left(at) + token + text.mid(at) : token + text);
    caret_ += 4;
    edit->SetFocus();
}

bool FQV2CCMNVEHIADREXPCD::chosen() {
    setTag(QStringLiteral("1"));
    return true;
}

void FQV2CCMNVEHIADREXPCD::wentBack() {
    setTag(QStringLiteral("0"));
}

void FQV2CCMNVEHIADREXPCD::releaseOnClose() {
    dbAccess_.reset();
    record_.reset();
}

AdrExpCdSelection FQV2CCMNVEHIADREXPCD::selection(const FQV2CCMNVEHIADREXPCD& form) {
    if (form.Tag() != u"1") {
        return {};
    }
    return {true, form.xFAdrs(1)->Text()};
}

}  // namespace garavio::vehicle
