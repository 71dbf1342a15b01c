/*
 * Registers the entry class under the library's name, so callers can create it by that name, and
 * makes its form.
 */
#include "prints/cost_statement/cqv2xd681001.h"

#include "outside/entry_registry.h"
#include "prints/cost_statement/fqv2xd681001.h"
#include "prints/cost_statement/mqv2xd681001.h"

namespace garavio::prints {

GV_ENTRY_CLASS("QV2XD681001", CQV2XD681001);

CQV2XD681001::CQV2XD681001(QObject* parent) : PrintEntry(qv2xd681001(), parent) {}

PrintForm* CQV2XD681001::createForm() {
    return new FQV2XD681001();
}

}  // namespace garavio::prints
