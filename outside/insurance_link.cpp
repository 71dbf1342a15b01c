/*
 * Locates two separate programs in one folder and starts them with numbers as arguments. Both
 * start functions go through startProgram, and the folder is a setting shared by the whole
 * process, so a change affects every later start.
 */
#include "outside/insurance_link.h"

#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

#include "platform/ui/env.h"
#include "platform/values/vb.h"

namespace gv::outside {

namespace {

QString& folderSet() {
    static QString folder;
    return folder;
}

// The folder of the shared library holding this code.
QString libraryFolder() {
    // dladdr finds the loaded file that contains this function's own address, so the result
    // follows the library, not the working directory. A failed lookup gives an empty text.
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&libraryFolder), &info) == 0 || info.dli_fname == nullptr) {
        return QString();
    }
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

QString decimal(double number) {
    return gv::vb::cstr(gv::Value(number));
}

}  // namespace

QString programFolder() {
    return folderSet().isEmpty() ? libraryFolder() : folderSet();
}

void setProgramFolder(const QString& folder) {
    folderSet() = folder;
}

QString insuranceLinkProgram() {
    return QDir(programFolder()).filePath(QStringLiteral("QV2EJB01"));
}

namespace {

bool startProgram(const QString& program, const QStringList& arguments) {
    // Checked first, so a missing file, a folder or a file without execute permission gives False
    // with no attempt to start it.
    const QFileInfo file(program);
    if (!file.isFile() || !file.isExecutable()) {
        return false;
    }
    return gv::ui::Env::get().startProgram(program, arguments);
}

}  // namespace

bool startInsuranceLink(double customerNo, double vehicleNo, std::int32_t branch, std::int32_t store) {
    return startProgram(insuranceLinkProgram(),
                        {decimal(customerNo), decimal(vehicleNo), decimal(branch), decimal(store)});
}

QString diagnosisReportProgram() {
    return QDir(programFolder()).filePath(QStringLiteral("PX1XIF001"));
}

bool startDiagnosisReport(double vehicleNo) {
    return startProgram(diagnosisReportProgram(), {decimal(vehicleNo)});
}

}  // namespace gv::outside
