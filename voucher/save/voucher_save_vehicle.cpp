/*
 * Carries a voucher's save over to its vehicle: mileage and labour-point table in TVehiInfo, and
 * due dates kept as a history in TVehi3Info. A history belongs to one vehicle, kind and detail; a
 * new date adds a row and marks the older ones superseded, so earlier dates stay on file.
 * vehiclePostings leads into dueDates, which decides what is due and has VehiInfo3_Setting write
 * it. reversalDueDates goes the other way by flipping flags, and dueDateGivenBack later recognises
 * that state. They share the global voucher and vehicle records, and a non-zero return ends the
 * posting.
 */
#include <QList>
#include <QStringList>

#include "foundation/cmankicalc.h"
#include "foundation/sys_text.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_literal.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"
#include "voucher/fqv2xd122.h"
#include "voucher/record_values.h"
#include "voucher/save/voucher_save.h"

namespace garavio::voucher::save {

namespace {

// A missing date becomes the zero OaDate, so two missing dates compare equal in dueDates instead
// of looking like a change.
gv::OaDate dateOf(const gv::Value& value) {
    return gv::vb::isNoDate(value) ? gv::OaDate() : gv::vb::cdate(value);
}

// A record's date as the due-date rows take it: the date's text, "0" for no date.
QString dateText(const gv::Value& value) {
    const gv::OaDate date = dateOf(value);
    return date.isZero() ? QStringLiteral("0") : gv::vb::cstr(gv::Value::fromValue(date));
}

// The kinds of due date a voucher moves, in the order the save writes them.
struct DueKind {
    // The number stored in TVehi3-FLG; the name beside it serves the messages of a reversal.
    std::int16_t kind;
    QStringView name;
};
constexpr DueKind kDueKinds[] = {{1, u"車検満期日"}, {3, u"点検満期日"}, {2, u"自賠責満期日"}};

// One row of a vehicle's due-date history.
struct DueRow {
    // Numbered per vehicle and kind across all details, so the serials within one detail may have
    // gaps.
    std::int32_t serial = 0;
    // Separates the histories inside one kind: the vehicle's Tvehi-TenMonth value for kind 3, 0
    // for the other two.
    std::int16_t detail = 0;
    // The stored flag is inverted: TVehi3-ActiveFLG 0 is the current row, 1 a superseded one.
    bool current = false;
    double voucher = 0;
};

// The vehicle's rows of one kind, the newest first.
QList<DueRow> dueRows(gv::db::Connection& con, double vehicle, std::int16_t kind) {
    gv::db::Recordset rs;
    rs.open(QStringLiteral("SELECT [TVehi3-FLGNo], [TVehi3-FLGDitail], [TVehi3-ActiveFLG], [TVehi3-DenNo] "
                           "FROM TVehi3Info WHERE [TVehi3-No] = ? AND [TVehi3-FLG] = ? "
                           "ORDER BY [TVehi3-FLGNo] DESC"),
            con, {vehicle, kind});
    QList<DueRow> rows;
    for (; !rs.eof(); rs.moveNext()) {
        rows.append(
            {gv::vb::clng(gv::vb::nz(rs.value(0), 0)), std::int16_t(gv::vb::cint(gv::vb::nz(rs.value(1), 0))),
             gv::vb::clng(gv::vb::nz(rs.value(2), 0)) == 0, gv::vb::cdbl(gv::vb::nz(rs.value(3), 0))});
    }
    return rows;
}

}  // namespace

// The vehicle's mileage, its labour-point table and its due dates.
std::int32_t VoucherSave::vehiclePostings() {
    // Without a vehicle record both updates are skipped, yet the due dates below are still
    // considered.
    if (gcolVehi != nullptr) {
        // Written as the save's other rows are: a refusal of the database is reported with its
        // cause, and the save rolls back whole.
        const std::int32_t written = writer(QStringLiteral("TVehiInfo_Setting"), [&]() -> std::int32_t {
            const QString where =
                QStringLiteral(" WHERE [TVehi-No]=") + number(gcolVehi->GetValue(u"TVehi-No"));
            if (mileageUpdate) {
                connection().execute(QStringLiteral("UPDATE [TVehiInfo] SET [Tvehi-ActKm]=") +
                                     number(gv::vb::nz(form_.xNDen(1)->Value(), 0)) + where);
            }
            ctrace().setSEQ(602);
            // The table is written only after a pick in the form and for a positive vehicle
            // number; otherwise the stored one stays.
            if (form_.mblnTensuSelect && dblOf(gcolVehi, u"TVehi-No") > 0) {
                // The table's identifier is a text of the picker: quoted like any other text.
                connection().execute(QStringLiteral("UPDATE [TVehiInfo] SET [TVehi-ETC]=") +
                                     gv::db::sqlLiteral(gv::vb::cstr(gcolVehi->GetValue(u"TVehi-ETC"))) +
                                     where);
            }
            return 0;
        });
        if (written != 0) {
            return written;
        }
    }
    ctrace().setSEQ(603);
    // Vouchers of a type below 4 leave the due dates alone.
    if (lngOf(gcolDenBase, u"TDenBase-Type") >= 4) {
        return dueDates();
    }
    return 0;
}

// Inspection and insurance are written when their date differs from the old record or when an
// earlier move was given back. The periodic check follows a written inspection, the job group or a
// check given back. The first non-zero code stops the kinds after it.
std::int32_t VoucherSave::dueDates() {
    const double vehicle = dblOf(gcolDenBase, u"TDenBase-VehiNo");
    const double voucher = dblOf(gcolDenBase, u"TDenBase-No");
    const std::int32_t mileage = lngOf(gcolDenBase, u"TDenBase-km");
    const QString completion = dateText(gcolDenBase->GetValue(u"TDenBase-DeDT"));
    const std::int16_t checkCycle = std::int16_t(lngOf(gcolVehi, u"Tvehi-TenMonth"));
    // Set by periodicCheck so that one save does not write the check twice. With group 3 and a
    // changed inspection date the first branch writes it and the second is skipped; if the first
    // computes no date, the flag stays false and the group still gets its try.
    bool periodicWritten = false;
    if (vehicle > 0 && (dateOf(gcolDenBase->GetValue(u"TDenBase-ShakenDT")) !=
                            dateOf(gcolDenBaseOld->GetValue(u"TDenBase-ShakenDT")) ||
                        dueDateGivenBack(1, 0))) {
        if (const std::int32_t r =
                VehiInfo3_Setting(connection(), vehicle, 1, voucher, 0, QStringLiteral("車検満期日"),
                                  dateText(gcolDenBase->GetValue(u"TDenBase-ShakenDT")), mileage, completion);
            r != 0) {
            return r;
        }
        if (const std::int32_t r = periodicCheck(periodicWritten); r != 0) {
            return r;
        }
    }
    const std::int32_t group = lngOf(gcolDenBase, u"TDenBase-JGrpClass");
    // Groups 2 to 5 get here even without a vehicle, since periodicCheck returns 0 for that case
    // itself.
    if (!periodicWritten &&
        ((group >= 2 && group <= 5) || (vehicle > 0 && dueDateGivenBack(3, checkCycle)))) {
        if (const std::int32_t r = periodicCheck(periodicWritten); r != 0) {
            return r;
        }
    }
    if (vehicle > 0 && (dateOf(gcolDenBase->GetValue(u"TDenBase-JibaiDT")) !=
                            dateOf(gcolDenBaseOld->GetValue(u"TDenBase-JibaiDT")) ||
                        dueDateGivenBack(2, 0))) {
        return VehiInfo3_Setting(connection(), vehicle, 2, voucher, 0, QStringLiteral("自賠責満期日"),
                                 dateText(gcolDenBase->GetValue(u"TDenBase-JibaiDT")), mileage, completion);
    }
    return 0;
}

// The newest row of the detail decides, as the loop returns at its first match. For example, sale
// 500 owns superseded row 8 above current row 7 of another voucher: the answer is true if no
// undeleted type 9 voucher with TDenBase-No2 0 names 500 in TDenBase-AkaDenNo.
bool VoucherSave::dueDateGivenBack(std::int16_t kind, std::int16_t detail) {
    // A sale whose own row of the kind is the newest but no longer current had its move given back
    // by a reversal; once no reversal of it stands, saving it moves the date again as any sale.
    const double vehicle = dblOf(gcolDenBase, u"TDenBase-VehiNo");
    const double voucher = dblOf(gcolDenBase, u"TDenBase-No");
    if (vehicle <= 0 || voucher <= 0) {
        return false;
    }
    for (const DueRow& row : dueRows(connection(), vehicle, kind)) {
        if (row.detail != detail) {
            continue;
        }
        if (row.voucher != voucher || row.current) {
            return false;
        }
        return dbAccess().CountRows(connection(), u"TDenBaseInfo",
                                    QStringLiteral("[TDenBase-Type] = 9 AND [TDenBase-No2] = 0 AND "
                                                   "[TDenBase-DlDate] = 0 AND [TDenBase-AkaDenNo] = ") +
                                        number(voucher)) == 0;
    }
    return false;
}

// Undoes the due-date moves of the sale this reversal names without adding or deleting rows: the
// sale's newest row is superseded and the row it replaced becomes current again. The messages are
// put together after the writer has succeeded, so a failed write does not announce a date as given
// back.
std::int32_t VoucherSave::reversalDueDates() {
    const double vehicle = dblOf(gcolDenBase, u"TDenBase-VehiNo");
    const double sale = dblOf(gcolDenBase, u"TDenBase-AkaDenNo");
    if (vehicle <= 0 || sale <= 0) {
        return 0;
    }
    QStringList givenBack;
    QStringList movedLater;
    const std::int32_t written = writer(QStringLiteral("VehiInfo3_Setting"), [&]() -> std::int32_t {
        // Built once, so all rows changed by this reversal carry the same time and user.
        const QString stamp = QStringLiteral("[TVehi3-UpDate]=") + gv::db::sqlLiteral(stampNow()) +
                              QStringLiteral(",[TVehi3-UpUser]=") + gv::db::sqlLiteral(loginName());
        for (const DueKind& due : kDueKinds) {
            const QList<DueRow> rows = dueRows(connection(), vehicle, due.kind);
            // A kind can hold several histories, and the sale may have written to more than one,
            // so each detail is collected once and handled by itself.
            QList<std::int16_t> details;
            for (const DueRow& row : rows) {
                if (row.voucher == sale && !details.contains(row.detail)) {
                    details.append(row.detail);
                }
            }
            for (const std::int16_t detail : details) {
                // Filtering keeps the newest-first order, and the list cannot be empty because the
                // detail came from one of these rows.
                QList<DueRow> history;
                for (const DueRow& row : rows) {
                    if (row.detail == detail) {
                        history.append(row);
                    }
                }
                // Only a date the sale set and nothing moved since is the sale's to take back.
                if (history.front().voucher != sale) {
                    movedLater.append(due.name.toString());
                    continue;
                }
                // The sale's date is already out of force, so it is neither touched nor reported.
                if (!history.front().current) {
                    continue;
                }
                // The row the sale replaced is the newest one below the sale's own.
                qsizetype below = 0;
                // A sale saved more than once can have several rows. With serials 9 and 8 from the
                // sale and 7 from an older voucher, below ends at 2: row 9 is superseded, row 7
                // becomes current and row 8 stays as it is.
                while (below < history.size() && history[below].voucher == sale) {
                    ++below;
                }
                const QString where = QStringLiteral(" WHERE [TVehi3-No]=") + number(vehicle) +
                                      QStringLiteral(" AND [TVehi3-FLG]=") + number(due.kind) +
                                      QStringLiteral(" AND [TVehi3-FLGDitail]=") + number(detail) +
                                      QStringLiteral(" AND [TVehi3-FLGNo]=");
                connection().execute(QStringLiteral("UPDATE TVehi3Info SET [TVehi3-ActiveFLG] = 1,") + stamp +
                                     where + number(history.front().serial));
                // If the sale wrote the whole history, below equals its size and no row is left
                // current.
                if (below < history.size()) {
                    connection().execute(QStringLiteral("UPDATE TVehi3Info SET [TVehi3-ActiveFLG] = 0,") +
                                         stamp + where + number(history[below].serial));
                }
                givenBack.append(due.name.toString());
            }
        }
        return 0;
    });
    if (written != 0) {
        return written;
    }
    // Dates given back and dates left alone share one message; with nothing given back, the other
    // branch tells of the dates left alone.
    if (!givenBack.isEmpty()) {
        QString text = QStringLiteral("売上伝票 %1 で更新された%2を売上前の日付に戻しました。")
                           .arg(number(sale), givenBack.join(u'・'));
        if (!movedLater.isEmpty()) {
            text += QStringLiteral("\r\n%1はその後の記録で更新されているため、そのままです。")
                        .arg(movedLater.join(u'・'));
        }
        holdMessage({text, gstrFormTitle, gv::ui::MsgButtons::Ok, gv::ui::MsgIcon::Information, 1});
    } else if (!movedLater.isEmpty()) {
        holdMessage({QStringLiteral("%1はその後の記録で更新されているため、元に戻していません。")
                         .arg(movedLater.join(u'・')),
                     gstrFormTitle, gv::ui::MsgButtons::Ok, gv::ui::MsgIcon::Information, 1});
    }
    return 0;
}

// Computes the next check from the vehicle's data, the voucher's inspection and completion dates
// and the current row of the same cycle, then writes it as kind 3 with the cycle as detail. The
// flag turns true only when a date came out, which is what dueDates relies on.
std::int32_t VoucherSave::periodicCheck(bool& written) {
    const double vehicle = dblOf(gcolDenBase, u"TDenBase-VehiNo");
    // Without a vehicle there is no history to continue.
    if (vehicle <= 0 || gcolVehi == nullptr) {
        return 0;
    }
    const gv::Value months = gv::vb::nz(gcolVehi->GetValue(u"Tvehi-TenMonth"), 0);
    // The check continues from the current row of its cycle: the newest one not superseded.
    const gv::Value current = dbAccess().ReadRow(
        connection(), u"TVehi3Info", u"TVehi3-MankiBi",
        QStringLiteral("[TVehi3-No]=") + number(vehicle) +
            QStringLiteral(" AND [TVehi3-FLG]=3 AND [TVehi3-FLGDitail]=") + number(months) +
            QStringLiteral(" AND [TVehi3-ActiveFLG]=0 ORDER BY [TVehi3-FLGNo] DESC"));
    const gv::Value shaken = gv::Value::fromValue(dateOf(gcolDenBase->GetValue(u"TDenBase-ShakenDT")));
    // With no current row for this cycle, 0 is passed in place of the last check date.
    const gv::OaDate next = form_.mclsMankiCalc->CalcTenken(
        shaken, gv::vb::isNull(current) ? gv::Value(0) : current, gcolVehi->GetValue(u"TVehi-YukoNen"),
        gcolVehi->GetValue(u"TVehi-1stYukoNen"), gcolVehi->GetValue(u"TVehi-ShodoNen"), months, false, true,
        gcolDenBase->GetValue(u"TDenBase-DeDT"));
    // No computed date counts as success, and the current row stays in force.
    if (next.serial <= 0) {
        return 0;
    }
    // Set before the write is known to succeed; dueDates returns on a non-zero code before it
    // reads the flag.
    written = true;
    return VehiInfo3_Setting(
        connection(), vehicle, 3, dblOf(gcolDenBase, u"TDenBase-No"), std::int16_t(gv::vb::cint(months)),
        QStringLiteral("点検満期日"), next.date().toString(QStringLiteral("yyyy/MM/dd")),
        lngOf(gcolDenBase, u"TDenBase-km"), dateText(gcolDenBase->GetValue(u"TDenBase-DeDT")));
}

// Replaces the current row of one vehicle, kind and detail. The number is drawn first, so a
// numbering failure returns 111 before a row has changed. The old rows are superseded before the
// insert, because the update's condition would match the new row too.
std::int32_t VoucherSave::VehiInfo3_Setting(gv::db::Connection& con, double vehicle, std::int16_t kind,
                                            double voucher, std::int16_t detail, const QString& kindName,
                                            const QString& dueDate, std::int32_t mileage,
                                            const QString& completion) {
    return writer(QStringLiteral("VehiInfo3_Setting"), [&]() -> std::int32_t {
        // The condition names no detail, so the details of a kind share one run of numbers.
        // Sorting by this number is how the other methods find the newest row.
        const QString serialText =
            dbAccess().NextColumnNumber(con, QString(), u"TVehi3Info", u"TVehi3-FLGNo", 8,
                                        QStringLiteral(" AND [TVehi3-No]=") + number(vehicle) +
                                            QStringLiteral(" AND [TVehi3-FLG]=") + number(kind));
        const std::int32_t serial =
            gv::vb::isNumeric(serialText) ? gv::vb::clng(gv::vb::textToValue(serialText)) : 0;
        if (serial <= 0) {
            failureText_ = QStringLiteral("満期日の履歴番号を採番できませんでした。");
            return 111;
        }
        const QString now = stampNow();
        const QString user = loginName();
        con.execute(QStringLiteral("UPDATE TVehi3Info SET [TVehi3-ActiveFLG] = 1,") +
                    QStringLiteral("[TVehi3-UpDate]=") + gv::db::sqlLiteral(now) + u',' +
                    QStringLiteral("[TVehi3-UpUser]=") + gv::db::sqlLiteral(user) + u' ' +
                    QStringLiteral("WHERE [TVehi3-No]=") + number(vehicle) +
                    QStringLiteral(" AND [TVehi3-FLG]=") + number(kind) +
                    QStringLiteral(" AND [TVehi3-FLGDitail]=") + number(detail));
        // "0" is what dateText gives for no date: the old rows are superseded and nothing takes
        // their place.
        if (dueDate != u"0") {
            // TVehi3-ActiveFLG is not in the list, so the new row gets the column's default.
            con.execute(QStringLiteral("INSERT INTO TVehi3Info ( ") + QStringLiteral("[TVehi3-No],") +
                        QStringLiteral("[TVehi3-FLG],") + QStringLiteral("[TVehi3-FLGNo],") +
                        QStringLiteral("[TVehi3-DenNo],") + QStringLiteral("[TVehi3-FLGDitail],") +
                        QStringLiteral("[TVehi3-FLGName],") + QStringLiteral("[TVehi3-MankiBi],") +
                        QStringLiteral("[TVehi3-Km],") + QStringLiteral("[TVehi3-DeDT],") +
                        QStringLiteral("[TVehi3-UpDate],") + QStringLiteral("[TVehi3-UpUser] )") +
                        QStringLiteral(" VALUES(") + number(vehicle) + u',' + number(kind) + u',' +
                        number(serial) + u',' + number(voucher) + u',' + number(detail) + u',' +
                        gv::db::sqlLiteral(kindName) + u',' + gv::db::sqlLiteral(dueDate) + u',' +
                        number(mileage) + u',' + gv::db::sqlLiteral(completion) + u',' +
                        gv::db::sqlLiteral(now) + u',' + gv::db::sqlLiteral(user) + u')');
            ctrace().setSEQ(400);
        }
        return 0;
    });
}

}  // namespace garavio::voucher::save
