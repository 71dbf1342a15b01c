#include "name_index.h"

#include <cstdint>
#include <cstring>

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
    if (a.isEmpty()) {
        return true;
    }
    // The usual case: written as the table names it.
    if (std::memcmp(a.utf16(), b.utf16(), size_t(a.size()) * sizeof(char16_t)) == 0) {
        return true;
    }
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (foldChar(a[i].unicode()) != foldChar(b[i].unicode())) {
            return false;
        }
    }
    return true;
}

// Forms look up every field they show by name, a load some hundreds: the folded units are
// taken four to a word and each word mixed in, a quarter of the multiplications one a unit
// would take.
size_t NameIndex::hashOf(QStringView name) {
    constexpr std::uint64_t kMultiplier = 0x9e3779b97f4a7c15ULL;
    const auto mix = [](std::uint64_t h, std::uint64_t word) {
        h = (h ^ word) * kMultiplier;
        return h ^ (h >> 29);
    };
    const char16_t* units = name.utf16();
    const qsizetype size = name.size();
    std::uint64_t h = std::uint64_t(size) * kMultiplier;
    qsizetype i = 0;
    for (; i + 4 <= size; i += 4) {
        h = mix(h, std::uint64_t(foldChar(units[i])) | std::uint64_t(foldChar(units[i + 1])) << 16 |
                       std::uint64_t(foldChar(units[i + 2])) << 32 |
                       std::uint64_t(foldChar(units[i + 3])) << 48);
    }
    std::uint64_t tail = 0;
    for (int shift = 0; i < size; ++i, shift += 16) {
        tail |= std::uint64_t(foldChar(units[i])) << shift;
    }
    h = mix(h, tail);
    h ^= h >> 32;
    return size_t(h);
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
