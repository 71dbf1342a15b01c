/*
 * Assembles a report design by appending items to a Design owned by the caller. The current
 * section is state shared by the item methods, so section() has to be called before the items of a
 * band. The captions and boxes pass through label(), and most calls answer the writer itself for
 * chaining; lines() answers a height instead, for placing what comes next.
 */
#include "prints/template/design_writer.h"

#include "platform/report/paint.h"

namespace garavio::prints {

using gv::report::Design;
using gv::report::Kind;

// A margin of 567 leaves 11906 - 2 * 567 = 10772 for the print width.
Design a4PortraitDesign(const QString& name, const QString& caption, double margin) {
    Design d;
    d.name = name;
    d.caption = caption;
    d.paperSize = 9;    // A4
    d.orientation = 1;  // portrait
    d.topMargin = d.bottomMargin = d.leftMargin = d.rightMargin = margin;
    d.printWidth = kA4PortraitWidth - 2 * margin;
    return d;
}

DesignWriter& DesignWriter::section(const QString& name) {
    section_ = name;
    return *this;
}

DesignWriter& DesignWriter::label(const QString& name, const QString& text, double left, double top,
                                  double width, double height, double size, gv::report::Alignment align,
                                  bool bold) {
    Design::Item item;
    item.section = section_;
    item.kind = Kind::Label;
    item.name = name;
    item.left = left;
    item.top = top;
    item.width = width;
    item.height = height;
    item.text = text;
    item.size = size;
    item.bold = bold;
    item.alignment = align;
    item.shrinkToFit = true;
    d_.items.push_back(item);
    return *this;
}

double DesignWriter::lines(const QString& name, const QString& text, double left, double top, double width,
                           double height, double size, int mostLines, gv::report::Alignment align,
                           bool bold) {
    gv::report::Font font;
    font.size = size;
    font.bold = bold;
    // `height` is a minimum: with 240 given and 480 needed the box becomes 480 high, and the next
    // item belongs at top + 480.
    const double needed = std::max(height, gv::report::heightSetIn(text, font, width, mostLines));
    label(name, text, left, top, width, needed, size, align, bold);
    return needed;
}

DesignWriter& DesignWriter::box(const QString& name, double left, double top, double width,
                                gv::report::Alignment align, double height) {
    label(name, {}, left, top, width, height, 10, align);
    // Changes the item label() has just appended, so nothing may be added in between. The box
    // keeps the label's shrinkToFit.
    d_.items.back().kind = Kind::TextBox;
    return *this;
}

// Starts at the left edge of the print area and takes its length from the width given to the
// constructor; a height of 0 keeps it horizontal.
DesignWriter& DesignWriter::rule(const QString& name, double top, int weight) {
    Design::Item item;
    item.section = section_;
    item.kind = Kind::Line;
    item.name = name;
    item.left = 0;
    item.top = top;
    item.width = ruleWidth_;
    item.height = 0;
    item.weight = weight;
    d_.items.push_back(item);
    return *this;
}

}  // namespace garavio::prints
