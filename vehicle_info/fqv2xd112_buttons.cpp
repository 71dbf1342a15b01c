// The small controls around the fields: the field buttons that open a picker with the field's
// value, the "same as" buttons, the kana readings, the recycling fees, the numeric fields (date
// limits, mileage, typed costs) and the page options.
#include "foundation/era_fields.h"
#include "foundation/form_values.h"
#include "outside/entry_registry.h"
#include "outside/outside_libraries.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/env.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/kana.h"
#include "platform/ui/keys.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/values/currency.h"
#include "platform/values/vb.h"
#include "vehicle_info/fqv2xd112.h"
#include "vehicle_info/fqv2xd112_constants.h"
#include "vehicle_library/cqv2ccmnvehi.h"

namespace garavio::vehicle_info {

using gv::ui::Ev;
using gv::ui::Event;

namespace {

// The parts of an era date: its era combo and its year field (month and day follow it).
struct EraDate {
    // Index into xCVehi; the member below indexes xNVehi, and users of the pair take the month at
    // year + 1 and the day at year + 2.
    int era;
    int year;
    QStringView caption;
};
// The row {18, 22}, for example, joins combo 18 with number fields 22, 23 and 24. The first
// registration (combo 1, fields 3 and 4) is left out because it has no day field, and the loops
// over this table would take field 5 for its day.
constexpr EraDate kEraDates[] = {{0, 0, u"登録年月日／交付年月日"},
                                 {8, 6, u"有効期間の満了する日"},
                                 {9, 10, u"自賠責満期日"},
                                 {18, 22, u"NOx有効期間満了日"}};

// Enables a button again however its handler ends.
class EnableAgain {
  public:
    // The button is off from construction until the handler's scope ends, so a second click cannot
    // start the same handler while the first still runs. Copying is deleted so that exactly one
    // guard turns the button on again.
    explicit EnableAgain(gv::ui::CmdBtn& button) : button_(button) { button_.setEnabled(false); }
    ~EnableAgain() { button_.setEnabled(true); }
    EnableAgain(const EnableAgain&) = delete;
    EnableAgain& operator=(const EnableAgain&) = delete;

  private:
    gv::ui::CmdBtn& button_;
};

}  // namespace

// Handlers shared by a control array receive the control's index through the event and pass it on,
// so the numbers in the handlers below are positions in these arrays. The lambdas hold this or a
// control pointer, so they rely on the form and its controls outliving the events.
void FQV2XD112::connectFieldEntry() {
    for (gv::ui::Field* field : xFVehi.all()) {
        field->on(Ev::GotFocus, [this](Event& e) { xFVehi_GotFocus(e.index); });
        field->on(Ev::KeyPress, [this](Event& e) { xFVehi_KeyPress(e.index, e); });
        field->on(Ev::LostFocus, [this](Event& e) { xFVehi_LostFocus(e.index); });
    }
    // The era combos and the year each date goes on with.
    for (const auto& [era, year] :
         {std::pair{0, 0}, std::pair{1, 3}, std::pair{8, 6}, std::pair{9, 10}, std::pair{18, 22}}) {
        // Pair {1, 3} appears here although kEraDates lacks it: the first registration has an era
        // and a year like the others, only no day.
        EnterEraByMark(*xCVehi(era), *xNVehi(year));
    }
    for (gv::ui::Combo* combo : xCVehi.all()) {
        combo->on(Ev::GotFocus, [this](Event& e) { xCVehi_GotFocus(e.index); });
        // Zeroing the key code swallows Enter, so the combo itself does not act on it.
        combo->on(Ev::KeyDown, [](Event& e) {
            if (e.keyCode == gv::ui::VkReturn) {
                e.keyCode = 0;
            }
        });
        // Zeroing keyAscii drops the character: "7", Backspace (8) and Enter (13) pass, while "A"
        // (65) never reaches the combo.
        combo->on(Ev::KeyPress, [](Event& e) {
            // Codes only: digits and the editing keys.
            if (e.keyAscii != 8 && e.keyAscii != 13 && (e.keyAscii < '0' || e.keyAscii > '9')) {
                e.keyAscii = 0;
            }
        });
        combo->on(Ev::LostFocus, [this](Event& e) { xCVehi_LostFocus(e.index); });
    }
    for (gv::ui::CmdBtn* button : xfCmdBtn.all()) {
        button->on(Ev::Click, [this](Event& e) { xfCmdBtn_Click(e.index); });
        button->on(Ev::GotFocus, [this](Event&) { SetOwnerUserSameAs(); });
    }
    for (gv::ui::CmdBtn* button : xfCmdBtn1.all()) {
        button->on(Ev::Click, [this](Event& e) { xfCmdBtn1_Click(e.index); });
    }
    // Each new reading replaces the whole text of the field, including anything typed there by
    // hand.
    xKana1()->on(Ev::Reading, [this](Event&) { xFVehi(36)->setText(xKana1()->Text()); });
    xKana2()->on(Ev::Reading, [this](Event&) { xFVehi(46)->setText(xKana2()->Text()); });
    for (gv::ui::Num* fee : xNRVehi.all()) {
        // The Tag keeps the fee as it was on entry; xNRVehi_LostFocus compares against it to tell
        // an edit from merely passing through.
        fee->on(Ev::GotFocus, [fee](Event&) { fee->setTag(gv::vb::cstr(fee->Value())); });
        fee->on(Ev::LostFocus, [this](Event& e) { xNRVehi_LostFocus(e.index); });
    }
    for (gv::ui::Num* number : xNVehi.all()) {
        // The limits follow the value while it is being typed, and xNVehi_LostFocus applies them
        // once more on leaving.
        number->on(Ev::Change, [this](Event& e) { limitDateParts(e.index); });
        number->on(Ev::GotFocus, [this](Event& e) { xNVehi_GotFocus(e.index); });
        number->on(Ev::LostFocus, [this](Event& e) { xNVehi_LostFocus(e.index); });
    }
    for (const EraDate& date : kEraDates) {
        WatchEraDate(date.caption.toString(), *xCVehi(date.era), *xNVehi(date.year), *xNVehi(date.year + 1),
                     *xNVehi(date.year + 2));
    }
    // The first registration: a year and a month, no day.
    EnterEraDatePartByPart(*xNVehi(3), *xNVehi(4));
    for (gv::ui::Option* page : xOption1.all()) {
        page->on(Ev::KeyDown, [this](Event& e) { xOption1_KeyDown(e.index, e); });
    }
    xCheck1(0)->on(Ev::Click, [this](Event&) { xCheck1_Click(); });
}

// --- field buttons -------------------------------------------------------------------------

void FQV2XD112::xfCmdBtn_Click(int index) {
    // The guard lives until whichever return ends this method, so all the branches below leave the
    // button enabled again.
    EnableAgain again(*xfCmdBtn(index));
    if (index < 0 || index > 12) {
        return;
    }
    // The field that takes the focus before the picker opens, by button index, with -1 for none.
    // Button 2 goes to field 8, and buttons 11 and 12 both go to field 61. The table has 13
    // entries, which is why the index is held to 0 to 12 first.
    const int focusFirst[] = {1, 5, 8, 20, 32, -1, -1, -1, -1, -1, -1, 61, 61};
    if (focusFirst[index] >= 0) {
        xFVehi(focusFirst[index])->SetFocus();
    }
    // Buttons 0 to 5 use the shared vehicle library object and return here; 6 to 12 go on to the
    // customer and address pickers below.
    if (index <= 5) {
        CQV2CCMNVEHI& vehicles = *gclsQV2XCCMNVEHI;
        // The titles and the owner form are set on every click and before any Show call, because
        // the library object is not created by this method and keeps no promise of still holding
        // this form's values.
        vehicles.setTitleName1(gstrTitleName1);
        vehicles.setTitleName2(gstrTitleName2);
        vehicles.setTitleName3(gstrTitleName3);
        vehicles.setOwnerForm(this);
        switch (index) {
            case 0:
                vehicles.ShowSikyoku(gv::Value(xFVehi(0)->Tag()));
                break;
            case 1: {
                const gv::ui::Combo& use = *xCVehi(3);
                // With nothing selected the picker gets no use code at all, which is different
                // from a code of 0.
                const std::optional<gv::Value> useCode =
                    use.ListIndex() < 0 ? std::nullopt
                                        : std::optional<gv::Value>(use.ItemData(use.ListIndex()));
                vehicles.ShowBShape(useCode, gv::Value(xFVehi(4)->Tag()));
                break;
            }
            case 2: {
                // The Tag of field 19 holds two codes joined by a comma. From "3,27" the model
                // code passed on is "27"; a Tag without a comma gives none. VehiInfo_Collect
                // splits the same format, so both must change together.
                const QString model = xFVehi(19)->Tag();
                const std::optional<gv::Value> modelCode =
                    model.contains(u',') ? std::optional<gv::Value>(model.section(u',', 1, 1)) : std::nullopt;
                vehicles.ShowMaker(gv::Value(xFVehi(5)->Tag()), modelCode);
                break;
            }
            case 3:
            case 4:
                // Buttons 3 and 4 open the same list, so the index has to be kept before it opens
                // to tell whose pick it is.
                mintPickerIndex = std::int16_t(index);
                vehicles.ShowDakoku();
                break;
            default:
                mintPickerIndex = std::int16_t(index);
                vehicles.ShowOwnerCD();
                break;
        }
        return;
    }
    // Four customer buttons share one picker and three address buttons another. The number given
    // to openAddressPicker is the first of three consecutive fields; the default case is button 10
    // alone.
    switch (index) {
        case 6:
            openCustomerPicker(index, QStringLiteral("所有者選択／得意先情報 - "));
            break;
        case 8:
            openCustomerPicker(index, QStringLiteral("使用者選択／得意先情報 - "));
            break;
        case 11:
            openCustomerPicker(index, QStringLiteral("得意先選択／得意先情報 - "));
            break;
        case 12:
            openCustomerPicker(index, QStringLiteral("請求得意先選択／得意先情報 - "));
            break;
        case 7:
            openAddressPicker(index, 42);
            break;
        case 9:
            openAddressPicker(index, 51);
            break;
        default:
            openAddressPicker(index, 57);
            break;
    }
}

void FQV2XD112::openCustomerPicker(int index, const QString& title) {
    // The picker is created on first use and kept. The connection is made in the same branch, so
    // it exists once; made on every click, one pick would call customerChosen several times.
    if (mclsQV2XD101 == nullptr) {
        mclsQV2XD101 =
            gv::outside::createEntryObject<gv::outside::CustomerPickerLibrary>(QStringLiteral("QV2XD101"));
        connect(mclsQV2XD101.get(), &gv::outside::CustomerPickerLibrary::TerminateForm, this,
                [this](std::int32_t next, double number, const QString& name, std::int32_t mode,
                       const QString& key) { customerChosen(next, number, name, mode, key); });
    }
    // All four customer buttons come back through the same TerminateForm signal, so the index must
    // be stored before the picker is shown.
    mintPickerIndex = std::int16_t(index);
    mlngListShowMode = 2;
    gv::outside::CustomerPickerLibrary& picker = *mclsQV2XD101;
    // These values are handed over by name, so a misspelt name would not be caught by the
    // compiler. They all go in before show.
    picker.hand(QStringLiteral("OwnerForm"), QVariant::fromValue<QObject*>(this));
    picker.hand(QStringLiteral("TitleName1"), gstrTitleName1);
    picker.hand(QStringLiteral("TitleName2"), title);
    picker.hand(QStringLiteral("TitleName3"), gstrTitleName3);
    picker.hand(QStringLiteral("PickMode"), mlngListShowMode);
    // Every customer pick starts from the search the owner pick left.
    picker.hand(QStringLiteral("SelMode"), mlngOwnerSelMode);
    picker.hand(QStringLiteral("SelKey"), mstrOwnerSelKey);
    picker.show(0);
}

void FQV2XD112::openAddressPicker(int index, int firstCode) {
    mintPickerIndex = std::int16_t(index);
    // The three parts are read from neighbouring fields: button 7 passes fields 42, 43 and 44.
    postalCodeLibrary().ShowJCd(xFVehi(firstCode)->Text(), xFVehi(firstCode + 1)->Text(),
                                xFVehi(firstCode + 2)->Text());
}

// --- "same as" buttons -------------------------------------------------------------------

void FQV2XD112::xfCmdBtn1_Click(int index) {
    struct Copy {
        int target;
        int source;
    };
    // One row per button, chosen by its index. A source of -1 empties the target, as for field 40
    // in the first row. Within a row no target is also a source, so a copy never reads a field
    // that the same row has just overwritten.
    static const QList<Copy> kCopies[] = {
        // the owner as the user
        {{40, -1},
         {41, 50},
         {42, 51},
         {43, 52},
         {44, 53},
         {35, 45},
         {36, 46},
         {37, 47},
         {38, 48},
         {39, 49},
         {104, 105}},
        // the user as the owner
        {{50, 41},
         {51, 42},
         {52, 43},
         {53, 44},
         {45, 35},
         {46, 36},
         {47, 37},
         {48, 38},
         {49, 39},
         {105, 104}},
        // the place of use at the user's address
        {{57, 51}, {58, 52}, {59, 53}, {54, 47}, {55, 48}, {56, 49}, {106, 105}},
    };
    // The field that takes the focus after the copy, the first of the block just filled.
    const int firstField[] = {35, 45, 54};
    if (index < 0 || index > 2) {
        return;
    }
    // Taking the focus to the button first makes a field still being edited lose it before its
    // text is read for the copy.
    xfCmdBtn1(index)->SetFocus();
    for (const Copy& copy : kCopies[index]) {
        xFVehi(copy.target)->setText(copy.source < 0 ? QString() : xFVehi(copy.source)->Text());
    }
    xFVehi(firstField[index])->SetFocus();
}

// --- recycling fees and numeric fields ---------------------------------------------------

void FQV2XD112::xNRVehi_LostFocus(int index) {
    // Fee 0 holds the total and fees 1 to 6 are its parts, so leaving the total itself
    // recalculates nothing.
    if (index < 1 || index > 6) {
        return;
    }
    gv::ui::Num& fee = *xNRVehi(index);
    // The total is rebuilt only when this fee differs from the value put in its Tag on entry.
    // Tabbing through unchanged fees leaves the total as it stands; changing one fee from 100 to
    // 300 sums all six again.
    if (gv::vb::numberOrZero(fee.Value()) != gv::vb::cdbl(gv::vb::nz(TextToValue(fee.Tag()), 0))) {
        double total = 0;
        for (int i = 1; i <= 6; ++i) {
            total += gv::vb::numberOrZero(xNRVehi(i)->Value());
        }
        xNRVehi(0)->setValue(total);
    }
    // Runs whether or not the fee changed: the last fee leads on to the third page option.
    if (index == 6) {
        xOption1(2)->SetFocus();
    }
}

bool FQV2XD112::eraDatesAreDays() {
    // Only the date whose day has the focus: the command's button took the focus from it and
    // leaving it has just refused it. Dates elsewhere are refused by the save's own checks, each
    // naming its field.
    for (const EraDate& date : kEraDates) {
        // The focus test comes first in the condition, so the check that refuses a date runs for
        // the focused day field only. With the focus anywhere else the method returns true.
        if (ActiveControl() == xNVehi(date.year + 2) &&
            !RefuseImpossibleEraDateAtCommand(*mobjSysHelper, date.caption.toString(), Caption(),
                                              *xCVehi(date.era), *xNVehi(date.year), *xNVehi(date.year + 1),
                                              *xNVehi(date.year + 2))) {
            return false;
        }
    }
    return true;
}

void FQV2XD112::limitDateParts(int index) {
    // LimitEraDateParts takes the helper by reference, so a Change event that comes while there is
    // no helper is ignored.
    if (mobjSysHelper == nullptr) {
        return;
    }
    for (const EraDate& date : kEraDates) {
        // Only the year and month parts lead to new limits; a change to the day does not. Index 7
        // matches the date starting at field 6 and is passed on as part 1, while index 8, that
        // date's day, matches nothing.
        if (index == date.year || index == date.year + 1) {
            LimitEraDateParts(*mobjSysHelper, *xCVehi(date.era), *xNVehi(date.year), *xNVehi(date.year + 1),
                              *xNVehi(date.year + 2), index - date.year);
        }
    }
}

void FQV2XD112::xNVehi_GotFocus(int index) {
    SetOwnerUserSameAs();
    // Keeps the value on entry for fields 13 to 16 and 18, the same set that xNVehi_LostFocus
    // compares. A field added to one place needs adding to the other.
    if (index == 18 || (index >= 13 && index <= 16)) {
        xNVehi(index)->setTag(gv::vb::cstr(xNVehi(index)->Value()));
    }
}

void FQV2XD112::xNVehi_LostFocus(int index) {
    gv::ui::Num& field = *xNVehi(index);
    if (index == 18) {
        const double now = gv::vb::numberOrZero(field.Value());
        const double before = gv::vb::cdbl(gv::vb::nz(TextToValue(field.Tag()), 0));
        // A mileage equal to or above the one on entry passes without a question. With 52000 in
        // the Tag and 5200 typed, the question appears, and No puts 52000 back.
        if (now < before) {
            const gv::ui::Answer answer = gv::ui::messageBox(
                {QStringLiteral("走行距離が低く設定されます。続行しますか？"), gstrFormTitle,
                 gv::ui::MsgButtons::YesNo, gv::ui::MsgIcon::Exclamation, 1});
            if (answer == gv::ui::Answer::No) {
                field.setValue(gv::vb::clng(gv::Value(before)));
            }
        }
    }
    limitDateParts(index);
    // Both sides are turned into Currency before comparing, so tiny floating-point differences do
    // not count as an edit.
    if (index >= 13 && index <= 16 &&
        gv::Currency::fromDouble(gv::vb::numberOrZero(field.Value())) !=
            gv::Currency::fromDouble(gv::vb::cdbl(gv::vb::nz(TextToValue(field.Tag()), 0)))) {
        if (index == 13 || index == 14) {
            // A typed weight tax or premium stands instead of the one its code gives.
            gv::ui::Combo& code = *xCVehi(index == 13 ? 11 : 12);
            // VehiInfo_Collect stores a bound combo with no selection as 0, and code 0 is what
            // makes it keep the amount from field 13 or 14. Leaving the old selection would drop
            // the typed amount at the save.
            code.setListIndex(-1);
            code.setText(QString());
            field.setBackColor(kTypedColour);
        } else {
            const QStringView mode = index == 15 ? u"TVehi-InsiDaiMode" : u"TVehi-DaikoRyoMode";
            const QStringView amount = index == 15 ? u"TVehi-InsiDai" : u"TVehi-DaikoRyo";
            // A negative entry is the way back to the computed amount: it sets mode 1 and is not
            // written to the amount column. Zero or more sets mode 2, the mode in which
            // VehiInfo_Collect keeps the amount.
            if (gv::vb::numberOrZero(field.Value()) < 0) {
                mcolVehi->SetValue(mode, std::int16_t(1));
                field.setBackColor(kComputedColour);
            } else {
                mcolVehi->SetValue(mode, std::int16_t(2));
                mcolVehi->SetValue(amount, gv::vb::numberOrZero(field.Value()));
                field.setBackColor(kTypedColour);
            }
        }
        // Called before the sum below, so any amount it changes is included in the total.
        xCVehi_Change(10);
        double total = 0;
        // Field 21 is the sum of these six. Field 18 is left out because it holds the mileage.
        for (int i : {13, 14, 15, 16, 17, 20}) {
            total += gv::vb::numberOrZero(xNVehi(i)->Value());
        }
        xNVehi(21)->setValue(total);
    }
    // Only these exit codes send the focus to a page option; any other way of leaving keeps the
    // focus where the user took it.
    const int exitCode = field.ExitCode();
    if (index == 0 && exitCode == 1) {
        xOption1(0)->SetFocus();
    } else if (index == 16 && (exitCode == 2 || exitCode == 5)) {
        xOption1(1)->SetFocus();
    }
}

// --- page options --------------------------------------------------------------------------

void FQV2XD112::selectPanel(int index) {
    // Lets waiting events finish before the panels are moved and hidden.
    gv::ui::Env::get().doEvents();
    for (gv::ui::Frame* panel : Panel_Frame.all()) {
        panel->setVisible(false);
    }
    // The detail pages hide these three blocks, so they are shown again on each call and page 0
    // always finds them visible.
    for (int block : {0, 1, 2}) {
        Frame3(block)->setVisible(true);
    }
    gv::ui::Frame& panel = *Panel_Frame(index);
    panel.setLeft(15);
    panel.setWidth(15195);
    if (index == 0) {
        // Both layouts end at almost the same lower edge: 7155 + 1935 = 9090 here and 4600 + 4500
        // = 9100 for the detail pages. A change to one top or height needs the matching change in
        // the other values.
        panel.setTop(7155);
        panel.setHeight(1935);
        Frame3(3)->setTop(6225);
        Picture1()->setHeight(6690);
    } else {
        // The detail pages take the room of the owner, user and place-of-use blocks.
        panel.setTop(4600);
        panel.setHeight(4500);
        for (int block : {0, 1, 2}) {
            Frame3(block)->setVisible(false);
        }
        Frame3(3)->setTop(3550);
        Picture1()->setHeight(4110);
    }
    // The panel must be visible before the code below can give the focus to a control on it.
    panel.setVisible(true);
    switch (index) {
        case 0:
            // Focus is set only where the container is enabled. Page 0 tests Picture1, because its
            // first fields are not on the panel, while the other pages test the panel itself.
            if (!Picture1()->Enabled()) {
                return;
            }
            Picture1()->setVisible(true);
            if (mlngShowMode == 2) {
                xFVehi(0)->SetFocus();
            } else {
                xNVehi(0)->SetFocus();
            }
            break;
        case 1:
            if (panel.Enabled()) {
                xCVehi(16)->SetFocus();
            }
            break;
        default:
            if (panel.Enabled()) {
                xFVehi(103)->SetFocus();
            }
            break;
    }
}

void FQV2XD112::xOption1_KeyDown(int index, Event& event) {
    // Enter steps from option 0 to 1 and from 1 to 2. On the last option the key is left
    // untouched.
    if (event.keyCode == gv::ui::VkReturn && (index == 0 || index == 1)) {
        event.keyCode = 0;
        xOption1(index + 1)->SetFocus();
    }
}

}  // namespace garavio::vehicle_info
