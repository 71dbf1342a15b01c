#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <variant>
#include <vector>

namespace gv::report {

enum class Alignment { Left = 0, Right = 1, Centre = 2 };

// How an edge or a rule is drawn.
enum class LineStyle { None, Solid, Dotted };

// A font as the layouts name it: a Windows font name, a size in points, bold and italic.
struct Font {
    QString name = QStringLiteral("ＭＳ ゴシック");
    double size = 10;
    bool bold = false;
    bool italic = false;
    friend bool operator==(const Font&, const Font&) = default;
};

// The sheet a run prints on and how it is set up; twips.
struct PageSetup {
    QString deviceName;   // "" prints on the default printer
    QString caption;      // the print job's and the PDF file's name
    int paperSize = 9;    // paper code (9 A4, 8 A3, ...)
    int orientation = 1;  // 1 portrait, 2 landscape
    double paperWidth = 0;
    double paperHeight = 0;
    double top = 1440, bottom = 1440, left = 1440, right = 1440;
    double printWidth = 0;
    friend bool operator==(const PageSetup&, const PageSetup&) = default;
};

// What a run leaves on a page, in sheet coordinates (twips from the sheet's top-left corner),
// named by the section and control it came from, so tests compare pages as data.
struct TextItem {
    QString section;
    QString name;
    QRectF rect;
    QString text;
    Font font;
    Alignment alignment = Alignment::Left;
    LineStyle leftEdge = LineStyle::None;  // a line along the box's left or right edge
    LineStyle rightEdge = LineStyle::None;
};

struct LineItem {
    QString section;
    QString name;
    QPointF from;
    QPointF to;
    int weight = 1;
    bool dotted = false;
};

struct ImageItem {
    QString section;
    QString name;
    QRectF rect;
    QImage image;
};

using PageItem = std::variant<TextItem, LineItem, ImageItem>;

struct Page {
    int number = 1;
    std::vector<PageItem> items;
};

struct Document {
    std::vector<Page> pages;
    PageSetup setup;  // of the run: every page is on this sheet
};

}  // namespace gv::report
