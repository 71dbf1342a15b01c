/*
 * Feeds texts to dateLiteral and checks what comes back: a quoted date and time for a statement,
 * the bare word NULL, or no value at all when the text is no date. One table drives one loop, so
 * another form needs just another row.
 */
#include "platform/db/date_text.h"

#include <gtest/gtest.h>

namespace {

TEST(DateText, ReadsTheFormsTheSuiteWritesIntoStatements) {
    struct Case {
        const char16_t* text;
        const char* literal;  // nullptr: not a date
    };
    // A missing time reads as midnight, a fraction of a second is left out, and a time alone falls
    // on 1899-12-30. NULL is an answer, unlike the refusals marked nullptr.
    const Case cases[] = {
        {u"2019/03/20", "'2019-03-20 00:00:00'"},
        {u"2019/3/5", "'2019-03-05 00:00:00'"},
        {u"2019/03/20 9:05:03", "'2019-03-20 09:05:03'"},
        {u"2019/03/20 14:30", "'2019-03-20 14:30:00'"},
        {u"03/20/2019 09:05:03", "'2019-03-20 09:05:03'"},
        {u"2019-03-20 09:05:03", "'2019-03-20 09:05:03'"},
        {u"2019-03-20T09:05:03.250", "'2019-03-20 09:05:03'"},
        {u"20190320", "'2019-03-20 00:00:00'"},
        {u"0:00:00", "'1899-12-30 00:00:00'"},
        {u"1899/12/30", "'1899-12-30 00:00:00'"},
        {u"", "NULL"},
        {u"0", "NULL"},
        {u"2019/02/29", nullptr},
        {u"2019/13/01", nullptr},
        {u"2019/03/20 25:00", nullptr},
        {u"yesterday", nullptr},
        {u"2019/03/20'; DROP TABLE x", nullptr},
    };
    for (const Case& c : cases) {
        const auto literal = gv::db::dateLiteral(QStringView(c.text));
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        if (c.literal == nullptr) {
            EXPECT_FALSE(literal.has_value());
        } else {
            ASSERT_TRUE(literal.has_value());
            EXPECT_EQ(*literal, QString::fromUtf8(c.literal));
        }
    }
}

}  // namespace
