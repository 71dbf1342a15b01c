// The record class and the database access object as the estimate's dialogs call them, on the
// sample suite database: a whole vehicle row copied into the trade-in record by field names,
// bindings by names in another letter case, the field definitions that limit text fields, and
// the name, date and amount reads with and without a matching row.
#include <gtest/gtest.h>

#include <QStringList>

#include "platform/db/ado_type.h"
#include "platform/db/recordset.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/ui/testing/test_env.h"
#include "platform/values/vb.h"
#include "schema/testing/workstation.h"

namespace garavio::estimate {
namespace {

using gv::suite::clsCCOL;

class DialogRecords : public ::testing::Test {
  protected:
    void load(clsCCOL& record, const QString& sql) {
        gv::db::Recordset rs;
        rs.open(sql, workstation.db());
        ASSERT_TRUE(record.LoadRecord(rs));
        rs.close();
    }

    gv::ui::test::TestEnv env;
    gv::schema::testing::Workstation workstation;
    gv::suite::DbAccess access;
};

// The vehicle pick: every field of the picked vehicle that the trade-in record has, by name.
TEST_F(DialogRecords, APickedVehicleIsCopiedIntoTheTradeInRecordFieldByFieldWithItsTypes) {
    clsCCOL vehicle;
    load(vehicle, QStringLiteral("SELECT TOP 1 * FROM TVehiInfo WHERE [TVehi-No]=1"));
    clsCCOL tradeIn;
    load(tradeIn, QStringLiteral("SELECT * FROM TVSVehiInfo WHERE [TVSE-OrderNo]=-1"));
    ASSERT_GT(vehicle.FieldCount(), 100);
    int copied = 0;
    for (long i = 1; i <= vehicle.FieldCount(); ++i) {
        QString name;
        QString text;
        ASSERT_TRUE(vehicle.FieldAt(i, name, text));
        if (tradeIn.Exists(name)) {
            EXPECT_TRUE(tradeIn.SetValue(name, vehicle.GetValue(name))) << name.toStdString();
            ++copied;
        }
    }
    QString name;
    QString text;
    EXPECT_FALSE(vehicle.FieldAt(vehicle.FieldCount() + 1, name, text));
    EXPECT_GT(copied, 100);
    struct Case {
        const char16_t* column;
        gv::vb::Kind kind;
        QString shown;
    };
    for (const Case& c : {Case{u"TVehi-Katasiki", gv::vb::Kind::String, QStringLiteral("DAA-ZVW30")},
                          Case{u"TVehi-Haikiryo", gv::vb::Kind::Single, QStringLiteral("1.79")},
                          Case{u"Tvehi-ActKm", gv::vb::Kind::Long, QStringLiteral("48200")},
                          Case{u"TVEHI-SHODONEN", gv::vb::Kind::Long, QStringLiteral("2016")}}) {
        SCOPED_TRACE(QString::fromUtf16(c.column).toStdString());
        const gv::Value value = tradeIn.GetValue(c.column);
        EXPECT_EQ(gv::vb::kindOf(value), c.kind);
        EXPECT_EQ(gv::vb::cstr(value), c.shown);
    }
    EXPECT_TRUE(gv::vb::isDate(tradeIn.GetValue(u"tvehi-addate")));
    EXPECT_FALSE(tradeIn.Exists(u"TVehi-No2"));
    EXPECT_FALSE(tradeIn.SetValue(u"TVehi-No2", gv::Value(1)));
    EXPECT_FALSE(tradeIn.GetValue(u"TVehi-No2").isValid()) << "Empty for a field it does not have";
}

// A customer number without a row still gives a record whose every field is empty.
TEST_F(DialogRecords, ACustomerWithoutARowGivesEmptyFields) {
    clsCCOL customer;
    load(customer, QStringLiteral("SELECT TOP 1 * FROM TUserInfo WHERE [TUser-No]=999999"));
    ASSERT_TRUE(customer.Exists(u"TUser-Name1"));
    EXPECT_EQ(gv::vb::cstr(customer.GetValue(u"tuser-name1")), QString());
    EXPECT_EQ(gv::vb::cdbl(customer.GetValue(u"TUser-No")), 0);
}

// The text fields take a variable-length text column's size as their byte limit.
TEST_F(DialogRecords, FieldInfoGivesTheValueTextDefinedSizeAndTypeOfAColumn) {
    clsCCOL header;
    load(header, QStringLiteral("SELECT TOP 1 * FROM TVSEstOrderInfo WHERE [TVSE-OrderNo]=1"));
    struct Case {
        const char16_t* column;
        bool exists;
        int type;
        long size;  // -1: any
    };
    for (const Case& c : {Case{u"tvse-tusernm", true, int(gv::db::AdoType::VarWChar), 40},
                          Case{u"TVSE-Birthday", true, int(gv::db::AdoType::DBTimeStamp), -1},
                          Case{u"TVSE-NoSuchColumn", false, 0, -1}}) {
        SCOPED_TRACE(QString::fromUtf16(c.column).toStdString());
        QString value;
        long size = 0;
        QString type;
        ASSERT_EQ(header.FieldInfo(c.column, value, size, type), c.exists);
        if (!c.exists) {
            continue;
        }
        EXPECT_EQ(type, QString::number(c.type));
        if (c.size >= 0) {
            EXPECT_EQ(size, c.size);
        }
        EXPECT_EQ(value, gv::vb::isNull(header.GetValue(c.column))
                             ? QString()
                             : gv::suite::displayText(header.GetValue(c.column)));
    }
}

// The names behind codes, the current inspection row and the stock vehicle's expenses.
TEST_F(DialogRecords, ReadRowAnswersANameOrAnEmptyValueThatShowsAsNothing) {
    struct Case {
        const char16_t* table;
        const char16_t* column;
        QString condition;
        QString text;  // as a text field shows it
        double number;
    };
    const Case cases[] = {
        {u"TMaker", u"MakerName", QStringLiteral("[MakerCode]=1"), QStringLiteral("トヨタ"), 0},
        {u"TMaker", u"MakerName", QStringLiteral("[MakerCode]=999"), QString(), 0},
        // The pet name's condition begins with a blank.
        {u"TPetName", u"TPetNM-Name", QStringLiteral(" [TPetNM-Maker]=1 AND [TPetNM-Code]=101"),
         QStringLiteral("プリウス"), 0},
        {u"TRikuInfo", u"TRiku-Name", QStringLiteral("[TRiku-DlDate]=0 AND [TRiku-Code]=101"),
         QStringLiteral("札幌"), 0},
        {u"TRikuInfo", u"TRiku-Name", QStringLiteral("[TRiku-DlDate]=0 AND [TRiku-Code]=999"), QString(), 0},
        {u"TVSVehi2Info", u"TVSE-TotalGkin", QStringLiteral("[TVSE-StockNo]=999"), QString(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition.toStdString());
        const gv::Value value = access.ReadRow(workstation.db(), c.table, c.column, c.condition);
        EXPECT_EQ(gv::vb::cstr(value), c.text);
        if (c.text.isEmpty()) {
            EXPECT_TRUE(gv::vb::isNull(value) || gv::vb::isEmpty(value));
            EXPECT_EQ(gv::vb::cdbl(value), c.number);
            EXPECT_TRUE(gv::vb::isNoDate(value));
        }
    }
}

TEST_F(DialogRecords, ReadRowOfSeveralColumnsAnswersNullsWithoutARow) {
    const QStringList columns{QStringLiteral("TVehi3-MankiBi"), QStringLiteral("TVehi3-Cycle"),
                              QStringLiteral("TVehi3-Km")};
    const QString current = QStringLiteral("[TVehi3-FLG]=1 AND [TVehi3-ActiveFLG]=0 AND [TVehi3-No]=");
    const QList<gv::Value> found = access.ReadRow(workstation.db(), u"TVehi3Info", columns, current + u'1');
    ASSERT_EQ(found.size(), 3);
    EXPECT_TRUE(gv::vb::isDate(found[0]));
    const QList<gv::Value> none =
        access.ReadRow(workstation.db(), u"TVehi3Info", columns, current + QStringLiteral("999999"));
    ASSERT_EQ(none.size(), 3);
    for (const gv::Value& value : none) {
        EXPECT_TRUE(gv::vb::isNull(value));
    }
}

}  // namespace
}  // namespace garavio::estimate
