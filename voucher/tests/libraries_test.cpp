// The libraries the voucher opens, as the real program finds them: created by name from the
// entry registry with nothing put in their place, bound as the interface the voucher binds, and
// driven from a voucher through their own windows.
#include <gtest/gtest.h>

#include <QPointer>

#include <type_traits>

#include "outside/entry_registry.h"
#include "outside/outside_entry.h"
#include "outside/search_form.h"
#include "outside/stand_in_form.h"
#include "platform/settings/profile.h"
#include "platform/suite/db_access.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/values/run_time_error.h"
#include "voucher/fqv2xd122.h"
#include "voucher/mqv2xd122.h"
#include "voucher/tests/library_doubles.h"
#include "voucher/tests/voucher_fixture.h"
#include "voucher/voucher_libraries.h"

namespace garavio::voucher {
namespace {

using gv::outside::SearchForm;
using gv::outside::StandInForm;
using testing::VoucherFixture;

// The libraries whose entry classes are not built yet: until each comes, its command ends in
// the error box naming it (run-time error 429), never in a type mismatch.
const QStringList kNotBuiltYet = {QStringLiteral("FQV2XD122_1")};

TEST(VoucherLibraries, EveryLibraryIsCreatedByNameAsTheInterfaceTheVoucherBinds) {
    QStringList missing;
    forEachLibrary([&missing](const auto& library) {
        SCOPED_TRACE(library.name.toStdString());
        try {
            const auto bound = createLibrary(library);
            EXPECT_NE(bound, nullptr);
        } catch (const gv::RunTimeError& error) {
            // 13 would be a library that is there but does not implement what the voucher calls.
            EXPECT_EQ(error.number(), 429) << error.description().toStdString();
            missing.append(library.name);
        }
    });
    for (const QString& name : missing) {
        EXPECT_TRUE(kNotBuiltYet.contains(name)) << name.toStdString() << " is missing";
    }
}

// The voucher with the real stand-ins: each window opens over the voucher, closes, and its
// answer arrives.
class VoucherWithStandIns : public ::testing::Test {
  protected:
    // The stand-in window open now (the active form), as its class.
    template <class Window = StandInForm>
    Window& openWindow(const QString& name) {
        auto* window = dynamic_cast<Window*>(gv::ui::Form::active());
        if (window == nullptr || window->name() != name) {
            throw std::runtime_error("no window " + name.toStdString());
        }
        return *window;
    }

    VoucherFixture fixture;
};

TEST_F(VoucherWithStandIns, CustomerCardAndIntakeStatusHideTheVoucherUntilTheyClose) {
    struct Case {
        int command;
        QString window;
    };
    FQV2XD122* form = fixture.open(1, 101);
    for (const Case& c : {Case{4, QStringLiteral("FQV2XD102")}, Case{6, QStringLiteral("FQV2XD10J")}}) {
        SCOPED_TRACE(c.command);
        form->xCmdBtn_Click(c.command);
        StandInForm& window = openWindow(c.window);
        EXPECT_TRUE(fixture.env.messages().isEmpty());
        EXPECT_FALSE(form->isShown());
        fixture.env.press(gv::ui::VkF12);
        EXPECT_TRUE(form->isShown());
        EXPECT_FALSE(window.isShown());
    }
    EXPECT_TRUE(fixture.terminated.isEmpty());
}

TEST_F(VoucherWithStandIns, VehicleInformationShowsTheVehicleForReferenceWhileTheVoucherIsHidden) {
    FQV2XD122* form = fixture.open(1, 101);
    form->xCmdBtn_Click(5);
    gv::ui::Form* vehicle = gv::ui::Form::active();
    ASSERT_NE(vehicle, nullptr);
    ASSERT_EQ(vehicle->name(), QStringLiteral("FQV2XD112"));
    EXPECT_TRUE(fixture.env.messages().isEmpty());
    EXPECT_FALSE(form->isShown());
    // Reference only: the vehicle of the voucher, its state button reading 参照.
    EXPECT_EQ(vehicle->control(QStringLiteral("xFVehi"), 63)->prop(u"Text").toString(), QStringLiteral("1"));
    EXPECT_EQ(vehicle->control(QStringLiteral("xCmdBtn"), 0)->prop(u"Caption").toString(),
              QStringLiteral("参照"));
    fixture.env.closeBox(*vehicle);
    EXPECT_TRUE(form->isShown());
    EXPECT_TRUE(fixture.env.messages().isEmpty());
    EXPECT_TRUE(fixture.terminated.isEmpty());
}

TEST_F(VoucherWithStandIns, ThePrintMenuOffersTheVoucherWhichItsPrintShowsAsStored) {
    FQV2XD122* form = fixture.open(1, 101);
    form->xCmdBtn_Click(8);
    auto& menu = openWindow<gv::ui::Form>(QStringLiteral("FQV2XD601"));
    EXPECT_TRUE(fixture.env.messages().isEmpty());
    EXPECT_EQ(menu.control(QStringLiteral("xCmdBtn"), 0)->prop(u"Caption").toString(),
              QStringLiteral("F1  伝票（作業伝票・請求書）"));
    // The menu's voucher is the voucher's own print: the stored voucher with its lines.
    fixture.env.press(gv::ui::VkF1);
    auto& print = openWindow<gv::ui::Form>(QStringLiteral("FQV2XD351"));
    EXPECT_TRUE(fixture.env.messages().isEmpty());
    EXPECT_TRUE(print.control(QStringLiteral("xLabel"), 0)
                    ->prop(u"Caption")
                    .toString()
                    .contains(QStringLiteral("伝票番号 101")));
    EXPECT_FALSE(print.control(QStringLiteral("xLabel"), 3)
                     ->prop(u"Caption")
                     .toString()
                     .startsWith(QStringLiteral("明細 0 行")));
    EXPECT_TRUE(form->isShown());  // the print leaves the voucher shown
    // Shift alone on 戻る: the print closes and so does the voucher, half a second later.
    fixture.env.click(dynamic_cast<gv::ui::CmdBtn*>(print.control(QStringLiteral("xCmdBtn"), 11)),
                      gv::ui::ShiftKey);
    fixture.env.advance(500);
    fixture.env.advance(500);
    EXPECT_EQ(fixture.terminated, QList<std::int32_t>{1});
}

TEST_F(VoucherWithStandIns, TheBillingCustomerIsChosenInTheCustomerSearch) {
    FQV2XD122* form = fixture.open(1, 102);
    form->xfCmdBtn_Click(0);
    auto& search = openWindow<SearchForm>(QStringLiteral("FQV2XD101"));
    EXPECT_TRUE(search.Caption().contains(QStringLiteral("請求先選択／伝票情報 - ")));
    search.xFSelKey()->SetFocus();
    fixture.env.type(QStringLiteral("鈴木"));
    fixture.env.press(gv::ui::VkReturn);
    ASSERT_EQ(search.vsList()->Rows(), 2);
    const QString chosen = search.vsList()->text(1, 0);
    search.vsList()->SetFocus();
    fixture.env.press(gv::ui::VkReturn);
    EXPECT_TRUE(fixture.env.messages().isEmpty());
    EXPECT_EQ(form->xFDen(4)->Tag(), chosen);
    EXPECT_TRUE(form->xFDen(4)->Text().startsWith(chosen + QStringLiteral("※")));

    // It reopens with the search made last.
    form->xfCmdBtn_Click(0);
    auto& again = openWindow<SearchForm>(QStringLiteral("FQV2XD101"));
    EXPECT_EQ(again.xFSelKey()->Text(), QStringLiteral("鈴木"));
    EXPECT_EQ(again.vsList()->Rows(), 2);
    fixture.env.press(gv::ui::VkF12);
    EXPECT_EQ(form->xFDen(4)->Tag(), chosen);
}

TEST_F(VoucherWithStandIns, TheVehicleIsChosenAmongTheCustomersVehicles) {
    FQV2XD122* form = fixture.open(2, 0, 0, 1001);
    form->xfCmdBtn_Click(1);
    auto& search = openWindow<SearchForm>(QStringLiteral("FQV2XD111"));
    // The customer's vehicles, listed at once.
    ASSERT_EQ(search.vsList()->Rows(), 5);
    EXPECT_EQ(search.vsList()->text(2, 0), QStringLiteral("2"));
    search.vsList()->setRow(2);
    fixture.env.click(search.button(10));
    EXPECT_TRUE(fixture.env.messages().isEmpty());
    EXPECT_EQ(form->vehiNo(), 2);
    EXPECT_EQ(form->xFDen(2)->Text(), QStringLiteral("6BA-JF3"));
}

TEST_F(VoucherWithStandIns, TheLeasePrintMenuAndThePostSaveProgramTakeWhatTheVoucherHands) {
    fixture.execute(QStringLiteral(
        "INSERT OR REPLACE INTO QVSysOption (Category, OptNo, Value) VALUES ('', 5, 1), ('', 10, 1)"));
    FQV2XD122* form = fixture.open(1, 101);
    form->xCmdBtn_Click(8);
    QPointer<gv::ui::Form> menu = &openWindow<gv::ui::Form>(QStringLiteral("FQV2XD602"));
    EXPECT_TRUE(fixture.env.messages().isEmpty());
    fixture.env.press(gv::ui::VkF12);
    fixture.env.advance(500);
    EXPECT_TRUE(menu == nullptr || !menu->isShown());

    // A registered inspection intake with the program set up: the post-save program opens over
    // the voucher, and its close brings the focus back to the state button.
    gv::profile::WritePrivateProfileString(u"LocalSetting", u"SLPath", u"/opt/sl",
                                           gv::suite::DbAccess().SettingsFilePath());
    testing::Doubled<testing::TotalsDialogDouble> totals{kTotalsDialog};
    form->xCmdBtn_Click(0);
    form->xCDen(1)->setListIndex(FindItemDataIndex(QStringLiteral("1"), *form->xCDen(1)));
    form->setSaveRoutine([] { return 0; });
    form->xCmdBtn_Click(1);
    ASSERT_NE(totals.last, nullptr);
    gintTotalsCloseBtn = 1;
    totals.last->unload();
    StandInForm& postSave = openWindow(QStringLiteral("FQV2XD12SL"));
    EXPECT_TRUE(fixture.env.messages().isEmpty());
    fixture.env.press(gv::ui::VkF12);
    EXPECT_FALSE(postSave.isShown());
    EXPECT_EQ(form->ActiveControl(), form->xCmdBtn(0));
}

}  // namespace
}  // namespace garavio::voucher
