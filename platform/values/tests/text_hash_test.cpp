#include "platform/values/text_hash.h"

#include <QSet>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace gv {
namespace {

// A text changed in any one unit hashes otherwise, wherever the unit stands: in a lane of the
// long loop, in the words after it or in the last few units.
TEST(TextHash, EveryUnitCounts) {
    const QString text = QStringLiteral("SELECT * FROM TDenDetInfo WHERE [TDenDet-No] = 102 ORDER BY 名前");
    const size_t whole = textHash(text);
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString changed = text;
        changed[i] = QChar(char16_t(changed[i].unicode() ^ 1));
        EXPECT_NE(textHash(changed), whole) << "unit " << i;
    }
}

// A text and the same text with units of zero after it, read into the same words, differ.
TEST(TextHash, TheLengthCounts) {
    QSet<size_t> hashes;
    for (int length = 0; length <= 40; ++length) {
        hashes.insert(textHash(QString(length, QChar(u'\0'))));
    }
    EXPECT_EQ(hashes.size(), 41);
    EXPECT_NE(textHash(u"1"), textHash(QStringView(u"1\0", 2)));
}

TEST(TextHash, TheSeedCounts) {
    EXPECT_NE(textHash(u"DataBasePath", 1), textHash(u"DataBasePath", 2));
    EXPECT_EQ(textHash(u"DataBasePath", 7), textHash(QStringLiteral("DataBasePath"), 7));
}

// Tables take the low bits: vehicle numbers, a day's log's keys, spread evenly over 1,024
// buckets (an even spread puts some 20 in a bucket; a hash with weak low bits piles them up).
TEST(TextHash, ShortKeysSpreadOverTheLowBits) {
    std::array<int, 1024> buckets{};
    for (int key = 1; key <= 20000; ++key) {
        ++buckets[textHash(QString::number(key)) % buckets.size()];
    }
    EXPECT_LT(*std::max_element(buckets.begin(), buckets.end()), 45);
    EXPECT_GT(*std::min_element(buckets.begin(), buckets.end()), 2);
}

}  // namespace
}  // namespace gv
