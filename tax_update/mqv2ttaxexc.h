#pragma once

#include <QPointer>
#include <QString>

#include <cstdint>

namespace garavio::tax_update {

class FQV2TTaxExc;

// The program's module state: the three texts of its caption, the form it shows and the
// close delay.
inline QString gstrCaptionPrefix;
inline QString gstrTitle;
inline QString gstrProduct;
inline QPointer<FQV2TTaxExc> gfrmTaxExc;
inline std::int32_t glngUnloadDelay = 0;

// The program's name, under which its copies meet.
inline constexpr QStringView kProgramName = u"QV2TTaxExc";

// "ユーティリティ：重量税特例更新 - Garavio": the application's title and the form's caption.
QString applicationTitle();

// The start-up: sets the texts and the application title; when another copy of the program
// runs, brings its window forward and answers null (this copy ends); otherwise loads the form
// and shows it. A form whose database did not open unloads at once.
FQV2TTaxExc* Main();

}  // namespace garavio::tax_update
