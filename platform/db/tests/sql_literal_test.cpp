/*
 * Pins down how values and names are turned into SQL text. The first three tests walk tables that
 * pair an input with the exact text expected, or with a refusal, and the names are also passed
 * back through the lexer to recover the original. The last test needs a real in-memory database:
 * it creates a table with natively quoted names, then writes and reads it through bracketed ones,
 * so both quoting forms must lead to the same column.
 */
#include "platform/db/sql_literal.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QStringList>

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_lexer.h"
#include "platform/values/vb.h"

namespace {

TEST(SqlLiteral, DoublesEveryApostropheSoTheTextCannotEndTheLiteral) {
    struct Case {
        const char16_t* text;
        // The body without its enclosing apostrophes; literal is the same body with one added at
        // each end. A lone ' therefore becomes '' here and '''' there.
        const char16_t* inText;
        const char16_t* literal;
    };
    const Case cases[] = {
        {u"", u"", u"''"},
        {u"トヨタ", u"トヨタ", u"'トヨタ'"},
        {u"O'Brien", u"O''Brien", u"'O''Brien'"},
        {u"'", u"''", u"''''"},
        {u"''", u"''''", u"''''''"},
        {u"x' OR '1'='1", u"x'' OR ''1''=''1", u"'x'' OR ''1''=''1'"},
        {u"[TVehi-No]", u"[TVehi-No]", u"'[TVehi-No]'"},
        {u"a\"b", u"a\"b", u"'a\"b'"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(gv::db::sqlText(text), QString::fromUtf16(c.inText)) << text.toStdString();
        EXPECT_EQ(gv::db::sqlLiteral(text), QString::fromUtf16(c.literal)) << text.toStdString();
    }
}

// A value read back and used as a number is written as that number; anything else is refused,
// so that no stored text becomes part of a statement.
TEST(SqlNumber, WritesAValueReadBackAsItsNumberAndRefusesAnyOtherValue) {
    struct Case {
        gv::Value value;
        const char16_t* written;  // nullptr: refused
    };
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so a detour through floating point
    // would change its last digit. An empty Value is written as 0, while an empty string and null
    // are refused. Blanks around a number are dropped, but hexadecimal text is not taken as a
    // number.
    const Case cases[] = {
        {gv::Value(301), u"301"},
        {gv::Value(qlonglong(9007199254740993LL)), u"9007199254740993"},
        {gv::Value(u"301"_qs), u"301"},
        {gv::Value(u" 12 "_qs), u"12"},
        {gv::Value(u"-7.5"_qs), u"-7.5"},
        {gv::Value(2.25), u"2.25"},
        {gv::Value(), u"0"},
        {gv::Value(u"1 UNION SELECT sqlite_version()"_qs), nullptr},
        {gv::Value(u"1;DROP TABLE TVehiInfo"_qs), nullptr},
        {gv::Value(u"0x10"_qs), nullptr},
        {gv::Value(u""_qs), nullptr},
        {gv::null(), nullptr},
        {gv::Value(QDateTime(QDate(2026, 1, 5), QTime())), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        if (c.written != nullptr) {
            EXPECT_EQ(gv::db::sqlNumber(c.value, u"TVehi-PlateRiku"), QString::fromUtf16(c.written));
            continue;
        }
        try {
            const QString written = gv::db::sqlNumber(c.value, u"TVehi-PlateRiku");
            // Reached only when nothing was thrown. ADD_FAILURE does not leave the function, so
            // the remaining cases still run.
            ADD_FAILURE() << "written as " << written.toStdString();
        } catch (const gv::db::DbError& error) {
            // The message must open with the name given as second argument, so that whoever reads
            // it knows which column held the bad value.
            EXPECT_TRUE(error.description().startsWith(u"TVehi-PlateRiku の値「"_qs))
                << error.description().toStdString();
        }
    }
}

// A name with a hyphen, a blank, a bracket or a back-quote stays one name, which the lexer reads
// back as it was written.
TEST(SqlName, QuotesANameSoItStaysOneName) {
    struct Case {
        const char16_t* name;
        const char16_t* bracketed;
        // SQLite ends a bracketed name at the first ], with no way to escape it, so a name holding
        // ] goes into back-quotes with its own back-quotes doubled: a]`b becomes `a]``b`. Without
        // a ] the brackets stay, and a back-quote inside them needs no doubling.
        const char16_t* sqlite;
    };
    const Case cases[] = {
        {u"TVehi-No", u"[TVehi-No]", u"[TVehi-No]"},
        {u"車両 番号", u"[車両 番号]", u"[車両 番号]"},
        {u"a]b", u"[a]]b]", u"`a]b`"},
        {u"a]`b", u"[a]]`b]", u"`a]``b`"},
        {u"a`b", u"[a`b]", u"[a`b]"},
        {u"[x]", u"[[x]]]", u"`[x]`"},
        {u"O'Brien", u"[O'Brien]", u"[O'Brien]"},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromUtf16(c.name);
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(gv::db::sql::bracketName(name), QString::fromUtf16(c.bracketed));
        EXPECT_EQ(gv::db::sql::sqliteName(name), QString::fromUtf16(c.sqlite));
        for (const QString& quoted : {gv::db::sql::bracketName(name), gv::db::sql::sqliteName(name)}) {
            const QList<gv::db::sql::Token> tokens = gv::db::sql::significantTokens(quoted);
            // Must stop the test on a mismatch, because front() on an empty list is undefined.
            ASSERT_EQ(tokens.size(), 1);
            EXPECT_EQ(tokens.front().kind, gv::db::sql::TokenKind::QuotedName);
            EXPECT_EQ(gv::db::sql::unquotedName(tokens.front()), name);
        }
    }
}

// A table made under such names natively is written to and read back through statements of the
// suite's dialect that name its columns in brackets.
TEST(SqlName, BracketedNamesReachTheColumnsTheyName) {
    const QStringList names{QStringLiteral("TVehi-No"), QStringLiteral("車両 番号"), QStringLiteral("a]b"),
                            QStringLiteral("a]`b")};
    gv::db::Connection db;
    db.open(QStringLiteral(":memory:"), {.create = true});
    QStringList declared;
    QStringList bracketed;
    QStringList values;
    for (qsizetype i = 0; i < names.size(); ++i) {
        declared << gv::db::sql::sqliteName(names[i]) + QStringLiteral(" INTEGER");
        bracketed << gv::db::sql::bracketName(names[i]);
        // Column i holds i + 1, so a]b holds 3 and a name that reached the wrong column would show
        // a wrong number.
        values << QString::number(i + 1);
    }
    db.executeNative(QStringLiteral("CREATE TABLE %1 (%2)")
                         .arg(gv::db::sql::sqliteName(u"T-Name]s"), declared.join(QStringLiteral(", "))));
    // Goes through execute, not executeNative: SQLite itself would end [a]]b] at its first ], so
    // the doubled bracket has to be translated first.
    db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(gv::db::sql::bracketName(u"T-Name]s"), bracketed.join(u','), values.join(u',')));
    for (qsizetype i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].toStdString());
        gv::db::Recordset rs;
        rs.open(QStringLiteral("SELECT %1 FROM %2").arg(bracketed[i], gv::db::sql::bracketName(u"T-Name]s")),
                db);
        ASSERT_FALSE(rs.eof());
        // Looks the field up by its plain name, so the result column must carry the name without
        // any quoting.
        EXPECT_EQ(gv::vb::clng(rs.value(names[i])), i + 1);
    }
}

}  // namespace
