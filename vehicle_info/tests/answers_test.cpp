// The field buttons and what comes back: the vehicle library's pickers, the customer and address
// pickers, and the libraries the form hands off to, whose close with 1 runs up the chain.
#include <gtest/gtest.h>

#include <QPointer>

#include "outside/outside_libraries.h"
#include "outside/testing/scoped_entry_class.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/values/vb.h"
#include "vehicle_info/fqv2xd112.h"
#include "vehicle_info/mqv2xd112.h"
#include "vehicle_info/tests/vehicle_fixture.h"
#include "vehicle_library/cqv2ccmnvehi.h"
#include "vehicle_library/pickers/picker_module.h"

namespace garavio::vehicle_info {
namespace {

using gv::outside::test::ScopedEntryClass;
using testing::chosenCode;
using testing::VehicleFixture;

using testing::Recording;

// Keeps the three code fields the form passes to ShowJCd, so a test can compare them with the
// fields on screen. Both lookups return false and leave their output strings as they are, so in
// these tests an address can reach the form only through the JCdSelect signal a test emits.
class RecordingAddresses : public Recording<gv::outside::PostalCodeLibrary> {
  public:
    bool ShowJCd(const QString& c1, const QString& c2, const QString& c3) override {
        shownWith = {c1, c2, c3};
        return true;
    }
    bool GetJCdAddress(const QString&, const QString&, const QString&, QString&) override { return false; }
    bool ZipToAddress(const QString&, QString&, QString&) override { return false; }
    QStringList shownWith;
};

// Registers a recording fake under a library's name for the test; last is the one made last.
template <class Fake>
struct FakeLibrary {
    // The registered factory captures this and writes to last and made each time the form asks for
    // the library, so the object has to stay where it was built. scope is declared after both
    // members, which means it is destroyed before them and the factory goes while they are still
    // alive.
    explicit FakeLibrary(const QString& name)
        : scope(name, [this] {
              auto* fake = new Fake();
              last = fake;
              ++made;
              return std::unique_ptr<QObject>(fake);
          }) {}
    // The caller of the factory owns the fake; this only watches it. When the form lets the
    // library go and the fake is deleted, the QPointer turns null instead of dangling.
    QPointer<Fake> last;
    int made = 0;
    ScopedEntryClass scope;
};

class VehicleAnswers : public ::testing::Test {
  protected:
    // Sets form as well as returning it; text() and pickNothing() dereference form, so a test
    // calls this or assigns form itself first. Number 0 opens the form without a vehicle.
    FQV2XD112* edit(double vehicle) { return form = fixture.openForEditing(vehicle); }
    QString text(int field) const { return form->xFVehi(field)->Text(); }
    // Clicks a field button and closes the vehicle library's picker it opened, choosing nothing.
    void pickNothing(int button) {
        // The picker stays open when the click returns, which is why it can be found as the active
        // form and unloaded here. The values handed to it are read afterwards from the vehicle
        // library's globals, which outlive the picker. A failed ASSERT leaves only this helper,
        // and the calling test runs on.
        fixture.env.click(form->xfCmdBtn(button));
        gv::ui::Form* picker = gv::ui::Form::active();
        ASSERT_NE(picker, form);
        ASSERT_NE(picker, nullptr);
        picker->unload();
    }

    VehicleFixture fixture;
    FQV2XD112* form = nullptr;
};

// Checks what a press hands over, not what comes back. The fields' tags, not their texts, carry
// the codes, so each row writes tags, presses the button and reads the globals the press has set.
TEST_F(VehicleAnswers, FieldButtonsHandThePickersTheFieldsValues) {
    edit(1);
    struct Case {
        int button;
        QString makerTag, modelTag;
        int maker, model;
    };
    // The model tag has the form "maker,model" and only the part after the comma is the model:
    // "12,345" gives 345. An empty tag gives 0, and so does "7", which has no comma.
    const Case cases[] = {{2, "12", "12,345", 12, 345}, {2, "3", "", 3, 0}, {2, "3", "7", 3, 0}};
    for (const Case& c : cases) {
        form->xFVehi(5)->setTag(c.makerTag);
        form->xFVehi(19)->setTag(c.modelTag);
        pickNothing(c.button);
        EXPECT_EQ(vehicle::glngCurMakerCd, c.maker) << c.modelTag.toStdString();
        EXPECT_EQ(vehicle::glngCurPetNmCd, c.model) << c.modelTag.toStdString();
        // The button has to be usable again once its picker has closed without a choice.
        EXPECT_TRUE(form->xfCmdBtn(c.button)->Enabled());
    }
    // The body shape: the use when one is chosen, and the shape held.
    form->xFVehi(4)->setTag(QStringLiteral("11"));
    pickNothing(1);
    EXPECT_EQ(vehicle::glngCurYoutoCd, 1);
    EXPECT_EQ(vehicle::glngCurBShapeCd, 11);
    form->xCVehi(3)->setListIndex(-1);
    // With no use selected in the combo the press must write 0 itself. Starting from 99 shows that
    // it does, instead of leaving whatever an earlier press stored.
    vehicle::glngCurYoutoCd = 99;
    pickNothing(1);
    EXPECT_EQ(vehicle::glngCurYoutoCd, 0);
    EXPECT_EQ(vehicle::glngCurBShapeCd, 11);
}

// The library's signals are emitted directly, without opening a picker first. The first argument,
// or the first element of the owner array, says whether something was chosen; when it says no, the
// fields and the record stay as they were.
TEST_F(VehicleAnswers, TheVehicleLibrarysPickersAnswerIntoTheirFields) {
    edit(1);
    CQV2CCMNVEHI& library = *form->vehicleLibrary();
    emit library.MakerSelect(true, 2, QStringLiteral("日産"), 2, 201, QStringLiteral("ﾉｰﾄ"),
                             QStringLiteral("ノート"));
    // Tag and text are compared as one string: "2日産" is tag 2 followed by the name. The model's
    // tag joins both codes, here 2 and 201 to "2,201", the same form the model picker is handed.
    EXPECT_EQ(form->xFVehi(5)->Tag() + text(5), QStringLiteral("2日産"));
    EXPECT_EQ(form->xFVehi(19)->Tag() + text(19), QStringLiteral("2,201ノート"));
    emit library.MakerSelect(true, 2, QStringLiteral("日産"), QString(), 201, QString(),
                             QStringLiteral("広い名"));
    // With the fourth argument empty the model's tag is emptied even though the code 201 came
    // along, while the name is still shown. A name without a tag therefore stands for no coded
    // model.
    EXPECT_EQ(form->xFVehi(19)->Tag(), QString());
    EXPECT_EQ(text(19), QStringLiteral("広い名"));
    emit library.MakerSelect(false, 3, QStringLiteral("ホンダ"), 3, 301, QString(), QString());
    EXPECT_EQ(text(5), QStringLiteral("日産"));

    emit library.BShapeSelect(true, 1, QStringLiteral("箱型"));
    EXPECT_EQ(form->xFVehi(4)->Tag() + text(4), QStringLiteral("1箱型"));
    // The shape goes into the vehicle record as soon as it is picked, without waiting for the form
    // to be gathered.
    EXPECT_EQ(gv::vb::cstr(form->vehicle()->GetValue(u"TVehi-BodyKeijyo")), QStringLiteral("1"));
    emit library.SikyokuSelect(true, 302, QStringLiteral("練馬"));
    EXPECT_EQ(form->xFVehi(0)->Tag() + text(0), QStringLiteral("302練馬"));
    emit library.TensuSelect(false, 7);
    EXPECT_NE(gv::vb::cstr(form->vehicle()->GetValue(u"TVehi-ETC")), QStringLiteral("7"));
    emit library.TensuSelect(true, 7);
    EXPECT_EQ(gv::vb::cstr(form->vehicle()->GetValue(u"TVehi-ETC")), QStringLiteral("7"));
    EXPECT_EQ(form->xCmdBtn1(0)->BackColor(), 0xFAE4D2u);

    // The owner array: its numbers without leading zeros, 0 as nothing; not chosen: nothing.
    const QVariantList owner{1,
                             QStringLiteral("100101"),
                             QStringLiteral("007"),
                             0,
                             QStringLiteral("0120"),
                             13,
                             QStringLiteral("ｵｰﾅｰ"),
                             QStringLiteral("所有者"),
                             QStringLiteral("住所1"),
                             QStringLiteral("住所2"),
                             QStringLiteral("住所3"),
                             QStringLiteral("04")};
    emit library.OwnerSelect(owner);
    // Element k + 1 of the owner array belongs in fields[k], since element 0 is the chosen flag.
    // The field numbers do not follow the array: the kana goes to 36 before the name goes to 35,
    // and the last element, "04", goes back to 38 and is shown as "4".
    const int fields[] = {40, 41, 42, 43, 44, 36, 35, 37, 39, 104, 38};
    const QStringList shown{"100101", "7", "", "120", "13", "ｵｰﾅｰ", "所有者", "住所1", "住所2", "住所3", "4"};
    for (int k = 0; k < 11; ++k) {
        EXPECT_EQ(text(fields[k]), shown[k]) << fields[k];
    }
    // The name is changed together with the flag, because sending the same owner again would look
    // the same whether it was ignored or taken.
    QVariantList notChosen = owner;
    notChosen[0] = 0;
    notChosen[7] = QStringLiteral("別人");
    emit library.OwnerSelect(notChosen);
    EXPECT_EQ(text(35), QStringLiteral("所有者"));

    // The engraving goes to the field whose button opened the picker, and nowhere once another
    // field button was pressed.
    FakeLibrary<Recording<gv::outside::CustomerPickerLibrary>> customers(QStringLiteral("QV2XD101"));
    // The signal does not say which field it is for, so the form has to remember the button: 3
    // leads to field 20 and 4 to field 32.
    pickNothing(3);
    emit library.DakokuSelect(true, QStringLiteral("ABC-123"));
    EXPECT_EQ(text(20), QStringLiteral("ABC-123"));
    pickNothing(4);
    emit library.DakokuSelect(true, QStringLiteral("2ZR"));
    EXPECT_EQ(text(32), QStringLiteral("2ZR"));
    pickNothing(3);
    // Button 6 opens the customer picker, for which the fake is registered above. The press makes
    // the form forget button 3, so the late "XYZ" is dropped and the two fields still read
    // "ABC-123" and "2ZR".
    fixture.env.click(form->xfCmdBtn(6));
    emit library.DakokuSelect(true, QStringLiteral("XYZ"));
    EXPECT_EQ(text(20) + text(32), QStringLiteral("ABC-1232ZR"));
}

// The signal carries a status and no data. The form takes the values from the vehicle record, so
// the test writes them there before it emits. Statuses 1 and 2 fill the fields; 0, 3 and -1 leave
// the type text alone and only move the focus on to field 33.
TEST_F(VehicleAnswers, ATypeDesignationLookedUpFillsTheSpecificationAndItsTaxCodes) {
    edit(1);
    CQV2CCMNVEHI& library = *form->vehicleLibrary();
    form->vehicle()->SetValue(u"TVehi-Katasiki", QStringLiteral("CJG-ABC1"));
    form->vehicle()->SetValue(u"TVehi-FuelCost", 999);
    for (std::int32_t status : {0, 3, -1}) {
        // Each round starts from field 20, so that the move to field 33 is seen for every status
        // and not left over from the round before.
        form->xFVehi(20)->SetFocus();
        emit library.SettingRuikataData(status);
        EXPECT_EQ(form->ActiveControl(), form->xFVehi(33)) << status;
        EXPECT_EQ(text(31), QStringLiteral("DAA-ZVW30"));
    }
    emit library.SettingRuikataData(2);
    EXPECT_EQ(text(31), QStringLiteral("CJG-ABC1"));
    EXPECT_EQ(chosenCode(*form, 19), 120);
    EXPECT_EQ(chosenCode(*form, 20), 1);
    // The record holds 999, for which the combo has no item, so the level shown is 310. Further
    // down 330 does have an item and is selected as it stands.
    EXPECT_EQ(chosenCode(*form, 21), 310);  // not the record's: no such level
    // The loop above left the focus on field 33, so a successful lookup moves it back to field 20.
    EXPECT_EQ(form->ActiveControl(), form->xFVehi(20));
    form->vehicle()->SetValue(u"TVehi-Katasiki", QStringLiteral("XBZ-ABC1"));
    form->vehicle()->SetValue(u"TVehi-FuelCost", 330);
    emit library.SettingRuikataData(1);
    EXPECT_EQ(chosenCode(*form, 19), 0);  // no item of the letter X: "認定なし"
    EXPECT_EQ(chosenCode(*form, 21), 330);
}

// Four buttons share one picker library, and its answer does not name the button. The form must
// keep which one was pressed and choose the target fields by it when TerminateForm arrives.
TEST_F(VehicleAnswers, TheCustomerPickerAnswersByTheButtonThatOpenedIt) {
    FakeLibrary<Recording<gv::outside::CustomerPickerLibrary>> customers(QStringLiteral("QV2XD101"));
    edit(1);
    gstrTitleName1 = QStringLiteral("本店 ");
    gstrTitleName3 = QStringLiteral("Garavio");
    struct Case {
        int button;
        QString title;
        double chosen;
        QString name;
        std::int32_t mode;
        QString key;
        QString handedMode;  // the search handed: always the owner pick's
    };
    // The order of the rows matters. The first press hands an empty search; its answer stores mode
    // 1 and key "ｼﾞｮﾝ" as the owner's search, and all later presses hand exactly that. The answers
    // to 8, 11 and 12 are stored as the user's search, so they do not change what is handed next.
    const Case cases[] = {
        {6, "所有者選択／得意先情報 - ", 1003, "John O'Brien", 1, "ｼﾞｮﾝ", "SelMode=0|SelKey="},
        {8, "使用者選択／得意先情報 - ", 1004, "鈴木 花子", 2, "1004", "SelMode=1|SelKey=ｼﾞｮﾝ"},
        {11, "得意先選択／得意先情報 - ", 1002, "", 0, "株式", "SelMode=1|SelKey=ｼﾞｮﾝ"},
        {12, "請求得意先選択／得意先情報 - ", 1003, "John O'Brien", 2, "x", "SelMode=1|SelKey=ｼﾞｮﾝ"},
        {6, "所有者選択／得意先情報 - ", 0, "", 3, "none", "SelMode=1|SelKey=ｼﾞｮﾝ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // A branch code the form does not have, so that the check after the close shows the form
        // putting its own back.
        glngBCODE = 77;
        fixture.env.click(form->xfCmdBtn(c.button));
        ASSERT_NE(customers.last, nullptr);
        EXPECT_EQ(customers.last->handed.join(u'|'),
                  QStringLiteral("OwnerForm=form|TitleName1=本店 |TitleName2=") + c.title +
                      QStringLiteral("|TitleName3=Garavio|PickMode=2|") + c.handedMode);
        EXPECT_EQ(customers.last->shows, 1);
        // Buttons 11 and 12 move the focus to field 61 at the press, before an answer is there.
        if (c.button >= 11) {
            EXPECT_EQ(form->ActiveControl(), form->xFVehi(61));
        }
        // The leading 0 is an ordinary close, one that does not run up the chain. The form lets
        // the library go during this call, so customers.last should not be used after it.
        emit customers.last->TerminateForm(0, c.chosen, c.name, c.mode, c.key);
        EXPECT_EQ(glngBCODE, form->branchCode());
        EXPECT_FALSE(form->holdsLibrary(QStringLiteral("QV2XD101")));
        switch (c.button) {
            case 6:
                EXPECT_EQ(form->ownerSelMode(), c.mode);
                EXPECT_EQ(form->ownerSelKey(), c.key);
                if (c.chosen != 0) {
                    EXPECT_EQ(text(41), QStringLiteral("1003"));
                    EXPECT_EQ(text(35), QStringLiteral("John O'Brien"));
                    // The signal brings no address. The form has to find it by the customer
                    // number.
                    EXPECT_EQ(text(37), QStringLiteral("東京都練馬区北町"));
                } else {
                    EXPECT_EQ(text(41), QStringLiteral("1003"));  // number 0: mode and key only
                }
                break;
            case 8:
                EXPECT_EQ(text(50), QStringLiteral("1004"));
                EXPECT_EQ(text(45), QStringLiteral("鈴木 花子"));
                break;
            case 11:
                // The name in this row's signal is empty, yet the field shows one, so the form
                // gets it by the number 1002. Number and name are joined with "※".
                EXPECT_EQ(text(60), QStringLiteral("1002※株式会社 東品川運送総務部"));
                break;
            default:
                EXPECT_EQ(text(61), QStringLiteral("1003※John O'Brien"));
                // The text is for display; the tag holds the bare number, which is what
                // VehiInfo_Collect reads for the billing customer.
                EXPECT_EQ(form->xFVehi(61)->Tag(), QStringLiteral("1003"));
                EXPECT_EQ(form->xFVehi(61)->BackColor(), 0xFAE4D2u);
                EXPECT_EQ(form->xfCmdBtn(12)->Tag(), QString());
                EXPECT_EQ(form->seikyuUserNo(), 1003);
                break;
        }
        if (c.button != 6) {
            EXPECT_EQ(form->userSelMode(), c.mode);
            EXPECT_EQ(form->userSelKey(), c.key);
        }
    }
    // The library is released at each close, so five presses make five fakes. That is also why
    // shows is 1 every time.
    EXPECT_EQ(customers.made, 5);
}

// Buttons 7, 9 and 10 serve three address blocks through one picker that is kept between presses.
// JCdSelect does not say which block it means, so the answer has to follow the latest press.
TEST_F(VehicleAnswers, TheAddressPickerAnswersIntoTheBlockOfItsButton) {
    FakeLibrary<RecordingAddresses> addresses(QStringLiteral("QV2CZIP"));
    edit(1);
    struct Case {
        int button;
        int line1, tyome, line2, line3, firstCode;
    };
    // firstCode is the first of three neighbouring code fields, for example 42, 43 and 44. The
    // address lines are not neighbours, so each row names them one by one.
    const Case cases[] = {{7, 37, 38, 39, 104, 42}, {9, 47, 48, 49, 105, 51}, {10, 54, 55, 56, 106, 57}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        form->xFVehi(c.firstCode)->setText(QStringLiteral("11"));
        fixture.env.click(form->xfCmdBtn(c.button));
        ASSERT_NE(addresses.last, nullptr);
        EXPECT_EQ(addresses.last->shownWith,
                  (QStringList{"11", text(c.firstCode + 1), text(c.firstCode + 2)}));
        // All four lines get a text beforehand. It must survive the answer with false, and after
        // the answer with true the lines that are not needed must be empty, not merely untouched.
        for (int line : {c.line1, c.tyome, c.line2, c.line3}) {
            form->xFVehi(line)->setText(QStringLiteral("前"));
        }
        emit addresses.last->JCdSelect(false, "13", "120", "2", "東京都", "練馬区", "豊玉北", "176-0012");
        EXPECT_EQ(text(c.line1), QStringLiteral("前"));
        emit addresses.last->JCdSelect(true, "13", "120", "2", "東京都", "練馬区", "豊玉北", "176-0012");
        EXPECT_EQ(text(c.line1), QStringLiteral("東京都練馬区豊玉北"));
        EXPECT_EQ(text(c.tyome) + text(c.line2) + text(c.line3), QString());
        EXPECT_EQ(text(c.firstCode) + text(c.firstCode + 1) + text(c.firstCode + 2),
                  QStringLiteral("131202"));
        // A joined address longer than the first line: the rest on the second.
        emit addresses.last->JCdSelect(true, "13", "120", "9", "東京都", "練馬区",
                                       "とても長い町名のある住所一丁目", "");
        // The joined address has 21 characters. The first line takes 20 of them, up to "丁", and
        // the last one, "目", moves to the second line.
        EXPECT_EQ(text(c.line1), QStringLiteral("東京都練馬区とても長い町名のある住所一丁"));
        EXPECT_EQ(text(c.line2), QStringLiteral("目"));
        // The picker stays held for the next press.
        EXPECT_TRUE(form->holdsLibrary(QStringLiteral("QV2CZIP")));
    }
    EXPECT_EQ(addresses.made, 1);
}

// A status of 0 brings control back to this form, and the library decides how: whether the branch
// and customer codes are put back, whether the form is shown and where the focus goes. A status of
// 1 closes this form too, except from QV2XD12SL.
TEST_F(VehicleAnswers, ALibrarysCloseShowsTheFormAgainOrRunsUpTheChain) {
    FakeLibrary<Recording<gv::outside::HandOffLibrary>> handOff(QStringLiteral("QV2XD102"));
    form = fixture.open(1, 1);  // viewing: the close asks nothing
    struct Case {
        QString library;
        bool restores;
        bool shows;
    };
    const Case cases[] = {{"QV2BKRUN", false, false}, {"QV2XD102", true, true},   {"QV2XD10J", true, true},
                          {"QV2XD10R", true, false},  {"QV2XD11L", true, false},  {"QV2XD121", true, true},
                          {"QV2XD122", true, true},   {"QV2XD601", false, true},  {"QV2XD602", false, true},
                          {"QV2XDP71", false, true},  {"QV2XD12SL", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.library.toStdString());
        // In the row for QV2XD102 this registration covers the outer one of the same name. The end
        // of the test relies on the outer one being in force again after the loop, since it reads
        // handOff.last.
        FakeLibrary<Recording<gv::outside::HandOffLibrary>> fake(c.library);
        form->openHandOff(c.library);
        ASSERT_TRUE(form->holdsLibrary(c.library));
        // The form is hidden and both codes are set to odd values first, so that whatever is found
        // after the close was done by the close.
        form->hide();
        glngBCODE = 77;
        glngTCODE = 88;
        form->xCmdBtn(1)->SetFocus();
        ASSERT_EQ(form->ActiveControl(), form->xCmdBtn(1));
        emit fake.last->TerminateForm(0);
        // Restored means both: the branch code is the form's own again and glngTCODE is 0.
        EXPECT_EQ(glngBCODE == form->branchCode() && glngTCODE == 0, c.restores);
        EXPECT_EQ(form->isShown(), c.shows);
        EXPECT_FALSE(form->holdsLibrary(c.library));
        // Only QV2XD11L moves the focus to button 11, which is why the focus was put on button 1
        // before the close.
        EXPECT_EQ(form->ActiveControl() == form->xCmdBtn(11), c.library == QStringLiteral("QV2XD11L"));
        // Some rows leave the form hidden, and the next one opens its library from a visible form
        // again.
        form->show();
    }
    // The program after a save reports a status, never a close of the chain.
    {
        FakeLibrary<Recording<gv::outside::HandOffLibrary>> fake(QStringLiteral("QV2XD12SL"));
        form->openHandOff(QStringLiteral("QV2XD12SL"));
        emit fake.last->TerminateForm(1);
        EXPECT_FALSE(form->holdsLibrary(QStringLiteral("QV2XD12SL")));
        // A close would only happen once the timer has run, so time has to pass before isLoaded()
        // proves anything.
        fixture.env.advance(600);
        EXPECT_TRUE(form->isLoaded());
    }
    // 1 from the far end: this form closes through its timer and hands 1 on to its caller.
    form->openHandOff(QStringLiteral("QV2XD102"));
    emit handOff.last->TerminateForm(1);
    // Nothing may be reported yet: the form is still inside the library's signal and leaves the
    // closing to its timer.
    EXPECT_TRUE(fixture.terminated.isEmpty());
    fixture.env.advance(600);
    EXPECT_EQ(fixture.terminated, QList<std::int32_t>{1});
}

// The same list is opened in two modes, and only mode 3 loads the vehicle picked.
TEST_F(VehicleAnswers, TheDeletedVehicleListLoadsTheVehicleChosen) {
    FakeLibrary<Recording<gv::outside::VehiclePickerLibrary>> list(QStringLiteral("QV2XD111"));
    edit(0);
    struct Case {
        std::int32_t listMode;
        double chosen;
        double vehicleAfter;
    };
    // Vehicle 8 is ignored in mode 1, and number 0 loads nothing in mode 3. The loading row has to
    // be last, because the vehicle stays on the form and the others expect number 0.
    const Case cases[] = {{1, 8, 0}, {3, 0, 0}, {3, 8, 8}};
    for (const Case& c : cases) {
        form->openVehicleList(c.listMode);
        form->hide();
        emit list.last->TerminateForm(0, 1002, c.chosen, 0, QString());
        EXPECT_EQ(form->vehiNo(), c.vehicleAfter);
        EXPECT_TRUE(form->isShown());
        EXPECT_FALSE(form->holdsLibrary(QStringLiteral("QV2XD111")));
    }
    // After the load the form is in mode 1 with the vehicle's data, and the focus is on button 0,
    // ready to register it.
    EXPECT_EQ(form->screenMode(), 1);
    EXPECT_EQ(text(20), QStringLiteral("TRH200-0111222"));
    EXPECT_EQ(form->ActiveControl(), form->xCmdBtn(0));
    EXPECT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("登録"));
}

// One library closes through two signals, and the same number means different things in them: 1
// from Terminate122ADDForm closes this form as well, while 1 from Terminate122AForm only releases
// the library and leaves the form hidden.
TEST_F(VehicleAnswers, ThePendingWorkScreensClose) {
    FakeLibrary<Recording<gv::outside::PendingWorkLibrary>> pending(QStringLiteral("QV2XD122A"));
    form = fixture.open(1, 1);
    struct Case {
        bool marking;
        std::int32_t next;
        bool shows;
    };
    const Case cases[] = {{true, 0, true}, {true, 2, false}, {false, 1, false}, {false, 0, false}};
    for (const Case& c : cases) {
        form->openPendingWork();
        form->hide();
        if (c.marking) {
            emit pending.last->Terminate122ADDForm(c.next, 0);
        } else {
            emit pending.last->Terminate122AForm(c.next, 0);
        }
        EXPECT_EQ(form->isShown(), c.shows) << c.marking << c.next;
        EXPECT_FALSE(form->holdsLibrary(QStringLiteral("QV2XD122A")));
        form->show();
    }
    // Gives a close started by one of the four rows the time to come through, so the empty list
    // shows that none was.
    fixture.env.advance(600);
    EXPECT_TRUE(fixture.terminated.isEmpty());
    form->openPendingWork();
    emit pending.last->Terminate122ADDForm(1, 0);
    EXPECT_FALSE(form->holdsLibrary(QStringLiteral("QV2XD122A")));
    fixture.env.advance(600);
    EXPECT_EQ(fixture.terminated, QList<std::int32_t>{1});
}

// A click changes caption, visible frame, focus and TVehi-ChildFlg together. The flag matters
// beyond the screen: VehiInfo_Collect stores the seats of the layout it names and sets the other
// layout's to 0.
TEST_F(VehicleAnswers, TheSeatsCheckBoxSwitchesBetweenAdultsAndInfants) {
    edit(1);
    fixture.env.click(form->xCheck1(0));
    EXPECT_EQ(form->xCheck1(0)->Caption(), QStringLiteral("幼児"));
    EXPECT_FALSE(form->Frame2(0)->Visible());
    EXPECT_TRUE(form->Frame2(1)->Visible());
    EXPECT_EQ(form->ActiveControl(), form->xFVehi(6));
    EXPECT_EQ(gv::vb::cstr(form->vehicle()->GetValue(u"TVehi-ChildFlg")), QStringLiteral("1"));
    fixture.env.click(form->xCheck1(0));
    EXPECT_EQ(form->xCheck1(0)->Caption(), QStringLiteral("乗車"));
    EXPECT_TRUE(form->Frame2(0)->Visible());
    EXPECT_EQ(form->ActiveControl(), form->xFVehi(8));
    EXPECT_EQ(gv::vb::cstr(form->vehicle()->GetValue(u"TVehi-ChildFlg")), QStringLiteral("0"));
}

}  // namespace
}  // namespace garavio::vehicle_info
