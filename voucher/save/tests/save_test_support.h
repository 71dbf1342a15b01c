#pragma once

#include <gtest/gtest.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

#include "platform/db/connection.h"
#include "platform/db/testing/rows_of.h"
#include "platform/db/testing/table_dump.h"
#include "platform/suite/db_access.h"
#include "platform/ui/combo.h"
#include "platform/ui/testing/test_env.h"
#include "platform/values/currency.h"
#include "platform/values/value.h"
#include "voucher/fqv2xd122.h"

namespace garavio::voucher::save::testing {

// Every table a save writes, with the database class's numbering and locks.
// An amount of whole yen as a value.
inline gv::Value money(std::int64_t yen) {
    return gv::value(gv::Currency::fromLong(yen));
}

inline const QStringList kSavedTables = {
    QStringLiteral("TDenBaseInfo"),  QStringLiteral("TDenSumInfo"),   QStringLiteral("TDenHiyoInfo"),
    QStringLiteral("TDenDetInfo"),   QStringLiteral("TDenPlus1"),     QStringLiteral("TDenPlus2"),
    QStringLiteral("TDenPlus3"),     QStringLiteral("TDenAfterInfo"), QStringLiteral("TDenSample"),
    QStringLiteral("TVehiInfo"),     QStringLiteral("TVehi3Info"),    QStringLiteral("TUserInfo"),
    QStringLiteral("TUser2Info"),    QStringLiteral("TCreditInfo"),   QStringLiteral("TLedger"),
    QStringLiteral("TDepoInfo"),     QStringLiteral("TBalance"),      QStringLiteral("TPMngJrnl"),
    QStringLiteral("TDenBaseSInfo"), QStringLiteral("TDenEmploInfo"), QStringLiteral("TVSEstOrderInfo"),
    QStringLiteral("QVNumbering"),   QStringLiteral("QVLock"),
};

using TableDump = gv::db::testing::TableDump;

// Every row of every table the save writes, each table's rows in a fixed order.
inline TableDump dumpSavedTables(gv::db::Connection& db) {
    return gv::db::testing::dumpSavedTables(db, kSavedTables);
}

// The first table whose rows differ between two dumps, with its first differing row; empty when
// the dumps are equal.
inline QString firstDifference(const TableDump& before, const TableDump& after) {
    return gv::db::testing::firstDifference(before, after, kSavedTables);
}

// The texts of every message box shown so far, joined by "|".
inline QString shownTexts(const gv::ui::test::TestEnv& env) {
    return env.messageTexts().join(u'|');
}

// The rows a statement answers on a connection of the test's own, as another workstation would
// see the database (opened on first use), each row's fields joined by "|".
inline QStringList rowsSeenElsewhere(gv::db::Connection& reader, const QString& sql) {
    if (!reader.isOpen()) {
        EXPECT_EQ(gv::suite::DbAccess().OpenConnection(reader), 0);
    }
    return gv::db::testing::joined(gv::db::testing::rowsOf(reader, sql));
}

// Moves the voucher open for correction to another branch as the person does with the branch
// combo; false when the form stays with its branch.
inline bool moveToBranch(FQV2XD122& form, std::int32_t branchCode) {
    gv::ui::Combo& branch = *form.xCDenK(0);
    for (int i = 0; i < branch.ListCount(); ++i) {
        if (branch.SubItem(i, 1).trimmed() == QString::number(branchCode)) {
            branch.setTag(branch.Text());  // as its focus leaves it
            branch.setListIndex(i);
            form.xCDenK_Change(0);
            break;
        }
    }
    return form.branchCode() == branchCode;
}

}  // namespace garavio::voucher::save::testing
