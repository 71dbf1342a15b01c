/*
 * Drives the caller-context dialog through its child widgets, found by object name, and follows
 * the values into the context and on through applyTo into the library. The library's copy is held
 * outside the library object and read back with vehicle::context(), so applying a second context
 * replaces what the first one set. A rejected dialog must leave the context as it was.
 */
#include "host/caller_context.h"

#include "vehicle_library/cqv2ccmnvehi.h"
#include "vehicle_library/library_context.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSysInfo>

#include <gtest/gtest.h>

namespace garavio::host {
namespace {

TEST(CallerContextDialog, StoresWhatThePersonEnteredAndTheLibraryTakesIt) {
    CallerContext context;
    CallerContextDialog dialog(context);
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("titleName3"))->text(),
              QStringLiteral("ランチャー"));
    // findChild gives null when no widget of that type has the name, so renaming a widget in the
    // dialog crashes this test instead of failing an expectation.
    dialog.findChild<QSpinBox*>(QStringLiteral("bcode"))->setValue(2);
    dialog.findChild<QSpinBox*>(QStringLiteral("id"))->setValue(17);
    dialog.findChild<QSpinBox*>(QStringLiteral("tcode"))->setValue(3);
    dialog.findChild<QComboBox*>(QStringLiteral("pgName"))->setCurrentText(QStringLiteral("QV2XDH62"));
    dialog.findChild<QLineEdit*>(QStringLiteral("computerName"))->setText(QStringLiteral("WS-03"));
    dialog.findChild<QLineEdit*>(QStringLiteral("titleName2"))->setText(QStringLiteral("見積"));
    dialog.findChild<QComboBox*>(QStringLiteral("systemSelect"))->setCurrentText(QStringLiteral("VORNIQ"));
    dialog.findChild<QPushButton*>(QStringLiteral("storeButton"))->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(context.tcode, 3);
    EXPECT_EQ(context.pgName, QStringLiteral("QV2XDH62"));

    CQV2CCMNVEHI library;
    context.applyTo(library);
    const vehicle::LibraryContext& held = vehicle::context();
    EXPECT_EQ(held.branchCode, 2);
    EXPECT_EQ(held.operatorId, 17);
    EXPECT_EQ(held.computerName, QStringLiteral("WS-03"));
    // This title was not entered above: the default goes through with its trailing space intact.
    EXPECT_EQ(held.titleName1, QStringLiteral("Garavio "));
    EXPECT_EQ(held.titleName2, QStringLiteral("見積"));
    EXPECT_TRUE(held.isVorniq());

    // Back to the defaults: an empty workstation name is this machine's.
    CallerContext{}.applyTo(library);
    EXPECT_EQ(vehicle::context().computerName, QSysInfo::machineHostName());
    EXPECT_FALSE(vehicle::context().isVorniq());
}

TEST(CallerContextDialog, CancelKeepsTheContext) {
    CallerContext context;
    CallerContextDialog dialog(context);
    dialog.findChild<QSpinBox*>(QStringLiteral("bcode"))->setValue(9);
    dialog.reject();
    // 1 is the default; the 9 in the spin box must not reach the context before the store button
    // is clicked.
    EXPECT_EQ(context.bcode, 1);
}

}  // namespace
}  // namespace garavio::host
