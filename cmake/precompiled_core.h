// The precompiled header of the targets without windows (CMake option GARAVIO_PCH): the
// standard library and Qt Core headers nearly every file includes, parsed once per build
// instead of once per source file. precompiled_widgets.h and precompiled_tests.h add to it.
#pragma once

// libstdc++ 12's stable_sort takes its buffer through its own get_temporary_buffer, which it
// marks deprecated, and Clang 19 reports that inside the library at every use: the standard
// headers are read with that one report off (our own code's use of deprecated calls is still
// reported, its locations lie outside this region).
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdeprecated-declarations"
#endif
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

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
