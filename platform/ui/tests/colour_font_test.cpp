/*
 * Checks colour conversion in both directions, that a control returns the colour value it was
 * given, and how Windows font names turn into installed families, sizes and weights.
 */
#include <gtest/gtest.h>

#include "platform/ui/colour.h"
#include "platform/ui/combo.h"
#include "platform/ui/font.h"

namespace gv::ui {
namespace {

TEST(Colour, BgrValuesPaintAsTheirRedGreenAndBlue) {
    struct Case {
        OleColor bgr;
        QColor painted;
    };
    // The lowest byte is red and the highest blue: 0xC56B32 gives red 0x32, green 0x6B and blue
    // 0xC5.
    const Case cases[] = {
        {0x8080FF, QColor(0xFF, 0x80, 0x80)},  // focus colour: light red
        {0x00FFFF, QColor(0xFF, 0xFF, 0x00)},  // yellow
        {0x00FF00, QColor(0x00, 0xFF, 0x00)},  // green
        {0xC56B32, QColor(0x32, 0x6B, 0xC5)}, {0xFAE4D2, QColor(0xD2, 0xE4, 0xFA)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toQColor(c.bgr), c.painted) << std::hex << c.bgr;
    }
    EXPECT_EQ(rgb(0x32, 0x6B, 0xC5), 0xC56B32u);
    EXPECT_EQ(rgb(255, 0, 0), 255u);
}

TEST(Colour, AControlKeepsTheValueItWasGiven) {
    Combo combo;
    combo.setBackColor(0xE0E0E0);
    EXPECT_EQ(combo.BackColor(), 0xE0E0E0u);
    // A system colour has its high bit set and holds an index, not colour bytes; the control must
    // return it unresolved.
    combo.setBackColor(kSysButtonFace);
    EXPECT_EQ(combo.BackColor(), 0x8000000Fu);
    EXPECT_TRUE(toQColor(kSysButtonFace).isValid());
}

TEST(Font, WindowsJapaneseNamesMapToNotoWithMonoWhereWidthsMatter) {
    struct Case {
        QString windows;
        QString linux;
    };
    // Fixed width outweighs style: the fixed-width Mincho maps to the sans mono family, and only
    // the proportional one gets a serif.
    const Case cases[] = {
        {"ＭＳ ゴシック", "Noto Sans Mono CJK JP"},
        {"MS Gothic", "Noto Sans Mono CJK JP"},
        {"ＭＳ 明朝", "Noto Sans Mono CJK JP"},
        {"ＭＳ Ｐゴシック", "Noto Sans CJK JP"},
        {"MS UI Gothic", "Noto Sans CJK JP"},
        {"ＭＳ Ｐ明朝", "Noto Serif CJK JP"},
        {"Arial", "Noto Sans CJK JP"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(linuxFontFamily(c.windows), c.linux) << c.windows.toStdString();
    }
    const QFont font = mapFont("ＭＳ ゴシック", 11.25, true);
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 11.25);
    EXPECT_TRUE(font.bold());
}

}  // namespace
}  // namespace gv::ui
