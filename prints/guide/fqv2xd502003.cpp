/*
 * Runs the shared guide form on the state of library qv2xd502003().
 */
#include "prints/guide/fqv2xd502003.h"

#include "prints/guide/mqv2xd502003.h"

namespace garavio::prints {

FQV2XD502003::FQV2XD502003() : GuideForm(qv2xd502003()) {}

}  // namespace garavio::prints
