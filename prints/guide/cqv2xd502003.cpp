/*
 * Ties the entry name QV2XD502003 to the shared guide entry, giving it this library's state and
 * this edition's form.
 */
#include "prints/guide/cqv2xd502003.h"

#include "outside/entry_registry.h"
#include "prints/guide/fqv2xd502003.h"
#include "prints/guide/mqv2xd502003.h"

namespace garavio::prints {

GV_ENTRY_CLASS("QV2XD502003", CQV2XD502003);

CQV2XD502003::CQV2XD502003(QObject* parent) : GuideEntry(qv2xd502003(), parent) {}

GuideForm* CQV2XD502003::createForm() {
    return new FQV2XD502003();
}

}  // namespace garavio::prints
