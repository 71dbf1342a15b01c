/*
 * Ties the name of each library the voucher form opens to the interface type it is used through.
 * The form creates a library from its constant when the command runs, and forEachLibrary() hands
 * all the constants to one visitor.
 */
#pragma once

#include <QString>

#include "outside/entry_registry.h"
#include "outside/library_of.h"
#include "outside/outside_libraries.h"
#include "outside/qv2xd123.h"

namespace gv::ui {
// A declaration is enough here, because the type only serves as a template argument.
class Form;
}

namespace garavio::voucher {

using gv::outside::CustomerPickerLibrary;
using gv::outside::HandOffLibrary;
using gv::outside::OutsideLibrary;
using gv::outside::PendingWorkLibrary;
using gv::outside::SheetMetalLibrary;
using gv::outside::SupplementLibrary;
using gv::outside::VehicleInfoLibrary;
using gv::outside::VehiclePickerLibrary;

// The libraries the voucher form opens, each created by name when its command runs.
using gv::outside::createLibrary;
using gv::outside::LibraryOf;

// The totals dialog is opened by name like the others, but used as a plain form. Code that needs
// its own members has to cast, as the test fixture does.
inline const LibraryOf<gv::ui::Form> kTotalsDialog{QStringLiteral("FQV2XD122_1")};
inline const LibraryOf<HandOffLibrary> kCustomerCard{QStringLiteral("QV2XD102")};
inline const LibraryOf<VehicleInfoLibrary> kVehicleInfo{QStringLiteral("QV2XD112")};
inline const LibraryOf<HandOffLibrary> kIntakeStatus{QStringLiteral("QV2XD10J")};
inline const LibraryOf<SheetMetalLibrary> kSheetMetal{QStringLiteral("QV2BKINPUT")};
inline const LibraryOf<HandOffLibrary> kPrintMenu{QStringLiteral("QV2XD601")};
inline const LibraryOf<HandOffLibrary> kPrintMenuLease{QStringLiteral("QV2XD602")};
// The totals tests put recording doubles in place of this library and kPostSave, since both may
// open after a close.
inline const LibraryOf<HandOffLibrary> kVoucherPrint{QStringLiteral("QV2XD351")};
inline const LibraryOf<CustomerPickerLibrary> kCustomerPicker{QStringLiteral("QV2XD101")};
inline const LibraryOf<VehiclePickerLibrary> kVehiclePicker{QStringLiteral("QV2XD111")};
inline const LibraryOf<SupplementLibrary> kSupplement{QStringLiteral("QV2XD12K")};
inline const LibraryOf<HandOffLibrary> kPostSave{QStringLiteral("QV2XD12SL")};
inline const LibraryOf<PendingWorkLibrary> kPendingWork{QStringLiteral("QV2XD122A")};
inline const LibraryOf<gv::outside::QV2XD123> kSelection{QStringLiteral("QV2XD123")};

// Calls visit with every library the voucher form opens.
template <class Visit>
void forEachLibrary(Visit&& visit) {
    // The list is kept by hand: a constant added above also needs a line here, or visitors will
    // miss it. The constants have different types, so visit must accept every LibraryOf, for
    // example as a generic lambda.
    visit(kTotalsDialog);
    visit(kCustomerCard);
    visit(kVehicleInfo);
    visit(kIntakeStatus);
    visit(kSheetMetal);
    visit(kPrintMenu);
    visit(kPrintMenuLease);
    visit(kVoucherPrint);
    visit(kCustomerPicker);
    visit(kVehiclePicker);
    visit(kSupplement);
    visit(kPostSave);
    visit(kPendingWork);
    visit(kSelection);
}

}  // namespace garavio::voucher
