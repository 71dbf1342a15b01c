#include "name_index.h"

namespace gv::db {

namespace {

char16_t foldChar(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? char16_t(c + (u'a' - u'A')) : c;
}

}  // namespace

QString foldName(QStringView name) {
    QString folded(name.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < name.size(); ++i) {
        folded[i] = QChar(foldChar(name[i].unicode()));
    }
    return folded;
}

bool sameName(QStringView a, QStringView b) {
    if (a.size() != b.size()) {
        return false;
    }
    if (a == b) {
        return true;  // the usual case: written as the table names it
    }
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (foldChar(a[i].unicode()) != foldChar(b[i].unicode())) {
            return false;
        }
    }
    return true;
}

size_t NameIndex::hashOf(QStringView name) {
    size_t hash = 1469598103934665603ull;
    for (QChar c : name) {
        hash = (hash ^ foldChar(c.unicode())) * 1099511628211ull;
    }
    return hash;
}

void NameIndex::insert(QStringView name, int position) {
    if (find(name) >= 0) {
        return;
    }
    slots_.insert(hashOf(name), Slot{name.toString(), position});
}

int NameIndex::find(QStringView name) const {
    const size_t hash = hashOf(name);
    for (auto it = slots_.constFind(hash); it != slots_.cend() && it.key() == hash; ++it) {
        if (sameName(it->name, name)) {
            return it->position;
        }
    }
    return -1;
}

}  // namespace gv::db
