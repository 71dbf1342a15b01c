/*
 * Builds one ordered table of the columns that the check list and the inspection list select, and
 * derives each list's SQL select items from it. A table entry holds a key, the SQL text that
 * yields the column and a mask of the lists that want it. The table is filled once, on first use,
 * and then shared by both public functions, which filter it by mask without changing its order.
 * The order of the calls in makeColumns is therefore the order of the selected columns.
 */
#include <QStringList>

#include "platform/db/sql_literal.h"
#include "reminders/screen/fqv2xdp11_list.h"

namespace garavio::reminders {

namespace {

// Pads to at least two digits for the numbered column names: 1 gives "01" and 11 stays "11". A
// longer number would pass uncut.
QString two(int number) {
    return QString::number(number).rightJustified(2, u'0');
}

// Collects columns in call order and does not look for duplicates. A key may stand twice if the
// two entries are for different lists, as TVehi-TenMonth does; under one list it would be selected
// twice.
class ColumnList {
  public:
    // A column of the vehicle view.
    void view(const QString& key, unsigned lists) {
        // The key stays bare for lookups while the SQL text is bracketed, because a name such as
        // TUser-RANK would otherwise read as a subtraction.
        columns_.append({key, gv::db::sql::bracketName(key), lists});
    }
    // A placeholder: the constant "value AS alias"; the key is the alias without brackets.
    void placeholder(const QString& value, const QString& alias, unsigned lists) {
        // An alias may come bare or in brackets, and both forms must give a bare key, so that
        // lookups need not know how the SQL was written.
        QString key = alias;
        if (key.startsWith(u'[')) {
            // Drops the first and last characters: "[HiyoTax]" has 9, so 7 are kept from position
            // 1, giving "HiyoTax". Only the opening bracket is tested, so an alias that starts
            // with one must also end with one.
            key = key.mid(1, key.size() - 2);
        }
        // Value and alias go into the SQL as they stand, so a text constant must bring its own
        // quotes.
        columns_.append({key, value + QStringLiteral(" AS ") + alias, lists});
    }
    // Moves the list out, so it is the last call on a builder.
    QList<ReminderColumn> take() { return std::move(columns_); }

  private:
    QList<ReminderColumn> columns_;
};

QList<ReminderColumn> makeColumns() {
    ColumnList c;
    // Block A: rank, mail mark and the due date the list sorts by.
    for (const char* key : {"TUser-RANK", "TUser-RANKNM", "TUser-RANKCOLOR", "TVehi-DM"}) {
        c.view(QString::fromLatin1(key), BothLists);
    }
    // The cast gives the column a date type although the query itself delivers no date in it.
    c.placeholder(QStringLiteral("CAST(null AS datetime)"), QStringLiteral("SortManki"), BothLists);
    // Block B: the check interval and due date.
    c.view(QStringLiteral("TVehi-TenMonth"), CheckList);
    // The check due date goes to the check list alone, whereas the inspection due date in the next
    // block goes to both.
    c.view(QStringLiteral("TenkenMankiBi"), CheckList);
    // Block C: the inspection due date, the customer and the vehicle.
    for (const char* key : {"ShakenMankiBi",
                            "TUser-No",
                            "UserNM",
                            "TUser-KeishouNM",
                            "TUser-Kana",
                            "TVehi-PlateRiku",
                            "TVehi-PlateRikuNM",
                            "TVehi-PlateBunrui",
                            "TVehi-PlateKana",
                            "TVehi-PlateNo",
                            "TVehi-KatasikiNM",
                            "TVehi-ShameiNM",
                            "TVehi-AishouNM",
                            "SHODO",
                            "TUser-TEL1",
                            "TUser-TEL2",
                            "TUser-TEL3",
                            "TUser-Post",
                            "UserJusho",
                            "TVehi-ShataiNo",
                            "TVehi-Ruibetu1",
                            "TVehi-Ruibetu2",
                            "Tvehi-NoxDT"}) {
        c.view(QString::fromLatin1(key), BothLists);
    }
    for (int i = 1; i <= 4; ++i) {
        // Each number adds a pair, the code and then its name: TUser-KeyCD1, TUser-KeyCD1NM,
        // TUser-KeyCD2 and so on.
        c.view(QStringLiteral("TUser-KeyCD%1").arg(i), BothLists);
        c.view(QStringLiteral("TUser-KeyCD%1NM").arg(i), BothLists);
    }
    for (const char* key : {"TUser-Tanto1", "TUser-Tanto1NM", "TUser-Tanto2", "TUser-Tanto2NM",
                            "TVehi-RyokinCL", "TVehi-RyokinCLNM", "TVehi-KeyCD1", "TVehi-KeyCD1NM",
                            "TVehi-KeyCD2", "TVehi-KeyCD2NM", "TVehi-YukoNen", "TVehi-1stYukoNen"}) {
        c.view(QString::fromLatin1(key), BothLists);
    }
    // Block D: the check due date's era parts.
    for (const char* alias : {"TM_GGEE", "TM_MM", "TM_DD"}) {
        // The query returns a single blank here; the aliases only reserve the cells.
        c.placeholder(QStringLiteral("' '"), QString::fromLatin1(alias), CheckList);
    }
    // Block E: the inspection's statutory and other costs, tax and total, the due date's parts.
    for (const char* key : {"TVehi-TenMonth", "TVehi-JikaKubun", "TVehi-JuryoZeiCD", "TVehi-JuryoZei"}) {
        // TVehi-TenMonth comes a second time because the inspection list wants it at this place,
        // while the check list has it in block B.
        c.view(QString::fromLatin1(key), InspectionList);
    }
    // Code, name and tax mark of a cost are constants in the query, numeric for the code and mark
    // and text for the name, while the cost's amount comes from the view.
    c.placeholder(QStringLiteral("0"), QStringLiteral("JuryoZeiHiyoCD"), InspectionList);
    c.placeholder(QStringLiteral("''"), QStringLiteral("JuryoZeiHiyoNM"), InspectionList);
    c.placeholder(QStringLiteral("0"), QStringLiteral("JuryoZeiHiyoZei"), InspectionList);
    for (const char* key : {"TVehi-JibaisekiCD", "TVehi-Jibaiseki", "TVehi-JibaiBCD"}) {
        c.view(QString::fromLatin1(key), InspectionList);
    }
    c.placeholder(QStringLiteral("0"), QStringLiteral("JibaisekiHiyoCD"), InspectionList);
    c.placeholder(QStringLiteral("''"), QStringLiteral("JibaisekiHiyoNM"), InspectionList);
    c.placeholder(QStringLiteral("0"), QStringLiteral("JibaisekiHiyoZei"), InspectionList);
    c.view(QStringLiteral("TVehi-InsiDaiMode"), InspectionList);
    c.view(QStringLiteral("TVehi-InsiDai"), InspectionList);
    c.placeholder(QStringLiteral("0"), QStringLiteral("InsiHiyoCD"), InspectionList);
    c.placeholder(QStringLiteral("''"), QStringLiteral("InsiHiyoNM"), InspectionList);
    c.placeholder(QStringLiteral("0"), QStringLiteral("InsiHiyoZei"), InspectionList);
    c.view(QStringLiteral("TVehi-DaikoRyoMode"), InspectionList);
    c.view(QStringLiteral("TVehi-DaikoRyo"), InspectionList);
    // The brackets stay in the SQL but not in the key, which is DaikoRyoHiyoCD, in the same form
    // as InsiHiyoCD above.
    c.placeholder(QStringLiteral("0"), QStringLiteral("[DaikoRyoHiyoCD]"), InspectionList);
    c.placeholder(QStringLiteral("''"), QStringLiteral("[DaikoRyoHiyoNM]"), InspectionList);
    c.placeholder(QStringLiteral("0"), QStringLiteral("[DaikoRyoHiyoZei]"), InspectionList);
    for (int i = 1; i <= 4; ++i) {
        // For these four costs even the amount is a constant 0, as the view supplies nothing for
        // them. With i = 1 the keys are Etc1HiyoGaku, Etc1HiyoCD, Etc1HiyoNM and Etc1HiyoZei.
        c.placeholder(QStringLiteral("0"), QStringLiteral("[Etc%1HiyoGaku]").arg(i), InspectionList);
        c.placeholder(QStringLiteral("0"), QStringLiteral("[Etc%1HiyoCD]").arg(i), InspectionList);
        c.placeholder(QStringLiteral("''"), QStringLiteral("[Etc%1HiyoNM]").arg(i), InspectionList);
        c.placeholder(QStringLiteral("0"), QStringLiteral("[Etc%1HiyoZei]").arg(i), InspectionList);
    }
    c.view(QStringLiteral("TUser-SyoHasu"), InspectionList);
    for (const char* alias : {"[EtcHiyoZeiSum]", "[HiyoTax]", "[HiyoSum]"}) {
        c.placeholder(QStringLiteral("0"), QString::fromLatin1(alias), InspectionList);
    }
    for (const char* alias : {"SM_GGEE", "SM_MM", "SM_DD"}) {
        c.placeholder(QStringLiteral("' '"), QString::fromLatin1(alias), InspectionList);
    }
    // Block F: the last intakes, memos and previous works.
    for (const char* key : {"ZenShakenBi", "ZenShakenKM", "ZenTenkenBi", "ZenTenkenkm", "ZenIppanBi",
                            "ZenIppanNM", "ZenIppanKM", "TVehi-No"}) {
        c.view(QString::fromLatin1(key), BothLists);
    }
    for (int i = 1; i <= 4; ++i) {
        c.view(QStringLiteral("TUser-Memo%1").arg(i), BothLists);
    }
    for (int i = 1; i <= 20; ++i) {
        // These memo names carry two digits, TUserExMemo-01 to TUserExMemo-20, unlike TUser-Memo1
        // above; without the padding the first nine would name other columns.
        c.view(QStringLiteral("TUserExMemo-%1").arg(two(i)), BothLists);
    }
    c.view(QStringLiteral("TVehi-Memo1"), BothLists);
    c.view(QStringLiteral("TVehi-Memo2"), BothLists);
    for (int i = 1; i <= 20; ++i) {
        c.view(QStringLiteral("TVehiExMemo-%1").arg(two(i)), BothLists);
    }
    // The kinds are not consecutive, so they are listed one by one. Sixteen kinds with three parts
    // each give 48 columns, from Zen01Bi, Zen01NM and Zen01KM to Zen99KM.
    for (int kind : {1, 2, 6, 7, 11, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 99}) {
        for (const char* part : {"Bi", "NM", "KM"}) {
            c.view(QStringLiteral("Zen%1%2").arg(two(kind), QLatin1String(part)), BothLists);
        }
    }
    c.placeholder(QStringLiteral("' '"), QStringLiteral("FinalAction"), BothLists);
    // Block G: what decides the weight tax's special measure.
    for (const char* key : {"TVehi-SouJuryo1", "TVehi-SouJuryo2", "TVehi-SouJuryo3", "TVehi-Nenryo",
                            "TVehi-Shubetu", "TVehi-Youto", "TVehi-ExGas", "TVehi-ExGasNM", "TVehi-Hybrid",
                            "TVehi-HybridNM", "TVehi-FuelCost", "TVehi-FuelCostNM"}) {
        c.view(QString::fromLatin1(key), InspectionList);
    }
    c.placeholder(QStringLiteral("' '"), QStringLiteral("JryouKGNM"), InspectionList);
    return c.take();
}

}  // namespace

// The static is built on the first call, once even with several threads, and the reference stays
// valid until the program ends.
const QList<ReminderColumn>& reminderColumns() {
    static const QList<ReminderColumn> columns = makeColumns();
    return columns;
}

QStringList reminderSelectItems(bool blnTenken) {
    const unsigned list = blnTenken ? CheckList : InspectionList;
    QStringList items;
    for (const ReminderColumn& column : reminderColumns()) {
        // An entry belongs to a list when its mask shares a bit with that list's flag, so one
        // entry can serve both.
        if ((column.lists & list) != 0) {
            items.append(column.item);
        }
    }
    return items;
}

// A short form of reminderSelectItems for reading due dates without the full row. The result
// follows the table's order and not that of kDueKeys, so columns should be read by name. The
// inspection list lacks TenkenMankiBi, which is entered for the check list alone.
QStringList reminderDueItems(bool blnTenken) {
    // What ReminderListBuild::DueDate reads of a row, and the vehicle's number.
    static const QStringList kDueKeys = {QStringLiteral("TVehi-TenMonth"), QStringLiteral("TenkenMankiBi"),
                                         QStringLiteral("ShakenMankiBi"),  QStringLiteral("SHODO"),
                                         QStringLiteral("TVehi-YukoNen"),  QStringLiteral("TVehi-1stYukoNen"),
                                         QStringLiteral("TVehi-No")};
    const unsigned list = blnTenken ? CheckList : InspectionList;
    QStringList items;
    for (const ReminderColumn& column : reminderColumns()) {
        // Whole keys are compared with case ignored: "TVehi-No" does not pick up "Tvehi-NoxDT".
        if ((column.lists & list) != 0 && kDueKeys.contains(column.key, Qt::CaseInsensitive)) {
            items.append(column.item);
        }
    }
    return items;
}

}  // namespace garavio::reminders
