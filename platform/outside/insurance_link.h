#pragma once

#include <QString>

#include <cstdint>

namespace gv::outside {

// The compulsory-insurance link program QV2EJB01, a program of its own beside the suite's
// libraries: it shows the customer and vehicle it was started for.

// The folder of the outside programs: by default the folder of this library; tests point it
// elsewhere (an empty folder brings the default back).
QString programFolder();
void setProgramFolder(const QString& folder);

// The program's file, QV2EJB01 in that folder.
QString insuranceLinkProgram();

// Starts the program, not waiting for it, without a shell: the customer number, vehicle number,
// branch code and store code in plain decimal as four separate arguments. False, starting
// nothing, when the program file is not there or cannot be started.
bool startInsuranceLink(double customerNo, double vehicleNo, std::int32_t branch, std::int32_t store);

}  // namespace gv::outside
