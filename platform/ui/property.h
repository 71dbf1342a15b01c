#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>

#include <functional>
#include <type_traits>
#include <vector>

namespace gv::ui {

class Control;

// One member of a control reached by its name. Code that knows the control calls the typed
// member; code that walks the controls of a form and reads or sets a member it names at run
// time (bindings by DataField, colours by kind, input settings) goes through these.
struct Property {
    QString name;
    std::function<QVariant(const Control&)> get;
    std::function<void(Control&, const QVariant&)> set;  // empty for a read-only member
};

// The members a kind of control offers by name: its own and those of the kind it extends.
// Names are matched without regard to case, as the forms' code wrote them either way.
class PropertyTable {
  public:
    PropertyTable(const PropertyTable* base, std::vector<Property> own);

    const Property* find(QStringView name) const;
    // Every name, the base kind's first.
    QStringList names() const;

  private:
    const PropertyTable* base_;
    std::vector<Property> own_;
};

namespace property_detail {

// A value set by name, converted the way an assignment to the typed member converts it.
QString toText(const QVariant& v);
bool toBool(const QVariant& v);
int toInt(const QVariant& v);
double toDouble(const QVariant& v);
quint32 toColour(const QVariant& v);

template <class T>
T convert(const QVariant& v) {
    if constexpr (std::is_same_v<T, QVariant>) {
        return v;
    } else if constexpr (std::is_same_v<T, QString>) {
        return toText(v);
    } else if constexpr (std::is_same_v<T, bool>) {
        return toBool(v);
    } else if constexpr (std::is_same_v<T, quint32>) {
        return toColour(v);
    } else if constexpr (std::is_enum_v<T>) {
        return T(toInt(v));
    } else if constexpr (std::is_integral_v<T>) {
        return T(toInt(v));
    } else {
        static_assert(std::is_floating_point_v<T>, "no by-name conversion for this member type");
        return T(toDouble(v));
    }
}

// What a read by name answers: colours as the Long the forms compare them with.
template <class T>
QVariant wrap(const T& value) {
    if constexpr (std::is_same_v<T, quint32>) {
        return QVariant(qint32(value));
    } else if constexpr (std::is_enum_v<T>) {
        return QVariant(int(value));
    } else {
        return QVariant(value);
    }
}

template <class S>
struct SetterArgument;
template <class K, class A>
struct SetterArgument<void (K::*)(A)> {
    using type = std::decay_t<A>;
};

}  // namespace property_detail

// A member of kind C by name, from its typed getter and setter (members of a base of C too).
template <class C, class Get, class Set>
Property member(const QString& name, Get get, Set set) {
    using Stored = typename property_detail::SetterArgument<Set>::type;
    return {name,
            [get](const Control& c) {
                const auto& self = static_cast<const C&>(c);
                return property_detail::wrap<std::decay_t<decltype(std::invoke(get, self))>>(
                    std::invoke(get, self));
            },
            [set](Control& c, const QVariant& v) {
                std::invoke(set, static_cast<C&>(c), property_detail::convert<Stored>(v));
            }};
}

// A member of kind C that can only be read.
template <class C, class Get>
Property readOnly(const QString& name, Get get) {
    return {name,
            [get](const Control& c) {
                const auto& self = static_cast<const C&>(c);
                return property_detail::wrap<std::decay_t<decltype(std::invoke(get, self))>>(
                    std::invoke(get, self));
            },
            {}};
}

}  // namespace gv::ui
