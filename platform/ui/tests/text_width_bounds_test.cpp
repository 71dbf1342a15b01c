#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QString>
#include <QStringList>

#include "platform/ui/font.h"
#include "platform/ui/text_width_bounds.h"

namespace gv::ui {
namespace {

QFont familyFont(const QString& family, double points, bool bold) {
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Fonts with and without kerning and ligatures, Japanese ones and Latin ones that must fall
// back for Japanese, at a grid's size and an odd one, in both weights.
std::vector<QFont> fontsTried() {
    std::vector<QFont> fonts;
    for (const QString& family : {QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("Noto Sans CJK JP"),
                                  QStringLiteral("Noto Serif CJK JP"), QStringLiteral("DejaVu Sans"),
                                  QStringLiteral("DejaVu Serif"), QStringLiteral("Nimbus Sans")}) {
        for (double points : {9.0, 11.5}) {
            for (bool bold : {false, true}) {
                fonts.push_back(familyFont(family, points, bold));
            }
        }
    }
    return fonts;
}

const QStringList kTexts = {
    QStringLiteral("山田太郎"),
    QStringLiteral("ｾｲｾｲ ｺｷｬｸ"),
    QStringLiteral("東京都品川区北品川2丁目7-1"),
    QStringLiteral("品川    500け6515"),
    QStringLiteral("ハイエース"),
    QStringLiteral("か\u3099き\u3099"),  // kana and combining voiced marks
    QStringLiteral("ﾃﾞｨｰﾗｰ"),
    QStringLiteral("AVAVAV WAVE To. Ta, fi ffl"),
    QStringLiteral("Ｔｏ　ＡＶ　令和８年"),
    QStringLiteral("2026/03/15 03-1234-5678 ¥1,234,567"),
    QStringLiteral("（株）【新車】「車検」…・〜"),
    QStringLiteral("한국어 자동차"),
    QStringLiteral("ไทย العربية עברית"),
    QStringLiteral("e\u0301 a\u0308 \u200d\u00ad\t"),
    QStringLiteral("\U0001F697 𠮷野家"),
    QStringLiteral("㈱ ㍻ № ℡"),
};

// No text is bounded below what measuring it gives, in any font tried.
TEST(TextWidthBounds, NoTextMeasuresWiderThanItsBound) {
    for (const QFont& font : fontsTried()) {
        TextWidthBounds bounds(font);
        const QFontMetrics metrics(font);
        for (const QString& text : kTexts) {
            const int bound = bounds.bound(text);
            if (bound >= 0) {
                EXPECT_GE(bound, metrics.horizontalAdvance(text))
                    << font.family().toStdString() << " " << font.pointSizeF() << " " << text.toStdString();
            }
            EXPECT_EQ(bounds.width(text), metrics.horizontalAdvance(text));
        }
        EXPECT_FALSE(bounds.failed()) << font.family().toStdString();
    }
}

// A pair of characters both bounded is shaped as the two glyphs side by side: its exact width is
// the sum of theirs, so no kerning, ligature or substitution was missed. Every pair of the
// printable ASCII characters and of a sample of kana, signs and kanji, in every font tried.
TEST(TextWidthBounds, BoundedCharactersAreShapedSideBySide) {
    QString sample;
    for (char16_t c = 0x20; c < 0x7f; ++c) {
        sample += QChar(c);
    }
    sample += QStringLiteral(
        "あかがきくけこさしすせそたてとなのはばぱまやゆよらりるれろわをんー"
        "アカガキクケコサシスセソタテトナノハバパマヤユヨラリルレロワヲンヴ"
        "ｱｶｷｸｹｺｻｼｽｾｿﾀﾃﾄﾅﾉﾊﾏﾔﾕﾖﾗﾘﾙﾚﾛﾜｦﾝｰﾞﾟ"
        "、。・「」（）【】〜…ー―‐－／：　０１９ＡＶＴｏ￥"
        "山田太郎東京都品川区丁目番地令和車検点検株式会社");
    std::size_t pairsBounded = 0;
    for (const QFont& font : fontsTried()) {
        TextWidthBounds bounds(font);
        const QFontMetricsF exact(font);
        for (QChar first : sample) {
            if (bounds.bound(QString(first)) < 0) {
                continue;
            }
            const qreal firstWidth = exact.horizontalAdvance(QString(first));
            for (QChar second : sample) {
                const QString pair = QString(first) + second;
                if (bounds.bound(pair) < 0) {
                    continue;
                }
                ++pairsBounded;
                EXPECT_DOUBLE_EQ(exact.horizontalAdvance(pair),
                                 firstWidth + exact.horizontalAdvance(QString(second)))
                    << font.family().toStdString() << " " << font.pointSizeF() << " " << pair.toStdString();
            }
        }
    }
    EXPECT_GT(pairsBounded, 0u);
}

// What the bounds are for: a list's Japanese names, numbers and dates in the grid's own font are
// bounded; texts that shaping may change or another font must draw are not.
TEST(TextWidthBounds, BoundsOnlyTextsShapedAsTheirCharacters) {
    TextWidthBounds mono(mapFont(kDefaultFontName, kDefaultFontSize));
    for (const QString& text : {QStringLiteral("山田太郎"), QStringLiteral("ｾｲｾｲ ｺｷｬｸ12"),
                                QStringLiteral("20260315"), QStringLiteral("令和８年　株式会社")}) {
        EXPECT_GE(mono.bound(text), 0) << text.toStdString();
    }
    for (const QString& text :
         {QStringLiteral("か\u3099"), QStringLiteral("e\u0301"), QStringLiteral("a\tb"),
          QStringLiteral("\U0001F697"), QStringLiteral("ไทย"), QStringLiteral("a\u200db")}) {
        EXPECT_EQ(mono.bound(text), -1) << text.toStdString();
    }
    // Proportional Latin is kerned in the proportional Japanese font.
    TextWidthBounds proportional(familyFont(QStringLiteral("Noto Sans CJK JP"), 9, false));
    EXPECT_EQ(proportional.bound(QStringLiteral("AV")), -1);
    // A Latin font draws no kanji of its own.
    TextWidthBounds latin(familyFont(QStringLiteral("DejaVu Sans"), 9, false));
    EXPECT_EQ(latin.bound(QStringLiteral("山田")), -1);
}

}  // namespace
}  // namespace gv::ui
