#pragma once

#include <QString>
#include <QStringView>

namespace gv::db {
class Connection;
}
namespace gv::ui {
class Combo;
}

namespace garavio::estimate {

// The list query of one title number's entries of a guide table (TGuide, TTGuide), in their
// order: code, then title.
QString guideList(QStringView table, int titleNo);

// The lists of the estimate's dialogs differ only in what a query's further columns show and
// in whether the names are padded.
enum class DialogLists {
    // The trade-in dialog: a three-column query shows its third column followed by "％" in a
    // third display column; names are padded to the widest name.
    TradeIn,
    // The charges dialog: a four-column query shows its third and fourth columns in display
    // columns 2 and 3; names are padded to the widest name.
    Charges,
    // The purchaser dialog: a four-column query shows its third and fourth columns in display
    // columns 3 and 4; names stay as read (trimmed).
    Purchaser,
};

// Fills a dialog's combo from the list query it carries (its DataMember), run on the estimate
// form's connection (or the one given): the list look with a name column as wide as the box and
// a code column of 60 pixels, then each row in the query's order as an item whose data is the
// first column and whose text is the second, trimmed; the code column shows the first column
// right-aligned in five characters (longer codes unchanged). When padded, every text is
// followed by blanks and cut to the byte width (Japanese code page) of the widest name as read,
// so the code column lines up. A narrow combo drops its list 60 pixels narrower, leaving the code
// column outside. The combo is not cleared first. A failing query throws to the caller.
void LoadComboList(gv::ui::Combo& combo, DialogLists lists, bool narrow = false,
                   gv::db::Connection* connection = nullptr);

}  // namespace garavio::estimate
