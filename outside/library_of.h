#pragma once

#include <QString>

#include <memory>

#include "outside/entry_registry.h"

namespace gv::outside {

// A library a form opens: its name and, as the type, the interface the form binds its entry
// object to. Created by name when the command runs, so a library that is not installed ends the
// command in the error box naming it.
template <class Library>
struct LibraryOf {
    using Interface = Library;
    QString name;
};

// Creates the library's entry object as the interface the form binds it to.
template <class Library>
std::unique_ptr<Library> createLibrary(const LibraryOf<Library>& library) {
    return createEntryObject<Library>(library.name);
}

}  // namespace gv::outside
