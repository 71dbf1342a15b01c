// Writing a vehicle: the row replaced whole with its stamps, a new vehicle's number, the
// due-date history by kind, a failure anywhere leaving the database as it was, the edit lock
// between two workstations, and texts that must come back unchanged.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>

#include <set>

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/testing/rows_of.h"
#include "platform/db/testing/statement_faults.h"
#include "platform/db/testing/table_dump.h"
#include "platform/db/testing/test_server.h"
#include "platform/settings/install_root.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/testsupport/login_as.h"
#include "platform/testsupport/recorded.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/keys.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/values/clock.h"
#include "platform/values/vb.h"
#include "vehicle_info/cqv2xd112.h"
#include "vehicle_info/fqv2xd112.h"
#include "vehicle_info/mqv2xd112.h"
#include "vehicle_info/tests/vehicle_fixture.h"

namespace garavio::vehicle_info {
namespace {

using gv::db::testing::TableDump;
using gv::ui::Answer;
using testing::VehicleFixture;

const QStringList kSavedTables = {QStringLiteral("TVehiInfo"), QStringLiteral("TVehi3Info"),
                                  QStringLiteral("QVNumbering"), QStringLiteral("QVLock")};
using testing::kEditing;
using testing::kReiwa;
using testing::kViewing;

// On both targets: the sample database file, and its copy on the test server.
class VehicleSave : public ::testing::TestWithParam<gv::db::sql::Target> {
  protected:
    VehicleSave() { QFile::remove(errorLogPath()); }

    // Opens a vehicle and starts editing it (a new one is being registered from the start).
    FQV2XD112& edit(double vehicle, double customer = 0) {
        FQV2XD112* form = fixture.open(vehicle == 0 ? 2 : 1, vehicle, customer);
        EXPECT_NE(form, nullptr);
        if (vehicle != 0) {
            form->xCmdBtn_Click(0);
            EXPECT_EQ(form->xCmdBtn(0)->Caption(), kEditing);
        }
        fixture.env.clearMessages();
        return *form;
    }
    void typeDate(FQV2XD112& form, int eraCombo, int yearField, int era, int year, int month, int day) {
        gv::ui::Combo& c = *form.xCVehi(eraCombo);
        for (int i = 0; i < c.ListCount(); ++i) {
            if (c.ItemData(i) == era) {
                c.setListIndex(i);
            }
        }
        form.xNVehi(yearField)->setValue(year);
        form.xNVehi(yearField + 1)->setValue(month);
        form.xNVehi(yearField + 2)->setValue(day);
    }
    // 登録 pressed on a new vehicle: its owner's and user's names and readings as stored (none
    // when it was not registered).
    QList<QStringList> registeredNames(FQV2XD112& form) {
        form.xCmdBtn_Click(0);
        if (form.xCmdBtn(0)->Caption() != kViewing) {
            ADD_FAILURE() << "not registered: " << shown().toStdString();
            return {};
        }
        return rows(QStringLiteral("SELECT [TVehi-ShoyuShaMei], [TVehi-ShoyuShaKana], [TVehi-SiyouShaMei], "
                                   "[TVehi-SiyouShaKana] FROM TVehiInfo WHERE [TVehi-No] = ") +
                    form.xFVehi(63)->Text());
    }
    gv::db::Connection& reader() {
        if (!reader_.isOpen()) {
            fixture.openDatabase(reader_);
        }
        return reader_;
    }
    QList<QStringList> rows(const QString& sql) { return gv::db::testing::rowsOf(reader(), sql); }
    // A vehicle's due-date rows: kind, serial, superseded, detail, name, date, mileage.
    QStringList history(double vehicle) {
        QStringList out;
        for (const QStringList& r :
             rows(QStringLiteral(
                      "SELECT [TVehi3-FLG], [TVehi3-FLGNo], [TVehi3-ActiveFLG], [TVehi3-FLGDitail], "
                      "[TVehi3-FLGName], [TVehi3-MankiBi], [TVehi3-Km] FROM TVehi3Info WHERE "
                      "[TVehi3-No] = %1 ORDER BY [TVehi3-FLG], [TVehi3-FLGNo]")
                      .arg(vehicle))) {
            QStringList row = r;
            row[5] = row[5].left(10).replace(u'/', u'-');
            out << row.join(u'|');
        }
        return out;
    }
    // Closes the form and gives vehicle 1 back its sample due-date history and check interval.
    void restoreVehicleOne() {
        fixture.close();
        reader_.close();
        fixture.execute(
            QStringLiteral("DELETE FROM TVehi3Info WHERE [TVehi3-No] = 1 AND [TVehi3-adDate] IS NULL"));
        fixture.execute(
            QStringLiteral("UPDATE TVehi3Info SET [TVehi3-ActiveFLG] = 0 WHERE [TVehi3-No] = 1 AND "
                           "NOT ([TVehi3-FLG] = 1 AND [TVehi3-FLGNo] = 1)"));
        fixture.execute(QStringLiteral("UPDATE TVehiInfo SET [TVehi-TenMonth] = 12 WHERE [TVehi-No] = 1"));
    }
    TableDump dump() { return gv::db::testing::dumpSavedTables(reader(), kSavedTables); }
    static QString errorLogPath() { return gv::InstallRoot::programsDir() + QStringLiteral("/Error.log"); }
    static QString errorLog() {
        QFile log(errorLogPath());
        // Written in the Japanese code page: only its ASCII parts are read here.
        return log.open(QIODevice::ReadOnly) ? QString::fromLatin1(log.readAll()) : QString();
    }
    QString shown() const { return fixture.env.messageTexts().join(u'|'); }

    VehicleFixture fixture{GetParam()};
    gv::db::Connection reader_;
};

INSTANTIATE_TEST_SUITE_P(BothTargets, VehicleSave, ::testing::ValuesIn(gv::db::testing::kTargets),
                         gv::db::testing::TargetCaseName());

using gv::test::LoginAs;

TEST_P(VehicleSave, ANewVehicleGetsTheNextNumberAndItsCreationStamps) {
    const gv::PinnedClock clock(QDateTime(QDate(2026, 3, 4), QTime(9, 8, 7)));
    const LoginAs login("sato");
    FQV2XD112& form = edit(0, 1001);
    form.vehicle()->SetValue(u"TVehi-No", 0);
    form.xFVehi(3)->setText(QStringLiteral("77"));
    ASSERT_EQ(form.VehiInfo_Collect(), 0);
    const double before = form.vehiNo();
    bool deletion = false;
    gv::db::testing::StatementFaults statements(form.connection());
    statements.failAt(0);
    ASSERT_EQ(form.VehiInfo_Setting(0, deletion), 0) << shown().toStdString();
    EXPECT_EQ(before, 0);
    const QString number = form.xFVehi(63)->Text();
    EXPECT_EQ(number, QString::number(form.vehiNo()));
    EXPECT_EQ(rows(QStringLiteral("SELECT LastNo FROM QVNumbering WHERE TableName = 'TVehiInfo'")),
              QList<QStringList>{{number}});
    const QList<QStringList> saved =
        rows(QStringLiteral("SELECT [TVehi-adDate], [TVehi-AdUser], [TVehi-UpDate], [TVehi-UpUser], "
                            "[TVehi-TourokuBi], [TVehi-Tokuisaki], [TVehi-PlateNo], [TVehi-DlDate] FROM "
                            "TVehiInfo WHERE [TVehi-No] = ") +
             number);
    ASSERT_EQ(saved.size(), 1);
    const QString user = QStringLiteral("sato");
    EXPECT_EQ(saved[0], (QStringList{QStringLiteral("2026/03/04 9:08:07"), user,
                                     QStringLiteral("2026/03/04 9:08:07"), user, QStringLiteral("<null>"),
                                     QStringLiteral("1001"), QStringLiteral("77"), QStringLiteral("0")}));
    // No due date entered: the history is only looked at, never written.
    EXPECT_TRUE(statements.texts().filter(QStringLiteral("TVehi3Info")).isEmpty())
        << statements.texts().join(u'\n').toStdString();
}

// A vehicle registered for customer 1004 has the customer as its owner, name and reading. Opened
// again, the owner's name typed anew over the stored one is stored with the reading typed for it
// alone, not added to the stored reading.
TEST_P(VehicleSave, AnOwnersNameTypedAnewIsStoredWithItsOwnReadingAlone) {
    QString number;
    {
        FQV2XD112& form = edit(0, 1004);
        form.xFVehi(3)->setText(QStringLiteral("77"));
        ASSERT_EQ(form.VehiInfo_Collect(), 0) << shown().toStdString();
        bool deletion = false;
        ASSERT_EQ(form.VehiInfo_Setting(0, deletion), 0) << shown().toStdString();
        number = form.xFVehi(63)->Text();
    }
    const QString owner =
        QStringLiteral(
            "SELECT [TVehi-ShoyuShaMei], [TVehi-ShoyuShaKana] FROM TVehiInfo WHERE [TVehi-No] = ") +
        number;
    const QList<QStringList> registered = rows(owner);
    ASSERT_EQ(registered.size(), 1);
    ASSERT_NE(registered[0].value(1), QStringLiteral("<null>"));
    ASSERT_FALSE(registered[0].value(1).isEmpty());
    fixture.close();
    FQV2XD112& form = edit(number.toDouble());
    gv::ui::Field& name = *form.xFVehi(35);
    name.SetFocus();
    name.setSelStart(0);
    name.setSelLength(int(name.Text().size()));
    fixture.env.compose(&name, QStringLiteral("たなか"), QStringLiteral("田中"));
    fixture.env.compose(&name, QStringLiteral("じろう"), QStringLiteral("次郎"));
    form.xFVehi(3)->SetFocus();
    form.xCmdBtn_Click(0);  // 登録
    ASSERT_EQ(form.xCmdBtn(0)->Caption(), kViewing) << shown().toStdString();
    EXPECT_EQ(rows(owner), (QList<QStringList>{{QStringLiteral("田中次郎"), QStringLiteral("ﾀﾅｶｼﾞﾛｳ")}}));
}

// The owner's and user's names of a new vehicle for customer 1004 (鈴木 花子), each selected whole
// with the caret already at its end, by Ctrl+A and by a triple click, and typed over through the
// input method: each is stored with the reading typed for it alone.
TEST_P(VehicleSave, ANameSelectedWholeWithTheCaretAtItsEndAndTypedOverIsStoredWithItsOwnReading) {
    FQV2XD112& form = edit(0, 1004);
    form.xFVehi(3)->setText(QStringLiteral("77"));
    const struct {
        int name;
        const char* way;
    } names[] = {{35, "Ctrl+A"}, {45, "triple click"}};
    for (const auto& n : names) {
        SCOPED_TRACE(n.way);
        gv::ui::Field& field = *form.xFVehi(n.name);
        ASSERT_EQ(field.Text(), QStringLiteral("鈴木 花子"));
        field.SetFocus();
        fixture.env.press(gv::ui::VkEnd);
        if (n.name == 35) {
            fixture.env.keyToWindow(&field, Qt::Key_A, Qt::ControlModifier);
        } else {
            fixture.env.tripleClickWindow(&field);
        }
        fixture.env.compose(&field, QStringLiteral("たなか"), QStringLiteral("田中"));
        fixture.env.compose(&field, QStringLiteral("じろう"), QStringLiteral("二郎"));
        form.xFVehi(3)->SetFocus();
    }
    EXPECT_EQ(registeredNames(form),
              (QList<QStringList>{{QStringLiteral("田中二郎"), QStringLiteral("ﾀﾅｶｼﾞﾛｳ"),
                                   QStringLiteral("田中二郎"), QStringLiteral("ﾀﾅｶｼﾞﾛｳ")}}));
}

// A new vehicle for customer 1004 (鈴木 花子, ｽｽﾞｷ ﾊﾅｺ) takes the customer as its owner and user.
// 様 typed after each name adds its reading to the customer's, as on a stored vehicle, instead of
// standing for the whole name's reading.
TEST_P(VehicleSave, ANameTakenFromTheCustomerAndEditedInPartAddsToTheCustomersReading) {
    FQV2XD112& form = edit(0, 1004);
    form.xFVehi(3)->setText(QStringLiteral("77"));
    for (const int name : {35, 45}) {
        SCOPED_TRACE(name);
        gv::ui::Field& field = *form.xFVehi(name);
        ASSERT_EQ(field.Text(), QStringLiteral("鈴木 花子"));
        ASSERT_EQ(form.xFVehi(name + 1)->Text(), QStringLiteral("ｽｽﾞｷ ﾊﾅｺ"));
        field.SetFocus();
        field.setSelStart(int(field.Text().size()));
        field.setSelLength(0);
        fixture.env.compose(&field, QStringLiteral("さま"), QStringLiteral("様"));
        form.xFVehi(3)->SetFocus();
    }
    EXPECT_EQ(registeredNames(form),
              (QList<QStringList>{{QStringLiteral("鈴木 花子様"), QStringLiteral("ｽｽﾞｷ ﾊﾅｺｻﾏ"),
                                   QStringLiteral("鈴木 花子様"), QStringLiteral("ｽｽﾞｷ ﾊﾅｺｻﾏ")}}));
}

// A login name as long as Linux allows (32 characters) is fitted to the user columns (20) of
// the vehicle and its due-date history.
TEST_P(VehicleSave, ALoginNameLongerThanTheUserColumnsIsFittedToThem) {
    const LoginAs login("yamada.taro.service01x.garage-32");
    FQV2XD112& form = edit(0, 1001);
    form.xFVehi(3)->setText(QStringLiteral("78"));
    typeDate(form, 8, 6, kReiwa, 10, 1, 15);
    form.xCmdBtn_Click(0);
    ASSERT_NE(form.vehiNo(), 0) << shown().toStdString();
    const QString number = QString::number(form.vehiNo());
    EXPECT_EQ(
        rows(QStringLiteral("SELECT [TVehi-AdUser], [TVehi-UpUser] FROM TVehiInfo WHERE [TVehi-No] = ") +
             number),
        (QList<QStringList>{
            QStringList{QStringLiteral("yamada.taro.service0"), QStringLiteral("yamada.taro.service0")}}));
    EXPECT_EQ(
        rows(QStringLiteral("SELECT DISTINCT [TVehi3-UpUser] FROM TVehi3Info WHERE [TVehi3-No] = ") + number),
        (QList<QStringList>{QStringList{QStringLiteral("yamada.taro.service0")}}));
}

TEST_P(VehicleSave, AnExistingVehicleIsOneRowWithItsCreationStampsAndNewUpdateStamps) {
    const gv::PinnedClock clock(QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9)));
    const QList<QStringList> created =
        rows(QStringLiteral("SELECT [TVehi-adDate], [TVehi-AdUser] FROM TVehiInfo WHERE [TVehi-No] = 3"));
    const QStringList historyBefore = history(3);
    FQV2XD112& form = edit(3);
    form.xFVehi(65)->setText(QStringLiteral("タイヤ交換"));
    form.xCmdBtn_Click(0);
    ASSERT_EQ(form.xCmdBtn(0)->Caption(), kViewing) << shown().toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT [TVehi-adDate], [TVehi-AdUser], [TVehi-UpDate], [TVehi-Memo2] FROM "
                                  "TVehiInfo WHERE [TVehi-No] = 3")),
              (QList<QStringList>{{created[0][0], created[0][1], QStringLiteral("2026/05/06 7:08:09"),
                                   QStringLiteral("タイヤ交換")}}));
    EXPECT_EQ(history(3), historyBefore);
}

TEST_P(VehicleSave, TheDeletionFlagMarksTheRowWithTheDayAndTheUser) {
    const gv::PinnedClock clock(QDateTime(QDate(2026, 8, 9), QTime(23, 59, 59)));
    const LoginAs login("sato");
    FQV2XD112& form = edit(3);
    ASSERT_EQ(form.VehiInfo_Collect(), 0);
    bool deletion = true;
    ASSERT_EQ(form.VehiInfo_Setting(3, deletion), 0) << shown().toStdString();
    const QString user = QStringLiteral("sato");
    EXPECT_EQ(
        rows(QStringLiteral("SELECT [TVehi-DlDate], [TVehi-DlUser] FROM TVehiInfo WHERE [TVehi-No] = 3")),
        (QList<QStringList>{{QStringLiteral("20260809"), user}}));
}

TEST_P(VehicleSave, EachKindOfDueDateIsRewrittenOnlyWhenItChanged) {
    struct Case {
        const char* name;
        std::function<void(FQV2XD112&)> change;
        // Expected rows of vehicle 1 per kind after the save; "same" keeps the kind as it was.
        QStringList kind1, kind2, kind3;
    };
    const auto inspectionTo = [&](FQV2XD112& f) { typeDate(f, 8, 6, kReiwa, 9, 4, 10); };
    const QStringList same{QStringLiteral("same")};
    const Case cases[] = {
        {"nothing changed", [](FQV2XD112&) {}, same, same, same},
        {"inspection changed: its rows and the periodic check",
         inspectionTo,
         {QStringLiteral("1|1|1|0|車検満期日|*|0"), QStringLiteral("1|2|1|0|車検満期日|*|0"),
          QStringLiteral("1|3|0|0|車検満期日|2027-04-10|48200")},
         same,
         // The 12-month check falls a year before the new expiry of 2027-04-10.
         {QStringLiteral("3|1|1|12|点検満期日|*|0"), QStringLiteral("3|2|0|12|点検満期日|2026-04-10|48200")}},
        {"insurance cleared: superseded, nothing new",
         [&](FQV2XD112& f) { typeDate(f, 9, 10, kReiwa, 0, 0, 0); },
         same,
         {QStringLiteral("2|1|1|0|自賠責満期日|*|0")},
         same},
        {"no check interval: the periodic check is left alone",
         [&](FQV2XD112& f) {
             inspectionTo(f);
             f.vehicle()->SetValue(u"TVehi-TenMonth", 0);
         },
         {QStringLiteral("1|1|1|0|車検満期日|*|0"), QStringLiteral("1|2|1|0|車検満期日|*|0"),
          QStringLiteral("1|3|0|0|車検満期日|2027-04-10|48200")},
         same,
         same},
        {"interval changed alone",
         [&](FQV2XD112& f) { f.vehicle()->SetValue(u"TVehi-TenMonth", 6); },
         same,
         same,
         {QStringLiteral("3|1|1|12|点検満期日|*|0"), QStringLiteral("3|2|0|6|点検満期日|*|48200")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList before = history(1);
        FQV2XD112& form = edit(1);
        c.change(form);
        gv::db::testing::StatementFaults statements(form.connection());
        statements.failAt(0);
        form.xCmdBtn_Click(0);
        ASSERT_EQ(form.xCmdBtn(0)->Caption(), kViewing) << shown().toStdString();
        const QStringList after = history(1);
        for (const int kind : {1, 2, 3}) {
            SCOPED_TRACE(kind);
            const QStringList& wanted = kind == 1 ? c.kind1 : kind == 2 ? c.kind2 : c.kind3;
            const QString prefix = QString::number(kind) + u'|';
            const auto ofKind = [&prefix](const QStringList& all) {
                QStringList found;
                for (const QString& row : all) {
                    if (row.startsWith(prefix)) {
                        found << row;
                    }
                }
                return found;
            };
            const QStringList got = ofKind(after);
            if (wanted == same) {
                EXPECT_EQ(got, ofKind(before));
                continue;
            }
            ASSERT_EQ(got.size(), wanted.size()) << got.join(u'\n').toStdString();
            for (qsizetype i = 0; i < got.size(); ++i) {
                const QStringList g = got[i].split(u'|');
                const QStringList w = wanted[i].split(u'|');
                for (qsizetype k = 0; k < w.size(); ++k) {
                    if (w[k] != QStringLiteral("*")) {
                        EXPECT_EQ(g[k], w[k]) << got[i].toStdString();
                    }
                }
            }
        }
        if (c.kind1 == same && c.kind2 == same && c.kind3 == same) {
            EXPECT_TRUE(statements.texts()
                            .filter(QRegularExpression(QStringLiteral("^(UPDATE|INSERT INTO) TVehi3Info")))
                            .isEmpty());
        }
        restoreVehicleOne();
    }

    // A kind entered for the first time starts at serial 1.
    FQV2XD112& form = edit(3);
    typeDate(form, 9, 10, kReiwa, 9, 6, 30);
    form.xCmdBtn_Click(0);
    ASSERT_EQ(form.xCmdBtn(0)->Caption(), kViewing) << shown().toStdString();
    EXPECT_TRUE(history(3).contains(QStringLiteral("2|1|0|0|自賠責満期日|2027-06-30|152300")))
        << history(3).join(u'\n').toStdString();
}

// An inspection cycle of 0 years, or of 1 year with a 12-month check, gives no next periodic
// check: the save goes through and the vehicle's current periodic-check row keeps its date.
TEST_P(VehicleSave, ACycleThatGivesNoPeriodicCheckKeepsTheCurrentOne) {
    for (const int years : {0, 1}) {
        SCOPED_TRACE(years);
        const QStringList before = history(1);
        ASSERT_EQ(before.filter(QRegularExpression(QStringLiteral("^3\\|1\\|0\\|12\\|"))).size(), 1)
            << before.join(u'\n').toStdString();
        FQV2XD112& form = edit(1);
        typeDate(form, 8, 6, kReiwa, 9, 4, 10);
        form.xNVehi(9)->setValue(years);
        form.xCmdBtn_Click(0);
        ASSERT_EQ(form.xCmdBtn(0)->Caption(), kViewing) << shown().toStdString();
        const QStringList after = history(1);
        EXPECT_EQ(after.filter(QRegularExpression(QStringLiteral("^3\\|"))),
                  before.filter(QRegularExpression(QStringLiteral("^3\\|"))));
        EXPECT_TRUE(after.contains(QStringLiteral("1|3|0|0|車検満期日|2027-04-10|48200")))
            << after.join(u'\n').toStdString();
        EXPECT_TRUE(after.filter(QStringLiteral("1899-12-30")).isEmpty()) << after.join(u'\n').toStdString();
        EXPECT_EQ(rows(QStringLiteral("SELECT [TVehi-YukoNen] FROM TVehiInfo WHERE [TVehi-No] = 1")),
                  (QList<QStringList>{{QString::number(years)}}));
        restoreVehicleOne();
    }
}

// A clerk corrects a seat count, a load or a weight of a private car whose plate kana would make
// it commercial: the gross weight follows, and the car is saved private with its two-year
// validity, as it was shown.
TEST_P(VehicleSave, ACorrectedWeightKeepsThePrivateClassAndItsValidity) {
    FQV2XD112& form = edit(1);  // "330 あ": private as stored; 5 seats, no load, 1350 kg
    constexpr int kPrivate = 1;
    ASSERT_EQ(testing::chosenCode(form, 4), kPrivate);
    ASSERT_EQ(form.xNVehi(9)->Value().toInt(), 2);
    const struct {
        int field;
        QString typed;
        QString gross;
    } cases[] = {{14, "1400", "1675"}, {8, "4", "1620"}, {11, "50", "1670"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        form.xFVehi(c.field)->SetFocus();
        ASSERT_EQ(form.ActiveControl(), form.xFVehi(c.field));
        form.xFVehi(c.field)->setText(c.typed);
        form.xFVehi(62)->SetFocus();
        EXPECT_EQ(form.xFVehi(16)->Text(), c.gross);
        EXPECT_EQ(testing::chosenCode(form, 4), kPrivate);
        EXPECT_EQ(form.xNVehi(9)->Value().toInt(), 2);
    }
    form.xCmdBtn_Click(0);
    ASSERT_EQ(form.xCmdBtn(0)->Caption(), kViewing) << shown().toStdString();
    EXPECT_EQ(
        rows(QStringLiteral("SELECT [TVehi-JikaKubun], [TVehi-RentFlg], [TVehi-YukoNen], [TVehi-Teiin1], "
                            "[TVehi-Sekisai1], [TVehi-Juryo1], [TVehi-SouJuryo1] FROM TVehiInfo WHERE "
                            "[TVehi-No] = 1")),
        (QList<QStringList>{{"1", "0", "2", "4", "50", "1400", "1670"}}));
}

// A gross weight beyond its INT column is refused by the database as the vehicle row is
// written, after the due-date history: the person is told which column, and nothing stays.
TEST_P(VehicleSave, AWeightBeyondItsColumnNamesTheColumnAndLeavesNothing) {
    FQV2XD112& form = edit(1);
    typeDate(form, 8, 6, kReiwa, 9, 4, 10);
    ASSERT_EQ(form.VehiInfo_Collect(), 0);
    form.vehicle()->SetValue(u"TVehi-SouJuryo1", 3000000000.0);
    const TableDump before = dump();
    fixture.env.answer(Answer::Ok);
    bool deletion = false;
    EXPECT_NE(form.VehiInfo_Setting(1, deletion), 0);
    EXPECT_TRUE(
        shown().contains(QStringLiteral("[TVehi-SouJuryo1] に入る数は -2147483648 から 2147483647 "
                                        "までです（3000000000 は保存できません）")))
        << shown().toStdString();
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(form.vehiNo(), 1);
}

// Fails each statement of the save in turn on the same form, then lets it commit: every failure
// leaves the tables as they were, the form's number unchanged and the lock held, and a run-time
// error is reported once, naming the procedure and its marks.
TEST_P(VehicleSave, AFailureAnywhereLeavesNothingAndTheRetrySavesOnce) {
    struct Scenario {
        const char* name;
        double vehicle;
        std::function<void(FQV2XD112&)> enter;
    };
    const Scenario scenarios[] = {
        {"a new vehicle with both due dates", 0,
         [this](FQV2XD112& f) {
             f.xFVehi(3)->setText(QStringLiteral("88"));
             typeDate(f, 8, 6, kReiwa, 10, 1, 15);
             typeDate(f, 9, 10, kReiwa, 10, 1, 16);
             f.vehicle()->SetValue(u"TVehi-TenMonth", 12);
             f.xNVehi(9)->setValue(2);
         }},
        {"an existing vehicle with both dates and the interval changed", 1,
         [this](FQV2XD112& f) {
             typeDate(f, 8, 6, kReiwa, 10, 1, 15);
             typeDate(f, 9, 10, kReiwa, 10, 1, 16);
             f.vehicle()->SetValue(u"TVehi-TenMonth", 6);
         }},
        {"an existing vehicle with its dates unchanged", 2,
         [](FQV2XD112& f) { f.xFVehi(64)->setText(QStringLiteral("メモ")); }},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        const gv::PinnedClock clock(QDateTime(QDate(2026, 7, 1), QTime(10, 0)));
        FQV2XD112& form = edit(s.vehicle, 1001);
        s.enter(form);
        ASSERT_EQ(form.VehiInfo_Collect(), 0);
        const TableDump before = dump();
        const QString shownNo = form.xFVehi(63)->Text();
        const double formNo = form.vehiNo();
        std::set<std::int32_t> results;
        gv::db::testing::StatementFaults faults(form.connection());
        std::int32_t result = 0;
        for (long n = 1;; ++n) {
            SCOPED_TRACE(n);
            QFile::remove(errorLogPath());
            fixture.env.clearMessages();
            fixture.env.answer(Answer::Ok);
            faults.failAt(n);
            bool deletion = false;
            result = form.VehiInfo_Setting(s.vehicle == 0 ? 0 : formNo, deletion);
            if (!faults.failed()) {
                fixture.env.clearAnswers();
                break;
            }
            const QString failing = faults.texts().at(n - 1);
            SCOPED_TRACE(failing.toStdString());
            EXPECT_NE(result, 0);
            results.insert(result);
            EXPECT_FALSE(form.connection().inTransaction());
            EXPECT_EQ(gv::db::testing::firstDifference(before, dump(), kSavedTables), QString());
            EXPECT_EQ(form.xFVehi(63)->Text(), shownNo);
            EXPECT_EQ(form.vehiNo(), formNo);
            const QString log = errorLog();
            // The database class's own refusals (no number, no serial, a lock check that fails)
            // are answers, not run-time errors: nothing is reported for them.
            if (result != -100 && result != 100 && result != 111) {
                // One report, of the procedure that failed, with its progress marks.
                EXPECT_EQ(log.count(QString(80, u'*')), 1) << log.toStdString();
                EXPECT_TRUE(log.contains(QStringLiteral("FQV2XD112->VehiInfo_Setting")));
                EXPECT_TRUE(log.contains(QStringLiteral("SEQ:100"))) << log.toStdString();
                EXPECT_EQ(fixture.env.messages().size(), 1) << shown().toStdString();
            } else {
                fixture.env.clearAnswers();
                EXPECT_TRUE(log.isEmpty()) << log.toStdString();
            }
            if (s.vehicle != 0) {
                gv::db::Connection other;
                fixture.openDatabase(other);
                QString message;
                EXPECT_EQ(gv::suite::DbAccess().LockRow(other, u"TVehiInfo", s.vehicle, u"WS-B", u"b", u"9",
                                                        message),
                          100);
            }
            if (HasFailure()) {
                return;
            }
        }
        ASSERT_EQ(result, 0) << shown().toStdString();
        EXPECT_EQ(gv::test::lastOf(faults.texts()), QStringLiteral("COMMIT"));
        const double saved = form.vehiNo();
        EXPECT_EQ(form.xFVehi(63)->Text(), QString::number(saved));
        EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM TVehiInfo WHERE [TVehi-No] = %1").arg(saved)),
                  QList<QStringList>{{QStringLiteral("1")}});
        const QList<QStringList> current =
            rows(QStringLiteral("SELECT [TVehi3-FLG], COUNT(*) FROM TVehi3Info WHERE [TVehi3-No] = %1 AND "
                                "[TVehi3-ActiveFLG] = 0 GROUP BY [TVehi3-FLG] ORDER BY [TVehi3-FLG]")
                     .arg(saved));
        for (const QStringList& kind : current) {
            EXPECT_EQ(kind[1], QStringLiteral("1")) << kind.join(u'|').toStdString();
        }
        if (s.vehicle != 2) {
            EXPECT_EQ(current.size(), 3);
        }
        if (s.vehicle == 0) {
            EXPECT_TRUE(results.contains(-100));  // the number could not be drawn
        }
        if (s.vehicle != 2) {
            EXPECT_TRUE(results.contains(111));  // no serial for a due date
        }
        fixture.close();
        reader_.close();
    }
}

// A new vehicle that cannot draw its number says why, in the voucher's words: another
// workstation's save did not end, or the link to the server was lost; nothing is written.
TEST_P(VehicleSave, ANumberThatCannotBeDrawnSaysWhyAsTheVoucherDoes) {
    FQV2XD112& form = edit(0, 1001);
    form.xFVehi(3)->setText(QStringLiteral("88"));
    const TableDump before = dump();
    struct Case {
        gv::db::DbError::Cause cause;
        long error;
    };
    for (const Case c : {Case{gv::db::DbError::Cause::Busy, gv::suite::DbAccess::kNumberingBusy},
                         Case{gv::db::DbError::Cause::Lost, gv::suite::DbAccess::kNumberingConnectionLost}}) {
        form.connection().setStatementProbe([&c](const QString& text, const gv::db::Parameters&) {
            if (text.contains(QStringLiteral("QVNumbering"))) {
                throw gv::db::DbError(c.cause, QStringLiteral("refused"), text);
            }
        });
        fixture.env.clearMessages();
        fixture.env.answer(Answer::Ok);
        form.xCmdBtn_Click(0);
        form.connection().setStatementProbe({});
        EXPECT_EQ(shown(), QStringLiteral("車両番号を採番できませんでした。\r\n") +
                               gv::suite::DbAccess::NumberingFailureText(c.error));
        EXPECT_EQ(form.vehiNo(), 0);
    }
    EXPECT_EQ(gv::db::testing::firstDifference(before, dump(), kSavedTables), QString());
}

TEST_P(VehicleSave, TwoWorkstationsTakeTurnsAndALostLockWritesNothing) {
    FQV2XD112& form = edit(1);
    // Workstation B: its own connection, another computer and operator.
    gv::db::Connection b;
    fixture.openDatabase(b);
    gv::suite::DbAccess bAccess;
    bAccess.setLockComputer(QStringLiteral("WS-B"));
    bAccess.setLockID(9);
    QString message;
    EXPECT_EQ(bAccess.LockRow(b, u"TVehiInfo", 1, u"WS-B", u"b", u"9", message), 100);
    form.xFVehi(64)->setText(QStringLiteral("Aの変更"));
    form.xCmdBtn_Click(0);
    ASSERT_EQ(form.xCmdBtn(0)->Caption(), kViewing) << shown().toStdString();
    EXPECT_EQ(bAccess.LockRow(b, u"TVehiInfo", 1, u"WS-B", u"b", u"9", message), 0);
    EXPECT_EQ(gv::vb::cstr(bAccess.ReadRow(b, u"TVehiInfo", u"TVehi-Memo1", u"[TVehi-No]=1")),
              QStringLiteral("Aの変更"));
    ASSERT_EQ(bAccess.UnlockRow(b, u"TVehiInfo", 1), 0);

    // A edits again; B's lock row takes the place of A's.
    form.xCmdBtn_Click(0);
    ASSERT_EQ(form.xCmdBtn(0)->Caption(), kEditing);
    fixture.execute(QStringLiteral("UPDATE QVLock SET Computer = 'WS-B', LoginName = 'yamada'"));
    form.xFVehi(64)->setText(QStringLiteral("上書き"));
    const TableDump before = dump();
    fixture.env.answer(Answer::Ok);
    form.xCmdBtn_Click(0);
    ASSERT_EQ(fixture.env.messages().size(), 1) << shown().toStdString();
    EXPECT_TRUE(shown().contains(QStringLiteral("WS-B"))) << shown().toStdString();
    EXPECT_TRUE(shown().contains(QStringLiteral("yamada")));
    EXPECT_EQ(form.xCmdBtn(0)->Caption(), kEditing);
    EXPECT_EQ(gv::db::testing::firstDifference(before, dump(), kSavedTables), QString());

    // The lock row gone altogether: the person is told the lock was released.
    fixture.execute(QStringLiteral("DELETE FROM QVLock"));
    fixture.env.clearMessages();
    fixture.env.answer(Answer::Ok);
    form.xCmdBtn_Click(0);
    EXPECT_EQ(shown(), QStringLiteral("編集ロックが解除されています。もう一度編集からやり直してください。"));
    EXPECT_EQ(form.xCmdBtn(0)->Caption(), kEditing);
    EXPECT_EQ(gv::vb::cstr(bAccess.ReadRow(b, u"TVehiInfo", u"TVehi-Memo1", u"[TVehi-No]=1")),
              QStringLiteral("Aの変更"));
}

// Two windows of this program on one vehicle: the second cannot start editing while the first
// holds the vehicle, the first's save is whole, and once it let the lock go the second edits.
TEST_P(VehicleSave, TwoWindowsOfThisProgramNeverCorrectOneVehicleAtOnce) {
    FQV2XD112& first = edit(1);
    CQV2XD112 secondEntry;
    secondEntry.setID(1);
    secondEntry.setBCODE(5);
    secondEntry.setShowMode(1);
    secondEntry.setVehiNo(1);
    ASSERT_TRUE(secondEntry.ShowForm());
    fixture.env.advance(600);
    FQV2XD112& second = *secondEntry.form();
    ASSERT_NE(&first, &second);

    fixture.env.clearMessages();
    fixture.env.answer(Answer::Ok);
    second.xCmdBtn_Click(0);
    EXPECT_EQ(second.xCmdBtn(0)->Caption(), kViewing);
    ASSERT_EQ(fixture.env.messages().size(), 1) << shown().toStdString();
    EXPECT_TRUE(shown().contains(QStringLiteral("他のユーザーが使用中です"))) << shown().toStdString();

    fixture.env.clearMessages();
    first.xFVehi(64)->setText(QStringLiteral("一つ目の窓"));
    first.xCmdBtn_Click(0);
    ASSERT_EQ(first.xCmdBtn(0)->Caption(), kViewing) << shown().toStdString();
    EXPECT_TRUE(fixture.env.messages().isEmpty()) << shown().toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM QVLock")), QList<QStringList>{{QStringLiteral("0")}});

    second.xCmdBtn_Click(0);
    ASSERT_EQ(second.xCmdBtn(0)->Caption(), kEditing) << shown().toStdString();
    EXPECT_EQ(second.xFVehi(64)->Text(), QStringLiteral("一つ目の窓"));
    second.xFVehi(64)->setText(QStringLiteral("二つ目の窓"));
    second.xCmdBtn_Click(0);
    EXPECT_EQ(second.xCmdBtn(0)->Caption(), kViewing) << shown().toStdString();
    EXPECT_TRUE(fixture.env.messages().isEmpty()) << shown().toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT [TVehi-Memo1] FROM TVehiInfo WHERE [TVehi-No] = 1")),
              QList<QStringList>{{QStringLiteral("二つ目の窓")}});
    second.xCmdBtn(0)->setCaption(QStringLiteral("参照"));
    second.unload();
}

TEST_P(VehicleSave, HostileTextsSaveAndReadBackUnchanged) {
    const QByteArray login = qgetenv("USER");
    qputenv("USER", "o'neil");
    const auto restore = qScopeGuard([&login] { qputenv("USER", login); });
    const QString full100 = QString(100, QChar(u'髙'));  // 200 bytes: the memo's whole width
    const struct {
        int field;
        QString text;
    } texts[] = {
        {35, QStringLiteral("O'Brien ＇”’“")},
        {37, QStringLiteral("①㈱髙﨑")},
        {39, QStringLiteral("ｶﾀｶﾅ ﾃﾞｽ")},
        {64, full100},
        {65, QStringLiteral("a'; DROP TABLE TVehiInfo; --")},
        {2, QStringLiteral("ｱ")},
    };
    FQV2XD112& form = edit(4);
    for (const int i : {0, 1, 2, 3}) {
        form.xFVehi(i)->setEnabled(true);
    }
    for (const auto& t : texts) {
        form.xFVehi(t.field)->setText(t.text);
    }
    // Typing a due date makes the history write the login name too.
    typeDate(form, 9, 10, kReiwa, 9, 6, 30);
    form.xCmdBtn_Click(0);
    ASSERT_EQ(form.xCmdBtn(0)->Caption(), kViewing) << shown().toStdString();
    for (const auto& t : texts) {
        SCOPED_TRACE(t.field);
        EXPECT_EQ(form.xFVehi(t.field)->Text(), t.text);
    }
    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT [TVehi3-UpUser] FROM TVehi3Info WHERE [TVehi3-No] = 4 AND [TVehi3-FLG] = 2")),
              QList<QStringList>{{QStringLiteral("o'neil")}});
    EXPECT_EQ(rows(QStringLiteral("SELECT [TVehi-UpUser] FROM TVehiInfo WHERE [TVehi-No] = 4")),
              QList<QStringList>{{QStringLiteral("o'neil")}});
}

}  // namespace
}  // namespace garavio::vehicle_info
