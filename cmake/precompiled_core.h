// The precompiled header of the targets without windows (CMake option GARAVIO_PCH): the
// standard library and Qt Core headers nearly every file includes, parsed once per build
// instead of once per source file. precompiled_widgets.h and precompiled_tests.h add to it.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
