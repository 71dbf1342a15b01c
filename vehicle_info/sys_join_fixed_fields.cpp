/*
 * Joins the four parts of a number plate into one text by handing them to SysHelper::PlateText,
 * with a Null part passed as a null pointer and so kept distinct from an empty one.
 */
#include "vehicle_info/sys_join_fixed_fields.h"

#include <optional>

#include "platform/suite/sys_helper.h"
#include "platform/values/vb.h"

namespace garavio::vehicle_info {

namespace {

std::optional<QString> partOf(const gv::Value& v) {
    if (gv::vb::isNull(v)) {
        return std::nullopt;
    }
    return gv::vb::cstr(v);
}

}  // namespace

QString SysJoinFixedFields(const gv::Value& office, const gv::Value& classNumber, const gv::Value& kana,
                           const gv::Value& serial) {
    const std::optional<QString> parts[] = {partOf(office), partOf(classNumber), partOf(kana),
                                            partOf(serial)};
    // The pointers lead into parts, which must therefore outlive the call.
    auto ptr = [](const std::optional<QString>& p) { return p ? &*p : nullptr; };
    return gv::suite::SysHelper::PlateText(ptr(parts[0]), ptr(parts[1]), ptr(parts[2]), ptr(parts[3]));
}

}  // namespace garavio::vehicle_info
