/*
 * Turns a chain of layout calls into the flat item list of a report design. The constructor sets
 * the paper and the sections; band() and row() then only store a position, which later labels and
 * fields copy into their items. Rules take the stored band but bring their own top. The captions
 * and cells of the previous-work columns come from one shared table, which keeps both rows aligned
 * across the detailed lists.
 */
#include "reminders/reports/list_design.h"

#include <QByteArray>

#include <iterator>

namespace garavio::reminders {

using gv::report::Kind;
using gv::report::LineStyle;

namespace {

// The previous-work columns of the detailed lists, left to right.
struct PreviousWork {
    const char* captionName;
    const char16_t* caption;
    const char16_t* tag;  // the grid column whose caption replaces the placeholder; none keeps it
    const char* key;
    // Shared by the caption and the cell, so moving a column moves both.
    double left;
    double captionWidth;
    double cellWidth;
};

// The order matters twice: the last entry gets the closing right edge, and the position decides
// the number in a cell's FieldNN name, so an entry inserted in the middle renames the cells after
// it. Some placeholder captions occur twice, so tell columns apart by captionName or key.
constexpr PreviousWork kPreviousWork[] = {
    {"Label25", u"集計作業１", u"Zen01NM", "Zen01Bi", 1100, 1086, 1086},
    {"Label26", u"点検", nullptr, "Zen02Bi", 2173, 1086, 1087},
    {"Label27", u"集計作業３", u"Zen06NM", "Zen06Bi", 3244, 1086, 1087},
    {"Label28", u"集計作業４", u"Zen07NM", "Zen07Bi", 4315, 1087, 1087},
    {"Label29", u"集計作業５", u"Zen11NM", "Zen11Bi", 5402, 1086, 1086},
    {"Label30", u"集計作業６", u"Zen50NM", "Zen50Bi", 6472, 1087, 1087},
    {"Label31", u"集計作業７", u"Zen51NM", "Zen51Bi", 7543, 1087, 1087},
    {"Label32", u"集計作業８", u"Zen52NM", "Zen52Bi", 8630, 1087, 1087},
    {"Label42", u"集計作業９", u"Zen53NM", "Zen53Bi", 9685, 1087, 1087},
    {"Label43", u"集計作業０", u"Zen54NM", "Zen54Bi", 10772, 1086, 1086},
    {"Label44", u"集計作業１", u"Zen55NM", "Zen55Bi", 11843, 1086, 1086},
    {"Label45", u"集計作業２", u"Zen56NM", "Zen56Bi", 12929, 1087, 1087},
    {"Label46", u"集計作業３", u"Zen57NM", "Zen57Bi", 14000, 1087, 1087},
    {"Label47", u"集計作業４", u"Zen58NM", "Zen58Bi", 15071, 1086, 1086},
    {"Label48", u"集計作業５", u"Zen59NM", "Zen59Bi", 16157, 1087, 1087},
    {"Label49", u"集計作業６", u"Zen99NM", "Zen99Bi", 17228, 1087, 1087},
};

// Each box has a dotted line on its left; the last also on its right.
ItemStyle boxed(const PreviousWork& column, const char16_t* tag) {
    // Compares addresses, not contents, so the argument must be a reference into kPreviousWork; a
    // copy would never count as the last column.
    const bool last = &column == &std::end(kPreviousWork)[-1];
    return ItemStyle{
        .tag = tag, .leftEdge = LineStyle::Dotted, .rightEdge = last ? LineStyle::Dotted : LineStyle::None};
}

}  // namespace

ListDesign::ListDesign(const QString& name, const QString& caption, double printWidth, double pageHeader,
                       double detail) {
    design_.name = name;
    design_.caption = caption;
    design_.printWidth = printWidth;
    // A3 landscape, with margins that leave the widest list (21750) on the sheet.
    design_.paperSize = 8;
    design_.orientation = 2;
    // Half an inch on each side. A3 landscape is 23811 units wide, so 23811 - 2 * 720 = 22371
    // remain, enough for 21750.
    design_.topMargin = design_.bottomMargin = design_.leftMargin = design_.rightMargin = 720;
    // These are the names band() has to be given. A height of 0 leaves a section without room of
    // its own, and the report footer is 360 for every list.
    design_.sections = {{QStringLiteral("ReportHeader"), 0},
                        {QStringLiteral("PageHeader"), pageHeader},
                        {QStringLiteral("Detail"), detail},
                        {QStringLiteral("PageFooter"), 0},
                        {QStringLiteral("ReportFooter"), 360}};
}

// Applies to the items added from here on. The current top is kept, so a new band should start
// with its own row(), or its items land at the previous band's last top.
ListDesign& ListDesign::band(const char* section) {
    section_ = QString::fromLatin1(section);
    return *this;
}

ListDesign& ListDesign::row(double top) {
    top_ = top;
    return *this;
}

// Labels and text boxes both end here; text is the caption of a label but the data key of a text
// box, and kind tells which. A null format or tag becomes an empty string.
ListDesign& ListDesign::add(Kind kind, const char* name, const QString& text, double left, double width,
                            const ItemStyle& style) {
    design_.items.push_back({.section = section_,
                             .kind = kind,
                             .name = QString::fromLatin1(name),
                             .left = left,
                             .top = top_,
                             .width = width,
                             .height = style.height,
                             .text = text,
                             .size = style.size,
                             .bold = style.bold,
                             .alignment = style.align,
                             .format = style.format != nullptr ? QString::fromUtf16(style.format) : QString(),
                             .tag = style.tag != nullptr ? QString::fromUtf16(style.tag) : QString(),
                             .leftEdge = style.leftEdge,
                             .rightEdge = style.rightEdge,
                             .shrinkToFit = style.shrinkToFit});
    return *this;
}

ListDesign& ListDesign::label(const char* name, const QString& caption, double left, double width,
                              ItemStyle style) {
    return add(Kind::Label, name, caption, left, width, style);
}

ListDesign& ListDesign::field(const char* name, const char* key, double left, double width, ItemStyle style) {
    return add(Kind::TextBox, name, QString::fromLatin1(key), left, width, style);
}

// Leaves the current row at 120. The page number's box ends at 21100 + 600 = 21700, so a list
// using the stamp needs at least that print width.
ListDesign& ListDesign::printStamp() {
    return row(120)
        .label("LPrintDate", QStringLiteral("印刷日時："), 16400, 1200)
        .field("FPrintDate", "", 17600, 1800)
        .field("FPrintTime", "", 19400, 1100)
        .label("LPage", QStringLiteral("頁："), 20500, 600)
        .field("FPage", "", 21100, 600, kRight);
}

// Leaves the current row at 2173, so the page header must be high enough for 2173 + 240 = 2413.
ListDesign& ListDesign::previousWorkCaptions() {
    row(2173);
    for (const PreviousWork& column : kPreviousWork) {
        label(column.captionName, QString::fromUtf16(column.caption), column.left, column.captionWidth,
              boxed(column, column.tag));
    }
    // Needs no box of its own: the last column's right edge, at 17228 + 1087 = 18315, already
    // separates it.
    return label("Label41", QStringLiteral("最終事由・日付・走行距離"), 18346, 3339);
}

ListDesign& ListDesign::previousWorkCells(int firstNumber) {
    row(960);
    int number = firstNumber;
    for (const PreviousWork& column : kPreviousWork) {
        // The temporary QByteArray lives until the whole call ends, and add() copies the name into
        // a QString, so the pointer is not kept beyond its buffer.
        field(QByteArray("Field").append(QByteArray::number(number++)).constData(), column.key, column.left,
              column.cellWidth, boxed(column, nullptr));
    }
    // After the loop number is one past the last column, so with a first number of 13 this is
    // Field29.
    return field(QByteArray("Field").append(QByteArray::number(number)).constData(), "FinalAction", 18346,
                 3339);
}

// Adds its item directly, neither reading nor changing the current row. The end position is stored
// as a width: from 1087 to 21685 gives 20598.
ListDesign& ListDesign::rule(const char* name, double top, double from, double to, int weight, bool dotted) {
    design_.items.push_back({.section = section_,
                             .kind = Kind::Line,
                             .name = QString::fromLatin1(name),
                             .left = from,
                             .top = top,
                             .width = to - from,
                             .height = 0,
                             .weight = weight,
                             .dotted = dotted});
    return *this;
}

}  // namespace garavio::reminders
