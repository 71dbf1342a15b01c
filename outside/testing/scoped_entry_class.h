#pragma once

#include "outside/entry_registry.h"

namespace gv::outside::test {

// For the life of a test: the library's entry class is the given factory (a scripted fake), or
// missing when the factory is empty; the class registered before comes back after.
class ScopedEntryClass {
  public:
    ScopedEntryClass(QString library, EntryFactory factory)
        : library_(std::move(library)), previous_(substituteEntryClass(library_, std::move(factory))) {}
    ~ScopedEntryClass() { substituteEntryClass(library_, std::move(previous_)); }
    ScopedEntryClass(const ScopedEntryClass&) = delete;
    ScopedEntryClass& operator=(const ScopedEntryClass&) = delete;

  private:
    QString library_;
    EntryFactory previous_;
};

}  // namespace gv::outside::test
