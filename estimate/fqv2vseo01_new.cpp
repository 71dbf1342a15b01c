// A new estimate's starting values: the company's and the store's settings, the customer, the
// names of the branch's cost items and documents kept, and the branch's first cost item.
#include "estimate/estimate_names.h"
#include "estimate/fqv2vseo01.h"
#include "estimate/record_values.h"
#include "foundation/ctrace.h"
#include "platform/db/recordset.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/combo.h"
#include "platform/ui/grid.h"
#include "platform/values/clock.h"
#include "platform/values/run_time_error.h"
#include "platform/values/vb.h"
#include "platform/values/vb_error.h"

namespace garavio::estimate {

namespace {}  // namespace

// Returns true when the rate really changed, so that a caller knows amounts may need
// recalculating. With a source rate of 8 and today's rate of 10, an item at 8 moves to 10 while an
// item at 5 keeps its 5.
bool FQV2VSEO01::takeTodaysTaxRate() {
    const gv::Value rate = gv::value(gv::vb::ccur(valueIn(gclsCCOLSL, u"TSelfInfo-ZeiPer")));
    // The old rate must be read before the records are overwritten, because the items below are
    // recognised by it.
    const double source = numberIn(gclsCCOLEO, u"TVSE-ZeiPer");
    if (source == gv::vb::numberOrZero(rate)) {
        return false;
    }
    // Both header records take the rate, so they agree on it; the items' rates change only in
    // gclsCCOLEO.
    for (const Record& target : {gclsCCOLEO, gclsCCOLEOOrg}) {
        target->SetValue(u"TVSE-ZeiPer", rate);
    }
    // The items taxed at the source's rate take today's; an item without a rate (taxed as typed,
    // or not at all) keeps none.
    for (const QStringView column : kItemTaxRates) {
        if (numberIn(gclsCCOLEO, column) == source) {
            gclsCCOLEO->SetValue(column, rate);
        }
    }
    // The trade-in's rate is kept outside the list of item rates, so it needs the same test
    // separately.
    if (numberIn(gclsCCOLEO, kTradeInTaxRate) == source) {
        gclsCCOLEO->SetValue(kTradeInTaxRate, rate);
    }
    return true;
}

void FQV2VSEO01::takeBranchRounding() {
    // The rounding comes from the company's setting, and the flag records that the header now
    // holds that value rather than a customer's.
    gclsCCOLEO->SetValue(u"TVSE-SyoHasu", CustomerTaxRounding(valueIn(gclsCCOLSL, u"TSelfInfo-Env1029")));
    mblnBranchRounding = true;
}

// The company's, customer's and, in a store, the store's records must be loaded and the cost item
// grid filled before this runs. An error ends the remaining steps but does not undo the values
// already written.
void FQV2VSEO01::EstOrederIni() {
    const Ctrace::Scope scope(ctrace(), kEstimateFormModule, QStringLiteral("EstOrederIni"));
    gv::db::Recordset rs;
    try {
        ctrace().setSEQ(100);
        gv::suite::clsCCOL& header = *gclsCCOLEO;
        // A store's own settings stand for the company's where the estimate is made in a store.
        const bool store = glngTCODE != 0;
        // The store's record is read only when there is a store code. An empty store setting does
        // not fall back to the company's.
        const auto setting = [&](const QString& storeColumn, const QString& companyColumn) {
            return store ? valueIn(gclsCCOLTM, storeColumn) : valueIn(gclsCCOLSL, companyColumn);
        };
        header.SetValue(u"TVSE-BranchCD", glngBCODE);
        header.SetValue(u"TVSE-TCODE", glngTCODE);
        takeBranchRounding();
        const gv::Value rate = gv::value(gv::vb::ccur(valueIn(gclsCCOLSL, u"TSelfInfo-ZeiPer")));
        const gv::Value taxFlag = valueIn(gclsCCOLSL, u"TSelfInfo-Env1035");
        for (const Record& target : {gclsCCOLEO, gclsCCOLEOOrg}) {
            target->SetValue(u"TVSE-ZeiPer", rate);
            target->SetValue(u"TVSE-TaxFLG", taxFlag);
        }
        // The items copy the rate from the header, so this must follow the loop that writes it.
        // Starting them all equal to the header is also what lets takeTodaysTaxRate find them
        // later.
        for (const QStringView column : kItemTaxRates) {
            header.SetValue(column, header.GetValue(u"TVSE-ZeiPer"));
        }
        header.SetValue(kTradeInTaxRate, header.GetValue(u"TVSE-ZeiPer"));
        header.SetValue(u"TVSE-JSZeiPer", valueIn(gclsCCOLSL, u"TSelfInfo-JSZeiPer"));
        header.SetValue(u"TVSE-KSZeiPer", valueIn(gclsCCOLSL, u"TSelfInfo-KSZeiPer"));
        const gv::Value state = setting(QStringLiteral("TTen-Env1001"), QStringLiteral("TSelfInfo-Env1006"));
        // A setting of 0 means nothing was chosen and becomes 2; other values are kept.
        header.SetValue(u"TVSE-CarState", gv::vb::cdbl(state) == 0 ? gv::Value(2) : state);
        header.SetValue(u"TVSE-TradeIn", 1);
        // The three combo defaults store the text of the entry their code chooses.
        struct ComboDefault {
            // The header column that receives the text, the index of the combo in xCVS, and the
            // setting's column for a store and for the company.
            const char16_t* column;
            int combo;
            QString storeColumn;
            QString companyColumn;
        };
        const ComboDefault combos[] = {
            {u"TVSE-HKeitai", 3, QStringLiteral("TTen-Env1002"), QStringLiteral("TSelfInfo-Env1007")},
            {u"TVSE-Hkikan", 4, QStringLiteral("TTen-Env1003"), QStringLiteral("TSelfInfo-Env1008")},
            {u"TVSE-HKm", 5, QStringLiteral("TTen-Env1004"), QStringLiteral("TSelfInfo-Env1009")}};
        for (const ComboDefault& d : combos) {
            gv::ui::Combo& combo = *xCVS(d.combo);
            const QString code = gv::vb::cstr(setting(d.storeColumn, d.companyColumn));
            // An empty code is let through to the search, but a text that is not a number raises a
            // type mismatch, which stops the whole preparation in the catch block below.
            if (!code.isEmpty() && !gv::vb::isNumeric(code)) {
                throw gv::VbError::typeMismatch();
            }
            // The entry must be chosen first, because the text stored next is read back from the
            // combo.
            combo.setListIndex(FindComboIndexByData(code, combo));
            header.SetValue(d.column, combo.Text());
        }
        header.SetValue(u"TVSE-SakuDT", gv::value(gv::Clock::today()));
        for (int i = 1; i <= 4; ++i) {
            header.SetValue(QStringLiteral("TVSE-SalesMSG%1").arg(i),
                            gclsCCOLSL->GetValue(QStringLiteral("TSelfInfo-SaleBiko%1").arg(i)));
        }
        for (int i = 1; i <= 11; ++i) {
            header.SetValue(QStringLiteral("TVSE-SpMemo%1").arg(i),
                            gclsCCOLSL->GetValue(QStringLiteral("TSelfInfo-Biko%1").arg(i)));
        }
        // Koza0 to Koza4 go to TVSE-SpMemo13 to TVSE-SpMemo17. The loop above ends at 11, so
        // number 12 is set by neither.
        for (int i = 0; i <= 4; ++i) {
            const Record& source = store ? gclsCCOLTM : gclsCCOLSL;
            header.SetValue(
                QStringLiteral("TVSE-SpMemo%1").arg(13 + i),
                source->GetValue(
                    (store ? QStringLiteral("TTen-Koza%1") : QStringLiteral("TSelfInfo-Koza%1")).arg(i)));
        }

        // The customer; a new estimate keeps the company's rounding, not the customer's.
        static const std::pair<const char16_t*, const char16_t*> customer[] = {
            {u"TUser-No", u"TVSE-TokuNo"}, {u"TUser-Kana", u"TVSE-Kana"}, {u"TUser-Name1", u"TVSE-UserNM"},
            {u"TUser-TEL1", u"TVSE-TEL"},  {u"TUser-Post", u"TVSE-Post"}, {u"TUser-Adr1", u"TVSE-Adr1"},
            {u"TUser-Adr2", u"TVSE-Adr2"}, {u"TUser-Adr3", u"TVSE-Adr3"}, {u"TUser-Tyome", u"TVSE-Tyome"}};
        for (const auto& [from, to] : customer) {
            header.SetValue(to, gclsCCOLSU->GetValue(from));
        }

        // The names of the estimate's amount lines, from the branch's first cost item.
        gv::ui::Grid& items = *vsTVSEstOrderItem();
        // Row 0 is not a cost item, so fewer than two rows means the branch has none. That or a
        // missing column raises an error instead of reading outside the grid.
        const auto name = [&](const QString& key) {
            const int col = items.ColIndex(key);
            if (col < 0 || items.Rows() < 2) {
                throw gv::VbError::invalidCall();
            }
            return items.text(1, col);
        };
        header.SetValue(u"TVSE-FreeNM3", name(QStringLiteral("TVS-FreeNM3")));
        header.SetValue(u"TVSE-FreeNM4", name(QStringLiteral("TVS-FreeNM4")));
        header.SetValue(u"TVSE-mNM2", name(QStringLiteral("TVS-mNM2")));
        // The names are spread over separate records: these go to gclsCCOLEOP, the agency names to
        // gclsCCOLEOA and the deductions to gclsCCOLEOL.
        for (int i = 1; i <= 3; ++i) {
            gclsCCOLEOP->SetValue(QStringLiteral("TVSE-GFreeNM%1").arg(i),
                                  name(QStringLiteral("TVS-GFreeNM%1").arg(i)));
        }
        for (int i = 1; i <= 15; ++i) {
            gclsCCOLEOA->SetValue(QStringLiteral("TVSE-AgencyNM%1").arg(i),
                                  name(QStringLiteral("TVS-AgencyNM%1").arg(i)));
        }
        for (int i = 1; i <= 6; ++i) {
            gclsCCOLEOL->SetValue(QStringLiteral("TVSE-HikaNM%1").arg(i),
                                  name(QStringLiteral("TVS-HikaNM%1").arg(i)));
        }

        std::int16_t refresh = 1;
        // No step above writes TVSE-SKNo, so the cost item used is the one the header already
        // holds.
        SetCostItems(gv::vb::clng(valueIn(gclsCCOLEO, u"TVSE-SKNo")), refresh);

        ctrace().setSEQ(200);
        rs.open(QStringLiteral("SELECT TOP 1 * FROM TVSKeepDoc WHERE [TVS-BranchCD]=") +
                    QString::number(glngBCODE) + u' ',
                *mcnEstOrder);
        // A branch without a row leaves the document names as they are.
        if (!rs.eof()) {
            for (int i = 1; i <= 15; ++i) {
                gclsCCOLEOK->SetValue(QStringLiteral("TVSE-ADocNM%1").arg(i),
                                      rs.value(QStringLiteral("TVS-ADocNM%1").arg(i)));
            }
        }
        // The column is set only where the record has it.
        if (gclsCCOLEOI->Exists(u"TVSE-SateiVLFLG")) {
            gclsCCOLEOI->SetValue(u"TVSE-SateiVLFLG", valueIn(gclsCCOLSL, u"TSelfInfo-Env1032"));
        }
        // With amounts before tax the free item's tax and the totals follow its amount.
        if (gblnBodyTaxRT && gv::vb::cdbl(valueIn(gclsCCOLSL, u"TSelfInfo-Env1035")) == 1) {
            // The change handler is called directly because nobody typed in the field. It comes
            // last, when the tax rates and the cost items it depends on are in place.
            xNVS_Change(5);
        }
    } catch (...) {
        const gv::ErrorReport error = gv::currentErrorReport();
        ctrace().TraceLogOut(error.number, error.description, true);
    }
    // Reached after success and after a reported error alike, even when the error came before the
    // recordset was opened.
    rs.close();
}

}  // namespace garavio::estimate
