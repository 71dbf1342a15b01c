/*
 * Creates the sample price files in a temporary directory and reads them back through the local
 * database, with the connection texts and cipher keys the schema code hands out. Each test opens a
 * file with its connect text and, where columns are enciphered, sets the matching key on a
 * FieldCipher, enciphers the search values and deciphers what comes back. The two parts editions
 * differ here: one has separate keys for index and prices, the other a single key for both.
 */
#include "schema/price_reference_files.h"

#include "platform/db/db_error.h"
#include "platform/localdb/local_database.h"
#include "platform/suite/field_cipher.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

using gv::localdb::Database;

// Gives every test its own freshly written set of files. The directory belongs to the fixture and
// is removed with it, after the databases opened as locals in the test body have been released.
class PriceFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // A failed assertion in SetUp keeps the test body from running, so the tests can take the
        // files for granted.
        ASSERT_TRUE(dir_.isValid());
        QString error;
        ASSERT_TRUE(gv::schema::createSampleReferenceFiles(dir_.path(), &error)) << error.toStdString();
    }
    QString path(const char* name) const { return QDir(dir_.path()).filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir_;
};

TEST_F(PriceFiles, KeysHaveTheLengthsTheReadersJoin) {
    // The sums keep the two pieces of each connection text visible: 19 characters for the labour
    // and four-file editions, 18 for the other parts edition. A piece that lost or gained a
    // character would show up here before any file is opened.
    EXPECT_EQ(gv::schema::labourPointFileKeys().connect.size(), 5 + 14);
    const gv::schema::PartsPriceFileKeys parts = gv::schema::partsPriceFileKeys();
    EXPECT_EQ(parts.connect.size(), 5 + 13);
    EXPECT_EQ(parts.indexKey.size(), 28);
    EXPECT_EQ(parts.priceKey.size(), 28);
    EXPECT_EQ(gv::schema::fourFilePartsFileKeys().connect.size(), 5 + 14);
    EXPECT_EQ(gv::schema::fourFilePartsFileKeys().cipherKey.size(), 27);
}

TEST_F(PriceFiles, LabourPointFileHoldsThePriusTableWithOneWithdrawnItem) {
    // A wrong password surfaces as a thrown DbError, so callers need no check of the returned
    // pointer for this case.
    EXPECT_THROW(Database::OpenDatabase(path("PriceSys.fdb"), false, false, u";pwd=wrong"), gv::db::DbError);
    auto db =
        Database::OpenDatabase(path("PriceSys.fdb"), false, false, gv::schema::labourPointFileKeys().connect);
    // The condition on TJPrice-DlDate also drops joined rows without an item, since null does not
    // equal 0. The withdrawn item is filtered out by the same condition, which leaves three.
    auto items = db->OpenRecordset(
        u"SELECT TJPriceSysI.[TJPrice-TenkenP], TJPriceSysD.[TJPrice-Code] FROM TJPriceSysI LEFT JOIN "
        u"TJPriceSysD ON "
        u"TJPriceSysI.[TJPrice-DataNo] = TJPriceSysD.[TJPrice-DataNo] WHERE TJPriceSysI.[TJPrice-DataNo] = "
        u"'2019010001' AND TJPriceSysD.[TJPrice-DlDate] = 0");
    EXPECT_EQ(items->recordCount(), 3);
    EXPECT_EQ(items->value(u"TJPrice-TenkenP").toInt(), 7000);
    // Two tables of one type share the engine text.
    auto engines = db->OpenRecordset(
        u"SELECT TJPriceSysI.[TJPrice-DataNo],TJPriceSysI.[TJPrice-Engine] FROM TJPriceSysI "
        u"WHERE TJPriceSysI.[TJPrice-Katasiki] = 'DAA-ZVW30' "
        u"GROUP BY TJPriceSysI.[TJPrice-DataNo],TJPriceSysI.[TJPrice-Engine]");
    // Grouping by number and engine together keeps the two tables apart although their engine text
    // is the same; grouping by engine alone would merge them into one row.
    EXPECT_EQ(engines->recordCount(), 2);
}

TEST_F(PriceFiles, PartsIndexSplitsAtTypeNumber8900AndLeadsToEncipheredPrices) {
    const gv::schema::PartsPriceFileKeys keys = gv::schema::partsPriceFileKeys();
    gv::suite::FieldCipher cipher;
    // A FieldCipher works with one key at a time. The index key has to stay set for all the index
    // lookups below and is replaced before the prices are read.
    cipher.SetKey(keys.indexKey);
    auto high = Database::OpenDatabase(path("PriceSysP101.fdb"), false, false, keys.connect);
    // The columns hold enciphered text, so the search values are enciphered before they go into
    // the statement. A match needs the same key and the same two trailing arguments that produced
    // the stored text.
    auto index = high->OpenRecordset(
        QStringLiteral("SELECT Table01.[Field04] FROM Table01 WHERE Table01.[Field02]='%1'"
                       " AND Table01.[Field03]='%2' GROUP BY Table01.[Field04]")
            .arg(cipher.Encipher(u"17505", 0, 1), cipher.Encipher(u"12", 0, 1)));
    EXPECT_EQ(index->recordCount(), 2);
    // Type number 17505 was found in the P101 file, being 8900 or more; 8899 lies just below the
    // split and belongs in P100. The same lookup in the high file must then come back empty.
    auto low = Database::OpenDatabase(path("PriceSysP100.fdb"), false, false, keys.connect);
    auto lowIndex = low->OpenRecordset(QStringLiteral("SELECT Table01.[Field04] FROM Table01 WHERE "
                                                      "Table01.[Field02]='%1'")
                                           .arg(cipher.Encipher(u"8899", 0, 1)));
    EXPECT_EQ(lowIndex->recordCount(), 1);
    EXPECT_TRUE(high->OpenRecordset(QStringLiteral("SELECT Field04 FROM Table01 WHERE Field02='%1'")
                                        .arg(cipher.Encipher(u"8899", 0, 1)))
                    ->eof());

    auto prices = Database::OpenDatabase(path("PriceSysP000.fdb"), false, false, keys.connect);
    // Prices are enciphered with a key of their own; with the index key still set, the texts read
    // below would not decipher to the expected numbers.
    cipher.SetKey(keys.priceKey);
    // Field02 is compared with plain numbers, so it is not enciphered here. Field03 and the other
    // enciphered columns sort by their stored text, which is why the checks look for entries
    // without relying on their position.
    auto rows = prices->OpenRecordset(
        u"SELECT Table00.[Field03],Table00.[Field05],Table00.[Field07] FROM Table00 WHERE Table00.[Field02] "
        u"IN (1,2) "
        u"ORDER BY Table00.[Field03],Table00.[Field06],Table00.[Field04],Table00.[Field07]");
    EXPECT_EQ(rows->recordCount(), 5);
    QStringList seen;
    for (; !rows->eof(); rows->moveNext()) {
        seen << cipher.Decipher(rows->value(u"Field03").toString(), 0, 1) + QLatin1Char('/') +
                    cipher.Decipher(rows->value(u"Field07").toString(), 0, 1);
    }
    EXPECT_TRUE(seen.contains(QStringLiteral("5004/12650")));
    // Nothing in the query groups rows, so a price row stored twice is returned twice and counts
    // as two of the five.
    EXPECT_EQ(seen.count(QStringLiteral("5001/1320")), 2);  // the repeated row
}

TEST_F(PriceFiles, FourFileEditionRoutesGroupsToTheirPriceFiles) {
    const gv::schema::ReferenceFileKeys keys = gv::schema::fourFilePartsFileKeys();
    gv::suite::FieldCipher cipher;
    // One key serves the index and all the price files of this edition, so it is set once.
    cipher.SetKey(keys.cipherKey);
    auto index = Database::OpenDatabase(path("PriceSysP00.fdb"), false, false, keys.connect);
    // The second search value is padded to four digits here, "0012", where the other edition's
    // index is searched with "12".
    auto rows = index->OpenRecordset(
        QStringLiteral(
            "SELECT Table02.[Field01], Table02.[Field21] FROM Table02 WHERE Table02.[Field08]='%1'  AND "
            "Table02.[Field09]='%2' ORDER BY Table02.[Field01], Table02.[Field02]")
            .arg(cipher.Encipher(u"17505", 0, 1), cipher.Encipher(u"0012", 0, 1)));
    ASSERT_EQ(rows->recordCount(), 2);
    // Field21 is deciphered with 1 as its first argument, unlike the search values, which were
    // enciphered with 0. The pair of arguments belongs to the column and has to be kept when
    // reading it.
    EXPECT_EQ(cipher.Decipher(rows->value(u"Field21").toString(), 1, 1), QStringLiteral("81"));

    // Groups 0001, 0006 and 0009 each lie in a different price file. The last case asks the third
    // file for group 0001 and expects nothing, so a file that simply held all groups would fail.
    const struct {
        const char* file;
        const char* group;
        int rows;
    } cases[] = {{"PriceSysP01.fdb", "0001", 2},
                 {"PriceSysP02.fdb", "0006", 1},
                 {"PriceSysP03.fdb", "0009", 1},
                 {"PriceSysP03.fdb", "0001", 0}};
    for (const auto& c : cases) {
        auto file = Database::OpenDatabase(path(c.file), false, false, keys.connect);
        // The group column takes 0, 0 as the trailing arguments, not the 0, 1 of the index
        // columns.
        auto prices = file->OpenRecordset(QStringLiteral("SELECT Field05 FROM Table03 WHERE Field01='%1'")
                                              .arg(cipher.Encipher(QString::fromLatin1(c.group), 0, 0)));
        EXPECT_EQ(prices->recordCount(), c.rows) << c.file << " " << c.group;
    }
    EXPECT_EQ(gv::schema::fourFilePriceFileOf(QStringLiteral("0000")), 0);
}

}  // namespace
