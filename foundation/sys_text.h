#pragma once

#include "platform/values/value.h"

#include <QString>

#include <cstdint>

namespace garavio {

// Text fit for an SQL string literal between apostrophes: every apostrophe doubled.
QString SysQuoteSql(const QString& text);

// Fits a value into a byte width of the Japanese code page. Unless keepAsIs is non-zero the
// text is first narrowed, company forms are abbreviated (株式会社 -> ㈱, 有限会社 -> ㈲ ...) and
// trimmed. Characters that do not fit are cut from the end and collected, in reading order,
// in overflow. A Null value gives Null.
gv::Value SysFitCompanyName(const gv::Value& value, int widthBytes, QString* overflow = nullptr,
                            std::int16_t keepAsIs = 0);

// A fixed-width caption: the name widened and held to 20 characters, the label, blanks, then
// the tail, so that the whole is widthBytes + 1 minus the label's byte length when it fits.
QString SysPadName(const QString& name, const QString& label, const QString& tail, std::int16_t widthBytes);

}  // namespace garavio
