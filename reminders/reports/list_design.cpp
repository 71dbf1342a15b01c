#include "reminders/reports/list_design.h"

namespace garavio::reminders {

using gv::report::Kind;

ListDesign::ListDesign(const QString& name, const QString& caption, double printWidth, double pageHeader,
                       double detail) {
    design_.name = name;
    design_.caption = caption;
    design_.printWidth = printWidth;
    // A3 landscape, with margins that leave the widest list (21750) on the sheet.
    design_.paperSize = 8;
    design_.orientation = 2;
    design_.topMargin = design_.bottomMargin = design_.leftMargin = design_.rightMargin = 720;
    design_.sections = {{QStringLiteral("ReportHeader"), 0},
                        {QStringLiteral("PageHeader"), pageHeader},
                        {QStringLiteral("Detail"), detail},
                        {QStringLiteral("PageFooter"), 0},
                        {QStringLiteral("ReportFooter"), 360}};
}

ListDesign& ListDesign::band(const char* section) {
    section_ = QString::fromLatin1(section);
    return *this;
}

ListDesign& ListDesign::row(double top) {
    top_ = top;
    return *this;
}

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
                             .rightEdge = style.rightEdge});
    return *this;
}

ListDesign& ListDesign::label(const char* name, const QString& caption, double left, double width,
                              ItemStyle style) {
    return add(Kind::Label, name, caption, left, width, style);
}

ListDesign& ListDesign::field(const char* name, const char* key, double left, double width, ItemStyle style) {
    return add(Kind::TextBox, name, QString::fromLatin1(key), left, width, style);
}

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
