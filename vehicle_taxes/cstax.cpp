#include "vehicle_taxes/cstax.h"

#include "foundation/ctrace.h"
#include "platform/localdb/local_database.h"
#include "platform/values/vb.h"
#include "platform/values/vb_error.h"
#include "platform/values/width.h"
#include "vehicle_taxes/table_access.h"

#include <QFileInfo>

#include <algorithm>
#include <initializer_list>
#include <memory>

namespace garavio {

namespace {

using gv::vb::clng;

const QString kModule = QStringLiteral("CSTax");

bool valueIsOneOf(const gv::Value& value, std::initializer_list<std::int32_t> numbers) {
    return std::any_of(numbers.begin(), numbers.end(),
                       [&value](std::int32_t n) { return valueIs(value, n); });
}

// The vehicle class, which is the residual table's row: 1 to 17, 0 when no line covers the
// vehicle. The displacement is taken in whole cc, so that a stored 2.001 litres is not a
// hair below 2001 cc.
int vehicleClass(const gv::suite::clsCCOL& vehicle) {
    const auto field = [&vehicle](const QString& name) { return requireField(vehicle, name); };
    const gv::Value kind = field(QStringLiteral("TVehi-Shubetu"));
    const gv::Value jikaKubun = field(QStringLiteral("TVehi-JikaKubun"));
    const gv::Value youto = field(QStringLiteral("TVehi-Youto"));
    const gv::Value body = field(QStringLiteral("TVehi-BodyKeijyo"));
    const std::int64_t cc = clng(gv::vb::cdbl(field(QStringLiteral("TVehi-Haikiryo"))) * 1000);
    const std::int64_t maxLoad = std::max({clng(field(QStringLiteral("TVehi-Sekisai1"))),
                                           clng(field(QStringLiteral("TVehi-Sekisai2"))),
                                           clng(field(QStringLiteral("TVehi-Sekisai3")))});

    if (valueIs(kind, 1)) {
        return valueIs(jikaKubun, 1) ? 6 : valueIs(jikaKubun, 2) ? 14 : 0;
    }
    if (valueIsOneOf(kind, {2, 3})) {
        if (valueIs(jikaKubun, 1)) {
            if (valueIs(youto, 1)) {
                return 1;
            }
            if (valueIs(youto, 2)) {
                return valueIs(body, 22) ? 4 : 3;
            }
            return valueIs(youto, 4) ? 5 : 0;
        }
        if (valueIs(jikaKubun, 2)) {
            if (valueIs(youto, 1)) {
                if (cc == 0) {
                    return 0;
                }
                return cc >= 661 && cc <= 2000 ? 10 : cc >= 2001 && cc <= 3000 ? 9 : 8;
            }
            if (valueIs(youto, 2)) {
                return maxLoad == 0 ? 0 : maxLoad >= 1 && maxLoad <= 2000 ? 12 : 11;
            }
            return valueIs(youto, 4) ? 13 : 0;
        }
        return 0;
    }
    if (valueIsOneOf(kind, {4, 5})) {
        if (valueIsOneOf(body, {500, 523, 520, 640, 651, 599})) {
            return 15;
        }
        if (valueIsOneOf(body, {513, 622, 643})) {
            return cc <= 2000 ? 16 : 17;
        }
    }
    return 0;
}

// The 2012-2015 special measure applies to acquisitions from 1 April 2012 to 31 March 2015.
bool inH24Period(QDate reference) {
    return reference >= QDate(2012, 4, 1) && reference <= QDate(2015, 3, 31);
}

// The runtime multiplied a Currency amount by a Single rate as a Currency: the rate taken to
// four decimals first, so 3 % is exactly 0.03 and 0.316 exactly 0.316.
gv::Currency rateAsCurrency(double rate) {
    return gv::Currency::fromDouble(rate);
}

}  // namespace

gv::Currency CSTax::GetShutokuzei(gv::OaDate dtSinSeibi, std::int32_t lgNewBodyPrice, std::int32_t& lgStatus,
                                  float& snZankaRT, std::int32_t& lnKeigenPos, QString& strTiyoNen) {
    Ctrace& trace = ctrace();
    const Ctrace::Scope scope(trace, kModule, QStringLiteral("GetShutokuzei"), gv::null());
    trace.setSEQ(100);
    std::int32_t status = kComputed;
    gv::Currency tax;
    try {
        status = computeShutokuzei(dtSinSeibi, lgNewBodyPrice, snZankaRT, lnKeigenPos, strTiyoNen, tax);
    } catch (...) {
        const gv::ErrorReport error = gv::currentErrorReport();
        trace.TraceLogOut(error.number, error.description, false);
        tax = {};
    }
    lgStatus = status;
    return status == kComputed ? tax : gv::Currency{};
}

std::int32_t CSTax::computeShutokuzei(gv::OaDate reference, std::int32_t price, float& rate,
                                      std::int32_t& category, QString& usefulLife, gv::Currency& tax) {
    if (residuals_ == nullptr) {
        return kNoResidualTable;
    }
    if (selfInfo_ == nullptr) {
        return kNoSelfInfo;
    }
    if (vehicle_ == nullptr) {
        return kNoVehicleOrPrice;
    }
    const gv::suite::clsCCOL& vehicle = *vehicle_;
    const gv::suite::clsCCOL& self = *selfInfo_;
    const auto vehicleLong = [&vehicle](const char* name) { return clng(requireField(vehicle, name)); };

    const std::int32_t shodoNen = vehicleLong("TVehi-ShodoNen");
    const QDate day = reference.date();
    if (shodoNen == 0) {
        return kNoFirstRegistration;
    }
    if (day.year() < shodoNen) {
        return kRegisteredAfterReference;
    }

    // Elapsed years, counted from the first-registration year to the year before the
    // reference, plus half a year in January to June and a whole one from July; a vehicle
    // of this year counts one year. The rate column is named after the years in tenths.
    const int tenths =
        shodoNen == day.year() ? 10 : (day.year() - shodoNen) * 10 + (day.month() <= 6 ? 5 : 10);
    const QString rateColumn = QStringLiteral("TVS-Aft%1").arg(tenths, 3, 10, QLatin1Char('0'));

    gv::Currency lowerLimit = gv::vb::ccur(requireField(self, QStringLiteral("TSelfInfo-JSLowKin")));
    gv::Currency taxRate = gv::vb::ccur(requireField(self, QStringLiteral("TSelfInfo-JSZeiPer"))) / 100;
    const int vclass = vehicleClass(vehicle);
    if (valueIs(requireField(vehicle, QStringLiteral("TVehi-Shubetu")), 1)) {
        lowerLimit = gv::vb::ccur(requireField(self, QStringLiteral("TSelfInfo-KSLowKin")));
        taxRate = gv::vb::ccur(requireField(self, QStringLiteral("TSelfInfo-KSZeiPer"))) / 100;
    }

    // Row 0 is the heading row: a vehicle of no class has no useful life and no rate.
    if (vclass == 0) {
        usefulLife.clear();
        rate = 0;
    } else {
        usefulLife =
            gv::vb::cstr(residuals_->data(vclass, requireColumn(*residuals_, QStringLiteral("TVS-TYear"))));
        const int rateIndex = residuals_->ColIndex(rateColumn);
        rate = rateIndex < 0 ? 0.0f : static_cast<float>(gv::vb::cdbl(residuals_->data(vclass, rateIndex)));
    }
    residuals_->setRow(vclass);

    category = 0;
    if (inH24Period(day)) {
        category = GetH24Tokurei(shodoNen, vehicleLong("TVehi-ShodoTuki"), vehicleLong("TVehi-Nenryo"),
                                 vehicleLong("TVehi-Shubetu"), vehicleLong("TVehi-Youto"),
                                 vehicleLong("TVehi-SouJuryo1"), vehicleLong("TVehi-SouJuryo2"),
                                 vehicleLong("TVehi-SouJuryo3"), vehicleLong("TVehi-ExGas"),
                                 vehicleLong("TVehi-FuelCost"), vehicleLong("TVehi-Hybrid"))
                       .category;
    }

    if (price == 0) {
        return kNoVehicleOrPrice;
    }
    // The 90 % value in whole thousands of yen.
    const gv::Currency value = gv::Currency::fromLong(std::int64_t{price} * 9 / 10000 * 1000);
    if (rate == 0) {
        return kNoResidualRate;
    }
    gv::Currency taxable = value * rateAsCurrency(rate);
    if (taxable <= lowerLimit) {
        return kNotAboveLowerLimit;
    }
    // A deduction larger than the taxable value leaves nothing to tax, never a negative tax.
    taxable = std::max(taxable - h24DeductionOf(category), gv::Currency{});
    tax = gv::Currency::fromLong((taxable * taxRate).truncated() / 100 * 100);
    return kComputed;
}

H24Tokurei CSTax::GetH24Tokurei(std::int32_t lngShodoNen, std::int32_t lngShodoTuki, std::int32_t lngNenryo,
                                std::int32_t /*lngShubetu*/, std::int32_t /*lngYouto*/,
                                std::int32_t lngSoujyuryo1, std::int32_t lngSoujyuryo2,
                                std::int32_t lngSoujyuryo3, std::int32_t lngHaiGas, std::int32_t lngNenpi,
                                std::int32_t lngHybrid) {
    Ctrace& trace = ctrace();
    const Ctrace::Scope scope(trace, kModule, QStringLiteral("GetH24Tokurei"), gv::null());
    trace.setSEQ(100);
    return decideH24Tokurei(H24Vehicle{lngShodoNen, lngShodoTuki, lngNenryo, lngSoujyuryo1, lngSoujyuryo2,
                                       lngSoujyuryo3, lngHaiGas, lngNenpi, lngHybrid});
}

QString CSTax::h21FileName() {
    return QStringLiteral("H21重量税特例措置配布.mdb");
}

namespace {

// The category of the earlier measure's reduction text, by the first of its figures that the
// (narrowed) text contains.
std::int32_t h21CategoryOf(const QString& text) {
    const QString narrow = gv::width::narrow(text);
    const char* const figures[] = {"30", "15", "2.7", "1.6", "2.4"};
    for (std::int32_t category = 1; category <= 5; ++category) {
        if (narrow.contains(QLatin1StringView(figures[category - 1]))) {
            return category;
        }
    }
    return 0;
}

}  // namespace

std::int32_t CSTax::GetH21Tokurei(std::int32_t lngRuibetu1, std::int32_t lngRuibetu2,
                                  QString& strShutokuZeiKeigen) {
    Ctrace& trace = ctrace();
    const Ctrace::Scope scope(trace, kModule, QStringLiteral("GetH21Tokurei"), gv::null());
    trace.setSEQ(100);
    const QString path = gv::localdb::filePath(h21FileName());
    if (!QFileInfo::exists(path)) {
        return 0;
    }
    std::int32_t category = 0;
    try {
        // Only what this file answers counts: a text the caller held from before is dropped.
        strShutokuZeiKeigen.clear();
        const std::unique_ptr<gv::localdb::Database> file = gv::localdb::Database::OpenDatabase(path);
        const QString query =
            QStringLiteral(
                "SELECT TTax.取得税（中古車） "
                "FROM (SELECT TTax.型式指定番号, TTax.類別区分番号FROM, TTax.類別区分番号TO, "
                "TTax.取得税（中古車） From TTax WHERE TTax.型式指定番号=%1) AS TTAX "
                "WHERE TTax.類別区分番号FROM <= %2 AND  TTax.類別区分番号TO >= %2;")
                .arg(lngRuibetu1)
                .arg(lngRuibetu2);
        const std::unique_ptr<gv::localdb::Recordset> rs = file->OpenRecordset(query);
        if (!rs->eof()) {
            const gv::Value reduction = rs->value(QStringLiteral("取得税（中古車）"));
            if (!gv::vb::isNull(reduction)) {
                strShutokuZeiKeigen = gv::vb::cstr(reduction);
            }
        }
        if (!strShutokuZeiKeigen.isEmpty()) {
            category = h21CategoryOf(strShutokuZeiKeigen);
        }
    } catch (...) {
        const gv::ErrorReport error = gv::currentErrorReport();
        trace.TraceLogOut(error.number, error.description, false);
    }
    return category;
}

}  // namespace garavio
