#pragma once

#include <memory>

namespace gv::outside {

// Lets go of a library object from inside one of its own signals: it is deleted once the signal
// has returned, and the member is empty at once, so the next use creates a new one.
template <class Library>
void releaseLater(std::unique_ptr<Library>& library) {
    if (library != nullptr) {
        library.release()->deleteLater();
    }
}

}  // namespace gv::outside
