/*
 * Checks the text helpers that double apostrophes for SQL, fit a company name into a width and lay
 * out a caption. Widths are bytes of Shift_JIS, where a kanji takes two and a half-width kana one,
 * so the expected strings follow from byte counts and not from character counts.
 */
#include "foundation/sys_text.h"

#include "platform/values/sjis.h"
#include "platform/values/vb.h"

#include <gtest/gtest.h>

namespace garavio {
namespace {

TEST(SysQuoteSql, DoublesEveryApostrophe) {
    EXPECT_EQ(SysQuoteSql(QStringLiteral("O'Brien")), QStringLiteral("O''Brien"));
    // Three apostrophes become six; no quotes are put around the text.
    EXPECT_EQ(SysQuoteSql(QStringLiteral("'a''")), QStringLiteral("''a''''"));
    EXPECT_EQ(SysQuoteSql(QStringLiteral("山田自動車")), QStringLiteral("山田自動車"));
    EXPECT_EQ(SysQuoteSql(QString()), QString());
}

TEST(SysFitCompanyName, NarrowsAbbreviatesAndTrims) {
    struct Case {
        QString in;
        QString out;
    };
    // A lone 株 followed by a blank is abbreviated only if the text begins that way, but then later
    // ones are too. Wide letters, kana and blanks become narrow, and outer blanks go.
    const Case cases[] = {
        {QStringLiteral("株式会社　山田"), QStringLiteral("㈱ 山田")},
        {QStringLiteral("株 山田 株 工業"), QStringLiteral("㈱山田 ㈱工業")},
        {QStringLiteral("山田 株 工業"), QStringLiteral("山田 株 工業")},
        {QStringLiteral("（株）山田商会"), QStringLiteral("㈱山田商会")},
        {QStringLiteral("有限会社ヤマダ"), QStringLiteral("㈲ﾔﾏﾀﾞ")},
        {QStringLiteral("  (有)ＡＢＣ　"), QStringLiteral("㈲ABC")},
        {QStringLiteral("〓■テスト"), QStringLiteral("??ﾃｽﾄ")},
    };
    for (const Case& c : cases) {
        // The old content shows that the overflow is cleared even when nothing is cut.
        QString overflow = QStringLiteral("stale");
        EXPECT_EQ(SysFitCompanyName(c.in, 40, &overflow, 0).toString(), c.out) << c.in.toStdString();
        EXPECT_EQ(overflow, QString());
    }
}

TEST(SysFitCompanyName, KeepAsIsLeavesTheTextAlone) {
    EXPECT_EQ(SysFitCompanyName(QStringLiteral(" 株式会社　ｶﾅ "), 40, nullptr, 1).toString(),
              QStringLiteral(" 株式会社　ｶﾅ "));
}

TEST(SysFitCompanyName, CutsWholeCharactersAtTheByteWidthAndCollectsTheRest) {
    struct Case {
        QString in;
        int width;
        QString out;
        QString overflow;
    };
    // Nineteen letters leave one byte of 20, too few for 漢, which goes to the overflow whole;
    // eighteen leave two, and it fits. The overflow keeps its blanks, and a width of 0 sends
    // everything there.
    const Case cases[] = {
        // 25 bytes into 20: the double-byte 字 would cross the limit and goes whole.
        {QStringLiteral("ABCDEFGHIJKLMNOPQRS漢字XY"), 20, QStringLiteral("ABCDEFGHIJKLMNOPQRS"),
         QStringLiteral("漢字XY")},
        {QStringLiteral("ABCDEFGHIJKLMNOPQR漢字XY"), 20, QStringLiteral("ABCDEFGHIJKLMNOPQR漢"),
         QStringLiteral("字XY")},
        {QStringLiteral("ﾔﾏﾀﾞ①㈱"), 6, QStringLiteral("ﾔﾏﾀﾞ①"), QStringLiteral("㈱")},
        {QStringLiteral("オイル交換          "), 10, QStringLiteral("オイル交換"),
         QString(10, QLatin1Char(' '))},
        {QStringLiteral("12345"), 5, QStringLiteral("12345"), QString()},
        {QStringLiteral("漢"), 0, QString(), QStringLiteral("漢")},
    };
    for (const Case& c : cases) {
        QString overflow;
        EXPECT_EQ(SysFitCompanyName(c.in, c.width, &overflow, 1).toString(), c.out) << c.in.toStdString();
        EXPECT_EQ(overflow, c.overflow) << c.in.toStdString();
    }
}

TEST(SysFitCompanyName, CharactersTheCodePageLacksCountOneByteEach) {
    // − (U+2212) and 〜 (U+301C) are written as "?": one byte each, however many there are.
    QString overflow;
    // The unmappable characters are only counted as "?" and stay in the result: 2 + 2 + 1 bytes
    // fill the width of 5.
    EXPECT_EQ(SysFitCompanyName(QStringLiteral("AB−〜CD"), 5, &overflow, 1).toString(),
              QStringLiteral("AB−〜C"));
    EXPECT_EQ(overflow, QStringLiteral("D"));
    // Three bytes are used and 漢 needs two, so the result stops one byte short of 4. The overflow
    // is replaced, not added to.
    EXPECT_EQ(SysFitCompanyName(QStringLiteral("−〜−漢"), 4, &overflow, 1).toString(),
              QStringLiteral("−〜−"));
    EXPECT_EQ(overflow, QStringLiteral("漢"));
}

TEST(SysFitCompanyName, NullGivesNullAndEmptiesTheOverflow) {
    QString overflow = QStringLiteral("stale");
    EXPECT_TRUE(gv::vb::isNull(SysFitCompanyName(gv::null(), 20, &overflow, 0)));
    EXPECT_EQ(overflow, QString());
}

TEST(SysFitCompanyName, NumbersAreFittedAsTheirText) {
    // The overflow pointer may be null, and the cut digits are then dropped.
    EXPECT_EQ(SysFitCompanyName(123456, 4, nullptr, 0).toString(), QStringLiteral("1234"));
}

TEST(SysPadName, LaysTheCaptionOutToTheWidth) {
    const QString label = QStringLiteral("≪伝票訂正≫");
    const QString padded = SysPadName(QStringLiteral("山田"), label, QStringLiteral("ABC"), 164);
    const QString head = QStringLiteral("山田") + QString(18, QChar(0x3000));
    // The name fills 20 wide characters, 40 bytes, the label 12 and the tail 3. The label's width
    // comes off twice: 165 - 40 - 12 - 12 - 3 leaves 98 blanks, and the line is 153 bytes long.
    EXPECT_EQ(padded, head + label + QString(98, QLatin1Char(' ')) + QStringLiteral("ABC"));
    EXPECT_EQ(gv::sjis::byteLength(padded), 164 + 1 - gv::sjis::byteLength(label));
}

TEST(SysPadName, CharactersTheCodePageLacksCountOneByteEach) {
    const QString label = QStringLiteral("≪伝票訂正≫");
    const QString tail = QStringLiteral("−〜");  // two bytes: "??"
    const QString padded = SysPadName(QStringLiteral("山田"), label, tail, 164);
    const QString head = QStringLiteral("山田") + QString(18, QChar(0x3000));
    // The tail counts two bytes instead of three, so there is one blank more than with "ABC" and
    // the total stays 153.
    EXPECT_EQ(padded, head + label + QString(99, QLatin1Char(' ')) + tail);
    EXPECT_EQ(gv::sjis::byteLength(padded), 164 + 1 - gv::sjis::byteLength(label));
}

TEST(SysPadName, WidensTheNameAndKeepsTwentyCharacters) {
    EXPECT_TRUE(SysPadName(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY"), QStringLiteral("≪≫"), QString(), 100)
                    .startsWith(QStringLiteral("ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴ≪≫")));
    // Widening joins ﾀ and its voicing mark into one ダ, so the six characters become five and 15
    // wide blanks make up the 20.
    EXPECT_TRUE(SysPadName(QStringLiteral("ﾔﾏﾀﾞ 1"), QString(), QString(), 100)
                    .startsWith(QStringLiteral("ヤマダ　１") + QString(15, QChar(0x3000))));
}

TEST(SysPadName, NoBlanksWhenThePartsDoNotFit) {
    // The parts need 40 + 8 + 4 = 52 bytes against a width of 20. They are joined without blanks,
    // and nothing is cut.
    EXPECT_EQ(SysPadName(QStringLiteral("山田"), QStringLiteral("≪新規≫"), QStringLiteral("TAIL"), 20),
              QStringLiteral("山田") + QString(18, QChar(0x3000)) + QStringLiteral("≪新規≫TAIL"));
}

}  // namespace
}  // namespace garavio
