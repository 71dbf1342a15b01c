/*
 * Creates the Fenmor guide library on the first call and returns it afterwards.
 */
#include "prints/guide/mqv2xd502005.h"

#include "prints/guide/arqv2xd502005.h"

namespace garavio::prints {

GuideLibrary& qv2xd502005() {
    static GuideLibrary library(fenmorEdition(), ARQV2XD502005::design());
    return library;
}

}  // namespace garavio::prints
