/*
 * Builds large databases by adding rows to a freshly made sample database, with INSERT ... SELECT
 * statements that generate whole tables at a time. numbered gives a statement the numbers 1 to
 * count with two hash values, and runGenerating fills in the day before sending it. Customers and
 * vehicles are computed outright, while copyRows multiplies sample vouchers, credit rows and
 * estimates under new numbers. Records are linked by arithmetic on i, so the statements of one run
 * must agree on counts and first numbers. createDatabase makes the sample first, because the
 * copies read its rows, then runs the chosen generator in one transaction.
 */
#include "schema/generated_database.h"

#include "schema/sample_database.h"

#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_literal.h"
#include "platform/values/clock.h"

#include <QFile>

#include <functional>

using namespace Qt::StringLiterals;

namespace gv::schema {

namespace {

// The numbers 1..count with a pseudo-random value h of each (a multiplicative hash of the number
// and the seed), so the rows follow from the count and the seed alone.
QString numbered(int count, std::uint32_t seed) {
    // The recursion begins with 1 unconditionally, so a count of 0 still yields one row. h lies in
    // 0 to 613566756 and h2 in 0 to 1000002. With seed 20241, number 1 gets h = 2654456002 / 7 =
    // 379208000 and h2 = 160328982 % 1000003 = 328502. The product with i stays within 64 bits for
    // any int count. SQL's modulo sign needs the space after it, because QString::arg takes a %
    // followed directly by a digit as a place marker.
    return QStringLiteral(
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1), "
               "g(i, h, h2) AS (SELECT i, ((i * 2654435761 + %2) % 4294967296) / 7, "
               "((i * 40503 + %2 * 7919) % 1000003) FROM n) ")
        .arg(count)
        .arg(seed);
}

// Runs generating statements with the suite's today in place of {today}: the dates count from
// it, which a test may hold still, not from the machine's.
void runGenerating(db::Connection& connection, const QString& statements) {
    const QString today = Clock::now().date().toString(Qt::ISODate);
    // replace changes the string it is called on, so it works on a copy of the const text.
    // Statements without {today} pass through unchanged.
    connection.executeNative(QString(statements).replace(QStringLiteral("{today}"), today));
}

// The customer of generated vehicle i when `customers` customers share the vehicles in turn.
QString customerOf(int customers) {
    // With 20000 customers, vehicle 20000 gets 20000 and vehicle 20001 starts again at 1. The
    // count must be at least 1, since SQLite answers NULL for a modulo by 0.
    return QStringLiteral("((i - 1) % ") + QString::number(customers) + QStringLiteral(" + 1)");
}

// Each statement recomputes h and h2 from i and the seed, so a vehicle has the same values in all
// of them. That is how the interval in TVehiInfo equals the one in its TVehi3Info check row: both
// pick 3, 6 or 12 by h2 % 3, and vehicle 1 of seed 20241 (h2 = 328502, remainder 2) has 12 in
// both.
void generateCustomersAndVehicles(db::Connection& connection, int vehicles, int customers,
                                  std::uint32_t seed) {
    const auto run = [&connection](const QString& statements) { runGenerating(connection, statements); };
    // A WITH clause lasts for one statement, so each vehicle statement has to carry this prefix
    // again.
    const QString rows = numbered(vehicles, seed);
    const QString first = QString::number(kGeneratedFirstNumber);
    // SQL text such as 100000 + ((i - 1) % 20000 + 1). It is inserted through the two-argument
    // arg, which fills both markers in one pass and does not scan the inserted text.
    const QString customer = first + QStringLiteral(" + ") + customerOf(customers);
    // Customers: most take mail; a few are ranked.
    run(numbered(customers, seed) +
        QStringLiteral(
            "INSERT INTO TUserInfo ([TUser-No], [TUser-Name1], [TUser-Kana], [TUser-KeishouNM], "
            "[TUser-Post], "
            "[TUser-Adr1], [TUser-Adr2], [TUser-TEL1], [TUser-SeikyuNo], [TUser-SimeBi], [TUser-SyoHasu], "
            "[TUser-KeyCD1], [TUser-RANK], [TUser-RANKNM], [TUser-RANKCOLOR], [TUser-DM], [TUser-Tanto1], "
            "[TUser-AdDate], [TUser-DlDate]) "
            "SELECT %1 + i, '生成 顧客' || i, 'ｾｲｾｲ ｺｷｬｸ' || i, '様', '140-' || substr('0000' || (h % "
            "10000), -4, 4), "
            "'東京都品川区東品川', (h % 9 + 1) || '-' || (h2 % 30 + 1), '03-' || substr('00000000' || (h % "
            "100000000), -8, 8), "
            "%1 + i, 31, h % 4, h % 3, h % 3, CASE h % 3 WHEN 1 THEN 'Ａ' WHEN 2 THEN 'Ｂ' END, "
            "CASE h % 3 WHEN 1 THEN 8454143 WHEN 2 THEN 16777088 ELSE 0 END, CASE WHEN h2 % 10 < 8 THEN 1 "
            "ELSE 0 END, h % 3 + 1, datetime('{today}', '-5 years'), 0 FROM g")
            .arg(first));
    // Vehicles: each its customer's; intervals 3, 6 and 12 months; weight, fuel and cost codes of
    // the sample's statutory tables.
    run(rows +
        QStringLiteral(
            "INSERT INTO TVehiInfo ([TVehi-No], BranchCD, [TVehi-Tokuisaki], [TVehi-SeikyuNo], "
            "[TVehi-PlateRiku], "
            "[TVehi-PlateBunrui], [TVehi-PlateKana], [TVehi-PlateNo], [TVehi-ShataiNo], [TVehi-Katasiki], "
            "[TVehi-Shamei], [TVehi-AishouMkCd], [TVehi-Aishou], [TVehi-Shubetu], [TVehi-Youto], "
            "[TVehi-JikaKubun], "
            "[TVehi-SouJuryo1], [TVehi-Nenryo], [TVehi-ShodoNen], [TVehi-ShodoTuki], [TVehi-YukoNen], "
            "[TVehi-1stYukoNen], [TVehi-TenMonth], [TVehi-JuryoZei], [TVehi-JuryoZeiCD], [TVehi-Jibaiseki], "
            "[TVehi-JibaisekiCD], [TVehi-JibaiBCD], [TVehi-InsiDai], [TVehi-InsiDaiMode], [TVehi-DaikoRyo], "
            "[TVehi-DaikoRyoMode], [TVehi-RyokinCL], [TVehi-DM], [TVehi-adDate], [TVehi-AdUser], "
            "[TVehi-DlDate]) "
            "SELECT %1 + i, 1 + h % 2, %2, %2, 301 + h % 2, CAST(300 + h % 300 AS TEXT), "
            "substr('あいうえかきくけこさしすせそたちつてとなにぬねの', 1 + h % 24, 1), substr('0000' || (h2 "
            "% 10000), -4, 4), "
            "'GEN-' || substr('0000000' || i, -7, 7), 'DAA-GEN' || (h % 50), 1, 1, 101, "
            "CASE WHEN h % 5 = 0 THEN 1 ELSE 3 END, 1 + h % 2, 1, 800 + h % 2200, 1 + h % 2, 2005 + h % 19, "
            "1 + h % 12, 2, 3, CASE h2 % 3 WHEN 0 THEN 3 WHEN 1 THEN 6 ELSE 12 END, "
            "CASE WHEN h % 5 = 0 THEN 6600 ELSE 24600 END, CASE WHEN h % 5 = 0 THEN 401 ELSE 103 END, "
            "CASE WHEN h % 5 = 0 THEN 17540 ELSE 17650 END, CASE WHEN h % 5 = 0 THEN 8 ELSE 1 END, 1, 1700, "
            "h % 2, 11000, h % 2, h % 2, CASE WHEN h2 % 10 < 9 THEN 1 ELSE 0 END, "
            "datetime('{today}', '-5 years'), 'generated', 0 FROM g")
            .arg(first, customer));
    // Current due dates over three years from a year ago: inspection, and the periodic check on
    // the same day a whole number of intervals before or after.
    run(rows + QStringLiteral(
                   "INSERT INTO TVehi3Info ([TVehi3-No], [TVehi3-FLG], [TVehi3-FLGNo], [TVehi3-FLGDitail], "
                   "[TVehi3-FLGName], [TVehi3-ActiveFLG], [TVehi3-MankiBi], [TVehi3-AdUser]) "
                   "SELECT %1 + i, 1, 1, 0, '車検満期日', 0, "
                   "datetime('{today}', '-1 years', '+' || (h % 1096) || ' days'), "
                   "'generated' FROM g "
                   "UNION ALL SELECT %1 + i, 3, 1, CASE h2 % 3 WHEN 0 THEN 3 WHEN 1 THEN 6 ELSE 12 END, "
                   "'点検満期日', 0, "
                   "datetime('{today}', '-1 years', '+' || ((h + h2) % 1096) || ' days'), "
                   "'generated' FROM g")
                   .arg(first));
    // Previous works: two of every three vehicles have a voucher of a work class (inspection,
    // general, check or one of the others of list 1002) from the last two years.
    run(rows +
        QStringLiteral(
            "INSERT INTO TDenBaseInfo ([TDenBase-No], [TDenBase-Type], [TDenBase-TokuNo], "
            "[TDenBase-SeikyuNo], "
            "[TDenBase-VehiNo], [TDenBase-IriDT], [TDenBase-UriDT], [TDenBase-Km], [TDenBase-JGrpCD], "
            "[TDenBase-JGrpNM], [TDenBase-JGrpClass]) "
            "SELECT %1 * 10 + i, 4, %2, %2, %1 + i, "
            "datetime('{today}', '-' || (h % 730 + 1) || ' days'), "
            "datetime('{today}', '-' || (h % 730 + 1) || ' days'), "
            "1000 + h2 % 150000, 1 + h % 4, "
            "CASE h % 6 WHEN 0 THEN '車検' WHEN 1 THEN '一般整備' WHEN 2 THEN '点検' WHEN 3 THEN '一般整備' "
            "WHEN 4 THEN 'オイル交換' ELSE '車検' END, "
            "CASE h % 6 WHEN 0 THEN 1 WHEN 1 THEN 2 WHEN 2 THEN 4 WHEN 3 THEN 2 WHEN 4 THEN 50 ELSE 1 END "
            "FROM g WHERE i % 3 <> 0")
            .arg(first, customer));
    // Numbering continues after the generated rows: 100000 vehicles raise LastNo to 200000. The
    // condition on LastNo keeps a counter that is already higher from going back.
    connection.executeNative(QStringLiteral("UPDATE QVNumbering SET LastNo = %1 WHERE TableName = "
                                            "'TVehiInfo' AND LastNo < %1")
                                 .arg(kGeneratedFirstNumber + vehicles));
    connection.executeNative(QStringLiteral("UPDATE QVNumbering SET LastNo = %1 WHERE TableName = "
                                            "'TUserInfo' AND LastNo < %1")
                                 .arg(kGeneratedFirstNumber + customers));
    // The vouchers above are 1000000 + i for each i not divisible by 3, so this bound may itself
    // be unused: 30000 vehicles end at voucher 1029999 and set 1030000. Up to a million vehicles
    // they stay below the history's vouchers, which start at 2000001.
    connection.executeNative(
        QStringLiteral("UPDATE QVNumbering SET LastNo = %1 WHERE TableName = 'TDenBaseInfo' AND LastNo < %1")
            .arg(qint64(kGeneratedFirstNumber) * 10 + vehicles));
}

}  // namespace

void generateSuiteRows(db::Connection& connection, int vehicles, std::uint32_t seed) {
    // With as many customers as vehicles, customerOf gives i itself, so each vehicle has a
    // customer of its own.
    generateCustomersAndVehicles(connection, vehicles, vehicles, seed);
}

namespace {

// The columns of a table, bracketed, in their order.
QStringList columnsOf(db::Connection& connection, const QString& table) {
    QStringList columns;
    db::Recordset rs;
    rs.open(QStringLiteral("PRAGMA table_info(%1)").arg(db::sql::bracketName(table)), connection);
    for (; !rs.eof(); rs.moveNext()) {
        columns.append(db::sql::bracketName(rs.value(1).toString()));
    }
    return columns;
}

// A record's rows in one table of its family: the table, the column holding the record's number,
// the sample record copied, and the columns given other values (expressions of the generated
// number i and its hashes h and h2) beside the number.
struct CopiedRows {
    // A plain pointer that copyRows reads later, so the text must outlive the list; the callers
    // pass literals.
    const char* table;
    const char* key;
    int sample;
    // The expressions are evaluated beside the sample row under the alias t, so they can read its
    // columns too. A name that matches no column is ignored without an error.
    QList<QPair<QString, QString>> values;
};

// Copies the sample record's rows of each table once for every generated number, under the
// number `first` + i.
void copyRows(db::Connection& connection, const QString& numbers, qint64 first,
              const QList<CopiedRows>& tables) {
    // Columns come from the database itself, so those not named in values are copied as they
    // stand. Three sample rows and a count of 1000 give 3000 rows; a sample record without rows in
    // a table gives none, and no error.
    for (const CopiedRows& copied : tables) {
        const QString table = QString::fromLatin1(copied.table);
        const QString key = db::sql::bracketName(QString::fromLatin1(copied.key));
        QStringList values;
        const QStringList columns = columnsOf(connection, table);
        for (const QString& column : columns) {
            QString value = QStringLiteral("t.") + column;
            // Both names are bracketed and compared without regard to case, as SQLite treats
            // column names.
            if (column.compare(key, Qt::CaseInsensitive) == 0) {
                value = QStringLiteral("%1 + i").arg(first);
            }
            // Runs after the key's replacement, so an entry naming the key column would win over
            // first + i.
            for (const auto& [name, expression] : copied.values) {
                if (db::sql::bracketName(name).compare(column, Qt::CaseInsensitive) == 0) {
                    value = expression;
                }
            }
            values.append(value);
        }
        // The arg calls apply to the literal alone, not to numbers. The second arg scans text the
        // first has already filled in, so a modulo sign in an expression must keep its space or it
        // could be taken for a marker.
        runGenerating(connection,
                      numbers + QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM (SELECT * FROM %1 "
                                               "WHERE %4 = %5) AS t CROSS JOIN g")
                                    .arg(table, columns.join(QStringLiteral(", ")),
                                         values.join(QStringLiteral(", ")), key)
                                    .arg(copied.sample));
    }
}

}  // namespace

QStringList historyTables() {
    // Wider than what generateHistoryRows fills: TBalance, TDepoInfo and TJrnlBase, for example,
    // get no rows from it. Each table it inserts into is listed, so a table added there belongs
    // here as well.
    return {u"TDenBaseInfo"_s,
            u"TDenBaseSInfo"_s,
            u"TDenDetInfo"_s,
            u"TDenHiyoInfo"_s,
            u"TDenSumInfo"_s,
            u"TDenPlus1"_s,
            u"TDenPlus2"_s,
            u"TDenPlus3"_s,
            u"TDenSample"_s,
            u"TDepoInfo"_s,
            u"TBalance"_s,
            u"TJrnlBase"_s,
            u"TDenAfterInfo"_s,
            u"TDenEmploInfo"_s,
            u"TUser2Info"_s,
            u"TCreditInfo"_s,
            u"TLedger"_s,
            u"TPMngJrnl"_s,
            u"TVehiInfo"_s,
            u"TVehi3Info"_s,
            u"TUserInfo"_s,
            u"TVSEstOrderInfo"_s,
            u"TVSEstOrderPayment"_s,
            u"TVSEstOrderAgency"_s,
            u"TVSEstOrderLitigation"_s,
            u"TVSEstOrderKeepDoc"_s,
            u"TVSEstOrderAttachItem"_s,
            u"TVSEstOrderInVehi"_s,
            u"TVSEstOrderGenka"_s,
            u"TVSVehiInfo"_s,
            u"TVSVehi2Info"_s,
            u"TVSHaiVehiInfo"_s,
            u"TVSVehi2Sobi"_s};
}

// The vehicles, customers and vouchers counts must be at least 1, since they serve as divisors.
// Superseded due dates carry TVehi3-ActiveFLG 1 where the current ones have 0; a row with years =
// 2 goes back two or three years by h % 2, then forward by up to 364 days.
void generateHistoryRows(db::Connection& connection, const HistorySize& size, std::uint32_t seed) {
    generateCustomersAndVehicles(connection, size.vehicles, size.customers, seed);
    const auto run = [&connection](const QString& statements) { runGenerating(connection, statements); };
    const QString first = QString::number(kGeneratedFirstNumber);
    // Due-date history: each vehicle's two earlier inspections and periodic checks, superseded.
    run(numbered(size.vehicles, seed) +
        QStringLiteral(
            "INSERT INTO TVehi3Info ([TVehi3-No], [TVehi3-FLG], [TVehi3-FLGNo], [TVehi3-FLGDitail], "
            "[TVehi3-FLGName], [TVehi3-ActiveFLG], [TVehi3-MankiBi], [TVehi3-AdUser]) "
            "SELECT %1 + i, f.flg, 1, 0, f.name, 1, "
            "datetime('{today}', '-' || (f.years + h % 2) || ' years', '+' || (h % 365) || ' days'), "
            "'generated' FROM g CROSS JOIN (SELECT 1 AS flg, '車検満期日' AS name, 2 AS years "
            "UNION ALL SELECT 1, '車検満期日', 4 UNION ALL SELECT 3, '点検満期日', 1 "
            "UNION ALL SELECT 3, '点検満期日', 2) AS f")
            .arg(first));
    // Vouchers of the vehicles in turn over ten years, numbered from kHistoryFirstVoucher + 1,
    // each with the lines, class sums, costs, mechanics, ledger row and parts journal of the
    // sample's sale 102, the reservation supplement of its voucher 303 and the pending work of
    // its voucher 110.
    const QString vehicles = QString::number(size.vehicles);
    // With 30000 vehicles, voucher 30001 returns to vehicle 100001.
    const QString vehicle = first + QStringLiteral(" + ((i - 1) % ") + vehicles + QStringLiteral(" + 1)");
    // Taking the modulo by vehicles first makes this the customer that customerOf gave the same
    // vehicle. With 30000 vehicles and 20000 customers, voucher 30001 has vehicle 1 and 30000 %
    // 30000 % 20000 + 1 = customer 1; a modulo by customers alone would give 10001.
    const QString customer = first + QStringLiteral(" + ((i - 1) % ") + vehicles + QStringLiteral(" % ") +
                             QString::number(size.customers) + QStringLiteral(" + 1)");
    // Integer division spreads the vouchers evenly and keeps dates in number order. Of 100000
    // vouchers, number 1 lies 3650 days back, number 50000 lies 1825 days back and the last falls
    // on today.
    const QString day =
        QStringLiteral("datetime('{today}', '-' || (3650 - i * 3650 / %1) || ' days')").arg(size.vouchers);
    // Whichever sample a row comes from, its key becomes 2000000 + i, and that joins the tables of
    // one voucher. An empty value list copies the rows unchanged apart from that number.
    copyRows(
        connection, numbered(size.vouchers, seed), kHistoryFirstVoucher,
        {
            {"TDenBaseInfo",
             "TDenBase-No",
             102,
             {{u"TDenBase-VehiNo"_s, vehicle},
              {u"TDenBase-TokuNo"_s, customer},
              {u"TDenBase-SeikyuNo"_s, customer},
              {u"TDenBase-IriDT"_s, day},
              {u"TDenBase-UriDT"_s, day},
              {u"TDenBase-DeDT"_s, day}}},
            {"TDenDetInfo", "TDenDet-No", 102, {{u"TDenDet-UriageDT"_s, day}}},
            {"TDenSumInfo", "TDenSum-No", 102, {}},
            {"TDenHiyoInfo", "TDenHiyo-No", 102, {}},
            {"TDenEmploInfo", "TDenEmplo-No", 102, {}},
            {"TDenPlus1", "TDenPlus-DenNo", 303, {}},
            {"TDenPlus2", "TDenPlus-DenNo", 303, {}},
            {"TDenPlus3", "TDenPlus-DenNo", 303, {}},
            {"TDenAfterInfo",
             "TDenAfter-No",
             110,
             {{u"TDenAfter-VehiNo"_s, vehicle}, {u"TDenAfter-TokuNo"_s, customer}}},
            {"TLedger", "TLedger-DenNo", 102, {{u"TLedger-TokuNo"_s, customer}, {u"TLedger-Date"_s, day}}},
            {"TPMngJrnl",
             "TPMngJrnl-DenNo",
             102,
             {{u"TPMngJrnl-VehiNo"_s, vehicle}, {u"TPMngJrnl-Date"_s, day}}},
        });
    // Every customer's credit rows as customer 1001's.
    copyRows(connection, numbered(size.customers, seed), kGeneratedFirstNumber,
             {{"TCreditInfo", "TCredit-TokuNo", 1001, {}}});
    // Estimates as the sample's order 2, each with its child rows, its vehicles and its own stock
    // vehicle, for the generated customers in turn.
    const QString stock = QStringLiteral("CASE WHEN t.[TVSE-StockNo] <> 0 THEN %1 + i ELSE 0 END").arg(first);
    // The generated estimates go round the customers directly, not by way of a vehicle.
    const QString estimateCustomer =
        first + QStringLiteral(" + ((i - 1) % ") + QString::number(size.customers) + QStringLiteral(" + 1)");
    // Estimate 1 gets H000001, and a sample row with an empty id keeps it. Only the last six
    // digits are used, so ids would repeat from estimate 1000001 on.
    const QString vehicleId = QStringLiteral(
        "CASE WHEN t.[TVSE-VehiID] <> '' THEN 'H' || substr('000000' || i, -6, 6) ELSE t.[TVSE-VehiID] END");
    // The four tables below share these expressions, so an estimate's stock number and vehicle id
    // agree across them.
    const QList<QPair<QString, QString>> stockVehicle = {{u"TVSE-StockNo"_s, stock},
                                                         {u"TVSE-VehiID"_s, vehicleId}};
    QList<CopiedRows> estimate = {
        {"TVSEstOrderInfo", "TVSE-OrderNo", 2,
         stockVehicle + QList<QPair<QString, QString>>{{u"TVSE-TokuNo"_s, estimateCustomer}}},
        {"TVSVehiInfo", "TVSE-OrderNo", 2, stockVehicle},
        {"TVSVehi2Info", "TVSE-OrderNo", 2, stockVehicle},
        {"TVSHaiVehiInfo", "TVSE-OrderNo", 2, stockVehicle},
    };
    // Child rows need just the new order number, so their value lists are empty.
    for (const char* child :
         {"TVSEstOrderPayment", "TVSEstOrderAgency", "TVSEstOrderLitigation", "TVSEstOrderKeepDoc",
          "TVSEstOrderAttachItem", "TVSEstOrderInVehi", "TVSEstOrderGenka"}) {
        estimate.append({child, "TVSE-OrderNo", 2, {}});
    }
    copyRows(connection, numbered(size.estimates, seed), kGeneratedFirstNumber, estimate);
    // Raises the counter that generateCustomersAndVehicles has already set for its own, lower
    // voucher numbers.
    run(QStringLiteral("UPDATE QVNumbering SET LastNo = %1 WHERE TableName = 'TDenBaseInfo' AND LastNo < %1")
            .arg(kHistoryFirstVoucher + size.vouchers));
    run(QStringLiteral(
            "UPDATE QVNumbering SET LastNo = %1 WHERE TableName = 'TVSEstOrderInfo' AND LastNo < %1")
            .arg(kGeneratedFirstNumber + size.estimates));
}

namespace {

// Catches RunTimeError alone; other exceptions pass to the caller with the file left in place.
bool createDatabase(const QString& path, const std::function<void(db::Connection&)>& generate,
                    QString* error) {
    // A failure here returns with the reason already reported and removes nothing.
    if (!createSampleDatabase(path, error)) {
        return false;
    }
    try {
        db::Connection connection;
        connection.open(path);
        // A generator that throws leaves this scope before commit, so its rows are not committed.
        db::ScopedTransaction transaction(connection);
        generate(connection);
        transaction.commit();
        // Moves committed pages from the write-ahead log into the main file and empties the log,
        // so the database can be copied as one file. It has to follow the commit, as SQLite cannot
        // checkpoint inside a write transaction.
        connection.executeNative(u"PRAGMA wal_checkpoint(TRUNCATE)");
    } catch (const RunTimeError& e) {
        // The connection has already been destroyed when the handler runs. The log and its index
        // go too, or SQLite could pair them with a later file of this name.
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-wal"));
        QFile::remove(path + QStringLiteral("-shm"));
        if (error != nullptr) {
            *error = QString::fromUtf8(e.what());
        }
        return false;
    }
    return true;
}

}  // namespace

bool createGeneratedDatabase(const QString& path, int vehicles, std::uint32_t seed, QString* error) {
    // The lambda may capture by reference because createDatabase calls it before returning.
    return createDatabase(
        path, [&](db::Connection& connection) { generateSuiteRows(connection, vehicles, seed); }, error);
}

bool createHistoryDatabase(const QString& path, const HistorySize& size, std::uint32_t seed, QString* error) {
    return createDatabase(
        path, [&](db::Connection& connection) { generateHistoryRows(connection, size, seed); }, error);
}

}  // namespace gv::schema
