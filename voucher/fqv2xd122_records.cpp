/*
 * Loads the records that belong to a voucher and turns them into the totals and costs on the
 * screen. The readers fill shared records through the form's connection, and the display methods
 * copy these into the xNSum boxes, some of which then serve as input for later sums. DenHiyo_Disp
 * therefore has to run before DenTotal_Disp, which needs its cost total, and before JyuryoZei_Get,
 * which searches its tags. The rest answers look-ups on allocations, mileage and follow-up lines,
 * and works out the oil balance.
 */
#include "foundation/cmankicalc.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_literal.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/suite/sys_option.h"
#include "platform/ui/combo.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/values/clock.h"
#include "platform/values/vb.h"
#include "vehicle_library/cqv2ccmnvehi.h"
#include "vehicle_library/lookup_session.h"
#include "voucher/fqv2xd122.h"
#include "voucher/lines/line_grid.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"

namespace garavio::voucher {

namespace {

void setBox(gv::ui::Num* box, gv::Currency value) {
    box->setValue(gv::value(value));
}

// Flips the sign inside the record itself, so a second call on the same column would bring the old
// sign back.
void negate(const Record& record, const QString& column) {
    record->SetValue(column, gv::value(-curOf(record, column)));
}

}  // namespace

// --- settings and cost master --------------------------------------------------------------

void FQV2XD122::TSelfInfo_Get(std::int32_t branch) {
    gv::db::Recordset rs;
    rs.open(
        QStringLiteral("SELECT TOP 1 * FROM TSelfInfo WHERE [TSelfInfo-BranchCD]=") + QString::number(branch),
        *mCon);
    gcolSelf->LoadRecord(rs);
    rs.close();
}

// Reads the store's row with Youto 0; branch and store together select it.
void FQV2XD122::TTenpoInfo_Get(std::int32_t branch, std::int32_t store) {
    gv::db::Recordset rs;
    rs.open(QStringLiteral("SELECT TOP 1 * FROM TTenpoInfo WHERE [BranchCD]=") + QString::number(branch) +
                QStringLiteral(" AND [TCODE]=") + QString::number(store) + QStringLiteral(" AND [Youto]=0"),
            *mCon);
    gcolTenpo->LoadRecord(rs);
    rs.close();
}

// Fills the ten cost positions of a new voucher with code, name, tax flag and sum flag from the
// cost master. One row of THiyoCtlInfo lists which code stands at which position.
void FQV2XD122::THiyoInfo_Get() {
    gv::db::Recordset master;
    gv::db::Recordset costSet;
    master.open(QStringLiteral("SELECT THiyoInfo.* ") + QStringLiteral("FROM THiyoInfo ") +
                    QStringLiteral("ORDER BY [THiyo-Code]"),
                *mCon);
    costSet.open(QStringLiteral("SELECT THiyoCtlInfo.* ") + QStringLiteral("FROM THiyoCtlInfo ") +
                     QStringLiteral("WHERE [THiyoCtl-No]=2"),
                 *mCon);
    // Without the control row there are no positions to fill, and gcolDenHiyo stays as it was
    // loaded.
    if (costSet.eof()) {
        return;
    }
    // With option 8 on and customer type 1000, the codes come from the customer's own record. The
    // number of positions still follows the control row.
    const bool leaseCodes =
        option(8) == 1 && gv::vb::clng(gv::vb::nz(gcolUser->GetValue(u"TUser-Type"), 0)) == 1000;
    // Column 0 is the row's own number, so position i sits in column i and the count is one less
    // than the fields.
    const int positions = costSet.fieldCount() - 1;
    for (int i = 1; i <= positions; ++i) {
        const gv::Value code =
            leaseCodes ? gcolUser->GetValue(numbered(u"TUser-DenHiyo", i)) : costSet.value(i);
        // The eof test keeps the search off an empty master. A Null code is searched as 0.
        const bool found =
            !master.eof() && master.find(QStringLiteral("[THiyo-Code]=") +
                                         gv::db::sqlNumber(gv::vb::nz(code, 0), u"THiyo-Code"));
        // An unknown code clears all four fields, so nothing from an earlier load remains at this
        // position.
        if (!found) {
            gcolDenHiyo->SetValue(numbered(u"TDenHiyo-CD", i), 0);
            gcolDenHiyo->SetValue(numbered(u"TDenHiyo-Name", i), QString());
            gcolDenHiyo->SetValue(numbered(u"TDenHiyo-Flg", i), 0);
            gcolDenHiyo->SetValue(numbered(u"TDenHiyo-Sum", i), 0);
        } else {
            gcolDenHiyo->SetValue(numbered(u"TDenHiyo-CD", i), master.value(u"THiyo-Code"));
            gcolDenHiyo->SetValue(numbered(u"TDenHiyo-Name", i), master.value(u"THiyo-Name"));
            gcolDenHiyo->SetValue(numbered(u"TDenHiyo-Flg", i), master.value(u"THiyo-Zei"));
            gcolDenHiyo->SetValue(numbered(u"TDenHiyo-Sum", i), master.value(u"THiyo-Sum"));
        }
        // Back to the top for the next search, as the positions need not follow the master's code
        // order. The count test avoids moving in an empty set.
        if (master.recordCount() > 0) {
            master.moveFirst();
        }
    }
}

// --- child records and totals --------------------------------------------------------------

void FQV2XD122::TDenHiyoInfo_Get(double number, std::int32_t& mode) {
    // Mode 2 makes a new voucher: with number 0 it takes the default costs, otherwise it becomes a
    // reversal of voucher number. Other modes show the record as loaded. If LoadRecord returns
    // false, nothing is changed or displayed.
    gv::db::Recordset rs;
    rs.open(QStringLiteral("SELECT TOP 1 TDenHiyoInfo.* ") + QStringLiteral("FROM TDenHiyoInfo ") +
                QStringLiteral("WHERE [TDenHiyo-No] = ") + gv::db::sqlNumber(number) + QStringLiteral(" "),
            *mCon);
    if (!gcolDenHiyo->LoadRecord(rs)) {
        return;
    }
    rs.close();
    if (mode == 2 && number == 0) {
        THiyoInfo_Get();
    } else if (mode == 2) {
        // Only the amounts change sign, 5000 becoming -5000; codes, names and flags are kept.
        for (int i = 1; i <= 10; ++i) {
            negate(gcolDenHiyo, numbered(u"TDenHiyo-Gaku", i));
        }
        setTag(QStringLiteral("LockMode"));
    }
    DenHiyo_Disp();
}

void FQV2XD122::TDenSumInfo_Get(double number, std::int32_t& mode) {
    gv::db::Recordset rs;
    rs.open(QStringLiteral("SELECT TOP 1 TDenSumInfo.* ") + QStringLiteral("FROM TDenSumInfo ") +
                QStringLiteral("WHERE [TDenSum-No] = ") + gv::db::sqlNumber(number) + QStringLiteral(" "),
            *mCon);
    if (!gcolDenSum->LoadRecord(rs)) {
        return;
    }
    rs.close();
    // Existing vouchers are displayed as stored. Mode 2 with number 0 falls through both branches
    // and leaves the total boxes untouched.
    if (mode == 1 || mode == 3) {
        DenTotal_Disp();
        return;
    }
    if (mode == 2 && number != 0) {
        // Each of the 20 classes has its amount before discount, discount, amount after and cost
        // reversed together, so that they still agree with one another.
        for (int i = 1; i <= 20; ++i) {
            negate(gcolDenSum, numbered(u"TDenSum-Mae", i));
            // The discount rate stays unsigned: a negated rate would turn the sign of the next
            // discount that the class summary computes from it.
            negate(gcolDenSum, numbered(u"TDenSum-Nebiki", i));
            negate(gcolDenSum, numbered(u"TDenSum-Ato", i));
            negate(gcolDenSum, numbered(u"TDenSum-Genka", i));
        }
        DenTotal_Disp();
    }
}

// Loads the three supplement tables, which share the same key column name, into their three
// records.
void FQV2XD122::TDenPlus_Get(double number) {
    // Holds the addresses of the members, so a record created in the loop is stored in the member
    // itself and not in a copy.
    Record* records[] = {&gcolDenPlus1, &gcolDenPlus2, &gcolDenPlus3};
    for (int t = 0; t < 3; ++t) {
        Record& record = *records[t];
        if (record == nullptr) {
            record = std::make_shared<gv::suite::clsCCOL>();
        }
        const QString table = QStringLiteral("TDenPlus") + QString::number(t + 1);
        gv::db::Recordset rs;
        rs.open(QStringLiteral("SELECT TOP 1 ") + table + QStringLiteral(".* ") + QStringLiteral("FROM ") +
                    table + QStringLiteral(" WHERE [TDenPlus-DenNo] = ") + gv::db::sqlNumber(number) +
                    QStringLiteral(" "),
                *mCon);
        // When no stored number came with the record, Null or 0, it is given this voucher's
        // number, so it always carries a key after a successful load.
        if (record->LoadRecord(rs) && gv::vb::cdbl(gv::vb::nz(record->GetValue(u"TDenPlus-DenNo"), 0)) == 0) {
            record->SetValue(u"TDenPlus-DenNo", number);
        }
        rs.close();
    }
}

void FQV2XD122::TDenSample_Get(double number) {
    if (gcolDenSample == nullptr) {
        gcolDenSample = std::make_shared<gv::suite::clsCCOL>();
    }
    gv::db::Recordset rs;
    rs.open(
        QStringLiteral("SELECT TOP 1 * FROM TDenSample WHERE [TDenSam-DenNo]=") + gv::db::sqlNumber(number),
        *mCon);
    gcolDenSample->LoadRecord(rs);
    rs.close();
    // The two flags start at 0 for each voucher, so a result from the previous one is not carried
    // over.
    gintSampleRet = 0;
    gintSampleFlag = 0;
}

// Sums the class amounts and fills boxes 7 to 13. The last box adds xNSum(6), so DenHiyo_Disp must
// have filled that box for the same voucher first.
void FQV2XD122::DenTotal_Disp() {
    gv::Currency labour;
    gv::Currency parts;
    gv::Currency discount;
    // Static, so the numbered column names are set up on the first call and reused afterwards.
    static NumberedFields before(u"TDenSum-Mae", 20);
    static NumberedFields discounts(u"TDenSum-Nebiki", 20);
    // Classes 1 to 10 count as labour and 11 to 20 as parts; the discount runs over all 20.
    for (int i = 1; i <= 20; ++i) {
        (i <= 10 ? labour : parts) += before.cur(gcolDenSum, i);
        discount += discounts.cur(gcolDenSum, i);
    }
    setBox(xNSum(7), labour);
    setBox(xNSum(8), parts);
    setBox(xNSum(9), discount);
    setBox(xNSum(10), curOf(gcolDenBase, QStringLiteral("TDenBase-UriZeiGaku")));
    setBox(xNSum(11),
           curOf(gcolDenBase, QStringLiteral("TDenBase-UriKei")) + gv::vb::ccur(xNSum(10)->Value()));
    setBox(xNSum(12), curOf(gcolDenBase, QStringLiteral("TDenBase-Azukari")));
    // Sales with tax plus costs minus deposit. With sales 10000, tax 1000, costs 5000 and deposit
    // 3000, box 11 shows 11000 and this box 13000.
    setBox(xNSum(13), gv::vb::ccur(xNSum(11)->Value()) + gv::vb::ccur(xNSum(6)->Value()) -
                          gv::vb::ccur(xNSum(12)->Value()));
}

// Shows cost positions 1 to 4 in boxes 0 to 3 and combines positions 5 to 10 in box 4, followed by
// cost tax and cost total.
void FQV2XD122::DenHiyo_Disp() {
    static NumberedFields codes(u"TDenHiyo-CD", 10);
    static NumberedFields names(u"TDenHiyo-Name", 10);
    static NumberedFields amounts(u"TDenHiyo-Gaku", 10);
    for (int n = 1; n <= 4; ++n) {
        gv::ui::Num* box = xNSum(n - 1);
        // The Tag carries the cost code, by which JyuryoZei_Get later finds the tax box. A Null
        // code becomes "0".
        box->setTag(gv::vb::cstr(gv::vb::nz(codes.value(*gcolDenHiyo, n), 0)));
        const gv::Value name = names.value(*gcolDenHiyo, n);
        // The name is written only to boxes that have a Caption property, and a Null name becomes
        // an empty text.
        if (box->hasProp(u"Caption")) {
            box->setProp(u"Caption", gv::vb::isNull(name) ? QString() : gv::vb::cstr(name));
        }
        setBox(box, amounts.cur(gcolDenHiyo, n));
    }
    gv::Currency others = amounts.cur(gcolDenHiyo, 5);
    for (int n = 6; n <= 10; ++n) {
        others = amounts.cur(gcolDenHiyo, n) + others;
    }
    setBox(xNSum(4), others);
    setBox(xNSum(5), curOf(gcolDenBase, QStringLiteral("TDenBase-HiyoZeiGaku")));
    // Box 6 is used as its own running sum: this line sets the untaxed costs, and the next adds
    // taxed costs and tax. With 20000, 3000 and 300 it ends at 23300.
    setBox(xNSum(6), curOf(gcolDenBase, QStringLiteral("TDenBase-HikaZeiKei")));
    setBox(xNSum(6), curOf(gcolDenBase, QStringLiteral("TDenBase-KaZeiKei")) +
                         (gv::vb::ccur(xNSum(6)->Value()) + gv::vb::ccur(xNSum(5)->Value())));
}

// Marks the tax box by colour when its amount matches the special rate worked out for this
// vehicle. It changes no amount.
void FQV2XD122::JyuryoZei_Get() {
    if (gcolVehi == nullptr) {
        return;
    }
    // Set to -1 before the search, so it stays negative when none of the four boxes carries code
    // 1; the method then ends without a colour.
    gintJyuryoZeiIdx = -1;
    for (int i = 0; i <= 3; ++i) {
        if (xNSum(i)->Tag() == QStringLiteral("1")) {
            gintJyuryoZeiIdx = i;
            break;
        }
    }
    if (gintJyuryoZeiIdx < 0) {
        return;
    }
    gv::ui::Num* box = xNSum(gintJyuryoZeiIdx);
    // The base colour comes first, so a highlight from an earlier vehicle disappears even if no
    // special rate applies now.
    box->setBackColor(0xFAE4D2);
    // The vehicle library reads the tax through the form's connection, under a load's read of the
    // file when there is one, instead of asking the settings and the file's status and taking a
    // read of its own.
    const vehicle::LookupBatch lookups(*mCon);
    // The standard tax is needed first because it is one of the inputs for the special rate.
    const std::int32_t tax = gclsQV2XCCVEHI->GetJyuryoZeiValue(gcolVehi->GetValue(u"TVehi-JuryoZeiCD"),
                                                               gcolVehi->GetValue(u"TVehi-YukoNen"),
                                                               gcolVehi->GetValue(u"TVehi-JikaKubun"));
    const JyuryozeiTokureiInput input = tokureiInputOf(tax);
    const auto result = mclsMankiCalc->SetJyuryozeiTokurei(input, mCon.get());
    // The box is highlighted only if the calculated tax equals the amount shown. With a result of
    // 50 and 10000, a box of 10000 gets the first colour, while one of 12000 keeps the base
    // colour.
    if (result[0] > 0 && gv::Currency::fromLong(result[1]) == gv::vb::ccur(box->Value())) {
        if (result[0] >= 1 && result[0] <= 99) {
            box->setBackColor(0xC0FFFF);
        } else if (result[0] == 100) {
            box->setBackColor(0xD2D2FF);
        }
    }
}

// Collects the inputs from the shared vehicle and voucher records, so both must be present.
// JyuryoZei_Get checks the vehicle before calling.
JyuryozeiTokureiInput tokureiInputOf(std::int32_t standardTax) {
    auto v = [](QStringView column) { return lngOf(gcolVehi, column); };
    JyuryozeiTokureiInput input;
    input.shodoNen = v(u"TVehi-ShodoNen");
    input.shodoTuki = v(u"TVehi-ShodoTuki");
    // The inspection date comes from the voucher, not from the vehicle record, and Null is turned
    // into 0 before the date conversion.
    input.mankibi = gv::vb::cdate(gv::vb::nz(gcolDenBase->GetValue(u"TDenBase-ShakenDT"), 0));
    input.nenryo = v(u"TVehi-Nenryo");
    input.shubetu = v(u"TVehi-Shubetu");
    input.youto = v(u"TVehi-Youto");
    input.souJuryo1 = v(u"TVehi-SouJuryo1");
    input.souJuryo2 = v(u"TVehi-SouJuryo2");
    input.souJuryo3 = v(u"TVehi-SouJuryo3");
    input.firstYukoNen = v(u"TVehi-1stYukoNen");
    // Passed on as stored, unlike its neighbours, which are converted to whole numbers by lngOf.
    input.yukoNen = gcolVehi->GetValue(u"TVehi-YukoNen");
    input.haiGas = v(u"TVehi-ExGas");
    input.nenpi = v(u"TVehi-FuelCost");
    input.hybrid = v(u"TVehi-Hybrid");
    input.jyuryozeiCD = v(u"TVehi-JuryoZeiCD");
    input.jyuryozei = standardTax;
    input.ruibetu1 = v(u"TVehi-Ruibetu1");
    input.ruibetu2 = v(u"TVehi-Ruibetu2");
    return input;
}

// --- look-ups ------------------------------------------------------------------------------

bool FQV2XD122::Hikiate_Get(double number, double depositNo) {
    // Zeroed first: an earlier voucher's sums must never stand for this one's.
    gcurHikiate1 = gv::Currency();
    gcurHikiate2 = gv::Currency();
    bool closedDeposit = false;
    // Deposit number 0 means there is no deposit to look up, and the voucher is then handled as
    // with an open one.
    if (depositNo > 0) {
        const QList<gv::Value> flags = mclsDbAccess->ReadRow(
            *mCon, u"TDepoInfo",
            QStringList{QStringLiteral("TDepo-SeikyuFLG"), QStringLiteral("TDepo-JissekiFLG")},
            QStringLiteral("[TDepo-No]=") + gv::db::sqlNumber(depositNo));
        auto flag = [&flags](int i) {
            return gv::vb::isNull(flags.value(i)) ? 0 : gv::vb::clng(flags.value(i));
        };
        // Either flag at 7 or above makes the deposit count as closed. A Null flag counts as 0.
        closedDeposit = flag(0) >= 7 || flag(1) >= 7;
    }
    QString sql =
        QStringLiteral("SELECT SUM([TBalance-Hikiate1]) AS Hikiate1,SUM([TBalance-Hikiate2]) AS Hikiate2 ") +
        QStringLiteral("FROM TBalance ");
    // A closed deposit's own allocations are part of the sum, an open one's are left out. If
    // deposit 7 allocated 3000 and deposit 8 allocated 2000, a call for deposit 7 gives 5000 when
    // it is closed and 2000 when it is open, given rows that are not deleted and have Kubun 0.
    if (closedDeposit) {
        sql += QStringLiteral("WHERE TBalance.[TBalance-UriNo] = ") + gv::db::sqlNumber(number) +
               QStringLiteral(" ") + QStringLiteral("AND TBalance.[TBalance-DlDate] = 0 ") +
               QStringLiteral("GROUP BY [TBalance-UriNo] ");
    } else {
        sql += QStringLiteral("WHERE TBalance.[TBalance-UriNo] = ") + gv::db::sqlNumber(number) +
               QStringLiteral(" AND TBalance.[TBalance-NyuNo] <> ") + gv::db::sqlNumber(depositNo) +
               QStringLiteral(" ") +
               QStringLiteral("AND TBalance.[TBalance-DlDate] = 0 AND TBalance.[Tbalance-Kubun] = 0 ") +
               QStringLiteral("GROUP BY [TBalance-UriNo] ");
    }
    gv::db::Recordset rs;
    rs.open(sql, *mCon);
    // Because of GROUP BY, no matching rows means no result row, where a plain SUM would return
    // one row of Nulls. The caller gets false and both sums stay zero.
    if (rs.eof()) {
        return false;
    }
    gcurHikiate1 = gv::vb::ccur(gv::vb::nz(rs.value(u"Hikiate1"), 0));
    gcurHikiate2 = gv::vb::ccur(gv::vb::nz(rs.value(u"Hikiate2"), 0));
    return true;
}

// Returns the reading with the latest sales date, not the highest one: 50000 from a later date
// wins over 60000 from an earlier one. Journal and voucher rows are searched together, and zero
// readings are ignored.
gv::Currency FQV2XD122::LastKm_Get(double vehicleNo) {
    QString sql = QStringLiteral(
        "SELECT TOP 1 UriDT,km FROM (SELECT ([TJBase-UriDT]) AS UriDT,([TJBase-Km]) AS Km FROM TJrnlBase "
        "WHERE "
        "[TJBase-Km] <> 0 AND [TJBase-VehiNo]=@@  UNION SELECT ([TDenBase-UriDT]) AS UriDT,([TDenBase-Km]) "
        "AS Km FROM "
        "TDenBaseInfo WHERE [TDenBase-Km] <> 0 AND [TDenBase-Type] IN(4,5) AND [TDenBase-DlDate]=0 AND "
        "[TDenBase-VehiNo]=@@) AS KMDAT ORDER BY UriDT DESC");
    // The placeholder occurs in both halves of the UNION, and this one call replaces both.
    sql.replace(QStringLiteral("@@"), gv::db::sqlNumber(vehicleNo));
    gv::db::Recordset rs;
    rs.open(sql, *mCon);
    // Zero means that no reading was found, since the query excludes stored zeros.
    return rs.eof() ? gv::Currency() : gv::vb::ccur(gv::vb::nz(rs.value(u"Km"), 0));
}

// Adds up the quantities in column 9, code 10800 as oil put in and 10900 as oil taken out, and
// stores both in the voucher record. Lines of 4 and 3 with the first code and 2 with the second
// give 7 and 2.
void FQV2XD122::KeepOil_Calc() {
    float plus = 0;
    float minus = 0;
    gv::ui::Grid& lines = *vsDenpyo();
    // Lines begin at row 2, and the first row with an empty column 0 ends them; anything below a
    // gap is not counted.
    for (int r = 2; r <= lines.Rows() - 1 && !lines.text(r, 0).isEmpty(); ++r) {
        const QString code = lines.text(r, 2);
        const float quantity = float(gv::vb::cdbl(TextToValue(lines.text(r, 9))));
        if (code == QStringLiteral("10800")) {
            plus += quantity;
        } else if (code == QStringLiteral("10900")) {
            minus += quantity;
        }
    }
    gcolDenBase->SetValue(u"TDenBase-PlusOil", plus);
    gcolDenBase->SetValue(u"TDenBase-MinusOil", minus);
}

std::int32_t FQV2XD122::AftCount_Get(double vehicleNo, double customerNo) {
    gv::db::Recordset rs;
    // Despite the LEFT JOIN, only detail lines with a matching follow-up row count, because the
    // conditions on TDenAfterInfo fail for the Nulls of an unmatched line.
    rs.open(QStringLiteral("SELECT COUNT(*) AS GCount ") + QStringLiteral("FROM TDenDetInfo ") +
                QStringLiteral("LEFT JOIN TDenAfterInfo ") +
                QStringLiteral("ON TDenDetInfo.[TDenAft-No] = TDenAfterInfo.[TDenAfter-No] ") +
                QStringLiteral("AND TDenDetInfo.[TDenAft-No2] = TDenAfterInfo.[TDenAfter-No2] ") +
                QStringLiteral(
                    "WHERE TDenAfterInfo.[TDenAfter-DlDate]=0 AND [TDenAft-No] <> 0 AND [TDenDet-No] = "
                    "[TDenAft-No] AND [TDenAft-DenNo]=0 ") +
                QStringLiteral("AND TDenAfterInfo.[TDenAfter-TokuNo]=") + gv::db::sqlNumber(customerNo) +
                QStringLiteral(" AND TDenAfterInfo.[TDenAfter-VehiNo]=") + gv::db::sqlNumber(vehicleNo) +
                QStringLiteral(" ") + QStringLiteral("AND TDenAfterInfo.[TDenAfter-Type] IN(4,5) "),
            *mCon);
    return rs.eof() ? 0 : gv::vb::clng(gv::vb::nz(rs.value(u"GCount"), 0));
}

// Writes the remaining oil as a text line below the existing voucher lines. It does nothing if the
// record has no PlusOil field or Picture3 is hidden.
void FQV2XD122::KeepOilLine() {
    if (!gcolDenBase->Exists(u"TDenBase-PlusOil") || !Picture3()->Visible()) {
        return;
    }
    gv::ui::Grid& lines = *vsDenpyo();
    lines.setCol(1);
    // Refreshes the two oil sums from the grid first, since the balance below reads them from the
    // record.
    KeepOil_Calc();
    float balance = float(gv::vb::cdbl(gv::vb::nz(xNDen(5)->Value(), 0)));
    auto f = [](const Record& r, QStringView c) {
        return float(gv::vb::cdbl(gv::vb::nz(r->GetValue(c), 0)));
    };
    const std::int32_t type = gv::vb::clng(gv::vb::nz(gcolDenBase->GetValue(u"TDenBase-Type"), 0));
    // For types 1 to 3 the balance in the box doesn't include this voucher yet, so its full
    // quantities are applied.
    if (type >= 1 && type <= 3) {
        balance = balance + f(gcolDenBase, u"TDenBase-PlusOil") - f(gcolDenBase, u"TDenBase-MinusOil");
    } else if (type == 4 || type == 5 || type == 9) {
        // If the old record already had type 4 or higher, only the difference from it counts. With
        // a balance of 10, and oil put in changed from 4 to 6, the result is 10 + (6 - 4) = 12.
        // Otherwise the full quantities are applied.
        if (gv::vb::clng(gv::vb::nz(gcolDenBaseOld->GetValue(u"TDenBase-Type"), 0)) >= 4) {
            balance = balance +
                      (f(gcolDenBase, u"TDenBase-PlusOil") - f(gcolDenBaseOld, u"TDenBase-PlusOil")) -
                      (f(gcolDenBase, u"TDenBase-MinusOil") - f(gcolDenBaseOld, u"TDenBase-MinusOil"));
        } else {
            balance = balance + f(gcolDenBase, u"TDenBase-PlusOil") - f(gcolDenBase, u"TDenBase-MinusOil");
        }
    }
    // A zero balance gets no line.
    if (balance == 0) {
        return;
    }
    // Seven significant digits suit the precision of a float, so 0.1 prints as 0.1 without the
    // stray digits of its double value.
    const QString text =
        QStringLiteral("ｵｲﾙｷｰﾌﾟ残量：") + QString::number(double(balance), 'g', 7) + QStringLiteral("ﾘｯﾄﾙ");
    int row = 2;
    // Finds the first row without a sequence number. If a grid of 6 rows has lines in 2 to 5, the
    // search ends at 6 and the grid grows to 7 rows.
    while (row < lines.Rows() && !lines.text(row, colSeq).isEmpty()) {
        ++row;
    }
    if (row >= lines.Rows()) {
        lines.setRows(row + 1);
    }
    lines.setText(row, 5, text);
    lines.select(row, 5);
    // The balance line takes the first line kind of the list, as a person choosing it would.
    vsNavi(0)->setRow(0);
    mLines->vsNavi_Choose(0);
    // Leaves the new text open for editing, unless choosing the line kind has already opened the
    // cell.
    if (!lines.Editing()) {
        lines.EditCell();
    }
}

// --- the line grid's members the shell calls ----------------------------------------------

void FQV2XD122::TDenDetInfo_Get(double number, std::int32_t& mode) {
    // Mode is passed on by reference, so a change made by the line grid reaches the caller.
    lines().TDenDetInfo_Get(number, mode);
}

}  // namespace garavio::voucher
