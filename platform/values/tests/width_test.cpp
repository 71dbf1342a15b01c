/*
 * Checks the conversions between full-width and half-width text, both ways, and the two that deal
 * with digits and typed numbers. Most tests walk a table of input and expected output, which also
 * holds characters that must come through unchanged.
 */
#include "platform/values/width.h"

#include <gtest/gtest.h>

namespace gv::width {
namespace {

using WidthCase = std::pair<const char16_t*, const char16_t*>;

TEST(Width, NarrowSplitsVoicedKanaAndLeavesHiraganaAndKanji) {
    // A voiced kana turns into two characters, the base and its mark, so the five of the second
    // row become ten.
    const WidthCase cases[] = {
        {u"ＡＢＣ１２３　！＃", u"ABC123 !#"},
        {u"ガギパピヴ", u"ｶﾞｷﾞﾊﾟﾋﾟｳﾞ"},
        {u"ドボポ", u"ﾄﾞﾎﾞﾎﾟ"},
        {u"アイウエオ・ー「」。、゛゜", u"ｱｲｳｴｵ･ｰ｢｣｡､ﾞﾟ"},
        {u"ッャヲン", u"ｯｬｦﾝ"},
        {u"ひらがな漢字ヵヶ", u"ひらがな漢字ヵヶ"},
        {u"’”￥", u"'\"¥"},
        {u"株式会社　山田", u"株式会社 山田"},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(narrow(in), QString::fromUtf16(out)) << QString::fromUtf16(in).toStdString();
    }
}

TEST(Width, WideRecombinesVoicedMarks) {
    // A mark joins the kana before it only where a combined form exists, so five characters in the
    // third row become three.
    const WidthCase cases[] = {
        {u"ABC 123", u"ＡＢＣ　１２３"},
        {u"ｶﾞｷﾞﾊﾟﾋﾟｳﾞ", u"ガギパピヴ"},
        {u"ﾊﾞﾊﾟﾊ", u"バパハ"},
        {u"ｱﾞ", u"ア゛"},  // a kana without a voiced form keeps the mark apart
        {u"ﾞﾟ", u"゛゜"},
        {u"ｯﾞ", u"ッ゛"},
        {u"ｱｲｳ･ｰ｢｣", u"アイウ・ー「」"},
        {u"漢字", u"漢字"},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(wide(in), QString::fromUtf16(out)) << QString::fromUtf16(in).toStdString();
    }
}

TEST(Width, NarrowAndWideRoundTripKatakana) {
    // The plain and small kana at the end check that narrow and wide add no mark.
    const QString kana = QStringLiteral("ガギグゲゴザジズゼゾダヂヅデドバビブベボパピプペポヴアァカッ");
    EXPECT_EQ(wide(narrow(kana)), kana);
}

TEST(Width, WideDigitsOnlyTouchesDigits) {
    // The letters, the slash and the space keep their half-width forms.
    EXPECT_EQ(wideDigits(u"R6/05 ab"), QStringLiteral("R６/０５ ab"));
}

TEST(Width, AsciiNumberTakesWhatTheInputMethodGivesForTheKeysOfANumber) {
    const WidthCase cases[] = {
        {u"１２３４５", u"12345"},
        {u"－１，２３４．５", u"-1,234.5"},
        {u"ー１２。５、", u"-12.5,"},  // kana mode: the minus, point and comma keys
        {u"＋７−３", u"+7-3"},
        {u"１２a漢", u"12a漢"},  // anything else stays for the field to refuse
        {u"", u""},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(asciiNumber(in), QString::fromUtf16(out)) << QString::fromUtf16(in).toStdString();
    }
}

}  // namespace
}  // namespace gv::width
