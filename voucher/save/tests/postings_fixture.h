#pragma once

#include <gtest/gtest.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

#include "platform/db/testing/rows_of.h"
#include "platform/suite/clsccol.h"
#include "platform/values/currency.h"
#include "voucher/fqv2xd122.h"
#include "voucher/mqv2xd122.h"
#include "voucher/save/voucher_save.h"
#include "voucher/tests/voucher_fixture.h"

namespace garavio::voucher::save::testing {

// A voucher of the sample database open in its form, with a save of it whose postings a test
// calls one by one on the form's connection (no transaction: each statement stands).
class PostingsTest : public ::testing::Test {
  protected:
    ~PostingsTest() override { ReleaseAccountingLink(); }

    // Opens a voucher (mode 1 a stored one, 2 a new one) and prepares its save.
    FQV2XD122& open(std::int32_t mode, double denNo, double vehiNo = 0, double userNo = 0) {
        form = fixture.open(mode, denNo, vehiNo, userNo);
        EXPECT_NE(form, nullptr);
        save = std::make_unique<VoucherSave>(*form);
        return *form;
    }
    Postings& postings() { return save->postings(); }
    gv::db::Connection& connection() { return form->connection(); }

    // The rows a statement answers, each row's fields joined by "|".
    QStringList rows(const QString& sql) {
        return gv::db::testing::joined(gv::db::testing::rowsOf(connection(), sql));
    }
    void run(const QString& sql) { connection().execute(sql); }

    static gv::Value money(std::int64_t yen) { return gv::value(gv::Currency::fromLong(yen)); }
    static gv::Currency yen(std::int64_t amount) { return gv::Currency::fromLong(amount); }
    static void set(const Record& record, const QString& field, const gv::Value& value) {
        ASSERT_TRUE(record->SetValue(field, value)) << field.toStdString();
    }

    voucher::testing::VoucherFixture fixture;
    FQV2XD122* form = nullptr;
    std::unique_ptr<VoucherSave> save;
};

}  // namespace garavio::voucher::save::testing
