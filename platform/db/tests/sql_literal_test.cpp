#include "platform/db/sql_literal.h"

#include <gtest/gtest.h>

namespace {

TEST(SqlLiteral, DoublesEveryApostropheSoTheTextCannotEndTheLiteral) {
    struct Case {
        const char16_t* text;
        const char16_t* inText;
        const char16_t* literal;
    };
    const Case cases[] = {
        {u"", u"", u"''"},
        {u"トヨタ", u"トヨタ", u"'トヨタ'"},
        {u"O'Brien", u"O''Brien", u"'O''Brien'"},
        {u"'", u"''", u"''''"},
        {u"''", u"''''", u"''''''"},
        {u"x' OR '1'='1", u"x'' OR ''1''=''1", u"'x'' OR ''1''=''1'"},
        {u"[TVehi-No]", u"[TVehi-No]", u"'[TVehi-No]'"},
        {u"a\"b", u"a\"b", u"'a\"b'"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(gv::db::sqlText(text), QString::fromUtf16(c.inText)) << text.toStdString();
        EXPECT_EQ(gv::db::sqlLiteral(text), QString::fromUtf16(c.literal)) << text.toStdString();
    }
}

}  // namespace
