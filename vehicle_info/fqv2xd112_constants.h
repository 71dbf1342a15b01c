#pragma once

#include <QString>

#include "platform/ui/colour.h"

// What the vehicle form's topic files share: the back colours that tell a computed field from a
// typed one, the local settings' section and the library the form runs after a save.
namespace garavio::vehicle_info {

constexpr gv::ui::OleColor kComputedColour = 0xFAE4D2;
constexpr gv::ui::OleColor kTypedColour = 0xFFF5F5;

inline const QString kLocalSetting = QStringLiteral("LocalSetting");
inline const QString kPostSave = QStringLiteral("QV2XD12SL");

}  // namespace garavio::vehicle_info
