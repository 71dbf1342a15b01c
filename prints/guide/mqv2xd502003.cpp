/*
 * Creates the Sunvale guide library on the first call and returns it afterwards.
 */
#include "prints/guide/mqv2xd502003.h"

#include "prints/guide/arqv2xd502003.h"

namespace garavio::prints {

GuideLibrary& qv2xd502003() {
    static GuideLibrary library(sunvaleEdition(), ARQV2XD502003::design());
    return library;
}

}  // namespace garavio::prints
