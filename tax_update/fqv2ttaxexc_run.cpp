// The update run: the vehicle rows, the reset, every vehicle's derived attributes in one
// transaction, the abort key and the run log.
#include <QDateTime>
#include <QElapsedTimer>

#include "foundation/ctrace.h"
#include "foundation/form_values.h"
#include "platform/db/recordset.h"
#include "platform/settings/profile.h"
#include "platform/suite/cls_ccol.h"
#include "platform/ui/combo.h"
#include "platform/ui/env.h"
#include "platform/ui/label.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/option.h"
#include "platform/ui/progress_bar.h"
#include "platform/values/clock.h"
#include "platform/values/run_time_error.h"
#include "platform/values/vb.h"
#include "tax_update/fqv2ttaxexc.h"
#include "tax_update/run_log.h"

namespace garavio::tax_update {

namespace {

const QString kTraceModule = QStringLiteral("FQV2TTaxExc");

// Reports the error being handled to the error log; its box is held for after the rollback.
void reportRunError() {
    const gv::ErrorReport report = gv::currentErrorReport();
    ctrace().TraceLogOut(report.number, report.description, true);
}

}  // namespace

bool FQV2TTaxExc::GetTableInfo() {
    Ctrace& trace = ctrace();
    Ctrace::Scope scope(trace, kTraceModule, QStringLiteral("GetTableInfo"));
    gv::db::Recordset rs;
    try {
        trace.setSEQ(100);
        rs.open(u"SELECT * FROM TVehiInfo ORDER BY [TVehi-No]", mcnTaxExc);
        mclsCCOL->LoadRows(mVehicleRows, rs);
        trace.setSEQ(200);
        rs.close();
        mblnRowsLoaded = true;
        return true;
    } catch (...) {
        reportRunError();
        rs.close();
        mVehicleRows.clear();
        mblnRowsLoaded = false;
        return false;
    }
}

std::int32_t FQV2TTaxExc::GetFuelCost_SQL(gv::db::Recordset& rs, std::int32_t lngRuibetu1,
                                          std::int32_t lngRuibetu2) {
    if (lngRuibetu1 == 0 || lngRuibetu2 == 0) {
        return 0;
    }
    rs.moveFirst();
    rs.setFilter(QStringLiteral("[型式指定番号]=%1 AND [類別区分番号FROM] <= %2 AND [類別区分番号TO] >= %2 ")
                     .arg(lngRuibetu1)
                     .arg(lngRuibetu2));
    // The first match in ID order gives the value, even a 0 one.
    const std::int32_t value = rs.recordCount() <= 0 ? 0 : gv::vb::clng(rs.value(u"QVNenpi"));
    rs.setFilter(u"");
    return value;
}

bool FQV2TTaxExc::abortRequested() const {
    return xLInfo(0)->Caption() == kAbortRequest;
}

void FQV2TTaxExc::VehiInfoTTaxEx_SQL() {
    Ctrace& trace = ctrace();
    Ctrace::Scope scope(trace, kTraceModule, QStringLiteral("VehiInfoTTaxEx_SQL"));
    // Boxes of failures wait until the transaction has ended, so no other workstation waits
    // behind a box for the write lock.
    trace.setHoldMessageBoxes(true);
    // The log's keys reach the file together rather than rewriting the day's file per vehicle.
    gv::profile::WriteBatch logWrites;
    gv::db::Recordset tax;
    bool began = false;
    bool aborted = false;
    try {
        trace.setSEQ(100);
        setEnabled(false);
        const int vehicles = mVehicleRows.Rows() - 1;
        ProgressBar1(0)->setMax(vehicles);
        xLResult(0)->setCaption(QString());
        xLResult(1)->setCaption(QString::number(vehicles));
        ProgressBar1(0)->setVisible(true);
        // One stamp for the whole run, in a form the database reads back as that moment.
        const QString stamp = gv::Clock::now().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
        WriteRunLogLegend();
        if (!mblnRowsLoaded) {
            // Without the vehicle rows a reset would zero standards that no derivation gives back.
            aborted = true;
        } else {
            tax.open(u"SELECT * FROM TTax ORDER BY ID", mcnTaxExc);
            if (!tax.eof()) {
                xLInfo(0)->setCaption(QStringLiteral("車両情報をチェック更新してます。。。"));
                mcnTaxExc.beginTrans();
                began = true;
                if (xOption1(0)->Value()) {
                } else if (xOption1(1)->Value()) {
                    mcnTaxExc.execute(QStringLiteral("UPDATE TVehiInfo SET [TVehi-FuelCost]=0 ") +
                                      QStringLiteral(",[TVehi-UpDate] = '") + stamp + QStringLiteral("' ") +
                                      QStringLiteral(",[TVehi-UpUser] = 'SYSTEM_Ruibetu>0' ") +
                                      QStringLiteral("WHERE [TVehi-Ruibetu1]>0 AND [TVehi-Ruibetu2]>0 "));
                } else if (xOption1(2)->Value()) {
                    mcnTaxExc.execute(QStringLiteral("UPDATE TVehiInfo SET [TVehi-FuelCost]=0 ") +
                                      QStringLiteral(",[TVehi-UpDate] = '") + stamp + QStringLiteral("' ") +
                                      QStringLiteral(",[TVehi-UpUser] = 'SYSTEM_ALL>0' "));
                }
                aborted = !updateVehicles(tax, stamp);
            }
        }
    } catch (...) {
        reportRunError();
        aborted = true;
    }

    // The end steps: each runs whatever the one before did.
    tax.close();
    gv::ui::Env& env = gv::ui::Env::get();
    if (!aborted && began) {
        try {
            mcnTaxExc.commitTrans();
        } catch (...) {
            // A refused commit changed nothing: it ends as a failed run, not as a completed one.
            reportRunError();
            aborted = true;
        }
    }
    if (aborted) {
        xLInfo(0)->setCaption(QStringLiteral("リカバリーしてます。。。"));
        env.doEvents();
        try {
            if (began && mcnTaxExc.inTransaction()) {
                mcnTaxExc.rollbackTrans();
            }
        } catch (...) {
            reportRunError();  // the connection's close rolls back what is left
        }
        xLInfo(1)->setCaption(QString());
    } else {
        xLInfo(1)->setCaption(QStringLiteral("ログファイル⇒") + RunLogPath());
    }
    logWrites.flush();
    trace.setHoldMessageBoxes(false);
    xLInfo(0)->setCaption(QString());
    xLInfo(3)->setCaption(clockText());
    ProgressBar1(0)->setVisible(false);
    setEnabled(true);
    for (const gv::OperatorMessage& report : trace.takeHeldMessageBoxes()) {
        gv::ui::MsgBox box;
        box.text = report.text;
        box.title = report.title;
        box.icon = gv::ui::MsgIcon::Exclamation;
        gv::ui::messageBox(box);
    }
}

bool FQV2TTaxExc::updateVehicles(gv::db::Recordset& tax, const QString& stamp) {
    const VehicleRows& rows = mVehicleRows;
    // The exhaust-gas list as the rule walks it: its entries' texts and codes.
    std::vector<ExGasEntry> exGasList;
    gv::ui::Combo& exGasCombo = *xCVehi(0);
    for (int i = 0; i < exGasCombo.ListCount(); ++i) {
        exGasList.push_back({exGasCombo.List(i), exGasCombo.ItemData(i)});
    }
    gv::ui::Env& env = gv::ui::Env::get();
    // Showing progress and hearing Ctrl+S cost far more than a vehicle's own work, so the screen
    // follows and events run after the first vehicle, every 50 ms and after the last one.
    constexpr qint64 kEventsEveryMs = 50;
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    int changed = 0;
    QString shownShatai;  // null until a vehicle with a type designation is reached
    auto show = [&](int row) {
        if (!shownShatai.isNull()) {
            xLInfo(1)->setCaption(shownShatai);
        }
        if (changed > 0) {
            xLResult(0)->setCaption(QString::number(changed));
        }
        ProgressBar1(0)->setValue(row);
    };
    int row = 1;
    try {
        for (; row < rows.Rows(); ++row) {
            if (updateVehicle(row, exGasList, tax, stamp, shownShatai)) {
                ++changed;
            }
            if (row == 1 || row == rows.Rows() - 1 || sinceEvents.elapsed() >= kEventsEveryMs) {
                show(row);
                env.doEvents();
                sinceEvents.restart();
                if (abortRequested()) {
                    return false;
                }
            }
        }
    } catch (...) {
        show(row - 1);
        throw;
    }
    return true;
}

bool FQV2TTaxExc::updateVehicle(int row, const std::vector<ExGasEntry>& exGasList, gv::db::Recordset& tax,
                                const QString& stamp, QString& shownShatai) {
    const VehicleRows& rows = mVehicleRows;
    const int colNo = rows.ColIndex(u"TVehi-No");
    const int colShatai = rows.ColIndex(u"TVehi-ShataiNo");
    const int colKatasiki = rows.ColIndex(u"TVehi-Katasiki");
    const int colKatasiki2 = rows.ColIndex(u"TVehi-Katasiki2");
    const int colRuibetu1 = rows.ColIndex(u"TVehi-Ruibetu1");
    const int colRuibetu2 = rows.ColIndex(u"TVehi-Ruibetu2");
    const QString katasiki = rows.TextMatrix(row, colKatasiki);
    if (katasiki.isEmpty()) {
        return false;
    }
    const QString shatai = rows.TextMatrix(row, colShatai);
    shownShatai = shatai;
    QString clause;
    auto add = [&clause](QStringView column, std::int32_t value) {
        clause += (clause.isEmpty() ? QStringLiteral("SET ") : QStringLiteral(",")) + column.toString() +
                  u'=' + QString::number(value) + u' ';
    };
    // The second part of the designation plays no part in the rule; a text there is no
    // reason to stop the run.
    const QString katasiki2 = rows.TextMatrix(row, colKatasiki2);
    const std::int32_t exGas =
        mclsCTTax->GetExGas(katasiki, exGasList, gv::vb::isNumeric(katasiki2) ? gv::vb::clng(katasiki2) : 0);
    if (exGas != 0) {
        add(u"[TVehi-ExGas]", exGas);
    }
    const std::int32_t hybrid = mclsCTTax->GetHybrid(katasiki);
    if (hybrid != 0) {
        add(u"[TVehi-Hybrid]", hybrid);
    }
    std::int32_t fuel = GetFuelCost_SQL(tax, gv::vb::clng(rows.TextMatrix(row, colRuibetu1)),
                                        gv::vb::clng(rows.TextMatrix(row, colRuibetu2)));
    if (fuel == 0) {
        fuel = mclsCTTax->GetKatasikiToNenpi(katasiki);
    }
    if (fuel != 0) {
        add(u"[TVehi-FuelCost]", fuel);
    }
    if (!clause.isEmpty()) {
        const QString vehicleNo = rows.TextMatrix(row, colNo);
        mcnTaxExc.execute(QStringLiteral("UPDATE TVehiInfo ") + clause + u' ' +
                          QStringLiteral(",[TVehi-UpDate] = '") + stamp + QStringLiteral("' ") +
                          QStringLiteral(",[TVehi-UpUser] = 'SYSTEM' ") +
                          QStringLiteral("WHERE [TVehi-No]=") + vehicleNo);
        WriteRunLogLine(vehicleNo, shatai + u'>' + katasiki + u':' + clause);
        return true;
    }
    return false;
}

}  // namespace garavio::tax_update
