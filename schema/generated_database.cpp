#include "schema/generated_database.h"

#include "schema/sample_database.h"

#include "platform/db/db_error.h"
#include "platform/values/clock.h"

#include <QFile>

namespace gv::schema {

namespace {

// The numbers 1..count with a pseudo-random value h of each (a multiplicative hash of the number
// and the seed), so the rows follow from the count and the seed alone.
QString numbered(int count, std::uint32_t seed) {
    return QStringLiteral(
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1), "
               "g(i, h, h2) AS (SELECT i, ((i * 2654435761 + %2) % 4294967296) / 7, "
               "((i * 40503 + %2 * 7919) % 1000003) FROM n) ")
        .arg(count)
        .arg(seed);
}

}  // namespace

void generateSuiteRows(db::Connection& connection, int vehicles, std::uint32_t seed) {
    // The dates count from the suite's today, which a test may hold still, not the machine's.
    const QString today = Clock::now().date().toString(Qt::ISODate);
    const auto run = [&connection, &today](const QString& statements) {
        connection.executeNative(QString(statements).replace(QStringLiteral("{today}"), today));
    };
    const QString rows = numbered(vehicles, seed);
    const QString first = QString::number(kGeneratedFirstNumber);
    // Customers: most take mail; a few are ranked.
    run(rows +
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
            "SELECT %1 + i, 1 + h % 2, %1 + i, %1 + i, 301 + h % 2, CAST(300 + h % 300 AS TEXT), "
            "substr('あいうえかきくけこさしすせそたちつてとなにぬねの', 1 + h % 24, 1), substr('0000' || (h2 "
            "% 10000), -4, 4), "
            "'GEN-' || substr('0000000' || i, -7, 7), 'DAA-GEN' || (h % 50), 1, 1, 101, "
            "CASE WHEN h % 5 = 0 THEN 1 ELSE 3 END, 1 + h % 2, 1, 800 + h % 2200, 1 + h % 2, 2005 + h % 19, "
            "1 + h % 12, 2, 3, CASE h2 % 3 WHEN 0 THEN 3 WHEN 1 THEN 6 ELSE 12 END, "
            "CASE WHEN h % 5 = 0 THEN 6600 ELSE 24600 END, CASE WHEN h % 5 = 0 THEN 401 ELSE 103 END, "
            "CASE WHEN h % 5 = 0 THEN 17540 ELSE 17650 END, CASE WHEN h % 5 = 0 THEN 8 ELSE 1 END, 1, 1700, "
            "h % 2, 11000, h % 2, h % 2, CASE WHEN h2 % 10 < 9 THEN 1 ELSE 0 END, "
            "datetime('{today}', '-5 years'), 'generated', 0 FROM g")
            .arg(first));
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
            "SELECT %1 * 10 + i, 4, %1 + i, %1 + i, %1 + i, "
            "datetime('{today}', '-' || (h % 730 + 1) || ' days'), "
            "datetime('{today}', '-' || (h % 730 + 1) || ' days'), "
            "1000 + h2 % 150000, 1 + h % 4, "
            "CASE h % 6 WHEN 0 THEN '車検' WHEN 1 THEN '一般整備' WHEN 2 THEN '点検' WHEN 3 THEN '一般整備' "
            "WHEN 4 THEN 'オイル交換' ELSE '車検' END, "
            "CASE h % 6 WHEN 0 THEN 1 WHEN 1 THEN 2 WHEN 2 THEN 4 WHEN 3 THEN 2 WHEN 4 THEN 50 ELSE 1 END "
            "FROM g WHERE i % 3 <> 0")
            .arg(first));
    connection.executeNative(QStringLiteral("UPDATE QVNumbering SET LastNo = %1 WHERE TableName IN "
                                            "('TVehiInfo', 'TUserInfo') AND LastNo < %1")
                                 .arg(kGeneratedFirstNumber + vehicles));
    connection.executeNative(
        QStringLiteral("UPDATE QVNumbering SET LastNo = %1 WHERE TableName = 'TDenBaseInfo' AND LastNo < %1")
            .arg(qint64(kGeneratedFirstNumber) * 10 + vehicles));
}

bool createGeneratedDatabase(const QString& path, int vehicles, std::uint32_t seed, QString* error) {
    if (!createSampleDatabase(path, error)) {
        return false;
    }
    try {
        db::Connection connection;
        connection.open(path);
        db::ScopedTransaction transaction(connection);
        generateSuiteRows(connection, vehicles, seed);
        transaction.commit();
        connection.executeNative(u"PRAGMA wal_checkpoint(TRUNCATE)");
    } catch (const RunTimeError& e) {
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

}  // namespace gv::schema
