#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <cstring>

namespace gv {

// A hash of a text's UTF-16 units for the suite's own hash tables of texts: statement texts,
// settings keys. Qt's own string hash (6.4) takes a hundred nanoseconds or more a call on
// processors with AVX-512, for a short text too, where this takes a few for a key and some
// twenty for a statement of a few hundred characters. It reads eight bytes at a time into four
// independent lanes, so a long text costs little more than its loads, and mixes the lanes
// and the length at the end, so the low bits a table's buckets use depend on every unit.
// Not meant to stand against texts chosen to collide.
inline size_t textHash(QStringView text, size_t seed = 0) noexcept {
    constexpr std::uint64_t kMultiplier = 0x9e3779b97f4a7c15ULL;
    const auto step = [](std::uint64_t lane, std::uint64_t word) {
        lane = (lane ^ word) * kMultiplier;
        return lane ^ (lane >> 29);
    };
    const auto load = [](const char* at) {
        std::uint64_t word;
        std::memcpy(&word, at, sizeof word);
        return word;
    };
    const char* at = reinterpret_cast<const char*>(text.utf16());
    size_t bytes = size_t(text.size()) * sizeof(char16_t);
    std::uint64_t lanes[4] = {seed, seed ^ 0x243f6a8885a308d3ULL, seed ^ 0x13198a2e03707344ULL,
                              seed ^ 0xa4093822299f31d0ULL};
    for (; bytes >= 32; bytes -= 32, at += 32) {
        lanes[0] = step(lanes[0], load(at));
        lanes[1] = step(lanes[1], load(at + 8));
        lanes[2] = step(lanes[2], load(at + 16));
        lanes[3] = step(lanes[3], load(at + 24));
    }
    for (size_t lane = 0; bytes >= 8; bytes -= 8, at += 8, ++lane) {
        lanes[lane] = step(lanes[lane], load(at));
    }
    if (bytes > 0) {
        std::uint64_t tail = 0;
        std::memcpy(&tail, at, bytes);
        lanes[3] = step(lanes[3], tail);
    }
    std::uint64_t h = std::uint64_t(text.size()) * kMultiplier;
    for (const std::uint64_t lane : lanes) {
        h = step(h, lane);
    }
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return size_t(h);
}

// A text as the key of a QHash, hashed once by textHash instead of Qt's string hash at every
// look-up: a statement's text is looked up in several caches, and a long text's hash costs more
// than comparing it.
class TextKey {
  public:
    // Implicit: most look-ups ask once with a text.
    TextKey(const QString& text) : text_(text), hash_(textHash(text)) {}

    const QString& text() const { return text_; }
    size_t hash() const { return hash_; }
    bool operator==(const TextKey& other) const { return hash_ == other.hash_ && text_ == other.text_; }

  private:
    QString text_;
    size_t hash_;
};

inline size_t qHash(const TextKey& key, size_t seed) noexcept {
    return key.hash() ^ seed;
}

}  // namespace gv
