#pragma once

#include "panel_support.h"

#include <QString>

#include <cstdint>

class QDialog;

namespace garavio::host {

struct CallerContext;
class LauncherWindow;

// What the person chose for the inspection guide: the edition's library and the voucher.
struct GuideLaunch {
    QString library = QStringLiteral("QV2XD502005");
    double voucherNo = 105;
};

// Opens an edition of the inspection guide as the voucher editor does: the voucher with its
// customer and vehicle, the store of the caller context (none for store 0) and its branch, the
// titles, and the launcher as the owner, which stays disabled while the guide is open. Answers
// what ShowForm answered; TerminateForm and records that cannot be read are reported in the
// launcher.
bool openInspectionGuide(LauncherWindow& launcher, const CallerContext& context, const GuideLaunch& launch);

// "車検ガイド": the edition and the voucher, and 開く.
QDialog* makeGuideLaunchPanel(LauncherWindow& launcher, const CallerContext& context, Reporter report);

// Writes the editions' settings files of the standard work prices (Fenmor.ini, SUNVALE.ini) into
// the programs folder when they are missing; a file there is the shop's and stays.
void writeSampleGuideSettings();

}  // namespace garavio::host
