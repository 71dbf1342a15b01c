/*
 * Edits further particulars of the purchaser and the registered owner, all held in the estimate
 * header gclsCCOLEO. The constructor ties controls to columns through a table; loading and saving
 * then walk the controls, choose by kind how to move a value and find its place by the column. The
 * birthday stands outside that walk, because an era list and three number fields together show one
 * stored day number, so it is converted separately at both ends. The lists must be filled before
 * the record is shown, since codes and the era are selected by searching the rows. A changed
 * postal code replaces the two address lines.
 */
#include "estimate/dialogs/fqv2vseo10.h"

#include <QDate>

#include "estimate/dialogs/load_combo_list.h"
#include "estimate/estimate_dialogs.h"
#include "estimate/field_values.h"
#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/record_values.h"
#include "foundation/era_fields.h"
#include "outside/outside_libraries.h"
#include "outside/postal_codes.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/kana.h"
#include "platform/ui/label.h"
#include "platform/ui/mask_field.h"
#include "platform/ui/num.h"
#include "platform/values/oa_date.h"
#include "platform/values/vb.h"

namespace garavio::estimate {

using gv::ui::Ev;
using gv::ui::Event;
using gv::ui::kind;
using Cb = gv::ui::Combo;
using Fd = gv::ui::Field;
using Fr = gv::ui::Frame;
using Kn = gv::ui::Kana;
using Lb = gv::ui::Label;
using Nm = gv::ui::Num;
using Tl = gv::ui::Tel;
using Zp = gv::ui::Zip;

// The design's own tables and helpers, apart from the other forms' of the same names where the
// library's files are compiled together.
namespace fqv2vseo10_design {

constexpr gv::ui::Twips kRow = 400;
constexpr gv::ui::Twips kLeft = 420;        // the fields, right of the side labels
constexpr gv::ui::Twips kNoCaption = 1320;  // a field without a caption, under the boxes above

constexpr gv::ui::Twips purchaserRow(int row) {
    return 60 + row * kRow;
}
// The owner's rows start clear of the purchaser's block, whose last row ends at 60 + 6 * 400 + 300
// = 2760.
constexpr gv::ui::Twips ownerRow(int row) {
    return 2940 + row * kRow;
}

// The purchaser's block above, the owner's below, each with its side label; the buttons below.
constexpr gv::ui::ControlDesign kControls[] = {
    {kind<Fr>, u"SubFrame", 6, {30, 30, 5670, 6840}},
    {kind<Lb>, u"xLVSInfo", 22, {30, 60, 330, 2700}, {u"SubFrame", 6}, u"　ご　購　入　者　追　記"},
    {kind<Fd>, u"xFVS", 0, {kLeft, purchaserRow(0), 5160, 300}, {u"SubFrame", 6}, u"勤務先"},
    {kind<Lb>, u"xLTel", 0, {kLeft, purchaserRow(1), 880, 300}, {u"SubFrame", 6}, u"勤務先TEL"},
    {kind<Tl>, u"xTel1", 0, {kNoCaption, purchaserRow(1), 2100, 300}, {u"SubFrame", 6}},
    {kind<Fr>, u"DateFrame", 4, {kLeft, purchaserRow(2), 3840, 300}, {u"SubFrame", 6}},
    {kind<Cb>, u"xCDgg", 0, {0, 0, 1900, 300}, {u"DateFrame", 4}, u"生年月日"},
    {kind<Nm>, u"xNDate", 0, {1960, 0, 480, 300}, {u"DateFrame", 4}},
    {kind<Lb>, u"xLSlash", 0, {2450, 0, 180, 300}, {u"DateFrame", 4}, u"/"},
    {kind<Nm>, u"xNDate", 1, {2640, 0, 480, 300}, {u"DateFrame", 4}},
    {kind<Lb>, u"xLSlash", 1, {3130, 0, 180, 300}, {u"DateFrame", 4}, u"/"},
    {kind<Nm>, u"xNDate", 2, {3320, 0, 480, 300}, {u"DateFrame", 4}},
    {kind<Cb>, u"xCVS", 0, {kLeft, purchaserRow(3), 2700, 300}, {u"SubFrame", 6}, u"性別"},
    {kind<Fd>, u"xFVS", 1, {kLeft, purchaserRow(4), 5160, 300}, {u"SubFrame", 6}, u"Eメール"},
    {kind<Tl>, u"xTel1", 1, {kLeft, purchaserRow(5), 3000, 300}, {u"SubFrame", 6}, u"携帯番号"},
    {kind<Fd>, u"xFVS", 2, {kLeft, purchaserRow(6), 5160, 300}, {u"SubFrame", 6}, u"携帯ﾒｰﾙ"},

    {kind<Lb>,
     u"xLVSInfo",
     0,
     {30, ownerRow(0), 330, 2300},
     {u"SubFrame", 6},
     u"　車　両　登　録　名　義　人"},
    {kind<Fd>, u"xFVS", 3, {kLeft, ownerRow(0), 5160, 300}, {u"SubFrame", 6}, u"氏名"},
    {kind<Kn>, u"xKana1", -1, {kLeft, ownerRow(1), 5160, 300}, {u"SubFrame", 6}, u"ﾌﾘｶﾞﾅ"},
    {kind<Lb>, u"xLTel", 2, {kLeft, ownerRow(2), 880, 300}, {u"SubFrame", 6}, u"TEL"},
    {kind<Tl>, u"xTel1", 2, {kNoCaption, ownerRow(2), 2100, 300}, {u"SubFrame", 6}},
    {kind<Lb>, u"xLZip", -1, {kLeft, ownerRow(3), 880, 300}, {u"SubFrame", 6}, u"〒・住所"},
    {kind<Zp>, u"xZip1", -1, {kNoCaption, ownerRow(3), 1200, 300}, {u"SubFrame", 6}},
    {kind<Fd>, u"xFVS", 4, {kNoCaption, ownerRow(4), 4260, 300}, {u"SubFrame", 6}},
    {kind<Fd>, u"xFVS", 5, {kNoCaption, ownerRow(5), 4260, 300}, {u"SubFrame", 6}},

    {kind<Fr>, u"Frame1", -1, {15, 6900, 5715, 690}},
};

constexpr gv::ui::FormDesign kDesign{
    5730, 7590, u"ご購入者・登録名義人設定 - ", {u"ＭＳ ゴシック", 9}, kControls};

// An index of -1 marks a control that stands alone and not in an array, as in kControls.
struct Binding {
    QStringView name;
    int index;
    QStringView column;
};

// Each name and index must also be in kControls, because the constructor uses what control()
// returns without a check. The birthday's controls are left out: no single one of them holds the
// value of its column.
constexpr Binding kBindings[] = {
    {u"xFVS", 0, u"TVSE-Office"},  {u"xTel1", 0, u"TVSE-OfficeTEL"}, {u"xCVS", 0, u"TVSE-Sex"},
    {u"xFVS", 1, u"TVSE-Mail"},    {u"xTel1", 1, u"TVSE-mTEL"},      {u"xFVS", 2, u"TVSE-mMail"},
    {u"xFVS", 3, u"TVSE-TUserNM"}, {u"xKana1", -1, u"TVSE-TKana"},   {u"xTel1", 2, u"TVSE-TTEL"},
    {u"xZip1", -1, u"TVSE-TPost"}, {u"xFVS", 4, u"TVSE-TAdr1"},      {u"xFVS", 5, u"TVSE-TAdr2"},
};

// A mask has to begin with an underscore, since saving recognises an untouched field by that first
// character.
const QString kTelMask = QStringLiteral("______(____)____");
const QString kZipMask = QStringLiteral("___-____");

bool isMaskedKind(const QString& kind) {
    return kind == u"xTel" || kind == u"xZip";
}

// Shared by the text, masked and number fields so that they react alike to keys. The combos get
// other arrow settings in ShowPurchaserOwnerData.
void setEntrySettings(gv::ui::InputControl& input) {
    input.setCancelKey(1);
    input.setLostFocusAtFullInput(true);
    input.setLostFocusAtHorzArrow(2);
    input.setLostFocusAtVertArrow(0);
}

}  // namespace fqv2vseo10_design

// The base class receives kDesign first, so the controls can be looked up by name in the body.
// Columns and queries must be set here, before loading goes by them.
FQV2VSEO10::FQV2VSEO10() : OwnedDialog(QStringLiteral("FQV2VSEO10"), fqv2vseo10_design::kDesign) {
    for (const fqv2vseo10_design::Binding& b : fqv2vseo10_design::kBindings) {
        control(b.name.toString(), b.index)->setDataField(b.column.toString());
    }
    for (gv::ui::Tel* tel : xTel1.all()) {
        tel->setMask(fqv2vseo10_design::kTelMask);
    }
    xZip1()->setMask(fqv2vseo10_design::kZipMask);
    xZip1()->setToolTipText(QStringLiteral("郵便番号入力。郵便番号ダイレクト検索が可能です。"));
    xCVS(0)->setDataMember(
        QStringLiteral("SELECT [TGuide-Code],[TGuide-Title] FROM TGuide WHERE [TGuide-TitleNo]=1108 AND "
                       "[TGuide-DlDate] = 0 ORDER BY  [TGuide-Sort],[TGuide-Code]"));
    xCDgg(0)->setDataMember(
        QStringLiteral("SELECT TDateCode, TDateRyaku FROM TDate WHERE (TDateDlDate = 0) ORDER BY TDateCode"));
    xCDgg(0)->setTabStop(false);
    for (gv::ui::Num* part : xNDate.all()) {
        part->setFormat(QStringLiteral("#0"));
        part->setMinValue(0);
        // The index modulo 3 tells the part: 0 is the year, 1 the month, 2 the day, so xNDate(1)
        // takes at most 12. The minimum of 0 lets a part stay empty, which saving reads as no
        // birthday.
        part->setMaxValue(part->index() % 3 == 0 ? 99 : part->index() % 3 == 1 ? 12 : 31);
    }
    for (gv::ui::Field* caption : {xFVS(0), xFVS(1), xFVS(2), xFVS(3)}) {
        caption->setCaptionSize(60);
    }
    xKana1()->setCaptionSize(60);
    xTel1(1)->setCaptionSize(60);
    xCVS(0)->setCaptionSize(60);
    xCDgg(0)->setCaptionSize(60);
    // The side labels keep the mode's caption colour.
    for (gv::ui::Label* side : xLVSInfo.all()) {
        side->setWhatsThisHelpID(1);
        side->setForeColor(0xFFFFFF);
    }
    addCommandBar(*Frame1(),
                  {{10, 2760, 1400, QStringLiteral("決定")}, {11, 4230, 1400, QStringLiteral("戻る")}});
    xCmdBtn(11)->setCaptionShift(QStringLiteral("終了"));
    wireEvents();
}

FQV2VSEO10::~FQV2VSEO10() = default;

void FQV2VSEO10::wireEvents() {
    EnterEraByMark(*xCDgg(0), *xNDate(0));
    for (gv::ui::Combo* list : {xCVS(0), xCDgg(0)}) {
        list->on(Ev::KeyDown, [](Event& e) {
            if (e.keyCode == 13) {
                e.keyCode = 0;
            }
        });
        list->on(Ev::KeyPress, [](Event& e) {
            const int c = e.keyAscii;
            if (c != 8 && c != 13 && c != 37 && c != 39 && (c < '0' || c > '9')) {
                e.keyAscii = 0;
            }
        });
        // The combo itself is captured because both lists have index 0 in their own arrays, so the
        // event's index could not tell them apart.
        list->on(Ev::LostFocus, [this, list](Event&) { combo_LostFocus(*list); });
    }
    for (gv::ui::Num* part : xNDate.all()) {
        part->on(Ev::Change, [this](Event& e) { xNDate_Change(e.index); });
        part->on(Ev::LostFocus, [this](Event& e) { xNDate_Change(e.index); });
    }
    watchEraDate(xCDgg(0)->Caption(), *xCDgg(0), *xNDate(0), *xNDate(1), *xNDate(2));
    xZip1()->on(Ev::GotFocus, [this](Event&) { xZip1_GotFocus(); });
    xZip1()->on(Ev::LostFocus, [this](Event&) { xZip1_LostFocus(); });
}

// --- opening and closing -------------------------------------------------------------------

void FQV2VSEO10::loadDialog() {
    setBackColor(glngModeBackColor);
    for (gv::ui::Frame* frame : all<gv::ui::Frame>()) {
        frame->setBackColor(glngModeBackColor);
    }
    LoadPurchaserCombos();
    ShowPurchaserOwnerData();
}

void FQV2VSEO10::prepareDialog() {
    // The reading of the owner's name comes from what is typed into the name.
    xKana1()->attach(xFVS(3));
}

// Lets go of the postal code library that a search without a result leaves in place; a successful
// search has already released it.
void FQV2VSEO10::releaseDialog() {
    mclsQV2CZIP.reset();
}

// --- the record ----------------------------------------------------------------------------

void FQV2VSEO10::LoadPurchaserCombos() {
    for (gv::ui::Combo* list : {xCVS(0), xCDgg(0)}) {
        LoadComboList(*list, DialogLists::Purchaser);
    }
}

// Controls without a column, or with one the header lacks, still get their entry settings but keep
// their contents. The three date parts are among them and are filled after the loop.
void FQV2VSEO10::ShowPurchaserOwnerData() {
    for (gv::ui::Control* control : controls()) {
        const QString kind = control->kind();
        const QString& column = control->DataField();
        if (isTextKind(kind)) {
            auto* field = static_cast<gv::ui::Field*>(control);
            fqv2vseo10_design::setEntrySettings(*field);
            QString value;
            long size = 0;
            QString type;
            if (!column.isEmpty() && gclsCCOLEO->FieldInfo(column, value, size, type)) {
                // The column's size becomes the byte limit only for type 202; with other types the
                // field keeps the limit it had. The limit is set before the text goes in.
                if (type == u"202") {
                    field->setMaxLengthB(int(size));
                }
                field->setText(value);
            }
        } else if (fqv2vseo10_design::isMaskedKind(kind)) {
            auto* field = static_cast<gv::ui::MaskField*>(control);
            fqv2vseo10_design::setEntrySettings(*field);
            if (!column.isEmpty() && gclsCCOLEO->Exists(column)) {
                field->setText(textIn(gclsCCOLEO, column));
            }
        } else if (kind == u"xNum") {
            auto* number = static_cast<gv::ui::Num*>(control);
            fqv2vseo10_design::setEntrySettings(*number);
            if (!column.isEmpty() && gclsCCOLEO->Exists(column)) {
                number->setValue(gclsCCOLEO->GetValue(column));
            }
        } else if (kind == u"xCombo") {
            auto* list = static_cast<gv::ui::Combo*>(control);
            list->setLostFocusAtHorzArrow(1);
            list->setLostFocusAtVertArrow(0);
            if (!column.isEmpty() && gclsCCOLEO->Exists(column)) {
                list->setListIndex(FindComboIndexByData(textIn(gclsCCOLEO, column), *list));
            }
        }
    }
    // The birthday is an OLE automation day number: 25569 is 1 January 1970 and appears as 昭和
    // 45/1/1. Zero means not given.
    const double birthday = numberIn(gclsCCOLEO, u"TVSE-Birthday");
    if (birthday > 0) {
        DateToEraFields(*gobjSysHelper, gv::OaDate(birthday), *xCDgg(0), *xNDate(0), *xNDate(1), *xNDate(2));
    } else if (xCDgg(0)->ListCount() > 0) {
        // A birthday not given yet starts in 昭和, the era most customers were born in: the list's
        // first era (明治) made a date typed without a look at the era a century off.
        const int showa = FindComboIndexByData(QStringLiteral("1"), *xCDgg(0));
        // Without a row for code 1 the first era is taken, so an era is chosen whenever the list
        // has rows.
        xCDgg(0)->setListIndex(showa >= 0 ? showa : 0);
    }
}

void FQV2VSEO10::SavePurchaserOwnerData() {
    for (gv::ui::Control* control : controls()) {
        const QString& column = control->DataField();
        // The date parts have no column and drop out here; their value is put together after the
        // loop.
        if (column.isEmpty() || !gclsCCOLEO->Exists(column)) {
            continue;
        }
        const QString kind = control->kind();
        if (fqv2vseo10_design::isMaskedKind(kind)) {
            // The mask's placeholder first: nothing was typed.
            const QString text = static_cast<gv::ui::MaskField*>(control)->Text();
            // An untouched postal code, "___-____", is stored as an empty text. Only the first
            // character is tested.
            gclsCCOLEO->SetValue(column, text.startsWith(u'_') ? QString() : text);
        } else if (isTextKind(kind)) {
            gclsCCOLEO->SetValue(column, static_cast<gv::ui::Field*>(control)->Text());
        } else if (kind == u"xNum") {
            gclsCCOLEO->SetValue(column, static_cast<gv::ui::Num*>(control)->Value());
        } else if (kind == u"xCombo") {
            const auto* list = static_cast<gv::ui::Combo*>(control);
            gclsCCOLEO->SetValue(column, list->ListIndex() < 0 ? 0 : list->ItemData(list->ListIndex()));
        }
    }
    // A birthday is stored only whole and valid in its era; anything else is none (0).
    gv::Value birthday = 0;
    // All three parts must be above 0, and an empty part counts as 0. A year 45 and month 1 with
    // no day therefore store no birthday.
    if (gv::vb::numberOrZero(xNDate(0)->Value()) > 0 && gv::vb::numberOrZero(xNDate(1)->Value()) > 0 &&
        gv::vb::numberOrZero(xNDate(2)->Value()) > 0) {
        std::int32_t status = 0;
        const QString text =
            EraFieldsToDate(*gobjSysHelper, *xCDgg(0), *xNDate(0), *xNDate(1), *xNDate(2), status);
        const QDate date = QDate::fromString(text, QStringLiteral("yyyy/MM/dd"));
        // The status is not consulted; the text decides. An empty text or one that is no real date
        // leaves 0, while "1970/01/01" becomes 25569.
        if (!text.isEmpty() && date.isValid()) {
            birthday = gv::value(gv::OaDate::fromDate(date));
        }
    }
    // Written even when it is 0, so that emptying the date parts also removes a birthday stored
    // earlier.
    gclsCCOLEO->SetValue(u"TVSE-Birthday", birthday);
}

// --- entry rules ---------------------------------------------------------------------------

void FQV2VSEO10::combo_LostFocus(gv::ui::Combo& combo) {
    const QString text = combo.Text();
    // Typed digits are a code, not a row position: "1" in the era list selects 昭和 wherever it
    // stands. A code without a row falls back to the first row below, so a list that has rows is
    // not left without a choice.
    if (gv::vb::isNumeric(text)) {
        combo.setListIndex(FindComboIndexByData(text, combo));
    }
    if (combo.ListIndex() < 0 && combo.ListCount() > 0) {
        combo.setListIndex(0);
    }
}

void FQV2VSEO10::xNDate_Change(int index) {
    // Date n uses era list n and the parts 3n to 3n + 2. Index 2 gives first 0, era list 0 and
    // part 2, the day; the integer division must come before the multiplication.
    const int first = index / 3 * 3;
    LimitEraDateParts(*gobjSysHelper, *xCDgg(index / 3), *xNDate(first), *xNDate(first + 1),
                      *xNDate(first + 2), index % 3);
}

void FQV2VSEO10::xZip1_GotFocus() {
    xZip1()->setTag(xZip1()->Text());
}

void FQV2VSEO10::xZip1_LostFocus() {
    const QString zip = xZip1()->Text();
    // The tag holds the code as it was on entering the field. Passing through without a change
    // must not overwrite address lines edited by hand.
    if (zip == xZip1()->Tag()) {
        return;
    }
    // The library's windows belong to the estimate form, not to this dialog.
    gv::outside::PostalCodeLibrary& library = gv::outside::postalCodesFor(
        mclsQV2CZIP, {gstrTitleName1, gstrTitleName2, gstrTitleName3, gfrmEstOrder});
    QString address;
    QString kana;
    // A code without an address leaves both lines as they were.
    if (!library.ZipToAddress(zip, address, kana)) {
        return;
    }
    // Both lines are emptied before fitting, so that no rest of the old address stays beside a
    // shorter new one.
    xFVS(4)->setText(QString());
    xFVS(5)->setText(QString());
    gv::outside::fitAddressLines(address, *xFVS(4), *xFVS(5));
    // The release comes last because library is a reference obtained through this member and must
    // not be used afterwards.
    mclsQV2CZIP.reset();
}

namespace {
// The comma expression gives the constant the value true after the registration call has run
// during static initialization. Only that call matters; the constant is not read.
[[maybe_unused]] const bool kFQV2VSEO10Registered =
    (registerEstimateDialog(QStringLiteral("FQV2VSEO10"),
                            {[]() -> gv::ui::Form* { return new FQV2VSEO10(); }}),
     true);
}  // namespace

}  // namespace garavio::estimate
