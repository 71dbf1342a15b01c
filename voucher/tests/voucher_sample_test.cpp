// The sample vouchers a person opens from the launcher's voucher list, each in its state.
#include <gtest/gtest.h>

#include "platform/db/testing/test_server.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/num.h"
#include "platform/values/clock.h"
#include "platform/values/vb.h"
#include "voucher/fqv2xd122.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"
#include "voucher/tests/voucher_fixture.h"
#include "voucher/tests/voucher_test_helpers.h"

namespace garavio::voucher {
namespace {

using testing::closeUnasked;
using testing::number;
using testing::VoucherFixture;
using testing::yen;

class SampleVouchers : public ::testing::Test {
  protected:
    VoucherFixture fixture;
};

TEST_F(SampleVouchers, ReservationsShowTheirHour) {
    struct Case {
        double number;
        int branch;
        int hour;
        int minute;
        int daysAhead;
    };
    for (const Case c : {Case{105, 1, 10, 30, 1}, Case{202, 2, 14, 0, 2}}) {
        SCOPED_TRACE(c.number);
        FQV2XD122* form = fixture.open(3, c.number);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->xCDen(0)->ItemData(form->xCDen(0)->ListIndex()), 2);
        EXPECT_TRUE(form->DenSFrame(2)->Visible());
        // The sample dates its reservations from the day it was made, its vouchers' MiDT.
        const QString made = fixture.workstation
                                 .rows(QStringLiteral("SELECT [TDenBase-MiDT] FROM TDenBaseInfo "
                                                      "WHERE [TDenBase-No] = %1")
                                           .arg(c.number))
                                 .value(0)
                                 .value(0);
        const QDate day = QDate::fromString(made.left(10), Qt::ISODate).addDays(c.daysAhead);
        ASSERT_TRUE(day.isValid()) << made.toStdString();
        EXPECT_EQ(number(form->xNDate(4)), day.month());
        EXPECT_EQ(number(form->xNDate(5)), day.day());
        EXPECT_EQ(number(form->xNDate(6)), c.hour);
        EXPECT_EQ(number(form->xNDate(7)), c.minute);
        EXPECT_EQ(lngOf(gcolDenBase, u"TDenBase-BranchCD"), c.branch);
        closeUnasked(form);
    }
}

TEST_F(SampleVouchers, TheTransferShowsItsDestination) {
    FQV2XD122* form = fixture.open(3, 106);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->DenSFrame(3)->Visible());
    EXPECT_EQ(form->xCDen(4)->ItemData(form->xCDen(4)->ListIndex()), 2);
    EXPECT_EQ(form->xFDen(5)->Text(), QStringLiteral("5001"));
    EXPECT_FALSE(form->xFDen(0)->Enabled());
    EXPECT_EQ(gv::vb::ccur(gv::vb::nz(form->xNSum(7)->Value(), 0)), yen(45000));
}

TEST_F(SampleVouchers, TheInspectionIntakeUsesKeptOil) {
    FQV2XD122* form = fixture.open(1, 107);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->xNSum(0)->Tag(), QStringLiteral("1"));
    EXPECT_EQ(gv::vb::ccur(gv::vb::nz(form->xNSum(6)->Value(), 0)), yen(6600 + 17540 + 1700 + 11000 + 1100));
    EXPECT_EQ(number(form->xNDen(5)), 10);  // the customer's kept oil before this intake
    EXPECT_EQ(dblOf(gcolDenBase, u"TDenBase-MinusOil"), 4);
}

TEST_F(SampleVouchers, ClosedBillingAndItsReceipt) {
    FQV2XD122* form = fixture.open(1, 109);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(lngOf(gcolDenBase, u"TDenBase-SeikyuFLG"), 7);
    EXPECT_EQ(lngOf(gcolDepo, u"TDepo-SeikyuFLG"), 7);
    EXPECT_TRUE(form->Hikiate_Get(109, 601));
    EXPECT_EQ(gcurHikiate2, yen(12760));
    closeUnasked(form);
    form = fixture.open(1, 108);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(lngOf(gcolDenBase, u"TDenBase-SeikyuFLG"), 6);
}

TEST_F(SampleVouchers, ANewVoucherOfTheVehicleWithPendingWorkMarksIt) {
    FQV2XD122* form = fixture.open(2, 0, 2, 1001);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->xCmdBtn1(4)->Tag(), QStringLiteral("2"));
    EXPECT_EQ(form->xCmdBtn1(4)->BackColor(), 0xC0C0FFu);
}

// Loads again on an open form, as the edit and print commands repeat them, on both databases.
class VoucherReloads : public ::testing::TestWithParam<gv::db::sql::Target> {
  protected:
    QString one(const QString& sql) {
        const QString value = fixture.workstation.rows(sql).value(0).value(0);
        return value == u"<null>" ? QString() : value;
    }
    QString customerShown(const QString& number) {
        return number + QStringLiteral("※") +
               one(QStringLiteral("SELECT [TUser-Name1] FROM TUserInfo WHERE [TUser-No]=") + number) +
               one(QStringLiteral("SELECT [TUser-Name2] FROM TUserInfo WHERE [TUser-No]=") + number);
    }
    VoucherFixture fixture{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(BothTargets, VoucherReloads, ::testing::ValuesIn(gv::db::testing::kTargets),
                         gv::db::testing::TargetCaseName());

// The customer's names come from the database at every load, whether the billing party read
// with the header is the customer or another.
TEST_P(VoucherReloads, TheCustomerAndTheBillingPartyShowTheirNamesAsStoredAtEachLoad) {
    FQV2XD122* form = fixture.open(1, 102);
    ASSERT_NE(form, nullptr);
    const QString customer =
        one(QStringLiteral("SELECT [TDenBase-TokuNo] FROM TDenBaseInfo WHERE [TDenBase-No]=102"));
    ASSERT_EQ(one(QStringLiteral("SELECT [TDenBase-SeikyuNo] FROM TDenBaseInfo WHERE [TDenBase-No]=102")),
              customer);
    EXPECT_EQ(form->xFDen(1)->Text(), customerShown(customer));
    EXPECT_EQ(form->xFDen(4)->Text(), customerShown(customer));

    struct Step {
        QString change;
        QString billing;  // the billing party then
    };
    const Step steps[] = {
        {QStringLiteral("UPDATE TUserInfo SET [TUser-Name1]='改名　太郎' WHERE [TUser-No]=") + customer,
         customer},
        {QStringLiteral("UPDATE TDenBaseInfo SET [TDenBase-SeikyuNo]=1001 WHERE [TDenBase-No]=102"),
         QStringLiteral("1001")},
        {QStringLiteral("UPDATE TUserInfo SET [TUser-Name2]='様方' WHERE [TUser-No]=") + customer,
         QStringLiteral("1001")},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change.toStdString());
        fixture.execute(step.change);
        std::int32_t mode = 1;
        form->DenInfo_Get(102, mode);
        EXPECT_EQ(form->xFDen(1)->Text(), customerShown(customer));
        EXPECT_EQ(form->xFDen(4)->Text(), customerShown(step.billing));
    }
}

// A voucher without a receipt gets the empty deposit record, every column with its empty value,
// also right after a voucher whose receipt is closed.
TEST_P(VoucherReloads, AVoucherWithoutAReceiptHasTheEmptyDepositRecordAfterOneWithAClosedReceipt) {
    FQV2XD122* form = fixture.open(1, 102);
    ASSERT_NE(form, nullptr);
    ASSERT_NE(gcolDepo, nullptr);
    const long columns = gcolDepo->FieldCount();
    EXPECT_GT(columns, 3);
    EXPECT_EQ(dblOf(gcolDepo, u"TDepo-No"), 0);
    for (const double voucher : {109.0, 102.0, 109.0, 102.0}) {
        SCOPED_TRACE(voucher);
        std::int32_t mode = 1;
        form->DenInfo_Get(voucher, mode);
        const bool closed = voucher == 109;
        EXPECT_EQ(gcolDepo->FieldCount(), columns);
        EXPECT_EQ(lngOf(gcolDepo, u"TDepo-SeikyuFLG"), closed ? 7 : 0);
        EXPECT_EQ(dblOf(gcolDepo, u"TDepo-No") > 0, closed);
        if (!closed) {
            const gv::Value date = gcolDepo->GetValue(u"TDepo-Date");
            EXPECT_EQ(date.metaType(), QMetaType::fromType<gv::OaDate>());
            EXPECT_TRUE(date.value<gv::OaDate>().isZero());
        }
    }
}

// What the form shows: every control's texts, values, colours and list choices that it offers by
// name, and every grid's cells (text, data and colours), one line each. The header's dates are left out:
// a date the voucher does not have leaves its fields as the voucher before left them.
QStringList shown(FQV2XD122& form) {
    static const QStringView kMembers[] = {u"Text",      u"Value",     u"Caption", u"ListIndex",
                                           u"BackColor", u"ForeColor", u"Enabled", u"Visible"};
    QStringList lines;
    for (gv::ui::Control* control : form.controls()) {
        const bool eraOfADate = control->name() == u"xCDen" && control->index() >= 5 && control->index() <= 9;
        if (control->name() == u"xNDate" || eraOfADate) {
            continue;
        }
        const QString name = control->name() + u'(' + QString::number(control->index()) + u')';
        QString line = name + QStringLiteral(" tag=") + control->Tag();
        for (QStringView member : kMembers) {
            if (control->hasProp(member)) {
                line += u' ' + member.toString() + u'=' + control->prop(member).toString();
            }
        }
        lines.append(line);
        if (auto* grid = dynamic_cast<gv::ui::Grid*>(control)) {
            for (int r = 0; r < grid->Rows(); ++r) {
                for (int c = 0; c < grid->Cols(); ++c) {
                    const QVariant data = grid->data(r, c);
                    lines.append(name + QStringLiteral(" [%1,%2] %3 | %4 %5 | %6 %7")
                                            .arg(r)
                                            .arg(c)
                                            .arg(grid->text(r, c), QString::fromLatin1(data.typeName()),
                                                 data.toString())
                                            .arg(grid->cellBackColor(r, c))
                                            .arg(grid->cellForeColor(r, c)));
                }
            }
        }
    }
    return lines;
}

// A voucher loaded again on the open form, after others, shows all it showed before: its header,
// lines, costs, totals and every list, whatever the loads in between left behind.
TEST_P(VoucherReloads, AVoucherLoadedAgainAfterOthersShowsWhatItShowedBefore) {
    FQV2XD122* form = fixture.open(1, 102);
    ASSERT_NE(form, nullptr);
    const QStringList sale = shown(*form);
    std::int32_t mode = 1;
    form->DenInfo_Get(107, mode);
    const QStringList intake = shown(*form);
    EXPECT_NE(intake, sale);
    for (const double voucher : {109.0, 102.0, 107.0, 102.0}) {
        SCOPED_TRACE(voucher);
        mode = 1;
        form->DenInfo_Get(voucher, mode);
        if (voucher == 109) {
            continue;
        }
        const QStringList& before = voucher == 102 ? sale : intake;
        const QStringList now = shown(*form);
        ASSERT_EQ(now.size(), before.size());
        for (qsizetype i = 0; i < now.size(); ++i) {
            EXPECT_EQ(now[i], before[i]);
        }
    }
}

}  // namespace
}  // namespace garavio::voucher
