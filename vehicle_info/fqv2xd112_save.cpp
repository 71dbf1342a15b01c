// Writing the vehicle: its TVehiInfo row replaced whole and its due-date history in TVehi3Info,
// in one transaction on the form's connection.
#include <limits>

#include "foundation/cmankicalc.h"
#include "foundation/ctrace.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/sql_literal.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/suite/record_writer.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/env.h"
#include "platform/ui/field.h"
#include "platform/ui/label.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/num.h"
#include "platform/values/clock.h"
#include "platform/values/run_time_error.h"
#include "platform/values/vb.h"
#include "vehicle_info/fqv2xd112.h"

namespace garavio::vehicle_info {

namespace {

const QString kTraceModule = QStringLiteral("FQV2XD112");

// Reports the exception being handled through the trace log; answers minus its number.
std::int32_t reportFailure() {
    const gv::ErrorReport report = gv::currentErrorReport();
    ctrace().TraceLogOut(report.number, report.description, true);
    // A number with no negative counterpart still has to read as a failure.
    return report.number == std::numeric_limits<std::int32_t>::min()
               ? std::numeric_limits<std::int32_t>::max()
               : -report.number;
}

}  // namespace

QString FQV2XD112::stampUser() {
    // The vehicle's tables keep the user in columns of one size.
    return mobjDbAccess->FittedText(*mcnVehiInfo, u"TVehiInfo", u"TVehi-UpUser", mobjSysHelper->LoginName());
}

std::int32_t FQV2XD112::VehiInfo_Setting(double dblVehiNo, bool& deletion) {
    mstrSaveRefusal.clear();
    mblnSaveLostConnection = false;
    std::int32_t result = 0;
    // The trace's error box waits until the transaction has ended: it must not hold the other
    // workstations back while the person reads it.
    ctrace().setHoldMessageBoxes(true);
    {
        Ctrace::Scope scope(ctrace(), kTraceModule, QStringLiteral("VehiInfo_Setting"));
        try {
            ctrace().setSEQ(100);
            result = writeVehicle(dblVehiNo, deletion);
        } catch (const gv::db::DbError& failure) {
            mblnSaveLostConnection = failure.saysWhatHappened();
            result = reportFailure();
        } catch (...) {
            result = reportFailure();
        }
    }
    ctrace().setHoldMessageBoxes(false);
    for (const gv::OperatorMessage& report : ctrace().takeHeldMessageBoxes()) {
        gv::ui::messageBox({report.text, report.title, gv::ui::MsgButtons::Ok, gv::ui::MsgIcon::Exclamation});
    }
    return result;
}

std::int32_t FQV2XD112::writeVehicle(double dblVehiNo, bool deletion) {
    gv::suite::clsCCOL& vehicle = *mcolVehi;
    // A return or a failure before the commit rolls everything back.
    gv::db::ScopedTransaction transaction(*mcnVehiInfo);

    // A vehicle under correction is written only while this workstation still holds its edit
    // lock: a lock lost to another workstation would let the two overwrite each other.
    if (xCmdBtn(0)->Caption() == QStringLiteral("更新")) {
        QString message;
        if (mobjDbAccess->LockHeld(*mcnVehiInfo, u"TVehiInfo", mdblVehiNo, mstrComputerName,
                                   QString::number(glngID), message) != 0) {
            // Held elsewhere or released: the person is told which, not a general failure.
            mstrSaveRefusal = message;
            return 100;
        }
    }

    // The check interval as stored before this save replaces the row: an edit that changes
    // neither the interval nor the inspection date leaves the periodic-check rows alone.
    mlngStoredTenMonth = mdblVehiNo == 0
                             ? 0
                             : gv::vb::longOrZero(mobjDbAccess->ReadRow(
                                   *mcnVehiInfo, u"TVehiInfo", u"Tvehi-TenMonth",
                                   QStringLiteral("[tVehi-No]=") + gv::db::sqlNumber(mdblVehiNo)));

    double saveNo = dblVehiNo;
    if (dblVehiNo != 0) {
        mcnVehiInfo->execute(QStringLiteral("DELETE TVehiInfo WHERE [TVehi-No]=?"),
                             {gv::db::numberValue(gv::db::sqlNumber(dblVehiNo))});
    } else {
        mobjDbAccess->setCurrentBranch(glngBCODE);
        long error = 0;
        saveNo = mobjDbAccess->NextRecordNumber(*mcnVehiInfo, u"TVehiInfo", error);
        if (saveNo <= 0) {
            // Another workstation's save that did not end, or a lost link, is said as the
            // voucher says it; any other failure keeps the general message.
            if (const QString why = gv::suite::DbAccess::NumberingFailureText(error); !why.isEmpty()) {
                mstrSaveRefusal = QStringLiteral("車両番号を採番できませんでした。\r\n") + why;
            }
            return -100;
        }
    }

    ctrace().setSEQ(200);
    // One moment and one user for every row of the save: the vehicle and its history agree on
    // when and by whom, and the clock and the login are asked once.
    const SaveStamp saved = saveStamp();
    if (dblVehiNo == 0) {
        vehicle.SetValue(u"TVehi-adDate", saved.stamp);
        vehicle.SetValue(u"TVehi-AdUser", saved.user);
    }
    vehicle.SetValue(u"TVehi-UpDate", saved.stamp);
    vehicle.SetValue(u"TVehi-UpUser", saved.user);
    if (deletion) {
        vehicle.SetValue(u"TVehi-DlDate", saved.at.toString(QStringLiteral("yyyyMMdd")));
        vehicle.SetValue(u"TVehi-DlUser", saved.user);
    }

    ctrace().setSEQ(300);
    std::int32_t fieldsAnswer = 0;
    // The row's hundreds of values are bound to one statement shape, prepared once for the
    // connection.
    const gv::suite::BoundStatement insert = gv::suite::boundInsertOf(
        vehicle, u"TVehiInfo", gv::db::numberValue(gv::db::sqlNumber(saveNo)), *mobjDbAccess, fieldsAnswer);

    ctrace().setSEQ(400);
    for (const std::int16_t kind : {1, 2, 3}) {
        if (const std::int32_t r = writeDueHistory(saveNo, kind, saved); r != 0) {
            return r;
        }
    }
    mcnVehiInfo->execute(insert.text, insert.values);
    transaction.commit();
    // Only a committed number is shown: after a failed commit the vehicle is still new.
    xFVehi(63)->setText(gv::db::sqlNumber(saveNo));
    mdblVehiNo = saveNo;
    return 0;
}

FQV2XD112::SaveStamp FQV2XD112::saveStamp() {
    SaveStamp saved;
    saved.at = gv::Clock::now();
    saved.stamp = saved.at.toString(QStringLiteral("MM/dd/yyyy HH:mm:ss"));
    saved.user = stampUser();
    return saved;
}

std::int32_t FQV2XD112::VehiInfo3_Setting(double dblVehiNo, std::int16_t kind) {
    return writeDueHistory(dblVehiNo, kind, saveStamp());
}

std::int32_t FQV2XD112::writeDueHistory(double dblVehiNo, std::int16_t kind, const SaveStamp& saved) {
    Ctrace::Scope scope(ctrace(), kTraceModule, QStringLiteral("VehiInfo3_Setting"));
    try {
        ctrace().setSEQ(100);
        QString literal;
        QString name;
        std::int32_t detail = 0;
        if (kind == 1 || kind == 2) {
            if (const std::int32_t r = GetDueDateSql(kind, literal); r != 0) {
                return r;
            }
            if (literal == xLabel(kind == 1 ? 32 : 34)->Tag()) {
                return 0;
            }
            name = kind == 1 ? QStringLiteral("車検満期日") : QStringLiteral("自賠責満期日");
        } else {
            const std::int32_t months = gv::vb::longOrZero(mcolVehi->GetValue(u"TVehi-TenMonth"));
            if (months == 0) {
                return 0;
            }
            if (const std::int32_t r = GetDueDateSql(1, literal); r != 0) {
                return r;
            }
            if (months == mlngStoredTenMonth && literal == xLabel(32)->Tag()) {
                return 0;
            }
            name = QStringLiteral("点検満期日");
            if (literal != QStringLiteral("Null")) {
                const QString inspection = literal.mid(1, literal.size() - 2);
                const gv::OaDate next = mclsMankiCalc->CalcTenken(
                    gv::value(gv::vb::cdate(gv::Value(inspection))), 0, mcolVehi->GetValue(u"TVehi-YukoNen"),
                    mcolVehi->GetValue(u"TVehi-1stYukoNen"), mcolVehi->GetValue(u"TVehi-ShodoNen"), months,
                    false, false, 0);
                // No next check can be given (an inspection cycle of 0 years, or one too short
                // for the interval): the current periodic-check row stays as it is, as a
                // voucher's save leaves it, rather than giving way to the date zero.
                if (next.serial <= 0) {
                    return 0;
                }
                literal = u'\'' + next.date().toString(QStringLiteral("yyyy/MM/dd")) + u'\'';
                detail = months;
            }
        }

        const QString number = gv::db::sqlNumber(dblVehiNo);
        const QString serialText =
            mobjDbAccess->NextColumnNumber(*mcnVehiInfo, QString(), u"TVehi3Info", u"TVehi3-FLGNo", 8,
                                           QStringLiteral(" AND [TVehi3-No]=") + number +
                                               QStringLiteral(" AND [TVehi3-FLG]=") + QString::number(kind));
        const std::int32_t serial =
            gv::vb::isNumeric(serialText) ? gv::vb::clng(gv::vb::textToValue(serialText)) : 0;
        if (serial <= 0) {
            return 111;
        }
        // The values are bound: a login name with an apostrophe must not break the save.
        const gv::Value vehicle = gv::db::numberValue(number);
        const gv::Value stamp = saved.stamp;
        const gv::Value user = saved.user;
        mcnVehiInfo->execute(QStringLiteral("UPDATE TVehi3Info SET [TVehi3-ActiveFLG] = 1,[TVehi3-UpDate]=?,"
                                            "[TVehi3-UpUser]=? WHERE [TVehi3-No]=? AND [TVehi3-FLG]=?"),
                             {stamp, user, vehicle, qlonglong(kind)});
        if (literal != QStringLiteral("Null")) {
            mcnVehiInfo->execute(
                QStringLiteral(
                    "INSERT INTO TVehi3Info ([TVehi3-No],[TVehi3-FLG],[TVehi3-FLGNo],[TVehi3-FLGDitail],"
                    "[TVehi3-FLGName],[TVehi3-MankiBi],[TVehi3-Km],[TVehi3-UpDate],[TVehi3-UpUser]) "
                    "VALUES (?,?,?,?,?,?,?,?,?)"),
                {vehicle, qlonglong(kind), qlonglong(serial), qlonglong(detail), name,
                 gv::db::literalValue(literal).value_or(gv::null()),
                 gv::db::numberValue(gv::db::sqlNumber(gv::vb::cdbl(xNVehi(18)->Value()))), stamp, user});
            ctrace().setSEQ(400);
        }
        return 0;
    } catch (...) {
        return reportFailure();
    }
}

}  // namespace garavio::vehicle_info
