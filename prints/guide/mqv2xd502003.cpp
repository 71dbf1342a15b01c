#include "prints/guide/mqv2xd502003.h"

namespace garavio::prints {

GuideLibrary& qv2xd502003() {
    static GuideLibrary library(sunvaleEdition());
    return library;
}

}  // namespace garavio::prints
