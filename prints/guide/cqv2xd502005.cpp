/*
 * Ties the entry name QV2XD502005 to the shared guide entry, giving it this library's state and
 * this edition's form.
 */
#include "prints/guide/cqv2xd502005.h"

#include "outside/entry_registry.h"
#include "prints/guide/fqv2xd502005.h"
#include "prints/guide/mqv2xd502005.h"

namespace garavio::prints {

GV_ENTRY_CLASS("QV2XD502005", CQV2XD502005);

CQV2XD502005::CQV2XD502005(QObject* parent) : GuideEntry(qv2xd502005(), parent) {}

GuideForm* CQV2XD502005::createForm() {
    return new FQV2XD502005();
}

}  // namespace garavio::prints
