// The estimate's date parts and what they drive (acquisition, weight and automobile taxes, the
// payment period), the lists that open and fill the payment fields, and the instalments at the
// loan companies' rates.
#include <gtest/gtest.h>

#include <QDateTime>

#include "estimate/tests/estimate_fixture.h"
#include "estimate/tests/typing.h"
#include "platform/db/testing/table_dump.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/env.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/values/clock.h"
#include "vehicle_library/cqv2ccmnvehi.h"

namespace garavio::estimate {
namespace {

using testing::blankSheet;
using testing::enter;
using testing::leave;
using testing::numberOf;
using testing::showDate;
using testing::shown;
using testing::shownDate;
using testing::type;

class EstimateTyping : public ::testing::Test {
  protected:
    void SetUp() override {
        form = fixture.open(2, 0);
        ASSERT_NE(form, nullptr);
    }
    gv::ui::Num& field(int index) { return *form->xNVS(index); }
    gv::ui::Num& part(int index) { return *form->xNDate(index); }
    double at(int index) { return shown(form->xNVS(index)); }
    void select(int combo, int code) {
        gv::ui::Combo& list = *form->xCVS(combo);
        list.setListIndex(FindComboIndexByData(QString::number(code), list));
    }
    // The order's loan details on instalments, with the principal typed as the body price.
    void loanDetails(double principal) {
        form->SetEstimateOrderMode(1);
        form->xOSM(0)->setValue(true);
        blankSheet(*form, 0, 10, 3);
        type(*form, field(0), principal);
    }

    gv::PinnedClock clock{QDateTime(QDate(2024, 5, 20), QTime(10, 0))};
    testing::EstimateFixture fixture;
    FQV2VSEO01* form = nullptr;
};

// --- dates -----------------------------------------------------------------------------------

// 2月30日 in any of the form's era dates: refused naming the date, the focus kept on its day, the
// day as typed; 登録 then stores nothing. The estimate's own dates first, then an order's, with
// instalments and then cash payments.
TEST_F(EstimateTyping, TheThirtiethOfFebruaryIsRefusedInEveryDate) {
    const int yearParts[] = {0, 32, 3, 6, 11, 14, 17, 20, 23, 26, 29};
    QStringList refusals;
    for (const int year : yearParts) {
        SCOPED_TRACE(year);
        const int era = (year + 1) / 3;
        if (year == 3) {
            form->SetEstimateOrderMode(1);
        }
        if (year == 14 || year == 23) {
            form->xOSM(year == 14 ? 0 : 1)->setValue(true);
        }
        showDate(*form, era, year, QDate(2025, 2, 28));
        fixture.env.clearMessages();
        fixture.env.answer(gv::ui::Answer::Ok);
        type(*form, part(year + 2), 30);
        ASSERT_EQ(fixture.env.messages().size(), 1);
        refusals << fixture.env.messages().last().text;
        EXPECT_EQ(shown(form->xNDate(year + 2)), 30);
        EXPECT_EQ(form->ActiveControl(), &part(year + 2));
        if (year != yearParts[std::size(yearParts) - 1]) {
            part(year + 2).setValue(28);
        }
    }
    EXPECT_EQ(refusals, (QStringList{QStringLiteral("見積日付が正しくありません。"),
                                     QStringLiteral("次回約束日時の日付が正しくありません。"),
                                     QStringLiteral("契約日付が正しくありません。"),
                                     QStringLiteral("納車希望日時の日付が正しくありません。"),
                                     QStringLiteral("車検満期日の日付が正しくありません。"),
                                     QStringLiteral("初回支払日の日付が正しくありません。"),
                                     QStringLiteral("支払期間始の日付が正しくありません。"),
                                     QStringLiteral("支払期間終の日付が正しくありません。"),
                                     QStringLiteral("第一回現金支払日の日付が正しくありません。"),
                                     QStringLiteral("第二回現金支払日の日付が正しくありません。"),
                                     QStringLiteral("第三回現金支払日の日付が正しくありません。")}));

    const gv::db::testing::TableDump before =
        gv::db::testing::dumpSavedTables(fixture.workstation.db(), testing::EstimateFixture::savedTables());
    fixture.env.clearMessages();
    fixture.env.answerBoxesByDefault(true);
    form->xCmdBtn_Click(0);
    fixture.env.answerBoxesByDefault(false);
    // Said once: the button took the focus from the day, whose refusal stands for the save's.
    ASSERT_EQ(fixture.env.messages().size(), 1);
    EXPECT_EQ(fixture.env.messages().last().text, refusals.last());
    EXPECT_EQ(gv::db::testing::firstDifference(
                  before,
                  gv::db::testing::dumpSavedTables(fixture.workstation.db(),
                                                   testing::EstimateFixture::savedTables()),
                  testing::EstimateFixture::savedTables()),
              QString());
}

// A date given only in part (a day cleared, a month of 30 whose 0 ran on into the day, a year
// cleared) would be stored as no date: 登録 refuses it naming the date, with the focus on its
// first empty part, and stores nothing. A date left wholly empty is no date and saves.
TEST_F(EstimateTyping, ADateGivenInPartIsRefusedNamingIt) {
    struct Case {
        int year;   // the date's year part
        int month;  // typed into the month, 0 for none
        int emptied[2];
        QString refusal;
    };
    // 30 typed into the month: its 3 stays and its 0 goes on into the day.
    const Case cases[] = {
        {0, 0, {2, -1}, QStringLiteral("見積日付が正しくありません。")},
        {0, 3, {2, -1}, QStringLiteral("見積日付が正しくありません。")},
        {0, 0, {0, -1}, QStringLiteral("見積日付が正しくありません。")},
        {32, 0, {1, 2}, QStringLiteral("次回約束日時の日付が正しくありません。")},
    };
    const QStringList& tables = testing::EstimateFixture::savedTables();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal.toStdString());
        showDate(*form, (c.year + 1) / 3, c.year, QDate(2024, 5, 20));
        if (c.month != 0) {
            part(c.year + 1).setValue(c.month);
        }
        for (const int emptied : c.emptied) {
            if (emptied >= 0) {
                part(c.year + emptied).setValue(0);
            }
        }
        const gv::db::testing::TableDump before =
            gv::db::testing::dumpSavedTables(fixture.workstation.db(), tables);
        fixture.env.clearMessages();
        fixture.env.answer(gv::ui::Answer::Ok);
        form->xCmdBtn_Click(0);
        ASSERT_EQ(fixture.env.messages().size(), 1);
        EXPECT_EQ(fixture.env.messages().last().text, c.refusal);
        EXPECT_EQ(fixture.env.messages().last().icon, gv::ui::MsgIcon::Exclamation);
        EXPECT_EQ(form->ActiveControl(), &part(c.year + c.emptied[0]));
        EXPECT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("登録"));
        EXPECT_EQ(gv::db::testing::firstDifference(
                      before, gv::db::testing::dumpSavedTables(fixture.workstation.db(), tables), tables),
                  QString());
        showDate(*form, (c.year + 1) / 3, c.year, QDate(2024, 5, 20));
    }
    // The next appointment left wholly empty: the estimate is registered.
    for (int i = 32; i <= 34; ++i) {
        part(i).setValue(0);
    }
    fixture.env.clearMessages();
    form->xCmdBtn_Click(0);
    EXPECT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("編集"))
        << fixture.env.messageTexts().join(u'|').toStdString();
}

TEST_F(EstimateTyping, MonthAndDayStayWithinTheirDate) {
    showDate(*form, 0, 0, QDate(2024, 5, 31));
    // A month without the day typed under it: the date is refused naming it, the day kept.
    fixture.env.answer(gv::ui::Answer::Ok);
    type(*form, part(1), 4);
    EXPECT_EQ(shown(form->xNDate(2)), 31);
    EXPECT_EQ(part(2).MaxValue(), 31);
    ASSERT_EQ(fixture.env.messages().size(), 1);
    EXPECT_EQ(fixture.env.messages().last().text, QStringLiteral("見積日付が正しくありません。"));
    EXPECT_EQ(form->ActiveControl(), &part(2));
    fixture.env.clearMessages();
    type(*form, part(2), 30);
    EXPECT_TRUE(fixture.env.messages().isEmpty());
    type(*form, part(0), 0);
    EXPECT_EQ(part(1).MaxValue(), 0);
    EXPECT_EQ(part(2).MaxValue(), 31) << "the month is still there";
    type(*form, part(1), 0);
    EXPECT_EQ(part(2).MaxValue(), 0);
}

TEST_F(EstimateTyping, AnEmptyContractDateTakesTodayTheEstimateDateNever) {
    form->SetEstimateOrderMode(1);
    for (int i = 0; i <= 5; ++i) {
        part(i).setValue(0);
    }
    part(0).SetFocus();
    EXPECT_FALSE(shownDate(*form, 0, 0).isValid());
    part(3).SetFocus();
    EXPECT_EQ(shownDate(*form, 1, 3), QDate(2024, 5, 20));
    EXPECT_EQ(part(3).Tag(), QString::number(shown(form->xNDate(3))));
    leave(*form);
}

TEST_F(EstimateTyping, TheFirstRegistrationGivesTheTaxesOfTheVehicle) {
    blankSheet(*form, 0, 10, 3);
    showDate(*form, 0, 0, QDate(2024, 5, 20));
    gclsCCOLSVH->SetValue(u"TVehi-Shubetu", 2);
    gclsCCOLSVH->SetValue(u"TVehi-NewBodyPrice", 0);  // no base price: the tax answers 0
    gclsCCOLSVH->SetValue(u"TVehi-JuryoZeiCD", 0);
    gclsCCOLEO->SetValue(u"TVSE-JidoushaZei", 0);
    for (const char16_t* cost :
         {u"TVSE-JidoushaZei", u"TVSE-JyuryouZei", u"TVSE-Jibaiseki", u"TVSE-HikaVL1", u"TVSE-HikaVL2",
          u"TVSE-HikaVL3", u"TVSE-HikaVL4", u"TVSE-HikaVL5", u"TVSE-HikaVL6", u"TVSE-RecyclVL"}) {
        gclsCCOLEOL->SetValue(cost, 0);
    }
    gclsCCOLEOL->SetValue(u"TVSE-ShutokuZei", 9999);
    ASSERT_NE(gclsCSTax, nullptr);

    // A used vehicle: the acquisition tax as the calculator answers it, status or not.
    select(0, 2);
    showDate(*form, 3, 9, QDate(2010, 1, 1));
    part(10).setValue(0);
    part(9).setTag(QString());
    form->xNDate_LostFocus(9);
    EXPECT_EQ(numberOf(gclsCCOLEOL, u"TVSE-ShutokuZei"), 0);
    EXPECT_EQ(numberOf(gclsCCOLSVH, u"TVehi-ShodoNen"), 2010);
    EXPECT_EQ(numberOf(gclsCCOLSVH, u"TVehi-ShodoTuki"), 5) << "without a month, the estimate's";
    EXPECT_EQ(at(8), 0);

    // Leaving the month never runs the acquisition tax; a new vehicle's residual rate is 1.
    gclsCCOLEOL->SetValue(u"TVSE-ShutokuZei", 9999);
    part(10).setValue(1);
    part(10).setTag(QString());
    form->xNDate_LostFocus(10);
    EXPECT_EQ(numberOf(gclsCCOLEOL, u"TVSE-ShutokuZei"), 9999);
    select(0, 1);
    part(9).setTag(QString());
    form->xNDate_LostFocus(9);
    EXPECT_EQ(numberOf(gclsCCOLEO, u"TVSE-SZeiZanPer"), 1);

    // The automobile tax of the class for the months left, with the surcharge of an old petrol car.
    gclsCCOLEO->SetValue(u"TVSE-JidoushaZei", 7201);
    gclsCCOLEOL->SetValue(u"TVSE-JidoTaxTuki", 10);
    gclsCCOLSVH->SetValue(u"TVehi-Nenryo", 1);
    gclsCCOLEOL->SetValue(u"TVSE-ShutokuZei", 0);
    part(9).setTag(QString());
    form->xNDate_LostFocus(9);
    EXPECT_EQ(numberOf(gclsCCOLEOL, u"TVSE-JidoushaZei"), 37800);
    EXPECT_EQ(at(8), 37800);
    gclsCCOLEOL->SetValue(u"TVSE-JidoTaxTuki", 10);
    showDate(*form, 3, 9, QDate(2023, 1, 1));
    part(9).setTag(QString());
    form->xNDate_LostFocus(9);
    EXPECT_EQ(numberOf(gclsCCOLEOL, u"TVSE-JidoushaZei"), 32900);
}

TEST_F(EstimateTyping, TheInspectionExpiryGivesAUsedVehiclesWeightTax) {
    blankSheet(*form, 0, 10, 3);
    showDate(*form, 0, 0, QDate(2024, 5, 20));
    showDate(*form, 3, 9, QDate(2015, 4, 1));
    // A private passenger car of up to 1.5 t: two years at 4,100 yen per half tonne.
    gclsCCOLSVH->SetValue(u"TVehi-JuryoZeiCD", 103);
    gclsCCOLSVH->SetValue(u"TVehi-JikaKubun", 1);
    gclsCCOLSVH->SetValue(u"TVehi-YukoNen", 2);
    select(0, 2);
    struct Case {
        const char* name;
        QDate expiry;  // invalid: empty
        double tax;
        double period;
        double stored;  // TVSE-ShakenDT
    };
    const Case cases[] = {
        {"after the estimate date", QDate(2024, 6, 30), 0, 7,
         gv::OaDate::fromDate(QDate(2024, 6, 30)).serial},
        {"empty", QDate(), 24600, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gclsCCOLEOL->SetValue(u"TVSE-JyuryouZei", 1234);
        gclsCCOLEOL->SetValue(u"TVSE-JyuryouKikan", 7);
        if (c.expiry.isValid()) {
            showDate(*form, 4, 11, c.expiry);
        } else {
            part(11).setValue(0);
        }
        part(11).setTag(QStringLiteral("x"));
        form->xNDate_LostFocus(11);
        EXPECT_EQ(numberOf(gclsCCOLEOL, u"TVSE-JyuryouZei"), c.tax);
        EXPECT_EQ(numberOf(gclsCCOLEOL, u"TVSE-JyuryouKikan"), c.period);
        EXPECT_EQ(numberOf(gclsCCOLEO, u"TVSE-ShakenDT"), c.stored);
    }
    // A new vehicle, or a weight tax kept as stored: the expiry recomputes nothing.
    for (const auto& [state, code] : {std::pair{1, 1}, std::pair{2, 0}}) {
        select(0, state);
        gclsCCOLSVH->SetValue(u"TVehi-JuryoZeiCD", code);
        gclsCCOLEOL->SetValue(u"TVSE-JyuryouZei", 1234);
        part(11).setTag(QStringLiteral("x"));
        form->xNDate_LostFocus(11);
        EXPECT_EQ(numberOf(gclsCCOLEOL, u"TVSE-JyuryouZei"), 1234);
    }
}

TEST_F(EstimateTyping, ThePaymentPeriodEndsAfterItsNumberOfPayments) {
    loanDetails(1000000);
    struct Case {
        double payments;
        QDate start;
        QDate end;  // invalid: not chained
    };
    const Case cases[] = {
        {1, QDate(2024, 1, 31), QDate(2024, 1, 31)},
        {12, QDate(2024, 1, 31), QDate(2024, 12, 31)},
        {2, QDate(2024, 1, 31), QDate(2024, 2, 29)},
        {0, QDate(2024, 1, 31), QDate()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.payments);
        for (int i = 14; i <= 22; ++i) {
            part(i).setValue(0);
        }
        field(51).setValue(c.payments);
        showDate(*form, 5, 14, c.start);
        part(14).setTag(QString());
        form->xNDate_LostFocus(14);
        EXPECT_EQ(shownDate(*form, 7, 20), c.end);
        EXPECT_EQ(shownDate(*form, 6, 17), c.end.isValid() ? c.start : QDate());
    }
}

// --- lists -----------------------------------------------------------------------------------

TEST_F(EstimateTyping, ThePlanCompanyOpensOrClosesThePlanRows) {
    blankSheet(*form, 0, 10, 3);
    select(7, 1);
    EXPECT_FALSE(field(21).Locked());
    EXPECT_EQ(form->xCVS(10)->ItemData(form->xCVS(10)->ListIndex()), 1) << "the loan details follow by code";
    for (int i = 21; i <= 38; ++i) {
        field(i).setValue(i);
    }
    form->xCVS(7)->SetFocus();
    form->xCVS(7)->setText(QString());  // the person empties the list
    for (int i = 21; i <= 38; ++i) {
        EXPECT_EQ(at(i), 0) << i;
        const bool computed = i == 24 || i == 30 || i == 36;
        if (!computed) {
            EXPECT_TRUE(field(i).Locked()) << i;
        }
    }
    select(7, 1);
    EXPECT_FALSE(field(38).Locked());
    leave(*form);
}

TEST_F(EstimateTyping, ALoanCompanyOnlyInThePlanListLeavesTheLoanDetailsWithout) {
    blankSheet(*form, 0, 10, 3);
    select(7, 2);  // a company of branch 1 alone: not in the loan details' list
    EXPECT_EQ(form->xCVS(10)->ListIndex(), -1);
}

TEST_F(EstimateTyping, AChosenPlanFillsTheLoanDetailsAndFixesTheCommission) {
    loanDetails(1200000);
    select(10, 1);
    for (const auto& [index, amount] :
         {std::pair{27, 36.0}, {28, 35000.0}, {29, 34700.0}, {31, 0.0}, {32, 0.0}}) {
        field(index).setValue(amount);
    }
    form->xLVSInfo(2)->setTag(QStringLiteral("1250000"));
    form->xCVS(11)->setListIndex(1);
    EXPECT_EQ(at(51), 36);
    EXPECT_EQ(at(52), 35000);
    EXPECT_EQ(at(53), 34700);
    EXPECT_EQ(at(18), 50000);
    EXPECT_EQ(field(18).Tag(), QStringLiteral("50000"));
    EXPECT_TRUE(field(51).Locked());
    EXPECT_EQ(at(56), 27) << "the company's closing day";

    // Without the plan's total only the counts come over; the rate gives the payments.
    form->ClearLoanFields();
    select(10, 1);
    field(21).setValue(36);
    field(22).setValue(1);
    field(23).setValue(1);
    form->xLVSInfo(1)->setTag(QString());
    form->xCVS(11)->setListIndex(0);
    EXPECT_EQ(at(51), 36);
    EXPECT_EQ(at(53), 36800) << "1,200,000 and 10.5 % over 36 payments";
    EXPECT_EQ(at(52), 1326000 - 35 * 36800);
    EXPECT_EQ(at(18), 126000);

    // A position past the three rows copies nothing.
    form->ClearLoanFields();
    form->xCVS(11)->AddItem(QStringLiteral("プランD"), 4);
    form->xCVS(11)->setListIndex(3);
    EXPECT_EQ(at(51), 0);
}

TEST_F(EstimateTyping, TheLoanCompanySetsThePaymentDayOnlyOnInstalments) {
    loanDetails(1000000);
    field(56).setValue(5);
    form->xOSM(1)->setValue(true);
    EXPECT_FALSE(form->Frame3(0)->Visible());
    EXPECT_TRUE(form->Frame3(1)->Visible());
    select(10, 1);
    EXPECT_EQ(at(56), 5);
    form->xCVS(10)->setListIndex(-1);
    form->xOSM(0)->setValue(true);
    EXPECT_TRUE(form->Frame3(0)->Visible());
    EXPECT_FALSE(form->Frame3(1)->Visible());
    select(10, 1);
    EXPECT_EQ(at(56), 27);
}

TEST_F(EstimateTyping, TypedCodesChooseTheirEntry) {
    gv::ui::Combo& staff = *form->xCVS(6);
    struct Case {
        QString typed;
        int code;
    };
    for (const Case& c : {Case{QStringLiteral("22"), 22}, Case{QStringLiteral("99"), 21}}) {
        SCOPED_TRACE(c.typed.toStdString());
        staff.SetFocus();
        staff.setText(c.typed);
        leave(*form);
        EXPECT_EQ(staff.ItemData(staff.ListIndex()), c.code);
    }
    gv::ui::Combo& form3 = *form->xCVS(3);
    form3.SetFocus();
    EXPECT_EQ(gv::ui::Env::get().imeMode(&form3), 2);
    form3.setText(QString());
    fixture.env.type(QStringLiteral("x2"));
    EXPECT_EQ(form3.Text(), QStringLiteral("2")) << "letters are no code";
    leave(*form);
    EXPECT_EQ(form3.ItemData(form3.ListIndex()), 2);
    form3.SetFocus();
    form3.setText(QStringLiteral("9"));
    leave(*form);
    EXPECT_EQ(form3.Text(), QString());

    gv::ui::Combo& shift = *form->xCVS(1);
    shift.SetFocus();
    EXPECT_EQ(gv::ui::Env::get().imeMode(&shift), 6);
    shift.setText(QString());
    fixture.env.type(QStringLiteral("cvt-x"));
    leave(*form);
    EXPECT_EQ(shift.Text(), QStringLiteral("CVT-X"));
}

TEST_F(EstimateTyping, OnlyAPersonsCarStateClearsTheFirstRegistration) {
    gv::ui::Combo& state = *form->xCVS(0);
    showDate(*form, 3, 9, QDate(2015, 4, 1));
    select(0, 3);  // as the load selects it: the list never had the focus
    EXPECT_NE(shown(form->xNDate(9)), 0);
    EXPECT_NE(shown(form->xNDate(10)), 0);
    select(0, 1);
    state.SetFocus();
    select(0, 2);
    EXPECT_EQ(shown(form->xNDate(9)), 0);
    EXPECT_EQ(shown(form->xNDate(10)), 0);
    leave(*form);
}

TEST_F(EstimateTyping, TheOrderTakesItsInstalmentsFromTheRateUnlessAPlanGaveThem) {
    blankSheet(*form, 0, 10, 3);
    type(*form, field(0), 1000000);
    select(10, 1);
    struct Case {
        const char* name;
        double planCount;
        double later;  // field 53 after the switch
    };
    const Case cases[] = {{"no plan rows", 0, 30600}, {"another plan's count", 12, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        field(21).setValue(c.planCount);
        field(51).setValue(36);
        field(51).setTag(QString());
        field(52).setValue(1);
        field(53).setValue(1);
        form->xCmdBtn_Click(1);
        ASSERT_EQ(form->xCmdBtn(1)->Caption(), QStringLiteral("見積書へ"));
        EXPECT_EQ(at(53), c.later);
        form->xCmdBtn_Click(1);  // back to the estimate: the loan goes
        ASSERT_EQ(form->xCmdBtn(1)->Caption(), QStringLiteral("注文書へ"));
        EXPECT_EQ(at(51), 0);
        select(10, 1);
    }
}

TEST_F(EstimateTyping, ANewTaxSettingRecomputesTheItemTaxes) {
    blankSheet(*form, 0, 10, 3);
    type(*form, field(3), 12345);
    EXPECT_EQ(numberOf(gclsCCOLEO, u"TVSE-AccessoryGK"), 0);
    gclsCCOLEO->SetValue(u"TVSE-TaxFLG", 1);
    form->SetTaxTotalCaption(1, 1);
    EXPECT_EQ(numberOf(gclsCCOLEO, u"TVSE-AccessoryGK"), 1234);
    EXPECT_EQ(at(10), 1234);
    EXPECT_EQ(at(9), 13579);
}

// --- loans -----------------------------------------------------------------------------------

TEST_F(EstimateTyping, APlanRowsInstalmentsComeFromTheCompanysRate) {
    struct Case {
        double count, bonus, bonusCount;
        double first, later;
    };
    const Case cases[] = {
        {36, 0, 0, 34000, 30600}, {60, 50000, 10, 12800, 10800}, {25, 0, 0, 0, 0},  // no rate for 25 payments
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        blankSheet(*form, 0, 10, 3);
        type(*form, field(0), 1000000);
        select(7, 1);
        field(25).setValue(c.bonus);
        field(26).setValue(c.bonusCount);
        type(*form, field(21), c.count);
        EXPECT_EQ(at(22), c.first);
        EXPECT_EQ(at(23), c.later);
        EXPECT_EQ(at(24), c.count - 1);
    }
    EXPECT_EQ(form->CalcInstalments(21, 1, 25), -100);
    EXPECT_EQ(form->CalcInstalments(21, 9, 36), -100) << "an unknown company has no rate";
    EXPECT_EQ(form->CalcInstalments(21, 1, 36), 0);
}

// Bonuses beyond the principal would leave negative instalments (a first payment of -13,507,
// later ones of -8,100): the bonus typed into a plan row or the loan details is refused naming
// them and takes back what it held; the row keeps payments a person can pay.
TEST_F(EstimateTyping, BonusesBeyondThePrincipalAreRefused) {
    struct Case {
        int count, bonus;  // the row's number of payments and bonus fields
        int typed;         // the bonus field typed into
        double value;
        QString refusal;
    };
    const Case cases[] = {
        {21, 25, 25, 600000,
         QStringLiteral("お支払プラン：プランAのボーナス支払額が割賦元金を超えています。")},
        {21, 25, 26, 21, QStringLiteral("お支払プラン：プランAのボーナス支払額が割賦元金を超えています。")},
        {33, 37, 37, 600000,
         QStringLiteral("お支払プラン：プランCのボーナス支払額が割賦元金を超えています。")},
        {51, 54, 54, 600000, QStringLiteral("お支払明細のボーナス支払額が割賦元金を超えています。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        if (c.count == 51) {
            loanDetails(1000000);
            select(10, 1);
        } else {
            blankSheet(*form, 0, 10, 3);
            type(*form, field(0), 1000000);
            select(7, 1);
        }
        field(c.bonus).setValue(50000);
        field(c.bonus + 1).setValue(10);
        type(*form, field(c.count), 60);
        const double first = at(c.count == 51 ? 52 : c.count + 1);
        const double later = at(c.count == 51 ? 53 : c.count + 2);
        ASSERT_GT(later, 0);
        fixture.env.clearMessages();
        fixture.env.answer(gv::ui::Answer::Ok);
        type(*form, field(c.typed), c.value);
        ASSERT_EQ(fixture.env.messages().size(), 1);
        EXPECT_EQ(fixture.env.messages().last().text, c.refusal);
        EXPECT_EQ(at(c.typed), c.typed == c.bonus ? 50000 : 10) << "what it held";
        EXPECT_EQ(form->ActiveControl(), &field(c.typed));
        EXPECT_EQ(at(c.count == 51 ? 52 : c.count + 1), first);
        EXPECT_EQ(at(c.count == 51 ? 53 : c.count + 2), later);
        leave(*form);
    }
}

// Bonuses that pay the whole principal and no more leave the months the commission alone: the
// limit is a bonus beyond the principal, and one equal to it is taken without a word.
TEST_F(EstimateTyping, BonusesEqualToThePrincipalAreTaken) {
    struct Case {
        int count, bonus, typed;
    };
    const Case cases[] = {{21, 25, 25}, {21, 25, 26}, {51, 54, 54}, {51, 54, 55}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        if (c.count == 51) {
            loanDetails(1000000);
            select(10, 1);
        } else {
            blankSheet(*form, 0, 10, 3);
            type(*form, field(0), 1000000);
            select(7, 1);
        }
        ASSERT_EQ(at(17), 1000000);
        field(c.bonus).setValue(50000);
        field(c.bonus + 1).setValue(10);
        type(*form, field(c.count), 60);
        fixture.env.clearMessages();
        type(*form, field(c.typed), c.typed == c.bonus ? 100000 : 20);
        EXPECT_EQ(fixture.env.messageTexts(), QStringList());
        EXPECT_EQ(at(c.bonus) * at(c.bonus + 1), 1000000);
        // The financed rest is the commission of 15 % alone: 150,000 over 60 payments.
        EXPECT_EQ(at(c.count == 51 ? 53 : c.count + 2), 2500);
        EXPECT_EQ(at(c.count == 51 ? 52 : c.count + 1), 2500);
        leave(*form);
    }
}

TEST_F(EstimateTyping, TheLoanDetailsGiveTheCommissionAndTheMargin) {
    loanDetails(1234567);
    select(10, 1);
    type(*form, field(51), 36);
    EXPECT_EQ(at(18), 129629) << "10.5 % of 1,234,567";
    EXPECT_EQ(numberOf(gclsCCOLEO, u"TVSE-LoanMJN"), 30864);
    EXPECT_EQ(at(52) + 35 * at(53), 1234567 + 129629);

    // A commission fixed by a plan holds every row back.
    field(18).setTag(QStringLiteral("5000"));
    field(52).setValue(1);
    EXPECT_EQ(form->CalcInstalments(51, 1, 36), 0);
    EXPECT_EQ(at(52), 1);
}

TEST_F(EstimateTyping, AnOrdersPlanRowsWaitWhileItsLoanDetailsAreTyped) {
    loanDetails(1000000);
    select(7, 1);
    field(21).setValue(36);
    field(22).setValue(1);
    field(51).SetFocus();
    EXPECT_EQ(form->CalcInstalments(21, 1, 36), 0);
    EXPECT_EQ(at(22), 1);
    field(0).SetFocus();
    form->CalcInstalments(21, 1, 36);
    EXPECT_EQ(at(22), 34000);
    leave(*form);
}

TEST_F(EstimateTyping, ClearingTheLoanEmptiesItsDetailsDatesAndBank) {
    loanDetails(1000000);
    select(10, 1);
    type(*form, field(51), 36);
    showDate(*form, 5, 14, QDate(2024, 6, 27));
    form->xFVS(19)->setText(QStringLiteral("東都銀行"));
    form->xCVS(11)->setListIndex(0);
    form->xVSCmd(11)->raise(gv::ui::Ev::Click);
    EXPECT_EQ(form->xCVS(11)->ListIndex(), -1);
    EXPECT_EQ(form->xCVS(11)->Text(), QString());
    for (int i = 51; i <= 58; ++i) {
        EXPECT_EQ(at(i), 0) << i;
        if (i <= 55) {
            EXPECT_FALSE(field(i).Locked()) << i;
        }
    }
    EXPECT_EQ(at(18), 0);
    EXPECT_EQ(field(18).Tag(), QString());
    for (int i = 14; i <= 22; ++i) {
        EXPECT_EQ(shown(form->xNDate(i)), 0) << i;
    }
    EXPECT_EQ(form->xFVS(19)->Text(), QString());
}

}  // namespace
}  // namespace garavio::estimate
