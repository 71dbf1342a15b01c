#include "estimate/estimate_names.h"
#include "estimate/fqv2vseo01.h"
#include "estimate/record_values.h"
#include "foundation/ctrace.h"
#include "platform/db/recordset.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/env.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/kana.h"
#include "platform/ui/mask_field.h"
#include "platform/values/clock.h"
#include "platform/values/run_time_error.h"
#include "platform/values/vb.h"

namespace garavio::estimate {

namespace {

// The order number a record's rows are read by. A new record (number 0) reads a number no row
// carries: rows stored under 0 belong to no estimate, and a new one starts from its defaults.
QString orderKey(double n) {
    return n == 0 ? QStringLiteral("-99999999") : wholeText(n);
}

// Loads the current row of the statement into each holder in turn; false when one refuses.
bool loadInto(gv::db::Recordset& rs, gv::db::Connection& connection, const QString& sql,
              std::initializer_list<Record*> holders) {
    rs.close();
    rs.open(sql, connection);
    for (Record* holder : holders) {
        if (!(*holder)->LoadRecord(rs)) {
            return false;
        }
    }
    return true;
}

}  // namespace

void FQV2VSEO01::GetEstOrder(double dblOrderNo, std::int32_t lngShowMode, std::int32_t lngNewMode) {
    mLoadComplete = false;
    mblnBranchRounding = false;
    Ctrace& trace = ctrace();
    const Ctrace::Scope scope(trace, kEstimateFormModule, QStringLiteral("GetEstOrder"));
    gv::db::Recordset rs;
    try {
        // The order, its child rows, its customer and the names shown with them read at one
        // moment, as one read of the file rather than one for each of some forty queries; let go
        // before a failure is reported.
        const gv::db::ReadHold read(*mcnEstOrder);
        trace.setSEQ(100);
        double n = dblOrderNo;
        auto load = [&](const QString& sql, std::initializer_list<Record*> holders) {
            return loadInto(rs, *mcnEstOrder, sql, holders);
        };
        if (!load(QStringLiteral("SELECT * FROM TVSEstOrderInfo WHERE [TVSE-OrderNo]=") + orderKey(n),
                  {&gclsCCOLEO, &gclsCCOLEOOrg, &gclsQCCOLEO})) {
            return;
        }
        if (lngNewMode == 1) {
            n = 0;
        }
        trace.setSEQ(200);
        if (!load(QStringLiteral("SELECT * FROM TVSEstOrderAgency WHERE [TVSE-OrderNo]=") + orderKey(n),
                  {&gclsCCOLEOA, &gclsQCCOLEOA})) {
            return;
        }
        trace.setSEQ(300);
        if (!load(QStringLiteral("SELECT * FROM TVSEstOrderLitigation WHERE [TVSE-OrderNo]=") + orderKey(n),
                  {&gclsCCOLEOL, &gclsQCCOLEOL}) ||
            !load(QStringLiteral("SELECT * FROM TVSEstOrderKeepDoc WHERE [TVSE-OrderNo]=") + orderKey(n),
                  {&gclsCCOLEOK, &gclsQCCOLEOK}) ||
            !load(QStringLiteral("SELECT * FROM TVSEstOrderAttachItem WHERE [TVSE-OrderNo]=") + orderKey(n),
                  {&gclsCCOLEOAI, &gclsQCCOLEOAI})) {
            return;
        }
        const double s = doubleIn(gclsCCOLEO, u"TVSE-StockNo");
        // A free stock vehicle's rows carry order number 0 and its stock number.
        const QString soldKey = QStringLiteral("[TVSE-OrderNo]=") + (s == 0 ? orderKey(n) : wholeText(n)) +
                                QStringLiteral(" AND [TVSE-StockNo]=") + wholeText(s);
        const QString vehicleSold =
            QStringLiteral("SELECT * FROM TVSVehiInfo WHERE [TVSE-OrderNo2]=0 AND ") + soldKey;
        if (!load(vehicleSold, {&gclsCCOLSVH, &gclsQCCOLSVH})) {
            return;
        }
        // The vehicle sold carries the header's vehicle ID once it has one of its own.
        const QString headerId = gv::vb::cstr(gv::vb::nz(gclsCCOLEO->GetValue(u"TVSE-VehiID"), QString()));
        if (!headerId.isEmpty()) {
            for (const Record& vehicle : {gclsCCOLSVH, gclsQCCOLSVH}) {
                const QString own = gv::vb::cstr(gv::vb::nz(vehicle->GetValue(u"TVSE-VehiID"), QString()));
                if (!own.isEmpty() && own != headerId) {
                    vehicle->SetValue(u"TVSE-VehiID", gv::Value(headerId));
                }
            }
        }
        trace.setSEQ(301);
        if (!load(QStringLiteral("SELECT * FROM TVSEstOrderGenka WHERE [TVSE-OrderNo]=") + orderKey(n),
                  {&gclsCCOLEOG})) {
            return;
        }
        if (lngNewMode == 2) {
            n = 0;
        }
        trace.setSEQ(302);
        if (!load(QStringLiteral("SELECT * FROM TVSEstOrderPayment WHERE [TVSE-OrderNo]=") + orderKey(n),
                  {&gclsCCOLEOP, &gclsQCCOLEOP})) {
            return;
        }
        trace.setSEQ(303);
        if (!load(QStringLiteral("SELECT * FROM TVSEstOrderInVehi WHERE [TVSE-OrderNo]=") + orderKey(n),
                  {&gclsCCOLEOI, &gclsQCCOLEOI})) {
            return;
        }
        trace.setSEQ(304);
        if (!load(QStringLiteral("SELECT * FROM TVSVehiInfo WHERE [TVSE-OrderNo2]=1 AND [TVSE-OrderNo]=") +
                      orderKey(n),
                  {&gclsCCOLSVHI, &gclsQCCOLSVHI})) {
            return;
        }
        if (mobjDbAccess->TableExists(*mcnEstOrder, u"TVSVehi2Info")) {
            trace.setSEQ(301);
            if (!load(QStringLiteral("SELECT * FROM TVSVehi2Info WHERE [TVSE-OrderNo2]=0 AND ") + soldKey,
                      {&gclsCCOLSVH2, &gclsQCCOLSVH2})) {
                return;
            }
            trace.setSEQ(302);
            if (!load(
                    QStringLiteral("SELECT * FROM TVSVehi2Info WHERE [TVSE-OrderNo2]=1 AND [TVSE-OrderNo]=") +
                        orderKey(n),
                    {&gclsCCOLSVHI2, &gclsQCCOLSVHI2})) {
                return;
            }
        }
        rs.close();
        rs.open(QStringLiteral("SELECT * FROM TVSEstOrderItem WHERE [TVS-BranchCD]=") + wholeText(glngBCODE) +
                    QStringLiteral(" ORDER BY [TVS-SKNo]"),
                *mcnEstOrder);
        vsTVSEstOrderItem()->clear();
        gv::suite::clsCCOL().LoadRows(*vsTVSEstOrderItem(), rs);
        gvsTVSEstOrderItem = vsTVSEstOrderItem();

        bool rateChanged = false;
        const bool newDefaults = (lngNewMode == 0 && lngShowMode == 2) || lngNewMode == 1;
        if (lngNewMode == 0 && lngShowMode == 2) {
            GetTUserInfo(mdblUserNo, 0);
            EstOrederIni();
        } else {
            if (lngNewMode == 2) {
                gclsCCOLEO->SetValue(u"TVSE-TokuNo", gv::Value(0));
            }
            GetTUserInfo(doubleIn(gclsCCOLEO, u"TVSE-TokuNo"), 0);
            if (lngNewMode == 1) {
                InitNewKeys(1);
                EstOrederIni();
            } else if (lngNewMode == 2) {
                InitNewKeys(2);
                rateChanged = takeTodaysTaxRate();
            }
            if (glngShowMode != 2 && xCVSK(0)->ListIndex() < 0) {
                readBranchList();
            }
        }
        SetTaxTotalCaption(gv::vb::clng(gv::vb::nz(gclsCCOLEO->GetValue(u"TVSE-TaxFLG"), 0)), 0);
        ShowEstOrder(0);
        // The amounts a new estimate starts with (its cost item's fees and free items) are taxed
        // as typed amounts are, item by item where tax is added.
        if (newDefaults) {
            workOutTaxesAgain();
        }
        if (lngNewMode == 2) {
            // The taxes follow the rate the copy took, as a typed price's do.
            if (rateChanged) {
                workOutTaxesAgain();
            }
            // A copy has no instalment commission of its own: its totals ④ and the payment total
            // are the principal's, not the stored ones of the order it was copied from.
            SumPayments();
        }
        mLoadComplete = true;
    } catch (...) {
        const gv::ErrorReport error = gv::currentErrorReport();
        trace.TraceLogOut(error.number, error.description, true);
    }
    rs.close();
}

// The branch list with the estimate's own store also when it was deleted since.
void FQV2VSEO01::readBranchList() {
    gv::ui::Combo& branches = *xCVSK(0);
    branches.Clear();
    const QString branch = wholeText(doubleIn(gclsCCOLEO, u"TVSE-BranchCD"));
    const QString store = wholeText(doubleIn(gclsCCOLEO, u"TVSE-TCODE"));
    gv::db::Recordset rs;
    rs.open(
        QStringLiteral(
            "SELECT [TSelfInfo-BranchCD], [TSelfInfo-Env1071] + CASE WHEN TTenpoInfo.[TNAME] IS "
            "NULL THEN '' ELSE '/' + TTenpoInfo.[TNAME] END,CASE WHEN TTenpoInfo.[TCODE] IS NULL THEN "
            "0 ELSE TTenpoInfo.[TCODE] END FROM TSelfInfo ") +
            QStringLiteral("LEFT JOIN (SELECT  BranchCD, TCODE, TNAME FROM  TTenpoInfo WHERE  (Youto = 1 AND "
                           "[TTen-DlDate] = 0) OR (Youto = 1 AND [BranchCD] = ") +
            branch + QStringLiteral(" AND [TCODE] = ") + store + QStringLiteral(")) AS TTenpoInfo ") +
            QStringLiteral("ON TSelfInfo.[TSelfInfo-BranchCD] = TTenpoInfo.BranchCD WHERE [TSelfInfo-No] = 1 "
                           "ORDER BY [TSelfInfo-BranchCD],TTenpoInfo.[TCODE]"),
        *mcnEstOrder);
    AddListItems(branches, rs);
    rs.close();
    const int found = FindListIndex(std::int32_t(doubleIn(gclsCCOLEO, u"TVSE-BranchCD")),
                                    std::int32_t(doubleIn(gclsCCOLEO, u"TVSE-TCODE")), branches);
    branches.setListIndex(found < 0 ? 0 : found);
    gv::ui::Env::get().doEvents();
}

void FQV2VSEO01::GetTUserInfo(double dblUserNo, std::int16_t intMode) {
    Ctrace& trace = ctrace();
    const Ctrace::Scope scope(trace, kEstimateFormModule, QStringLiteral("GetTUserInfo"));
    try {
        trace.setSEQ(100);
        gv::db::Recordset rs;
        rs.open(QStringLiteral("SELECT * FROM TUserInfo WHERE [TUser-No]=") + wholeText(dblUserNo),
                *mcnEstOrder);
        gclsCCOLSU->LoadRecord(rs);
        if (intMode == 1 && !rs.eof()) {
            auto text = [](QStringView column) {
                return gv::vb::cstr(gv::vb::nz(gclsCCOLSU->GetValue(column), QString()));
            };
            xFVS(14)->setTag(text(u"TUser-No"));
            xFVS(14)->setText(text(u"TUser-Name1"));
            xKana1()->setText(text(u"TUser-Kana"));
            xTel1()->setText(text(u"TUser-TEL1"));
            xZip1()->setText(text(u"TUser-Post"));
            xFVS(15)->setText(text(u"TUser-Adr1"));
            xFVS(16)->setText(
                gv::vb::format(gv::vb::nz(gclsCCOLSU->GetValue(u"TUser-Tyome"), QString()), u"#"));
            xFVS(17)->setText(text(u"TUser-Adr2"));
            xFVS(18)->setText(text(u"TUser-Adr3"));
            gclsCCOLEO->SetValue(u"TVSE-SyoHasu",
                                 CustomerTaxRounding(gclsCCOLSU->GetValue(u"TUser-SyoHasu")));
            mblnBranchRounding = false;
        }
        rs.close();
    } catch (...) {
        const gv::ErrorReport error = gv::currentErrorReport();
        trace.TraceLogOut(error.number, error.description, true);
    }
    if (dblUserNo > 0) {
        // A customer from the master is shown as the master holds it.
        xKana1()->setLocked(true);
        xFVS(14)->setLocked(true);
        xTel1()->setLocked(true);
        xZip1()->setLocked(true);
        for (int i = 15; i <= 18; ++i) {
            xFVS(i)->setLocked(true);
        }
        xVSCmd(9)->setEnabled(false);
        SubFrame(1)->setBackColor(0x00FFFF);
    }
}

// Positions of the header kept or reset (see the column list beside the table's definition).
namespace {

// The columns a derived record takes over or gives up, by name: positions would follow the
// table's column order, which a new column shifts. The customer's columns stay with a new
// estimate for the same customer; a copy for another customer gives up the customer, the
// buyer's office and contacts and the registered owner.
const QStringList& customerColumns() {
    static const QStringList columns = {
        QStringLiteral("TVSE-TokuNo"),   QStringLiteral("TVSE-Kana"), QStringLiteral("TVSE-UserNM"),
        QStringLiteral("TVSE-TEL"),      QStringLiteral("TVSE-Post"), QStringLiteral("TVSE-Adr1"),
        QStringLiteral("TVSE-Tyome"),    QStringLiteral("TVSE-Adr2"), QStringLiteral("TVSE-Adr3"),
        QStringLiteral("TVSE-Birthday"), QStringLiteral("TVSE-Sex")};
    return columns;
}

const QStringList& copyResetColumns() {
    static const QStringList columns = [] {
        QStringList names = {QStringLiteral("TVSE-Office"), QStringLiteral("TVSE-OfficeTEL"),
                             QStringLiteral("TVSE-mTEL"), QStringLiteral("TVSE-mMail"),
                             QStringLiteral("TVSE-Mail")};
        names << customerColumns();
        names << QStringList{QStringLiteral("TVSE-TUserNM"), QStringLiteral("TVSE-TKana"),
                             QStringLiteral("TVSE-TPost"), QStringLiteral("TVSE-TAdr1"),
                             QStringLiteral("TVSE-TAdr2")};
        // The service voucher the order was linked to is the other customer's: a later cost
        // update of the copy would write its car into that voucher.
        names << QStringLiteral("TVSE-DenNo");
        // The registered owner's telephone, the appointment made with the first customer, their
        // wishes, why they came and why they change cars, how likely they were to buy, and the
        // plate number they wished for.
        names << QStringList{QStringLiteral("TVSE-TTEL"),        QStringLiteral("TVSE-SNextDT"),
                             QStringLiteral("TVSE-TokuMemo"),    QStringLiteral("TVSE-Raiten"),
                             QStringLiteral("TVSE-Norikae"),     QStringLiteral("TVSE-Mikomi"),
                             QStringLiteral("TVSE-NeedsNoPlate")};
        // The trade-in stays with the order copied (the copy starts without one): so do its
        // price, its remaining debt and its tax, and the deposit it paid. The first customer's
        // own deposit and the margin of their loan are theirs (the payment row is not copied).
        names << QStringList{QStringLiteral("TVSE-InVehiVL"),    QStringLiteral("TVSE-InVehiLoanZan"),
                             QStringLiteral("TVSE-InVehiTaxGK"), QStringLiteral("TVSE-mVL2"),
                             QStringLiteral("TVSE-mVL1"),        QStringLiteral("TVSE-LoanMJN")};
        // A copy of a deleted record is a live one.
        names << QStringList{QStringLiteral("TVSE-DlDate"), QStringLiteral("TVSE-DlUser")};
        return names;
    }();
    return columns;
}

}  // namespace

void FQV2VSEO01::InitNewKeys(std::int16_t mode) {
    QString name;
    QString valueText;
    QString type;
    for (long i = 1; gclsCCOLEO->FieldAt(i, name, valueText, &type); ++i) {
        const bool reset = mode == 1 ? !customerColumns().contains(name) : copyResetColumns().contains(name);
        if (reset) {
            gclsCCOLEO->SetValue(name, type == u"202" ? gv::Value(QString()) : gv::Value(0));
        }
    }
    if (mode == 2) {
        gclsCCOLEOG->SetValue(u"TVSE-BranchCD", gv::Value(0));
        gclsCCOLEOG->SetValue(u"TVSE-OrderNo", gv::Value(0));
        // A copy starts as an estimate: the contract, delivery and delivered dates were the
        // order's, and a contract date kept would make the copy an order again when it is
        // collected (for a stock vehicle already sold to the order it was copied from).
        for (const QStringView column : {u"TVSE-ContractDT", u"TVSE-DeliveryDT", u"TVSE-OrderDT"}) {
            gclsCCOLEO->SetValue(column, gv::Value(0));
        }
        // The vehicle sold's second row was read as the source keeps it, under the source's
        // number (and its stock vehicle's): the copy writes it as a row of its own, numbered when
        // it is saved, sold to no order and counted again, or its save would replace the
        // source's rows under the source's number.
        for (const Record& details : {gclsCCOLSVH2, gclsQCCOLSVH2}) {
            if (details == nullptr || !details->Exists(u"TVSE-OrderNo")) {
                continue;
            }
            for (const QStringView column : {u"TVSE-OrderNo", u"TVSE-StockNo", u"TVSE-HFLG", u"TVSE-NeedCT",
                                             u"TVSE-Contract", u"TVSE-OrderFLG", u"TVSE-OrderDT"}) {
                if (details->Exists(column)) {
                    details->SetValue(column, gv::Value(0));
                }
            }
        }
    }
    gclsCCOLEO->SetValue(u"TVSE-BranchCD", gv::Value(glngBCODE));
    // The store is one of the branch's: the one this workstation works for.
    gclsCCOLEO->SetValue(u"TVSE-TCODE", gv::Value(glngTCODE));
    gclsCCOLEO->SetValue(u"TVSE-OrderNo", gv::Value(0));
    gclsCCOLEO->SetValue(u"TVSE-StockNo", gv::Value(0));
    gclsCCOLEO->SetValue(u"TVSE-OrderFLG", gv::Value(0));
    gclsCCOLEO->SetValue(u"TVSE-Contract", gv::Value(0));
    gclsCCOLEO->SetValue(u"TVSE-Making", gv::Value(1));
    gclsCCOLEO->SetValue(u"TVSE-TradeIn", gv::Value(1));
    gclsCCOLEO->SetValue(u"TVSE-SakuDT", gv::value(gv::Clock::today()));
    gclsCCOLEO->SetValue(u"TVSE-OCommission", gv::Value(0));
    // A derived record was never saved as anything: made an order, it links its stock vehicle.
    gclsCCOLEOOrg->SetValue(u"TVSE-Making", gv::Value(0));
}

}  // namespace garavio::estimate
