// The connection's caches keep their most recently used entries and answer each text with its
// own entry, however the text was made.
#include "platform/db/statement_cache.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

using gv::db::LruCache;

TEST(LruCache, EachTextFindsItsOwnEntryWhereverItsCharactersLie) {
    LruCache<int> cache(2);
    std::vector<int> evicted;
    const auto evict = [&evicted](int value) { evicted.push_back(value); };
    const QString a = QStringLiteral("SELECT * FROM T WHERE K = ?");
    const QString b = QStringLiteral("SELECT * FROM T WHERE V = ?");  // the same size
    cache.insert(a, 1, evict);
    cache.insert(b, 2, evict);

    // The same text asked again and again, then a text of the same size, then the first text
    // made anew in another place.
    ASSERT_NE(cache.find(b), nullptr);
    EXPECT_EQ(*cache.find(b), 2);
    EXPECT_EQ(*cache.peek(b), 2);
    ASSERT_NE(cache.find(a), nullptr);
    EXPECT_EQ(*cache.find(a), 1);
    const QString madeAgain = QStringLiteral("SELECT * FROM T WHERE ") + QChar(u'K') + QStringLiteral(" = ?");
    ASSERT_NE(madeAgain.constData(), a.constData());
    EXPECT_EQ(*cache.peek(madeAgain), 1);
    EXPECT_EQ(*cache.find(b), 2);
    EXPECT_EQ(cache.find(QStringLiteral("SELECT * FROM T WHERE X = ?")), nullptr);
    EXPECT_EQ(cache.peek(QString()), nullptr);

    // b is the most recent: a third text lets a go.
    cache.insert(QStringLiteral("DELETE FROM T"), 3, evict);
    EXPECT_EQ(evicted, std::vector<int>{1});
    EXPECT_EQ(cache.find(a), nullptr);
    EXPECT_EQ(*cache.find(b), 2);

    cache.clear(evict);
    EXPECT_EQ(cache.find(b), nullptr);
    EXPECT_EQ(cache.peek(b), nullptr);
}

}  // namespace
