#include "outside/entry_registry.h"

#include <QHash>

#include <mutex>

namespace gv::outside {

namespace detail {

// The one table of the process. Reached through an exported function, so that the libraries
// that register into it and the programs that create from it all share one table.
struct EntryTable {
    std::mutex mutex;
    QHash<QString, EntryFactory> factories;
};

EntryTable& entryTable();

EntryTable& entryTable() {
    static EntryTable table;
    return table;
}

EntryClassRegistration::EntryClassRegistration(const char* library, EntryFactory factory) {
    registerEntryClass(QString::fromLatin1(library), std::move(factory));
}

}  // namespace detail

void registerEntryClass(const QString& library, EntryFactory factory) {
    substituteEntryClass(library, std::move(factory));
}

bool isEntryClassRegistered(const QString& library) {
    auto& table = detail::entryTable();
    const std::lock_guard lock(table.mutex);
    return table.factories.contains(library);
}

std::unique_ptr<QObject> createEntryObject(const QString& library) {
    EntryFactory factory;
    {
        auto& table = detail::entryTable();
        const std::lock_guard lock(table.mutex);
        factory = table.factories.value(library);
    }
    // Created outside the lock: an entry class may create others while it is built.
    std::unique_ptr<QObject> object = factory ? factory() : nullptr;
    if (object == nullptr) {
        throw VbError::cannotCreateObject(library);
    }
    return object;
}

EntryFactory substituteEntryClass(const QString& library, EntryFactory factory) {
    auto& table = detail::entryTable();
    const std::lock_guard lock(table.mutex);
    EntryFactory previous = table.factories.take(library);
    if (factory) {
        table.factories.insert(library, std::move(factory));
    }
    return previous;
}

}  // namespace gv::outside
