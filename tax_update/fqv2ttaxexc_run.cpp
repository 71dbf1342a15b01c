// The update run: the vehicle rows, the reset, every vehicle's derived attributes in one
// transaction, the abort key and the run log.
#include <QDateTime>
#include <QElapsedTimer>
#include <QStringBuilder>

#include <array>

#include "foundation/ctrace.h"
#include "foundation/form_values.h"
#include "platform/db/db_error.h"
#include "platform/db/key_range_index.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_literal.h"
#include "platform/settings/profile.h"
#include "platform/suite/clsccol.h"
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

// A cell read as a whole number as clng reads it (refusing what it refuses); the digits the
// vehicle master holds are read without the general conversion, which costs more than a
// vehicle's other work.
std::int32_t wholeNumber(const QString& cell) {
    if (cell.isEmpty() || cell.size() > 9) {
        return gv::vb::clng(cell);
    }
    std::int32_t number = 0;
    for (QChar c : cell) {
        if (c < u'0' || c > u'9') {
            return gv::vb::clng(cell);
        }
        number = number * 10 + (c.unicode() - u'0');
    }
    return number;
}

// Whether the error being handled is the database kept busy by another workstation's write.
bool databaseBusy() {
    try {
        throw;
    } catch (const gv::db::DbError& error) {
        return error.isBusy();
    } catch (...) {
        return false;
    }
}

// Reports the error being handled to the error log; its box is held for after the rollback.
// A database kept busy by another workstation is no fault of the run: the log keeps the
// database's words and the caller tells the person to try again (answers true).
bool reportRunError() {
    const gv::ErrorReport report = gv::currentErrorReport();
    const bool busy = databaseBusy();
    ctrace().TraceLogOut(report.number, report.description, !busy);
    return busy;
}

const QString kDatabaseBusy = QStringLiteral(
    "他の端末がデータベースに書き込み中のため、車両情報を更新できませんでした。\r\n"
    "しばらくしてから、もう一度実行してください。");

// The run log reaches its file at least this often, so a run cut short (killed, the power
// gone) leaves the lines of the vehicles it changed.
constexpr qint64 kLogFlushEveryMs = 1000;
constexpr int kLogFlushEveryVehicles = 1000;

// The columns a vehicle's derivation can set, in the order its statement and log line name them.
constexpr int kDerivedColumns = 3;
constexpr std::array<QLatin1StringView, kDerivedColumns> kDerivedColumn = {
    QLatin1StringView("[TVehi-ExGas]"), QLatin1StringView("[TVehi-Hybrid]"),
    QLatin1StringView("[TVehi-FuelCost]")};

// Adds a column's assignment to a SET clause as the run writes it: "SET [a]=1 ,[b]=2 ".
void addAssignment(QString& clause, QLatin1StringView column, QStringView value) {
    clause += (clause.isEmpty() ? QLatin1StringView("SET ") : QLatin1StringView(",")) % column % u'=' %
              value % u' ';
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

gv::db::KeyRangeIndex FQV2TTaxExc::SpecialMeasureIndex(gv::db::Recordset& rs) {
    return gv::db::KeyRangeIndex(rs, u"型式指定番号", u"類別区分番号FROM", u"類別区分番号TO");
}

std::int32_t FQV2TTaxExc::GetFuelCost_SQL(gv::db::Recordset& rs, const gv::db::KeyRangeIndex& index,
                                          std::int32_t lngRuibetu1, std::int32_t lngRuibetu2) {
    if (lngRuibetu1 == 0 || lngRuibetu2 == 0) {
        return 0;
    }
    // The row the filter "[型式指定番号]=n AND [類別区分番号FROM] <= c AND [類別区分番号TO] >= c "
    // would show first, found without reading that text again for every vehicle. The first
    // match in ID order gives the value, even a 0 one.
    const long position = index.firstMatch(lngRuibetu1, lngRuibetu2);
    std::int32_t value = 0;
    if (position > 0) {
        rs.setAbsolutePosition(position);
        value = gv::vb::clng(rs.value(u"QVNenpi"));
    }
    rs.moveFirst();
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
    // The log's keys are held and reach the day's file in batches (the legend at once, then
    // every second or thousand vehicles, and the rest when the run ends, however it ends),
    // rather than the file being read and rewritten for every vehicle.
    gv::profile::WriteBatch logWrites;
    const RunLog log;
    gv::db::Recordset tax;
    bool began = false;
    bool aborted = false;
    bool busy = false;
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
        log.writeLegend();
        logWrites.flush();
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
                aborted = !updateVehicles(tax, stamp, log, logWrites);
            }
        }
    } catch (...) {
        busy = reportRunError() || busy;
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
            busy = reportRunError() || busy;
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
            busy = reportRunError() || busy;  // the connection's close rolls back what is left
        }
        xLInfo(1)->setCaption(QString());
    } else {
        xLInfo(1)->setCaption(QStringLiteral("ログファイル⇒") + log.path());
    }
    logWrites.flush();
    trace.setHoldMessageBoxes(false);
    xLInfo(0)->setCaption(QString());
    xLInfo(3)->setCaption(clockText());
    ProgressBar1(0)->setVisible(false);
    setEnabled(true);
    if (busy) {
        gv::ui::messageBox({kDatabaseBusy, Caption(), gv::ui::MsgButtons::Ok, gv::ui::MsgIcon::Exclamation});
    }
    for (const gv::OperatorMessage& report : trace.takeHeldMessageBoxes()) {
        gv::ui::MsgBox box;
        box.text = report.text;
        box.title = report.title;
        box.icon = gv::ui::MsgIcon::Exclamation;
        gv::ui::messageBox(box);
    }
}

struct FQV2TTaxExc::RunInputs {
    RunInputs(const VehicleRows& rows, gv::ui::Combo& exGasCombo, gv::db::Recordset& tax,
              const QString& stamp, const RunLog& log)
        : tax(tax),
          taxIndex(SpecialMeasureIndex(tax)),
          stamp(stamp),
          log(log),
          colNo(rows.ColIndex(u"TVehi-No")),
          colShatai(rows.ColIndex(u"TVehi-ShataiNo")),
          colKatasiki(rows.ColIndex(u"TVehi-Katasiki")),
          colKatasiki2(rows.ColIndex(u"TVehi-Katasiki2")),
          colRuibetu1(rows.ColIndex(u"TVehi-Ruibetu1")),
          colRuibetu2(rows.ColIndex(u"TVehi-Ruibetu2")) {
        for (int i = 0; i < exGasCombo.ListCount(); ++i) {
            exGasList.push_back({exGasCombo.List(i), exGasCombo.ItemData(i)});
        }
        for (int derived = 1; derived < int(updates.size()); ++derived) {
            QString set;
            for (int column = 0; column < kDerivedColumns; ++column) {
                if ((derived & 1 << column) != 0) {
                    addAssignment(set, kDerivedColumn[column], u"?");
                }
            }
            updates[derived] =
                QLatin1StringView("UPDATE TVehiInfo ") % set %
                QLatin1StringView(" ,[TVehi-UpDate] = ? ,[TVehi-UpUser] = 'SYSTEM' WHERE [TVehi-No]=?");
        }
    }

    std::vector<ExGasEntry> exGasList;  // the exhaust-gas list as the rule walks it
    gv::db::Recordset& tax;
    const gv::db::KeyRangeIndex taxIndex;
    const QString& stamp;
    const RunLog& log;
    const int colNo;
    const int colShatai;
    const int colKatasiki;
    const int colKatasiki2;
    const int colRuibetu1;
    const int colRuibetu2;
    // The UPDATE of a vehicle by the columns derived for it (index: their bits).
    std::array<QString, 1 << kDerivedColumns> updates;
};

bool FQV2TTaxExc::updateVehicles(gv::db::Recordset& tax, const QString& stamp, const RunLog& log,
                                 gv::profile::WriteBatch& logWrites) {
    const VehicleRows& rows = mVehicleRows;
    const RunInputs inputs(rows, *xCVehi(0), tax, stamp, log);
    gv::ui::Env& env = gv::ui::Env::get();
    // Showing progress and hearing Ctrl+S cost far more than a vehicle's own work, so the screen
    // follows and events run after the first vehicle, every fifth of a second and after the last
    // one: a person sees the count move and the run stops soon after Ctrl+S.
    constexpr qint64 kEventsEveryMs = 200;
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    QElapsedTimer sinceFlush;
    sinceFlush.start();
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
            if (updateVehicle(row, inputs, shownShatai)) {
                ++changed;
            }
            if (row % kLogFlushEveryVehicles == 0 || sinceFlush.elapsed() >= kLogFlushEveryMs) {
                logWrites.flush();
                sinceFlush.restart();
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

bool FQV2TTaxExc::updateVehicle(int row, const RunInputs& inputs, QString& shownShatai) {
    const VehicleRows& rows = mVehicleRows;
    const QString katasiki = rows.TextMatrix(row, inputs.colKatasiki);
    if (katasiki.isEmpty()) {
        return false;
    }
    const QString shatai = rows.TextMatrix(row, inputs.colShatai);
    shownShatai = shatai;
    // The log names what was derived as the statement's SET clause would write it; the
    // statement itself binds the values, so its few shapes are read and prepared once a run.
    QString clause;
    gv::db::Parameters parameters;  // the derived values in column order, then the stamp and number
    int derived = 0;                // which columns were derived, a bit each in the order of kDerivedColumn
    auto add = [&](int column, std::int32_t value) {
        addAssignment(clause, kDerivedColumn[column], QString::number(value));
        parameters.append(value);
        derived |= 1 << column;
    };
    // The second part of the designation plays no part in the rule; a text there is no
    // reason to stop the run.
    const QString katasiki2 = rows.TextMatrix(row, inputs.colKatasiki2);
    const std::int32_t exGas = mclsCTTax->GetExGas(
        katasiki, inputs.exGasList,
        katasiki2.isEmpty() || !gv::vb::isNumeric(katasiki2) ? 0 : wholeNumber(katasiki2));
    if (exGas != 0) {
        add(0, exGas);
    }
    const std::int32_t hybrid = mclsCTTax->GetHybrid(katasiki);
    if (hybrid != 0) {
        add(1, hybrid);
    }
    std::int32_t fuel =
        GetFuelCost_SQL(inputs.tax, inputs.taxIndex, wholeNumber(rows.TextMatrix(row, inputs.colRuibetu1)),
                        wholeNumber(rows.TextMatrix(row, inputs.colRuibetu2)));
    if (fuel == 0) {
        fuel = mclsCTTax->GetKatasikiToNenpi(katasiki);
    }
    if (fuel != 0) {
        add(2, fuel);
    }
    if (derived != 0) {
        const QString vehicleNo = rows.TextMatrix(row, inputs.colNo);
        parameters.append(inputs.stamp);
        parameters.append(gv::db::numberValue(vehicleNo));
        mcnTaxExc.execute(inputs.updates[derived], parameters);
        inputs.log.writeLine(vehicleNo, shatai % u'>' % katasiki % u':' % clause);
        return true;
    }
    return false;
}

}  // namespace garavio::tax_update
