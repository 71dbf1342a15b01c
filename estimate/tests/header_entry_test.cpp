// The estimate header as a salesperson fills it: the buttons that open pickers, libraries and
// dialogs with what they are handed, the answers that come back into the fields and records,
// the navigation grid's rows taken over, the era combos, the branch switch and the typed fields.
#include <gtest/gtest.h>

#include <set>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>

#include "estimate/estimate_dialogs.h"
#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/tests/estimate_fixture.h"
#include "estimate/tests/read_back.h"
#include "outside/fqv2xd102.h"
#include "outside/outside_entry.h"
#include "outside/outside_libraries.h"
#include "platform/browser/testing/fake_browser.h"
#include "platform/settings/install_root.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/env.h"
#include "platform/ui/field.h"
#include "platform/ui/grid.h"
#include "platform/ui/kana.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"
#include "platform/ui/mask_field.h"
#include "platform/ui/num.h"
#include "platform/ui/text_box.h"
#include "platform/values/sjis.h"
#include "platform/values/vb.h"
#include "vehicle_library/cqv2ccmnvehi.h"
#include "vehicle_library/pickers/picker_module.h"

namespace garavio::estimate {
namespace {

using testing::numberOf;
using testing::textOf;

using gv::outside::HandedValue;
using gv::outside::OutsideEntry;

// Lets the library objects released by an answer go.
void releasePending() {
    // A deleteLater waits for an event loop, and a test body does not return to one. The null
    // receiver delivers the pending deletions of all objects, so a pointer checked afterwards
    // shows whether its library really went.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Detail dialogs as plain forms for the length of a test: what each opening made, owned by
// whom, and how often the estimate took an unloaded dialog back.
class ScriptedDialogs {
  public:
    // The factory registered before is kept under the same position as its name, which the
    // destructor relies on to put each one back. The new factories capture this object, so it has
    // to live as long as the estimate may open one of these dialogs.
    explicit ScriptedDialogs(const QStringList& names) : names_(names) {
        for (const QString& name : names) {
            previous_ << estimateDialog(name);
            registerEstimateDialog(name, {[this, name] {
                                       auto* form = new gv::ui::Form(name);
                                       opened << form;
                                       form->on(gv::ui::Ev::Unload,
                                                [this, name](gv::ui::Event&) { unloaded << name; });
                                       return form;
                                   }});
        }
    }
    ~ScriptedDialogs() {
        for (qsizetype i = 0; i < names_.size(); ++i) {
            registerEstimateDialog(names_[i], previous_[i]);
        }
        // The list holds QPointers, so a dialog that was already deleted reads as null here and is
        // passed over; one still open is unloaded while the unloaded list its handler writes to
        // still exists.
        for (gv::ui::Form* form : opened) {
            if (form != nullptr && form->isLoaded()) {
                form->unload();
            }
        }
    }
    QStringList openedNames() const {
        QStringList names;
        for (gv::ui::Form* form : opened) {
            // A deleted dialog keeps its place in the list, so positions still match the order of
            // opening.
            names << (form == nullptr ? QStringLiteral("(gone)") : form->name());
        }
        return names;
    }

    QList<QPointer<gv::ui::Form>> opened;
    QStringList unloaded;

  private:
    QStringList names_;
    QList<EstimateDialog> previous_;
};

// Each test gets its own fixture, and form is the estimate opened last through open. The helper
// focused reads that pointer, so a test opens an estimate before it asks for the focus.
class EstimateHeaderEntry : public ::testing::Test {
  protected:
    FQV2VSEO01& open(double orderNo = 1) { return *(form = fixture.openClean(1, orderNo)); }
    // The cast is to a reference, so a library that is not an OutsideEntry throws and ends the
    // test instead of giving an empty list that could pass for "nothing was handed".
    QList<HandedValue> handed(QObject* library) const {
        return dynamic_cast<OutsideEntry&>(*library).handed();
    }
    // Gives the name with the index, as in xFVS(14); a control that stands alone shows as index
    // -1, as vsUserNavi(-1) does, and no focus at all gives an empty string.
    QString focused() const {
        const gv::ui::Control* control = form->ActiveControl();
        return control == nullptr ? QString()
                                  : control->name() + u'(' + QString::number(control->index()) + u')';
    }

    testing::EstimateFixture fixture;
    FQV2VSEO01* form = nullptr;
};

// Every field switches the input method by what it takes: the grade, the plate's kana, the
// customer's name and address, the bank and the wishes open it; codes, numbers, dates and the
// lists of codes close it, as the focus comes to them.
TEST_F(EstimateHeaderEntry, EachFieldSwitchesTheInputMethodByWhatItTakes) {
    // Mode 1 of the table opens order 1 and presses 編集, so the fields are looked at while the
    // estimate is in correction.
    form = fixture.openIn(testing::EstimateFixture::kModes[1]);
    ASSERT_NE(form, nullptr);
    const gv::ui::Env& env = gv::ui::Env::get();
    // The indexes of the text fields that must report mode 4. A field outside this set must report
    // 2, so a new Japanese field has to be added here as well.
    const std::set<int> japanese = {2, 10, 14, 15, 17, 18, 19, 20};
    for (gv::ui::Field* field : form->xFVS.all()) {
        EXPECT_EQ(env.imeMode(field), japanese.contains(field->index()) ? 4 : 2) << field->index();
    }
    EXPECT_EQ(env.imeMode(form->xText1()), 4);
    for (gv::ui::Control* closed : form->controls()) {
        if (closed->name() == QStringLiteral("xNVS") || closed->name() == QStringLiteral("xNDate") ||
            closed->name() == QStringLiteral("xTel1") || closed->name() == QStringLiteral("xZip1")) {
            EXPECT_EQ(env.imeMode(closed), 2) << closed->name().toStdString() << closed->index();
        }
    }
    const struct {
        gv::ui::Control* control;
        const char* call;
    } walk[] = {{form->xFVS(14), "Activate"},
                {form->xNVS(0), "Deactivate"},
                {form->xFVS(15), "Activate"},
                {form->xFVS(4), "Deactivate"}};
    // The walk goes back and forth between fields that open and fields that close the input
    // method, so each step has to switch it. The calls are cleared before the move, and the last
    // one counts because it is the state the new field is left in.
    for (const auto& step : walk) {
        fixture.env.clearInputMethodCalls();
        step.control->SetFocus();
        ASSERT_EQ(form->ActiveControl(), step.control)
            << step.control->name().toStdString() << step.control->index();
        ASSERT_FALSE(fixture.env.inputMethodCalls().isEmpty()) << step.control->index();
        EXPECT_EQ(fixture.env.inputMethodCalls().last(), QLatin1String(step.call)) << step.control->index();
    }
}

// --- dialogs and the lower row ---------------------------------------------------------------

TEST_F(EstimateHeaderEntry, DialogButtonsOpenTheirDialogOwnedByTheFormAndGatherFirstWhereAsked) {
    // The five dialogs named here are replaced by plain forms, so this test sees the opening, the
    // owner and the gathering without their contents. FQV2VSEO05 is not in the list and opens as
    // the real dialog further down.
    ScriptedDialogs dialogs({QStringLiteral("FQV2VSEO07"), QStringLiteral("FQV2VSEO09"),
                             QStringLiteral("FQV2VSEO12"), QStringLiteral("FQV2VSEO02"),
                             QStringLiteral("FQV2VSEO13")});
    open();
    struct Case {
        bool lowerRow;
        int button;
        QString dialog;  // "" when nothing opens yet
        bool gathers;
    };
    // The first member picks the button row: true presses xCmdBtn1, false presses xVSCmd, so
    // button 4 stands here twice with different results.
    const QList<Case> cases{
        {true, 1, QStringLiteral("FQV2VSEO07"), false},
        {true, 2, QString(), false},
        {true, 3, QStringLiteral("FQV2VSEO09"), true},
        {true, 4, QString(), false},
        {true, 6, QStringLiteral("FQV2VSEO12"), true},
        {false, 4, QStringLiteral("FQV2VSEO02"), false},
        {false, 5, QString(), false},
        {false, 14, QString(), false},
        {false, 15, QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.lowerRow).arg(c.button).toStdString());
        const qsizetype before = dialogs.opened.size();
        // The name carries the button's number, so the record matches the field only if this very
        // press gathered the form. After button 3 the record holds 入力中 3, and when button 4
        // gathers nothing it still does while the field reads 入力中 4.
        form->xFVS(14)->setText(QStringLiteral("入力中 %1").arg(c.button));
        if (c.lowerRow) {
            form->xCmdBtn1_Click(c.button);
        } else {
            form->xVSCmd_Click(c.button);
        }
        EXPECT_EQ(textOf(gclsCCOLEO, u"TVSE-UserNM") == form->xFVS(14)->Text(), c.gathers);
        if (c.dialog.isEmpty()) {
            EXPECT_EQ(dialogs.opened.size(), before);
            continue;
        }
        ASSERT_EQ(dialogs.opened.size(), before + 1);
        gv::ui::Form* dialog = dialogs.opened.last();
        EXPECT_EQ(dialog->name(), c.dialog);
        EXPECT_EQ(dialog->owner(), form);
        EXPECT_TRUE(dialog->isShown());
        EXPECT_EQ(form->dialog(c.dialog), dialog);
        dialog->unload();
        EXPECT_EQ(dialogs.unloaded.last(), c.dialog);
    }
    // The statutory costs dialog is built: it opens over the form, after the form was gathered.
    form->xFVS(14)->setText(QStringLiteral("入力中 7"));
    form->xVSCmd_Click(7);
    gv::ui::Form* statutory = form->dialog(QStringLiteral("FQV2VSEO05"));
    ASSERT_NE(statutory, nullptr);
    EXPECT_EQ(statutory->owner(), form);
    EXPECT_EQ(textOf(gclsCCOLEO, u"TVSE-UserNM"), QStringLiteral("入力中 7"));
    statutory->unload();
    // The tax breakdown reads the amounts as typed (the price after discount is computed).
    const double amounts[] = {165001, 12001, 55001, 60501, 42991};
    // Five different amounts go into fields 3 to 7, so a value gathered into the wrong column
    // shows.
    for (int field = 3; field <= 7; ++field) {
        form->xNVS(field)->setValue(amounts[field - 3]);
    }
    form->xVSCmd_Click(13);
    EXPECT_EQ(dialogs.openedNames().last(), QStringLiteral("FQV2VSEO13"));
    const QStringView columns[] = {u"TVSE-BodyTaxable", u"TVSE-Accessory", u"TVSE-SPAccessory",
                                   u"TVSE-FreeVL3",     u"TVSE-FreeVL4",   u"TVSE-Agency"};
    // Column i belongs to field 2 + i: for i = 1 that is xNVS(3) and TVSE-Accessory with 165001,
    // for i = 5 xNVS(7) and TVSE-Agency with 42991. Field 2 is computed by the form, so for i = 0
    // the record is compared with what the form shows and not with a typed number.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(numberOf(gclsCCOLEO, columns[i]), gv::vb::cdbl(form->xNVS(2 + i)->Value()))
            << columns[i].toString().toStdString();
        if (i > 0) {
            EXPECT_EQ(numberOf(gclsCCOLEO, columns[i]), amounts[i - 1]);
        }
    }
}

// The order of the cases shows three outcomes of the same button: a stock number stops it
// silently, a body price stops it with a message, and with neither the picker opens even though
// another amount, 5000, is filled in.
TEST_F(EstimateHeaderEntry, ModelPickerOpensOnlyWithoutStockVehicleOrBodyPrice) {
    fixture.workstation.addSampleReferenceFiles();
    open();
    struct Case {
        double stock;
        double bodyPrice;
        bool opens;
        QString message;
    };
    const QList<Case> cases{
        {2, 0, false, QString()},
        {0, 1, false, QStringLiteral("車両本体価格が入力されております")},
        {0, 0, true, QString()},
    };
    gstrTitleName1 = QStringLiteral("本店 ");
    for (const Case& c : cases) {
        // Gives 20, 1 and 0 for the three cases, so a failure names its case.
        SCOPED_TRACE(c.bodyPrice + c.stock * 10);
        fixture.env.clearMessages();
        gdblStockNo = c.stock;
        form->xNVS(0)->setValue(c.bodyPrice);
        form->xNVS(1)->setValue(5000);  // other amounts do not matter
        form->xFVS(1)->setText(QStringLiteral("プリウス"));
        // The answer has to be waiting before the press, because the message box is answered while
        // the click is still running. It is queued just for the case that expects a message.
        if (!c.message.isEmpty()) {
            fixture.env.answer(gv::ui::Answer::Ok);
        }
        form->xCmdBtn1_Click(5);
        EXPECT_EQ(fixture.env.messages().isEmpty() ? QString() : fixture.env.messages().at(0).text,
                  c.message);
        // When nothing opened, the estimate itself is still the active form; this also notices a
        // dialog other than the expected one coming up in the first two cases.
        gv::ui::Form* active = gv::ui::Form::active();
        EXPECT_EQ(active != form, c.opens);
        if (c.opens) {
            EXPECT_EQ(active->owner(), form);
            // Gathered before the picker writes into the vehicle record.
            EXPECT_EQ(textOf(gclsCCOLSVH, u"TVehi-Aishou2"), QStringLiteral("プリウス"));
            active->unload();
        }
    }
    // The stock number is a global and outlives the form, so it is cleared before the test ends.
    gdblStockNo = 0;
}

// The grid is shown again for each button, since the button before has just hidden it. A disabled
// button is skipped because it cannot take the focus, so what the loop covers depends on the
// buttons order 1 leaves enabled.
TEST_F(EstimateHeaderEntry, FocusOnAnyLowerButtonHidesTheNavigationGrid) {
    open();
    for (int button = 0; button <= 7; ++button) {
        if (!form->xCmdBtn1(button)->Enabled()) {
            continue;
        }
        form->vsUserNavi()->setVisible(true);
        form->xCmdBtn1(button)->SetFocus();
        EXPECT_FALSE(form->vsUserNavi()->Visible()) << button;
    }
}

// --- the small buttons -----------------------------------------------------------------------

TEST_F(EstimateHeaderEntry, CustomerSearchHandsTheModeAndKeyOfWhatTheNameFieldHolds) {
    // The name field decides how the search starts: digits such as 1001 are handed as SelMode 3, a
    // name such as 山田 as SelMode 1, and with an empty field neither SelMode nor SelKey is handed
    // over.
    open();
    form->xCmdBtn_Click(0);
    struct Case {
        QString typed;
        QList<HandedValue> search;
    };
    const QList<Case> cases{
        {QStringLiteral("1001"),
         {{QStringLiteral("SelMode"), QStringLiteral("3")},
          {QStringLiteral("SelKey"), QStringLiteral("1001")}}},
        {QStringLiteral("山田"),
         {{QStringLiteral("SelMode"), QStringLiteral("1")},
          {QStringLiteral("SelKey"), QStringLiteral("山田")}}},
        {QString(), {}},
    };
    // The titles are set to known texts first, because the form passes these globals on and the
    // expected list is built from them.
    gstrTitleName1 = QStringLiteral("本店 ");
    gstrTitleName3 = QStringLiteral("Garavio");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Answering a search or loading a customer may leave the name locked, so it is unlocked
        // before each text is put in.
        form->xFVS(14)->setLocked(false);
        form->xFVS(14)->setText(c.typed);
        form->xVSCmd_Click(3);
        ASSERT_NE(form->customerPicker(), nullptr);
        const QList<HandedValue> values = handed(form->customerPicker());
        // The comparison is of whole lists, so the order counts too: the owner, the three titles
        // and PickMode come first, the search pair last. Handing over one more value, or the same
        // ones in another order, fails here.
        const QList<HandedValue> expected =
            QList<HandedValue>{{QStringLiteral("OwnerForm"),
                                QStringLiteral("フォーム FQV2VSEO01「%1」").arg(form->Caption())},
                               {QStringLiteral("TitleName1"), gstrTitleName1},
                               {QStringLiteral("TitleName2"), QStringLiteral("得意先選択／得意先情報 - ")},
                               {QStringLiteral("TitleName3"), gstrTitleName3},
                               {QStringLiteral("PickMode"), QStringLiteral("2")}} +
            c.search;
        EXPECT_EQ(values, expected);
        // The picker closes choosing nothing: the focus goes to the name, the picker is released.
        emit form->customerPicker()->TerminateForm(0, 0, QString(), 0, QString());
        // The deletion has to run first, or customerPicker could still give the picker that has
        // just answered.
        releasePending();
        EXPECT_EQ(form->customerPicker(), nullptr);
        EXPECT_EQ(focused(), QStringLiteral("xFVS(14)"));
    }
}

// The codes come from the fields' tags and not from their texts. A model tag of 1,101 gives maker
// 1 and model 101; with an empty model tag the maker comes from the maker field's tag, as 3 does,
// and the model is 0. The use is the exception: it is read from the vehicle record.
TEST_F(EstimateHeaderEntry, VehicleLibraryPickersAreHandedTheFieldsCodes) {
    open();
    struct Case {
        int button;
        QString makerTag, modelTag, shapeTag, officeTag;
        double use;
        std::int32_t maker, model, useCode, shape, office;
    };
    const QList<Case> cases{
        {1, "1", "1,101", "", "", 0, 1, 101, 0, 0, 0},
        {1, "3", "", "", "", 0, 3, 0, 0, 0, 0},    // no "," : the maker alone
        {2, "", "", "11", "", 3, 0, 0, 3, 11, 0},  // the use the vehicle has
        {2, "", "", "11", "", 0, 0, 0, 0, 11, 0},  // use 0 is left out
        {0, "", "", "", "301", 0, 0, 0, 0, 0, 301},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Set to -1 so that an expected 0 has to be written by the press and cannot be a value
        // left from the case before.
        vehicle::glngCurMakerCd = vehicle::glngCurPetNmCd = vehicle::glngCurYoutoCd = -1;
        vehicle::glngCurBShapeCd = vehicle::glngCurSikyokuCd = -1;
        form->xFVS(0)->setTag(c.makerTag);
        form->xFVS(1)->setTag(c.modelTag);
        form->xFVS(6)->setTag(c.shapeTag);
        form->xFVS(8)->setTag(c.officeTag);
        gclsCCOLSVH->SetValue(u"TVehi-Youto", gv::Value(c.use));
        form->xVSCmd_Click(c.button);
        gv::ui::Form* picker = gv::ui::Form::active();
        ASSERT_NE(picker, form);
        EXPECT_EQ(picker->owner(), form);
        // Just the codes belonging to the pressed button are compared; what the press does to the
        // others is not fixed here.
        if (c.button == 1) {
            EXPECT_EQ(vehicle::glngCurMakerCd, c.maker);
            EXPECT_EQ(vehicle::glngCurPetNmCd, c.model);
        } else if (c.button == 2) {
            EXPECT_EQ(vehicle::glngCurYoutoCd, c.useCode);
            EXPECT_EQ(vehicle::glngCurBShapeCd, c.shape);
        } else {
            EXPECT_EQ(vehicle::glngCurSikyokuCd, c.office);
        }
        // The picker goes before the next case, which takes the active form for the picker its own
        // press opened.
        picker->unload();
    }
}

// The card here is the real window of the outside library: it is filled in, registered and closed
// as a person would do it, and the estimate has to take the new customer from its answer.
TEST_F(EstimateHeaderEntry, NewCustomerHidesTheFormUntilTheCardAnswersWithTheNewCustomer) {
    open();
    // The button is made visible by hand, so the test does not depend on whether order 1 shows it.
    form->xVSCmd(10)->setVisible(true);
    form->xVSCmd_Click(10);
    ASSERT_NE(form->customerEntry(), nullptr);
    EXPECT_FALSE(form->isShown());
    // A new customer is asked for with ShowMode 2 and customer number 0; an existing customer's
    // card, opened from the bar, gets ShowMode 3 and the real number. The list is compared in
    // order.
    const QList<HandedValue> values = handed(form->customerEntry());
    QStringList members;
    for (const HandedValue& v : values) {
        members << v.member + u'=' + v.text;
    }
    EXPECT_EQ(members, (QStringList{QStringLiteral("ShowMode=2"), QStringLiteral("UserNo=0"),
                                    QStringLiteral("TitleName1=") + gstrTitleName1,
                                    QStringLiteral("TitleName3=") + gstrTitleName3, QStringLiteral("ID=1"),
                                    QStringLiteral("TCODE=1"), QStringLiteral("BCODE=1")}));
    // The entry object is only the wrapper that was handed the values; its window is the card with
    // the fields and buttons.
    auto& card =
        static_cast<gv::outside::FQV2XD102&>(*dynamic_cast<OutsideEntry&>(*form->customerEntry()).window());
    card.xFUser(0)->setText(QStringLiteral("新井 一郎"));
    card.xFUser(2)->setText(QStringLiteral("ｱﾗｲ ｲﾁﾛｳ"));
    card.xFUser(4)->setText(QStringLiteral("東京都練馬区北町"));
    fixture.env.answer(gv::ui::Answer::Ok);
    ASSERT_TRUE(card.registerCard());
    // The number is read while the card still exists: the click on button 11 closes it, and the
    // entry is gone after releasePending.
    const double customer = card.registeredNumber();
    fixture.env.click(card.button(11));
    releasePending();
    EXPECT_TRUE(form->isShown());
    EXPECT_EQ(form->customerEntry(), nullptr);
    EXPECT_EQ(form->xFVS(14)->Text(), QStringLiteral("新井 一郎"));
    // The tag keeps the customer's number behind the name shown, so both must change together when
    // a customer is taken over.
    EXPECT_EQ(form->xFVS(14)->Tag(), gv::vb::cstr(gv::Value(customer)));
    EXPECT_EQ(form->xKana1()->Text(), QStringLiteral("ｱﾗｲ ｲﾁﾛｳ"));
    EXPECT_EQ(focused(), QStringLiteral("xCmdBtn(0)"));
}

// --- the vehicle library's answers -----------------------------------------------------------

TEST_F(EstimateHeaderEntry, PickerAnswersFillTheCodeFieldsAndMoveTheFocus) {
    // The signals are sent straight from the shared library object without opening a picker, so
    // this checks the estimate's side alone: what an answer writes into text, tag and record, and
    // where the focus goes.
    open();
    form->xCmdBtn_Click(0);
    CQV2CCMNVEHI& library = *gclsQV2XCCVEHI;
    emit library.MakerSelect(true, 1, QStringLiteral("トヨタ"), 1, 101, QStringLiteral("ﾌﾟﾘｳｽ"),
                             QStringLiteral("プリウス"));
    // Tag and text are joined to check both at once: tag 1 and text トヨタ read 1トヨタ.
    EXPECT_EQ(form->xFVS(0)->Tag() + form->xFVS(0)->Text(), QStringLiteral("1トヨタ"));
    EXPECT_EQ(form->xFVS(1)->Tag() + form->xFVS(1)->Text(), QStringLiteral("1,101プリウス"));
    EXPECT_EQ(focused(), QStringLiteral("xFVS(1)"));
    // An index code without a model code: no model code in the tag, the name still shown.
    emit library.MakerSelect(true, 1, QStringLiteral("トヨタ"), 1, QString(), QString(),
                             QStringLiteral("広い名"));
    EXPECT_EQ(form->xFVS(1)->Tag(), QString());
    EXPECT_EQ(form->xFVS(1)->Text(), QStringLiteral("広い名"));

    emit library.BShapeSelect(true, 11, QStringLiteral("箱型"));
    EXPECT_EQ(form->xFVS(6)->Tag() + form->xFVS(6)->Text(), QStringLiteral("11箱型"));
    // The shape's code also goes into the vehicle record at once, without waiting for the form to
    // be gathered.
    EXPECT_EQ(textOf(gclsCCOLSVH, u"TVehi-BodyKeijyo"), QStringLiteral("11"));
    // The focus is moved away first, so finding it in the shape field afterwards is the answer's
    // doing. A false answer leaves code and name as they were but still brings the focus back.
    form->xCmdBtn(0)->SetFocus();
    emit library.BShapeSelect(false, 12, QStringLiteral("other"));
    EXPECT_EQ(form->xFVS(6)->Tag() + form->xFVS(6)->Text(), QStringLiteral("11箱型"));
    EXPECT_EQ(focused(), QStringLiteral("xFVS(6)"));

    emit library.SikyokuSelect(true, 302, QStringLiteral("練馬"));
    EXPECT_EQ(form->xFVS(8)->Tag() + form->xFVS(8)->Text(), QStringLiteral("302練馬"));
    form->xCmdBtn(0)->SetFocus();
    emit library.SikyokuSelect(false, 301, QStringLiteral("品川"));
    EXPECT_EQ(form->xFVS(8)->Text(), QStringLiteral("練馬"));
    EXPECT_EQ(focused(), QStringLiteral("xFVS(8)"));
}

// The status decides how much happens: 1 and 2 derive the vehicle's codes and open the charges
// dialog, -2 opens the dialog and derives nothing, and 0, 3 and -1 do neither and put the focus in
// the model field.
TEST_F(EstimateHeaderEntry, ModelPickerAnswerDerivesTheVehiclesCodesByStatus) {
    ScriptedDialogs dialogs({QStringLiteral("FQV2VSEO09")});
    open();
    form->xCmdBtn_Click(0);
    struct Case {
        std::int32_t status;
        bool derives;
        bool charges;
    };
    const QList<Case> cases{{1, true, true},   {2, true, true},   {-2, false, true},
                            {0, false, false}, {3, false, false}, {-1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        const qsizetype before = dialogs.opened.size();
        // What the picker wrote into the vehicle record.
        gclsCCOLSVH->SetValue(u"TVehi-Katasiki", gv::Value(QStringLiteral("DAA-ZVW51")));
        gclsCCOLSVH->SetValue(u"TVehi-PlateBunrui", gv::Value(QString()));  // a new car has no plate yet
        // The first registration and the new price are planted with values other than zero, so
        // that clearing them shows.
        gclsCCOLSVH->SetValue(u"TVehi-ShodoNen", gv::Value(2020));
        gclsCCOLSVH->SetValue(u"TVehi-ShodoTuki", gv::Value(4));
        gclsCCOLSVH->SetValue(u"TVehi-NewBodyPrice", gv::Value(2600000));
        gclsCCOLSVH->SetValue(u"TVehi-Hybrid", gv::Value(0));
        // -1 marks the tax as untouched: a derivation has to replace it with zero or more, and
        // without one it must still be -1.
        gclsCCOLEO->SetValue(u"TVSE-JidoushaZei", gv::Value(-1));
        form->xCmdBtn(0)->SetFocus();
        emit gclsQV2XCCVEHI->SettingShashuData(c.status);
        // The three planted numbers are added up because all of them must have been cleared. The
        // hybrid flag becomes 1 from the DAA type designation, although it was set to 0 just
        // before.
        if (c.derives) {
            EXPECT_EQ(numberOf(gclsCCOLSVH, u"TVehi-ShodoNen") + numberOf(gclsCCOLSVH, u"TVehi-ShodoTuki") +
                          numberOf(gclsCCOLSVH, u"TVehi-NewBodyPrice"),
                      0);
            EXPECT_EQ(numberOf(gclsCCOLSVH, u"TVehi-Hybrid"), 1);
            EXPECT_GE(numberOf(gclsCCOLEO, u"TVSE-JidoushaZei"), 0);        // derived again
            EXPECT_EQ(form->xFVS(3)->Text(), QStringLiteral("DAA-ZVW51"));  // shown again
        } else {
            EXPECT_EQ(numberOf(gclsCCOLSVH, u"TVehi-NewBodyPrice"), 2600000);
            EXPECT_EQ(numberOf(gclsCCOLEO, u"TVSE-JidoushaZei"), -1);
        }
        // The list of opened dialogs grows over the cases, so the count is compared with the one
        // taken before the answer.
        ASSERT_EQ(dialogs.opened.size(), before + (c.charges ? 1 : 0));
        if (c.charges) {
            dialogs.opened.last()->unload();
        } else {
            EXPECT_EQ(focused(), QStringLiteral("xFVS(1)"));
        }
    }
}

// --- the postal-code library's answers -------------------------------------------------------

TEST_F(EstimateHeaderEntry, AddressAnswersFitLineOneAndOverflowToLineTwo) {
    open();
    form->xCmdBtn_Click(0);
    const int limit = form->xFVS(15)->MaxLengthB();
    ASSERT_GT(limit, 10);
    const QString longTown = QString(limit / 2 - 3, QChar(u'町'));
    struct Case {
        bool zip;  // ZipSelect, else JCdSelect
        QString address;
        QString line2;  // what address line 2 holds after
        QString block, line3;
    };
    const QList<Case> cases{
        {false, QStringLiteral("東京都") + longTown + QStringLiteral("一丁目"), QStringLiteral("一丁目"),
         QString(), QString()},
        {false, QStringLiteral("東京都品川区東品川"), QString(), QString(), QString()},
        {true, QStringLiteral("東京都練馬区北町"), QStringLiteral("5-6"), QStringLiteral("4"),
         QStringLiteral("シーサイドハイツ101")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        // All three lower fields are filled before each answer, so both a wrongly kept and a
        // wrongly cleared one are noticed.
        form->xFVS(16)->setText(QStringLiteral("4"));
        form->xFVS(17)->setText(QStringLiteral("5-6"));
        form->xFVS(18)->setText(QStringLiteral("シーサイドハイツ101"));
        if (c.zip) {
            emit form->postalCodes()->ZipSelect(QStringLiteral("1790081"), c.address, QStringLiteral("ｶﾅ"));
        } else {
            // The prefecture is handed over apart from the rest, so its three characters are cut
            // off the address here and the form has to join the two again.
            emit form->postalCodes()->JCdSelect(true, QStringLiteral("13120"), QStringLiteral("1"), QString(),
                                                QStringLiteral("東京都"), c.address.mid(3), QString(),
                                                QStringLiteral("179-0081"));
        }
        EXPECT_LE(gv::sjis::byteLength(form->xFVS(15)->Text()), limit);
        EXPECT_EQ(form->xFVS(15)->Text() + (c.zip ? QString() : form->xFVS(17)->Text()), c.address);
        EXPECT_EQ(form->xFVS(17)->Text(), c.line2);
        EXPECT_EQ(form->xFVS(16)->Text(), c.block);
        EXPECT_EQ(form->xFVS(18)->Text(), c.line3);
        // One signal brings the code with a hyphen and the other without, so the hyphen is taken
        // out before comparing.
        EXPECT_EQ(form->xZip1()->Text().remove(u'-'), QStringLiteral("1790081"));
    }
    // Nothing chosen, or no postal code: nothing changes.
    form->xFVS(15)->setText(QStringLiteral("そのまま"));
    emit form->postalCodes()->JCdSelect(false, {}, {}, {}, {}, {}, {}, {});
    emit form->postalCodes()->ZipSelect(QString(), QStringLiteral("東京都"), QString());
    EXPECT_EQ(form->xFVS(15)->Text(), QStringLiteral("そのまま"));
}

// --- the library answers -----------------------------------------------------------------------

TEST_F(EstimateHeaderEntry, VehicleSelectionCopiesTheRegisteredVehicleWithItsInspectionAndFees) {
    // The charges dialog is replaced by a plain form because a copied vehicle opens it, and the
    // test only needs to count that.
    ScriptedDialogs dialogs({QStringLiteral("FQV2VSEO09")});
    // The parts add up to 11010 while the total is 11000, so a total computed from the parts
    // instead of copied would be noticed below.
    fixture.workstation.execute(QStringLiteral(
        "UPDATE TVehiInfo SET \"TVehiRecycle-Total\" = 11000, \"TVehiRecycle-Info\" = 130, "
        "\"TVehiRecycle-fund\" = 380, "
        "\"TVehiRecycle-Dust\" = 2000, \"TVehiRecycle-Bag\" = 3000, \"TVehiRecycle-Freon\" = 1500, "
        "\"TVehiRecycle-Trans\" = 4000 WHERE \"TVehi-No\" = 1;"));
    open();
    form->xCmdBtn_Click(0);
    struct Case {
        double customer, vehicle;
        bool copies;
    };
    // The picker's answer needs both a customer and a vehicle: with either one 0 nothing is copied
    // and no dialog opens. Since the copying case comes last, the count of dialogs stays 0 until
    // then and ends at 1.
    for (const Case& c : {Case{0, 1, false}, Case{1001, 0, false}, Case{1001, 1, true}}) {
        SCOPED_TRACE(c.customer + c.vehicle);
        // The impossible tax of -1 is replaced only if the copied vehicle's tax is worked out; the
        // check after the loop wants more than zero.
        gclsCCOLEO->SetValue(u"TVSE-JidoushaZei", gv::Value(-1));
        form->xVSCmd_Click(12);
        ASSERT_NE(form->vehiclePicker(), nullptr);
        emit form->vehiclePicker()->TerminateForm(0, c.customer, c.vehicle, 99, QString());
        releasePending();
        EXPECT_EQ(form->vehiclePicker(), nullptr);
        EXPECT_EQ(textOf(gclsCCOLSVH, u"TVehi-ShataiNo") == QStringLiteral("ZVW30-1234567"), c.copies);
        EXPECT_EQ(dialogs.opened.size(), c.copies ? 1 : 0);
    }
    EXPECT_EQ(numberOf(gclsCCOLSVH, u"TVehi-No"), 1);
    EXPECT_EQ(textOf(gclsCCOLSVH, u"TVehi-Katasiki"), QStringLiteral("DAA-ZVW30"));
    EXPECT_EQ(form->xFVS(12)->Text(), QStringLiteral("ZVW30-1234567"));
    EXPECT_EQ(numberOf(gclsCCOLEOL, u"TVSE-RecyclVL"), 11000);
    // The six parts are checked by their sum, 11010, so a missing part shows here, but two parts
    // stored in each other's column would not.
    EXPECT_EQ(numberOf(gclsCCOLEOL, u"TVSE-RecyclJVL") + numberOf(gclsCCOLEOL, u"TVSE-RecyclSVL") +
                  numberOf(gclsCCOLEOL, u"TVSE-ReSHDstVL") + numberOf(gclsCCOLEOL, u"TVSE-ReAirbagVL") +
                  numberOf(gclsCCOLEOL, u"TVSE-ReFlouVL") + numberOf(gclsCCOLEOL, u"TVSE-ReFlouCDVL"),
              130 + 380 + 2000 + 3000 + 1500 + 4000);
    EXPECT_GT(numberOf(gclsCCOLEO, u"TVSE-JidoushaZei"), 0);
    // The inspection date is checked twice: the day in the record must be 20, and the form's month
    // and day fields must show the same date as the record.
    const QDate due = gv::vb::cdate(gclsCCOLEO->GetValue(u"TVSE-ShakenDT")).date();
    EXPECT_EQ(due.day(), 20);
    EXPECT_EQ(gv::vb::cdbl(form->xNDate(12)->Value()), due.month());
    EXPECT_EQ(gv::vb::cdbl(form->xNDate(13)->Value()), 20);
}

// Two cases where the read finds less than it wants. A vehicle without an inspection row is still
// copied, with the date and its three fields at zero, while a read that fails reports the error
// and leaves the picker open for another try.
TEST_F(EstimateHeaderEntry, VehicleSelectionWithoutInspectionRowShowsZerosAndAnErrorKeepsThePicker) {
    ScriptedDialogs dialogs({QStringLiteral("FQV2VSEO09")});
    fixture.workstation.execute(QStringLiteral("DELETE FROM TVehi3Info WHERE \"TVehi3-No\" = 2;"));
    open();
    form->xCmdBtn_Click(0);
    form->xVSCmd_Click(12);
    emit form->vehiclePicker()->TerminateForm(0, 1001, 2, 99, QString());
    releasePending();
    EXPECT_EQ(numberOf(gclsCCOLEO, u"TVSE-ShakenDT"), 0);
    for (int part = 11; part <= 13; ++part) {
        EXPECT_EQ(gv::vb::cdbl(form->xNDate(part)->Value()), 0) << part;
    }
    EXPECT_EQ(textOf(gclsCCOLSVH, u"TVehi-ShataiNo"), QStringLiteral("JF3-1098765"));

    // A failing read: the trace box names the handler, the picker stays.
    QFile::remove(gv::InstallRoot::programsDir() + QStringLiteral("/Error.log"));
    // The log was removed first, so what is read from it below was written by this failure.
    form->xVSCmd_Click(12);
    // Renaming the table makes the handler's next read of the vehicle fail; the picker was opened
    // before, so its opening is not affected.
    fixture.workstation.execute(QStringLiteral("ALTER TABLE TVehiInfo RENAME TO TVehiGone;"));
    fixture.env.answer(gv::ui::Answer::Ok);
    emit form->vehiclePicker()->TerminateForm(0, 1001, 1, 99, QString());
    releasePending();
    ASSERT_EQ(fixture.env.messages().size(), 1);
    EXPECT_TRUE(fixture.env.messages().at(0).text.contains(QStringLiteral("mclsQV2XD111_TerminateForm")))
        << fixture.env.messages().at(0).text.toStdString();
    QFile log(gv::InstallRoot::programsDir() + QStringLiteral("/Error.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = gv::sjis::decode(log.readAll());
    EXPECT_TRUE(logged.contains(QStringLiteral("mclsQV2XD111_TerminateForm")) &&
                logged.contains(QStringLiteral("SEQ:100")))
        << logged.toStdString();
    // No releasePending can remove the picker here, as the failed handler did not let it go. The
    // one dialog counted below is from the first, successful selection.
    EXPECT_NE(form->vehiclePicker(), nullptr);
    EXPECT_EQ(dialogs.opened.size(), 1);
}

// The second argument of the answer decides: after 0 the estimate stays in mode 1 with 編集, after
// 10 it is read again and, now that its order flag is 1, comes back in mode 3 with 原価更新.
TEST_F(EstimateHeaderEntry, DeliveryAnswerReloadsADeliveredOrderForTheCostUpdate) {
    // Branch and store are set before open, so that order 2 is opened under branch 2 and store 2.
    fixture.branch = 2;
    fixture.store = 2;
    open(2);
    struct Case {
        std::int32_t tram;
        QString caption;
    };
    for (const Case& c : {Case{0, QStringLiteral("編集")}, Case{10, QStringLiteral("原価更新")}}) {
        SCOPED_TRACE(c.tram);
        gv::outside::DeliveryLibrary& delivery = form->newDelivery();
        EXPECT_EQ(form->delivery(), &delivery);
        // The flag is changed in the database and not in the form's record, so a 1 found in the
        // record afterwards proves that the order was read again.
        if (c.tram == 10) {
            fixture.workstation.execute(QStringLiteral(
                "UPDATE TVSEstOrderInfo SET \"TVSE-OrderFLG\" = 1 WHERE \"TVSE-OrderNo\" = 2;"));
        }
        emit delivery.TerminateProc(0, c.tram);
        releasePending();
        EXPECT_EQ(form->delivery(), nullptr);
        EXPECT_EQ(form->xCmdBtn(0)->Caption(), c.caption);
        EXPECT_EQ(form->screenMode(), c.tram == 10 ? 3 : 1);
        EXPECT_EQ(numberOf(gclsCCOLEO, u"TVSE-OrderFLG"), c.tram == 10 ? 1 : 0);
        EXPECT_EQ(focused(), QStringLiteral("xCmdBtn(11)"));
    }
}

// Both buttons hand the form's context to a library, so each list is compared whole and in order,
// written as member=value.
TEST_F(EstimateHeaderEntry, BarOpensTheCustomersCardAndTheOrdersDeliveryWithWhatTheyNeed) {
    const auto members = [this](QObject* library) {
        QStringList list;
        for (const HandedValue& v : handed(library)) {
            list << v.member + u'=' + v.text;
        }
        return list;
    };
    open();
    // The number is read from the record and must not be 0, or the expected UserNo would not tell
    // an existing customer from a new one.
    const double customer = numberOf(gclsCCOLEO, u"TVSE-TokuNo");
    ASSERT_NE(customer, 0);
    EXPECT_EQ(form->xCmdBtn(4)->Caption(), QStringLiteral("得意先情報"));
    EXPECT_EQ(form->xCmdBtn(7)->Caption(), QStringLiteral("納車処理"));
    form->xCmdBtn_Click(4);
    // The button opens its library with a delay, so the test's clock is moved on before the
    // library is looked for.
    fixture.env.advance(500);
    ASSERT_NE(form->customerEntry(), nullptr);
    EXPECT_EQ(
        members(form->customerEntry()),
        (QStringList{
            QStringLiteral("ShowMode=3"), QStringLiteral("UserNo=") + gv::vb::cstr(gv::Value(customer)),
            QStringLiteral("TitleName1=") + gstrTitleName1, QStringLiteral("TitleName3=") + gstrTitleName3,
            QStringLiteral("ID=1"), QStringLiteral("TCODE=1"), QStringLiteral("BCODE=1")}));
    // The card's answer brings the hidden form back.
    EXPECT_FALSE(form->isShown());
    emit form->customerEntry()->TerminateFormEX(0, 0);
    releasePending();
    EXPECT_TRUE(form->isShown());

    // The delivery part uses order 2 under its own branch and store, so the expected BCODE and
    // TCODE are 2 and differ from the 1 handed to the card above.
    fixture.branch = 2;
    fixture.store = 2;
    open(2);
    // The flag is set in the record alone: with 0 the button hands the order over, with 1, at the
    // end of the test, the same press opens nothing.
    gclsCCOLEO->SetValue(u"TVSE-OrderFLG", 0);
    form->xCmdBtn_Click(7);
    fixture.env.advance(500);
    ASSERT_NE(form->delivery(), nullptr);
    QStringList delivery = members(form->delivery());
    ASSERT_FALSE(delivery.isEmpty());
    // The owner's text includes the form's caption, so only its start is checked. Taking it off
    // the list leaves values that can be compared exactly.
    EXPECT_TRUE(delivery.takeFirst().startsWith(QStringLiteral("OwnerForm=")));
    EXPECT_EQ(delivery,
              (QStringList{QStringLiteral("OrderNo=2"), QStringLiteral("TitleName1=") + gstrTitleName1,
                           QStringLiteral("TitleName3=") + gstrTitleName3, QStringLiteral("ID=1"),
                           QStringLiteral("BCODE=2"), QStringLiteral("TCODE=2")}));
    emit form->delivery()->TerminateProc(0, 0);
    releasePending();

    // A processed order is not handed to the delivery again.
    gclsCCOLEO->SetValue(u"TVSE-OrderFLG", 1);
    form->xCmdBtn_Click(7);
    fixture.env.advance(500);
    EXPECT_EQ(form->delivery(), nullptr);
}

// A first argument of 1 from any of the four libraries means that the estimate is to close. The
// other arguments look like a real choice, with customer 1004, so the test also proves that
// nothing of it is taken over before the form goes.
TEST_F(EstimateHeaderEntry, AnyLibraryAnsweringOneClosesTheFormAfterHalfASecond) {
    using Answer = std::function<void(FQV2VSEO01&)>;
    const QList<std::pair<const char*, Answer>> cases{
        {"QV2XD101",
         [](FQV2VSEO01& f) {
             f.xVSCmd_Click(3);
             emit f.customerPicker()->TerminateForm(1, 1004, QString(), 0, QString());
         }},
        {"QV2XD102", [](FQV2VSEO01& f) { emit f.newCustomerEntry().TerminateFormEX(1, 1004); }},
        {"QV2XD111",
         [](FQV2VSEO01& f) {
             f.xVSCmd_Click(12);
             emit f.vehiclePicker()->TerminateForm(1, 1004, 5, 99, QString());
         }},
        {"QV2XVD51", [](FQV2VSEO01& f) { emit f.newDelivery().TerminateProc(1, 10); }},
    };
    for (const auto& [library, answer] : cases) {
        SCOPED_TRACE(library);
        // The codes collect over the loop, so they are cleared for each library and exactly one 1
        // must be there at the end.
        fixture.terminated.clear();
        FQV2VSEO01& f = open();
        answer(f);
        EXPECT_EQ(f.xFVS(14)->Text(), QStringLiteral("山田 太郎"));  // nothing taken on the way
        // At 400 ms the form must still be open and at 600 ms closed, which places the closing
        // around the half second without depending on the exact tick.
        fixture.env.advance(400);
        EXPECT_TRUE(f.isLoaded());
        fixture.env.advance(200);
        EXPECT_EQ(fixture.terminated, QList<std::int32_t>{1});
    }
}

// --- the navigation grid and the era combos ----------------------------------------------------

TEST_F(EstimateHeaderEntry, NavigationRowsAreTakenOverByWhereTheGridStands) {
    // The same grid serves customers and vehicles, and its left edge tells the form which it
    // shows: 8460 for the customer list, 4335 for the vehicle list. Moving the grid in the form
    // therefore changes what a chosen row does.
    open();
    form->xCmdBtn_Click(0);
    gv::ui::Grid& grid = *form->vsUserNavi();
    // Builds a header and one data row without a search. The column keys are what the form finds
    // its values by, and keys and row must be equally long, since one index runs over both.
    auto fill = [&grid](gv::ui::Twips left, const QStringList& keys, const QStringList& row) {
        grid.setRows(2);
        grid.setCols(int(keys.size()));
        for (int col = 0; col < keys.size(); ++col) {
            grid.setColKey(col, keys[col]);
            grid.setText(0, col, keys[col]);
            grid.setText(1, col, row[col]);
        }
        grid.setLeft(left);
        grid.setVisible(true);
    };
    // The header row: nothing.
    fill(8460, {QStringLiteral("TUser-No"), QStringLiteral("TUser-Name1")},
         {QStringLiteral("1004"), QString()});
    grid.setRow(0);
    form->vsUserNavi_Choose();
    EXPECT_NE(form->xFVS(14)->Text(), QStringLiteral("1004"));

    // A customer row: the number, then Enter leaves the field and loads the customer.
    form->xFVS(14)->setLocked(false);
    grid.setRow(1);
    fixture.env.doubleClickCell(&grid, 1, 0);
    // Choosing the row sends an Enter that is handled later; the events have to run before the
    // number 1004 has turned into the customer's name.
    gv::ui::Env::get().doEvents();
    EXPECT_EQ(form->xFVS(14)->Text(), QStringLiteral("鈴木 花子"));
    EXPECT_EQ(form->xFVS(14)->Tag(), QStringLiteral("1004"));
    EXPECT_FALSE(grid.Visible());

    // A vehicle row: linked, marked, and leaving the field keeps the link.
    fill(4335, {QStringLiteral("TVehi-No"), QStringLiteral("TVehi-ShataiNo")},
         {QStringLiteral("5"), QStringLiteral("MH55S-7654321")});
    grid.setRow(1);
    // This time the row is chosen by Enter in the grid (key 13) instead of a double click, so both
    // ways are covered.
    grid.SetFocus();
    fixture.env.press(13);
    EXPECT_EQ(numberOf(gclsCCOLSVH, u"TVehi-No"), 5);
    // The asterisk before the caption shows that the chassis number is linked to a registered
    // vehicle; it goes together with the vehicle number 5 in the record.
    EXPECT_EQ(form->xFVS(12)->Caption(), QStringLiteral("*車台番号"));
    EXPECT_EQ(form->xFVS(12)->Text(), QStringLiteral("MH55S-7654321"));
    EXPECT_NE(focused(), QStringLiteral("xFVS(12)"));  // Enter moved on
    EXPECT_EQ(numberOf(gclsCCOLSVH, u"TVehi-No"), 5);

    // The note over the grid: a click hides it and puts the focus in the grid.
    form->LaNaviInfo()->setCaption(QStringLiteral("※注意"));
    form->LaNaviInfo()->setVisible(true);
    grid.setVisible(true);
    fixture.env.click(form->LaNaviInfo());
    EXPECT_FALSE(form->LaNaviInfo()->Visible());
    EXPECT_EQ(form->LaNaviInfo()->Caption(), QString());
    EXPECT_EQ(focused(), QStringLiteral("vsUserNavi(-1)"));
}

// Leaving the combo looks the typed text up as an era code, not as a place in the list: 2 selects
// the entry whose code is 2. A code the list does not have, such as 9, and an empty text both fall
// back to the first entry.
TEST_F(EstimateHeaderEntry, EraCombosTakeTheEraByItsCodeAndOnlyDigits) {
    open();
    form->xCmdBtn_Click(0);
    gv::ui::Combo& era = *form->xCDgg(0);
    ASSERT_GT(era.ListCount(), 1);
    const int first = era.ItemData(0);
    struct Case {
        QString typed;
        int code;
    };
    for (const Case& c :
         {Case{QStringLiteral("2"), 2}, Case{QStringLiteral("9"), first}, Case{QString(), first}}) {
        SCOPED_TRACE(c.typed.toStdString());
        era.SetFocus();
        era.setText(c.typed);
        // The lookup runs when the focus leaves, so the focus goes to the neighbouring date field
        // before the selection is read.
        form->xNDate(0)->SetFocus();
        EXPECT_EQ(era.ItemData(era.ListIndex()), c.code);
    }
    era.SetFocus();
    era.setText(QString());
    // Typed key by key, unlike the setText above, so the key filter is in play: the a and the
    // hyphen are dropped and 2 remains. Enter then leaves the focus in the combo.
    fixture.env.type(QStringLiteral("a2-"));
    EXPECT_EQ(era.Text(), QStringLiteral("2"));
    fixture.env.press(13);
    EXPECT_EQ(focused(), QStringLiteral("xCDgg(0)"));
}

// --- the branch --------------------------------------------------------------------------------

TEST_F(EstimateHeaderEntry, BranchSwitchReadsTheBranchOrStoreAndItsBankAccounts) {
    // Each account gets a text of its own, so the memo lines show which record they came from: 店0
    // to 店4 from the store, 北2 from the branch.
    fixture.workstation.execute(QStringLiteral(
        "UPDATE TTenpoInfo SET \"TTen-Koza0\" = '店0', \"TTen-Koza1\" = '店1', \"TTen-Koza2\" = '店2', "
        "\"TTen-Koza3\" = '店3', \"TTen-Koza4\" = '店4' WHERE BranchCD = 2 AND TCODE = 2 AND Youto = 1;"
        "UPDATE TVSSelfInfo SET \"TSelfInfo-Koza2\" = '北2' WHERE \"TSelfInfo-BranchCD\" = 2;"));
    open();
    form->xCmdBtn_Click(0);
    gv::ui::Combo& branches = *form->xCVSK(0);
    branches.setEnabled(true);
    // Entries are found by branch and store code; store 0 stands for the branch itself, so (2, 0)
    // is branch 2 and (2, 2) is its store 2.
    const int own = form->FindListIndex(2, 0, branches);
    const int store = form->FindListIndex(2, 2, branches);
    ASSERT_GE(own, 0);
    ASSERT_GE(store, 0);
    struct Case {
        int item;
        std::int32_t branch, storeCode;
        QStringList memos;
    };
    // The store comes first so that all five memo lines are filled when the branch is chosen. The
    // branch has accounts in two lines only, so the other three must be emptied and not keep 店1,
    // 店3 and 店4.
    const QList<Case> cases{
        {store, 2, 2, {"店0", "店1", "店2", "店3", "店4"}},
        {own, 2, 0, {"東都銀行 練馬支店 普通 2345678", "", "北2", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        branches.SetFocus();
        branches.setListIndex(c.item);
        EXPECT_EQ(glngBCODE, c.branch);
        EXPECT_EQ(glngTCODE, c.storeCode);
        EXPECT_EQ(numberOf(gclsCCOLEO, u"TVSE-BranchCD"), c.branch);
        EXPECT_EQ(numberOf(gclsCCOLEO, u"TVSE-TCODE"), c.storeCode);
        QStringList memos;
        for (int line = 13; line <= 17; ++line) {
            memos << textOf(gclsCCOLEO, QStringLiteral("TVSE-SpMemo%1").arg(line));
        }
        EXPECT_EQ(memos, c.memos);
        EXPECT_EQ(numberOf(gclsCCOLSL, u"TSelfInfo-BranchCD"), 2);
        EXPECT_EQ(focused(), QStringLiteral("xCVS(6)"));
    }
    // The item shown already: nothing changes.
    gclsCCOLEO->SetValue(u"TVSE-SpMemo13", gv::Value(QStringLiteral("手書き")));
    branches.SetFocus();
    branches.setListIndex(own);
    EXPECT_EQ(textOf(gclsCCOLEO, u"TVSE-SpMemo13"), QStringLiteral("手書き"));
    // Typing, up and down do nothing; leaving with no item brings back the branch in force.
    fixture.env.type(QStringLiteral("x"));
    fixture.env.press(38);
    fixture.env.press(40);
    EXPECT_EQ(branches.ListIndex(), own);
    // An index of -1 is no item. Nothing is switched by it, and the focus leaving the combo
    // selects the entry of the branch and store in force again.
    branches.setListIndex(-1);
    form->xCVS(6)->SetFocus();
    EXPECT_EQ(branches.ListIndex(), own);
    // The switch wrote branch 2 into these globals, which outlive the form; they go back to the
    // branch 1 and store 1 of the sample workstation.
    glngBCODE = 1;
    glngTCODE = 1;
}

// --- the map and the listing sheet -------------------------------------------------------------

TEST_F(EstimateHeaderEntry, MapAddressJoinsTheNarrowedLinesWithTheBlockAsAWholeNumber) {
    // The block becomes a whole number followed by 丁目: 03 gives 3丁目, while 三 is not read as a
    // number and is left out. The lines are trimmed and full-width characters narrowed, so ５－６
    // becomes 5-6. With all fields empty the result is empty, not a lone 丁目.
    open();
    struct Case {
        QString adr1, block, adr2, adr3, address;
    };
    const QList<Case> cases{
        {QStringLiteral("東京都品川区東品川"), QStringLiteral("03"), QStringLiteral("5-6"),
         QStringLiteral("シーサイドハイツ１０１"), QStringLiteral("東京都品川区東品川3丁目5-6ｼｰｻｲﾄﾞﾊｲﾂ101")},
        {QStringLiteral("東京都品川区東品川"), QStringLiteral("三"), QStringLiteral("５－６"), QString(),
         QStringLiteral("東京都品川区東品川5-6")},
        {QStringLiteral(" 東京都練馬区 "), QString(), QStringLiteral("＃1/2?"), QString(),
         QStringLiteral("東京都練馬区#1/2?")},
        {QString(), QString(), QString(), QString(), QString()},
    };
    for (const Case& c : cases) {
        form->xFVS(15)->setText(c.adr1);
        form->xFVS(16)->setText(c.block);
        form->xFVS(17)->setText(c.adr2);
        form->xFVS(18)->setText(c.adr3);
        EXPECT_EQ(form->mapAddress(), c.address) << c.adr1.toStdString();
    }
}

// The fake browser is in place before the first press, so no real window opens; it records the
// addresses opened and, by their position, the windows raised.
TEST_F(EstimateHeaderEntry, MapOpensANewWindowOnTheEncodedAddressAndRaisesItTwoSecondsLater) {
    gv::browser::test::FakeBrowser browser;
    fixture.workstation.setLocalSetting(QStringLiteral("MapBaseURL"),
                                        QStringLiteral("https://maps.example.jp/"));
    open();
    auto address = [this](const QString& adr1, const QString& adr2) {
        form->xFVS(15)->setText(adr1);
        form->xFVS(16)->setText(QString());
        form->xFVS(17)->setText(adr2);
        form->xFVS(18)->setText(QString());
    };
    address(QStringLiteral("東京都練馬区北町"), QStringLiteral("1-23 #2/3?"));
    const qint64 start = fixture.env.nowMs();
    form->xCmdBtn1_Click(0);
    // The press itself does not return before two seconds have passed on the test's clock, so the
    // window has been raised by the time the next line runs.
    EXPECT_GE(fixture.env.nowMs() - start, 2000);
    ASSERT_EQ(browser.opened.size(), 1);
    const QByteArray sent = browser.opened.at(0).toEncoded();
    // The Japanese text goes out as percent-encoded UTF-8. The space, #, / and ? of the address
    // must be encoded as well, since a bare # or ? would end the path and a / would split it.
    EXPECT_TRUE(sent.startsWith("https://maps.example.jp/maps/place/%E6%9D%B1%E4%BA%AC"))
        << sent.toStdString();
    EXPECT_TRUE(sent.endsWith("1-23%20%232%2F3%3F")) << sent.toStdString();
    EXPECT_EQ(browser.raised, QList<int>{0});

    // Another address, then the first again: a new window each time, every window of it raised.
    address(QStringLiteral("東京都品川区"), QString());
    form->xCmdBtn1_Click(0);
    address(QStringLiteral("東京都練馬区北町"), QStringLiteral("1-23 #2/3?"));
    form->xCmdBtn1_Click(0);
    ASSERT_EQ(browser.opened.size(), 3);
    EXPECT_EQ(browser.opened.at(2), browser.opened.at(0));
    // The raised windows add up over the presses: 0 after the first, 1 after the second, then 0
    // and 2 after the third, because window 0 was opened on the same address as window 2.
    EXPECT_EQ(browser.raised, (QList<int>{0, 1, 0, 2}));

    // No address: nothing opens.
    address(QString(), QString());
    form->xCmdBtn1_Click(0);
    EXPECT_EQ(browser.opened.size(), 3);
}

// The path found is kept in the button's tag, and an empty path means that no sheet opens. The
// first press follows whatever the lookup gives; the later check for exactly one opened sheet
// holds only if that press opened none.
TEST_F(EstimateHeaderEntry, ListingSheetOpensOnlyWithTheStockVehiclesPicture) {
    ScriptedDialogs dialogs({QStringLiteral("AFQV2VSEO_AA")});
    fixture.branch = 2;
    fixture.store = 2;
    open(2);
    const QString picture = form->GetStockPicturePath(QStringLiteral("B456"));
    form->xCmdBtn1_Click(7);
    EXPECT_EQ(form->xCmdBtn1(7)->Tag(), picture);
    EXPECT_EQ(dialogs.opened.size(), picture.isEmpty() ? 0 : 1);
    // The picture on disk where the stock vehicle's month puts it.
    const QString folder = gv::InstallRoot::home() + QStringLiteral("/VSIMAGE/1804");
    ASSERT_TRUE(QDir().mkpath(folder));
    // The file is left empty, since the lookup cares for its name and place and the sheet is a
    // plain form here.
    QFile file(folder + QStringLiteral("/B456_21.jpg"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    form->xCmdBtn1_Click(7);
    EXPECT_EQ(form->xCmdBtn1(7)->Tag(), file.fileName());
    ASSERT_EQ(dialogs.openedNames(), QStringList{QStringLiteral("AFQV2VSEO_AA")});
    EXPECT_EQ(dialogs.opened.at(0)->owner(), form);
    // Removed again, so a later run does not find a picture at the first press.
    QFile::remove(file.fileName());
}

// --- the typed fields --------------------------------------------------------------------------

TEST_F(EstimateHeaderEntry, ChassisNumberListsRegisteredVehiclesAndKeepsOnlyAKnownLink) {
    // The star in the caption and the vehicle number in the record belong together: they stay when
    // the number typed is the linked vehicle's and go when it is not.
    open();
    form->xCmdBtn_Click(0);
    gv::ui::Field& chassis = *form->xFVS(12);
    gv::ui::Grid& grid = *form->vsUserNavi();
    struct Typed {
        QString text;
        bool lists;
    };
    // JF3- and ZVW30 bring up the list, while ZVW3 does not, although it has as many characters as
    // JF3- and begins a registered number.
    for (const Typed& t : {Typed{QStringLiteral("JF3-"), true}, Typed{QStringLiteral("ZVW30"), true},
                           Typed{QStringLiteral("ZVW3"), false}}) {
        grid.setVisible(false);
        chassis.SetFocus();
        chassis.setText(t.text);
        // The left edge is checked as well, because the same grid also shows the customers at
        // another place; it was hidden before typing, so being visible is this text's doing.
        EXPECT_EQ(grid.Visible() && grid.Left() == 4335, t.lists) << t.text.toStdString();
    }
    struct Left {
        QString text;
        bool keeps;
    };
    // mh55s-7654321 is vehicle 5's number in small letters: it is put in capitals and the link
    // stays. An unknown number sets the link to 0. The apostrophe in O'Brien must reach the search
    // as plain text, so no error message may appear.
    for (const Left& l :
         {Left{QStringLiteral("mh55s-7654321"), true}, Left{QStringLiteral("XYZ99-0000001"), false},
          Left{QStringLiteral("O'Brien"), false}}) {
        SCOPED_TRACE(l.text.toStdString());
        fixture.env.clearMessages();
        chassis.SetFocus();
        chassis.setText(l.text);
        // The link is set after the text, because changing the text can itself drop it; what is
        // tested is the check made on leaving the field.
        gclsCCOLSVH->SetValue(u"TVehi-No", gv::Value(5));
        chassis.setCaption(QStringLiteral("*車台番号"));
        form->xFVS(13)->setVisible(true);
        form->xCVS(3)->SetFocus();
        EXPECT_EQ(chassis.Text(), l.text.toUpper());
        EXPECT_EQ(numberOf(gclsCCOLSVH, u"TVehi-No"), l.keeps ? 5 : 0);
        EXPECT_EQ(chassis.Caption(), l.keeps ? QStringLiteral("*車台番号") : QStringLiteral("車台番号"));
        EXPECT_TRUE(fixture.env.messages().isEmpty());
    }
    // Cleared: the link goes at once.
    gclsCCOLSVH->SetValue(u"TVehi-No", gv::Value(5));
    chassis.setCaption(QStringLiteral("*車台番号"));
    chassis.setText(QString());
    EXPECT_EQ(numberOf(gclsCCOLSVH, u"TVehi-No"), 0);
    EXPECT_EQ(chassis.Caption(), QStringLiteral("車台番号"));
}

// Use and weight are filled in only where the vehicle has none: daa-zvw51 turns 0 and 0 into 1 and
// 2500 but leaves 2 and 1800 alone. The fuel is different: it is replaced, 5 becoming 1 in both
// cases.
TEST_F(EstimateHeaderEntry, TypeDesignationFillsTheVehiclesAttributesItTells) {
    open();
    form->xCmdBtn_Click(0);
    struct Case {
        QString typed;
        double use, weight;  // the vehicle's before
        double hybrid, useAfter, weightAfter, fuelAfter;
    };
    const QList<Case> cases{
        {QStringLiteral("daa-zvw51"), 0, 0, 1, 1, 2500, 1},
        {QStringLiteral("daa-zvw51"), 2, 1800, 1, 2, 1800, 1},
        {QStringLiteral("DXX-1"), 0, 0, 0, 0, 0, 5},  // tells nothing: the fuel stays
    };
    gv::ui::Field& type = *form->xFVS(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString() + std::to_string(c.use));
        gclsCCOLSVH->SetValue(u"TVehi-Youto", gv::Value(c.use));
        gclsCCOLSVH->SetValue(u"TVehi-SouJuryo1", gv::Value(c.weight));
        gclsCCOLSVH->SetValue(u"TVehi-Nenryo", gv::Value(5));
        // Emptied before the field gets the focus, so the text typed is a change even in the
        // second case, which repeats the first one's designation; an unchanged field derives
        // nothing, as the end of the test shows.
        type.setText(QString());
        type.SetFocus();
        type.setText(c.typed);
        form->xFVS(4)->SetFocus();
        EXPECT_EQ(type.Text(), c.typed.toUpper());
        EXPECT_EQ(textOf(gclsCCOLSVH, u"TVehi-Katasiki"), c.typed.toUpper());
        EXPECT_EQ(numberOf(gclsCCOLSVH, u"TVehi-Hybrid"), c.hybrid);
        EXPECT_EQ(numberOf(gclsCCOLSVH, u"TVehi-Youto"), c.useAfter);
        EXPECT_EQ(numberOf(gclsCCOLSVH, u"TVehi-SouJuryo1"), c.weightAfter);
        EXPECT_EQ(numberOf(gclsCCOLSVH, u"TVehi-Nenryo"), c.fuelAfter);
    }
    // Left unchanged: nothing is derived again.
    gclsCCOLSVH->SetValue(u"TVehi-Hybrid", gv::Value(9));
    type.SetFocus();
    form->xFVS(4)->SetFocus();
    EXPECT_EQ(numberOf(gclsCCOLSVH, u"TVehi-Hybrid"), 9);
}

// A code is looked up when the field is left: 302 becomes 練馬 with 302 in the tag, while an unknown
// or empty code clears the text and sets the tag to 0.
TEST_F(EstimateHeaderEntry, TypedCodesBecomeNamesAndTheCustomerIsLoadedOrSearched) {
    open();
    form->xCmdBtn_Click(0);
    struct Case {
        int field;
        QString typed;
        QString text, tag;
    };
    const QList<Case> cases{
        {6, QStringLiteral("99"), QString(), QStringLiteral("0")},
        {6, QString(), QString(), QStringLiteral("0")},
        {8, QStringLiteral("302"), QStringLiteral("練馬"), QStringLiteral("302")},
        {8, QStringLiteral("999"), QString(), QStringLiteral("0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        gv::ui::Field& field = *form->xFVS(c.field);
        field.SetFocus();
        field.setText(c.typed);
        // The x makes sure that the tag checked below was written on leaving, also where the
        // expected value is 0.
        field.setTag(QStringLiteral("x"));
        form->xFVS(14)->setLocked(false);
        form->xCVS(3)->SetFocus();
        EXPECT_EQ(field.Text(), c.text);
        EXPECT_EQ(field.Tag(), c.tag);
    }
    // A name already shown is left alone.
    form->xFVS(8)->SetFocus();
    form->xFVS(8)->setText(QStringLiteral("練馬"));
    form->xFVS(8)->setTag(QStringLiteral("302"));
    form->xCVS(3)->SetFocus();
    EXPECT_EQ(form->xFVS(8)->Text() + form->xFVS(8)->Tag(), QStringLiteral("練馬302"));

    // The customer: a name lists the customers, a number loads that one.
    gv::ui::Field& customer = *form->xFVS(14);
    customer.setLocked(false);
    customer.SetFocus();
    customer.setText(QStringLiteral("鈴木"));
    EXPECT_TRUE(form->vsUserNavi()->Visible());
    // The position tells the customer list from the vehicle list, which the same grid shows
    // further left.
    EXPECT_EQ(form->vsUserNavi()->Left(), 8460);
    customer.setText(QStringLiteral("1004"));
    // Leaving the field is what loads customer 1004; the name replaces the number, and the postal
    // code shows that the address came along.
    form->xCVS(3)->SetFocus();
    EXPECT_EQ(customer.Text(), QStringLiteral("鈴木 花子"));
    EXPECT_EQ(form->xZip1()->Text().remove(u'-'), QStringLiteral("1790084"));
}

// Esc in the customer's name gives the name back as it was and closes the customer list its
// typing opened: the list stays over none of the fields the focus moves on to.
TEST_F(EstimateHeaderEntry, EscapeInTheCustomersNameClosesTheCustomerList) {
    // The name is emptied before the field takes the focus, so the state that Esc has to bring
    // back is the empty text.
    open();
    form->xCmdBtn_Click(0);
    gv::ui::Field& customer = *form->xFVS(14);
    customer.setLocked(false);
    customer.setText(QString());
    customer.SetFocus();
    ASSERT_EQ(form->ActiveControl(), &customer);
    // The name arrives through the input method, read as すずき and committed as 鈴木, and the commit
    // has to open the list just as plain typing does.
    fixture.env.compose(&customer, QStringLiteral("すずき"), QStringLiteral("鈴木"));
    ASSERT_TRUE(form->vsUserNavi()->Visible());
    fixture.env.press(gv::ui::VkEscape);
    EXPECT_EQ(customer.Text(), QString());
    EXPECT_FALSE(form->vsUserNavi()->Visible());
    // The Tab after Esc checks that leaving the field does not bring the list up again.
    fixture.env.press(gv::ui::VkTab);
    EXPECT_NE(form->ActiveControl(), &customer);
    EXPECT_FALSE(form->vsUserNavi()->Visible());
}

// The text is typed key by key, so the fields' key filter decides what stays: from a1 the number
// fields keep 1, and field 10, the plate's kana, keeps both characters. Setting the text directly
// would pass the filter by.
TEST_F(EstimateHeaderEntry, NumberFieldsTakeOnlyDigitsAndThePlateKanaTakesLetters) {
    open();
    form->xCmdBtn_Click(0);
    for (int field : {4, 5, 6, 7, 8, 9, 10, 11}) {
        gv::ui::Field& f = *form->xFVS(field);
        f.setText(QString());
        f.SetFocus();
        // Without the focus the keys would land in another field, and a field left empty would
        // look like a filter that is too strict.
        ASSERT_EQ(form->ActiveControl(), &f) << field;
        fixture.env.type(QStringLiteral("a1"));
        EXPECT_EQ(f.Text(), field == 10 ? QStringLiteral("a1") : QStringLiteral("1")) << field;
    }
}

}  // namespace
}  // namespace garavio::estimate
