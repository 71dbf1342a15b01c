// Writing the estimate: every holder of the record set into its table in one transaction on the
// form's connection, with a new record's number, the stamps, the stock vehicle's link and, for a
// delivered order, the cost update and its order link.
#include <QScopeGuard>

#include <limits>

#include "estimate/estimate_names.h"
#include "estimate/fqv2vseo01.h"
#include "estimate/record_values.h"
#include "foundation/ctrace.h"
#include "foundation/sys_text.h"
#include "outside/order_link.h"
#include "platform/db/connection.h"
#include "platform/db/sql_literal.h"
#include "platform/db/value_codec.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/suite/record_writer.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/env.h"
#include "platform/ui/field.h"
#include "platform/ui/msg_box.h"
#include "platform/values/clock.h"
#include "platform/values/oa_date.h"
#include "platform/values/run_time_error.h"
#include "platform/values/vb.h"

namespace garavio::estimate {

namespace {

// A stock number no row carries: the second write of a double write deletes nothing.
constexpr double kNoStockRow = -99999;

// An amount column (MONEY) goes in with its fractions as the column keeps them, to four
// places: a cost of 1,234.56 yen must not be written back as 1,235.
QString amount(const Record& record, QStringView column) {
    return gv::Currency::fromDouble(numberIn(record, column)).toString();
}

// A flag column kept as True/False, -1/1 or 0.
bool isSet(const Record& record, QStringView column) {
    return numberIn(record, column) != 0;
}

// The moment as the data layer stores dates.
QString stampOf(const QDateTime& moment) {
    return gv::db::storedDateText(gv::OaDate::fromDateTime(moment));
}

// Reports the exception being handled through the trace log; answers minus its number.
std::int32_t reportFailure(const QString& statement = QString()) {
    const gv::ErrorReport report = gv::currentErrorReport();
    ctrace().TraceLogOut(
        report.number,
        statement.isEmpty() ? report.description : report.description + QStringLiteral("SQL>") + statement,
        true);
    return report.number == std::numeric_limits<std::int32_t>::min()
               ? std::numeric_limits<std::int32_t>::max()
               : -report.number;
}

// A date column a record never had a date in (a new record's rows are read empty) holds the zero
// date, 30 December 1899, which would be stored as that date: an order's 注文日, the trade-in's
// expiry. No date is stored as none, as the form stores a date it was not given.
void forgetZeroDates(gv::suite::clsCCOL& record) {
    // Read by position: a row of a hundred fields is not looked up by name, field by field.
    for (int i = 0; i < int(record.FieldCount()); ++i) {
        if (const gv::Value& value = record.valueAt(i);
            value.metaType() == QMetaType::fromType<gv::OaDate>() && value.value<gv::OaDate>().isZero()) {
            record.SetValue(record.columns().at(i).name, 0);
        }
    }
}

}  // namespace

std::int32_t FQV2VSEO01::TVSEstOrderInfo_Setting(std::int16_t& mode) {
    mstrSaveRefusal.clear();
    std::int32_t result = 0;
    // The trace's error box waits until the transaction has ended: while the person reads it,
    // the other workstations must not be held back by this one's open transaction.
    ctrace().setHoldMessageBoxes(true);
    {
        const Ctrace::Scope scope(ctrace(), kEstimateFormModule, QStringLiteral("TVSEstOrderInfo_Setting"));
        try {
            ctrace().setSEQ(100);
            result = writeEstimate(mode);
        } catch (...) {
            result = reportFailure();
        }
    }
    ctrace().setHoldMessageBoxes(false);
    const QList<gv::OperatorMessage> held = ctrace().takeHeldMessageBoxes();
    mblnSaveReported = !held.isEmpty();
    for (const gv::OperatorMessage& report : held) {
        gv::ui::messageBox({report.text, report.title, gv::ui::MsgButtons::Ok, gv::ui::MsgIcon::Exclamation});
    }
    return result;
}

void FQV2VSEO01::prepareSave(const QString& user, const QString& stamp) {
    gv::suite::clsCCOL& header = *gclsCCOLEO;
    header.SetValue(u"TVSE-UpDate", stamp);
    header.SetValue(u"TVSE-UpUser", user);
    // Every row of the record set is written under the header's branch and number, also a child
    // row the record did not have when it was loaded (read empty, it carries number 0).
    for (const Record& row : {gclsCCOLEOP, gclsCCOLEOA, gclsCCOLEOL, gclsCCOLEOK, gclsCCOLEOAI, gclsCCOLSVH,
                              gclsCCOLEOI, gclsCCOLSVHI}) {
        row->SetValue(u"TVSE-BranchCD", header.GetValue(u"TVSE-BranchCD"));
        row->SetValue(u"TVSE-OrderNo", header.GetValue(u"TVSE-OrderNo"));
    }
    CopyOwnerToVehicle(*gclsCCOLSVH);
    gclsCCOLSVHI->SetValue(u"TVSE-OrderNo2", 1);
    // A copied estimate's vehicle rows still carry the stock number of the estimate it was
    // copied from: they take the header's, or the next save would replace (and lose) the
    // source estimate's rows.
    for (const Record& sold : {gclsCCOLSVH, gclsCCOLSVH2}) {
        if (sold->Exists(u"TVSE-StockNo")) {
            sold->SetValue(u"TVSE-StockNo", header.GetValue(u"TVSE-StockNo"));
        }
    }
}

std::int32_t FQV2VSEO01::writeEstimate(std::int16_t mode) {
    gv::suite::DbAccess& db = *mobjDbAccess;
    // The estimate's tables keep the user in columns of one size.
    const QString user =
        db.FittedText(*mcnEstOrder, u"TVSEstOrderInfo", u"TVSE-UpUser", mobjSysHelper->LoginName());
    const QDateTime moment = gv::Clock::now();
    const QString stamp = stampOf(moment);
    const QString userItem = QStringLiteral("[TVSE-UpDate]=") + gv::db::sqlLiteral(stamp) +
                             QStringLiteral(",[TVSE-UpUser]=") + gv::db::sqlLiteral(user);

    // A return or a failure before the commit rolls everything back, the number drawn for a new
    // record too: a failed save must not use up a number nor keep one another save may draw.
    gv::db::ScopedTransaction transaction(*mcnEstOrder);
    double drawn = 0;
    const auto forgetNumber = qScopeGuard([&drawn, this] {
        if (drawn == 0) {
            return;
        }
        for (const Record& holder :
             {gclsCCOLEO, gclsCCOLEOP, gclsCCOLEOA, gclsCCOLEOL, gclsCCOLEOK, gclsCCOLEOAI, gclsCCOLEOI,
              gclsCCOLEOG, gclsCCOLSVH, gclsCCOLSVHI, gclsCCOLSVH2, gclsCCOLSVHI2}) {
            if (numberIn(holder, u"TVSE-OrderNo") == drawn) {
                holder->SetValue(u"TVSE-OrderNo", 0);
            }
        }
        mdblOrderNo = 0;
    });
    if (mode == 0) {
        if (numberIn(gclsCCOLEO, u"TVSE-OrderNo") == 0) {
            db.setCurrentBranch(glngBCODE);
            long error = 0;
            const double next = db.NextRecordNumber(*mcnEstOrder, u"TVSEstOrderInfo", error);
            if (next <= 0) {
                // Said as the voucher says it; any other failure keeps the general message.
                if (const QString why = gv::suite::DbAccess::NumberingFailureText(error); !why.isEmpty()) {
                    mstrSaveRefusal = QStringLiteral("見積番号を採番できませんでした。\r\n") + why;
                }
                return -100;
            }
            drawn = next;
            mdblOrderNo = next;
            gclsCCOLEO->SetValue(u"TVSE-adDate", stamp);
            gclsCCOLEO->SetValue(u"TVSE-AdUser", user);
            gclsCCOLEO->SetValue(u"TVSE-OrderNo", next);
        }
        prepareSave(user, stamp);
        ctrace().setSEQ(200);
    }

    std::int32_t result = 0;
    if (mode == 0) {
        // A record under correction is written only while this workstation still holds its
        // edit lock: a lock lost to another workstation would let the two overwrite each other.
        if (xCmdBtn(0)->Caption() == QStringLiteral("更新")) {
            QString message;
            if (db.LockHeld(*mcnEstOrder, u"TVSEstOrderInfo", mdblOrderNo, mstrComputerName,
                            QString::number(glngID), message) != 0) {
                // Held elsewhere or released: the person is told which, not a general failure.
                mstrSaveRefusal = message;
                return 100;
            }
        }
        result = writeRecordSet(user, userItem, stamp);
        if (result != 0) {
            return result;
        }
    }

    ctrace().setSEQ(1300);
    if (numberIn(gclsCCOLEOG, u"TVSE-OrderNo") == 0) {
        gclsCCOLEOG->SetValue(u"TVSE-BranchCD", gclsCCOLEO->GetValue(u"TVSE-BranchCD"));
        gclsCCOLEOG->SetValue(u"TVSE-OrderNo", gclsCCOLEO->GetValue(u"TVSE-OrderNo"));
    }
    result = TTable_Excute(QStringLiteral("TVSEstOrderGenka"), *gclsCCOLEOG, *mcnEstOrder, 0, 0, 0);
    if (result != 0) {
        return result;
    }
    ctrace().setSEQ(1400);
    const QString orderCondition =
        QStringLiteral("[TVSE-OrderNo]=") + wholeText(numberIn(gclsCCOLEO, u"TVSE-OrderNo"));
    if (mode == 1) {
        result = std::int32_t(db.UpdateColumns(
            *mcnEstOrder, u"TVSEstOrderInfo",
            {QStringLiteral("[TVSE-InVL]=") + amount(gclsCCOLEO, u"TVSE-InVL"),
             QStringLiteral("[TVSE-InAddVL]=") + amount(gclsCCOLEO, u"TVSE-InAddVL"),
             QStringLiteral("[TVSE-SKNo]=") + wholeText(numberIn(gclsCCOLEO, u"TVSE-SKNo")), userItem},
            orderCondition));
        ctrace().setSEQ(1500);
        // The order link hears of the costs only once they are written: a refused write must not
        // reach the accounting side as done.
        if (result == 0 && numberIn(gclsCCOLSL, u"TSelfInfo-Env1031") == 1) {
            result = mobjOrderLink
                         ? mobjOrderLink->LinkOrder(numberIn(gclsCCOLEO, u"TVSE-OrderNo"), *mcnEstOrder)
                         : 1000;
            if (result >= 0 && result <= 999) {
                result = 0;
                if (const double voucher = numberIn(gclsCCOLEO, u"TVSE-DenNo"); voucher > 0) {
                    result = std::int32_t(db.UpdateColumns(
                        *mcnEstOrder, u"TDenBaseInfo",
                        {QStringLiteral("[TDenBase-PltNo2]=") + gv::db::sqlLiteral(xFVS(1)->Text())},
                        QStringLiteral("[TDenBase-No]=") + wholeText(voucher)));
                }
            }
        }
        if (result != 0) {
            return result;
        }
    }
    ctrace().setSEQ(1600);
    // A commit the database refuses throws: the save has failed and the transaction is rolled
    // back on the way out.
    transaction.commit();
    drawn = 0;
    return 0;
}

std::int32_t FQV2VSEO01::writeRecordSet(const QString& user, const QString& userItem, const QString& stamp) {
    gv::suite::DbAccess& db = *mobjDbAccess;
    gv::suite::clsCCOL& header = *gclsCCOLEO;
    const double loadedKind = [] {
        const gv::Value loaded = gv::vb::textToValue(textIn(gclsCCOLEOOrg, u"TVSE-Making"));
        return gv::vb::isNumeric(loaded) ? gv::vb::cdbl(loaded) : 0;
    }();
    const double making = numberIn(gclsCCOLEO, u"TVSE-Making");
    const bool stock = gdblStockNo > 0 && gblnHaiVehiInfo;
    const int link = making == 2 && loadedKind < 2 && stock    ? 1
                     : making == 1 && loadedKind == 2 && stock ? 2
                                                               : 0;
    const QString stockCondition = QStringLiteral("[TVSE-StockNo]=") + wholeText(gdblStockNo);

    // The stock tables follow the order; a refused update ends the save, or the order would be
    // committed with its stock vehicle still free (or freed with the stock row still sold).
    auto linkStock = [&](double orderNo) -> std::int32_t {
        const QString order = QStringLiteral("[TVSE-OrderNo]=") + wholeText(orderNo);
        if (const long r =
                db.UpdateColumns(*mcnEstOrder, u"TVSHaiVehiInfo", {order, userItem}, stockCondition);
            r != 0) {
            return std::int32_t(r);
        }
        return std::int32_t(db.UpdateColumns(*mcnEstOrder, u"TVSVehi2Sobi", {order}, stockCondition));
    };
    if (link == 1) {
        header.SetValue(u"TVSE-StockNo", gdblStockNo);
        gclsCCOLSVH->SetValue(u"TVSE-StockNo", gdblStockNo);
        gclsCCOLSVH2->SetValue(u"TVSE-StockNo", gdblStockNo);
        gclsCCOLSVH2->SetValue(u"TVSE-HFLG", 1);
        if (const std::int32_t r = linkStock(numberIn(gclsCCOLEO, u"TVSE-OrderNo")); r != 0) {
            return r;
        }
    } else if (link == 2) {
        header.SetValue(u"TVSE-StockNo", 0);
        if (isSet(gclsCCOLEO, u"TVSE-OrderFLG")) {
            header.SetValue(u"TVSE-Contract", 9);
            header.SetValue(u"TVSE-OrderFLG", 0);
            header.SetValue(u"TVSE-OrderDT", 0);
        }
        gclsCCOLSVH->SetValue(u"TVSE-OrderNo", 0);
        gclsCCOLSVH2->SetValue(u"TVSE-OrderNo", 0);
        gclsCCOLSVH2->SetValue(u"TVSE-HFLG", 0);
        if (const std::int32_t r = linkStock(0); r != 0) {
            return r;
        }
    } else if (making == 1 && loadedKind == 2 && isSet(gclsCCOLEO, u"TVSE-OrderFLG")) {
        header.SetValue(u"TVSE-Contract", 9);
        header.SetValue(u"TVSE-OrderFLG", 0);
    }
    if (stock) {
        gclsCCOLSVH2->SetValue(u"TVSE-ShakenDT", header.GetValue(u"TVSE-ShakenDT"));
    }

    struct Write {
        std::int32_t mark;
        const Record& holder;
        QString table;
    };
    const Write writes[] = {{300, gclsCCOLEO, QStringLiteral("TVSEstOrderInfo")},
                            {400, gclsCCOLEOP, QStringLiteral("TVSEstOrderPayment")},
                            {500, gclsCCOLEOA, QStringLiteral("TVSEstOrderAgency")},
                            {600, gclsCCOLEOL, QStringLiteral("TVSEstOrderlitigation")},
                            {700, gclsCCOLEOK, QStringLiteral("TVSEstOrderKeepDoc")},
                            {800, gclsCCOLEOAI, QStringLiteral("TVSEstOrderAttachItem")}};
    for (const Write& w : writes) {
        ctrace().setSEQ(w.mark);
        if (const std::int32_t r = TTable_Excute(w.table, *w.holder, *mcnEstOrder, 0, 0, 0); r != 0) {
            return r;
        }
    }

    ctrace().setSEQ(900);
    for (const RecyclingFeeColumn& fee : kRecyclingFees) {
        gclsCCOLSVH->SetValue(fee.vehicle, gclsCCOLEOL->GetValue(fee.statutory));
    }

    // The vehicle sold and its second row: a stock vehicle's row is replaced by its stock
    // number, any other by the order number; a new order for a stock vehicle also keeps its own
    // copy (stock number 0) beside the stock row.
    auto writeSold = [&](const QString& table, const Record& holder, bool secondRow) -> std::int32_t {
        const double stockNo = link == 2 ? gdblStockNo : numberIn(gclsCCOLEO, u"TVSE-StockNo");
        std::int32_t r = TTable_Excute(table, *holder, *mcnEstOrder, 0, 0, stockNo);
        if (r != 0 || link != 1 || mlngShowMode != 2) {
            return r;
        }
        holder->SetValue(u"TVSE-StockNo", 0);
        if (secondRow) {
            holder->SetValue(u"TVSE-HFLG", 0);
        }
        return TTable_Excute(table, *holder, *mcnEstOrder, 0, 0, kNoStockRow);
    };
    ctrace().setSEQ(901);
    if (const std::int32_t r = writeSold(QStringLiteral("TVSVehiInfo"), gclsCCOLSVH, false); r != 0) {
        return r;
    }

    ctrace().setSEQ(1000);
    const double tradeIn = numberIn(gclsCCOLEO, u"TVSE-TradeIn");
    if (tradeIn == 2 || tradeIn == 1) {
        const std::int16_t deleteOnly = tradeIn == 1 ? 1 : 0;
        // A trade-in nobody dated (one a dealer page gave without its appraisal date) is stored
        // without a date: the estimate's date in its place was printed as the appraisal's.
        if (const std::int32_t r = TTable_Excute(QStringLiteral("TVSEstOrderInVehi"), *gclsCCOLEOI,
                                                 *mcnEstOrder, deleteOnly, 0, 0);
            r != 0) {
            return r;
        }
        ctrace().setSEQ(1100);
        if (const std::int32_t r =
                TTable_Excute(QStringLiteral("TVSVehiInfo"), *gclsCCOLSVHI, *mcnEstOrder, deleteOnly, 1, 0);
            r != 0) {
            return r;
        }
    }

    ctrace().setSEQ(1200);
    if (!gclsCCOLSVH2->Exists(u"TVSE-OrderNo")) {
        return 0;
    }
    if (numberIn(gclsCCOLSVH2, u"TVSE-OrderNo") == 0) {
        for (const QStringView column : {u"TVSE-OrderNo", u"TVSE-OrderNo2", u"BranchCD"}) {
            gclsCCOLSVH2->SetValue(column, gclsCCOLSVH->GetValue(column));
        }
        gclsCCOLSVH2->SetValue(u"TVSE-OTCODE", glngTCODE);
    }
    gclsCCOLSVH2->SetValue(u"TVehi-No", gclsCCOLSVH->GetValue(u"TVehi-No"));
    const QString vehicleId = textIn(gclsCCOLSVH, u"TVSE-VehiID");
    if (!vehicleId.isEmpty() && numberIn(gclsCCOLSVH2, u"TVSE-NeedCT") == 0) {
        gclsCCOLSVH2->SetValue(
            u"TVSE-NeedCT",
            std::int32_t(db.CountRows(*mcnEstOrder, u"TVSEstOrderInfo",
                                      QStringLiteral("[TVSE-VehiID] = ") + gv::db::sqlLiteral(vehicleId) +
                                          QStringLiteral(" AND [TVSE-DlDate]=0"))));
    }
    if (mlngShowMode == 2) {
        gclsCCOLSVH2->SetValue(u"TVSE-AdDate", stamp);
        gclsCCOLSVH2->SetValue(u"TVSE-AdUser", user);
    }
    if (const std::int32_t r = writeSold(QStringLiteral("TVSVehi2Info"), gclsCCOLSVH2, true); r != 0) {
        return r;
    }
    if (numberIn(gclsCCOLSVHI2, u"TVSE-OrderNo") == 0) {
        for (const QStringView column : {u"TVSE-OrderNo", u"TVSE-OrderNo2", u"BranchCD"}) {
            gclsCCOLSVHI2->SetValue(column, gclsCCOLSVHI->GetValue(column));
        }
        gclsCCOLSVHI2->SetValue(u"TVSE-STCODE", glngTCODE);
        if (mlngShowMode == 2) {
            gclsCCOLSVHI2->SetValue(u"TVSE-AdDate", stamp);
            gclsCCOLSVHI2->SetValue(u"TVSE-AdUser", user);
        }
    }
    return TTable_Excute(QStringLiteral("TVSVehi2Info"), *gclsCCOLSVHI2, *mcnEstOrder, tradeIn == 2 ? 0 : 1,
                         1, 0);
}

std::int32_t FQV2VSEO01::TTable_Excute(const QString& table, gv::suite::clsCCOL& record,
                                       gv::db::Connection& connection, std::int16_t deleteOnly,
                                       std::int16_t orderNo2, double stockNo) {
    const Ctrace::Scope scope(ctrace(), kEstimateFormModule, QStringLiteral("TTable_Excute"));
    QString statement;
    try {
        ctrace().setSEQ(100);
        // Every statement is one shape with its values bound, prepared once for the connection:
        // a save writes a dozen tables, each of a hundred columns and more.
        const gv::Value orderNo =
            gv::db::numberValue(wholeText(gv::vb::cdbl(gv::vb::nz(record.GetValue(u"TVSE-OrderNo"), 0))));
        if (orderNo2 != 0) {
            statement = QStringLiteral("DELETE ") + table +
                        QStringLiteral(" WHERE [TVSE-OrderNo]=? AND [TVSE-OrderNo2]=?");
            connection.execute(statement, {orderNo, qlonglong(orderNo2)});
        } else if (stockNo != 0) {
            statement = QStringLiteral("DELETE ") + table + QStringLiteral(" WHERE [TVSE-StockNo]=?");
            connection.execute(statement, {gv::db::numberValue(wholeText(stockNo))});
        } else {
            statement = QStringLiteral("DELETE ") + table + QStringLiteral(" WHERE [TVSE-OrderNo]=?");
            connection.execute(statement, {orderNo});
        }
        if (deleteOnly == 1) {
            return 0;
        }
        ctrace().setSEQ(200);
        forgetZeroDates(record);
        QString name;
        QString text;
        QString type;
        if (!record.FieldAt(1, name, text, &type)) {
            throw gv::VbError::invalidCall();
        }
        std::int32_t answer = 0;
        // Every value goes as its type stores it, the first too: a key kept as a text must not
        // reach the table as written.
        const gv::suite::BoundStatement insert = gv::suite::boundInsertOf(
            record, table, gv::suite::valueOf(text, type, *mobjDbAccess), *mobjDbAccess, answer);
        statement = insert.text;
        ctrace().setSEQ(300);
        connection.execute(insert.text, insert.values);
        return answer;
    } catch (...) {
        return reportFailure(statement);
    }
}

// The registered owner, or else the purchaser, becomes the vehicle's owner, user and principal
// location of use.
void FQV2VSEO01::CopyOwnerToVehicle(gv::suite::clsCCOL& vehicle) {
    const auto kana = [](QStringView column) { return SysFitCompanyName(gclsCCOLEO->GetValue(column), 36); };
    const auto copy = [&vehicle](QStringView to, QStringView from) {
        vehicle.SetValue(to, gclsCCOLEO->GetValue(from));
    };
    if (!textIn(gclsCCOLEO, u"TVSE-TUserNM").isEmpty()) {
        vehicle.SetValue(u"TVehi-ShoyuShaKana", kana(u"TVSE-TKana"));
        copy(u"TVehi-ShoyuShaMei", u"TVSE-TUserNM");
        copy(u"TVehi-OwnerAdr1", u"TVSE-TAdr1");
        copy(u"TVehi-OwnerAdr2", u"TVSE-TAdr2");
        vehicle.SetValue(u"TVehi-SiyouShaKana", kana(u"TVSE-TKana"));
        copy(u"TVehi-SiyouShaMei", u"TVSE-TUserNM");
        copy(u"TVehi-UserAdr1", u"TVSE-TAdr1");
        copy(u"TVehi-UserAdr2", u"TVSE-TAdr2");
        copy(u"TVehi-HonAdr1", u"TVSE-TAdr1");
        copy(u"TVehi-HonAdr2", u"TVSE-TAdr2");
    } else if (!textIn(gclsCCOLEO, u"TVSE-UserNM").isEmpty()) {
        vehicle.SetValue(u"TVehi-ShoyuShaKana", kana(u"TVSE-Kana"));
        copy(u"TVehi-ShoyuShaMei", u"TVSE-UserNM");
        vehicle.SetValue(u"TVehi-SiyouShaKana", kana(u"TVSE-Kana"));
        copy(u"TVehi-SiyouShaMei", u"TVSE-UserNM");
        for (const QStringView prefix : {u"TVehi-Owner", u"TVehi-User", u"TVehi-Hon"}) {
            for (const QStringView part : {u"Adr1", u"Adr2", u"Adr3", u"Tyome"}) {
                copy(prefix.toString() + part.toString(), QStringLiteral("TVSE-") + part.toString());
            }
        }
    }
}

}  // namespace garavio::estimate
