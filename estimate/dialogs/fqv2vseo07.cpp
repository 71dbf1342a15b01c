/*
 * Lets the person edit five sales-point lines and choose one photo for an estimate. The
 * constructor builds the controls from a design table and ties them to columns; opening copies the
 * header record gclsCCOLEO into them, and saving copies them back. In between, the photo's path
 * lives only in the tag of PImage0(0). Choosing or deleting a photo changes that tag, and
 * ShowPhoto must follow so that the picture and its hint agree with it. Nothing reaches the record
 * before SaveSalesPoints. Columns the record lacks are passed over in both directions.
 */
#include "estimate/dialogs/fqv2vseo07.h"

#include <QDir>
#include <QFileInfo>

#include "estimate/estimate_dialogs.h"
#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "platform/settings/install_root.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/values/vb.h"

namespace garavio::estimate {

using gv::ui::Ev;
using gv::ui::Event;
using gv::ui::kind;
using Cmd = gv::ui::CmdBtn;
using Dlg = gv::ui::CommonDialog;
using Fd = gv::ui::Field;
using Fr = gv::ui::Frame;
using Im = gv::ui::Image;
using Lb = gv::ui::Label;

// The design's own tables and helpers, apart from the other forms' of the same names where the
// library's files are compiled together.
namespace fqv2vseo07_design {

// Must agree with the number of xTVS rows in the table below, since the constructor binds a column
// to each index under it.
constexpr int kLines = 5;
constexpr gv::ui::Twips kLineTop = 60;
// The distance from one line's top to the next: the fifth line lies at 60 + 4 * 360 = 1500, above
// the path label at 1920.
constexpr gv::ui::Twips kRow = 360;
// Photo and hint are both placed from this value. The hint's top is 2280 + 1850 = 4130, inside the
// photo, which reaches down to 6285.
constexpr gv::ui::Twips kPhotoTop = 2280;
// Open a file that exists in a folder that exists; no read-only box.
constexpr int kFileFlags = 0x1804;

// The title down the left, the five lines, the photo's path label with its delete button, the
// photo with its hint over the middle; the buttons below.
constexpr gv::ui::ControlDesign kControls[] = {
    {kind<Fr>, u"SubFrame", 6, {30, 30, 5670, 6840}},
    {kind<Lb>, u"xLVSInfo", 22, {30, kLineTop, 330, 1740}, {u"SubFrame", 6}, u"セ｜ルスポイント"},
    {kind<Fd>, u"xTVS", 0, {420, kLineTop, 5160, 300}, {u"SubFrame", 6}},
    {kind<Fd>, u"xTVS", 1, {420, kLineTop + kRow, 5160, 300}, {u"SubFrame", 6}},
    {kind<Fd>, u"xTVS", 2, {420, kLineTop + 2 * kRow, 5160, 300}, {u"SubFrame", 6}},
    {kind<Fd>, u"xTVS", 3, {420, kLineTop + 3 * kRow, 5160, 300}, {u"SubFrame", 6}},
    {kind<Fd>, u"xTVS", 4, {420, kLineTop + 4 * kRow, 5160, 300}, {u"SubFrame", 6}},
    {kind<Lb>,
     u"xLVSInfo",
     0,
     {110, 1920, 4100, 300},
     {u"SubFrame", 6},
     u"画像パス　※見積書に画像表示します。"},
    {kind<Cmd>, u"xCmdBtn1", 0, {4315, 1890, 1240, 360}, {u"SubFrame", 6}, u"画像削除"},
    {kind<Im>, u"PImage0", 0, {110, kPhotoTop, 5445, 4005}, {u"SubFrame", 6}},
    {kind<Lb>,
     u"PLabel0",
     0,
     {1180, kPhotoTop + 1850, 3300, 300},
     {u"SubFrame", 6},
     u"ダブルクリックで画像を指定します。"},
    {kind<Dlg>, u"CmnDialog", -1, {0, 0, 0, 0}},
    {kind<Fr>, u"Frame1", -1, {15, 6900, 5715, 690}},
};

constexpr gv::ui::FormDesign kDesign{
    5730, 7590, u"セールスポイント設定 - ", {u"ＭＳ ゴシック", 9}, kControls};

}  // namespace fqv2vseo07_design

// Binds the controls, whose indexes start at 0, to columns numbered from 1: xTVS(0) holds
// TVSE-SalesMSG1 and xTVS(4) holds TVSE-SalesMSG5. Loading and saving find their columns only
// through these DataField names.
FQV2VSEO07::FQV2VSEO07() : OwnedDialog(QStringLiteral("FQV2VSEO07"), fqv2vseo07_design::kDesign) {
    for (int i = 0; i < fqv2vseo07_design::kLines; ++i) {
        xTVS(i)->setDataField(QStringLiteral("TVSE-SalesMSG%1").arg(i + 1));
    }
    PImage0(0)->setDataField(QStringLiteral("TVSE-PhotoPath"));
    PImage0(0)->setStretch(true);
    PImage0(0)->setBorderStyle(1);
    PImage0(0)->setWhatsThisHelpID(99);
    PImage0(0)->setBackColor(0xFFFFFF);
    PLabel0(0)->setWhatsThisHelpID(99);
    PLabel0(0)->setForeColor(0x808080);
    PLabel0(0)->setBackColor(0xFFFFFF);
    xLVSInfo(22)->setWhatsThisHelpID(1);
    xLVSInfo(22)->setForeColor(0xFFFFFF);
    // The design table has no xCmdBtn, so buttons 10 and 11 exist only once the bar is added; the
    // shifted caption has to be set after it.
    addCommandBar(*Frame1(),
                  {{10, 2760, 1400, QStringLiteral("決定")}, {11, 4230, 1400, QStringLiteral("戻る")}});
    xCmdBtn(11)->setCaptionShift(QStringLiteral("終了"));
    wireEvents();
}

FQV2VSEO07::~FQV2VSEO07() = default;

void FQV2VSEO07::wireEvents() {
    // The photo is picked by a double click on it or on its hint.
    for (gv::ui::Control* photo :
         {static_cast<gv::ui::Control*>(PImage0(0)), static_cast<gv::ui::Control*>(PLabel0(0))}) {
        // The hint lies over the middle of the photo and would catch the double click there, so
        // both controls get the same handler. ShowPhoto also runs after a cancelled choice and
        // then simply shows the unchanged path again.
        photo->on(Ev::DblClick, [this](Event& e) {
            ChoosePhotoFile(e.index);
            ShowPhoto(e.index);
        });
    }
    xCmdBtn1(0)->on(Ev::Click, [this](Event&) {
        // Only the path is dropped. The image file is not touched, and the record changes only
        // when the dialog is saved.
        PImage0(0)->setTag(QString());
        ShowPhoto(0);
    });
}

// --- opening and closing -------------------------------------------------------------------

void FQV2VSEO07::loadDialog() {
    setBackColor(glngModeBackColor);
    for (gv::ui::Frame* frame : all<gv::ui::Frame>()) {
        frame->setBackColor(glngModeBackColor);
    }
    ShowSalesPoints();
}

// --- the record ----------------------------------------------------------------------------

void FQV2VSEO07::ShowSalesPoints() {
    // Fills each line from its column and takes the input limit from the column's size, counted in
    // bytes, so full-width text reaches it with fewer characters.
    for (gv::ui::Field* line : xTVS.all()) {
        line->setCancelKey(1);
        line->setLostFocusAtFullInput(true);
        line->setLostFocusAtHorzArrow(2);
        line->setLostFocusAtVertArrow(0);
        QString value;
        long size = 0;
        QString type;
        // A line whose column the database lacks shows empty and takes what fits no column.
        if (gclsCCOLEO->FieldInfo(line->DataField(), value, size, type)) {
            line->setMaxLengthB(int(size));
        }
        line->setText(value);
    }
    // Without a photo column the photo, its hint, the path label and the delete button all
    // disappear. ShowPhoto then returns at once because the photo is hidden, and saving skips the
    // path.
    if (gclsCCOLEO->Exists(PImage0(0)->DataField())) {
        PImage0(0)->setTag(
            gv::vb::cstr(gv::vb::nz(gclsCCOLEO->GetValue(PImage0(0)->DataField()), QString())));
    } else {
        PImage0(0)->setVisible(false);
        PLabel0(0)->setVisible(false);
        xLVSInfo(0)->setVisible(false);
        xCmdBtn1(0)->setVisible(false);
    }
    ShowPhoto(0);
}

// Writes back the lines and the path from the photo's tag. A path emptied by the delete button is
// stored as empty, which removes the photo from the estimate.
void FQV2VSEO07::SaveSalesPoints() {
    for (gv::ui::Field* line : xTVS.all()) {
        if (gclsCCOLEO->Exists(line->DataField())) {
            gclsCCOLEO->SetValue(line->DataField(), line->Text());
        }
    }
    if (gclsCCOLEO->Exists(PImage0(0)->DataField())) {
        gclsCCOLEO->SetValue(PImage0(0)->DataField(), PImage0(0)->Tag());
    }
}

// --- the photo -----------------------------------------------------------------------------

void FQV2VSEO07::ChoosePhotoFile(int index) {
    gv::ui::CommonDialog& dialog = *CmnDialog();
    dialog.setFlags(fqv2vseo07_design::kFileFlags);
    // The first folder is chosen once per opening: the photo's own, else the pictures beside
    // the programs.
    if (dialog.InitDir().isEmpty()) {
        const QString current = PImage0(index)->Tag();
        dialog.setInitDir(!current.isEmpty()
                              ? current
                              : QDir(gv::InstallRoot::programsDir()).filePath(QStringLiteral("IMAGES")));
    }
    dialog.setFilter(QStringLiteral("JPEG画像ファイル(*.JPG)|*.jpg"));
    dialog.setDialogTitle(QStringLiteral("車両販売見積画像ファイルの選択 - ") + gstrTitleName3);
    // With this set, a cancelled dialog raises a run-time error, which skips the assignment of the
    // new path.
    dialog.setCancelError(true);
    try {
        dialog.ShowOpen();
        PImage0(index)->setTag(dialog.FileName());
    } catch (const gv::RunTimeError&) {
        // Cancelled: the photo stays.
    }
    // After either outcome the focus goes on to 決定, but only while that button can be used.
    if (xCmdBtn(10)->isEnabledInForm()) {
        xCmdBtn(10)->SetFocus();
    }
}

void FQV2VSEO07::ShowPhoto(int index) {
    gv::ui::Image& photo = *PImage0(index);
    if (!photo.Visible()) {
        return;
    }
    const QString path = photo.Tag();
    // A path whose file cannot be found shows the hint like an empty one, but the tag keeps the
    // path. Saving therefore does not lose it when, say, a network folder is out of reach for a
    // while.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        PLabel0(index)->setVisible(true);
        photo.setPicture(QString());
        return;
    }
    try {
        photo.setPicture(path);
    } catch (const gv::RunTimeError&) {
        // Not a picture: the previous one stays.
    }
    PLabel0(index)->setVisible(false);
}

namespace {
// The comma expression performs the registration while the program's static objects are set up and
// then yields true; the constant exists only for that effect. The factory makes a new dialog on
// each call.
[[maybe_unused]] const bool kFQV2VSEO07Registered =
    (registerEstimateDialog(QStringLiteral("FQV2VSEO07"),
                            {[]() -> gv::ui::Form* { return new FQV2VSEO07(); }}),
     true);
}  // namespace

}  // namespace garavio::estimate
