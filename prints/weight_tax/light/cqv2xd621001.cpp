/*
 * Registers the entry class under the library's name, gives PrintEntry the shared library state
 * and creates a new form per createForm call.
 */
#include "prints/weight_tax/light/cqv2xd621001.h"

#include "outside/entry_registry.h"
#include "prints/weight_tax/light/fqv2xd621001.h"
#include "prints/weight_tax/light/mqv2xd621001.h"

namespace garavio::prints {

GV_ENTRY_CLASS("QV2XD621001", CQV2XD621001);

CQV2XD621001::CQV2XD621001(QObject* parent) : PrintEntry(qv2xd621001(), parent) {}

PrintForm* CQV2XD621001::createForm() {
    return new FQV2XD621001();
}

}  // namespace garavio::prints
