/*
 * Keeps one program-wide pointer to the box without owning it, so the box must outlive its
 * registration.
 */
#include "platform/values/operator_box.h"

namespace gv {

namespace {

OperatorBox* registeredBox = nullptr;

}  // namespace

void setOperatorBox(OperatorBox* box) {
    registeredBox = box;
}

void showOperatorMessage(const OperatorMessage& message) {
    if (registeredBox != nullptr) {
        registeredBox->show(message);
    }
}

}  // namespace gv
