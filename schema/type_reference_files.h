#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <utility>

#include "schema/reference_files.h"

// The two local type reference files: RuiKata.fdb, one row per type designation and class
// number with the vehicle's specification, and RuiKata02.fdb, the makers, model names and
// types under which those numbers are found. Every value is stored enciphered; the type
// designation look-up and the vehicle-model picker read them with the keys below.
namespace gv::schema {

// RuiKata.fdb: a 19-character connect text and the 22-character key of the search.
ReferenceFileKeys typeDesignationFileKeys();
// RuiKata02.fdb: a 19-character connect text and the 24-character key of the model lists.
ReferenceFileKeys vehicleModelFileKeys();

// The cipher selectors RuiKata.fdb stores a field with ("Field01" .. "Field42"): what the
// look-up deciphers the field's column with, and (0, 1) for the three search fields.
std::pair<int, int> typeDesignationFieldModes(QStringView fieldName);

// Field01 .. Field42, the fields of a complete RuiKata.fdb.
QStringList typeDesignationFieldNames();

// One row of RuiKata.fdb in plain text by field name; fields not named stay Null.
using PlainRow = QMap<QString, QString>;

// Writes Table01 of a RuiKata.fdb with the fields in the given order (their names as given)
// and the rows enciphered under the file's keys. A field named like a known one in another
// letter case is stored with that field's selectors.
void writeTypeDesignationFile(const QString& path, const QStringList& fieldNames,
                              const QList<PlainRow>& rows);

// One row of RuiKata02.fdb in plain text.
struct ModelRow {
    QString maker;
    QString model;
    QString type;
    QString designationNo;
    QString classNo;
};

// Writes Table01 of a RuiKata02.fdb, enciphered under the file's keys. An empty text is
// stored as Null.
void writeVehicleModelFile(const QString& path, const QList<ModelRow>& rows);

// Makes the sample RuiKata.fdb and RuiKata02.fdb that `dataBaseDir` lacks; throws when one
// cannot be made.
void createTypeReferenceFiles(const QString& dataBaseDir);

}  // namespace gv::schema
