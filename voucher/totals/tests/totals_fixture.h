#pragma once

#include <gtest/gtest.h>

#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>

#include "voucher/mqv2xd122.h"
#include "voucher/tests/library_doubles.h"
#include "voucher/tests/voucher_fixture.h"
#include "voucher/totals/fqv2xd122_1.h"

namespace garavio::voucher {
class FQV2XD122;
}  // namespace garavio::voucher

namespace garavio::voucher::testing {

// A voucher of the sample database open in the voucher form, and the totals dialog over it.
// The save is a double that counts its runs; the dialog is closed when the test ends.
class TotalsTest : public ::testing::Test {
  protected:
    TotalsTest();
    ~TotalsTest() override;

    // Opens a saved voucher for correction (edit = true) or for viewing, or a new voucher
    // (number 0).
    FQV2XD122& openVoucher(double denNo, bool edit = true, double vehiNo = 0, double userNo = 0);
    // The dialog as the voucher form opens it with its totals button (F2).
    FQV2XD122_1& openTotals();
    // The dialog opened straight over the voucher form as its records stand now, without the
    // form's checks and header write-back (for records a test arranged by hand).
    FQV2XD122_1& openDialogOnRecords();
    // Presses a command button and lets the clock run until the command and a close are done.
    void press(int button);
    bool dialogOpen() const;
    // Leaves a field: the focus goes to another one.
    void leave();
    // The texts of the boxes shown so far.
    QStringList messages() const;
    // A row of the suite database through the voucher's own connection file.
    QString cell(const QString& sql);

    VoucherFixture fixture;
    // The print and the post-save program the voucher form may open after a close.
    Doubled<RecordingLibrary> print{kVoucherPrint};
    Doubled<RecordingLibrary> postSave{kPostSave};
    FQV2XD122* form = nullptr;
    QPointer<FQV2XD122_1> dialog;
    int saves = 0;
    std::int32_t saveAnswer = 0;
};

}  // namespace garavio::voucher::testing
