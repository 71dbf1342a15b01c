#pragma once

#include "outside/library_of.h"
#include "outside/outside_libraries.h"

namespace garavio::reminders {

// The outside libraries the reminder screen opens, each bound to the interface it answers.
inline const gv::outside::LibraryOf<gv::outside::HandOffLibrary> kMailOutput{QStringLiteral("QV2XDPH51")};
inline const gv::outside::LibraryOf<gv::outside::HandOffLibrary> kIntakeStatus{QStringLiteral("QV2XD10J")};
inline const gv::outside::LibraryOf<gv::outside::ThemeEditorLibrary> kThemeEditor{
    QStringLiteral("QV2XDP001")};

}  // namespace garavio::reminders
