// The print menus as the voucher editor and the vehicle editor open them: the documents of the
// vehicle, each opened in its print library with the vehicle's customer and billing customer.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

#include "foundation/ctrace.h"
#include "outside/entry_registry.h"
#include "outside/voucher_print_source.h"
#include "platform/report/testing/fake_print_system.h"
#include "platform/settings/install_root.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"
#include "platform/ui/testing/test_env.h"
#include "platform/values/vb.h"
#include "prints/menu/fqv2xd601.h"
#include "prints/menu/print_menu.h"
#include "prints/template/print_form.h"
#include "prints/template/print_library.h"
#include "schema/layout_database.h"
#include "schema/testing/workstation.h"

namespace garavio::prints {
namespace {

// A voucher form as the menu sees it: the voucher it shows and its print command.
class VoucherOwner : public gv::ui::Form, public gv::outside::VoucherPrintSource {
  public:
    // Being both a Form and a VoucherPrintSource matters: hand() accepts it as the owner, and the
    // menu's cast finds the voucher in it.
    VoucherOwner() : gv::ui::Form(QStringLiteral("FQV2XD122")) {}
    // A number above 0 sends the guide down the branch that looks up this very voucher.
    double shownVoucherNo() const override { return 101; }
    void printShownVoucher() override { ++printed; }
    int printed = 0;
};

// Gives each test a workstation with a layout database, a fake printer and one edition in use. The
// steps the menus report on closing collect in `terminated`, in the order they arrive.
class PrintMenus : public ::testing::Test {
  protected:
    void SetUp() override {
        ctrace().setLogPath(dir.filePath(u"Error.log"_qs));
        const QString layoutPath = dir.filePath(u"layout.db"_qs);
        ASSERT_TRUE(gv::schema::prepareLayoutDatabase(layoutPath));
        ws.setLocalSetting(u"LayoutDataBasePath"_qs, layoutPath);
        QDir().mkpath(gv::InstallRoot::programsDir());
        // With one settings file present and the other removed, just one of the two editions
        // passes the menu's check, which makes five documents from a voucher and four without.
        settings(u"Fenmor.ini"_qs, true);
        settings(u"SUNVALE.ini"_qs, false);
    }
    // The settings file lies in the programs directory, not in `dir`, so it has to be removed by
    // hand. This runs before the fixture's members are destroyed, so ctrace is released while the
    // log's directory still exists.
    void TearDown() override {
        settings(u"Fenmor.ini"_qs, false);
        releaseCtrace();
    }
    // The menu looks only at whether the file exists. A failed assertion here returns from this
    // helper alone, and the calling SetUp goes on. Removing a file that is not there is no error.
    static void settings(const QString& name, bool present) {
        QFile file(gv::InstallRoot::programsDir() + QLatin1Char('/') + name);
        if (present) {
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("[SagyoSection]\r\n");
        } else {
            file.remove();
        }
    }
    // The menu as the voucher hands it: the owner, vehicle 1, the titles and the context.
    std::unique_ptr<gv::outside::HandOffLibrary> menu(const QString& library, gv::ui::Form* owner) {
        // The signal is connected before any value is handed, so each close of this menu is
        // recorded.
        auto m = gv::outside::createEntryObject<gv::outside::HandOffLibrary>(library);
        QObject::connect(m.get(), &gv::outside::HandOffLibrary::TerminateForm,
                         [this](std::int32_t next) { terminated.append(next); });
        // Wrapped as a QObject pointer because hand() reads the value back as exactly that type.
        m->hand(u"OwnerForm"_qs, QVariant::fromValue<QObject*>(owner));
        // QV2XD601 does not list UserNo and would raise the error for it.
        if (library == u"QV2XD602") {
            m->hand(u"UserNo"_qs, 0);
        }
        m->hand(u"VehiNo"_qs, 1);
        m->hand(u"TitleName1"_qs, QString());
        m->hand(u"TitleName3"_qs, u"Garavio"_qs);
        m->hand(u"ID"_qs, 1);
        m->hand(u"TCODE"_qs, 1);
        m->hand(u"BCODE"_qs, 1);
        return m;
    }
    // Casting a reference throws if the library is no PrintMenu. The pointer it answers is null
    // once the window has been deleted.
    static FQV2XD601* windowOf(gv::outside::HandOffLibrary& m) { return dynamic_cast<PrintMenu&>(m).form(); }
    // Captions carry their key, such as "F1  ", so comparing them checks the order and the key
    // numbering together.
    static QStringList shownDocuments(FQV2XD601& window) {
        QStringList captions;
        for (int i = 0; i < FQV2XD601::kDocumentButtons; ++i) {
            if (window.xCmdBtn(i)->Visible()) {
                captions << window.xCmdBtn(i)->Caption();
            }
        }
        return captions;
    }

    gv::ui::test::TestEnv env;
    gv::schema::testing::Workstation ws;
    QTemporaryDir dir;
    gv::report::testing::FakePrintSystem printers{{u"A"_qs}, u"A"_qs};
    QList<std::int32_t> terminated;
};

TEST_F(PrintMenus, ListTheVehiclesDocumentsWithTheVoucherOnlyFromAVoucher) {
    VoucherOwner voucher;
    gv::ui::Form vehicleEditor(u"FQV2XD112"_qs);
    const QStringList fromVoucher{u"F1  伝票（作業伝票・請求書）"_qs, u"F2  諸費用計算書"_qs,
                                  u"F3  自動車重量税納付書"_qs, u"F4  【軽】自動車重量税納付書"_qs,
                                  u"F5  Fenmor車検 ガイド・整備保証書"_qs};
    for (const char* library : {"QV2XD601", "QV2XD602"}) {
        SCOPED_TRACE(library);
        auto m = menu(QString::fromLatin1(library), &voucher);
        ASSERT_TRUE(m->show(0));
        FQV2XD601& window = *windowOf(*m);
        EXPECT_EQ(window.name(), u"F"_qs + QString::fromLatin1(library));
        EXPECT_EQ(window.Caption(), u"書類発行 - Garavio");
        // Only the edition whose settings are beside the programs.
        EXPECT_EQ(shownDocuments(window), fromVoucher);
        window.unload();

        // The plain form is no VoucherPrintSource, so the voucher drops out and the other
        // documents each move up a key, the cost statement from F2 to F1.
        auto fromVehicle = menu(QString::fromLatin1(library), &vehicleEditor);
        ASSERT_TRUE(fromVehicle->show(0));
        EXPECT_EQ(shownDocuments(*windowOf(*fromVehicle)),
                  (QStringList{u"F1  諸費用計算書"_qs, u"F2  自動車重量税納付書"_qs,
                               u"F3  【軽】自動車重量税納付書"_qs, u"F4  Fenmor車検 ガイド・整備保証書"_qs}));
        windowOf(*fromVehicle)->unload();
    }
    // Two menus for each of two libraries were closed, none through Shift, which makes four
    // reports of 0.
    EXPECT_EQ(terminated, (QList<std::int32_t>{0, 0, 0, 0}));
}

TEST_F(PrintMenus, TheVoucherIsPrintedByTheVoucherItself) {
    VoucherOwner voucher;
    auto m = menu(u"QV2XD601"_qs, &voucher);
    ASSERT_TRUE(m->show(0));
    // F1 reaches button 0 through its key name, and that is the voucher here. The owner prints it
    // itself, so the counter is the evidence.
    env.press(gv::ui::VkF1);
    EXPECT_EQ(voucher.printed, 1);
    EXPECT_TRUE(env.messages().isEmpty());
    windowOf(*m)->unload();
}

TEST_F(PrintMenus, ADocumentOpensForTheVehicleWithItsCustomerAndBillingCustomer) {
    VoucherOwner voucher;
    auto m = menu(u"QV2XD601"_qs, &voucher);
    ASSERT_TRUE(m->show(0));
    // A QPointer, because the window deletes itself on unload and is looked at again after it has
    // closed.
    QPointer<FQV2XD601> window = windowOf(*m);
    window->xCmdBtn_Click(1);  // the cost statement
    EXPECT_TRUE(env.messages().isEmpty()) << env.messages().value(0).text.toStdString();
    auto* statement = dynamic_cast<PrintForm*>(gv::ui::Form::active());
    ASSERT_NE(statement, nullptr);
    EXPECT_EQ(statement->name(), u"FQV2XD681001");
    const PrintLibrary& library = statement->library();
    EXPECT_EQ(gv::vb::cdbl(library.gclsCCOLVH->GetValue(u"TVehi-No")), 1);
    // No UserNo is handed to this menu, so the customer has to come from the vehicle's own data.
    EXPECT_EQ(gv::vb::cdbl(library.gclsCCOLSU->GetValue(u"TUser-No")), 1001);
    EXPECT_EQ(gv::vb::cdbl(library.gclsCCOLZU->GetValue(u"TUser-No")), 1001);
    EXPECT_EQ(library.glngPrintID, 681001);
    EXPECT_EQ(library.glngTCODE, 1);
    // Closed with Shift alone: the menu closes as well and asks its caller to close.
    env.click(statement->xCmdBtn(11), gv::ui::ShiftKey);
    // Time moves in two steps because the menu's delay of 500 starts only when the statement's
    // close reaches closeWith().
    env.advance(500);
    env.advance(500);
    EXPECT_TRUE(window == nullptr || !window->isShown());
    // The 1 travels from the statement through libraryClosed() and closeWith() to the menu's own
    // signal, and is reported once.
    EXPECT_EQ(terminated, QList<std::int32_t>{1});
}

TEST_F(PrintMenus, TheGuideEstimatesFromTheVoucherShown) {
    VoucherOwner voucher;
    auto m = menu(u"QV2XD601"_qs, &voucher);
    ASSERT_TRUE(m->show(0));
    // Index 4 follows the voucher at 0 and the three templates at 1 to 3, so it is the guide of
    // the edition in use.
    windowOf(*m)->xCmdBtn_Click(4);
    EXPECT_TRUE(env.messages().isEmpty()) << env.messages().value(0).text.toStdString();
    gv::ui::Form* guide = gv::ui::Form::active();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->name(), u"FQV2XD502005");
    guide->unload();
    windowOf(*m)->unload();
}

TEST_F(PrintMenus, AVehicleThatIsGoneIsSaidAndNothingOpens) {
    VoucherOwner voucher;
    auto m = menu(u"QV2XD601"_qs, &voucher);
    // Replaces the vehicle 1 that menu() handed, since the last value under a name counts.
    m->hand(u"VehiNo"_qs, 99999);
    ASSERT_TRUE(m->show(0));
    // The answer has to be ready beforehand, because the message box opens during the press below.
    env.answer(gv::ui::Answer::Ok);
    windowOf(*m)->xCmdBtn_Click(1);
    ASSERT_EQ(env.messages().size(), 1);
    EXPECT_TRUE(env.messages()[0].text.contains(u"車両 99999 はありません"_qs))
        << env.messages()[0].text.toStdString();
    // The error is thrown before a library is created, so the menu is still the active window.
    EXPECT_EQ(gv::ui::Form::active(), windowOf(*m));
    windowOf(*m)->unload();
}

}  // namespace
}  // namespace garavio::prints
