/*
 * Pins the exact SQL texts the lookup builders produce and the check that turns loose values into
 * whole numbers. The builders put numbers straight into the text, so wholeNumber matters: it lets
 * nothing but a whole number through and answers nullopt for the rest.
 */
#include <gtest/gtest.h>

#include "vehicle_library/lookup_statements.h"

namespace garavio::vehicle {
namespace {

TEST(LookupStatements, AreTheSuiteDatabaseStatements) {
    // The last argument picks the column, 24 giving TJibai-24M, while 3 and 1 land in the WHERE
    // clause.
    EXPECT_EQ(jibaiStatement(3, 1, 24),
              "SELECT TJibaiRyokin01.[TJibai-24M] FROM TJibaiRyokin01 WHERE TJibaiRyokin01.TJibaiKBN=1 AND "
              "TJibaiRyokin01.TJibaiCode=3");
    // Descending class order with TOP 1 prefers the class 5 row and falls back to class 0.
    EXPECT_EQ(hiyoStatement(12, 5),
              "SELECT TOP 1 THiyoPriceInfo.[THiyoPrice-Value] FROM THiyoPriceInfo WHERE "
              "THiyoPriceInfo.[THiyoPrice-Code]=12 AND (THiyoPriceInfo.[THiyoPrice-Class]=5 OR "
              "THiyoPriceInfo.[THiyoPrice-Class]=0) ORDER BY THiyoPriceInfo.[THiyoPrice-Class] DESC");
    EXPECT_EQ(
        hiyoZeiFlgStatement(12, 0),
        "SELECT TOP 1 THiyoPriceInfo.[THiyoPrice-Value],THiyoInfo.[THiyo-Zei]FROM THiyoPriceInfo  LEFT OUTER "
        "JOIN THiyoInfo ON THiyoPriceInfo.[THiyoPrice-Code]=THiyoInfo.[THiyo-Code] WHERE "
        "THiyoPriceInfo.[THiyoPrice-Code]=12 AND (THiyoPriceInfo.[THiyoPrice-Class]=0 OR "
        "THiyoPriceInfo.[THiyoPrice-Class]=0) ORDER BY THiyoPriceInfo.[THiyoPrice-Class] DESC");
    // Here 2 and 1 form the column name TJyuryo2Y1.
    EXPECT_EQ(jyuryoZeiStatement(103, 2, 1),
              "SELECT TJyuryoZei01.[TJyuryo2Y1] FROM TJyuryoZei01 WHERE TJyuryoZei01.[TJyuryoZeiCode]=103");
    EXPECT_EQ(jyuryoZeiRowStatement(103), "SELECT * FROM TJyuryoZei01 WHERE [TJyuryoZeiCode]=103");
}

TEST(LookupArguments, OnlyWholeNumbersPass) {
    EXPECT_EQ(wholeNumber(24), 24);
    EXPECT_EQ(wholeNumber(QStringLiteral("24")), 24);
    EXPECT_EQ(wholeNumber(24.0), 24);
    EXPECT_EQ(wholeNumber(-3), -3);
    EXPECT_EQ(wholeNumber(2.5), std::nullopt);
    EXPECT_EQ(wholeNumber(QStringLiteral("1 OR 1=1")), std::nullopt);
    EXPECT_EQ(wholeNumber(QStringLiteral("")), std::nullopt);
    EXPECT_EQ(wholeNumber(gv::Value()), std::nullopt);
    EXPECT_EQ(wholeNumber(gv::null()), std::nullopt);
    // Being whole is not enough: 1e12 is refused too.
    EXPECT_EQ(wholeNumber(1e12), std::nullopt);
}

}  // namespace
}  // namespace garavio::vehicle
