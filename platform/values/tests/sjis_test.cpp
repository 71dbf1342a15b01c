#include "platform/values/sjis.h"

#include <gtest/gtest.h>

namespace gv::sjis {
namespace {

TEST(Sjis, EncodesTheCodePage932Extensions) {
    EXPECT_EQ(encode(u"ｱ㈱①～－"), QByteArray("\xB1\x87\x8A\x87\x40\x81\x60\x81\x7C"));
    const QString text = QStringLiteral("株式会社㈱①～－∥￢ｶﾞ ABC\\");
    EXPECT_EQ(decode(encode(text)), text);
}

TEST(Sjis, UnmappableCharactersBecomeOneQuestionMark) {
    EXPECT_EQ(encode(u"aéb"), QByteArray("a?b"));
    EXPECT_EQ(encode(u"x😀"), QByteArray("x?"));
    EXPECT_EQ(encode(u"¥"), QByteArray("\x5C"));
    // Every miss, not only the first: − (U+2212) and 〜 (U+301C) lack a code-page form.
    EXPECT_EQ(encode(u"éé−〜😀é"), QByteArray("??????"));
    EXPECT_EQ(encode(u"部品−A〜B"), QByteArray("\x95\x94\x95\x69?A?B"));
}

// One converter over many lines gives each line as converting it alone does, whatever the
// line before left: a lead byte without its second byte, bytes that do not decode, characters
// the code page lacks.
TEST(Sjis, AConverterOverManyLinesConvertsEachAsAlone) {
    const QByteArray lines[] = {QByteArray("abc=\x82"),
                                QByteArray("\xA0"
                                           "def"),
                                QByteArray("\xFF\x80\x81x"),
                                QByteArray("\x8A\x94\x8E\xAE"),
                                QByteArray(),
                                QByteArray("\x82"),
                                QByteArray("\x82\xA0")};
    Converter converter;
    for (const QByteArray& line : lines) {
        EXPECT_EQ(converter.decode(line), decode(line)) << line.toHex().toStdString();
    }
    const char16_t* texts[] = {u"1024=FRAME>ABG-X1:SET [TVehi-ExGas]=5 ",
                               u"aéb",
                               u"株式会社",
                               u"x\xD83D",
                               u"¥~",
                               u"",
                               u"−〜",
                               u"山田"};
    for (const char16_t* text : texts) {
        EXPECT_EQ(converter.encode(text), encode(text)) << QString::fromUtf16(text).toStdString();
    }
}

// Plain ASCII is written without the converter: each ASCII character, control codes included,
// must come out as the code page writes it.
TEST(Sjis, AsciiIsWrittenAsTheCodePageWritesIt) {
    Converter converter;
    for (char16_t c = 0; c < 0x80; ++c) {
        const QString text = QString(QChar(c)) + QStringLiteral("a\\~") + QChar(c);
        QStringEncoder codePage("windows-31j");
        const QByteArray expected = codePage.encode(text);
        ASSERT_FALSE(codePage.hasError()) << int(c);
        EXPECT_EQ(encode(text), expected) << int(c);
        EXPECT_EQ(converter.encode(text), expected) << int(c);
    }
}

// Plain ASCII bytes are read without the converter: each byte, control codes included, alone
// and beside a two-byte character, must read as the code page reads it.
TEST(Sjis, AsciiIsReadAsTheCodePageReadsIt) {
    Converter converter;
    for (int b = 0; b < 0x80; ++b) {
        for (const QByteArray& bytes :
             {QByteArray(1, char(b)) + "a\\~" + char(b), QByteArray("\x8E\x52") + char(b) + "=1"}) {
            QStringDecoder codePage("windows-31j");
            const QString expected = codePage.decode(bytes);
            ASSERT_FALSE(codePage.hasError()) << b;
            EXPECT_EQ(decode(bytes), expected) << b;
            EXPECT_EQ(converter.decode(bytes), expected) << b;
        }
    }
}

TEST(Sjis, RoundTripsAnswersAsTheCodePageWritesAndReadsBack) {
    // Every character that needs no converter, and some that the code page lacks or reads back
    // as another character, against the code page itself.
    QString characters;
    for (char16_t c = 0; c < 0x80; ++c) {
        characters += QChar(c);
    }
    for (char16_t c = 0xFF61; c <= 0xFF9F; ++c) {
        characters += QChar(c);
    }
    characters += QStringLiteral("¥‾～－−〜é😀㈱山");
    for (const QChar c : std::as_const(characters)) {
        for (const QString& text : {QString(c), QStringLiteral("ﾌﾞﾋﾝ") + c + QStringLiteral("A1")}) {
            QStringEncoder toCodePage("windows-31j");
            QStringDecoder fromCodePage("windows-31j");
            const QByteArray bytes = toCodePage.encode(text);
            const bool expected = !toCodePage.hasError() && fromCodePage.decode(bytes) == text;
            EXPECT_EQ(roundTrips(text), expected) << int(c.unicode());
        }
    }
}

TEST(Sjis, ByteLengthCountsFullWidthAsTwo) {
    const std::pair<const char16_t*, int> cases[] = {
        {u"", 0},  {u"ABC", 3}, {u"ｱｲｳ", 3}, {u"山田", 4}, {u"㈱山田 工業", 11}, {u"～－", 4},
        {u"é", 1}, {u"😀", 1},   {u"¥", 1},   {u"　", 2},   {u"−〜é", 3},
    };
    for (const auto& [t, expected] : cases) {
        EXPECT_EQ(byteLength(t), expected) << QString::fromUtf16(t).toStdString();
    }
}

TEST(Sjis, CutBytesDropsACharacterThatWouldCrossTheLimit) {
    struct Case {
        const char16_t* text;
        int bytes;
        const char16_t* expected;
    };
    const Case cases[] = {
        {u"山田太郎", 5, u"山田"},  {u"AB山田", 3, u"AB"},
        {u"AB山田", 4, u"AB山"},    {u"AB山田", 0, u""},
        {u"AB山田", 99, u"AB山田"}, {u"ｱｲ山", 3, u"ｱｲ"},
        {u"a😀b", 2, u"a😀"},         {u"", 5, u""},
        {u"−〜−〜", 3, u"−〜−"},    {u"C:/DataBase/suite.db", 8, u"C:/DataB"},
        {u"ABC", 3, u"ABC"},        {u"ABC", 0, u""},
        {u"ABC", -1, u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cutBytes(c.text, c.bytes), QString::fromUtf16(c.expected));
    }
}

}  // namespace
}  // namespace gv::sjis
