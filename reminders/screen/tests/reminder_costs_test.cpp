// The inspection list's costs of a row: the slots from the cost set and cost master, the
// statutory amounts the vehicle asks to have looked up, the weight-tax special measure, the
// other costs, the consumption tax and the total.
#include <gtest/gtest.h>

#include <QDate>

#include "foundation/cmankicalc.h"
#include "platform/db/recordset.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/testing/test_env.h"
#include "platform/values/vb.h"
#include "reminders/screen/fqv2xdp11_list.h"
#include "reminders/screen/fqv2xdp11_rows.h"
#include "schema/testing/workstation.h"
#include "vehicle_library/cqv2ccmnvehi.h"

namespace garavio::reminders {
namespace {

// One loaded inspection row (every column, placeholders at their constants) with the screen's
// cost set, cost master and vehicle library over the sample database.
struct CostRow {
    gv::ui::test::TestEnv env;
    gv::schema::testing::Workstation ws;
    // Row 0 holds the titles and row 1 the vehicle under test; the constructor adds the columns.
    gv::RowTable list{2, 0};
    gv::suite::SysHelper helper;
    CMankiCalc manki;
    CQV2CCMNVEHI library;
    gv::suite::clsCCOL costSet;
    gv::RowTable master{1, 0};
    // First the percentage taken off, then the weight tax left after it. A percentage of 0 means
    // no measure, and the tax passes through unchanged.
    std::array<std::int32_t, 2> measure = {0, 0};

    CostRow() {
        QList<ReminderColumn> columns;
        for (const ReminderColumn& c : reminderColumns()) {
            // lists is a set of bits, so a column shared by both kinds of list is taken here too.
            if (c.lists & InspectionList) {
                columns.append(c);
            }
        }
        list.setCols(int(columns.size()));
        for (int col = 0; col < columns.size(); ++col) {
            list.setColKey(col, columns[col].key);
            const QString item = columns[col].item;
            // An item beginning with a quoted blank or a 0 is a constant placeholder. The blank
            // sets just the text, the 0 sets text and data; other columns start empty until a test
            // fills them.
            if (item.startsWith(QStringLiteral("' '"))) {
                list.setText(1, col, QStringLiteral(" "));
            } else if (item.startsWith(u'0')) {
                list.setText(1, col, QStringLiteral("0"));
                list.setData(1, col, 0);
            }
        }
    }
    // The cost set and master as the screen reads them when it opens.
    void loadCosts() {
        // One recordset serves both queries, so it is closed before the second open.
        gv::db::Recordset rs;
        rs.open(u"SELECT TOP 1 * FROM THiyoCtlInfo WHERE [THiyoCtl-No]=3", ws.db());
        costSet.LoadRecord(rs);
        rs.close();
        // Soft-deleted costs are read as well, because the query has no condition on the deletion
        // date.
        rs.open(u"SELECT * FROM THiyoInfo ORDER BY [THiyo-Code]", ws.db());
        costSet.LoadRows(master, rs);
    }
    void set(const char* key, const QVariant& value) {
        const int col = list.ColIndex(QString::fromLatin1(key));
        // A fatal assertion leaves just this function. With a misspelt key the test is marked as
        // failed but goes on without the value.
        ASSERT_GE(col, 0) << key;
        list.setData(1, col, value);
        // The text is derived from the value as for a loaded row, so steps that read either one
        // find the same content.
        list.setText(1, col, gv::suite::displayText(value));
    }
    QString text(const char* key) const { return list.text(1, list.ColIndex(QString::fromLatin1(key))); }
    QVariant data(const char* key) const { return list.data(1, list.ColIndex(QString::fromLatin1(key))); }
    // The inspection row's cost steps in their order, for a due date in March 2026.
    void run() {
        // Read here and not in the constructor, so that a test can change the cost tables first
        // and have run() see the change.
        loadCosts();
        ReminderListBuild::Services services;
        services.helper = &helper;
        services.manki = &manki;
        services.vehicleLibrary = &library;
        services.costSet = &costSet;
        services.costMaster = &master;
        services.taxRate = gv::Currency::fromLong(10);
        services.connection = &ws.db();
        // Replaces the real rule for the special measure with the test's answer, so the tests
        // check how the result is applied to the row, not how it is worked out.
        services.specialMeasure = [this](const JyuryozeiTokureiInput& vehicle, gv::db::Connection*) {
            return measure[0] == 0 ? std::array<std::int32_t, 2>{0, vehicle.jyuryozei} : measure;
        };
        ReminderListBuild build(
            list, false, QDate(2026, 3, 1), QDate(2026, 3, 31), true, [] { return 999; }, services);
        const gv::OaDate due = gv::OaDate::fromDate(QDate(2026, 3, 20));
        // Comes first because the other costs are priced by the codes this step puts into the
        // slots.
        build.SetHiyoCodes(1);
        build.CalcStatutoryCosts(1, due);
        build.CalcOtherCosts(1);
        // Follows the statutory step, whose weight tax it reduces, and precedes the total, which
        // therefore counts the reduced amount.
        build.ApplyWeightTaxSpecialMeasure(1, due);
        build.SumRowCosts(1);
    }
    // A vehicle whose statutory amounts are all typed by hand.
    void typedVehicle() {
        set("TVehi-JuryoZeiCD", 0);
        set("TVehi-JuryoZei", 24600);
        set("TVehi-JibaisekiCD", 0);
        set("TVehi-Jibaiseki", 17650);
        set("TVehi-InsiDaiMode", 0);
        set("TVehi-InsiDai", 1800);
        set("TVehi-DaikoRyoMode", 0);
        set("TVehi-DaikoRyo", 12000);
        set("TVehi-RyokinCL", 2);
        set("TVehi-YukoNen", 2);
        set("SHODO", 201904);
        set("TUser-SyoHasu", 1);
    }
};

TEST(ReminderCosts, EachSlotTakesItsCodeAndTheMastersNameAndFlag) {
    CostRow row;
    // The sample's cost 10 is soft-deleted; code 11 has two rows.
    row.ws.execute(QStringLiteral(
        "UPDATE THiyoCtlInfo SET [THiyoCtl-Insi] = 5, [THiyoCtl-Etc1] = 10, [THiyoCtl-Etc2] = 11, "
        "[THiyoCtl-Etc3] = 12 WHERE [THiyoCtl-No] = 3;"
        "INSERT INTO THiyoInfo ([THiyo-Code], [THiyo-Name], [THiyo-Zei], [THiyo-DlDate]) VALUES "
        "(11, '洗車代', 1, 0), (11, '洗車代（旧）', 0, 0), (12, NULL, 1, 0)"));
    // The tables are changed before this point, since run() loads them.
    row.typedVehicle();
    row.run();
    struct Slot {
        const char* code;
        const char* name;
        int codeValue;
        const char* nameText;
        int flag;
    };
    // Code 10 keeps its name although it is soft-deleted, and for code 11 the first row wins. Code
    // 5 has no master row and code 12 has a null name, so both names are empty, yet 12 still
    // brings its flag 1. A slot with code 0 stays empty.
    const QList<Slot> slots8 = {
        {"JuryoZeiHiyoCD", "JuryoZeiHiyoNM", 1, "重量税", 0},
        {"JibaisekiHiyoCD", "JibaisekiHiyoNM", 2, "自賠責保険料", 0},
        {"InsiHiyoCD", "InsiHiyoNM", 5, "", 0},
        {"DaikoRyoHiyoCD", "DaikoRyoHiyoNM", 7, "車検代行料", 1},
        {"Etc1HiyoCD", "Etc1HiyoNM", 10, "引取費用", 1},
        {"Etc2HiyoCD", "Etc2HiyoNM", 11, "洗車代", 1},
        {"Etc3HiyoCD", "Etc3HiyoNM", 12, "", 1},
        {"Etc4HiyoCD", "Etc4HiyoNM", 0, "", 0},
    };
    for (const Slot& s : slots8) {
        EXPECT_EQ(row.text(s.code), QString::number(s.codeValue)) << s.code;
        // Compared as a 32-bit value, so the type stored in the cell is checked along with the
        // number.
        EXPECT_EQ(row.data(s.code), QVariant::fromValue(std::int32_t(s.codeValue))) << s.code;
        EXPECT_EQ(row.text(s.name), QString::fromUtf8(s.nameText)) << s.code;
        // The flag column's key follows from the name column's: JuryoZeiHiyoNM becomes
        // JuryoZeiHiyoZei.
        const QString flagKey =
            QString::fromLatin1(s.name).replace(QStringLiteral("NM"), QStringLiteral("Zei"));
        // Reads the data and not the text, because the text of this column carries marks such as
        // 課税 or 免税.
        const QVariant flag = row.list.data(1, row.list.ColIndex(flagKey));
        EXPECT_EQ(gv::vb::clng(flag), s.flag) << s.code;
    }
    // A found flag is a 16-bit value; a missing cost keeps the loaded 0.
    EXPECT_EQ(row.data("DaikoRyoHiyoZei").metaType(), QMetaType::fromType<qint16>());
    EXPECT_EQ(row.data("InsiHiyoZei"), QVariant(0));
}

TEST(ReminderCosts, TypedAmountsStayAndTheLookedUpOnesReplaceThem) {
    struct Case {
        const char* name;
        std::function<void(CostRow&)> vehicle;
        const char* key;
        QString amount;
        int boxes;
    };
    // A code or mode of 0 keeps the typed amount, and so does stamp duty mode 2. Mode 1 replaces
    // it: 1,800 becomes 1,700 for the stamp duty and 12,000 becomes 11,000 for the agency fee.
    const QList<Case> cases = {
        {"TypedWeightTax", [](CostRow&) {}, "TVehi-JuryoZei", QStringLiteral("24600"), 0},
        {"Premium24Months",
         [](CostRow& r) {
             r.set("TVehi-JibaisekiCD", 1);
             r.set("TVehi-JibaiBCD", 1);
         },
         "TVehi-Jibaiseki", QStringLiteral("17650"), 0},
        {"PremiumOfNoMonths",
         [](CostRow& r) {
             r.set("TVehi-JibaisekiCD", 1);
             r.set("TVehi-JibaiBCD", 1);
             // With no months to insure the premium is 0 without a message, unlike the next case,
             // where the lookup itself fails.
             r.set("TVehi-YukoNen", 0);
         },
         "TVehi-Jibaiseki", QStringLiteral("0"), 0},
        {"PremiumMissingFromTheTable",
         [](CostRow& r) {
             // A code without an entry in the premium table: the amount becomes 0 instead of
             // keeping the typed 17,650, and the user is told.
             r.set("TVehi-JibaisekiCD", 5);
             r.set("TVehi-JibaiBCD", 1);
         },
         "TVehi-Jibaiseki", QStringLiteral("0"), 1},
        {"StampDutyFromTheFees", [](CostRow& r) { r.set("TVehi-InsiDaiMode", 1); }, "TVehi-InsiDai",
         QStringLiteral("1700"), 0},
        {"StampDutyTyped", [](CostRow& r) { r.set("TVehi-InsiDaiMode", 2); }, "TVehi-InsiDai",
         QStringLiteral("1800"), 0},
        {"AgencyFeeFromTheFees", [](CostRow& r) { r.set("TVehi-DaikoRyoMode", 1); }, "TVehi-DaikoRyo",
         QStringLiteral("11000"), 0},
    };
    for (const Case& c : cases) {
        CostRow row;
        row.typedVehicle();
        // Runs after typedVehicle, so the case's values replace the typed defaults.
        c.vehicle(row);
        if (c.boxes != 0) {
            // The box opens inside run(), so its answer has to be waiting beforehand.
            row.env.answer(gv::ui::Answer::Ok);
        }
        row.run();
        EXPECT_EQ(row.text(c.key), c.amount) << c.name;
        // Fatal on purpose: the checks below index the first message, which must exist.
        ASSERT_EQ(row.env.messages().size(), c.boxes) << c.name;
        if (c.boxes == 1) {
            EXPECT_TRUE(
                row.env.messages()[0].text.startsWith(QStringLiteral("自賠責料金の取得に失敗しました。")));
            // The message ends with the lookup's keys. T is in months: the validity of 2 years
            // gives 24.
            EXPECT_TRUE(row.env.messages()[0].text.endsWith(QStringLiteral("JCD=5 BCD=1 T=24")))
                << row.env.messages()[0].text.toStdString();
        }
    }
}

TEST(ReminderCosts, AComputedWeightTaxIsTheStandardTaxForTheDueDate) {
    CostRow row;
    row.typedVehicle();  // 24,600 typed
    // A code other than 0 has the tax computed, so the 24,600 typed above must disappear.
    row.set("TVehi-JuryoZeiCD", 104);
    row.set("TVehi-JikaKubun", 1);
    row.set("TVehi-Shubetu", 3);
    row.set("TVehi-Youto", 1);
    // 1,900 kg counts as four half tonnes, so the expected tax is 4 x 4,100 x 2 years = 32,800.
    row.set("TVehi-SouJuryo1", 1900);
    row.set("TVehi-Nenryo", 1);
    row.run();
    // A private passenger car of up to 2 t first registered in April 2019, due in March 2026 (under
    // 13 years): two years at 4,100 yen per half tonne.
    EXPECT_EQ(row.text("TVehi-JuryoZei"), QStringLiteral("32800"));
}

TEST(ReminderCosts, TheSpecialMeasureMarksAndReducesTheWeightTax) {
    struct Case {
        const char* name;
        std::array<std::int32_t, 2> answer;
        QVariant shodo;
        const char* text;
        const char* mark;
        const char* amount;
    };
    // A quarter off 24,600 is 6,150, which leaves 18,450. The last case answers with a full
    // exemption, but without a first registration it is not applied: no mark appears and the tax
    // stays whole.
    const QList<Case> cases = {
        {"None", {0, 0}, 201904, " ", "", "24600"},
        {"Exempt", {100, 0}, 201904, "免税", "免税", "0"},
        {"Quarter", {25, 18450}, 201904, "25%軽減", "25%", "18450"},
        {"NoFirstRegistration", {100, 0}, 0, " ", "", "24600"},
    };
    for (const Case& c : cases) {
        CostRow row;
        row.typedVehicle();
        // Replaces the 201904 that typedVehicle has just set.
        row.set("SHODO", c.shodo);
        row.measure = c.answer;
        row.run();
        // The measure shows in three cells: its wording, a short mark in the weight tax's flag
        // column, and the amount. Without a measure the wording is a single blank and the mark is
        // empty.
        EXPECT_EQ(row.text("JryouKGNM"), QString::fromUtf8(c.text)) << c.name;
        EXPECT_EQ(row.text("JuryoZeiHiyoZei"), QString::fromUtf8(c.mark)) << c.name;
        EXPECT_EQ(row.text("TVehi-JuryoZei"), QString::fromUtf8(c.amount)) << c.name;
    }
}

TEST(ReminderCosts, TheTaxIsRoundedByTheCustomersCode) {
    struct Case {
        int rate;
        double taxable;
        std::int16_t code;
        double tax;
    };
    // Ten percent of 12,345 is 1,234.5. Code 3 cuts it to 1,234, codes 1 and 2 give 1,235, codes
    // 11 and 12 give the tens 1,230 and 1,240, and code 21 the hundreds, 1,200. Eight percent of
    // 1,001 is 80.08, which code 2 brings down to 80. A negative amount goes away from zero under
    // code 1, and code 0 gives no tax.
    const QList<Case> cases = {{10, 12345, 1, 1235},  {10, 12345, 2, 1235},   {10, 12345, 3, 1234},
                               {10, 12345, 11, 1230}, {10, 12345, 12, 1240},  {10, 12345, 21, 1200},
                               {10, 12345, 0, 0},     {10, -12345, 1, -1235}, {8, 1001, 2, 80}};
    for (const Case& c : cases) {
        EXPECT_EQ(reminderTax(gv::Currency::fromLong(c.rate), gv::Currency::fromDouble(c.taxable), c.code),
                  gv::Currency::fromDouble(c.tax))
            << c.rate << " " << c.taxable << " " << c.code;
    }
}

TEST(ReminderCosts, OtherCostsTaxAndTotal) {
    CostRow row;
    row.ws.execute(QStringLiteral(
        "UPDATE THiyoCtlInfo SET [THiyoCtl-DaikoRyo] = 0, [THiyoCtl-Etc1] = 9, [THiyoCtl-Etc2] = 8, "
        "[THiyoCtl-Etc3] = 0, [THiyoCtl-Etc4] = 0 "
        "WHERE [THiyoCtl-No] = 3;"
        "DELETE FROM THiyoPriceInfo WHERE [THiyoPrice-Code] IN (8, 9);"
        "INSERT INTO THiyoPriceInfo ([THiyoPrice-Code], [THiyoPrice-Class], [THiyoPrice-Value]) VALUES "
        "(9, 0, 900), (9, 2, 1000), (8, 0, 500)"));
    row.typedVehicle();
    row.run();
    // Cost 9 has prices for class 0 and class 2, and the vehicle's fee class, TVehi-RyokinCL, is
    // 2, so 1,000 is taken and not 900.
    EXPECT_EQ(row.text("Etc1HiyoGaku"), "1000");
    // Cost 8 has no price for class 2, so the price of class 0 serves instead.
    EXPECT_EQ(row.text("Etc2HiyoGaku"), "500");
    EXPECT_EQ(row.text("Etc3HiyoGaku"), "0");
    const QStringList marks = {row.text("Etc1HiyoZei"), row.text("Etc2HiyoZei"), row.text("Etc3HiyoZei"),
                               row.text("Etc4HiyoZei")};
    EXPECT_EQ(marks, QStringList({"課税", "", "", ""}));
    // The agency fee's slot has code 0 here, so the fee is not marked as taxable and stays out of
    // the tax, though its 12,000 still counts in the total.
    EXPECT_EQ(row.text("DaikoRyoHiyoZei"), "");
    // Ten percent of the 1,000 of cost 9 alone; the 500 of cost 8 is not taxable.
    EXPECT_EQ(row.text("HiyoTax"), "100");
    EXPECT_EQ(row.text("EtcHiyoZeiSum"), "1500");
    // The 1,600 is the other costs of 1,500 plus the tax of 100; the four statutory and agency
    // amounts follow.
    EXPECT_EQ(row.text("HiyoSum"), QString::number(1600 + 24600 + 17650 + 1800 + 12000));

    // A taxable weight tax that the special measure exempts: the tax keeps the unreduced amount,
    // the total counts it at 0.
    CostRow exempt;
    // Cost 1 is the weight tax's cost, so its flag makes that tax taxable. The agency fee keeps
    // its own slot and flag, which is why it joins the tax below.
    exempt.ws.execute(
        QStringLiteral("UPDATE THiyoInfo SET [THiyo-Zei] = 1 WHERE [THiyo-Code] = 1;"
                       "UPDATE THiyoCtlInfo SET [THiyoCtl-Etc1] = 0, [THiyoCtl-Etc2] = 0, [THiyoCtl-Etc3] = "
                       "0 WHERE [THiyoCtl-No] = 3"));
    exempt.typedVehicle();
    exempt.measure = {100, 0};
    exempt.run();
    // The exemption's mark takes the place of 課税 in this column, even though the cost is taxable.
    EXPECT_EQ(exempt.text("JuryoZeiHiyoZei"), "免税");
    // (24,600 + 12,000) / 10 = 3,660, the same as without the exemption.
    EXPECT_EQ(exempt.text("HiyoTax"), QString::number((24600 + 12000) / 10));
    EXPECT_EQ(exempt.text("HiyoSum"), QString::number(0 + 17650 + 1800 + 12000 + (24600 + 12000) / 10));
}

// A customer without a rounding setting (the schema's default 0, or none at all) is taxed with
// whole yen cut off: the row's costs hold their tax, never none.
TEST(ReminderCosts, ACustomerWithoutARoundingSettingIsTaxedWithWholeYenCutOff) {
    // A 0 and a missing value are different contents of the cell, and both must lead to the same
    // rounding.
    for (const QVariant& setting : {QVariant(0), QVariant()}) {
        SCOPED_TRACE(setting.toString().toStdString());
        CostRow row;
        row.ws.execute(QStringLiteral(
            "UPDATE THiyoCtlInfo SET [THiyoCtl-DaikoRyo] = 0, [THiyoCtl-Etc1] = 9, [THiyoCtl-Etc2] = 0, "
            "[THiyoCtl-Etc3] = 0, [THiyoCtl-Etc4] = 0 WHERE [THiyoCtl-No] = 3;"
            "DELETE FROM THiyoPriceInfo WHERE [THiyoPrice-Code] = 9;"
            "INSERT INTO THiyoPriceInfo ([THiyoPrice-Code], [THiyoPrice-Class], [THiyoPrice-Value]) VALUES "
            "(9, 2, 1009)"));
        row.typedVehicle();
        // Has to follow typedVehicle, which sets the rounding code to 1.
        row.set("TUser-SyoHasu", setting);
        row.run();
        EXPECT_EQ(row.text("Etc1HiyoZei"), "課税");
        // Ten percent of 1,009 is 100.9, so cutting gives 100 where rounding would give 101.
        // reminderTax returns 0 for code 0, so the row cannot simply pass the customer's 0 on to
        // it.
        EXPECT_EQ(row.text("HiyoTax"), "100");
        EXPECT_EQ(row.text("HiyoSum"), QString::number(1009 + 100 + 24600 + 17650 + 1800 + 12000));
    }
}

}  // namespace
}  // namespace garavio::reminders
