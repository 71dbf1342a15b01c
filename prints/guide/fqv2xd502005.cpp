/*
 * Runs the shared guide form on the state of library qv2xd502005().
 */
#include "prints/guide/fqv2xd502005.h"

#include "prints/guide/mqv2xd502005.h"

namespace garavio::prints {

FQV2XD502005::FQV2XD502005() : GuideForm(qv2xd502005()) {}

}  // namespace garavio::prints
