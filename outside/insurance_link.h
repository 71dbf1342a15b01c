#pragma once

#include <QString>

#include <cstdint>

namespace gv::outside {

// The programs of their own beside the suite's libraries: the compulsory-insurance link
// QV2EJB01 and the diagnosis report PX1XIF001, each showing what it was started for.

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

// The diagnosis-report program PX1XIF001 in the same folder, started for one vehicle.
QString diagnosisReportProgram();

// Starts it the same way with the vehicle number as its one argument; False, starting nothing,
// when the program file is not there or cannot be started.
bool startDiagnosisReport(double vehicleNo);

}  // namespace gv::outside
