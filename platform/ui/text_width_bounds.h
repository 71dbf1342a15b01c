#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QRawFont>
#include <QString>

#include <memory>
#include <vector>

namespace gv::ui {

// Widths no text can exceed, found from its characters' own advances without shaping it, for a
// fit that shapes only the texts that can still widen a column. A character counts only where
// shaping provably cannot move or replace its glyph: the font gives it a glyph of its own (no
// fallback font), no lookup of the font's layout tables that shaping may apply touches that
// glyph (in any script, in the default language system or the one the locale selects), the font
// has no older kerning or layout tables, and it is a plain letter, digit, sign or space of the
// Latin, kana, Han or common scripts. A text of such characters alone is shaped as their glyphs
// side by side, so its width is at most the sum of their advances rounded up.
class TextWidthBounds {
  public:
    explicit TextWidthBounds(const QFont& font);
    ~TextWidthBounds();
    TextWidthBounds(const TextWidthBounds&) = delete;
    TextWidthBounds& operator=(const TextWidthBounds&) = delete;

    // A width in pixels no less than QFontMetrics::horizontalAdvance gives the text, or -1 when a
    // character of it could be shaped otherwise than on its own.
    int bound(const QString& text);
    // The text's width as QFontMetrics::horizontalAdvance gives it. A width found above the
    // text's bound shows the bounds wrong for this font: failed() says so from then on.
    int width(const QString& text);
    bool failed() const { return failed_; }
    // Whether any text can be bounded in this font at all.
    bool usable() const { return glyphs_ != nullptr && !failed_; }

  private:
    class Glyphs;
    int charBound(char16_t c);

    QRawFont raw_;
    QFontMetrics metrics_;
    std::shared_ptr<const Glyphs> glyphs_;
    // Per UTF-16 code unit: the advance bound in pixels, -1 if not plain, -2 not yet worked out.
    std::vector<int> chars_;
    bool failed_ = false;
};

}  // namespace gv::ui
