#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>

#include "outside/entry_registry.h"
#include "outside/lkt_link_stand_in.h"
#include "platform/values/clock.h"
#include "platform/values/oa_date.h"
#include "platform/values/sjis.h"

namespace gv::outside {
namespace {

class LktLinkStandInTest : public ::testing::Test {
  protected:
    // Removed beforehand as well, in case an interrupted run left a journal behind.
    void SetUp() override { QFile::remove(lktJournalPath()); }
    void TearDown() override { QFile::remove(lktJournalPath()); }

    static QStringList journalLines() {
        QFile file(lktJournalPath());
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        QString text = gv::sjis::decode(file.readAll());
        // An EXPECT, since the fatal ASSERT form cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
        // Without this the split would add an empty last entry: "a", CR LF, "b", CR LF must give
        // just two lines.
        text.chop(2);
        return text.split(QStringLiteral("\r\n"));
    }

    gv::PinnedClock clock{QDateTime(QDate(2024, 11, 20), QTime(9, 15, 0))};
};

TEST_F(LktLinkStandInTest, JournalsEachAcceptedCallWithItsArguments) {
    auto sales = createEntryObject<LktSalesLink>(QStringLiteral("LktSalesLink"));
    auto deposits = createEntryObject<LktDepositLink>(QStringLiteral("LktDepositLink"));

    // The links take their arguments by non-const reference, so each needs a variable and cannot
    // be passed as a literal.
    std::int16_t mode = 1;
    gv::Value date = gv::value(gv::OaDate::fromDate(QDate(2024, 11, 20)));
    // An empty previous date must keep its field: the journal shows two tabs in a row between the
    // date and 102.
    gv::Value previous = QString();
    gv::Value number = 102.0;
    std::int32_t group = 2, reception = 1, mechanic = 11;
    QString numbers = QStringLiteral("1002,0,0,0,0"), names = QStringLiteral("山田 太郎,,,,");
    QString totals = QStringLiteral("11000,0,0,0,0"), classes1 = QStringLiteral("6000,0,0,0,0,0,0,0,0,0");
    QString classes2 = QStringLiteral("4000,0,0,0,0,0,0,0,0,0"),
            costs = QStringLiteral("0,0,0,0,0,0,0,0,0,0");
    double salesTax = 1000, costTax = 0;
    QString message;
    EXPECT_EQ(sales->PostSales(mode, date, previous, number, group, reception, mechanic, numbers, names,
                               totals, classes1, classes2, costs, salesTax, costTax, message),
              0);

    std::int16_t depositMode = 3;
    gv::Value receipt = 601.0;
    gv::Currency customer = gv::Currency::fromLong(1002);
    // These characters are in the Windows extension of Shift_JIS but not in the basic JIS set, so
    // the name survives only if the journal is written with the extended table.
    QString name = QStringLiteral("①㈱髙﨑");
    std::int32_t reserved = 0;
    QString amounts = QStringLiteral("0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(deposits->PostDeposit(depositMode, date, previous, receipt, reception, customer, name, reserved,
                                    amounts, message),
              0);
    // Both calls share this variable, so the check covers the sale and the deposit.
    EXPECT_TRUE(message.isEmpty());

    // The order of the calls is part of the check: time, method name, then the arguments,
    // separated by tabs.
    EXPECT_EQ(
        journalLines(),
        (QStringList{QStringLiteral("2024/11/20 09:15:00\tPostSales\t1\t2024/11/20\t\t102\t2\t1\t11\t"
                                    "1002,0,0,0,0\t山田 太郎,,,,\t11000,0,0,0,0\t6000,0,0,0,0,0,0,0,0,0\t"
                                    "4000,0,0,0,0,0,0,0,0,0\t0,0,0,0,0,0,0,0,0,0\t1000\t0"),
                     QStringLiteral("2024/11/20 09:15:00\tPostDeposit\t3\t2024/11/20\t\t601\t1\t1002\t"
                                    "①㈱髙﨑\t0\t0,0,0,0,0,0,0,0,0,0")}));
}

TEST_F(LktLinkStandInTest, RefusesWhenTheJournalCannotBeWritten) {
    // A folder where the journal file should be: nothing can be appended.
    ASSERT_TRUE(QDir().mkpath(lktJournalPath()));
    auto deposits = createEntryObject<LktDepositLink>(QStringLiteral("LktDepositLink"));
    std::int16_t mode = 1;
    gv::Value date, previous, receipt = 1.0;
    std::int32_t reception = 0, reserved = 0;
    gv::Currency customer;
    QString name, amounts, message;
    // Any answer other than 0 counts as a refusal; the test does not tie itself to one code.
    EXPECT_NE(deposits->PostDeposit(mode, date, previous, receipt, reception, customer, name, reserved,
                                    amounts, message),
              0);
    EXPECT_TRUE(message.contains(QStringLiteral("LktLink.log")));
    // QFile::remove() in TearDown does not delete a folder, so it is removed here, or later tests
    // could not write their journal.
    QDir(lktJournalPath()).removeRecursively();
}

}  // namespace
}  // namespace gv::outside
