// The values the writers bind in place of the literals they used to write into their statements:
// on both databases, a row written with them stores what the row written with the literals stores.
#include "platform/suite/record_writer.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_literal.h"
#include "platform/db/testing/rows_of.h"
#include "platform/db/testing/test_server.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/values/currency.h"
#include "platform/values/oa_date.h"
#include "platform/values/vb.h"
#include "platform/values/vb_error.h"
#include "schema/suite_schema.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {

using gv::db::Connection;

class BoundValues : public ::testing::TestWithParam<gv::db::sql::Target> {
  protected:
    void SetUp() override {
        if (GetParam() == gv::db::sql::Target::Server) {
            server = std::make_unique<gv::db::testing::TestServerDatabase>();
            db.openServer(server->connectionText(), {});
        } else {
            db.open(dir.filePath(QStringLiteral("suite.db")), Connection::Options{false, true});
        }
        gv::schema::createSuiteTables(db, {QStringLiteral("TDenDetInfo")});
    }
    void TearDown() override { db.close(); }

    // The column of the line `seq` as the database holds it, in the database's own text of it
    // (a whole number kept as a real reads "900.0" on SQLite, a decimal "1.50" on the server).
    QString stored(const QString& column, int seq) {
        return gv::db::testing::rowsOf(db,
                                       QStringLiteral("SELECT CAST([%1] AS NVARCHAR(100)) FROM TDenDetInfo "
                                                      "WHERE [TDenDet-Seq] = %2")
                                           .arg(column)
                                           .arg(seq))
            .value(0)
            .value(0);
    }

    // Writes the column of two lines, one with `literal` written in, the other with `value` bound,
    // and expects both to store the same; a failure to write must be the same failure.
    void expectSameRow(const QString& column, const QString& literal,
                       const std::function<gv::Value()>& value) {
        const int seq = 2 * ++lines;
        const QString insert =
            QStringLiteral("INSERT INTO TDenDetInfo ([TDenDet-No], [TDenDet-Seq], [%1]) VALUES (1, %2, %3)")
                .arg(column);
        QString literalFailure;
        QString boundFailure;
        try {
            db.execute(insert.arg(seq).arg(literal));
        } catch (const gv::db::DbError& e) {
            literalFailure = e.description();
        }
        try {
            db.execute(insert.arg(seq + 1).arg(QStringLiteral("?")), {value()});
        } catch (const gv::db::DbError& e) {
            boundFailure = e.description();
        }
        EXPECT_EQ(boundFailure.toStdString(), literalFailure.toStdString());
        EXPECT_EQ(stored(column, seq + 1).toStdString(), stored(column, seq).toStdString());
    }

    QTemporaryDir dir;
    std::unique_ptr<gv::db::testing::TestServerDatabase> server;
    Connection db;
    gv::suite::DbAccess access;
    int lines = 0;
};

INSTANTIATE_TEST_SUITE_P(BothTargets, BoundValues, ::testing::ValuesIn(gv::db::testing::kTargets),
                         gv::db::testing::TargetCaseName());

// A field's value text for a column of its type: the value bound stores what the literal stores,
// and a text no number column takes is refused by both.
TEST_P(BoundValues, AFieldsValueStoresWhatItsLiteralStores) {
    const struct {
        const char* column;
        const char16_t* type;
        QString text;
    } cases[] = {
        {"TDenDet-Name", u"202", QStringLiteral("O'Brien")},
        {"TDenDet-Name", u"202", QStringLiteral("  オイル交換  ")},
        {"TDenDet-Name", u"202", QString()},
        {"TDenDet-Name", u"202", QString(61, u'x')},  // longer than the column: refused by both
        {"TDenDet-Code", u"3", QStringLiteral("12")},
        {"TDenDet-Code", u"3", QStringLiteral(" -7 ")},
        {"TDenDet-Code", u"3", QStringLiteral("007")},
        {"TDenDet-Code", u"3", QStringLiteral("1,234")},
        {"TDenDet-Code", u"3", QString()},
        {"TDenDet-Code", u"3", QStringLiteral("3000000000")},  // beyond the column: refused by both
        {"TDenDet-Kubun", u"2", QStringLiteral("-32768")},
        {"TDenDet-Suryo", u"14", QStringLiteral("1.5")},
        {"TDenDet-Suryo", u"14", QStringLiteral("-0.25")},
        {"TDenDet-Suryo", u"14", QStringLiteral("2.0")},
        {"TDenDet-Suryo", u"14", QStringLiteral("1.23456")},
        {"TDenDet-Suryo", u"14", QStringLiteral("1e2")},
        {"TDenDet-Suryo", u"14", QStringLiteral("12.")},
        {"TDenDet-Tanka", u"14", QStringLiteral("3000")},
        {"TDenDet-Tanka", u"14", QStringLiteral("-1500")},
        {"TDenDet-Tanka", u"14", QStringLiteral("1.5")},
        {"TDenDet-Tanka", u"14", QStringLiteral("99999999999")},
        {"TDenAft-No", u"5", QStringLiteral("900")},
        {"TDenAft-No", u"5", QStringLiteral("0.1")},
        {"TDenAft-No", u"5", QStringLiteral("123456789012.5")},
        {"TDenAft-No", u"5", QStringLiteral("900000000000000")},
        {"TDenDet-UriageDT", u"135", QStringLiteral("2024/12/10")},
        {"TDenDet-UriageDT", u"135", QStringLiteral("12/10/2024 09:05:03")},
        {"TDenDet-UriageDT", u"135", QStringLiteral("0")},
        {"TDenDet-UriageDT", u"135", QStringLiteral("no date")},
        {"TDenDet-MechaIO", u"11", QStringLiteral("True")},
        {"TDenDet-MechaIO", u"11", QStringLiteral("-1")},
        {"TDenDet-MechaIO", u"11", QStringLiteral("0")},
        {"TDenDet-MechaIO", u"11", QStringLiteral(" false ")},
        {"TDenDet-MechaIO", u"11", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1 %2 [%3]").arg(QLatin1String(c.column)).arg(c.type).arg(c.text).toStdString());
        const QString type = QString::fromUtf16(c.type);
        expectSameRow(QLatin1String(c.column), gv::suite::literalOf(c.text, type, access),
                      [&] { return gv::suite::valueOf(c.text, type, access); });
    }
    // A text that is no number fails before either is written.
    for (const QString& text : {QStringLiteral("abc"), QStringLiteral("1-2")}) {
        EXPECT_THROW(gv::suite::literalOf(text, QStringLiteral("14"), access), gv::VbError);
        EXPECT_THROW(gv::suite::valueOf(text, QStringLiteral("14"), access), gv::VbError);
    }
}

// A number written into a statement as its text and the same number bound store alike.
TEST_P(BoundValues, ANumbersValueStoresWhatItsTextStores) {
    const struct {
        const char* column;
        const char* number;
    } cases[] = {
        {"TDenAft-No", "900"},    {"TDenAft-No", "-5"},         {"TDenAft-No", "1.5"},
        {"TDenAft-No", "0.3"},    {"TDenAft-No", "1E+15"},      {"TDenAft-No", "9223372036854775808"},
        {"TDenDet-Code", "900"},  {"TDenDet-Code", "-5"},       {"TDenDet-Suryo", "-0.25"},
        {"TDenDet-Suryo", "2.0"}, {"TDenDet-Suryo", "1.23456"}, {"TDenDet-Tanka", "1500"},
        {"TDenDet-Name", "1.5"},  {"TDenDet-Name", "-900"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.number);
        const QString number = QString::fromLatin1(c.number);
        expectSameRow(QLatin1String(c.column), number, [&] { return gv::db::numberValue(number); });
    }
}

// A record written whole with its values bound stores what the same record written with its
// literals stores, value for value, whatever kind of value a field holds (the writer binds a
// text, a flag, a whole number or an amount as it is, and any other value as its text reads).
TEST_P(BoundValues, ARecordsBoundRowStoresWhatItsLiteralRowStores) {
    const QString table = QStringLiteral("TDenDetInfo");
    const struct {
        const char* column;
        gv::Value value;
    } cases[] = {
        {"TDenDet-Name", QStringLiteral("O'Brien")},
        {"TDenDet-Name", QString()},
        {"TDenDet-Name", 12},
        {"TDenDet-Name", 1.5},
        {"TDenDet-Name", true},
        {"TDenDet-Name", gv::null()},
        {"TDenDet-Name", QString(61, u'x')},  // longer than the column: refused by both
        {"TDenDet-Code", 12},
        {"TDenDet-Code", QVariant::fromValue(qint16(-7))},
        {"TDenDet-Code", qlonglong(3000000000)},  // beyond the column: refused by both
        {"TDenDet-Code", 12.0},
        {"TDenDet-Code", 12.5},
        {"TDenDet-Code", true},
        {"TDenDet-Code", gv::value(gv::Currency::fromRaw(50000))},
        {"TDenDet-Code", QStringLiteral("1,234")},
        {"TDenDet-Code", QString()},
        {"TDenDet-Code", gv::null()},
        {"TDenDet-Kubun", QVariant::fromValue(qint16(-32768))},
        {"TDenDet-Suryo", gv::value(gv::Currency::fromRaw(15000))},
        {"TDenDet-Suryo", gv::value(gv::Currency::fromRaw(-2500))},
        {"TDenDet-Suryo", gv::value(gv::Currency::fromRaw(12345))},  // 1.2345: rounded alike
        {"TDenDet-Suryo", 0.1 + 0.2},
        {"TDenDet-Suryo", -0.0},
        {"TDenDet-Tanka", qlonglong(99999999999)},
        {"TDenDet-Tanka", gv::value(gv::Currency::fromRaw(999999999999LL * 10000))},
        {"TDenAft-No", 900.0},
        {"TDenAft-No", 1e15},
        {"TDenAft-No", 99999999999999.0},
        {"TDenAft-No", qlonglong(99999999999999)},
        {"TDenAft-No", qlonglong(100000000000000)},
        {"TDenAft-No", qlonglong(123456789012345678)},
        {"TDenAft-No", gv::value(gv::Currency::fromRaw(1234567890123LL))},
        {"TDenDet-UriageDT", gv::value(gv::OaDate::fromParts(QDate(2024, 12, 10), QTime(9, 5, 3)))},
        {"TDenDet-UriageDT", gv::value(gv::OaDate::fromDate(QDate(2024, 12, 10)))},
        {"TDenDet-UriageDT", gv::value(gv::OaDate::fromParts(QDate(9999, 12, 31), QTime(23, 59, 59, 999)))},
        {"TDenDet-UriageDT", gv::value(gv::OaDate::fromParts(QDate(1899, 12, 30), QTime(9, 30)))},
        {"TDenDet-UriageDT", gv::value(gv::OaDate())},
        {"TDenDet-UriageDT", gv::value(gv::OaDate::fromDate(QDate(100, 1, 1)))},
        {"TDenDet-UriageDT", QStringLiteral("2024/12/10")},
        {"TDenDet-UriageDT", 0},
        {"TDenDet-UriageDT", gv::null()},
        {"TDenDet-MechaIO", true},
        {"TDenDet-MechaIO", false},
        {"TDenDet-MechaIO", -1},
        {"TDenDet-MechaIO", 0},
        {"TDenDet-MechaIO", 2.0},
        {"TDenDet-MechaIO", QStringLiteral("True")},
    };
    gv::db::Recordset rs;
    rs.open(QStringLiteral("SELECT * FROM TDenDetInfo WHERE 1 = 0"), db);
    gv::suite::clsCCOL record;
    ASSERT_TRUE(record.LoadRecord(rs));
    QStringList casts;
    for (const gv::db::Column& column : record.columns()) {
        casts << QStringLiteral("CAST([%1] AS NVARCHAR(100))").arg(column.name);
    }
    const auto row = [&](int seq) {
        return gv::db::testing::rowsOf(db,
                                       QStringLiteral("SELECT %1 FROM TDenDetInfo WHERE [TDenDet-Seq] = %2")
                                           .arg(casts.join(u','))
                                           .arg(seq));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1 %2 %3")
                .arg(QLatin1String(c.column), QLatin1String(c.value.typeName()), gv::vb::cstr(c.value))
                .toStdString());
        record.ClearValues();
        record.SetValue(QString::fromLatin1(c.column), c.value);
        const int seq = 2 * ++lines;
        QString literalFailure;
        QString boundFailure;
        std::int32_t literalAnswer = 0;
        std::int32_t boundAnswer = 0;
        try {
            record.SetValue(u"TDenDet-Seq", seq);
            db.execute(gv::suite::insertOf(record, table, QStringLiteral("1"), access, literalAnswer));
        } catch (const gv::RunTimeError& e) {
            literalFailure = e.description();
        }
        try {
            record.SetValue(u"TDenDet-Seq", seq + 1);
            const gv::suite::BoundStatement insert =
                gv::suite::boundInsertOf(record, table, qlonglong(1), access, boundAnswer);
            db.execute(insert.text, insert.values);
        } catch (const gv::RunTimeError& e) {
            boundFailure = e.description();
        }
        EXPECT_EQ(boundAnswer, literalAnswer);
        EXPECT_EQ(boundFailure.toStdString(), literalFailure.toStdString());
        // Every column as the database holds it, but the line numbers, which differ by design.
        const auto held = [&row](int line) {
            QStringList fields = row(line).value(0);
            if (fields.size() > 1) {
                fields[1].clear();
            }
            return fields.join(u'|').toStdString();
        };
        EXPECT_EQ(held(seq + 1), held(seq));
    }
}

// A record loaded again from a query of other columns is written with those columns alone, though
// the writer keeps the statements of the records it wrote before.
TEST_P(BoundValues, ARecordOfOtherColumnsGetsItsOwnStatement) {
    const QString table = QStringLiteral("TDenDetInfo");
    gv::suite::clsCCOL record;
    std::int32_t answer = 0;
    for (const QString& select :
         {QStringLiteral("SELECT * FROM TDenDetInfo WHERE 1 = 0"),
          QStringLiteral("SELECT [TDenDet-No], [TDenDet-Seq], [TDenDet-Name] FROM TDenDetInfo WHERE 1 = 0"),
          QStringLiteral("SELECT * FROM TDenDetInfo WHERE 1 = 0")}) {
        SCOPED_TRACE(select.toStdString());
        gv::db::Recordset rs;
        rs.open(select, db);
        ASSERT_TRUE(record.LoadRecord(rs));
        record.SetValue(u"TDenDet-Seq", ++lines);
        record.SetValue(u"TDenDet-Name", select.size());
        const gv::suite::BoundStatement insert =
            gv::suite::boundInsertOf(record, table, qlonglong(1), access, answer);
        EXPECT_EQ(insert.values.size(), record.FieldCount());
        EXPECT_EQ(insert.text.count(u'?'), record.FieldCount());
        EXPECT_EQ(insert.text.contains(QStringLiteral("[TDenDet-Code]")), record.FieldCount() > 3);
        db.execute(insert.text, insert.values);
        EXPECT_EQ(stored(QStringLiteral("TDenDet-Name"), lines), QString::number(select.size()));
    }
    EXPECT_EQ(answer, 0);
}

}  // namespace
