#pragma once

#include <QHash>
#include <QStringView>

#include <vector>

namespace gv::db {

class Recordset;

// The rows of a recordset by a number in one column and an inclusive range held in two others,
// for a look-up asked thousands of times over one recordset (the special-measure table, once
// per vehicle): it answers the first row, in the recordset's order, that the filter
// "[key]=k AND [from] <= c AND [to] >= c " would show, without reading a filter text or
// looking at rows of other keys. Values compare as the filter compares them with a number: a
// number as itself, a text that reads as a number as that number; Null, dates and other texts
// meet no number. The index sees the rows as they stood when it was made.
class KeyRangeIndex {
  public:
    // Reads every row the recordset shows and leaves it on its first row. Throws DbError for a
    // column the recordset lacks.
    KeyRangeIndex(Recordset& rs, QStringView keyColumn, QStringView fromColumn, QStringView toColumn);

    // The position (as Recordset::absolutePosition counts it) of the first row whose key equals
    // `key` and whose range holds `value`; 0 when no row does.
    long firstMatch(double key, double value) const;

  private:
    struct Range {
        double from;
        double to;
        long position;
    };
    QHash<double, std::vector<Range>> byKey_;  // each key's rows in the recordset's order
};

}  // namespace gv::db
