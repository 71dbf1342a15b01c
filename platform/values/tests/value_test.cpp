#include "platform/values/value.h"

#include "platform/values/vb.h"

#include <gtest/gtest.h>

namespace gv {
namespace {

// A small value written straight into a variant must be the very variant fromValue makes:
// the same type, equal to it, read back, copied and told apart the same way.
template <typename T>
void expectAsFromValue(const T& v) {
    const Value plain = plainValue(v);
    const Value general = QVariant::fromValue(v);
    EXPECT_TRUE(plain.isValid());
    EXPECT_FALSE(plain.isNull());
    EXPECT_EQ(plain.metaType(), general.metaType());
    EXPECT_EQ(typeIdOf(plain), QMetaType::fromType<T>().id());
    EXPECT_EQ(typeIdOf(plain), general.typeId());
    EXPECT_EQ(vb::kindOf(plain), vb::kindOf(general));
    EXPECT_EQ(plain, general);
    EXPECT_TRUE(plain.value<T>() == v);
    const Value copied = plain;  // NOLINT(performance-unnecessary-copy-initialization)
    EXPECT_EQ(copied, general);
    EXPECT_EQ(vb::cstr(plain), vb::cstr(general));
}

TEST(PlainValue, IsTheVariantFromValueMakes) {
    expectAsFromValue(Currency::fromRaw(123456789));
    expectAsFromValue(Currency::fromRaw(-5));
    expectAsFromValue(OaDate(45000.75));
    expectAsFromValue(OaDate(-1.5));
    expectAsFromValue(DbNull{});
    expectAsFromValue(qint16(-7));
    expectAsFromValue(qint16(32767));
}

TEST(PlainValue, TypeIdsReadAsQtGivesThem) {
    const Value cases[] = {QVariant(),    QVariant(12),         QVariant(qint64(1) << 40),
                           QVariant(1.5), QVariant(u"車検"_qs), QVariant(true),
                           null(),        value(Currency())};
    for (const Value& v : cases) {
        SCOPED_TRACE(v.metaType().name() ? v.metaType().name() : "Empty");
        EXPECT_EQ(typeIdOf(v), v.typeId());
    }
    EXPECT_EQ(typeIdOf(QVariant()), int(QMetaType::UnknownType));
}

}  // namespace
}  // namespace gv
