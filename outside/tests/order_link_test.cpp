/*
 * Checks, through an object made by the entry registry, that linking an order adds a time-stamped
 * line to a journal file and returns 0, and that a journal which cannot be opened returns a code
 * above 999. The journal is a real file at a fixed path, so it is removed before and after each
 * test.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>

#include "outside/entry_registry.h"
#include "outside/order_link.h"
#include "platform/db/connection.h"
#include "platform/values/clock.h"
#include "platform/values/sjis.h"

namespace gv::outside {
namespace {

class OrderLinkTest : public ::testing::Test {
  protected:
    void SetUp() override { QFile::remove(orderLinkJournalPath()); }
    void TearDown() override { QFile::remove(orderLinkJournalPath()); }

    gv::PinnedClock clock{QDateTime(QDate(2024, 11, 20), QTime(9, 15, 0))};
    gv::db::Connection connection;
};

TEST_F(OrderLinkTest, JournalsEachOrderAndAnswersSuccess) {
    auto link = createEntryObject<OrderLink>(QStringLiteral("VSOrderLink"));
    EXPECT_EQ(link->LinkOrder(12, connection), 0);
    EXPECT_EQ(link->LinkOrder(2001234, connection), 0);

    QFile file(orderLinkJournalPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Opened without Text mode, so the CR LF ends stay visible.
    EXPECT_EQ(gv::sjis::decode(file.readAll()),
              QStringLiteral("2024/11/20 09:15:00\t12\r\n2024/11/20 09:15:00\t2001234\r\n"));
}

TEST_F(OrderLinkTest, AJournalThatCannotBeWrittenIsAFailure) {
    QDir().mkpath(orderLinkJournalPath());  // a folder where the file should be
    auto link = createEntryObject<OrderLink>(QStringLiteral("VSOrderLink"));
    EXPECT_GT(link->LinkOrder(12, connection), 999);
    // QFile::remove in TearDown does not delete a folder, so it must go here or it would block the
    // path for later tests.
    QDir().rmdir(orderLinkJournalPath());
}

}  // namespace
}  // namespace gv::outside
