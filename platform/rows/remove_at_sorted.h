#pragma once

#include <QList>

#include <algorithm>
#include <utility>

namespace gv {

// Takes out of `list` the places named in `removed` (ascending, no repeats), closing the rest
// up in their order in one pass, however many are removed.
template <class T>
void removeAtSorted(QList<T>& list, const QList<int>& removed) {
    qsizetype kept = removed.isEmpty() ? list.size() : std::min<qsizetype>(removed.first(), list.size());
    qsizetype next = 0;
    for (qsizetype at = kept; at < list.size(); ++at) {
        if (next < removed.size() && removed[next] == at) {
            ++next;
            continue;
        }
        if (kept != at) {
            list[kept] = std::move(list[at]);
        }
        ++kept;
    }
    list.resize(kept);
}

}  // namespace gv
