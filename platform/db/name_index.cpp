#include "name_index.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace gv::db {

namespace {

char16_t foldChar(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? char16_t(c + (u'a' - u'A')) : c;
}

// Four units folded at once, the first in the lowest sixteen bits. Each unit's low fifteen bits
// are compared with 'A' and 'Z' by adding so that the sixteenth bit carries the answer (no
// carry leaves a unit), and a unit of sixteen bits is never a letter.
std::uint64_t foldedWord(const char16_t* units) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kLow15 = 0x7fff7fff7fff7fffULL;
        constexpr std::uint64_t kHigh = 0x8000800080008000ULL;
        std::uint64_t word = 0;
        std::memcpy(&word, units, sizeof word);
        const std::uint64_t low = word & kLow15;
        const std::uint64_t atLeastA = (low + 0x7fbf7fbf7fbf7fbfULL) & kHigh;  // >= 0x41
        const std::uint64_t pastZ = (low + 0x7fa57fa57fa57fa5ULL) & kHigh;     // >= 0x5b
        const std::uint64_t upper = atLeastA & ~pastZ & ~word & kHigh;
        return word + (upper >> 10);  // 0x8000 >> 10 is the 0x20 between a capital and its small
    } else {
        return std::uint64_t(foldChar(units[0])) | std::uint64_t(foldChar(units[1])) << 16 |
               std::uint64_t(foldChar(units[2])) << 32 | std::uint64_t(foldChar(units[3])) << 48;
    }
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
        h = mix(h, foldedWord(units + i));
    }
    std::uint64_t tail = 0;
    for (int shift = 0; i < size; ++i, shift += 16) {
        tail |= std::uint64_t(foldChar(units[i])) << shift;
    }
    h = mix(h, tail);
    h ^= h >> 32;
    return size_t(h);
}

size_t NameIndex::placeOf(const Table& table, QStringView name, size_t hash) {
    const size_t mask = table.places.size() - 1;
    const auto part = quint32(hash);
    for (size_t place = (hash >> 32) & mask;; place = (place + 1) & mask) {
        const Slot& slot = table.places[place];
        if (slot.position < 0 || (slot.hash == part && sameName(slot.name, name))) {
            return place;
        }
    }
}

void NameIndex::insert(QStringView name, int position) {
    if (table_ == nullptr) {
        table_ = std::make_shared<Table>();
        table_->places.resize(16);
    } else if (table_.use_count() > 1) {
        table_ = std::make_shared<Table>(*table_);  // the copies keep the names they had
    }
    const size_t hash = hashOf(name);
    if (table_->places[placeOf(*table_, name, hash)].position >= 0) {
        return;
    }
    if (size_t(table_->count + 1) * 4 > table_->places.size() * 3) {
        Table grown;
        grown.places.resize(table_->places.size() * 2);
        grown.count = table_->count;
        for (Slot& slot : table_->places) {
            if (slot.position >= 0) {
                const size_t mask = grown.places.size() - 1;
                size_t place = (hashOf(slot.name) >> 32) & mask;
                while (grown.places[place].position >= 0) {
                    place = (place + 1) & mask;
                }
                grown.places[place] = std::move(slot);
            }
        }
        *table_ = std::move(grown);
    }
    Slot& slot = table_->places[placeOf(*table_, name, hash)];
    slot = Slot{quint32(hash), position, name.toString()};
    ++table_->count;
}

int NameIndex::find(QStringView name) const {
    if (table_ == nullptr) {
        return -1;
    }
    const size_t hash = hashOf(name);
    return table_->places[placeOf(*table_, name, hash)].position;
}

}  // namespace gv::db
