// A name with an apostrophe goes through every way the suite writes and finds a value:
// quoted statement text, bound parameters, record literals, column updates, views, copies
// and search criteria, and comes back unchanged.
#include "platform/db/recordset.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/values/vb.h"
#include "schema/suite_schema.h"

#include <gtest/gtest.h>

namespace {

const QString kName = QStringLiteral("O'Brien");

// Apostrophes doubled, as the suite's quoting routine makes a text fit between quotes.
QString quoted(const QString& text) {
    QString doubled = text;
    doubled.replace(u'\'', QStringLiteral("''"));
    return doubled;
}

TEST(ApostropheRoundTrip, EveryWritePathKeepsTheName) {
    gv::db::Connection db;
    gv::schema::openFixture(db, {QStringLiteral("TUserInfo")});
    gv::suite::DbAccess access;

    // 1. Statement text with the value between quotes.
    db.execute(QStringLiteral("INSERT INTO TUserInfo ([TUser-No], [TUser-Name1]) VALUES (1, '%1')")
                   .arg(quoted(kName)));
    // 2. Bound parameter.
    db.execute(u"INSERT INTO TUserInfo ([TUser-No], [TUser-Name1]) VALUES (?, ?)", {2, kName});
    // 3. A whole record written field by field through the literal routine.
    gv::db::Recordset source;
    source.open(u"SELECT * FROM TUserInfo WHERE [TUser-No]=1", db);
    gv::suite::clsCCOL record;
    record.LoadRecord(source);
    record.SetValue(u"TUser-No", 3.0);
    record.SetValue(u"TUser-Kana", kName);
    QStringList names, literals;
    QString name, text, type;
    for (long i = 1; record.FieldAt(i, name, text, &type); ++i) {
        names << u'[' + name + u']';
        literals << access.SqlLiteral(quoted(text), type);
    }
    db.execute(
        QStringLiteral("INSERT INTO TUserInfo (%1) VALUES (%2)").arg(names.join(u','), literals.join(u',')));
    // 4. A column update.
    ASSERT_EQ(
        access.UpdateColumns(db, u"TUserInfo", {QStringLiteral("[TUser-Name2]='%1'").arg(quoted(kName))},
                             QStringLiteral("[TUser-Name1]='%1'").arg(quoted(kName))),
        0);
    // 5. A view and 6. a copy whose texts carry the name.
    ASSERT_TRUE(
        access.CreateView(db, u"VName",
                          QStringLiteral("SELECT [TUser-No], '%1' + ' san' AS Greeting FROM TUserInfo WHERE "
                                         "[TUser-Name1]='%1'")
                              .arg(quoted(kName))));
    db.execute(u"SELECT [TUser-No], [TUser-Name1] INTO TUserCopy FROM TUserInfo");

    EXPECT_EQ(access.CountRows(db, u"TUserInfo", QStringLiteral("[TUser-Name1]='%1'").arg(quoted(kName))), 3);
    EXPECT_EQ(access.CountRows(db, u"TUserInfo", QStringLiteral("[TUser-Name2]='%1'").arg(quoted(kName))), 3);
    EXPECT_EQ(access.ReadRow(db, u"TUserInfo", u"TUser-Kana", u"[TUser-No]=3").toString(), kName);
    EXPECT_EQ(access.ReadRow(db, u"VName", u"Greeting", u"[TUser-No]=2").toString(),
              kName + QStringLiteral(" san"));
    EXPECT_EQ(access.CountRows(db, u"TUserCopy", QStringLiteral("[TUser-Name1]='%1'").arg(quoted(kName))), 3);

    gv::db::Recordset all;
    all.open(u"SELECT [TUser-No], [TUser-Name1] FROM TUserInfo ORDER BY [TUser-No]", db);
    for (; !all.eof(); all.moveNext()) {
        EXPECT_EQ(all.value(1).toString(), kName);
    }
    all.moveFirst();
    EXPECT_TRUE(all.find(QStringLiteral("[TUser-Name1]='%1'").arg(quoted(kName))));
}

}  // namespace
