#include "outside/reminder_view.h"

#include <QStringList>

#include <utility>

#include "platform/db/connection.h"
#include "platform/suite/db_access.h"

namespace gv::outside {

namespace {

// Lists of TGuide naming the codes the view shows by name.
constexpr int kCustomerKeyTitles[] = {2001, 2002, 2003, 2004};
constexpr int kVehicleKeyTitles[] = {2011, 2012};
constexpr int kPriceClassTitle = 2021;
constexpr int kExhaustGasTitle = 1400;
constexpr int kHybridTitle = 2031;
constexpr int kFuelCostTitle = 2032;

// Voucher work classes (list 1002) of the intakes the view names, and the previous-work kinds.
constexpr int kInspectionClass = 1;
constexpr int kGeneralClass = 2;
constexpr int kCheckClass = 4;
constexpr int kPreviousWorkKinds[] = {1, 2, 6, 7, 11, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 99};

// One row per code of a TGuide list, so a join never doubles a vehicle.
QString guideList(int title) {
    return QStringLiteral(
               "(SELECT [TGuide-Code] AS Code, MAX([TGuide-Title]) AS Name FROM TGuide "
               "WHERE [TGuide-TitleNo] = %1 AND [TGuide-DlDate] = 0 GROUP BY [TGuide-Code])")
        .arg(title);
}

// The vehicle's current due date of one kind (TVehi3Info FLG 1 inspection, 3 periodic check), found
// by its number in the index, for the vehicles a list reads alone.
QString dueDate(int flag) {
    return QStringLiteral(
               "(SELECT MAX(due.[TVehi3-MankiBi]) FROM TVehi3Info AS due WHERE due.[TVehi3-No] = "
               "v.[TVehi-No] "
               "AND due.[TVehi3-FLG] = %1 AND due.[TVehi3-ActiveFLG] = 0)")
        .arg(flag);
}

constexpr int kInspectionDue = 1;
constexpr int kCheckDue = 3;

// Both due dates as one row (dd), for a server: the vehicle's due rows of both kinds found once by
// its number. A server runs a look-up of its own for each use of a due date, the check's twice where
// a list is chosen by its month; a year's due dates took a quarter longer so.
QString dueDatesApplied() {
    return QStringLiteral(
               "OUTER APPLY (SELECT MAX(CASE WHEN due.[TVehi3-FLG] = %1 THEN due.[TVehi3-MankiBi] END) AS "
               "Due%1, MAX(CASE WHEN due.[TVehi3-FLG] = %2 THEN due.[TVehi3-MankiBi] END) AS Due%2 FROM "
               "TVehi3Info AS due WHERE due.[TVehi3-No] = v.[TVehi-No] AND due.[TVehi3-FLG] IN (%1, %2) AND "
               "due.[TVehi3-ActiveFLG] = 0) AS dd ")
        .arg(kInspectionDue)
        .arg(kCheckDue);
}

QString two(int kind) {
    return QString::number(kind).rightJustified(2, u'0');
}

// The work classes whose newest work the view names: the intakes' and the previous-work kinds'.
QList<int> workClasses() {
    QList<int> classes{kInspectionClass, kGeneralClass, kCheckClass};
    for (int kind : kPreviousWorkKinds) {
        if (!classes.contains(kind)) {
            classes.append(kind);
        }
    }
    return classes;
}

QString workAlias(int workClass) {
    return QStringLiteral("pw%1").arg(workClass);
}

// The day of a work: its voucher's completion date, or where it has none (a sale entered as sold)
// its intake date, else its sale date.
QString workDay(const QString& voucher) {
    return QStringLiteral("COALESCE(%1.[TDenBase-DeDT], %1.[TDenBase-IriDT], %1.[TDenBase-UriDT])")
        .arg(voucher);
}

// How the view finds a previous work's voucher. SQLite searches each class's voucher once by the
// vehicle's number and reads it by its row number (joined). A server's planner hashes such a join
// over the whole voucher table for each class (a year's list took over 20 s on the history), and a
// look-up of its own for each value costs three searches a class; there the vehicle's works of
// every class are read once, by its number, each class's newest picked in the same order (applied).
enum class WorkForm { Joined, Applied };

// Whether voucher row `work` is of the vehicle numbered `vehicle`, a vehicle's number (above 0).
QString ofVehicle(const QString& work, const QString& vehicle) {
    return QStringLiteral("%1.[TDenBase-VehiNo] = %2 AND %2 > 0 AND ").arg(work, vehicle);
}

// The vehicle of the view's row.
const QString kViewVehicle = QStringLiteral("v.[TVehi-No]");

// Whether voucher row `work` is a work of the classes `ofClasses` (a condition on the class)
// names: of the live intakes and sales (types 3 and 4, by their header rows) with a
// day (workDay). A sale a live reversal took back was not done; the reversal is of another type.
// Searched by the vehicle's number in IX_TDenBaseInfo_VehiWork: a list reads the works of the
// vehicles it lists alone, whatever the length of the shop's history. A server plans the
// reversal's search by IX_TDenBaseInfo_AkaDenNo from how many numbers the column holds, nearly
// every voucher's 0: it takes the number sought for half the table and reads all of it for each
// work, unless told that the number sought is a voucher's (above 0), which only reversals hold.
QString isClassWork(const QString& work, const QString& ofClasses, WorkForm form) {
    return QStringLiteral(
               "%1.[TDenBase-JGrpClass] %2 "
               "AND %1.[TDenBase-DlDate] = 0 AND %1.[TDenBase-No2] = 0 AND %3 IS NOT NULL "
               "AND %1.[TDenBase-Type] BETWEEN 3 AND 4 "
               "AND NOT EXISTS (SELECT 1 FROM TDenBaseInfo AS r WHERE r.[TDenBase-AkaDenNo] = "
               "%1.[TDenBase-No] %4AND %1.[TDenBase-Type] = 4 AND r.[TDenBase-Type] = 9 "
               "AND r.[TDenBase-No2] = 0 AND r.[TDenBase-DlDate] = 0)")
        .arg(work, ofClasses, workDay(work),
             form == WorkForm::Applied ? QStringLiteral("AND r.[TDenBase-AkaDenNo] > 0 ") : QString());
}

// The same for one class of the view's vehicle, as SQLite's view joins it.
QString isClassWork(const QString& work, int workClass) {
    return ofVehicle(work, kViewVehicle) +
           isClassWork(work, QStringLiteral("= %1").arg(workClass), WorkForm::Joined);
}

// Whether work n follows work w: a later day, or of one day a higher number.
QString follows(const QString& n, const QString& w) {
    return QStringLiteral("(%1 > %2 OR (%1 = %2 AND %3.[TDenBase-No] > %4.[TDenBase-No]))")
        .arg(workDay(n), workDay(w), n, w);
}

// The same work's row number, found without a sort: the work of the class that no later one
// follows. SQLite opens a sorter for each sorted look-up even where the vehicle has no work of the
// class, as it has of most classes.
QString previousWorkRow(int workClass) {
    return QStringLiteral(
               "(SELECT TOP 1 w.rowid FROM TDenBaseInfo AS w WHERE %1 AND NOT EXISTS (SELECT 1 FROM "
               "TDenBaseInfo AS n WHERE %2 AND %3))")
        .arg(isClassWork(QStringLiteral("w"), workClass), isClassWork(QStringLiteral("n"), workClass),
             follows(QStringLiteral("n"), QStringLiteral("w")));
}

// The previous work's voucher of a class as a join of its header row, found by SQLite's own row
// number: its date, name and mileage are those of one voucher. A join by the row number matches at
// most one row, so a statement over the view that reads none of the class's columns (the due dates
// a list is chosen by) leaves the join and its look-up out.
QString previousWorkJoin(int workClass) {
    return QStringLiteral("LEFT JOIN TDenBaseInfo AS %1 ON %1.rowid = %2 ")
        .arg(workAlias(workClass), previousWorkRow(workClass));
}

// The date, name or mileage of a work (w, or a joined class's voucher).
QString workValue(const QString& work, QStringView value) {
    if (value == u"Bi") {
        return workDay(work);
    }
    if (value == u"NM") {
        // The name as the list has always read it on a file: a CASE leaves SQLite's column
        // collation behind.
        return QStringLiteral("CASE WHEN %1.[TDenBase-JGrpNM] IS NOT NULL THEN %1.[TDenBase-JGrpNM] END")
            .arg(work);
    }
    return work + QStringLiteral(".[TDenBase-km]");
}

constexpr QStringView kWorkValues[] = {u"Bi", u"NM", u"KM"};

// The select items of a work's date, name and mileage, each named by its value (Bi, NM, KM).
QString workValueItems(const QString& work) {
    QStringList items;
    for (QStringView value : kWorkValues) {
        items.append(workValue(work, value) + QStringLiteral(" AS ") + value.toString());
    }
    return items.join(QStringLiteral(", "));
}

// The view's previous-work columns of the last intakes (the inspection's, the check's and the general
// work's) and of the previous-work kinds.
QList<ReminderWorkColumn> intakeWorkColumns() {
    return {{QStringLiteral("ZenShakenBi"), kInspectionClass, ReminderWorkColumn::Day},
            {QStringLiteral("ZenShakenKM"), kInspectionClass, ReminderWorkColumn::Mileage},
            {QStringLiteral("ZenTenkenBi"), kCheckClass, ReminderWorkColumn::Day},
            // The check's mileage key is spelled with a small km.
            {QStringLiteral("ZenTenkenkm"), kCheckClass, ReminderWorkColumn::Mileage},
            {QStringLiteral("ZenIppanBi"), kGeneralClass, ReminderWorkColumn::Day},
            {QStringLiteral("ZenIppanNM"), kGeneralClass, ReminderWorkColumn::Name},
            {QStringLiteral("ZenIppanKM"), kGeneralClass, ReminderWorkColumn::Mileage}};
}

QList<ReminderWorkColumn> kindWorkColumns() {
    QList<ReminderWorkColumn> columns;
    for (int kind : kPreviousWorkKinds) {
        for (int value = 0; value < 3; ++value) {
            columns.append({QStringLiteral("Zen%1%2").arg(two(kind), kWorkValues[value].toString()), kind,
                            ReminderWorkColumn::Field(ReminderWorkColumn::Day + value)});
        }
    }
    return columns;
}

// The previous work first: the one of the latest day (workDay: the completion date the list's
// intake columns are headed with, where the voucher has one), and of two of one moment the one
// numbered last.
QString newestFirst() {
    return workDay(QStringLiteral("w")) + QStringLiteral(" DESC, w.[TDenBase-No] DESC");
}

// The vehicle's previous works of every class as one row (pw): its works of those classes read
// once by its number in IX_TDenBaseInfo_VehiWork, numbered newest first within each class, the
// first of each class's date, name and mileage.
QString previousWorksApplied() {
    QStringList picked;
    QStringList classes;
    for (int workClass : workClasses()) {
        classes.append(QString::number(workClass));
        for (QStringView value : kWorkValues) {
            picked.append(QStringLiteral("MAX(CASE WHEN n.Class = %1 THEN n.%2 END) AS [%2%1]")
                              .arg(classes.last(), value.toString()));
        }
    }
    return QStringLiteral(
               "OUTER APPLY (SELECT %1 FROM (SELECT w.[TDenBase-JGrpClass] AS Class, %2, ROW_NUMBER() OVER "
               "(PARTITION BY w.[TDenBase-JGrpClass] ORDER BY %3) AS Place FROM TDenBaseInfo AS w "
               "WHERE %4) AS n WHERE n.Place = 1) AS pw ")
        .arg(picked.join(QStringLiteral(", ")), workValueItems(QStringLiteral("w")), newestFirst(),
             ofVehicle(QStringLiteral("w"), kViewVehicle) +
                 isClassWork(QStringLiteral("w"), QStringLiteral("IN (") + classes.join(u',') + u')',
                             WorkForm::Applied));
}

// The date, name or mileage of the vehicle's previous work of a class.
QString previousWork(const ReminderWorkColumn& column, WorkForm form) {
    const QStringView value = kWorkValues[column.field - ReminderWorkColumn::Day];
    if (form == WorkForm::Joined) {
        return workValue(workAlias(column.workClass), value);
    }
    return QStringLiteral("pw.[%1%2]").arg(value.toString(), QString::number(column.workClass));
}

// A text column, '' when Null.
QString text(const QString& column) {
    return QStringLiteral("COALESCE(%1, '')").arg(column);
}

// A chōme written as the addresses of every print write it: "2丁目" before the block, nothing
// for none or 0.
QString chome(const QString& column) {
    return QStringLiteral(
               "CASE WHEN LTRIM(RTRIM(COALESCE(%1, ''))) IN ('', '0') THEN '' "
               "ELSE LTRIM(RTRIM(%1)) + '丁目' END")
        .arg(column);
}

// A text followed by a second part on a line of its own when there is one.
QString secondLine(const QString& first, const QString& second) {
    return QStringLiteral("%1 + CASE WHEN %2 = '' THEN '' ELSE CHAR(13) + CHAR(10) + %2 END")
        .arg(first, text(second));
}

struct Column {
    QString alias;
    QString expression;
    // Read from a joined name list or previous work, not from the vehicle, its customer and its
    // due dates alone.
    bool joined = false;
};

QList<Column> columns(WorkForm form) {
    QList<Column> c;
    auto add = [&c](const QString& alias, const QString& expression) { c.append({alias, expression}); };
    auto fromJoin = [&c](const QString& alias, const QString& expression) {
        c.append({alias, expression, true});
    };
    auto user = [&add](const QString& name) { add(name, QStringLiteral("u.[%1]").arg(name)); };
    auto vehicle = [&add](const QString& name) { add(name, QStringLiteral("v.[%1]").arg(name)); };

    user(QStringLiteral("TUser-RANK"));
    user(QStringLiteral("TUser-RANKNM"));
    user(QStringLiteral("TUser-RANKCOLOR"));
    vehicle(QStringLiteral("TVehi-DM"));
    vehicle(QStringLiteral("TVehi-TenMonth"));
    for (const auto& [alias, flag] : {std::pair{QStringLiteral("TenkenMankiBi"), kCheckDue},
                                      std::pair{QStringLiteral("ShakenMankiBi"), kInspectionDue}}) {
        add(alias, form == WorkForm::Joined ? dueDate(flag) : QStringLiteral("dd.Due%1").arg(flag));
    }
    add(QStringLiteral("TUser-No"), QStringLiteral("COALESCE(u.[TUser-No], 0)"));
    add(QStringLiteral("UserNM"),
        secondLine(text(QStringLiteral("u.[TUser-Name1]")), QStringLiteral("u.[TUser-Name2]")));
    user(QStringLiteral("TUser-KeishouNM"));
    user(QStringLiteral("TUser-Kana"));
    vehicle(QStringLiteral("TVehi-PlateRiku"));
    fromJoin(QStringLiteral("TVehi-PlateRikuNM"), QStringLiteral("riku.Name"));
    vehicle(QStringLiteral("TVehi-PlateBunrui"));
    vehicle(QStringLiteral("TVehi-PlateKana"));
    vehicle(QStringLiteral("TVehi-PlateNo"));
    add(QStringLiteral("TVehi-KatasikiNM"), QStringLiteral("v.[TVehi-Katasiki]"));
    fromJoin(QStringLiteral("TVehi-ShameiNM"), QStringLiteral("maker.Name"));
    fromJoin(QStringLiteral("TVehi-AishouNM"),
             QStringLiteral(
                 "CASE WHEN COALESCE(v.[TVehi-Aishou2], '') = '' THEN pet.Name ELSE v.[TVehi-Aishou2] END"));
    add(QStringLiteral("SHODO"), QStringLiteral("v.[TVehi-ShodoNen] * 100 + v.[TVehi-ShodoTuki]"));
    for (const char* name : {"TUser-TEL1", "TUser-TEL2", "TUser-TEL3", "TUser-Post"}) {
        user(QString::fromLatin1(name));
    }
    add(QStringLiteral("UserJusho"),
        secondLine(text(QStringLiteral("u.[TUser-Adr1]")) + QStringLiteral(" + ") +
                       chome(QStringLiteral("u.[TUser-Tyome]")) + QStringLiteral(" + ") +
                       text(QStringLiteral("u.[TUser-Adr2]")),
                   QStringLiteral("u.[TUser-Adr3]")));
    vehicle(QStringLiteral("TVehi-ShataiNo"));
    vehicle(QStringLiteral("TVehi-Ruibetu1"));
    vehicle(QStringLiteral("TVehi-Ruibetu2"));
    add(QStringLiteral("Tvehi-NoxDT"), QStringLiteral("v.[TVehi-NoxDT]"));
    for (int i = 1; i <= 4; ++i) {
        user(QStringLiteral("TUser-KeyCD%1").arg(i));
        fromJoin(QStringLiteral("TUser-KeyCD%1NM").arg(i), QStringLiteral("ukey%1.Name").arg(i));
    }
    for (int i = 1; i <= 2; ++i) {
        user(QStringLiteral("TUser-Tanto%1").arg(i));
        fromJoin(QStringLiteral("TUser-Tanto%1NM").arg(i), QStringLiteral("tanto%1.Name").arg(i));
    }
    vehicle(QStringLiteral("TVehi-RyokinCL"));
    fromJoin(QStringLiteral("TVehi-RyokinCLNM"), QStringLiteral("price.Name"));
    for (int i = 1; i <= 2; ++i) {
        vehicle(QStringLiteral("TVehi-KeyCD%1").arg(i));
        fromJoin(QStringLiteral("TVehi-KeyCD%1NM").arg(i), QStringLiteral("vkey%1.Name").arg(i));
    }
    for (const char* name : {"TVehi-YukoNen", "TVehi-1stYukoNen", "TVehi-JikaKubun", "TVehi-JuryoZeiCD",
                             "TVehi-JuryoZei", "TVehi-JibaisekiCD", "TVehi-Jibaiseki", "TVehi-JibaiBCD",
                             "TVehi-InsiDaiMode", "TVehi-InsiDai", "TVehi-DaikoRyoMode", "TVehi-DaikoRyo"}) {
        vehicle(QString::fromLatin1(name));
    }
    user(QStringLiteral("TUser-SyoHasu"));
    for (const ReminderWorkColumn& work : intakeWorkColumns()) {
        fromJoin(work.name, previousWork(work, form));
    }
    vehicle(QStringLiteral("TVehi-No"));
    for (int i = 1; i <= 4; ++i) {
        user(QStringLiteral("TUser-Memo%1").arg(i));
    }
    for (int i = 1; i <= 20; ++i) {
        user(QStringLiteral("TUserExMemo-%1").arg(two(i)));
    }
    vehicle(QStringLiteral("TVehi-Memo1"));
    vehicle(QStringLiteral("TVehi-Memo2"));
    for (int i = 1; i <= 20; ++i) {
        vehicle(QStringLiteral("TVehiExMemo-%1").arg(two(i)));
    }
    for (const ReminderWorkColumn& work : kindWorkColumns()) {
        fromJoin(work.name, previousWork(work, form));
    }
    for (const char* name : {"TVehi-SouJuryo1", "TVehi-SouJuryo2", "TVehi-SouJuryo3", "TVehi-Nenryo",
                             "TVehi-Shubetu", "TVehi-Youto", "TVehi-ExGas"}) {
        vehicle(QString::fromLatin1(name));
    }
    fromJoin(QStringLiteral("TVehi-ExGasNM"), QStringLiteral("exgas.Name"));
    vehicle(QStringLiteral("TVehi-Hybrid"));
    fromJoin(QStringLiteral("TVehi-HybridNM"), QStringLiteral("hybrid.Name"));
    vehicle(QStringLiteral("TVehi-FuelCost"));
    fromJoin(QStringLiteral("TVehi-FuelCostNM"), QStringLiteral("fuel.Name"));
    user(QStringLiteral("TUser-DM"));
    return c;
}

}  // namespace

QString reminderViewName(std::int32_t branch, const QString& workstation, std::int32_t id) {
    return gv::suite::DbAccess::WorkstationViewName(u"VReferVehi", branch, workstation, id);
}

namespace {

// The view's vehicles and their customers.
QString vehiclesAndCustomers() {
    return QStringLiteral(
        "FROM TVehiInfo AS v "
        "LEFT JOIN (SELECT * FROM TUserInfo WHERE [TUser-DlDate] = 0) AS u ON u.[TUser-No] = "
        "v.[TVehi-Tokuisaki] ");
}

// The name lists and previous works the view joins to its vehicles and customers (on a server
// the due dates too).
QString namesAndWorks(WorkForm form) {
    QString from = QStringLiteral(
        "LEFT JOIN (SELECT [TRiku-Code] AS Code, MAX([TRiku-Name]) AS Name FROM TRikuInfo GROUP BY "
        "[TRiku-Code]) "
        "AS riku ON riku.Code = v.[TVehi-PlateRiku] ");
    from += QStringLiteral(
        "LEFT JOIN (SELECT MakerCode AS Code, MAX(MakerName) AS Name FROM TMaker GROUP BY MakerCode) "
        "AS maker ON maker.Code = v.[TVehi-Shamei] ");
    from += QStringLiteral(
        "LEFT JOIN (SELECT [TPetNM-Code] AS Code, [TPetNM-Maker] AS Maker, MAX([TPetNM-Name]) AS Name "
        "FROM TPetName GROUP BY [TPetNM-Code], [TPetNM-Maker]) AS pet "
        "ON pet.Code = v.[TVehi-Aishou] AND pet.Maker = v.[TVehi-AishouMkCd] ");
    for (int i = 1; i <= 2; ++i) {
        from += QStringLiteral(
                    "LEFT JOIN (SELECT [TEmplo-Code] AS Code, MAX([TEmplo-Name]) AS Name FROM TEmployees "
                    "GROUP BY [TEmplo-Code]) AS tanto%1 ON tanto%1.Code = u.[TUser-Tanto%1] ")
                    .arg(i);
    }
    for (int i = 1; i <= 4; ++i) {
        from += QStringLiteral("LEFT JOIN %1 AS ukey%2 ON ukey%2.Code = u.[TUser-KeyCD%2] ")
                    .arg(guideList(kCustomerKeyTitles[i - 1]))
                    .arg(i);
    }
    for (int i = 1; i <= 2; ++i) {
        from += QStringLiteral("LEFT JOIN %1 AS vkey%2 ON vkey%2.Code = v.[TVehi-KeyCD%2] ")
                    .arg(guideList(kVehicleKeyTitles[i - 1]))
                    .arg(i);
    }
    from += QStringLiteral("LEFT JOIN %1 AS price ON price.Code = v.[TVehi-RyokinCL] ")
                .arg(guideList(kPriceClassTitle));
    from += QStringLiteral("LEFT JOIN %1 AS exgas ON exgas.Code = v.[TVehi-ExGas] ")
                .arg(guideList(kExhaustGasTitle));
    from += QStringLiteral("LEFT JOIN %1 AS hybrid ON hybrid.Code = v.[TVehi-Hybrid] ")
                .arg(guideList(kHybridTitle));
    from += QStringLiteral("LEFT JOIN %1 AS fuel ON fuel.Code = v.[TVehi-FuelCost] ")
                .arg(guideList(kFuelCostTitle));
    if (form == WorkForm::Joined) {
        for (int workClass : workClasses()) {
            from += previousWorkJoin(workClass);
        }
    } else {
        from += dueDatesApplied() + previousWorksApplied();
    }
    return from;
}

// The view's rows with its columns, or on a file with those read from the vehicle, its customer and
// its due dates alone.
QString viewSelect(WorkForm form, bool namesAndWorksToo) {
    QStringList items;
    for (const Column& column : columns(form)) {
        if (column.joined && !namesAndWorksToo) {
            continue;
        }
        QString alias = column.alias;
        items.append(column.expression + QStringLiteral(" AS [") + alias.replace(u']', QStringLiteral("]]")) +
                     u']');
    }
    QString from = vehiclesAndCustomers();
    if (namesAndWorksToo) {
        from += namesAndWorks(form);
    }
    from += QStringLiteral("WHERE v.[TVehi-DlDate] = 0");
    return QStringLiteral("SELECT ") + items.join(QStringLiteral(", ")) + u' ' + from;
}

}  // namespace

QString reminderViewSelect(bool onServer) {
    return viewSelect(onServer ? WorkForm::Applied : WorkForm::Joined, true);
}

QString reminderFileVehiclesSelect() {
    return viewSelect(WorkForm::Joined, false);
}

const QList<ReminderWorkColumn>& reminderWorkColumns() {
    static const QList<ReminderWorkColumn> columns = intakeWorkColumns() + kindWorkColumns();
    return columns;
}

QString reminderPreviousWorksSelect(int vehicles, bool onServer) {
    const WorkForm form = onServer ? WorkForm::Applied : WorkForm::Joined;
    QStringList marks;
    for (int i = 0; i < vehicles; ++i) {
        marks.append(QStringLiteral("?"));
    }
    QStringList classes;
    for (int workClass : workClasses()) {
        classes.append(QString::number(workClass));
    }
    const QString w = QStringLiteral("w");
    const QString n = QStringLiteral("n");
    const QString listed = QStringLiteral("IN (") + classes.join(u',') + u')';
    if (form == WorkForm::Applied) {
        // A server searches the works of those classes alone by the vehicles' numbers
        // (IX_TDenBaseInfo_Works, which it makes for them; the classes named as the index names
        // them) and numbers each vehicle's works of a class newest first, as the view does: a
        // search for a later work of each would have its planner read that index whole for a list
        // of many vehicles.
        return QStringLiteral(
                   "SELECT n.Vehicle, n.Class, n.Bi, n.NM, n.KM FROM (SELECT w.[TDenBase-VehiNo] AS Vehicle, "
                   "w.[TDenBase-JGrpClass] AS Class, %1, ROW_NUMBER() OVER (PARTITION BY "
                   "w.[TDenBase-VehiNo], "
                   "w.[TDenBase-JGrpClass] ORDER BY %2) AS Place FROM TDenBaseInfo AS w WHERE "
                   "w.[TDenBase-VehiNo] IN (%3) AND w.[TDenBase-VehiNo] > 0 AND %4) AS n WHERE n.Place = 1")
            .arg(workValueItems(w), newestFirst(), marks.join(u','), isClassWork(w, listed, form));
    }
    // Each vehicle's works of those classes, searched by its number in IX_TDenBaseInfo_VehiWork,
    // and of them the one of its class that no later one follows, as the view picks it. The class
    // is compared as a value (+ 0), not searched: SQLite would search each vehicle's works once for
    // every class, most of them in vain, which took twice the time.
    return QStringLiteral(
               "SELECT w.[TDenBase-VehiNo] AS Vehicle, w.[TDenBase-JGrpClass] AS Class, %1 FROM TDenBaseInfo "
               "AS "
               "w WHERE w.[TDenBase-VehiNo] IN (%2) AND w.[TDenBase-VehiNo] > 0 AND %3 AND NOT EXISTS "
               "(SELECT "
               "1 FROM TDenBaseInfo AS n WHERE %4%5 AND %6)")
        .arg(workValueItems(w), marks.join(u','), isClassWork(w, QStringLiteral("+ 0 ") + listed, form),
             ofVehicle(n, QStringLiteral("w.[TDenBase-VehiNo]")),
             isClassWork(n, QStringLiteral("= w.[TDenBase-JGrpClass]"), form), follows(n, w));
}

QString reminderDueMonthSearch(bool checks, const QList<int>& months) {
    QStringList asked;
    for (int month = 1; month <= 12; ++month) {
        if (months.contains(month)) {
            asked.append(QString::number(month));
        }
    }
    if (asked.isEmpty() || asked.size() == 12) {
        return {};
    }
    return QStringLiteral(
               "[TVehi-No] IN (SELECT due.[TVehi3-No] FROM TVehi3Info AS due WHERE due.[TVehi3-FLG] = %1 AND "
               "MONTH(due.[TVehi3-MankiBi]) IN (%2) AND due.[TVehi3-ActiveFLG] = 0)")
        .arg(checks ? kCheckDue : kInspectionDue)
        .arg(asked.join(u','));
}

QStringList reminderViewColumns() {
    QStringList names;
    for (const Column& column : columns(WorkForm::Joined)) {
        names.append(column.alias);
    }
    return names;
}

bool makeReminderView(gv::db::Connection& connection, std::int32_t branch, const QString& workstation,
                      std::int32_t id, QString* failure) {
    return gv::suite::DbAccess().CreateView(connection, reminderViewName(branch, workstation, id),
                                            reminderViewSelect(connection.isServer()), failure);
}

}  // namespace gv::outside
