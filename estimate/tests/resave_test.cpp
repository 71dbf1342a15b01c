// Every sample estimate and order that can be corrected, opened and saved with 更新 without a
// change, stores what it had on both databases: every row of every table the save writes stays
// as it was, but for the update stamp and the columns the save derives each time from the rest of
// the record (which the sample rows, written by hand, leave empty), and the child rows the record
// lacked are written under its own number. Every value is compared as stored, a Null apart from
// an empty text and, on SQLite, its type with it; only a text column the sample left Null is
// stored as the empty text its field shows. Saved a second time, it stores what the first save
// stored, every column and its type.
#include <gtest/gtest.h>

#include <QMap>
#include <QSet>

#include <algorithm>

#include "estimate/fqv2vseo01.h"
#include "estimate/tests/estimate_fixture.h"
#include "platform/db/recordset.h"
#include "platform/db/testing/rows_of.h"
#include "platform/db/testing/test_server.h"
#include "platform/ui/cmd_btn.h"
#include "platform/values/vb.h"

namespace garavio::estimate {
namespace {

// The columns a save sets whatever the record held: when and by whom it was last updated.
const QSet<QString> kStamps = {QStringLiteral("TVSEstOrderInfo.TVSE-UpDate"),
                               QStringLiteral("TVSEstOrderInfo.TVSE-UpUser")};

// What the save derives from the rest of the record: the staff's name and the colour's number from
// their lists, the car name as the form shows it and the type's auxiliary code (0 for none), the
// owner, user and place of use from the purchaser, the recycling total from the statutory costs,
// and the count of live estimates for the vehicle.
const QSet<QString> kDerived = {
    QStringLiteral("TVSEstOrderInfo.TVSE-TName"),     QStringLiteral("TVSEstOrderInfo.TVSE-ColorNo"),
    QStringLiteral("TVSVehiInfo.TVehi-Aishou2"),      QStringLiteral("TVSVehiInfo.TVehi-Katasiki2"),
    QStringLiteral("TVSVehiInfo.TVehi-ShoyuShaMei"),  QStringLiteral("TVSVehiInfo.TVehi-ShoyuShaKana"),
    QStringLiteral("TVSVehiInfo.TVehi-OwnerAdr1"),    QStringLiteral("TVSVehiInfo.TVehi-OwnerTyome"),
    QStringLiteral("TVSVehiInfo.TVehi-OwnerAdr2"),    QStringLiteral("TVSVehiInfo.TVehi-OwnerAdr3"),
    QStringLiteral("TVSVehiInfo.TVehi-SiyouShaMei"),  QStringLiteral("TVSVehiInfo.TVehi-SiyouShaKana"),
    QStringLiteral("TVSVehiInfo.TVehi-UserAdr1"),     QStringLiteral("TVSVehiInfo.TVehi-UserTyome"),
    QStringLiteral("TVSVehiInfo.TVehi-UserAdr2"),     QStringLiteral("TVSVehiInfo.TVehi-UserAdr3"),
    QStringLiteral("TVSVehiInfo.TVehi-HonAdr1"),      QStringLiteral("TVSVehiInfo.TVehi-HonTyome"),
    QStringLiteral("TVSVehiInfo.TVehi-HonAdr2"),      QStringLiteral("TVSVehiInfo.TVehi-HonAdr3"),
    QStringLiteral("TVSVehiInfo.TVehiRecycle-Total"), QStringLiteral("TVSVehi2Info.TVSE-NeedCT")};

// Each table's rows as texts, each field its column's name and the value as stored, the stamps
// left out, and the derived columns too when asked.
using Rows = QMap<QString, QList<QStringList>>;

class Resave : public ::testing::TestWithParam<gv::db::sql::Target> {
  protected:
    Resave() : fixture(GetParam()) {}

    // A column's value as stored: a Null is none, no empty text. SQLite keeps each value's own type,
    // so its type goes with it ("integer:0", "text:0", "null:"): a save that turned a number into
    // text or 0 into Null shows. A server column has one type, so its value is read as its text.
    QString storedValue(const QString& column) const {
        if (GetParam() == gv::db::sql::Target::Server) {
            return QStringLiteral("CASE WHEN [%1] IS NULL THEN 'null:' ELSE CAST([%1] AS TEXT) END")
                .arg(column);
        }
        return QStringLiteral("typeof([%1]) || ':' || COALESCE([%1], '')").arg(column);
    }

    Rows everyRow(bool derived = true) {
        Rows all;
        for (const QString& table : testing::EstimateFixture::savedTables()) {
            if (table == u"QVNumbering" || !db().hasTable(table)) {
                continue;
            }
            QStringList names;
            {
                gv::db::Recordset rs;
                rs.open(QStringLiteral("SELECT * FROM [%1] WHERE 1 = 0").arg(table), db());
                for (int i = 0; i < rs.fieldCount(); ++i) {
                    const QString name = rs.column(i).name;
                    if (isText(rs.column(i).type.type)) {
                        texts_.insert(table + u'.' + name);
                    }
                    if (!kStamps.contains(table + u'.' + name) &&
                        (derived || !kDerived.contains(table + u'.' + name))) {
                        names << name;
                    }
                }
            }
            QStringList values;
            for (const QString& name : names) {
                values << storedValue(name);
            }
            QList<QStringList> rows = gv::db::testing::rowsOf(
                db(), QStringLiteral("SELECT %1 FROM [%2]").arg(values.join(QStringLiteral(", ")), table));
            for (QStringList& row : rows) {
                for (qsizetype i = 0; i < row.size(); ++i) {
                    row[i] = names[i] + u'=' + row[i];
                }
            }
            std::sort(rows.begin(), rows.end());
            all.insert(table, rows);
        }
        return all;
    }

    static bool isText(gv::db::AdoType type) {
        using gv::db::AdoType;
        return type == AdoType::Char || type == AdoType::WChar || type == AdoType::VarChar ||
               type == AdoType::LongVarChar || type == AdoType::VarWChar || type == AdoType::LongVarWChar;
    }

    // What changed, column by column: each row lost beside the row gained that differs from it
    // least, and any other row lost or gained but the rows of the record's own number in a table
    // where it had none. With `nullTextEmptied`, a text column's Null stored as the empty text is
    // no change: the form shows it as an empty field and stores what the field holds.
    QStringList changes(const Rows& before, const Rows& after, double order, bool nullTextEmptied) const {
        const auto emptied = [this, nullTextEmptied](const QString& table, const QString& was,
                                                     const QString& is) {
            const QString name = was.section(u'=', 0, 0);
            return nullTextEmptied && texts_.contains(table + u'.' + name) &&
                   was == name + QStringLiteral("=null:") &&
                   (is == name + u'=' || is == name + QStringLiteral("=text:"));
        };
        const QString key = QStringLiteral("TVSE-OrderNo=");
        const auto isOwn = [&key, order](const QStringList& row) {
            return std::any_of(row.begin(), row.end(), [&key, order](const QString& field) {
                return field.startsWith(key) && field.mid(key.size()).section(u':', -1).toDouble() == order;
            });
        };
        QStringList found;
        for (auto it = before.begin(); it != before.end(); ++it) {
            const QList<QStringList>& was = it.value();
            const QList<QStringList> is = after.value(it.key());
            const bool hadOwn = std::any_of(was.begin(), was.end(), isOwn);
            QList<QStringList> lost;
            QList<QStringList> gained;
            for (const QStringList& row : was) {
                if (!is.contains(row)) {
                    lost << row;
                }
            }
            for (const QStringList& row : is) {
                if (!was.contains(row) && (hadOwn || !isOwn(row))) {
                    gained << row;
                }
            }
            for (const QStringList& row : lost) {
                const auto differing = [&row, &emptied, &it](const QStringList& other) {
                    QStringList fields;
                    for (qsizetype i = 0; i < row.size(); ++i) {
                        if (i >= other.size() ||
                            (row[i] != other[i] && !emptied(it.key(), row[i], other[i]))) {
                            fields << row[i] + QStringLiteral(" -> ") + other.value(i);
                        }
                    }
                    return fields;
                };
                qsizetype best = -1;
                for (qsizetype g = 0; g < gained.size(); ++g) {
                    if (best < 0 || differing(gained[g]).size() < differing(gained[best]).size()) {
                        best = g;
                    }
                }
                if (best < 0) {
                    found << it.key() + QStringLiteral(" lost ") + row.join(u'|');
                    continue;
                }
                if (const QStringList fields = differing(gained[best]); !fields.isEmpty()) {
                    found << it.key() + QStringLiteral(": ") + fields.join(QStringLiteral(", "));
                }
                gained.removeAt(best);
            }
            for (const QStringList& row : gained) {
                found << it.key() + QStringLiteral(" gained ") + row.join(u'|');
            }
        }
        return found;
    }

    gv::db::Connection& db() { return fixture.workstation.db(); }

    testing::EstimateFixture fixture;
    // The text columns of the tables read ("table.column").
    QSet<QString> texts_;
};

INSTANTIATE_TEST_SUITE_P(BothTargets, Resave, ::testing::ValuesIn(gv::db::testing::kTargets),
                         gv::db::testing::TargetCaseName());

TEST_P(Resave, AnUnchangedEstimateOrOrderStoresWhatItHad) {
    const QStringList numbers = gv::db::testing::columnOf(
        gv::db::testing::rowsOf(db(), QStringLiteral("SELECT [TVSE-OrderNo] FROM TVSEstOrderInfo WHERE "
                                                     "[TVSE-DlDate] = 0 ORDER BY [TVSE-OrderNo]")));
    ASSERT_GE(numbers.size(), 4);
    fixture.env.answerBoxesByDefault(true);
    QStringList saved;
    for (const QString& text : numbers) {
        const double order = text.toDouble();
        SCOPED_TRACE(text.toStdString());
        const Rows before = everyRow(false);
        FQV2VSEO01* form = fixture.open(1, order);
        ASSERT_NE(form, nullptr);
        for (int save = 0; save < 2; ++save) {
            SCOPED_TRACE(save);
            const Rows stored = everyRow();
            form->xCmdBtn_Click(0);
            ASSERT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("更新"));
            fixture.env.clearMessages();
            form->xCmdBtn_Click(0);
            ASSERT_EQ(form->xCmdBtn(0)->Caption(), QStringLiteral("編集"))
                << fixture.env.messageTexts().join(u'|').toStdString();
            const std::string changed =
                save == 0 ? changes(before, everyRow(false), order, true).join(u'\n').toStdString()
                          : changes(stored, everyRow(), order, false).join(u'\n').toStdString();
            EXPECT_EQ(changed, "") << fixture.env.messageTexts().join(u'|').toStdString();
        }
        saved << text;
        fixture.close();
    }
    EXPECT_EQ(saved, numbers);
}

}  // namespace
}  // namespace garavio::estimate
