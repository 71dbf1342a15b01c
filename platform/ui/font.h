#pragma once

#include <QFont>
#include <QString>

namespace gv::ui {

// The font the forms were designed with, used when a form names none.
inline const QString kDefaultFontName = QStringLiteral("ＭＳ ゴシック");
inline constexpr double kDefaultFontSize = 9.0;

// The Linux family that stands in for a Windows font name. The fixed-pitch Japanese fonts
// (ＭＳ ゴシック, ＭＳ 明朝) map to Noto Sans Mono CJK JP, whose half-width glyphs are half as wide as
// its full-width ones, so layouts built by byte width still line up; every other name maps to
// Noto Sans CJK JP (Noto Serif CJK JP for the proportional Mincho).
QString linuxFontFamily(const QString& windowsName);

// A QFont for a Windows font name, size in points and weight.
QFont mapFont(const QString& windowsName, double points, bool bold = false);
// The same font made anew rather than taken from those mapFont keeps, for a thread of its own: a
// font's shared data holds the engines of the thread that measured with it, so each thread that
// measures texts at the same time makes its own.
QFont newFont(const QString& windowsName, double points, bool bold = false);

}  // namespace gv::ui
