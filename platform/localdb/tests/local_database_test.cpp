/*
 * Exercises the local files end to end: the tests write small SQLite files into temporary
 * directories through a writable connection, then read them back through OpenDatabase. They cover
 * the password check, Jet queries, the refusal of writes and the row-by-row searches, whose
 * answers must agree with those of the same pattern in a query.
 */
#include "platform/localdb/local_database.h"

#include "platform/db/db_error.h"
#include "platform/suite/field_cipher.h"
#include "platform/values/vb.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

using gv::localdb::Database;

// An owner-code file as the reference-file tools make it: enciphered fields, plain names.
QString makeOwnerFile(const QTemporaryDir& dir, const QString& connect) {
    const QString path = dir.filePath(QStringLiteral("OwnerCD.fdb"));
    gv::db::Connection file;
    file.open(path, gv::db::Connection::Options{false, true});
    file.executeNative(
        u"CREATE TABLE TABLE01 (Field01 TEXT, Field02 TEXT, Field05 TEXT, Field06 TEXT, Field13 TEXT)");
    gv::suite::FieldCipher cipher(QStringLiteral("site"));
    cipher.SetKey(QStringLiteral("key"));
    const QStringList names = {QStringLiteral("ガラビオリース株式会社"), QStringLiteral("O'Brien Leasing"),
                               QStringLiteral("東都クレジット株式会社")};
    for (int i = 0; i < names.size(); ++i) {
        // Row i holds i + 1 in Field02 and 100 + i, padded to six digits, in Field06, so the
        // second row, O'Brien Leasing, carries 000101. Those two are stored enciphered; the name
        // is bound as it stands, so its quote needs no doubling.
        file.execute(u"INSERT INTO TABLE01 VALUES (?, ?, ?, ?, ?)",
                     {cipher.Encipher(u"3", 0, 1), cipher.Encipher(QString::number(i + 1), 0, 1), names[i],
                      cipher.Encipher(QStringLiteral("%1").arg(100 + i, 6, 10, QLatin1Char('0')), 0, 1),
                      cipher.Encipher(u"0", 1, 1)});
    }
    // With an empty connect text the key table is not made, which gives the tests a file that any
    // password opens.
    if (!connect.isEmpty()) {
        gv::localdb::setConnect(file, connect);
    }
    return path;
}

TEST(LocalDatabase, OpensReadOnlyAndAnswersJetQueries) {
    QTemporaryDir dir;
    const QString path = makeOwnerFile(dir, QStringLiteral(";pwd=GaravioOwner24"));
    // The file was keyed with a lower-case pwd and is opened with PWD: the keyword ignores case,
    // while the password after it must match exactly.
    auto db = Database::OpenDatabase(path, false, false, u";PWD=GaravioOwner24");

    // Middle match on the plain name, Jet wildcards.
    auto rs = db->OpenRecordset(
        u"SELECT Field01,Field02,Field05,Field06 FROM TABLE01 WHERE Field05 LIKE '*クレジット*'");
    ASSERT_EQ(rs->recordCount(), 1);
    EXPECT_EQ(rs->value(u"Field05").toString(), QStringLiteral("東都クレジット株式会社"));

    // Equality on the enciphered code finds the plain code.
    gv::suite::FieldCipher cipher(QStringLiteral("site"));
    cipher.SetKey(QStringLiteral("key"));
    // Relies on the cipher giving the same result for the same text, key and arguments, so that
    // stored and searched texts compare equal.
    auto byCode = db->OpenRecordset(QStringLiteral("SELECT Field05,Field06 FROM TABLE01 WHERE Field06='%1'")
                                        .arg(cipher.Encipher(u"000101", 0, 1)));
    ASSERT_FALSE(byCode->eof());
    EXPECT_EQ(byCode->value(0).toString(), QStringLiteral("O'Brien Leasing"));
    EXPECT_EQ(cipher.Decipher(byCode->value(1).toString(), 0, 1), QStringLiteral("000101"));

    auto top = db->OpenRecordset(u"SELECT TOP 1 TABLE01.* FROM TABLE01 ORDER BY Field05;");
    EXPECT_EQ(top->recordCount(), 1);

    // Nothing writes a local file.
    EXPECT_THROW(db->connection().execute(u"DELETE FROM TABLE01"), gv::db::DbError);
}

TEST(LocalDatabase, RefusesAMissingFileOrAWrongPassword) {
    QTemporaryDir dir;
    EXPECT_THROW(Database::OpenDatabase(dir.filePath(QStringLiteral("Printer.fdb"))), gv::db::DbError);
    const QString path = makeOwnerFile(dir, QStringLiteral(";pwd=right"));
    EXPECT_THROW(Database::OpenDatabase(path, false, true, u";pwd=wrong"), gv::db::DbError);
    // Leaving out the connect text counts as giving an empty password, so a keyed file still
    // refuses.
    EXPECT_THROW(Database::OpenDatabase(path), gv::db::DbError);
    EXPECT_NO_THROW(Database::OpenDatabase(path, false, true, u";pwd=right"));

    // A second directory is needed, since makeOwnerFile uses a fixed file name and its CREATE
    // TABLE would fail on the file already there.
    QTemporaryDir open;
    const QString plain = makeOwnerFile(open, QString());
    EXPECT_NO_THROW(Database::OpenDatabase(plain, false, true, u";pwd=anything"));
}

TEST(LocalDatabase, FindFirstAndNextWalkTheMatchingRows) {
    QTemporaryDir dir;
    auto db = Database::OpenDatabase(makeOwnerFile(dir, QString()));
    auto rs = db->OpenRecordset(u"SELECT Field05, Field02 FROM TABLE01");
    // The last row matches the criteria too, so a FindFirst that did not rewind would answer the
    // third name instead of the first.
    rs->moveLast();
    EXPECT_TRUE(rs->FindFirst(u"[Field05] LIKE '*株式会社'"));
    EXPECT_EQ(rs->value(0).toString(), QStringLiteral("ガラビオリース株式会社"));
    // Passes over O'Brien Leasing in the second row and stops on the third, which leaves no match
    // for the call after it.
    EXPECT_TRUE(rs->FindNext(u"[Field05] LIKE '*株式会社'"));
    EXPECT_EQ(rs->value(0).toString(), QStringLiteral("東都クレジット株式会社"));
    EXPECT_FALSE(rs->FindNext(u"[Field05] LIKE '*株式会社'"));
    EXPECT_TRUE(rs->NoMatch());
    EXPECT_FALSE(rs->FindFirst(u"[Field05] = 'nobody'"));
    EXPECT_TRUE(rs->NoMatch());
}

}  // namespace

namespace {

// Jet patterns answer the same in a query and in FindFirst: % and _ are themselves, # is
// a digit, [..] a set; texts compare without regard to case, width and kana type, though
// the file's columns name no collation.
TEST(LocalDatabase, JetPatternsMatchAlikeInQueriesAndSearches) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Patterns.fdb"));
    {
        // The inner scope ends the writing connection before the file is opened again for reading.
        gv::db::Connection file;
        file.open(path, gv::db::Connection::Options{false, true});
        file.executeNative(
            u"CREATE TABLE TABLE01 (Field01 INT, Field05 TEXT);"
            u"INSERT INTO TABLE01 VALUES (1, '50%off'), (2, '50xoff'), (3, 'x_y'), (4, 'xzy'), (5, 'A12'),"
            u"(6, 'ｶﾞﾗﾋﾞｵ'), (7, 'がらびお'), (8, 'b7'), (9, '[A]')");
    }
    auto db = Database::OpenDatabase(path);
    struct Case {
        const char* pattern;
        QList<int> expected;
    };
    // "50%*" takes row 1 but not "50xoff", as % is literal. "[!ab]*" drops "A12" and "b7", since
    // the set ignores case, and keeps "[A]", whose first character is the bracket. "[[]A]" is a
    // set holding one bracket followed by a plain "A]". "[a-c]#" takes "b7" but not "A12", which
    // is one character too long.
    const Case cases[] = {
        {"50%*", {1}},  {"x_y", {3}},         {"?#", {8}},
        {"A##", {5}},   {"ガラビオ", {6, 7}}, {"[!ab]*", {1, 2, 3, 4, 6, 7, 9}},
        {"[[]A]", {9}}, {"[a-c]#", {8}},
    };
    for (const Case& c : cases) {
        const QString pattern = QString::fromUtf8(c.pattern);
        SCOPED_TRACE(pattern.toStdString());
        const QString criteria = pattern.startsWith(u'=') ? QStringLiteral("Field05 %1").arg(pattern)
                                                          : QStringLiteral("Field05 LIKE '%1'").arg(pattern);
        auto query = db->OpenRecordset(
            QStringLiteral("SELECT Field01 FROM TABLE01 WHERE %1 ORDER BY Field01").arg(criteria));
        QList<int> bySql;
        for (; !query->eof(); query->moveNext()) {
            bySql.append(gv::vb::clng(query->value(0)));
        }
        EXPECT_EQ(bySql, c.expected);
        // Sorted like the query but without its WHERE, so the searches alone choose the rows and
        // both lists compare in the same order.
        auto all = db->OpenRecordset(u"SELECT Field01, Field05 FROM TABLE01 ORDER BY Field01");
        QList<int> byFind;
        for (bool found = all->FindFirst(criteria); found; found = all->FindNext(criteria)) {
            byFind.append(gv::vb::clng(all->value(0)));
        }
        EXPECT_EQ(byFind, c.expected);
    }
}

}  // namespace
