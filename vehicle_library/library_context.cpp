/*
 * Builds the library's single context on first use and returns it by reference.
 */
#include "vehicle_library/library_context.h"

namespace garavio::vehicle {

LibraryContext& context() {
    static LibraryContext instance;
    return instance;
}

}  // namespace garavio::vehicle
