#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

#include "platform/report/document.h"

// Reading a PDF back with poppler's tools, as a person's viewer would see it. A tool that fails or
// complains about the file on its error output fails the calling test with its complaint.
namespace gv::report::testing {

struct PdfInfo {
    int pages = 0;
    double widthPt = 0;  // of the first page
    double heightPt = 0;
};
std::optional<PdfInfo> pdfInfo(const QString& path);
// The images the file holds, one per image drawn (pdfimages -list): page and pixel size of each.
struct PdfImage {
    int page = 0;
    int width = 0;
    int height = 0;
};
std::vector<PdfImage> pdfImages(const QString& path);
// pdffonts' listing: one line per font with its name and whether it is embedded.
QString pdfFonts(const QString& path);
// The text of the file laid out (pdftotext -layout), as a viewer's search or copy reads it.
QString pdfText(const QString& path);

struct PdfWord {
    int page = 0;  // from 1
    QString text;
    QRectF box;  // points from the page's top-left corner
};
// Every word of the file with its box (pdftotext -bbox-layout).
std::vector<PdfWord> pdfWords(const QString& path);
// The part of a word's box its characters take: the box in the file reaches above and below them
// by the font's ascent and descent, so that the boxes of two lines set one below the other at
// the painter's pitch overlap where their characters do not.
QRectF inkOf(const QRectF& wordBox);

// The words of the file's first page whose middle lies in a box given in twips (a text item's,
// widened by a point), in the order pdftotext reads them.
QStringList pdfWordsIn(const QString& path, const QRectF& twips);

// The first word the PDF shows in the box of each named text item of the document's first page
// (a label such as 年 may follow it there), written to `path` first; an item the page lacks
// gives "<missing NAME>".
QStringList firstWordsOfItems(const Document& document, const QString& path, const QStringList& names);

// How far apart the items of a page must be: their boxes, or (for a stored layout, whose boxes
// reach past the places they are measured for, into the neighbouring digit's cell) what they
// draw: no word of one item over a word of another.
enum class Apart { Boxes, Drawn };

// Checks, on every page of the document printed into the PDF at `path`, that the text items lie
// apart (`apart`), that every word of the file lies inside the box its middle is in (across
// whole, up and down by what the font's ascent and descent reach beyond its line), and that the
// words of each box, line by line, read as its item's text whole (compatibility forms folded
// and blanks left out, as a viewer's search compares). Answers the words read in each item of
// the pages, keyed by page number and item name, for the caller's own checks.
std::map<std::pair<int, QString>, QString> expectItemsReadWholeAndApart(const Document& document,
                                                                        const QString& path,
                                                                        Apart apart = Apart::Boxes);

// A text of exactly that many characters, the seed repeated: the longest a column holds.
inline QString ofLength(const QString& seed, int length) {
    return seed.repeated(length / int(seed.size()) + 1).left(length);
}

// A text folded as a viewer's search compares it: compatibility forms folded, no blanks.
QString searchFolded(const QString& text);

// Renders the pages at 100 dpi into test-artifacts/report/<name>-<page>.png of the build, for a
// person to look at; nothing compares them.
void savePageImages(const QString& path, const QString& name);

// A text item's box in points, widened by `slack` points on every side.
QRectF pointsOf(const QRectF& twips, double slack = 0);

}  // namespace gv::report::testing
