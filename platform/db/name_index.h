#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

namespace gv::db {

// Folds a table or column name for look-up: names compare without regard to the case of
// ASCII letters, as the suite database compares them ("Tvehi-ActKm" is "TVehi-ActKm").
QString foldName(QStringView name);
bool sameName(QStringView a, QStringView b);

// Positions of names, found without regard to ASCII case and without allocating.
class NameIndex {
  public:
    void clear() { slots_.clear(); }
    // Adds a name at a position; the first position of a repeated name wins.
    void insert(QStringView name, int position);
    // The position of the name, or -1.
    int find(QStringView name) const;

  private:
    static size_t hashOf(QStringView name);
    struct Slot {
        QString name;
        int position;
    };
    QMultiHash<size_t, Slot> slots_;
};

}  // namespace gv::db
