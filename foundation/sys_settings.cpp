/*
 * Reads and writes settings files and looks up files by pattern, each call inside a trace scope.
 * Both settings calls take their file through settingsPath, so a value is read from the same file
 * it was written to. A VbError raised inside their try blocks is logged and goes no further: the
 * read then gives an empty string, even where a default was passed, and the write just returns.
 */
#include "foundation/sys_settings.h"

#include "foundation/ctrace.h"
#include "foundation/module_file.h"
#include "platform/settings/install_root.h"
#include "platform/settings/profile.h"
#include "platform/values/vb.h"

#include <QDir>
#include <QFileInfo>

namespace garavio {

namespace {

constexpr int kBufferSize = 1024;

// A colon anywhere counts, so a drive path is not put under the program folder.
bool isFullPath(const QString& path) {
    return path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char(':'));
}

// Settings files without an extension are the platform's ".INI" files. For a name read from
// the program folder only the name decides, since the installation root itself may well lie
// under a folder with a "." (~/.local).
QString withIniExtension(const QString& path, const QString& decidingPart) {
    return decidingPart.contains(QLatin1Char('.')) ? path : path + QStringLiteral(".INI");
}

// For a program named ABC an empty file name gives ABC.INI in the program folder.
QString settingsPath(const QString& fileName) {
    if (isFullPath(fileName)) {
        return withIniExtension(fileName, fileName);
    }
    const QString name = fileName.isEmpty() ? programName() : fileName;
    return withIniExtension(gv::InstallRoot::programsDir() + QLatin1Char('/') + name, name);
}

}  // namespace

QString SysGetSetting(const QString& fileName, const QString& section, const QString& key,
                      const gv::Value& defaultValue) {
    Ctrace& trace = ctrace();
    Ctrace::Scope scope(trace, QStringLiteral("SYSLIB"), QStringLiteral("SysGetSetting"),
                        QVariantList{fileName, section, key, defaultValue});
    try {
        trace.setSEQ(100);
        // Only Empty, the parameter's own default, means that no default was passed; a 0 is one
        // and is given back as text.
        const bool hasDefault = !gv::vb::isEmpty(defaultValue);
        const QString defaultText = hasDefault ? gv::vb::cstr(defaultValue) : QString();
        const gv::profile::Read read = gv::profile::GetPrivateProfileString(
            section, key, defaultText, kBufferSize, settingsPath(fileName));
        // A key that is there with an empty value gives a count of 0, and the default stands in
        // for it here.
        if (read.count > 0) {
            return read.text;
        }
        return defaultText;
    } catch (const gv::VbError& error) {
        trace.TraceLogOut(error.number(), error.description(), true);
        return {};
    }
}

void SysSaveSetting(const QString& fileName, const QString& section, const QString& key,
                    const QString& value) {
    Ctrace& trace = ctrace();
    Ctrace::Scope scope(trace, QStringLiteral("SYSLIB"), QStringLiteral("SysSaveSetting"),
                        QVariantList{fileName, section, key, value});
    try {
        trace.setSEQ(100);
        gv::profile::WritePrivateProfileString(section, key, value, settingsPath(fileName));
    } catch (const gv::VbError& error) {
        trace.TraceLogOut(error.number(), error.description(), true);
    }
}

QString SysDir(const QString& path) {
    Ctrace::Scope scope(ctrace(), QStringLiteral("SYSLIB"), QStringLiteral("SysDir"), path);
    const QFileInfo info(path);
    QString pattern = info.fileName();
    // Without a wildcard the path itself is tested, and a folder or a hidden file gives "".
    if (!pattern.contains(QLatin1Char('*')) && !pattern.contains(QLatin1Char('?')) && !pattern.isEmpty()) {
        return info.isFile() && !info.isHidden() ? pattern : QString();
    }
    // A path that ends in a slash has no last part and stands for every file of that folder.
    if (pattern.isEmpty()) {
        pattern = QStringLiteral("*");
    }
    // Hidden files are not normal files and are not listed.
    const QStringList names = info.dir().entryList({pattern}, QDir::Files | QDir::CaseSensitive, QDir::Name);
    // The list is sorted by name, so the answer does not depend on the order in which the file
    // system keeps its entries.
    return names.isEmpty() ? QString() : names.first();
}

}  // namespace garavio
