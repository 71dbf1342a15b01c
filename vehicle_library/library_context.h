#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QPointer>
#include <QString>

#include "platform/suite/clsccol.h"

namespace garavio::vehicle {

// The two system identities; the second one switches every connection of the library to the
// alternative opener, the picker icons and the office picker's store option.
inline constexpr QStringView kGaravio = u"GARAVIO";
inline constexpr QStringView kVorniq = u"VORNIQ";

// One code of the address expressions: the token as stored in a block number and its text.
struct AdrExpCode {
    QString code;
    QString token;
    QString name;
};

// The context of the loaded library, held once for every instance of the entry class, every
// picker and every class of the library: the last value set through any instance holds for all.
// Records are the caller's own objects, shared, never copied.
struct LibraryContext {
    std::int32_t branchCode = 0;
    std::int32_t operatorId = 0;
    QString computerName;
    QString userName;
    QString titleName1;
    QString titleName2;
    QString titleName3;
    QString systemIdentity = kGaravio.toString();
    std::int32_t kankuCurCd = 0;
    std::shared_ptr<gv::suite::clsCCOL> vehicleRecord;
    std::shared_ptr<gv::suite::clsCCOL> seikyuRecord;
    std::shared_ptr<gv::suite::clsCCOL> lsRecord;
    // The owner form (a gv::ui::Form) of the picker being opened, set by every launcher from its
    // instance; none when the instance has no owner.
    QPointer<QObject> ownerReference;
    // The type designation and class number for the next type-designation look-up (0: not given).
    std::int32_t lngRui1 = 0;
    std::int32_t lngRui2 = 0;
    // The rate-column suffix chosen by the last weight-tax look-up.
    QString jyuryoZeiSuffix;
    // The address-expression code table: loaded by the first expansion, dropped when an
    // instance of the entry class terminates. Empty when the database could not be opened.
    std::optional<std::vector<AdrExpCode>> adrExpCodes;

    bool isVorniq() const { return systemIdentity == kVorniq; }
};

LibraryContext& context();

}  // namespace garavio::vehicle
