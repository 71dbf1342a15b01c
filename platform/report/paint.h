#pragma once

#include <QIODevice>
#include <QString>

#include <memory>

#include "platform/report/document.h"

class QPainter;

namespace gv::report {

// Paints one page with the painter's units in twips of the sheet, its origin at the sheet's
// top-left corner (no printer margin). Texts are set in their boxes the way the layouts were
// measured: lines (size + 1) points apart, the first half a point below the box's top, a line
// break at every CR LF and wherever the box's width is full, nothing outside the box. A
// Windows Japanese font name is drawn in its Linux stand-in (ＭＳ ゴシック in Noto Sans Mono CJK
// JP), and the backslash in the yen sign those fonts showed for it.
void paint(const Page& page, const PageSetup& setup, QPainter& painter);

// Paints the pages of one document on one painter, as paint does: the fonts and the widths of
// the characters measured for one page serve the pages after it, which mostly set the same
// characters again. The painter's device must not change while it paints.
class PagePainter {
  public:
    explicit PagePainter(QPainter& painter);
    ~PagePainter();
    PagePainter(const PagePainter&) = delete;
    PagePainter& operator=(const PagePainter&) = delete;

    void paint(const Page& page, const PageSetup& setup);

  private:
    struct Fonts;
    QPainter& painter_;
    std::unique_ptr<Fonts> fonts_;
};

// The part of a text that a box of that size (twips) can show at the font's size, or, for a
// text that `shrinks` to fit, at the smallest size it is shrunk to (ui::kMinCaptionPoints): the
// whole text when it is shorter, else its beginning (never half a character). A print measures,
// draws and names no more than that: a name of a million characters another program wrote would
// hold a print up for minutes and fill its file, for a box that shows a line of it.
QString boxedText(const QString& text, const Font& font, double width, double height, bool shrinks);

// The font size at which a text fits a box of that size (twips), set in lines as the painter
// sets it (at its line breaks and before a character that would cross the right edge): the
// font's own size when the box holds every line whole, else smaller by half a point at a time
// until it does, down to the smallest a caption is fitted to (ui::kMinCaptionPoints). A box of
// one line's height so keeps a text on one line; a taller box takes it on more lines.
double fittingSize(const QString& text, const Font& font, double width, double height);

// The height (twips) of a box that holds the text set at the font's own size in that width, every
// line whole, but of at most `most` lines: a text that needs more is shrunk to fit the box of
// `most` lines (fittingSize). Lets a sheet give a long name the lines it needs and a short one
// no more than its own.
double heightSetIn(const QString& text, const Font& font, double width, int most);

// Writes the document as a PDF, its pages on the document's paper with no margin, into the
// device (a file the caller made: it is written through that descriptor alone). A file that
// cannot be written raises run-time error 75 (path/file access error).
void writePdf(const Document& document, QIODevice& device);
// The same into the file at the path, made or emptied through no symbolic link and refused when
// it has another hard link (private_file::openForOverwrite).
void writePdf(const Document& document, const QString& path);

// Makes the text layer of a PDF the document was painted into name the characters the pages
// show (pdf_text_map.h). A PDF whose maps cannot be read stays as Qt wrote it.
void nameDrawnCharacters(const Document& document, QByteArray& pdf);

}  // namespace gv::report
