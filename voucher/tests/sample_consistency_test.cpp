// Every sample voucher agrees with itself: opened through the voucher form and re-totalled from
// its lines, its class summary, sales total and tax are those stored, and its stored cost
// totals are those of its cost rows. A person who corrects a sample voucher and saves it
// unchanged must not see its amounts move.
#include <gtest/gtest.h>

#include <QStringList>

#include "foundation/sys_round_amount.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_literal.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/values/vb.h"
#include "voucher/cqv2xd122.h"
#include "voucher/fqv2xd122.h"
#include "voucher/lines/line_grid.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"
#include "voucher/tests/voucher_fixture.h"
#include "voucher/tests/voucher_test_helpers.h"

namespace garavio::voucher {
namespace {

using testing::closeUnasked;
using testing::VoucherFixture;

// One stored row as field name -> value.
struct StoredRow {
    gv::db::Recordset rs;
    gv::Currency cur(const QString& column) const { return gv::vb::ccur(gv::vb::nz(rs.value(column), 0)); }
    std::int32_t lng(const QString& column) const { return gv::vb::clng(gv::vb::nz(rs.value(column), 0)); }
    bool flag(const QString& column) const { return gv::vb::cbool(gv::vb::nz(rs.value(column), false)); }
};

std::string yenText(const gv::Currency& amount) {
    return amount.toString().toStdString();
}

class SampleConsistency : public ::testing::Test {
  protected:
    VoucherFixture fixture;

    // Opens a voucher for reference with its own branch and store as the host's, as the
    // launcher's voucher list does.
    FQV2XD122* openForReference(double number, std::int32_t branch, std::int32_t store) {
        fixture.entry = std::make_unique<CQV2XD122>();
        fixture.entry->setID(1);
        fixture.entry->setBCODE(branch);
        fixture.entry->setTCODE(store);
        fixture.entry->setShowMode(3);
        fixture.entry->setDenNo(number);
        fixture.entry->setVehiNo(0);
        fixture.entry->setUserNo(0);
        EXPECT_TRUE(fixture.entry->ShowForm());
        return fixture.entry->form();
    }
};

TEST_F(SampleConsistency, EverySampleVoucherReTotalsToWhatItStores) {
    gv::db::Connection db;
    ASSERT_EQ(gv::suite::DbAccess().OpenConnection(db), 0);
    gv::db::Recordset list;
    list.open(QStringLiteral("SELECT [TDenBase-No], [TDenBase-BranchCD], [TDenBase-TCODE] FROM TDenBaseInfo "
                             "WHERE [TDenBase-No2] = 0 ORDER BY [TDenBase-No]"),
              db);
    struct Voucher {
        double number;
        std::int32_t branch;
        std::int32_t store;
    };
    std::vector<Voucher> vouchers;
    for (; !list.eof(); list.moveNext()) {
        vouchers.push_back(
            {gv::vb::cdbl(list.value(0)), gv::vb::clng(list.value(1)), gv::vb::clng(list.value(2))});
    }
    list.close();
    ASSERT_FALSE(vouchers.empty());

    for (const Voucher& v : vouchers) {
        SCOPED_TRACE(QStringLiteral("voucher %1").arg(v.number).toStdString());
        const QString no = gv::db::sqlNumber(v.number);
        StoredRow base, sum, costs;
        base.rs.open(
            QStringLiteral("SELECT * FROM TDenBaseInfo WHERE [TDenBase-No2] = 0 AND [TDenBase-No]=") + no,
            db);
        sum.rs.open(QStringLiteral("SELECT * FROM TDenSumInfo WHERE [TDenSum-No]=") + no, db);
        costs.rs.open(QStringLiteral("SELECT * FROM TDenHiyoInfo WHERE [TDenHiyo-No]=") + no, db);
        ASSERT_FALSE(sum.rs.eof()) << "every voucher has its class summary";
        ASSERT_FALSE(costs.rs.eof()) << "every voucher has its cost row";

        // The stored cost totals are those of its cost rows: the taxable and untaxed sums, and
        // the tax on the taxable ones when the voucher charges tax.
        gv::Currency taxable, all;
        for (int n = 1; n <= 10; ++n) {
            const gv::Currency amount = costs.cur(numbered(u"TDenHiyo-Gaku", n));
            all += amount;
            if (costs.flag(numbered(u"TDenHiyo-Flg", n))) {
                taxable += amount;
            }
        }
        std::int16_t taxRounding = std::int16_t(base.lng(QStringLiteral("TDenBase-SyoHasu")));
        const gv::Currency costTax =
            base.lng(QStringLiteral("TDenBase-SyoTen")) == 1
                ? SysRoundAmount(gv::Currency::fromDouble(
                                     taxable.toDouble() *
                                     base.cur(QStringLiteral("TDenBase-HiyoZeiRitu")).toDouble() / 100),
                                 taxRounding, 0, 0)
                : gv::Currency();
        EXPECT_EQ(yenText(base.cur(QStringLiteral("TDenBase-KaZeiKei"))), yenText(taxable))
            << "taxable costs";
        EXPECT_EQ(yenText(base.cur(QStringLiteral("TDenBase-HikaZeiKei"))), yenText(all - taxable))
            << "untaxed costs";
        EXPECT_EQ(yenText(base.cur(QStringLiteral("TDenBase-HiyoZeiGaku"))), yenText(costTax)) << "cost tax";

        // The voucher's customer charges tax the way the voucher does, so a correction, which
        // takes the customer's setting again, keeps the voucher's tax.
        gv::db::Recordset customer;
        customer.open(
            QStringLiteral("SELECT [TUser-SyoTen], [TUser-SyoHasu] FROM TUserInfo WHERE [TUser-No]=") +
                gv::db::sqlNumber(
                    gv::vb::cdbl(gv::vb::nz(base.rs.value(QStringLiteral("TDenBase-SeikyuNo")), 0))),
            db);
        if (!customer.eof()) {
            EXPECT_EQ(gv::vb::clng(customer.value(0)), base.lng(QStringLiteral("TDenBase-SyoTen")))
                << "the billing customer's tax setting";
            EXPECT_EQ(gv::vb::clng(customer.value(1)), taxRounding) << "the billing customer's tax rounding";
        }
        customer.close();

        // A deleted voucher opens after telling so.
        if (base.lng(QStringLiteral("TDenBase-DlDate")) != 0) {
            fixture.env.answer(gv::ui::Answer::Ok);
        }
        // The form re-totals the lines it shows into the class summary, the sales total and its tax.
        FQV2XD122* form = openForReference(v.number, v.branch, v.store);
        ASSERT_NE(form, nullptr);
        form->lines().DenSum_Calc(0);
        for (int n = 1; n <= 20; ++n) {
            for (const char* prefix : {"TDenSum-Mae", "TDenSum-Genka", "TDenSum-Nebiki", "TDenSum-ato"}) {
                const QString column = numbered(QString::fromLatin1(prefix), n);
                EXPECT_EQ(yenText(curOf(gcolDenSum, column)), yenText(sum.cur(column)))
                    << column.toStdString();
            }
        }
        for (const char* column : {"TDenBase-UriKei", "TDenBase-UriZeiGaku"}) {
            const QString name = QString::fromLatin1(column);
            EXPECT_EQ(yenText(curOf(gcolDenBase, name)), yenText(base.cur(name))) << column;
        }
        closeUnasked(form);
        fixture.entry.reset();
        base.rs.close();
        sum.rs.close();
        costs.rs.close();
    }
}

// A new voucher for each sample vehicle and its customer opens without a message: its statutory
// costs (insurance premium, weight tax, fees) are found for it.
TEST_F(SampleConsistency, ANewVoucherOpensForEverySampleVehicleWithoutAMessage) {
    gv::db::Connection db;
    ASSERT_EQ(gv::suite::DbAccess().OpenConnection(db), 0);
    gv::db::Recordset vehicles;
    vehicles.open(QStringLiteral("SELECT [TVehi-No], [TVehi-Tokuisaki], BranchCD FROM TVehiInfo "
                                 "WHERE [TVehi-DlDate] = 0 ORDER BY [TVehi-No]"),
                  db);
    int opened = 0;
    for (; !vehicles.eof(); vehicles.moveNext(), ++opened) {
        const double vehicle = gv::vb::cdbl(vehicles.value(0));
        SCOPED_TRACE(QStringLiteral("vehicle %1").arg(vehicle).toStdString());
        fixture.entry = std::make_unique<CQV2XD122>();
        fixture.entry->setID(1);
        fixture.entry->setBCODE(gv::vb::clng(vehicles.value(2)));
        fixture.entry->setTCODE(1);
        fixture.entry->setShowMode(2);
        fixture.entry->setDenNo(0);
        fixture.entry->setVehiNo(vehicle);
        fixture.entry->setUserNo(gv::vb::cdbl(vehicles.value(1)));
        ASSERT_TRUE(fixture.entry->ShowForm());
        EXPECT_TRUE(fixture.env.messages().isEmpty()) << fixture.env.messages().front().text.toStdString();
        fixture.env.clearMessages();
        closeUnasked(fixture.entry->form());
        fixture.entry.reset();
    }
    EXPECT_GT(opened, 0);
}

}  // namespace
}  // namespace garavio::voucher
