#pragma once

#include <QIcon>
#include <QList>

namespace garavio::vehicle {

// The pickers' form icons: image 1 for the standard system identity, image 2 for "VORNIQ".
QList<QIcon> pickerIcons();

}  // namespace garavio::vehicle
