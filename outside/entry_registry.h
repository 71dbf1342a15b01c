#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

#include "platform/values/vb_error.h"

namespace gv::outside {

// Entry classes created by library name, the way the suite's libraries created each other on
// the old platform: a library registers a factory for its entry class under its library name
// ("QV2XD122", "QV2XD101") when it is loaded, and a caller creates the class by that name
// without linking the library. So two libraries that open each other (the voucher and the
// vehicle editor) need no link in both directions.
using EntryFactory = std::function<std::unique_ptr<QObject>()>;

// Registers (or replaces) the factory of a library's entry class.
void registerEntryClass(const QString& library, EntryFactory factory);

// Whether a library's entry class can be created.
bool isEntryClassRegistered(const QString& library);

// A new entry object of the library. A library that is not there raises run-time error 429
// naming it ("ActiveX コンポーネントはオブジェクトを作成できません。(QV2XD123)").
std::unique_ptr<QObject> createEntryObject(const QString& library);

// The same, as the class the caller binds to (an interface of outside_libraries.h, or a form).
// An object of another class raises run-time error 13 (type mismatch), as binding a wrong
// object to a typed variable did.
template <class T>
std::unique_ptr<T> createEntryObject(const QString& library) {
    std::unique_ptr<QObject> object = createEntryObject(library);
    T* const bound = dynamic_cast<T*>(object.get());
    if (bound == nullptr) {
        throw VbError::typeMismatch();
    }
    object.release();
    return std::unique_ptr<T>(bound);
}

// Test hook: puts a factory in place of a library's (an empty factory removes the library) and
// answers the factory it replaced, so a test can register a scripted fake and restore the real
// class after (outside/testing/scoped_entry_class.h does both).
EntryFactory substituteEntryClass(const QString& library, EntryFactory factory);

namespace detail {
struct EntryClassRegistration {
    EntryClassRegistration(const char* library, EntryFactory factory);
};
}  // namespace detail

}  // namespace gv::outside

// Registers a library's entry class when the library is loaded. Used once, in the .cpp of the
// entry class, at namespace scope.
#define GV_ENTRY_CLASS(library, Class)                                                          \
    static const ::gv::outside::detail::EntryClassRegistration gvEntryClassRegistration##Class( \
        library, [] { return std::unique_ptr<QObject>(new Class()); })
