#pragma once

#include <gtest/gtest.h>

#include <QList>

#include <source_location>

namespace gv::test {

// The first or last item of a list a test recorded (messages shown, calls made, rows read).
// On an empty list the test fails where it asked and gets a default item, so the case fails
// instead of aborting its whole program as QList::first() and last() do.
template <class T>
T firstOf(const QList<T>& list, std::source_location at = std::source_location::current()) {
    if (list.isEmpty()) {
        ADD_FAILURE_AT(at.file_name(), int(at.line())) << "the list is empty";
        return T{};
    }
    return list.constFirst();
}

template <class T>
T lastOf(const QList<T>& list, std::source_location at = std::source_location::current()) {
    if (list.isEmpty()) {
        ADD_FAILURE_AT(at.file_name(), int(at.line())) << "the list is empty";
        return T{};
    }
    return list.constLast();
}

}  // namespace gv::test
