// The trade-in dialog over the estimate form: its frame and buttons, the vehicle picked from the
// vehicle search with its derived taxes, what show, save and clear move between the controls and
// the records, and the field rules and the vehicle library's answers.
#include <gtest/gtest.h>

#include <functional>

#include <QFile>
#include <QPointer>

#include "estimate/dialogs/fqv2vseo06.h"
#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/tests/estimate_fixture.h"
#include "estimate/tests/read_back.h"
#include "estimate/wizard/fqv2vseo11.h"
#include "outside/outside_libraries.h"
#include "platform/db/testing/rows_of.h"
#include "platform/db/testing/statement_faults.h"
#include "platform/db/testing/test_server.h"
#include "platform/settings/install_root.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/env.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/ui/text_box.h"
#include "platform/values/clock.h"
#include "platform/values/sjis.h"
#include "platform/values/vb.h"
#include "vehicle_library/cqv2ccmnvehi.h"

namespace garavio::estimate {
namespace {

using testing::numberOf;
using testing::shown;
using testing::textOf;

class TradeIn : public ::testing::Test {
  protected:
    // Order 1 (山田 太郎, no trade-in yet) opened and put in correction (button 0).
    FQV2VSEO01& editOrder1() { return *fixture.openClean(1, 1, true); }
    // The dialog as the estimate form's 下取車両 opens it.
    FQV2VSEO06& openTradeIn(FQV2VSEO01& form) {
        return *fixture.openDialog<FQV2VSEO06>(form, QStringLiteral("FQV2VSEO06"),
                                               [&form] { form.xVSCmd_Click(8); });
    }
    // 得車両検索, then the search answering with a customer's vehicle.
    void pick(FQV2VSEO06& dialog, double customer, double vehicle, std::int32_t next = 0) {
        dialog.xCmdBtn_Click(0);
        gv::outside::VehiclePickerLibrary* search = dialog.vehicleSearch();
        ASSERT_NE(search, nullptr);
        emit search->TerminateForm(next, customer, vehicle, 99, QString());
    }
    void close(FQV2VSEO06& dialog, int button) {
        dialog.xCmdBtn_Click(button);
        fixture.env.advance(500);
    }
    testing::EstimateFixture fixture;
};

TEST_F(TradeIn, TheDialogLiesOverTheEstimateFormAndFollowsItsMode) {
    for (const testing::EstimateFixture::Mode& c : testing::EstimateFixture::kModes) {
        SCOPED_TRACE(c.caption);
        FQV2VSEO01* form = fixture.openIn(c);
        ASSERT_NE(form, nullptr) << "opens in its mode";
        form->move({1000, 800, form->Width(), form->Height()});
        auto* dialog = fixture.openDialog<FQV2VSEO06>(*form, QStringLiteral("FQV2VSEO06"));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->Left(), 10540);
        EXPECT_EQ(dialog->Top(), 4200);
        EXPECT_EQ(dialog->Caption(), gstrTitleName1 + gstrTitleName2 + gstrTitleName3);
        EXPECT_FALSE(form->Enabled());
        for (gv::ui::Control* control : {static_cast<gv::ui::Control*>(dialog->SubFrame(6)),
                                         static_cast<gv::ui::Control*>(dialog->xCmdBtn(0)),
                                         static_cast<gv::ui::Control*>(dialog->xCmdBtn(1)),
                                         static_cast<gv::ui::Control*>(dialog->xCmdBtn(10))}) {
            EXPECT_EQ(control->isEnabledInForm(), c.editable)
                << control->name().toStdString() << control->index();
        }
        EXPECT_TRUE(dialog->xCmdBtn(11)->isEnabledInForm());
        close(*dialog, 11);
        EXPECT_FALSE(fixture.dialogOpen());
        EXPECT_TRUE(form->Enabled());
        EXPECT_EQ(glngDlgResult, 11);
        fixture.close();
    }
}

TEST_F(TradeIn, ClearAndConfirmAskFirst) {
    struct Case {
        int button;
        double appraisal;
        QString chassis;
        bool question;
        gv::ui::Answer answer;
        bool open;      // still open after the press and the close delay
        bool cleared;   // the trade-in vehicle emptied
        bool cancelOn;  // 戻る still offered
    };
    const QString kClear = QStringLiteral("下取車両を無効にします。よろしいですか？");
    const QString kNoChassis =
        QStringLiteral("車台番号がセットされておりません。下取車両は無効になります。よろしいですか？");
    const Case cases[] = {
        {1, 500000, QStringLiteral("ZRE212-6012345"), true, gv::ui::Answer::Cancel, true, false, true},
        {1, 500000, QStringLiteral("ZRE212-6012345"), true, gv::ui::Answer::Ok, true, true, false},
        {10, 500000, QString(), true, gv::ui::Answer::Cancel, true, false, true},
        {10, 500000, QString(), true, gv::ui::Answer::Ok, false, true, true},
        {10, 0, QString(), false, gv::ui::Answer::Ok, false, false, true},
        {10, 500000, QStringLiteral("ZRE212-6012345"), false, gv::ui::Answer::Ok, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.button << " " << c.appraisal << " " << c.chassis.toStdString()
                                          << " " << int(c.answer));
        FQV2VSEO01& form = editOrder1();
        gclsCCOLSVHI->SetValue(u"TVehi-Katasiki", QStringLiteral("DBA-ZRE212"));
        FQV2VSEO06& dialog = openTradeIn(form);
        dialog.xNVS(2)->setValue(c.appraisal);
        dialog.xFVS(4)->setText(c.chassis);
        glngDlgResult = 7;  // what an earlier dialog left
        if (c.question) {
            fixture.env.answer(c.answer);
        }
        dialog.xCmdBtn_Click(c.button);
        ASSERT_EQ(fixture.env.messages().size(), c.question ? 1 : 0);
        if (c.question) {
            const gv::ui::MsgBox& box = fixture.env.messages().first();
            EXPECT_EQ(box.text, c.button == 1 ? kClear : kNoChassis);
            EXPECT_EQ(box.title, QStringLiteral("確認"));
            EXPECT_EQ(box.buttons, gv::ui::MsgButtons::OkCancel);
            EXPECT_EQ(box.icon, gv::ui::MsgIcon::Information);
        }
        fixture.env.advance(500);
        EXPECT_EQ(fixture.dialogOpen(), c.open);
        if (c.open) {
            EXPECT_EQ(dialog.xCmdBtn(11)->isEnabledInForm(), c.cancelOn);
            EXPECT_EQ(dialog.xNVS(2)->Value().toDouble() == 0, c.cleared);
            EXPECT_EQ(glngDlgResult, c.button == 10 ? 7 : 7) << "nothing confirmed yet";
            EXPECT_EQ(textOf(gclsCCOLSVHI, u"TVehi-Katasiki").isEmpty(), c.cleared);
            close(dialog, 11);
            if (!c.cancelOn) {
                ASSERT_TRUE(fixture.dialogOpen()) << "a cleared trade-in is left by 決定";
                close(dialog, 10);
            }
        } else {
            EXPECT_EQ(glngDlgResult, 10);
            EXPECT_EQ(numberOf(gclsCCOLEOI, u"TVSE-SateiVL"), c.cleared ? 0 : c.appraisal);
            EXPECT_EQ(textOf(gclsCCOLSVHI, u"TVehi-Katasiki").isEmpty(), c.cleared);
        }
        fixture.close();
    }
}

TEST_F(TradeIn, APickedVehicleFillsTheTradeInWithItsTaxesAndPremium) {
    FQV2VSEO01& form = editOrder1();
    FQV2VSEO06& dialog = openTradeIn(form);
    pick(dialog, 1001, 90);
    EXPECT_TRUE(fixture.env.messages().isEmpty());
    EXPECT_FALSE(form.Enabled()) << "the estimate form stays disabled under the dialog";
    EXPECT_EQ(dialog.vehicleSearch(), nullptr) << "released after its answer";
    EXPECT_EQ(dialog.xFVS(0)->Text(), QStringLiteral("17111"));
    EXPECT_EQ(dialog.xFVS(1)->Text(), QStringLiteral("0023"));
    EXPECT_EQ(dialog.xFVS(2)->Text(), QStringLiteral("トヨタ"));
    EXPECT_EQ(dialog.xFVS(2)->Tag(), QStringLiteral("1"));
    EXPECT_EQ(dialog.xFVS(3)->Text(), QStringLiteral("カローラ"));
    EXPECT_EQ(dialog.xFVS(3)->Tag(), QStringLiteral("1,102"));
    EXPECT_EQ(dialog.xFVS(8)->Text(), QStringLiteral("品川"));
    EXPECT_EQ(dialog.xFVS(8)->Tag(), QStringLiteral("301"));
    EXPECT_EQ(dialog.xFVS(11)->Text(), QStringLiteral("4649"));
    EXPECT_EQ(dialog.xFVS(4)->Text(), QStringLiteral("ZRE212-6012345"));
    EXPECT_EQ(dialog.xFVS(14)->Text(), QStringLiteral("1800"));
    EXPECT_EQ(shown(dialog.xNDate(3)), 29) << "平成29";
    EXPECT_EQ(shown(dialog.xNDate(4)), 6);
    const QDate expiry = QDate::currentDate().addMonths(8);
    EXPECT_EQ(shown(dialog.xNDate(7)), expiry.month());
    EXPECT_EQ(shown(dialog.xNDate(8)), 25);
    EXPECT_EQ(numberOf(gclsCCOLEOI, u"TVSE-JidoushaZeiCD"), 7201);
    EXPECT_EQ(shown(dialog.xNVS(3)), 39500) << "the column TVS-Month3 of class 7201";
    EXPECT_GT(shown(dialog.xNVS(4)), 0);
    EXPECT_EQ(shown(dialog.xNVS(6)), 10530);
    EXPECT_EQ(dialog.xCVS(0)->ItemData(dialog.xCVS(0)->ListIndex()), 1);
    EXPECT_FALSE(dialog.xCmdBtn(11)->isEnabledInForm());
    EXPECT_EQ(textOf(gclsCCOLSVHI, u"TVehi-ShataiNo"), QStringLiteral("ZRE212-6012345"));
    EXPECT_EQ(numberOf(gclsCCOLSVHI, u"TVehiRecycle-Total"), 10530);

    // A vehicle without pet-name code, office and first registration leaves none of the first's.
    pick(dialog, 1001, 91);
    EXPECT_EQ(dialog.xFVS(3)->Text(), QStringLiteral("シビック（手入力）"));
    EXPECT_EQ(dialog.xFVS(3)->Tag(), QString());
    EXPECT_EQ(dialog.xFVS(8)->Tag(), QStringLiteral("0"));
    EXPECT_EQ(dialog.xFVS(8)->Text(), QString());
    EXPECT_EQ(dialog.xFVS(11)->Text(), QString());
    EXPECT_EQ(shown(dialog.xNDate(3)), 0);
    EXPECT_EQ(shown(dialog.xNDate(4)), 0);
    EXPECT_EQ(dialog.xCDgg(1)->ListIndex(), 0);
    EXPECT_EQ(shown(dialog.xNDate(6)), 0) << "no current inspection";
    EXPECT_EQ(dialog.xFVS(4)->Text(), QStringLiteral("0012345"));
    close(dialog, 10);
    EXPECT_EQ(glngDlgResult, 10);
    EXPECT_EQ(numberOf(gclsCCOLSVHI, u"TVehi-ShodoNen"), 0);
    EXPECT_EQ(numberOf(gclsCCOLSVHI, u"TVehi-ShodoTuki"), 0);
    EXPECT_EQ(numberOf(gclsCCOLSVHI, u"TVehi-PlateRiku"), 0);
    EXPECT_EQ(numberOf(gclsCCOLSVHI, u"TVehi-Aishou"), 0);
    EXPECT_EQ(textOf(gclsCCOLSVHI, u"TVehi-ShataiNo"), QStringLiteral("0012345"));
    EXPECT_EQ(numberOf(gclsCCOLEO, u"TVSE-TokuNo"), 1001) << "the estimate's customer stays";
}

TEST_F(TradeIn, AnAnswerWithoutAVehicleOrAskingToCloseChangesNothing) {
    struct Case {
        std::int32_t next;
        double customer, vehicle;
        bool closes;
    };
    const Case cases[] = {{0, 0, 90, false}, {0, 1001, 0, false}, {1, 1001, 90, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.next << " " << c.customer << " " << c.vehicle);
        glngNextProc = 0;
        FQV2VSEO01& form = editOrder1();
        FQV2VSEO06& dialog = openTradeIn(form);
        glngDlgResult = 7;
        pick(dialog, c.customer, c.vehicle, c.next);
        EXPECT_FALSE(form.Enabled());
        EXPECT_EQ(dialog.xFVS(4)->Text(), QString());
        EXPECT_TRUE(dialog.xCmdBtn(11)->isEnabledInForm());
        EXPECT_EQ(glngNextProc, c.closes ? 1 : 0);
        fixture.env.advance(500);
        EXPECT_EQ(!fixture.dialogOpen(), c.closes);
        EXPECT_EQ(glngDlgResult, 7) << "no result of its own";
        EXPECT_EQ(textOf(gclsCCOLSVHI, u"TVehi-ShataiNo"), QString());
        glngNextProc = 0;
        fixture.close();
    }
}

TEST_F(TradeIn, APickForAnEstimateWithoutCustomerBringsTheVehiclesCustomer) {
    FQV2VSEO01* form = fixture.open(2, 0);
    ASSERT_NE(form, nullptr);
    gclsCCOLEO->SetValue(u"TVSE-TokuNo", 0);
    FQV2VSEO06& dialog = openTradeIn(*form);
    pick(dialog, 1001, 90);
    EXPECT_EQ(numberOf(gclsCCOLEO, u"TVSE-TokuNo"), 1001);
    EXPECT_EQ(textOf(gclsCCOLEO, u"TVSE-UserNM"), QStringLiteral("山田 太郎"));
    EXPECT_EQ(textOf(gclsCCOLEO, u"TVSE-Adr1"), QStringLiteral("東京都品川区東品川"));
}

TEST_F(TradeIn, AFailingStatementOfThePickIsReportedAndTheSearchKept) {
    FQV2VSEO01& form = editOrder1();
    FQV2VSEO06& dialog = openTradeIn(form);
    long statements = 0;
    {
        gv::db::testing::StatementFaults counting(*gcnEstOrder);
        pick(dialog, 1001, 90);
        statements = counting.count();
    }
    ASSERT_GE(statements, 5);
    const QString logPath = gv::InstallRoot::programsDir() + QStringLiteral("/Error.log");
    for (long n = 1; n <= statements; ++n) {
        SCOPED_TRACE(n);
        QFile::remove(logPath);
        fixture.env.clearMessages();
        gv::db::testing::StatementFaults faults(*gcnEstOrder);
        dialog.xCmdBtn_Click(0);
        gv::outside::VehiclePickerLibrary* search = dialog.vehicleSearch();
        ASSERT_NE(search, nullptr);
        faults.failAt(n);
        fixture.env.answer(gv::ui::Answer::Ok);
        emit search->TerminateForm(0, 1001, 90, 99, QString());
        EXPECT_TRUE(faults.failed());
        ASSERT_EQ(fixture.env.messages().size(), 1);
        EXPECT_EQ(fixture.env.messages().first().icon, gv::ui::MsgIcon::Exclamation);
        QFile log(logPath);
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        const QString logged = gv::sjis::decode(log.readAll());
        EXPECT_TRUE(logged.contains(QStringLiteral("mclsQV2XD111_TerminateForm")) &&
                    logged.contains(QStringLiteral("SEQ:100")))
            << logged.toStdString();
        EXPECT_FALSE(form.Enabled());
        EXPECT_EQ(dialog.vehicleSearch(), search) << "kept for the next press";
        EXPECT_TRUE(dialog.isLoaded());
    }
}

TEST_F(TradeIn, Displacement) {
    struct Case {
        double litres;
        std::int32_t twin;
        const char* text;
    };
    const Case cases[] = {{0.55, 0, "550"},   {0.6, 0, "660"},    {0.65, 0, "660"}, {0.7, 0, "700"},
                          {1.48, 0, "1500"},  {1.449, 0, "1400"}, {0, 0, ""},       {0.654, 1, "1308"},
                          {1.797, 0, "1800"}, {0.5999, 0, "600"}};
    for (const Case& c : cases) {
        EXPECT_EQ(FQV2VSEO06::displacementText(c.litres, c.twin), QString::fromUtf8(c.text)) << c.litres;
    }
}

TEST_F(TradeIn, ShowSaveAndClearMoveTheRecords) {
    FQV2VSEO01& form = editOrder1();
    gclsCCOLSVHI->SetValue(u"TVehi-Grade", QStringLiteral("0012"));
    gclsCCOLSVHI->SetValue(u"TVehi-PlateBunrui", QStringLiteral("0"));
    gclsCCOLSVHI->SetValue(u"TVehi-PlateRiku", 301);
    gclsCCOLSVHI->SetValue(u"TVehi-Ruibetu2", 5);
    gclsCCOLSVHI->SetValue(u"TVehi-ShataiNo", QStringLiteral("0012345"));
    gclsCCOLSVHI->SetValue(u"TVehi-ShodoNen", 2015);
    gclsCCOLSVHI->SetValue(u"TVehi-ShodoTuki", 0);
    gclsCCOLSVHI->SetValue(u"TVehi-AishouMkCd", 1);
    gclsCCOLSVHI->SetValue(u"TVehi-Aishou", 102);
    FQV2VSEO06& dialog = openTradeIn(form);
    EXPECT_EQ(dialog.xFVS(7)->Text(), QStringLiteral("12"));
    EXPECT_EQ(dialog.xFVS(9)->Text(), QString());
    EXPECT_EQ(dialog.xFVS(1)->Text(), QStringLiteral("0005"));
    EXPECT_EQ(dialog.xFVS(4)->Text(), QStringLiteral("0012345"));
    EXPECT_EQ(shown(dialog.xNDate(3)), 27) << "平成27 without a month";
    EXPECT_EQ(shown(dialog.xNDate(4)), 0);
    EXPECT_FALSE(dialog.Label1(7)->Visible()) << "the appraisal record has the flag";

    dialog.xCVS(2)->setText(QString(30, QChar(u'赤')));
    dialog.xCVS(3)->setText(QStringLiteral("ＭＴ"));
    dialog.xFVS(3)->setTag(QStringLiteral("手入力"));  // a pet name typed: its Tag has no ","
    dialog.xFVS(3)->setText(QStringLiteral("ﾏｲｶｰ"));
    for (int part = 0; part <= 2; ++part) {
        dialog.xNDate(part)->setValue(0);  // the appraisal date emptied
    }
    const double appraised = numberOf(gclsCCOLEOI, u"TVSE-SateiDT");
    dialog.xNDate(6)->setValue(0);
    close(dialog, 10);
    EXPECT_EQ(glngDlgResult, 10);
    EXPECT_EQ(textOf(gclsCCOLSVHI2, u"TVSE-ColorNM").toUtf8().size() <= 30, true);
    EXPECT_EQ(textOf(gclsCCOLSVHI2, u"TVSE-Shift"), QStringLiteral("MT"));
    EXPECT_EQ(textOf(gclsCCOLSVHI, u"TVehi-Aishou2"), QStringLiteral("ﾏｲｶｰ"));
    EXPECT_EQ(numberOf(gclsCCOLSVHI, u"TVehi-AishouMkCd"), 1);
    EXPECT_EQ(numberOf(gclsCCOLSVHI, u"TVehi-Aishou"), 102);
    EXPECT_EQ(numberOf(gclsCCOLEOI, u"TVSE-SateiDT"), appraised) << "kept";
    EXPECT_EQ(numberOf(gclsCCOLEOI, u"TVSE-ShakenDT"), 0);
    EXPECT_EQ(numberOf(gclsCCOLSVHI, u"TVehi-ShodoNen"), 2015);
    EXPECT_EQ(numberOf(gclsCCOLSVHI, u"TVehi-ShodoTuki"), 0);
    EXPECT_EQ(textOf(gclsCCOLSVHI, u"TVehi-ShataiNo"), QStringLiteral("0012345"));

    // Clear, then a first registration typed: stored.
    FQV2VSEO06& again = openTradeIn(form);
    const int heisei = again.xCDgg(1)->ListIndex();
    EXPECT_EQ(again.xCDgg(1)->ItemData(heisei), 2) << "平成";
    fixture.env.answer(gv::ui::Answer::Ok);
    again.xCmdBtn_Click(1);
    EXPECT_EQ(again.xCDgg(1)->ListIndex(), heisei) << "the eras stay";
    again.xNDate(3)->setValue(30);
    again.xNDate(4)->setValue(4);
    close(again, 10);
    EXPECT_EQ(numberOf(gclsCCOLSVHI, u"TVehi-ShodoNen"), 2018);
    EXPECT_EQ(numberOf(gclsCCOLSVHI, u"TVehi-ShodoTuki"), 4);
    EXPECT_EQ(textOf(gclsCCOLSVHI, u"TVehi-ShataiNo"), QString());
    EXPECT_EQ(numberOf(gclsCCOLSVHI, u"TVehi-Haikiryo"), 0);
    EXPECT_EQ(numberOf(gclsCCOLEOI, u"TVSE-JidoushaZeiCD"), 0);
    EXPECT_EQ(textOf(gclsCCOLSVHI2, u"TVSE-ColorNM"), QString());
    EXPECT_EQ(textOf(gclsCCOLEOI, u"TVSE-SateiMemo"), QString());
}

TEST_F(TradeIn, ANewEstimateIsAppraisedToday) {
    FQV2VSEO01* form = fixture.open(2, 0);
    ASSERT_NE(form, nullptr);
    gclsCCOLEOI->SetValue(u"TVSE-SateiDT", 0);
    FQV2VSEO06& dialog = openTradeIn(*form);
    close(dialog, 11);
    EXPECT_EQ(gv::vb::cdate(gclsCCOLEOI->GetValue(u"TVSE-SateiDT")).date(), gv::Clock::today().date());
}

}  // namespace
}  // namespace garavio::estimate

namespace garavio::estimate {
namespace {

TEST_F(TradeIn, TheLibrarysAnswersFillTheFieldsAndKeepTheEstimateFormDisabled) {
    FQV2VSEO01& form = editOrder1();
    FQV2VSEO06& dialog = openTradeIn(form);
    CQV2CCMNVEHI& library = *dialog.vehicleLibrary();

    // A maker without a pet name: the pet name's Tag holds the maker's key and 0.
    form.setEnabled(true);  // as the picker leaves it when it closes
    emit library.MakerSelect(true, 1, QStringLiteral("トヨタ"), 1, 0, QString(), QStringLiteral("ﾄﾖﾀ車"));
    EXPECT_FALSE(form.Enabled());
    EXPECT_EQ(dialog.xFVS(2)->Tag(), QStringLiteral("1"));
    EXPECT_EQ(dialog.xFVS(2)->Text(), QStringLiteral("トヨタ"));
    EXPECT_EQ(dialog.xFVS(3)->Tag(), QStringLiteral("1,0"));
    EXPECT_EQ(dialog.xFVS(3)->Text(), QStringLiteral("ﾄﾖﾀ車"));
    EXPECT_EQ(dialog.ActiveControl(), dialog.xFVS(3));

    // A cancelled picker moves the focus only.
    dialog.xFVS(4)->SetFocus();
    form.setEnabled(true);
    emit library.MakerSelect(false, 2, QStringLiteral("日産"), 2, 201, QString(), QStringLiteral("ノート"));
    EXPECT_FALSE(form.Enabled());
    EXPECT_EQ(dialog.xFVS(2)->Text(), QStringLiteral("トヨタ"));
    EXPECT_EQ(dialog.ActiveControl(), dialog.xFVS(3));

    form.setEnabled(true);
    emit library.SikyokuSelect(true, 302, QStringLiteral("練馬"));
    EXPECT_FALSE(form.Enabled());
    EXPECT_EQ(dialog.xFVS(8)->Tag(), QStringLiteral("302"));
    EXPECT_EQ(dialog.xFVS(8)->Text(), QStringLiteral("練馬"));
    EXPECT_EQ(dialog.ActiveControl(), dialog.xFVS(8));

    // The type-designation look-up has written its type into the trade-in record.
    struct Case {
        std::int32_t status;
        bool filled;
    };
    for (const Case& c : {Case{0, false}, Case{-2, false}, Case{1, true}, Case{2, true}}) {
        SCOPED_TRACE(c.status);
        dialog.xFVS(4)->setText(QString());
        dialog.xNVS(3)->setValue(0);
        gclsCCOLSVHI->SetValue(u"TVehi-Katasiki", QStringLiteral("DBA-ZRE212"));
        gclsCCOLSVHI->SetValue(u"TVehi-ShataiNo", QStringLiteral("ZRE212-6012345"));
        gclsCCOLSVHI->SetValue(u"TVehi-Shamei", 1);
        gclsCCOLSVHI->SetValue(u"TVehi-AishouMkCd", 1);
        gclsCCOLSVHI->SetValue(u"TVehi-Aishou", 102);
        gclsCCOLSVHI->SetValue(u"TVehi-Shubetu", 3);
        gclsCCOLSVHI->SetValue(u"TVehi-Youto", 1);
        gclsCCOLSVHI->SetValue(u"TVehi-Haikiryo", 1.797);
        gclsCCOLSVHI->SetValue(u"TVehi-Haikiryo2", 0);
        gclsCCOLSVHI->SetValue(u"TVehi-Nenryo", 0);
        form.setEnabled(true);
        emit library.SettingRuikataData(c.status);
        EXPECT_FALSE(form.Enabled());
        EXPECT_EQ(dialog.ActiveControl(), dialog.xFVS(3));
        EXPECT_EQ(dialog.xFVS(4)->Text(), c.filled ? QStringLiteral("ZRE212-6012345") : QString());
        if (c.filled) {
            EXPECT_EQ(dialog.xFVS(5)->Text(), QStringLiteral("DBA-ZRE212"));
            EXPECT_EQ(dialog.xFVS(3)->Text(), QStringLiteral("カローラ"));
            EXPECT_EQ(numberOf(gclsCCOLSVHI, u"TVehi-Nenryo"), 1) << "derived from the type";
            EXPECT_EQ(numberOf(gclsCCOLEOI, u"TVSE-JidoushaZeiCD"), 7201);
            EXPECT_EQ(shown(dialog.xNVS(3)), 39500);
            EXPECT_EQ(dialog.xFVS(14)->Text(), QStringLiteral("1800"));
        }
    }
}

// The pickers and the vehicle search are owned by the estimate form, which stays disabled under
// the dialog: when one closes, the keys go back to the dialog, not to the disabled estimate form
// (typing after a pick went nowhere).
TEST_F(TradeIn, WhenAPickerOrTheVehicleSearchClosesTheKeysGoBackToTheDialog) {
    FQV2VSEO01& form = editOrder1();
    FQV2VSEO06& dialog = openTradeIn(form);
    struct Case {
        const char* name;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"maker", [&] { dialog.xVSCmd_Click(1); }},
        {"office", [&] { dialog.xVSCmd_Click(0); }},
        {"vehicle search", [&] { dialog.xCmdBtn_Click(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        gv::ui::Form* library = gv::ui::Form::active();
        ASSERT_NE(library, nullptr);
        ASSERT_NE(library, &dialog);
        library->unload();
        EXPECT_EQ(gv::ui::Form::active(), &dialog);
        EXPECT_FALSE(form.Enabled());
    }
}

// The door count is stored in a number column: letters typed there (a person writes "４ドア")
// made the estimate's save fail with a type mismatch. It takes digits only.
TEST_F(TradeIn, TheDoorCountTakesDigitsOnlyAndTheEstimateSaves) {
    FQV2VSEO01& form = editOrder1();
    FQV2VSEO06& dialog = openTradeIn(form);
    pick(dialog, 1001, 90);
    dialog.xFVS(15)->SetFocus();
    fixture.env.type(QStringLiteral("４ドアx5"));
    EXPECT_EQ(dialog.xFVS(15)->Text(), QStringLiteral("5"));
    close(dialog, 10);
    std::int16_t mode = 0;
    EXPECT_EQ(form.TVSEstOrderInfo_Setting(mode), 0);
    EXPECT_TRUE(fixture.env.messages().isEmpty());
    EXPECT_EQ(textOf(gclsCCOLSVHI2, u"TVSE-Doors"), QStringLiteral("5"));
}

// The appraisal date typed in the dialog (entering its year fills in today) is the one the
// estimate stores: the save took any date for none and put the estimate's date in its place.
TEST_F(TradeIn, TheAppraisalDateTypedIsTheOneStored) {
    FQV2VSEO01& form = editOrder1();
    FQV2VSEO06& dialog = openTradeIn(form);
    pick(dialog, 1001, 90);
    dialog.xNDate(0)->SetFocus();
    const QDate today = gv::Clock::today().date();
    EXPECT_EQ(shown(dialog.xNDate(0)), today.year() - 2018) << "today, in 令和";
    dialog.xNDate(2)->SetFocus();
    dialog.xNDate(2)->setValue(1);
    close(dialog, 10);
    std::int16_t mode = 0;
    ASSERT_EQ(form.TVSEstOrderInfo_Setting(mode), 0);
    const QDate typed(today.year(), today.month(), 1);
    EXPECT_EQ(gv::vb::cdate(gclsCCOLEOI->GetValue(u"TVSE-SateiDT")).date(), typed);
}

// The type-designation number has five digits and the class number four: more digits made the
// look-up fail with an overflow box as the person left the class number.
TEST_F(TradeIn, TheTypeNumbersTakeTheirDigitsOnly) {
    FQV2VSEO01& form = editOrder1();
    FQV2VSEO06& dialog = openTradeIn(form);
    dialog.xFVS(1)->setText(QStringLiteral("12"));
    dialog.xFVS(0)->SetFocus();
    fixture.env.type(QStringLiteral("1750599999999"));
    dialog.xFVS(13)->SetFocus();
    fixture.env.advance(1000);
    EXPECT_TRUE(fixture.env.messages().isEmpty());
    EXPECT_EQ(dialog.xFVS(0)->Text(), QStringLiteral("17505"));
    EXPECT_EQ(dialog.xFVS(1)->Text().size(), 4) << "the digits beyond went on into the class number";
}

TEST_F(TradeIn, FieldsLeftApplyTheirRules) {
    FQV2VSEO01& form = editOrder1();
    FQV2VSEO06& dialog = openTradeIn(form);
    auto leave = [&](gv::ui::Control& field, const QString& text) {
        field.SetFocus();
        if (auto* f = dynamic_cast<gv::ui::Field*>(&field)) {
            f->setText(text);
        } else if (auto* l = dynamic_cast<gv::ui::Combo*>(&field)) {
            l->setText(text);
        }
        dialog.xTVS(0)->SetFocus();
    };

    // The type designation: upper case and its attributes; a prefix of another length tells
    // nothing and leaves fuel, use and weight.
    struct TypeCase {
        const char* typed;
        const char* shown;
        double exGas, hybrid, fuel, use, weight;
    };
    const TypeCase types[] = {
        {"daa-zvw51", "DAA-ZVW51", 0, 1, 1, 1, 2500},
        {"ABCD-1", "ABCD-1", 0, 0, 7, 3, 1900},
    };
    for (const TypeCase& c : types) {
        SCOPED_TRACE(c.typed);
        gclsCCOLSVHI->SetValue(u"TVehi-Nenryo", 7);
        gclsCCOLSVHI->SetValue(u"TVehi-Youto", c.use == 1 ? 0 : 3);
        gclsCCOLSVHI->SetValue(u"TVehi-SouJuryo1", c.weight == 2500 ? 0 : 1900);
        leave(*dialog.xFVS(5), QString::fromUtf8(c.typed));
        EXPECT_EQ(dialog.xFVS(5)->Text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(textOf(gclsCCOLSVHI, u"TVehi-Katasiki"), QString::fromUtf8(c.shown));
        EXPECT_EQ(numberOf(gclsCCOLSVHI, u"TVehi-Hybrid"), c.hybrid);
        EXPECT_EQ(numberOf(gclsCCOLSVHI, u"TVehi-Nenryo"), c.fuel);
        EXPECT_EQ(numberOf(gclsCCOLSVHI, u"TVehi-Youto"), c.use);
        EXPECT_EQ(numberOf(gclsCCOLSVHI, u"TVehi-SouJuryo1"), c.weight);
    }

    // The office by its code.
    struct OfficeCase {
        const char* typed;
        const char* text;
        const char* tag;
    };
    for (const OfficeCase& c :
         {OfficeCase{"301", "品川", "301"}, OfficeCase{"999", "", "0"}, OfficeCase{"", "", "0"}}) {
        SCOPED_TRACE(c.typed);
        leave(*dialog.xFVS(8), QString::fromUtf8(c.typed));
        EXPECT_EQ(dialog.xFVS(8)->Text(), QString::fromUtf8(c.text));
        EXPECT_EQ(dialog.xFVS(8)->Tag(), QString::fromUtf8(c.tag));
    }

    // A private or commercial class none carries: no class; an era none carries: the newest.
    leave(*dialog.xCVS(0), QStringLiteral("9"));
    EXPECT_EQ(dialog.xCVS(0)->ListIndex(), -1);
    EXPECT_EQ(dialog.xCVS(0)->Text(), QString());
    EXPECT_EQ(numberOf(gclsCCOLSVHI, u"TVehi-JikaKubun"), 0);
    leave(*dialog.xCVS(0), QStringLiteral("2"));
    EXPECT_EQ(dialog.xCVS(0)->ItemData(dialog.xCVS(0)->ListIndex()), 2);
    EXPECT_EQ(numberOf(gclsCCOLSVHI, u"TVehi-JikaKubun"), 2);
    leave(*dialog.xCDgg(1), QStringLiteral("9"));
    EXPECT_EQ(dialog.xCDgg(1)->ListIndex(), 0);
    EXPECT_EQ(dialog.xCDgg(1)->ItemData(0), 3) << "令和";

    // Input methods: half-width kana for the colour, closed for the other lists.
    for (int list : {0, 1, 2, 3, 5}) {
        dialog.xCVS(list)->SetFocus();
        EXPECT_EQ(gv::ui::Env::get().imeMode(dialog.xCVS(list)), list == 2 ? 6 : 2) << list;
    }

    // Date parts: no era year, no month; a month lets the day take any day's digits, and a day
    // beyond the month is kept (refused as the date is left), never cut.
    struct DateCase {
        int era, year, month, day;
        double monthLimit, dayLimit, dayAfter;
    };
    const DateCase dates[] = {{2, 0, 0, 0, 0, 0, 0}, {2, 28, 2, 31, 12, 31, 31}, {2, 27, 2, 28, 12, 31, 28}};
    for (const DateCase& c : dates) {
        SCOPED_TRACE(c.year);
        for (int i = 0; i < dialog.xCDgg(2)->ListCount(); ++i) {
            if (dialog.xCDgg(2)->ItemData(i) == c.era) {
                dialog.xCDgg(2)->setListIndex(i);
            }
        }
        dialog.xNDate(6)->setValue(c.year == 0 ? 1 : 0);  // so that the era year typed is a change
        dialog.xNDate(7)->setValue(0);
        dialog.xNDate(8)->setMaxValue(31);
        dialog.xNDate(8)->setValue(c.day);
        dialog.xNDate(6)->setValue(c.year);
        dialog.xNDate(7)->setValue(c.month);
        EXPECT_EQ(dialog.xNDate(7)->MaxValue(), c.monthLimit);
        EXPECT_EQ(dialog.xNDate(8)->MaxValue(), c.dayLimit);
        EXPECT_EQ(shown(dialog.xNDate(8)), c.dayAfter);
    }
}

TEST_F(TradeIn, DatesShowInTheEraOfTheDay) {
    FQV2VSEO01& form = editOrder1();
    struct Case {
        QDate date;
        int era, year;
    };
    // The zero date stands for none: the newest era and no year.
    for (const Case& c :
         {Case{QDate(2019, 4, 30), 2, 31}, Case{QDate(2019, 5, 1), 3, 1}, Case{QDate(1899, 12, 30), 3, 0}}) {
        gclsCCOLEOI->SetValue(u"TVSE-SateiDT", gv::value(gv::OaDate::fromDate(c.date)));
        gclsCCOLEOI->SetValue(u"TVSE-ShakenDT", gv::value(gv::OaDate::fromDate(c.date)));
        FQV2VSEO06& dialog = openTradeIn(form);
        for (int date : {0, 2}) {
            SCOPED_TRACE(date);
            EXPECT_EQ(dialog.xCDgg(date)->ItemData(dialog.xCDgg(date)->ListIndex()), c.era);
            EXPECT_EQ(shown(dialog.xNDate(date * 3)), c.year);
        }
        close(dialog, 11);
    }
}

// 2月30日 in the appraisal date or the inspection expiry is refused as the day is left and again
// at 確定, naming the date, with the focus back on its day; the dialog stays open and stores nothing
// until the day is mended.
TEST_F(TradeIn, TheThirtiethOfFebruaryIsRefusedInBothDates) {
    FQV2VSEO01& form = editOrder1();
    FQV2VSEO06& dialog = openTradeIn(form);
    pick(dialog, 1001, 90);
    const gv::Value appraisedBefore = gclsCCOLEOI->GetValue(u"TVSE-SateiDT");
    const gv::Value expiryBefore = gclsCCOLEOI->GetValue(u"TVSE-ShakenDT");
    struct Case {
        int date;
        QString refusal;
    };
    for (const Case& c : {Case{0, QStringLiteral("査定日付が正しくありません。")},
                          Case{2, QStringLiteral("車検期限の日付が正しくありません。")}}) {
        SCOPED_TRACE(c.date);
        gv::ui::Combo& era = *dialog.xCDgg(c.date);
        era.setListIndex(FindComboIndexByData(QStringLiteral("3"), era));  // 令和
        ASSERT_GE(era.ListIndex(), 0);
        dialog.xNDate(3 * c.date)->setValue(7);
        dialog.xNDate(3 * c.date + 1)->setValue(2);
        gv::ui::Num& day = *dialog.xNDate(3 * c.date + 2);
        day.SetFocus();
        day.setValue(30);
        fixture.env.clearMessages();
        fixture.env.answer(gv::ui::Answer::Ok);
        dialog.xTVS(0)->SetFocus();
        ASSERT_EQ(fixture.env.messages().size(), 1);
        EXPECT_EQ(fixture.env.messages().last().text, c.refusal);
        EXPECT_EQ(dialog.ActiveControl(), &day);
        EXPECT_EQ(shown(&day), 30) << "the day is kept as typed";

        fixture.env.clearMessages();
        fixture.env.answer(gv::ui::Answer::Ok);
        close(dialog, 10);
        ASSERT_TRUE(fixture.dialogOpen()) << "確定 keeps the dialog";
        ASSERT_EQ(fixture.env.messages().size(), 1);
        EXPECT_EQ(fixture.env.messages().last().text, c.refusal);
        EXPECT_EQ(dialog.ActiveControl(), &day);
        EXPECT_EQ(gclsCCOLEOI->GetValue(u"TVSE-SateiDT"), appraisedBefore);
        EXPECT_EQ(gclsCCOLEOI->GetValue(u"TVSE-ShakenDT"), expiryBefore);
        day.setValue(28);
    }
    fixture.env.clearMessages();
    close(dialog, 10);
    EXPECT_TRUE(fixture.env.messages().isEmpty());
    EXPECT_FALSE(fixture.dialogOpen());
    EXPECT_EQ(gv::vb::cdate(gclsCCOLEOI->GetValue(u"TVSE-SateiDT")).date(), QDate(2025, 2, 28));
    EXPECT_EQ(gv::vb::cdate(gclsCCOLEOI->GetValue(u"TVSE-ShakenDT")).date(), QDate(2025, 2, 28));
}

}  // namespace
}  // namespace garavio::estimate

namespace garavio::estimate {
namespace {

// A date of the dialog given only in part (車検期限 R8/3/–, an appraisal date whose day was
// cleared) would be stored as none or leave the old date without a word: 決定 refuses it naming
// it, the focus on its empty part, and the records keep their dates until it is mended.
TEST_F(TradeIn, ADateGivenInPartIsRefusedAtConfirmNamingIt) {
    FQV2VSEO01& form = editOrder1();
    FQV2VSEO06& dialog = openTradeIn(form);
    pick(dialog, 1001, 90);
    const gv::Value appraisedBefore = gclsCCOLEOI->GetValue(u"TVSE-SateiDT");
    const gv::Value expiryBefore = gclsCCOLEOI->GetValue(u"TVSE-ShakenDT");
    struct Case {
        int date;
        QString refusal;
    };
    for (const Case& c : {Case{2, QStringLiteral("車検期限の日付が正しくありません。")},
                          Case{0, QStringLiteral("査定日付が正しくありません。")}}) {
        SCOPED_TRACE(c.date);
        gv::ui::Combo& era = *dialog.xCDgg(c.date);
        era.setListIndex(FindComboIndexByData(QStringLiteral("3"), era));  // 令和
        ASSERT_GE(era.ListIndex(), 0);
        dialog.xNDate(3 * c.date)->setValue(8);
        dialog.xNDate(3 * c.date + 1)->setValue(3);
        gv::ui::Num& day = *dialog.xNDate(3 * c.date + 2);
        day.setValue(0);
        dialog.xTVS(0)->SetFocus();
        fixture.env.clearMessages();
        fixture.env.answer(gv::ui::Answer::Ok);
        close(dialog, 10);
        ASSERT_TRUE(fixture.dialogOpen()) << "決定 keeps the dialog";
        ASSERT_EQ(fixture.env.messages().size(), 1);
        EXPECT_EQ(fixture.env.messages().last().text, c.refusal);
        EXPECT_EQ(dialog.ActiveControl(), &day);
        EXPECT_EQ(gclsCCOLEOI->GetValue(u"TVSE-SateiDT"), appraisedBefore);
        EXPECT_EQ(gclsCCOLEOI->GetValue(u"TVSE-ShakenDT"), expiryBefore);
        day.setValue(31);
    }
    fixture.env.clearMessages();
    close(dialog, 10);
    EXPECT_TRUE(fixture.env.messages().isEmpty());
    EXPECT_FALSE(fixture.dialogOpen());
    EXPECT_EQ(gv::vb::cdate(gclsCCOLEOI->GetValue(u"TVSE-SateiDT")).date(), QDate(2026, 3, 31));
    EXPECT_EQ(gv::vb::cdate(gclsCCOLEOI->GetValue(u"TVSE-ShakenDT")).date(), QDate(2026, 3, 31));
}

// A colour chosen from the dialog's list is stored as listed (ブラック, not narrowed to ﾌﾞﾗｯｸ) and
// shows as that entry again; a colour an earlier build stored narrowed shows as its entry too, and
// a colour typed is fitted to the column.
TEST_F(TradeIn, AListedColourIsStoredAsListedAndShownAsItsEntry) {
    FQV2VSEO01& form = editOrder1();
    FQV2VSEO06* dialog = &openTradeIn(form);
    pick(*dialog, 1001, 90);
    gv::ui::Combo* colour = dialog->xCVS(2);
    int black = -1;
    for (int i = 0; i < colour->ListCount(); ++i) {
        black = colour->List(i).trimmed() == u"ブラック" ? i : black;
    }
    ASSERT_GE(black, 0);
    colour->setListIndex(black);
    close(*dialog, 10);
    ASSERT_FALSE(fixture.dialogOpen());
    EXPECT_EQ(textOf(gclsCCOLSVHI2, u"TVSE-ColorNM"), u"ブラック");

    for (const QString& stored : {QStringLiteral("ブラック"), QStringLiteral("ﾌﾞﾗｯｸ")}) {
        SCOPED_TRACE(stored.toStdString());
        gclsCCOLSVHI2->SetValue(u"TVSE-ColorNM", stored);
        dialog = &openTradeIn(form);
        EXPECT_EQ(dialog->xCVS(2)->ListIndex(), black);
        close(*dialog, 11);
    }

    dialog = &openTradeIn(form);
    dialog->xCVS(2)->setListIndex(-1);
    dialog->xCVS(2)->setText(QStringLiteral("マットグレー"));
    close(*dialog, 10);
    EXPECT_EQ(textOf(gclsCCOLSVHI2, u"TVSE-ColorNM"), u"ﾏｯﾄｸﾞﾚｰ");
}

TEST_F(TradeIn, AFirstRegistrationTypedRecomputesTheAutomobileTaxWithItsAge) {
    const gv::PinnedClock clock(QDateTime(QDate(2024, 5, 20), QTime(10, 0)));
    FQV2VSEO01& form = editOrder1();
    FQV2VSEO06& dialog = openTradeIn(form);
    pick(dialog, 1001, 90);  // class 7201, petrol
    ASSERT_EQ(shown(dialog.xNVS(3)), 39500);
    for (int i = 0; i < dialog.xCDgg(1)->ListCount(); ++i) {
        if (dialog.xCDgg(1)->ItemData(i) == 2) {
            dialog.xCDgg(1)->setListIndex(i);  // 平成
        }
    }
    struct Step {
        int part;
        int value;
    };
    for (const Step& s : {Step{3, 22}, Step{4, 1}}) {
        dialog.xNDate(s.part)->SetFocus();
        dialog.xNDate(s.part)->setValue(s.value);
        dialog.xFVS(13)->SetFocus();
    }
    EXPECT_EQ(numberOf(gclsCCOLSVHI, u"TVehi-ShodoNen"), 2010);
    EXPECT_EQ(numberOf(gclsCCOLSVHI, u"TVehi-ShodoTuki"), 1);
    EXPECT_EQ(shown(dialog.xNVS(3)), 45400) << "thirteen years old: 15 % more";
}

}  // namespace
}  // namespace garavio::estimate

namespace garavio::estimate {
namespace {

TEST_F(TradeIn, TypeNumbersLookTheTypeUpOnlyWhenBothAreSetAndOneChanged) {
    FQV2VSEO01& form = editOrder1();
    FQV2VSEO06& dialog = openTradeIn(form);
    int answers = 0;
    QObject::connect(dialog.vehicleLibrary(), &CQV2CCMNVEHI::SettingRuikataData, &dialog,
                     [&](std::int32_t) { ++answers; });
    struct Case {
        const char* other;  // the type-designation number already there
        const char* typed;  // the class number typed (nullptr: the field entered and left as it is)
        int lookUps;
    };
    const Case cases[] = {
        {"17505", "12", 1}, {"17505", nullptr, 0}, {"17505", "0012", 0},  // the same number
        {"", "13", 0},      {"17505", "14", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.other << " " << (c.typed ? c.typed : "(left)"));
        dialog.xFVS(0)->setText(QString::fromUtf8(c.other));
        answers = 0;
        dialog.xFVS(1)->SetFocus();
        if (c.typed != nullptr) {
            dialog.xFVS(1)->setText(QString::fromUtf8(c.typed));
        }
        dialog.xFVS(13)->SetFocus();
        fixture.env.advance(1000);
        EXPECT_EQ(answers, c.lookUps);
    }
}

}  // namespace
}  // namespace garavio::estimate

namespace garavio::estimate {
namespace {

TEST_F(TradeIn, WithoutTheFlagColumnTheNoteShowsAndNoFlagIsStored) {
    fixture.workstation.execute(
        QStringLiteral("ALTER TABLE TVSEstOrderInVehi DROP COLUMN \"TVSE-SateiVLFLG\";"));
    FQV2VSEO01& form = editOrder1();
    ASSERT_FALSE(gclsCCOLEOI->Exists(u"TVSE-SateiVLFLG"));
    FQV2VSEO06& dialog = openTradeIn(form);
    EXPECT_TRUE(dialog.Label1(7)->Visible());
    EXPECT_FALSE(dialog.xCkVS(1)->Visible());
    dialog.xCkVS(1)->setValue(1);
    close(dialog, 10);
    EXPECT_EQ(glngDlgResult, 10);
    EXPECT_FALSE(gclsCCOLEOI->Exists(u"TVSE-SateiVLFLG"));
}

// The vehicle library keeps one vehicle for all its callers: once the trade-in dialog or the
// wizard asked it about their vehicles, the estimate's weight tax is still the vehicle sold's
// (a passenger car up to 1.5 t, private, three years: 36,900; the trade-in has no code).
TEST_F(TradeIn, AfterTheDialogAndTheWizardTheEstimatesWeightTaxIsTheVehicleSolds) {
    FQV2VSEO01& form = editOrder1();
    const auto weightTax = [&form] {
        for (const auto& [column, value] :
             {std::pair{u"TVehi-JuryoZeiCD", 103}, std::pair{u"TVehi-JikaKubun", 1},
              std::pair{u"TVehi-YukoNen", 3}, std::pair{u"TVehi-ShodoNen", 0},
              std::pair{u"TVehi-ShodoTuki", 0}}) {
            gclsCCOLSVH->SetValue(column, value);
        }
        gclsCCOLSVHI->SetValue(u"TVehi-JuryoZeiCD", 0);
        gclsCCOLEO->SetValue(u"TVSE-ShakenDT", 0);
        gclsCCOLEOL->SetValue(u"TVSE-JyuryouZei", 1);
        std::int16_t refresh = 1;
        form.SetCostItems(1, refresh);
        return numberOf(gclsCCOLEOL, u"TVSE-JyuryouZei");
    };
    EXPECT_EQ(weightTax(), 36900);
    close(openTradeIn(form), 11);
    EXPECT_EQ(weightTax(), 36900) << "after the trade-in dialog";
    form.xCmdBtn_Click(9);
    QPointer<FQV2VSEO11> wizard = static_cast<FQV2VSEO11*>(form.dialog(QStringLiteral("FQV2VSEO11")));
    ASSERT_NE(wizard, nullptr);
    fixture.env.answer(gv::ui::Answer::Yes);
    wizard->xCmdBtn_Click(11);
    fixture.env.advance(500);
    ASSERT_TRUE(wizard == nullptr || !wizard->isLoaded());
    EXPECT_EQ(weightTax(), 36900) << "after the wizard";
}

// The trade-in saved with the estimate (決定, then 更新) and opened again, on both databases.
class TradeInSaved : public ::testing::TestWithParam<gv::db::sql::Target> {
  protected:
    TradeInSaved() : fixture(GetParam()) {}
    FQV2VSEO01& editOrder1() { return *fixture.openClean(1, 1, true); }
    FQV2VSEO06& openTradeIn(FQV2VSEO01& form) {
        return *fixture.openDialog<FQV2VSEO06>(form, QStringLiteral("FQV2VSEO06"),
                                               [&form] { form.xVSCmd_Click(8); });
    }
    void close(FQV2VSEO06& dialog, int button) {
        dialog.xCmdBtn_Click(button);
        fixture.env.advance(500);
    }
    void update(FQV2VSEO01& form) {
        fixture.env.clearMessages();
        form.xCmdBtn_Click(0);
        ASSERT_EQ(form.xCmdBtn(0)->Caption(), QStringLiteral("編集"))
            << fixture.env.messageTexts().join(u'|').toStdString();
    }
    // Leaves a field of the dialog with the text typed into it.
    void leave(FQV2VSEO06& dialog, gv::ui::Field& field, const QString& text) {
        field.SetFocus();
        field.setText(text);
        dialog.xTVS(0)->SetFocus();
    }
    void leave(FQV2VSEO06& dialog, gv::ui::Num& field, double value) {
        field.SetFocus();
        field.setValue(value);
        dialog.xTVS(0)->SetFocus();
    }
    QList<QStringList> stored(const QString& columns) {
        return gv::db::testing::rowsOf(
            fixture.workstation.db(),
            QStringLiteral("SELECT %1 FROM TVSVehiInfo WHERE [TVSE-OrderNo] = 1 AND [TVSE-OrderNo2] = 1")
                .arg(columns));
    }
    // Types into a part of a date of the dialog as a person does, or clears it when no keys are
    // given, and leaves it.
    void typeIntoPart(FQV2VSEO06& dialog, gv::ui::Num& part, const QString& keys) {
        fixture.env.click(&part);
        keys.isEmpty() ? fixture.env.press(gv::ui::VkDelete) : fixture.env.type(keys);
        dialog.xTVS(0)->SetFocus();
    }
    // The trade-in's first registration as the record holds it, and as order 2 stores it.
    static QStringList tradeInFirstRegistration() {
        return QStringList{gv::vb::cstr(gclsCCOLSVHI->GetValue(u"TVehi-ShodoNen")),
                           gv::vb::cstr(gclsCCOLSVHI->GetValue(u"TVehi-ShodoTuki"))};
    }
    QList<QStringList> storedOrder2TradeIn() {
        return gv::db::testing::rowsOf(
            fixture.workstation.db(),
            QStringLiteral("SELECT [TVehi-ShodoNen], [TVehi-ShodoTuki] FROM TVSVehiInfo "
                           "WHERE [TVSE-OrderNo] = 2 AND [TVSE-OrderNo2] = 1"));
    }
    // Order 2's trade-in first registered in 平成23/9 again, as the sample has it.
    void storeOrder2TradeInAsSampled() {
        fixture.workstation.execute(
            QStringLiteral("UPDATE TVSVehiInfo SET [TVehi-ShodoNen] = 2011, [TVehi-ShodoTuki] = 9 "
                           "WHERE [TVSE-OrderNo] = 2 AND [TVSE-OrderNo2] = 1"));
    }
    // 決定 refuses the first registration naming 年式, keeps the dialog and puts the focus on the
    // year.
    void expectRefusedAtConfirm(FQV2VSEO06& dialog, gv::ui::Num& year) {
        fixture.env.clearMessages();
        fixture.env.answer(gv::ui::Answer::Ok);
        close(dialog, 10);
        ASSERT_TRUE(fixture.dialogOpen()) << "決定 keeps the dialog";
        ASSERT_EQ(fixture.env.messages().size(), 1);
        EXPECT_EQ(fixture.env.messages().last().text, QStringLiteral("年式が正しくありません。"));
        EXPECT_EQ(dialog.ActiveControl(), &year);
    }
    // 決定 takes the trade-in and 更新 stores order 2.
    void confirmAndUpdate(FQV2VSEO01& form, FQV2VSEO06& dialog) {
        fixture.env.clearMessages();
        close(dialog, 10);
        EXPECT_FALSE(fixture.dialogOpen()) << fixture.env.messageTexts().join(u'|').toStdString();
        update(form);
    }
    testing::EstimateFixture fixture;
};

INSTANTIATE_TEST_SUITE_P(BothTargets, TradeInSaved, ::testing::ValuesIn(gv::db::testing::kTargets),
                         gv::db::testing::TargetCaseName());

// A plate typed by hand without its land-transport office is shown and kept as typed, however
// often the trade-in is confirmed and the estimate updated.
TEST_P(TradeInSaved, APlateWithoutItsOfficeIsShownAndKept) {
    const QString plate =
        QStringLiteral("[TVehi-PlateRiku], [TVehi-PlateBunrui], [TVehi-PlateKana], [TVehi-PlateNo]");
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        FQV2VSEO01& form = editOrder1();
        FQV2VSEO06& dialog = openTradeIn(form);
        if (round == 0) {
            dialog.xNVS(2)->setValue(300000);
            dialog.xFVS(4)->setText(QStringLiteral("HAND-0001"));
            dialog.xFVS(9)->setText(QStringLiteral("500"));
            dialog.xFVS(10)->setText(QStringLiteral("さ"));
            dialog.xFVS(11)->setText(QStringLiteral("1234"));
        } else {
            EXPECT_EQ(dialog.xFVS(8)->Text(), QString());
            EXPECT_EQ(dialog.xFVS(9)->Text(), QStringLiteral("500"));
            EXPECT_EQ(dialog.xFVS(10)->Text(), QStringLiteral("さ"));
            EXPECT_EQ(dialog.xFVS(11)->Text(), QStringLiteral("1234"));
        }
        close(dialog, 10);
        update(form);
        EXPECT_EQ(stored(plate), (QList<QStringList>{{"0", "500", "さ", "1234"}}));
    }
}

// Order 2's trade-in was first registered in September 2011 (平成23). The person gives it July,
// then clears the year in 下取車両設定, or gives it one 平成 does not have (平成 ended in April
// 2019: 平成31/7, 平成32/7): a month without its year, or outside its era, is no first
// registration, so the trade-in and its automobile tax keep 2011/7 while it lasts, 決定 refuses it
// as the quick wizard does, naming 年式 with the focus on the year, and keeps the dialog; given
// back as 平成23/9 it is confirmed and stored by 更新.
TEST_P(TradeInSaved, AFirstRegistrationThatIsNoneIsRefusedAndWritesNothing) {
    FQV2VSEO01& form = *fixture.openClean(1, 2, true);
    FQV2VSEO06& dialog = openTradeIn(form);
    gv::ui::Num& year = *dialog.xNDate(3);
    gv::ui::Num& month = *dialog.xNDate(4);
    ASSERT_EQ(gv::vb::clng(year.Value()), 23);
    ASSERT_EQ(gv::vb::clng(month.Value()), 9);
    typeIntoPart(dialog, month, QStringLiteral("7"));
    ASSERT_EQ(tradeInFirstRegistration(), (QStringList{"2011", "7"}));
    const gv::Value tax = dialog.xNVS(3)->Value();
    for (const QString& typed : {QString(), QStringLiteral("31"), QStringLiteral("32")}) {
        SCOPED_TRACE(typed.toStdString());
        fixture.env.answerBoxesByDefault(true);
        typeIntoPart(dialog, year, typed);
        fixture.env.answerBoxesByDefault(false);
        ASSERT_EQ(gv::vb::numberOrZero(year.Value()), typed.toInt());
        ASSERT_EQ(gv::vb::clng(month.Value()), 7);
        EXPECT_EQ(tradeInFirstRegistration(), (QStringList{"2011", "7"}));
        EXPECT_EQ(dialog.xNVS(3)->Value(), tax);
        expectRefusedAtConfirm(dialog, year);
        EXPECT_EQ(tradeInFirstRegistration(), (QStringList{"2011", "7"}));
    }
    typeIntoPart(dialog, year, QStringLiteral("23"));
    typeIntoPart(dialog, month, QStringLiteral("9"));
    confirmAndUpdate(form, dialog);
    EXPECT_EQ(storedOrder2TradeIn(), (QList<QStringList>{{"2011", "9"}}));
}

// The trade-in's 年式 given again by the era's mark and its year ("s50", "Ｓ５０" through the input
// method): 昭和50 is what 決定 takes and 更新 stores, with the month as it was.
TEST_P(TradeInSaved, AModelYearGivenByTheErasMarkIsStoredInThatEra) {
    for (const bool composed : {false, true}) {
        SCOPED_TRACE(composed);
        FQV2VSEO01& form = *fixture.openClean(1, 2, true);
        FQV2VSEO06& dialog = openTradeIn(form);
        fixture.env.click(dialog.xCDgg(1));
        composed ? fixture.env.compose(dialog.xCDgg(1), QStringLiteral("Ｓ５０"), QStringLiteral("Ｓ５０"))
                 : fixture.env.type(QStringLiteral("s50"));
        dialog.xTVS(0)->SetFocus();
        EXPECT_EQ(tradeInFirstRegistration(), (QStringList{"1975", "9"}));
        confirmAndUpdate(form, dialog);
        EXPECT_EQ(storedOrder2TradeIn(), (QList<QStringList>{{"1975", "9"}}));
        storeOrder2TradeInAsSampled();
    }
}

// The trade-in's 平成23/9 cleared whole in 下取車両設定, the year first or the month first: the
// dialog shows no first registration, and so do the trade-in and what 更新 stores.
TEST_P(TradeInSaved, AFirstRegistrationClearedWholeIsStoredAsNone) {
    for (const bool yearFirst : {true, false}) {
        SCOPED_TRACE(yearFirst);
        FQV2VSEO01& form = *fixture.openClean(1, 2, true);
        FQV2VSEO06& dialog = openTradeIn(form);
        gv::ui::Num& year = *dialog.xNDate(3);
        gv::ui::Num& month = *dialog.xNDate(4);
        typeIntoPart(dialog, yearFirst ? year : month, QString());
        typeIntoPart(dialog, yearFirst ? month : year, QString());
        ASSERT_EQ(gv::vb::numberOrZero(year.Value()), 0);
        ASSERT_EQ(gv::vb::numberOrZero(month.Value()), 0);
        EXPECT_EQ(tradeInFirstRegistration(), (QStringList{"0", "0"}));
        confirmAndUpdate(form, dialog);
        EXPECT_EQ(storedOrder2TradeIn(), (QList<QStringList>{{"0", "0"}}));
        storeOrder2TradeInAsSampled();
    }
}

// 戻る after a type designation and a model year were typed (each written into the trade-in as
// its field is left): the trade-in is as it was when the dialog opened, and so is what 更新
// stores.
TEST_P(TradeInSaved, BackLeavesTheTradeInAsItWasOpened) {
    {
        FQV2VSEO01& form = editOrder1();
        FQV2VSEO06& dialog = openTradeIn(form);
        dialog.xNVS(2)->setValue(300000);
        dialog.xFVS(4)->setText(QStringLiteral("HAND-0001"));
        leave(dialog, *dialog.xFVS(5), QStringLiteral("DBA-ZRE212"));
        close(dialog, 10);
        update(form);
    }
    const QString columns =
        QStringLiteral("[TVehi-Katasiki], [TVehi-ShodoNen], [TVehi-ShodoTuki], [TVehi-Youto]");
    const QList<QStringList> before = stored(columns);
    ASSERT_EQ(before.value(0).value(0), QStringLiteral("DBA-ZRE212"));
    FQV2VSEO01& form = editOrder1();
    FQV2VSEO06& dialog = openTradeIn(form);
    leave(dialog, *dialog.xFVS(5), QStringLiteral("LDA-GK5"));
    leave(dialog, *dialog.xNDate(3), 30);
    leave(dialog, *dialog.xNDate(4), 4);
    ASSERT_EQ(textOf(gclsCCOLSVHI, u"TVehi-Katasiki"), QStringLiteral("LDA-GK5")) << "written as it was left";
    close(dialog, 11);
    EXPECT_FALSE(fixture.dialogOpen());
    EXPECT_EQ(textOf(gclsCCOLSVHI, u"TVehi-Katasiki"), QStringLiteral("DBA-ZRE212"));
    update(form);
    EXPECT_EQ(stored(columns), before);
}

}  // namespace
}  // namespace garavio::estimate
