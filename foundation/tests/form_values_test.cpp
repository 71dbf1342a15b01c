/*
 * Checks how typed text becomes a value and how a code is looked up among a combo's item data,
 * with no form or database behind it.
 */
#include "foundation/form_values.h"

#include "platform/ui/combo.h"
#include "platform/values/currency.h"
#include "platform/values/vb.h"

#include <gtest/gtest.h>

namespace garavio {
namespace {

TEST(FormValues, TextToValue) {
    // Empty text becomes a Short zero, not an empty string.
    const gv::Value zero = TextToValue(QString());
    EXPECT_EQ(zero.typeId(), QMetaType::Short);
    EXPECT_EQ(gv::vb::ccur(TextToValue(QStringLiteral("1,234"))), gv::Currency::fromLong(1234));
    // Currency holds four decimals, so 12.34567 rounds to 12.3457, which is raw 123457.
    EXPECT_EQ(gv::vb::ccur(TextToValue(QStringLiteral("12.34567"))), gv::Currency::fromRaw(123457));
    EXPECT_EQ(TextToValue(QStringLiteral("abc")), gv::Value(QStringLiteral("abc")));
    // A long code typed into a text field stays a text rather than overflowing.
    EXPECT_EQ(FieldTextToValue(QStringLiteral("12345678901234567890")),
              gv::Value(QStringLiteral("12345678901234567890")));
    EXPECT_EQ(gv::vb::ccur(FieldTextToValue(QStringLiteral("1,234"))), gv::Currency::fromLong(1234));
}

TEST(FormValues, FindItemDataIndex) {
    gv::ui::Combo combo;
    EXPECT_EQ(FindItemDataIndex(QStringLiteral("3"), combo), -1);  // empty list
    for (int data : {1, 3, 3, 0}) {
        combo.AddItem(QString::number(data), data);
    }
    struct Case {
        QString code;
        int index;
    };
    // With the data 1, 3, 3, 0 the first of two equal entries wins, so "3" gives 1. Empty text
    // does not count as 0, and "2.5" is not rounded to reach an entry.
    const Case cases[] = {{QStringLiteral("3"), 1},    {QStringLiteral("0"), 3},  {QString(), -1},
                          {QStringLiteral("2.5"), -1}, {QStringLiteral("7"), -1}, {QStringLiteral("x"), -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(FindItemDataIndex(c.code, combo), c.index) << c.code.toStdString();
    }
}

}  // namespace
}  // namespace garavio
