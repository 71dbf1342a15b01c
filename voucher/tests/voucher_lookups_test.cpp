// The voucher form's look-ups (receipts matched to a voucher, the last mileage, kept oil and
// pending work) and the vehicle and customer it takes into a new voucher's header.
#include <gtest/gtest.h>

#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/image.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"
#include "voucher/fqv2xd122.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"
#include "voucher/tests/voucher_fixture.h"
#include "voucher/tests/voucher_test_helpers.h"

namespace garavio::voucher {
namespace {

using testing::closeUnasked;
using testing::VoucherFixture;
using testing::yen;

// Writes detail lines from row 2: item code and quantity; a line number marks each as used.
void writeLines(gv::ui::Grid& lines, const QList<QPair<QString, QString>>& codeAndQuantity) {
    // Column 0 is blanked by its own loop because the tests read it as the mark of a used line, so
    // a number left from the opened voucher would count there.
    lines.clear(gv::RowTable::Scope::Scrollable, gv::RowTable::What::Contents);
    for (int r = 1; r < lines.Rows(); ++r) {
        lines.setText(r, 0, QString());  // the line numbers of the stored lines
    }
    // The first entry lands in row 2, so n entries fill rows 2 to n + 1 and the next row down is
    // the first free one; the row numbers the tests expect rest on this.
    int row = 2;
    for (const auto& [code, quantity] : codeAndQuantity) {
        // An entry with an empty code still takes up its row but gets no line number, which lets a
        // caller leave a free line between used ones.
        lines.setText(row, 0, code.isEmpty() ? QString() : QString::number(row));
        lines.setText(row, 2, code);
        lines.setText(row, 9, quantity);
        ++row;
    }
}

// GoogleTest builds a new object for each test, so each test starts with its own VoucherFixture
// and opens its own form.
class VoucherLookups : public ::testing::Test {
  protected:
    VoucherFixture fixture;
};

// Hikiate_Get returns whether it found matches and leaves the two sums in globals: the kind-1
// match against the costs in gcurHikiate1, the kind-0 matches in gcurHikiate2.
TEST_F(VoucherLookups, ReceiptsMatchedToAVoucherCountByTheStateOfItsDeposit) {
    // Sale 102: kind-0 matches of receipts 501 (3000) and 502 (2000), a deleted one of 503; a
    // kind-1 match of 504 against the costs. Deposit 501 is open, 502 and 503 closed.
    fixture.execute(QStringLiteral(
        "INSERT INTO TBalance ([TBalance-No], [TBalance-UriNo], [TBalance-NyuNo], [Tbalance-Kubun], "
        "[TBalance-Hikiate1], [TBalance-Hikiate2], [TBalance-DlDate]) VALUES (4, 102, 504, 1, 400, 0, 0);"
        "INSERT INTO TDepoInfo ([TDepo-No], [TDepo-SeikyuFLG], [TDepo-JissekiFLG]) VALUES "
        "(501, 0, 6), (502, 7, 0), (503, 0, 8)"));
    FQV2XD122* form = fixture.open(1, 102);
    ASSERT_NE(form, nullptr);
    struct Case {
        double voucher;
        double deposit;
        bool found;
        long costs;
        long sales;
    };
    // Without a deposit the sales sum is 3000 + 2000 = 5000. Open deposit 501 takes its own 3000
    // away and leaves 2000. For a closed deposit the 400 of receipt 504 joins as costs and nothing
    // is left out. Deposits 502 and 503 are closed through different flags, while the 6 in 501's
    // second flag does not close it.
    const Case cases[] = {
        {102, 0, true, 0, 5000},      // no deposit: live kind-0 matches
        {102, 501, true, 0, 2000},    // an open deposit leaves out its own matches
        {102, 502, true, 400, 5000},  // a closed deposit: every live match of every kind
        {102, 503, true, 400, 5000}, {102, 999, true, 0, 5000},  // a deposit without its row counts as open
        {101, 0, false, 0, 0},  // no match: the sums are zero, not an earlier voucher's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 / %2").arg(c.voucher).arg(c.deposit).toStdString());
        // The sums start at 11 and 22, which no case expects, so a call that left the globals
        // untouched would fail, above all in the last case, where nothing is found and both must
        // become 0.
        gcurHikiate1 = yen(11);
        gcurHikiate2 = yen(22);
        EXPECT_EQ(form->Hikiate_Get(c.voucher, c.deposit), c.found);
        EXPECT_EQ(gcurHikiate1, yen(c.costs));
        EXPECT_EQ(gcurHikiate2, yen(c.sales));
    }
}

TEST_F(VoucherLookups, TheLastMileageIsThatOfTheLatestSaleOrJournalEntry) {
    // Each vehicle from 41 to 45 tests one rule by itself. Where a row must be ignored for its
    // type or its deletion, as with 42 and 43, it is dated later than the row that counts, so
    // going by date alone would give the wrong mileage.
    fixture.execute(QStringLiteral(
        "INSERT INTO TJrnlBase ([TJBase-No], [TJBase-UriDT], [TJBase-Km], [TJBase-VehiNo]) VALUES "
        "(11, '2024-01-01 00:00:00', 200000, 41), (12, '2024-01-01 00:00:00', 50000, 42), "
        "(13, '2025-01-01 00:00:00', 0, 44);"
        "INSERT INTO TDenBaseInfo ([TDenBase-No], [TDenBase-Type], [TDenBase-VehiNo], [TDenBase-UriDT], "
        "[TDenBase-km], [TDenBase-DlDate]) VALUES "
        "(901, 4, 41, '2024-06-01 00:00:00', 150000, 0), (902, 1, 42, '2025-01-01 00:00:00', 99999, 0), "
        "(903, 4, 43, '2025-01-01 00:00:00', 90000, 20250102), (904, 5, 43, '2024-05-01 00:00:00', 80000, "
        "0), "
        "(905, 4, 44, '2025-02-01 00:00:00', 0, 0), (906, 9, 45, '2025-02-01 00:00:00', 70000, 0), "
        "(907, 3, 45, '2025-03-01 00:00:00', 60000, 0)"));
    FQV2XD122* form = fixture.open(3, 101);
    ASSERT_NE(form, nullptr);
    struct Case {
        double vehicle;
        long km;
    };
    // Sales of type 4 and 5 supply a mileage here; types 1, 3 and 9 do not. Vehicle 45 has only
    // rows of types 3 and 9, so its answer is 0 although both rows hold a mileage.
    const Case cases[] = {
        {41, 150000},  // the later sale, although the journal's mileage is higher
        {42, 50000},   // an estimate never counts
        {43, 80000},   // nor a deleted sale; a transfer does
        {44, 0},       // a mileage of 0 is no mileage
        {45, 0},       // reversals and intakes never count
    };
    for (const Case& c : cases) {
        EXPECT_EQ(form->LastKm_Get(c.vehicle), yen(c.km)) << c.vehicle;
    }
}

TEST_F(VoucherLookups, KeptOilOfTheLinesCountsUpToTheFirstFreeLine) {
    FQV2XD122* form = fixture.open(3, 101);
    ASSERT_NE(form, nullptr);
    // Code 10800 adds to the plus side, 4 + 3.5 = 7.5, and code 10900 to the minus side, 2. Code
    // 20000 belongs to neither, and the empty quantity in row 6 adds nothing. Row 7 is the free
    // line that ends the count, so the 100 in row 8 stays out.
    writeLines(*form->vsDenpyo(), {{QStringLiteral("10800"), QStringLiteral("4")},
                                   {QStringLiteral("10800"), QStringLiteral("3.5")},
                                   {QStringLiteral("10900"), QStringLiteral("2")},
                                   {QStringLiteral("20000"), QStringLiteral("9")},
                                   {QStringLiteral("10800"), QString()},
                                   {QString(), QString()},
                                   {QStringLiteral("10800"), QStringLiteral("100")}});
    form->vsDenpyo()->setText(8, 0, QStringLiteral("8"));  // a line after the free one
    // The totals are not returned but written into the header record gcolDenBase, so the lines
    // must be in the grid before the call and the record is read after it.
    form->KeepOil_Calc();
    EXPECT_EQ(gv::vb::cdbl(gcolDenBase->GetValue(u"TDenBase-PlusOil")), 7.5);
    EXPECT_EQ(gv::vb::cdbl(gcolDenBase->GetValue(u"TDenBase-MinusOil")), 2);
}

TEST_F(VoucherLookups, TheKeptOilLineShowsTheBalanceAfterThisVoucher) {
    struct Case {
        const char* name;
        double keptOil;     // the customer's stored balance
        double savedMinus;  // kept oil the saved sale took when it was saved
        int keepOilSwitch;
        QString line;  // "" for no line
    };
    // The balance is the stored kept oil plus what the saved sale had already taken, less the 4
    // litres now on the lines: 10 + 4 - 4 = 10, 10 + 0 - 4 = 6 and 1 + 0 - 4 = -3. A negative
    // balance is still shown, but a balance of exactly 0 writes no line.
    const Case cases[] = {
        {"the same four litres as when saved", 10, 4, 1, QStringLiteral("ｵｲﾙｷｰﾌﾟ残量：10ﾘｯﾄﾙ")},
        {"four more litres", 10, 0, 1, QStringLiteral("ｵｲﾙｷｰﾌﾟ残量：6ﾘｯﾄﾙ")},
        {"more than is kept", 1, 0, 1, QStringLiteral("ｵｲﾙｷｰﾌﾟ残量：-3ﾘｯﾄﾙ")},
        {"nothing left", 4, 0, 1, QString()},
        {"no kept oil at this branch", 10, 0, 0, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The values are stored before the form opens, so each case starts from a voucher loaded
        // with them.
        fixture.execute(
            QStringLiteral("UPDATE TUser2Info SET [TUser-KeepOil] = %1 WHERE [TUser-No] = 1002;"
                           "UPDATE TDenBaseInfo SET [TDenBase-MinusOil] = %2 WHERE [TDenBase-No] = 102;"
                           "UPDATE TSelfInfo SET [TSelfInfo-Env1014] = %3 WHERE [TSelfInfo-BranchCD] = 1")
                .arg(c.keptOil)
                .arg(c.savedMinus)
                .arg(c.keepOilSwitch));
        FQV2XD122* form = fixture.open(1, 102);
        ASSERT_NE(form, nullptr);
        gv::ui::Grid& lines = *form->vsDenpyo();
        // The four litres are split into 3 and 1, so a balance that took only one of the lines
        // would come out wrong.
        writeLines(lines, {{QStringLiteral("10900"), QStringLiteral("3")},
                           {QStringLiteral("10900"), QStringLiteral("1")}});
        form->KeepOilLine();
        // The two lines fill rows 2 and 3, so the balance belongs in row 4, the first free one.
        // Its line number stays empty whether or not the text is written.
        EXPECT_EQ(lines.text(4, 5), c.line);
        EXPECT_EQ(lines.text(4, 0), QString());
        // Every case opens voucher 102 again, so the form of this one has to be gone first.
        closeUnasked(form);
    }
}

TEST_F(VoucherLookups, ADoubleClickOnTheOilDropWritesTheKeptOilLine) {
    FQV2XD122* form = fixture.open(1, 101);  // an intake of customer 1001, who keeps 10 litres
    ASSERT_NE(form, nullptr);
    ASSERT_FALSE(form->Image1()->pixmap().isNull());
    fixture.env.doubleClick(form->Image1());  // the header is locked in the reference state
    // The whole grid below the heading row is searched, since a line written by mistake could land
    // in any free row.
    for (int r = 1; r < form->vsDenpyo()->Rows(); ++r) {
        EXPECT_FALSE(form->vsDenpyo()->text(r, 5).startsWith(QStringLiteral("ｵｲﾙｷｰﾌﾟ"))) << r;
    }
    // This switches the form out of the reference state, after which the same double click takes
    // effect.
    form->SetScreenMode(true, 1);
    gv::ui::Grid& lines = *form->vsDenpyo();
    // One line of 4 litres in row 2 leaves row 3 as the first free one, and the balance is 10 - 4
    // = 6.
    writeLines(lines, {{QStringLiteral("10900"), QStringLiteral("4")}});
    fixture.env.doubleClick(form->Image1());
    EXPECT_EQ(lines.text(3, 5), QStringLiteral("ｵｲﾙｷｰﾌﾟ残量：6ﾘｯﾄﾙ"));
    // The balance line is a work line, and the person goes on typing in its name.
    EXPECT_EQ(lines.text(3, 1), form->vsNavi(0)->text(0, 0));
    EXPECT_EQ(lines.Row(), 3);
    EXPECT_EQ(lines.Col(), 5);
    EXPECT_TRUE(lines.Editing());
    EXPECT_EQ(lines.EditText(), QStringLiteral("ｵｲﾙｷｰﾌﾟ残量：6ﾘｯﾄﾙ"));
}

TEST_F(VoucherLookups, TheCustomerLookUpAnswersNumberAndNameAndTheBillingParty) {
    fixture.execute(QStringLiteral("UPDATE TUserInfo SET [TUser-SeikyuNo] = 9001 WHERE [TUser-No] = 1003"));
    FQV2XD122* form = fixture.open(3, 101);
    ASSERT_NE(form, nullptr);
    // 77 is no customer's number here, so it shows whether the call wrote to its output argument.
    // It is set again before the unknown customer 4242, for whom the answer is empty and the
    // argument must keep its value.
    double billing = 77;
    EXPECT_EQ(form->TUserInfo_Get(1002, false, billing), QStringLiteral("1002※株式会社 東品川運送総務部"));
    EXPECT_EQ(billing, 1002);
    EXPECT_EQ(form->TUserInfo_Get(1003, false, billing), QStringLiteral("1003※John O'Brien"));
    EXPECT_EQ(billing, 9001);
    billing = 77;
    EXPECT_EQ(form->TUserInfo_Get(4242, false, billing), QString());
    EXPECT_EQ(billing, 77);
    // Without the header flag the billing customer and the header stay.
    EXPECT_EQ(lngOf(gcolUser, u"TUser-No"), 1001);
    EXPECT_EQ(lngOf(gcolDenBase, u"TDenBase-SeikyuNo"), 1001);
}

TEST_F(VoucherLookups, ANewVoucherTakesItsBillingCustomerFromTheVehicleOrTheCustomer) {
    // A billing number of 0 on vehicle 5 stands for none, which sends the choice on to the
    // customer.
    fixture.execute(
        QStringLiteral("UPDATE TVehiInfo SET [TVehi-SeikyuNo] = 1002 WHERE [TVehi-No] = 2;"
                       "UPDATE TVehiInfo SET [TVehi-SeikyuNo] = 0 WHERE [TVehi-No] = 5;"
                       "UPDATE TUserInfo SET [TUser-SeikyuNo] = 9001 WHERE [TUser-No] = 1004"));
    struct Case {
        const char* name;
        double vehicle;
        double customer;
        double billing;
        double customerOfVoucher;
    };
    // The vehicle's billing customer comes first, then the customer's billing party, then the
    // customer itself. In the first case the voucher's customer is 1001 although 1003 was passed
    // in, so the vehicle decides that as well.
    const Case cases[] = {
        {"the vehicle's own billing customer", 2, 1003, 1002, 1001},
        {"the customer's billing party", 5, 1004, 9001, 1004},
        {"no vehicle: the customer's billing party", 0, 1004, 9001, 1004},
        {"no vehicle: the customer", 0, 1001, 1001, 1001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FQV2XD122* form = fixture.open(2, 0, c.vehicle, c.customer);
        ASSERT_NE(form, nullptr);
        // The billing number has to agree in two places: the new header and the customer record
        // loaded beside it.
        EXPECT_EQ(dblOf(gcolDenBase, u"TDenBase-SeikyuNo"), c.billing);
        EXPECT_EQ(dblOf(gcolUser, u"TUser-No"), c.billing);
        EXPECT_EQ(dblOf(gcolDenBase, u"TDenBase-TokuNo"), c.customerOfVoucher);
        EXPECT_EQ(dblOf(gcolDenBase, u"TDenBase-VehiNo"), c.vehicle);
        closeUnasked(form);
    }
}

TEST_F(VoucherLookups, ANewVoucherTakesTheMileageWhenTheCompanyAsksForIt) {
    fixture.execute(QStringLiteral(
        "INSERT INTO TJrnlBase ([TJBase-No], [TJBase-UriDT], [TJBase-Km], [TJBase-VehiNo]) VALUES "
        "(21, '2024-01-01 00:00:00', 47000, 2)"));
    struct Case {
        int mileageSwitch;  // TSelfInfo-Env1002
        long vehicleKm;     // TVehi-ActKm
        long km;
    };
    // With the switch on, the vehicle's own 21000 wins over the journal's 47000, which serves only
    // when the vehicle has 0. With the switch off the mileage stays 0 even though both sources
    // have one.
    const Case cases[] = {{1, 21000, 21000}, {1, 0, 47000}, {0, 21000, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.mileageSwitch).arg(c.vehicleKm).toStdString());
        fixture.execute(
            QStringLiteral("UPDATE TSelfInfo SET [TSelfInfo-Env1002] = %1 WHERE [TSelfInfo-BranchCD] = 1;"
                           "UPDATE TVehiInfo SET [TVehi-ActKm] = %2 WHERE [TVehi-No] = 2")
                .arg(c.mileageSwitch)
                .arg(c.vehicleKm));
        FQV2XD122* form = fixture.open(2, 0, 2, 1001);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(lngOf(gcolDenBase, u"TDenBase-Km"), c.km);
        // An empty number box is read as 0, so the case without a mileage passes whether the box
        // holds 0 or nothing.
        EXPECT_EQ(gv::vb::clng(gv::vb::nz(form->xNDen(1)->Value(), 0)), c.km);
        closeUnasked(form);
    }
}

TEST_F(VoucherLookups, ALeaseVehicleOfALeaseCompanyTakesItsLatestContract) {
    // Vehicle 4 has contracts 4 and 7, and the one with the higher number is taken. Contract 9 is
    // higher still but belongs to vehicle 5, so it shows that the search keeps to the voucher's
    // vehicle.
    fixture.execute(QStringLiteral(
        "UPDATE QVSysOption SET Value = 1 WHERE OptNo = 8 AND Category = '';"
        "UPDATE TVehiInfo SET [TVehi-Type] = 1000, [TVehi-SeikyuNo] = 9001 WHERE [TVehi-No] = 4;"
        "INSERT INTO LSInfo ([LSInf-No], [LSInf-VehiNo], [LSInf-KeiyakuNo]) VALUES "
        "(4, 4, 'L-2019-004'), (7, 4, 'L-2023-007'), (9, 5, 'L-2024-009')"));
    FQV2XD122* form = fixture.open(2, 0, 4, 1003);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(gv::vb::cstr(gcolDenBase->GetValue(u"TDenBase-KKNo")), QStringLiteral("L-2023-007"));
}

}  // namespace
}  // namespace garavio::voucher
