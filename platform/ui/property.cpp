/*
 * Finds a control's members by name along a chain of tables and converts the values passed to
 * their setters. A table points to its base without owning it, so the base must outlive it.
 */
#include "platform/ui/property.h"

#include "platform/values/vb.h"

namespace gv::ui {

PropertyTable::PropertyTable(const PropertyTable* base, std::vector<Property> own)
    : base_(base), own_(std::move(own)) {}

const Property* PropertyTable::find(QStringView name) const {
    // The kind's own members are searched first, so they win over a base member of the same name.
    for (const PropertyTable* table = this; table != nullptr; table = table->base_) {
        for (const Property& p : table->own_) {
            if (name.compare(p.name, Qt::CaseInsensitive) == 0) {
                return &p;
            }
        }
    }
    return nullptr;
}

QStringList PropertyTable::names() const {
    QStringList names = base_ != nullptr ? base_->names() : QStringList();
    for (const Property& p : own_) {
        names.append(p.name);
    }
    return names;
}

namespace property_detail {

QString toText(const QVariant& v) {
    return vb::cstr(v);
}

bool toBool(const QVariant& v) {
    return vb::cbool(v);
}

int toInt(const QVariant& v) {
    return vb::clng(v);
}

double toDouble(const QVariant& v) {
    return vb::cdbl(v);
}

quint32 toColour(const QVariant& v) {
    // Colours arrive as Longs (system colours are negative) or as the unsigned &H value.
    const double number = vb::cdbl(v);
    if (number < -2147483648.0 || number > 4294967295.0) {
        throw VbError::overflow();
    }
    // Going through qint64 keeps negative numbers defined: -1 and 4294967295 both become
    // 0xFFFFFFFF, whereas a negative double cast straight to quint32 is undefined.
    return quint32(qint64(number));
}

}  // namespace property_detail

}  // namespace gv::ui
