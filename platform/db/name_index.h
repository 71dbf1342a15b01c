#pragma once

#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

namespace gv::db {

// Folds a table or column name for look-up: names compare without regard to the case of
// ASCII letters, as the suite database compares them ("Tvehi-ActKm" is "TVehi-ActKm").
QString foldName(QStringView name);
bool sameName(QStringView a, QStringView b);

// Positions of names, found without regard to ASCII case and without allocating. A copy shares
// the names with the index it was copied from until either adds one: every recordset of a
// statement and every record loaded from one hold its columns' index.
class NameIndex {
  public:
    void clear() { table_.reset(); }
    // Adds a name at a position; the first position of a repeated name wins.
    void insert(QStringView name, int position);
    // The position of the name, or -1.
    int find(QStringView name) const;

  private:
    static size_t hashOf(QStringView name);
    // The names in one array, each at the place its hash gives or the next free one after it,
    // with a part of its hash beside it: a look-up mostly reads one place and compares one
    // name.
    struct Slot {
        quint32 hash = 0;
        int position = -1;  // -1: a free place
        QString name;
    };
    struct Table {
        std::vector<Slot> places;  // a power of two of them, at most three quarters taken
        int count = 0;
    };
    // The place of the name, or the free place where it would go.
    static size_t placeOf(const Table& table, QStringView name, size_t hash);
    std::shared_ptr<Table> table_;
};

}  // namespace gv::db
