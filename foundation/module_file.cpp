#include "foundation/module_file.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <dlfcn.h>

namespace garavio {

namespace {
// Any function of this library will do: dladdr answers the file of the object holding it.
void anchor() {}
}  // namespace

QString moduleFilePath() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&anchor), &info) != 0 && info.dli_fname != nullptr) {
        const QString path = QFile::decodeName(info.dli_fname);
        if (QFileInfo(path).isAbsolute()) {
            return path;
        }
    }
    return QCoreApplication::applicationFilePath();
}

QString programName() {
    const QFileInfo file(moduleFilePath());
    QString name = file.completeBaseName();
    // Shared libraries carry the platform's "lib" prefix and ".so" suffix; the deliverable's
    // name is what stands between them.
    if (file.suffix() == QLatin1String("so") && name.startsWith(QLatin1String("lib"))) {
        name = name.mid(3);
    }
    return name;
}

}  // namespace garavio
