#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <QStringView>

#include "estimate/mqv2vsestorder.h"
#include "platform/settings/install_root.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/num.h"
#include "platform/values/sjis.h"
#include "platform/values/vb.h"

// What the estimate's tests read back from records and fields.
namespace garavio::estimate::testing {

// A value as a number, Null as 0 (a text that is no number is a type mismatch).
inline double numberOf(const gv::Value& value) {
    return gv::vb::cdbl(gv::vb::nz(value, 0));
}

inline double numberOf(const Record& record, QStringView column) {
    return numberOf(record->GetValue(column));
}

// A value as a number where it is one or a date (its serial number), anything else as 0.
inline double numberOrSerialOf(const gv::Value& value) {
    const gv::Value v = gv::vb::nz(value, 0);
    return gv::vb::isNumeric(v) || gv::vb::isDate(v) ? gv::vb::cdbl(v) : 0;
}

inline double numberOrSerialOf(const Record& record, QStringView column) {
    return numberOrSerialOf(record->GetValue(column));
}

// A value as text, Null as "".
inline QString textOf(const gv::Value& value) {
    return gv::vb::cstr(gv::vb::nz(value, QString()));
}

inline QString textOf(const Record& record, QStringView column) {
    return textOf(record->GetValue(column));
}

// The number a number field shows, empty as 0.
inline double shown(const gv::ui::Num* field) {
    return numberOf(field->Value());
}

// Every field of a record as "name=text", in the record's order.
inline QStringList fieldsOf(const Record& record) {
    QStringList fields;
    QString name;
    QString text;
    for (long i = 1; record->FieldAt(i, name, text); ++i) {
        fields << name + u'=' + text;
    }
    return fields;
}

// The trace's error log of the installation root, and what it holds (written in Shift JIS).
inline QString errorLogPath() {
    return gv::InstallRoot::programsDir() + QStringLiteral("/Error.log");
}

inline QString errorLog() {
    QFile log(errorLogPath());
    return log.open(QIODevice::ReadOnly) ? gv::sjis::decode(log.readAll()) : QString();
}

}  // namespace garavio::estimate::testing
