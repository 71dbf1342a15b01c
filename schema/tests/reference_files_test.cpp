/*
 * Writes the sample reference files once and reads several back: owner codes, printers, type
 * designations and vehicle models. Each is opened with the connect text of its own key function,
 * and enciphered columns are searched by enciphering the value first and read by deciphering the
 * result. The arguments given to the cipher differ from column to column, so the calls also record
 * how each column is stored.
 */
#include "schema/reference_files.h"
#include "schema/type_reference_files.h"

#include "platform/db/db_error.h"
#include "platform/localdb/local_database.h"
#include "platform/suite/field_cipher.h"
#include "platform/values/vb.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

TEST(ReferenceFiles, OwnerCodeFileReadsWithItsKeysOnly) {
    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(gv::schema::createSampleReferenceFiles(dir.path(), &error)) << error.toStdString();
    const gv::schema::ReferenceFileKeys keys = gv::schema::ownerCodeFileKeys();
    EXPECT_EQ(keys.connect.size(), 19);  // a 5-character head and a 14-character tail
    EXPECT_EQ(keys.cipherKey.size(), 24);

    const QString path = QDir(dir.path()).filePath(QStringLiteral("OwnerCD.fdb"));
    // The wrong password is tried first and must throw; the same path then opens with the real
    // connect text.
    EXPECT_THROW(gv::localdb::Database::OpenDatabase(path, false, true, u";pwd=wrong"), gv::db::DbError);
    auto db = gv::localdb::Database::OpenDatabase(path, false, false, keys.connect);

    gv::suite::FieldCipher cipher;
    cipher.SetKey(keys.cipherKey);
    // Field06 is searched by its enciphered form, while Field05 is read as it stands, so one row
    // mixes enciphered and plain columns.
    auto rs = db->OpenRecordset(
        QStringLiteral("SELECT Field05,Field06,Field08,Field09,Field10,Field11 FROM TABLE01 "
                       "WHERE Field06='%1'")
            .arg(cipher.Encipher(u"100104", 0, 1)));
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(rs->value(u"Field05").toString(), QStringLiteral("O'Brien Leasing Japan株式会社"));
    // The address is split over two columns, each deciphered with different arguments. The parts
    // are joined after deciphering, without a separator.
    EXPECT_EQ(cipher.Decipher(rs->value(u"Field08").toString(), 0, 1) +
                  cipher.Decipher(rs->value(u"Field09").toString(), 1, 1),
              QStringLiteral("東京都千代田区丸の内"));
    EXPECT_EQ(cipher.Decipher(rs->value(u"Field10").toString(), 1, 1), QStringLiteral("3"));

    // The local database takes * as the wildcard in LIKE, as the three matches show. A search for
    // part of a name works because Field05 is kept in plain text.
    auto search = db->OpenRecordset(u"SELECT Field05 FROM TABLE01 WHERE Field05 LIKE '*リース*'");
    EXPECT_EQ(search->recordCount(), 3);

    auto printer =
        gv::localdb::Database::OpenDatabase(QDir(dir.path()).filePath(QStringLiteral("Printer.fdb")), false,
                                            false, gv::schema::printerFileKeys().connect);
    auto row = printer->OpenRecordset(u"SELECT TOP 1 TPrinter.* FROM TPrinter WHERE [TPrint-No]= 1");
    EXPECT_EQ(row->value(u"TPrint-PrName").toString(), QStringLiteral("通常使うプリンタ"));

    // The type reference files: every offered row of RuiKata.fdb, and RuiKata02.fdb.
    auto types =
        gv::localdb::Database::OpenDatabase(QDir(dir.path()).filePath(QStringLiteral("RuiKata.fdb")), false,
                                            false, gv::schema::typeDesignationFileKeys().connect);
    // The column count is checked along with the rows, since a table short of a column could still
    // hold all seven rows.
    EXPECT_EQ(types->OpenRecordset(u"SELECT * FROM Table01")->fieldCount(), 42);
    EXPECT_EQ(types->OpenRecordset(u"SELECT * FROM Table01")->recordCount(), 7);
    auto models =
        gv::localdb::Database::OpenDatabase(QDir(dir.path()).filePath(QStringLiteral("RuiKata02.fdb")), false,
                                            false, gv::schema::vehicleModelFileKeys().connect);
    // A second cipher object holds the model file's key, leaving the owner code key in the first
    // one untouched.
    gv::suite::FieldCipher modelCipher;
    modelCipher.SetKey(gv::schema::vehicleModelFileKeys().cipherKey);
    // The model name is enciphered with 0, 0 for the search, but Field03 of the row found is
    // deciphered with 1, 1.
    auto hiace =
        models->OpenRecordset(QStringLiteral("SELECT Field03, Field04 FROM Table01 WHERE Field02='%1'")
                                  .arg(modelCipher.Encipher(u"ハイエース", 0, 0)));
    EXPECT_EQ(hiace->recordCount(), 3);
    EXPECT_EQ(modelCipher.Decipher(hiace->value(u"Field03").toString(), 1, 1), QStringLiteral("16011"));

    // A second run keeps the files.
    EXPECT_TRUE(gv::schema::createSampleReferenceFiles(dir.path(), &error));
}

}  // namespace
