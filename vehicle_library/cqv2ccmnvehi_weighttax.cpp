// The weight-tax look-ups of the entry class: the plain one by code, years and class, and the one
// by the 2010 rules that chooses the environmental, 13-year or 18-year rate column.
#include <algorithm>
#include <any>
#include <memory>

#include <QHash>

#include "foundation/cmankicalc.h"
#include "platform/db/recordset.h"
#include "platform/suite/db_access.h"
#include "platform/values/clock.h"
#include "platform/values/vb.h"
#include "platform/values/vb_error.h"
#include "vehicle_library/cqv2ccmnvehi.h"
#include "vehicle_library/library_context.h"
#include "vehicle_library/lookup_session.h"
#include "vehicle_library/lookup_statements.h"
#include "vehicle_library/weight_tax_suffix.h"

namespace garavio {

using vehicle::context;
using vehicle::LookupSession;
using vehicle::wholeNumber;

namespace {

const QString kTitle = QStringLiteral("重量税料金取得 - ");
const QString kErrorLine = QStringLiteral("重量税料金の取得において予期しないエラーが発生しました。");

// An attribute from its argument when passed, else from the record's column, else 0. A value
// that cannot be a whole number raises an error to the caller.
class AttributeReader {
  public:
    std::int32_t operator()(const std::optional<gv::Value>& argument, const char16_t* column) const {
        return convert(raw(argument, column));
    }
    gv::Value raw(const std::optional<gv::Value>& argument, const char16_t* column) const {
        if (argument) {
            return *argument;
        }
        const auto& record = context().vehicleRecord;
        return record ? record->GetValue(QString::fromUtf16(column)) : gv::Value(0);
    }
    static std::int32_t convert(const gv::Value& v) {
        if (gv::vb::isNull(v)) {
            throw gv::VbError::invalidUseOfNull();
        }
        return gv::vb::clng(v);
    }
};

// The date the tax applies to: the expiry when it lies ahead, else the expiry rolled forward by
// whole validity periods, but never a day before today.
gv::OaDate referenceDate(gv::OaDate mankibi, std::int32_t yukoNen, std::int32_t shodoNen) {
    const gv::OaDate today = gv::Clock::today();
    if (mankibi.serial <= 0) {
        return today;
    }
    if (mankibi >= today) {
        return mankibi;
    }
    CMankiCalc calc;
    const gv::OaDate next = calc.CalcShaken(gv::value(mankibi), yukoNen, shodoNen, true, false);
    return next < today ? today : next;
}

// The rate row of a weight-tax code, its fields by name (none when the code has no row), and
// whether the table carries the suffixed rate columns, which only then are read by the suffix.
struct RateRow {
    bool suffixed = false;
    QHash<QString, gv::Value> fields;
};

// Read once a batch for each code: a list of every vehicle due in a year asked it for each row.
std::shared_ptr<const RateRow> rateRow(LookupSession& session, std::int32_t code) {
    const QString key = QStringLiteral("weight-tax rates %1").arg(code);
    if (const std::any* kept = session.batchAnswer(key)) {
        return std::any_cast<std::shared_ptr<const RateRow>>(*kept);
    }
    auto row = std::make_shared<RateRow>();
    row->suffixed = session.dbAccess().ColumnExists(session.connection(), QStringLiteral("TJyuryoZei01"),
                                                    QStringLiteral("TJyuryo3Y1o"));
    gv::db::Recordset rs;
    rs.open(vehicle::jyuryoZeiRowStatement(code), session.connection());
    if (!rs.bof() && !rs.eof()) {
        for (int i = 0; i < rs.fieldCount(); ++i) {
            // The first of a name, as a search of the fields in their order finds it.
            if (!row->fields.contains(rs.column(i).name)) {
                row->fields.insert(rs.column(i).name, rs.value(i));
            }
        }
    }
    std::shared_ptr<const RateRow> answer = std::move(row);
    session.keepBatchAnswer(key, answer);
    return answer;
}

}  // namespace

std::int32_t CQV2CCMNVEHI::GetJyuryoZeiValue(const gv::Value& vntJyuryozeiCD, const gv::Value& vntYukoNen,
                                             const gv::Value& vntJikaKubun) {
    // This look-up uses no suffix; clearing it keeps a later reader from taking another vehicle's.
    context().jyuryoZeiSuffix.clear();
    const auto code = wholeNumber(vntJyuryozeiCD);
    const auto years = wholeNumber(vntYukoNen);
    const auto jikaKubun = wholeNumber(vntJikaKubun);
    if (!code || *code <= 0 || !years || *years <= 0 || !jikaKubun || *jikaKubun <= 0) {
        return 0;
    }
    std::int32_t amount = 0;
    LookupSession session(kTitle, kErrorLine);
    session.guarded([&] {
        if (!session.open()) {
            return;
        }
        gv::db::Recordset rs;
        rs.open(vehicle::jyuryoZeiStatement(*code, *years, *jikaKubun), session.connection());
        if (rs.bof() || rs.eof()) {
            session.showMessage(QStringLiteral("重量税料金の取得に失敗しました。\r\nJCD=%1 JKB=%2 NEN=%3")
                                    .arg(*code)
                                    .arg(*jikaKubun)
                                    .arg(*years));
            return;
        }
        amount = vehicle::amountOf(rs.value(0));
    });
    return amount;
}

std::int32_t CQV2CCMNVEHI::GetJyuryoZeiValueH22(gv::OaDate dtmMankibi,
                                                const vehicle::WeightTaxAttributes& a) {
    // Reset first, so an early answer or a failure never leaves the suffix of another vehicle.
    context().jyuryoZeiSuffix.clear();
    const AttributeReader read;
    const auto& record = context().vehicleRecord;

    gv::Value codeValue;
    if (a.TVehi_JuryoZeiCD) {
        codeValue = *a.TVehi_JuryoZeiCD;
    } else {
        if (!record) {
            return 0;
        }
        codeValue = record->GetValue(QStringLiteral("TVehi-JuryoZeiCD"));
        const std::optional<int> order = gv::vb::compare(codeValue, gv::Value(0));
        if (!order || *order <= 0) {
            // No code: the amount stored with the vehicle applies.
            return AttributeReader::convert(record->GetValue(QStringLiteral("TVehi-JuryoZei")));
        }
    }

    vehicle::WeightTaxProfile vehicle;
    vehicle.shodoNen = read(a.TVehi_ShodoNen, u"TVehi-ShodoNen");
    vehicle.shodoTuki = read(a.TVehi_ShodoTuki, u"TVehi-ShodoTuki");
    vehicle.shubetu = read(a.TVehi_Shubetu, u"TVehi-Shubetu");
    vehicle.youto = read(a.TVehi_Youto, u"TVehi-Youto");
    const gv::Value jikaKubunValue = read.raw(a.TVehi_JikaKubun, u"TVehi-JikaKubun");
    const std::int32_t w1 = read(a.TVehi_SouJuryo1, u"TVehi-SouJuryo1");
    const std::int32_t w2 = read(a.TVehi_SouJuryo2, u"TVehi-SouJuryo2");
    const std::int32_t w3 = read(a.TVehi_SouJuryo3, u"TVehi-SouJuryo3");
    vehicle.grossWeight = std::max({w1, w2, w3});
    vehicle.nenryo = read(a.TVehi_Nenryo, u"TVehi-Nenryo");
    const gv::Value yukoNenValue = read.raw(a.TVehi_YukoNen, u"TVehi-YukoNen");
    vehicle.exGas = read(a.TVehi_ExGas, u"TVehi-ExGas");
    vehicle.fuelCost = read(a.TVehi_FuelCost, u"TVehi-FuelCost");
    vehicle.hybrid = read(a.TVehi_Hybrid, u"TVehi-Hybrid");

    // Code, years and class name the row and the column: only validated whole numbers do.
    const auto code = wholeNumber(codeValue);
    const auto years = wholeNumber(yukoNenValue);
    const auto jikaKubun = wholeNumber(jikaKubunValue);

    const gv::OaDate reference = referenceDate(dtmMankibi, years.value_or(0), vehicle.shodoNen);
    const QString suffix = vehicle::weightTaxSuffix(vehicle, reference);
    if (!code || !years || *years <= 0 || !jikaKubun || *jikaKubun <= 0) {
        // No rate column can match: answered as a look-up that found nothing.
        context().jyuryoZeiSuffix = suffix;
        return 0;
    }

    std::int32_t amount = 0;
    LookupSession session(kTitle, kErrorLine);
    session.guarded([&] {
        if (!session.open()) {
            return;
        }
        const std::shared_ptr<const RateRow> rates = rateRow(session, *code);
        QString column = vehicle::jyuryoZeiColumn(*years, *jikaKubun);
        if (rates->suffixed) {
            column += suffix;
        }
        std::int32_t found = 0;
        if (const auto field = rates->fields.constFind(column); field != rates->fields.cend()) {
            found = vehicle::amountOf(*field);
        }
        context().jyuryoZeiSuffix = suffix;
        amount = found;
    });
    return amount;
}

}  // namespace garavio
