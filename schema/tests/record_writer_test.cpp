// The values the writers bind in place of the literals they used to write into their statements:
// on both databases, a row written with them stores what the row written with the literals stores.
#include "platform/suite/record_writer.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/sql_literal.h"
#include "platform/db/testing/rows_of.h"
#include "platform/db/testing/test_server.h"
#include "platform/suite/db_access.h"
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

}  // namespace
