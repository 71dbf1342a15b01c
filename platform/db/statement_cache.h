#pragma once

// The connection's caches of statement shapes and prepared statements (inside platform/db).

#include "statement_shape.h"

#include "platform/values/text_hash.h"

#include <QHash>
#include <QString>

#include <array>
#include <list>
#include <memory>

namespace gv::db {

struct Translation;

// A text's shape, its translation and the text the lifted literals are read from.
struct StatementPlan {
    QString text;
    StatementShape shape;
    std::shared_ptr<const Translation> translation;
};

// Whether a text was met lately: the hashes of the texts met last, one to a slot. Two texts may
// share a slot (the older is forgotten) or, rarely, a hash (the newer counts as met): either
// only decides whether something made from the text is worth keeping.
class RecentTexts {
  public:
    // True when the text was met lately; it counts as met from now.
    bool met(const TextKey& text) {
        const size_t hash = text.hash();
        size_t& slot = slots_[hash % slots_.size()];
        const bool was = slot == hash;
        slot = hash;
        return was;
    }

  private:
    std::array<size_t, 1024> slots_{};
};

// A map that keeps its `capacity` most recently used entries; `evict` is called on each
// value it lets go.
template <class Value>
class LruCache {
  public:
    explicit LruCache(qsizetype capacity) : capacity_(capacity) {}

    // The value, now the most recently used; null when absent.
    Value* find(const QString& key) {
        Value* last = mostRecent(key);
        return last != nullptr ? last : use(TextKey(key));
    }
    Value* find(const TextKey& key) {
        Value* last = mostRecent(key.text());
        return last != nullptr ? last : use(key);
    }

    // The value without counting as a use; null when absent.
    Value* peek(const TextKey& key) {
        if (Value* last = mostRecent(key.text())) {
            return last;
        }
        const auto it = index_.constFind(key);
        return it == index_.cend() ? nullptr : &it.value()->value;
    }

    template <class Evict>
    Value& insert(const TextKey& key, Value value, Evict evict) {
        if (const auto it = index_.constFind(key); it != index_.cend()) {
            evict(it.value()->value);
            ++removals_;
            it.value()->value = std::move(value);
            order_.splice(order_.begin(), order_, it.value());
            return order_.front().value;
        }
        order_.push_front(Entry{key, std::move(value)});
        index_.insert(key, order_.begin());
        while (qsizetype(order_.size()) > capacity_) {
            Entry& last = order_.back();
            evict(last.value);
            ++removals_;
            index_.remove(last.key);
            order_.pop_back();
        }
        return order_.front().value;
    }

    // Lets go of the entries `drop` chooses, calling `evict` on each.
    template <class Drop, class Evict>
    void removeIf(Drop drop, Evict evict) {
        for (auto it = order_.begin(); it != order_.end();) {
            if (drop(it->value)) {
                evict(it->value);
                ++removals_;
                index_.remove(it->key);
                it = order_.erase(it);
            } else {
                ++it;
            }
        }
    }

    template <class Evict>
    void clear(Evict evict) {
        for (Entry& entry : order_) {
            evict(entry.value);
        }
        ++removals_;
        order_.clear();
        index_.clear();
    }

    qsizetype size() const { return qsizetype(order_.size()); }

    // How many times an entry was let go or its value replaced. A value found stays where it is
    // while this count stands (finding or adding others moves no value), so a holder of its
    // address may use it without looking its key up again.
    quint64 removals() const { return removals_; }

  private:
    struct Entry {
        TextKey key;
        Value value;
    };

    Value* use(const TextKey& key) {
        const auto it = index_.constFind(key);
        if (it == index_.cend()) {
            return nullptr;
        }
        order_.splice(order_.begin(), order_, it.value());
        return &it.value()->value;
    }

    // The most recently used entry when the key is the very text it was stored under: a
    // statement run row after row asks with the same text again and again, and hashing a long
    // text at every run cost more than the run's own work. The entry holds its key, so a text
    // at the same address and of the same size is that text.
    Value* mostRecent(const QString& key) {
        if (order_.empty()) {
            return nullptr;
        }
        Entry& front = order_.front();
        if (front.key.text().constData() != key.constData() || front.key.text().size() != key.size()) {
            return nullptr;
        }
        return &front.value;
    }
    std::list<Entry> order_;  // most recently used first
    QHash<TextKey, typename std::list<Entry>::iterator> index_;
    qsizetype capacity_;
    quint64 removals_ = 0;
};

}  // namespace gv::db
