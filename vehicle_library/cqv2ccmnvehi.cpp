// The entry class frame: context setters, life cycle and the specification fill-in.
#include "vehicle_library/cqv2ccmnvehi.h"

#include "outside/entry_registry.h"
#include "platform/ui/form.h"
#include "platform/values/vb.h"
#include "platform/values/vb_error.h"
#include "vehicle_library/adr_exp_codes.h"
#include "vehicle_library/cvehispec.h"
#include "vehicle_library/library_context.h"

namespace garavio {

// Registers the vehicle library's entry class and implements its setters, its life cycle and the
// filling in of specification codes. The setters put almost everything into the one library
// context, so instances overwrite each other's values; just the owner form belongs to the
// instance. The fill-in needs a vehicle record to be set first: SpecToInfoSet derives use, kind
// and class from the plate, stores them in that record, then runs WeightsToInfoSet, which can also
// be called alone for the insurance, weight-tax and validity values.
GV_ENTRY_CLASS("QV2CCMNVEHI", CQV2CCMNVEHI);

using vehicle::context;

// The identity is reset for instances that already exist too, so setSystemSelect has to be called
// again after another instance is created.
CQV2CCMNVEHI::CQV2CCMNVEHI(QObject* parent) : QObject(parent) {
    context().systemIdentity = vehicle::kGaravio.toString();
}

CQV2CCMNVEHI::~CQV2CCMNVEHI() {
    // The next expansion reads the code table again, so changes to it are seen.
    context().adrExpCodes.reset();
}

void CQV2CCMNVEHI::setID(std::int32_t value) {
    context().operatorId = value;
}
void CQV2CCMNVEHI::setComputerName(const QString& value) {
    context().computerName = value;
}
void CQV2CCMNVEHI::setUserName(const QString& value) {
    context().userName = value;
}
void CQV2CCMNVEHI::setTitleName1(const QString& value) {
    context().titleName1 = value;
}
void CQV2CCMNVEHI::setTitleName2(const QString& value) {
    context().titleName2 = value;
}
void CQV2CCMNVEHI::setTitleName3(const QString& value) {
    context().titleName3 = value;
}
void CQV2CCMNVEHI::setBCODE(std::int32_t value) {
    context().branchCode = value;
}

void CQV2CCMNVEHI::setOwnerForm(gv::ui::Form* form) {
    if (form) {
        ownerForm_ = form;
    }
}

// The QPointer turns null when the form is destroyed, so callers must expect nullptr even after an
// owner was set.
gv::ui::Form* CQV2CCMNVEHI::ownerForm() const {
    return static_cast<gv::ui::Form*>(ownerForm_.data());
}

void CQV2CCMNVEHI::setVehiInfo(std::shared_ptr<gv::suite::clsCCOL> record) {
    if (record) {
        context().vehicleRecord = std::move(record);
    }
}

void CQV2CCMNVEHI::setSeikyuInfo(std::shared_ptr<gv::suite::clsCCOL> record) {
    if (record) {
        context().seikyuRecord = std::move(record);
    }
}

void CQV2CCMNVEHI::setLSInfo(std::shared_ptr<gv::suite::clsCCOL> record) {
    if (record) {
        context().lsRecord = std::move(record);
    }
}

// Unlike the record setters, an unusable value does not keep the earlier one: Null, text such as
// "abc" or a number such as 3000000000 all store 0.
void CQV2CCMNVEHI::setKankuCurCD(const gv::Value& value) {
    std::int32_t code = 0;
    if (!gv::vb::isNull(value) && gv::vb::isNumeric(value)) {
        try {
            code = gv::vb::clng(value);
        } catch (const gv::VbError&) {
            // Out of the Long range: a district code that cannot exist, stored as none.
        }
    }
    context().kankuCurCd = code;
}

void CQV2CCMNVEHI::setSystemSelect(const QString& value) {
    context().systemIdentity =
        value.toUpper() == vehicle::kVorniq ? vehicle::kVorniq.toString() : vehicle::kGaravio.toString();
}

QString CQV2CCMNVEHI::JyuRyoPrefix() const {
    return context().jyuryoZeiSuffix;
}

namespace {

// Whether a field of the vehicle holds no number (0 or nothing).
bool isZero(const vehicle::VehicleFields& fields, const char16_t* column) {
    return fields.number(QString::fromUtf16(column)).is(0);
}

// Writes a code the derivations give into the vehicle record, as its small-integer column holds it.
void writeCode(gv::suite::clsCCOL& record, const char16_t* column, std::int32_t value) {
    record.SetValue(QString::fromUtf16(column), gv::integer(static_cast<qint16>(value)));
}

}  // namespace

bool CQV2CCMNVEHI::SpecToInfoSet() {
    const CVehiSpec spec;
    const vehicle::VehicleFields fields;
    gv::suite::clsCCOL& record = currentVehicleRecord();

    std::int16_t youto = 0;
    std::int16_t shubetu = 0;
    // Use and kind fill gaps: a code already in the record stays, whatever the plate gives.
    spec.PlateBunruiToYouto(youto, shubetu);
    if (youto > 0 && isZero(fields, u"TVehi-Youto")) {
        writeCode(record, u"TVehi-Youto", youto);
    }
    if (shubetu > 0 && isZero(fields, u"TVehi-Shubetu")) {
        writeCode(record, u"TVehi-Shubetu", shubetu);
    }

    std::int16_t jikaKbn = 0;
    std::int16_t rentaCar = 0;
    spec.PlateKanaToJiEi(jikaKbn, rentaCar);
    // The class replaces the stored one whenever the plate yields one, and the rental flag is
    // written even as 0, which clears a flag left from an earlier plate.
    if (jikaKbn > 0) {
        writeCode(record, u"TVehi-JikaKubun", jikaKbn);
    }
    writeCode(record, u"TVehi-RentFlg", rentaCar);

    // Must come last, because the weight rules work from the use, kind and class just stored.
    return WeightsToInfoSet();
}

bool CQV2CCMNVEHI::WeightsToInfoSet() {
    const CVehiSpec spec;
    const vehicle::VehicleFields fields;
    gv::suite::clsCCOL& record = currentVehicleRecord();

    // A code is kept only while no amount is stored: a stored amount applies instead of the table.
    std::int16_t jibaiCd = 0;
    spec.SpecToJibaiCD(jibaiCd);
    if (jibaiCd > 0 && isZero(fields, u"TVehi-Jibaiseki")) {
        writeCode(record, u"TVehi-JibaisekiCD", jibaiCd);
    }
    std::int16_t jyuryozeiCd = 0;
    spec.SpecToJyuryozeiCD(jyuryozeiCd);
    // There is no test for a positive code here, unlike the insurance code above: a result of 0
    // overwrites the old weight-tax code.
    if (isZero(fields, u"TVehi-JuryoZei")) {
        writeCode(record, u"TVehi-JuryoZeiCD", jyuryozeiCd);
    }

    std::int32_t first = 0;
    std::int32_t later = 0;
    std::int32_t months = 0;
    spec.SpecToKikan(&first, &later, &months);
    // All three are written unconditionally, so a 0 result replaces an earlier period.
    writeCode(record, u"TVehi-1stYukoNen", first);
    writeCode(record, u"TVehi-YukoNen", later);
    writeCode(record, u"TVehi-TenMonth", months);
    return true;
}

// The reference is to the caller's own shared record, so writes through it show there at once.
gv::suite::clsCCOL& CQV2CCMNVEHI::currentVehicleRecord() const {
    if (!context().vehicleRecord) {
        throw gv::VbError::objectNotSet();
    }
    return *context().vehicleRecord;
}

gv::Value CQV2CCMNVEHI::AdrExpCdToBanchi(const gv::Value& vntBanchi) {
    return vehicle::ExpandAdrExpCodes(vntBanchi);
}

}  // namespace garavio
