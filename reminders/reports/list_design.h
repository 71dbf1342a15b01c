#pragma once

#include <QString>

#include "platform/report/report.h"

namespace garavio::reminders {

// Writing the band tables of the list layouts down as they read: a band, a row's top, then
// each item's name, caption or data key, left and width.
struct ItemStyle {
    double size = 10;
    double height = 240;
    gv::report::Alignment align = gv::report::Alignment::Left;
    bool bold = false;
    const char16_t* format = nullptr;
    const char16_t* tag = nullptr;
    gv::report::LineStyle leftEdge = gv::report::LineStyle::None;
    gv::report::LineStyle rightEdge = gv::report::LineStyle::None;
    bool shrinkToFit = false;
};

inline constexpr ItemStyle kRight{.align = gv::report::Alignment::Right};
inline constexpr ItemStyle kCentre{.align = gv::report::Alignment::Centre};
// A text kept whole in its box: a smaller font where it is wider.
inline constexpr ItemStyle kShrink{.shrinkToFit = true};
inline constexpr ItemStyle kAmount{.align = gv::report::Alignment::Right, .format = u"#,###"};

class ListDesign {
  public:
    ListDesign(const QString& name, const QString& caption, double printWidth, double pageHeader,
               double detail);

    ListDesign& band(const char* section);
    ListDesign& row(double top);
    ListDesign& label(const char* name, const QString& caption, double left, double width,
                      ItemStyle style = {});
    // A text box bound to a data key; an empty key leaves it to be set at report start.
    ListDesign& field(const char* name, const char* key, double left, double width, ItemStyle style = {});
    // The print date, time and page at the top right of the page header, alike on every list.
    ListDesign& printStamp();
    // The detailed lists' row of previous-work captions, each boxed by a dotted line on its left
    // (the last on both sides) and tagged with the grid column whose caption it shows, then the
    // caption of the last-action column.
    ListDesign& previousWorkCaptions();
    // The detailed lists' previous-work dates under those captions, then the last action; the text
    // boxes are named Field<firstNumber> onwards.
    ListDesign& previousWorkCells(int firstNumber);
    // A horizontal rule at top from `from` to `to`.
    ListDesign& rule(const char* name, double top, double from, double to, int weight, bool dotted);

    const gv::report::Design& design() const { return design_; }

  private:
    ListDesign& add(gv::report::Kind kind, const char* name, const QString& text, double left, double width,
                    const ItemStyle& style);

    gv::report::Design design_;
    QString section_;
    double top_ = 0;
};

}  // namespace garavio::reminders
