// Every sample estimate and order that can be corrected, opened and saved with 更新 without a
// change, stores what it had on both databases: every row of every table the save writes stays
// as it was, but for the update stamp and the columns the save derives each time from the rest of
// the record (which the sample rows, written by hand, leave empty), and the child rows the record
// lacked are written under its own number. Saved a second time, it stores what the first save
// stored, every column.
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

// Each table's rows as texts, its columns named in each field (a Null and an empty text alike),
// the stamps left out, and the derived columns too when asked.
using Rows = QMap<QString, QList<QStringList>>;

class Resave : public ::testing::TestWithParam<gv::db::sql::Target> {
  protected:
    Resave() : fixture(GetParam()) {}

    Rows everyRow(bool derived = true) {
        Rows all;
        for (const QString& table : testing::EstimateFixture::savedTables()) {
            if (table == u"QVNumbering" || !db().hasTable(table)) {
                continue;
            }
            gv::db::Recordset rs;
            rs.open(QStringLiteral("SELECT * FROM [%1]").arg(table), db());
            QList<QStringList> rows;
            for (; !rs.eof(); rs.moveNext()) {
                QStringList row;
                for (int i = 0; i < rs.fieldCount(); ++i) {
                    const QString name = rs.column(i).name;
                    if (kStamps.contains(table + u'.' + name) ||
                        (!derived && kDerived.contains(table + u'.' + name))) {
                        continue;
                    }
                    const gv::Value v = rs.value(i);
                    row << name + u'=' + (gv::vb::isNull(v) ? QString() : gv::vb::cstr(v));
                }
                rows << row;
            }
            std::sort(rows.begin(), rows.end());
            all.insert(table, rows);
        }
        return all;
    }

    // What changed, column by column: each row lost beside the row gained that differs from it
    // least, and any other row lost or gained but the rows of the record's own number in a table
    // where it had none.
    static QStringList changes(const Rows& before, const Rows& after, double order) {
        const QString own = QStringLiteral("TVSE-OrderNo=") + gv::vb::cstr(gv::Value(order));
        QStringList found;
        for (auto it = before.begin(); it != before.end(); ++it) {
            const QList<QStringList>& was = it.value();
            const QList<QStringList> is = after.value(it.key());
            const bool hadOwn = std::any_of(was.begin(), was.end(),
                                            [&own](const QStringList& row) { return row.contains(own); });
            QList<QStringList> lost;
            QList<QStringList> gained;
            for (const QStringList& row : was) {
                if (!is.contains(row)) {
                    lost << row;
                }
            }
            for (const QStringList& row : is) {
                if (!was.contains(row) && (hadOwn || !row.contains(own))) {
                    gained << row;
                }
            }
            for (const QStringList& row : lost) {
                const auto differing = [&row](const QStringList& other) {
                    QStringList fields;
                    for (qsizetype i = 0; i < row.size(); ++i) {
                        if (i >= other.size() || row[i] != other[i]) {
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
                found << it.key() + QStringLiteral(": ") + differing(gained[best]).join(QStringLiteral(", "));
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
                save == 0 ? changes(before, everyRow(false), order).join(u'\n').toStdString()
                          : changes(stored, everyRow(), order).join(u'\n').toStdString();
            EXPECT_EQ(changed, "") << fixture.env.messageTexts().join(u'|').toStdString();
        }
        saved << text;
        fixture.close();
    }
    EXPECT_EQ(saved, numbers);
}

}  // namespace
}  // namespace garavio::estimate
