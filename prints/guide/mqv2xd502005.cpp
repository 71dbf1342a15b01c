#include "prints/guide/mqv2xd502005.h"

namespace garavio::prints {

GuideLibrary& qv2xd502005() {
    static GuideLibrary library(fenmorEdition());
    return library;
}

}  // namespace garavio::prints
