#pragma once

#include "platform/values/value.h"

#include <QString>

namespace garavio {

// Reads a value of a settings file. A full path (starting with "/" or holding ":") is read as
// given; any other name is read from the program folder only, so that a file planted in the
// current directory or elsewhere cannot change the suite's settings; an empty name reads the
// program's own settings file. A name without any "." gets ".INI". A missing key, or one
// with an empty value, gives the default when one is passed, else "".
QString SysGetSetting(const QString& fileName, const QString& section, const QString& key,
                      const gv::Value& defaultValue = {});

// Writes a value of a settings file, the file found as SysGetSetting finds it (a bare name in
// the program folder, ".INI" added to a name without "."). A write the file system refuses
// is not reported.
void SysSaveSetting(const QString& fileName, const QString& section, const QString& key,
                    const QString& value);

// The name (without folder) of the first normal file that the path, which may hold the
// wildcards "*" and "?" in its last part, names; "" when there is none or the path cannot be
// tested.
QString SysDir(const QString& path);

}  // namespace garavio
