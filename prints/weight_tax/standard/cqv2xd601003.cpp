/*
 * Registers the standard form's entry class, passes its library state to PrintEntry and creates a
 * new FQV2XD601003 per createForm call.
 */
#include "prints/weight_tax/standard/cqv2xd601003.h"

#include "outside/entry_registry.h"
#include "prints/weight_tax/standard/fqv2xd601003.h"
#include "prints/weight_tax/standard/mqv2xd601003.h"

namespace garavio::prints {

GV_ENTRY_CLASS("QV2XD601003", CQV2XD601003);

CQV2XD601003::CQV2XD601003(QObject* parent) : PrintEntry(qv2xd601003(), parent) {}

PrintForm* CQV2XD601003::createForm() {
    return new FQV2XD601003();
}

}  // namespace garavio::prints
