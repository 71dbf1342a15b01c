/*
 * Runs single writers of the postings against the sample database and reads back the rows they
 * leave. A test opens a voucher through the fixture, which fills the global records and row
 * tables, changes these in place, calls one writer with the open connection and compares the
 * result of a SELECT. The changes must come after open and before the writer, since the writer
 * takes its input from those globals.
 */
#include "voucher/save/tests/postings_fixture.h"

#include "platform/ui/grid.h"
#include "voucher/record_values.h"

namespace garavio::voucher::save::testing {
namespace {

// One voucher as loaded (old) and as saved (new). Types 4 and 9 move the customer's balance by
// plus minus minus; types 1 and 3 leave it alone.
struct KeptOilCase {
    const char* name;
    std::int16_t oldType;
    double oldCustomer;
    double oldPlus, oldMinus;
    std::int16_t newType;
    double newCustomer;
    double newPlus, newMinus;
    const char* balances;  // every customer's balance after, from 1001: 10 and 1002: 0
};

class KeptOil : public PostingsTest, public ::testing::WithParamInterface<KeptOilCase> {};

TEST_P(KeptOil, TakesBackTheLoadedVoucherAndAppliesTheSavedOne) {
    const KeptOilCase& c = GetParam();
    // Voucher 108 only supplies the two loaded records; the type, customer and oil amounts of both
    // are overwritten below.
    open(1, 108);
    set(gcolDenBaseOld, QStringLiteral("TDenBase-Type"), c.oldType);
    set(gcolDenBaseOld, QStringLiteral("TDenBase-SeikyuNo"), c.oldCustomer);
    set(gcolDenBaseOld, QStringLiteral("TDenBase-PlusOil"), float(c.oldPlus));
    set(gcolDenBaseOld, QStringLiteral("TDenBase-MinusOil"), float(c.oldMinus));
    set(gcolDenBase, QStringLiteral("TDenBase-Type"), c.newType);
    set(gcolDenBase, QStringLiteral("TDenBase-SeikyuNo"), c.newCustomer);
    set(gcolDenBase, QStringLiteral("TDenBase-PlusOil"), float(c.newPlus));
    set(gcolDenBase, QStringLiteral("TDenBase-MinusOil"), float(c.newMinus));
    EXPECT_EQ(postings().KeepOil_Setting(connection()), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT [TUser-No], [TUser-KeepOil] FROM TUser2Info ORDER BY [TUser-No]"))
                  .join(u','),
              QString::fromLatin1(c.balances));
}

// CustomerChanged: 4 - 1 = 3 litres go back from 1001, 10 to 7, and on to 1002, 0 to 3.
// SaleBecameIntake takes back the same 3 and adds nothing. HalfLitres: 10 - 1.5 + (2.5 - 0.5) =
// 10.5.
INSTANTIATE_TEST_SUITE_P(
    Balances, KeptOil,
    ::testing::Values(KeptOilCase{"ReSavedUnchanged", 4, 1001, 4, 1, 4, 1001, 4, 1, "1001|10,1002|0"},
                      KeptOilCase{"CustomerChanged", 4, 1001, 4, 1, 4, 1002, 4, 1, "1001|7,1002|3"},
                      KeptOilCase{"FirstSaleOfACustomer", 3, 1001, 0, 0, 4, 1003, 3, 0,
                                  "1001|10,1002|0,1003|3"},
                      KeptOilCase{"SaleBecameIntake", 4, 1001, 4, 1, 3, 1001, 4, 1, "1001|7,1002|0"},
                      KeptOilCase{"Estimates", 1, 1001, 4, 1, 1, 1002, 4, 1, "1001|10,1002|0"},
                      KeptOilCase{"HalfLitres", 9, 1001, 1.5, 0, 9, 1001, 2.5, 0.5, "1001|10.5,1002|0"}),
    [](const auto& test) { return std::string(test.param.name); });

// --- row tables -----------------------------------------------------------------------------

void setCell(gv::RowTable& rows, int row, const QString& key, const QString& text) {
    const int col = rows.ColIndex(key);
    // A fatal failure in a helper leaves only the helper; the calling test goes on.
    ASSERT_GE(col, 0) << key.toStdString();
    rows.setText(row, col, text);
}

TEST_F(PostingsTest, MechanicRowsAreStoredUnderTheSavesNumberWhenTheyHaveAMechanic) {
    open(1, 102);
    ASSERT_NE(gvsTDenEmploInfo, nullptr);
    gv::RowTable& rows = *gvsTDenEmploInfo;
    // Row 0 is counted too, so 3 means data rows 1 and 2.
    ASSERT_EQ(rows.Rows(), 3);
    setCell(rows, 1, QStringLiteral("TDenEmplo-MechaNM"), QStringLiteral("O'Neil＇髙﨑"));
    // The row's own number must lose to the 777 passed to the writer.
    setCell(rows, 2, QStringLiteral("TDenEmplo-No"), QStringLiteral("999"));
    setCell(rows, 2, QStringLiteral("TDenEmplo-SaKin"), QStringLiteral("2,400"));
    // The added row has an amount but no mechanic, so it must not be stored.
    rows.setRows(4);
    setCell(rows, 3, QStringLiteral("TDenEmplo-SaKin"), QStringLiteral("100"));
    EXPECT_EQ(postings().TDenEmploInfo_Setting(777, connection()), 0);
    EXPECT_EQ(this->rows(QStringLiteral(
                  "SELECT [TDenEmplo-No], [TDenEmplo-ANo], [TDenEmplo-MechaCD], "
                  "[TDenEmplo-MechaNM], [TDenEmplo-SaRT], [TDenEmplo-SaKin], [TDenEmplo-BuRT], "
                  "[TDenEmplo-BuGen] FROM TDenEmploInfo WHERE [TDenEmplo-No] = 777 ORDER BY [TDenEmplo-No], "
                  "[TDenEmplo-ANo]")),
              (QStringList{"777|0|11|O'Neil＇髙﨑|60|3600|50|1300", "777|1|13|伊藤 翔|40|2400|50|1300"}));
}

TEST_F(PostingsTest, ATextThatIsNoNumberInANumericCellFailsTheWriter) {
    open(1, 102);
    // The third character is a letter O, not a zero.
    setCell(*gvsTDenEmploInfo, 1, QStringLiteral("TDenEmplo-SaKin"), QStringLiteral("12O0"));
    // The answer must be queued before the call, which shows one message.
    fixture.env.answer(gv::ui::Answer::Ok);
    EXPECT_EQ(postings().TDenEmploInfo_Setting(102, connection()), -13);
    EXPECT_EQ(fixture.env.messages().size(), 1);
}

TEST_F(PostingsTest, ApportionmentRowsWithANumberAreWrittenWithTheirOwn) {
    open(1, 115);
    ASSERT_NE(gvsTDenBaseSInfo, nullptr);
    gv::RowTable& rows = *gvsTDenBaseSInfo;
    ASSERT_EQ(rows.Rows(), 3);
    setCell(rows, 1, QStringLiteral("TDenBase-SeikyuNM"), QStringLiteral("ｶﾞﾗﾋﾞｵ'ﾘｰｽ ①㈱"));
    // A date of "0" must be stored as NULL, which the IS NULL column reads back as 1.
    setCell(rows, 1, QStringLiteral("TDenBase-SeikyuDT"), QStringLiteral("0"));
    setCell(rows, 1, QStringLiteral("TDenBase-UriDT"), QStringLiteral("2024/12/06"));
    // Number 0 keeps row 2 out of the table, so one row is expected.
    setCell(rows, 2, QStringLiteral("TDenBase-No"), QStringLiteral("0"));
    EXPECT_EQ(postings().TDenBaseSInfo_Setting(115, connection()), 0);
    EXPECT_EQ(this->rows(QStringLiteral("SELECT [TDenBase-No], [TDenBase-ANo], [TDenBase-SeikyuNo], "
                                        "[TDenBase-SeikyuNM], [TDenBase-UriDT], [TDenBase-SeikyuDT] IS NULL, "
                                        "[TDenBase-UriKei], [TDenBase-AnbunSeiRitu] FROM TDenBaseSInfo "
                                        "WHERE [TDenBase-No] = 115")),
              QStringList{"115|1|9001|ｶﾞﾗﾋﾞｵ'ﾘｰｽ ①㈱|2024/12/06|1|22400|80"});
}

}  // namespace
}  // namespace garavio::voucher::save::testing
