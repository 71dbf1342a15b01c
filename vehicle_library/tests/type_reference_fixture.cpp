/*
 * Gives each test a fresh pair of reference files on disk and an empty library context, and clears
 * the context again when the test ends. A test can then swap either file: typeRow builds rows in
 * memory, and the two write methods remove the old file before they write the new one. The context
 * outlives the fixture object, so tests running in one process depend on this reset.
 */
#include "vehicle_library/tests/type_reference_fixture.h"

#include <QDir>
#include <QFile>

#include "platform/settings/install_root.h"
#include "platform/suite/sys_helper.h"
#include "vehicle_library/library_context.h"

namespace garavio::vehicle::testing {

namespace {

QString dataBaseFile(const QString& name) {
    return QDir(gv::InstallRoot::dataBaseDir()).filePath(name);
}

}  // namespace

TypeReferenceTest::TypeReferenceTest() : helper(std::make_shared<gv::suite::SysHelper>()) {
    // State left by an earlier test is dropped before the sample files are rebuilt.
    context() = LibraryContext{};
    removeFile(QStringLiteral("RuiKata.fdb"));
    removeFile(QStringLiteral("RuiKata02.fdb"));
    gv::schema::createTypeReferenceFiles(gv::InstallRoot::dataBaseDir());
}

TypeReferenceTest::~TypeReferenceTest() {
    context() = LibraryContext{};
}

gv::schema::PlainRow TypeReferenceTest::typeRow(int designationNo, int classNo,
                                                const gv::schema::PlainRow& changes) {
    gv::schema::PlainRow row;
    // Every listed field starts as "0", so a field not set below still has a value in the row.
    for (const QString& field : gv::schema::typeDesignationFieldNames()) {
        row[field] = QStringLiteral("0");
    }
    // Both numbers are padded with zeros to six digits: 123 becomes "000123".
    row[QStringLiteral("Field02")] = QStringLiteral("%1").arg(designationNo, 6, 10, QLatin1Char('0'));
    row[QStringLiteral("Field03")] = QStringLiteral("%1").arg(classNo, 6, 10, QLatin1Char('0'));
    row[QStringLiteral("Field06")] = QStringLiteral("1");
    row[QStringLiteral("Field07")] = QStringLiteral("1");
    row[QStringLiteral("Field08")] = QStringLiteral("107");
    row[QStringLiteral("Field09")] = QStringLiteral("3");
    row[QStringLiteral("Field10")] = QStringLiteral("2");
    row[QStringLiteral("Field13")] = QStringLiteral("21");
    row[QStringLiteral("Field30")] = QStringLiteral("1.998");
    row[QStringLiteral("Field33")] = QStringLiteral("1");
    row[QStringLiteral("Field38")] = QString();
    row[QStringLiteral("Field39")] = QStringLiteral("1TR");
    row[QStringLiteral("Field40")] = QString();
    row[QStringLiteral("Field41")] = QStringLiteral("CBF-TRH200V");
    // Applied last, so a change wins over the defaults and over the two numbers as well.
    for (auto it = changes.constBegin(); it != changes.constEnd(); ++it) {
        row[it.key()] = it.value();
    }
    return row;
}

void TypeReferenceTest::writeTypes(const QList<gv::schema::PlainRow>& rows, const QStringList& fields) {
    removeFile(QStringLiteral("RuiKata.fdb"));
    gv::schema::writeTypeDesignationFile(dataBaseFile(QStringLiteral("RuiKata.fdb")), fields, rows);
}

void TypeReferenceTest::writeModels(const QList<gv::schema::ModelRow>& rows) {
    removeFile(QStringLiteral("RuiKata02.fdb"));
    gv::schema::writeVehicleModelFile(dataBaseFile(QStringLiteral("RuiKata02.fdb")), rows);
}

void TypeReferenceTest::removeFile(const QString& name) {
    // For a missing file the remove just returns false, which is ignored, so callers need no
    // existence check.
    QFile::remove(dataBaseFile(name));
}

}  // namespace garavio::vehicle::testing
