#include "prints/template/weight_tax_at_due.h"

#include "platform/db/sql_literal.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/env.h"
#include "platform/values/clock.h"
#include "platform/values/vb.h"
#include "platform/values/vb_error.h"
#include "vehicle_library/cqv2ccmnvehi.h"

namespace garavio::prints {

namespace {

SpecialMeasure& specialMeasure() {
    static SpecialMeasure measure;
    return measure;
}

bool isEmpty(const gv::Value& value) {
    return gv::vb::isNull(value) || gv::vb::isEmpty(value) || gv::vb::cstr(value).isEmpty();
}

}  // namespace

void setSpecialMeasure(SpecialMeasure measure) {
    specialMeasure() = std::move(measure);
}

NextInspectionTax CalcNextInspectionTax(const std::shared_ptr<gv::suite::clsCCOL>& vehicleRecord,
                                        CQV2CCMNVEHI& vehicleLibrary, gv::suite::DbAccess& db,
                                        gv::db::Connection& connection, CMankiCalc& calc) {
    const gv::suite::clsCCOL& vehicle = *vehicleRecord;
    auto v = [&vehicle](const char16_t* column) { return vehicle.GetValue(QStringView(column)); };
    NextInspectionTax tax;
    if (gv::vb::clng(v(u"TVehi-JuryoZeiCD")) == 0) {
        tax.amount = gv::vb::clng(v(u"TVehi-JuryoZei"));
        tax.stored = true;
        return tax;
    }
    vehicleLibrary.setVehiInfo(vehicleRecord);
    const gv::Value due =
        db.ReadRow(connection, u"TVehi3Info", u"TVehi3-MankiBi",
                   QStringLiteral("[TVehi3-FLG]=1 AND [TVehi3-ActiveFLG]=0 AND [TVehi3-No]=") +
                       gv::db::sqlNumber(v(u"TVehi-No"), u"TVehi-No"));
    if (!isEmpty(due) && gv::vb::cdate(due) != gv::OaDate()) {
        tax.due = gv::vb::cdate(due);
    }
    tax.amount = vehicleLibrary.GetJyuryoZeiValueH22(tax.due.value_or(gv::Clock::today()));
    if (!tax.due) {
        return tax;
    }
    JyuryozeiTokureiInput input;
    input.shodoNen = gv::vb::clng(v(u"TVehi-ShodoNen"));
    input.shodoTuki = gv::vb::clng(v(u"TVehi-ShodoTuki"));
    input.mankibi = *tax.due;
    input.nenryo = gv::vb::clng(v(u"TVehi-Nenryo"));
    input.shubetu = gv::vb::clng(v(u"TVehi-Shubetu"));
    input.youto = gv::vb::clng(v(u"TVehi-Youto"));
    input.souJuryo1 = gv::vb::clng(v(u"TVehi-SouJuryo1"));
    input.souJuryo2 = gv::vb::clng(v(u"TVehi-SouJuryo2"));
    input.souJuryo3 = gv::vb::clng(v(u"TVehi-SouJuryo3"));
    input.firstYukoNen = gv::vb::clng(v(u"TVehi-1stYukoNen"));
    input.yukoNen = v(u"TVehi-YukoNen");
    input.haiGas = gv::vb::clng(v(u"TVehi-ExGas"));
    input.nenpi = gv::vb::clng(v(u"TVehi-FuelCost"));
    input.hybrid = gv::vb::clng(v(u"TVehi-Hybrid"));
    input.jyuryozeiCD = gv::vb::clng(v(u"TVehi-JuryoZeiCD"));
    input.jyuryozei = tax.amount;
    input.ruibetu1 = gv::vb::clng(v(u"TVehi-Ruibetu1"));
    input.ruibetu2 = gv::vb::clng(v(u"TVehi-Ruibetu2"));
    const std::array<std::int32_t, 2> measure = specialMeasure()
                                                    ? specialMeasure()(input, &connection)
                                                    : calc.SetJyuryozeiTokurei(input, &connection);
    if (measure[0] > 0) {
        tax.amount = measure[1];
    }
    return tax;
}

std::optional<NextInspectionTax> NextInspectionTaxWithin(const std::shared_ptr<gv::suite::clsCCOL>& vehicle,
                                                         CQV2CCMNVEHI& vehicleLibrary,
                                                         gv::suite::DbAccess& db,
                                                         gv::db::Connection& connection, CMankiCalc& calc) {
    try {
        return CalcNextInspectionTax(vehicle, vehicleLibrary, db, connection, calc);
    } catch (const gv::RunTimeError& error) {
        if (error.number() != gv::VbError::overflow().number()) {
            throw;
        }
        return std::nullopt;
    }
}

QString VehicleNamed(const QString& office, const QString& classNumber, const QString& kana,
                     const QString& serial, const gv::suite::clsCCOL* vehicle) {
    const QString plate = gv::suite::SysHelper::PlateText(&office, &classNumber, &kana, &serial).simplified();
    if (!plate.isEmpty() || vehicle == nullptr) {
        return plate;
    }
    return QStringLiteral("No.") + gv::vb::cstr(vehicle->GetValue(u"TVehi-No"));
}

void TellFiguresBeyondThePaper(const QString& vehicle, const QStringList& fields, const QString& document,
                               const QString& caption) {
    gv::ui::messageBox({.text = QStringLiteral("車両 %1 の%2が、%3に印刷できる金額（999,999,999,999 円）を"
                                               "超えているため、印刷できません。")
                                    .arg(vehicle, fields.join(QStringLiteral("・")), document),
                        .title = caption,
                        .icon = gv::ui::MsgIcon::Exclamation});
}

}  // namespace garavio::prints
