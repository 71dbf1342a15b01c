// Prepares the sample files the tests of a CTest run copy: the sample suite database and the
// sample reference files, made once for the run instead of once in every test process.
// Usage: gv_prepare_sample_files <folder>. The folder is made again when its stamp is not this
// build's of today (the sample rows are dated from the day they are made; the schema and sample
// statements are the build's), or when it is older than this program. Every test program
// depends on this one, so building any test builds it again after a change to what it makes.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

#include "schema/reference_files.h"
#include "schema/sample_database.h"
#include "schema/testing/workstation.h"

namespace {

bool current(const QString& folder) {
    const QString stamp = QDir(folder).filePath(gv::schema::testing::kSampleFilesStamp);
    QFile file(stamp);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    return file.readAll() == gv::schema::testing::sampleFilesStamp() &&
           QFileInfo(stamp).lastModified() >=
               QFileInfo(QCoreApplication::applicationFilePath()).lastModified();
}

int fail(const QString& reason) {
    std::fprintf(stderr, "%s\n", qPrintable(reason));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        return fail(QStringLiteral("usage: gv_prepare_sample_files <folder>"));
    }
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    if (current(folder)) {
        return 0;
    }
    // Made beside the folder and moved into place whole, so a test never copies half a file.
    const QString building = folder + QStringLiteral(".building");
    QDir(building).removeRecursively();
    const QDir out(building);
    if (!out.mkpath(QStringLiteral("DataBase"))) {
        return fail(QStringLiteral("Cannot make %1").arg(building));
    }
    QString error;
    if (!gv::schema::createSampleDatabase(out.filePath(gv::schema::testing::kSampleDatabaseFile), &error) ||
        !gv::schema::createSampleReferenceFiles(out.filePath(QStringLiteral("DataBase")), &error)) {
        return fail(error);
    }
    QFile stamp(out.filePath(gv::schema::testing::kSampleFilesStamp));
    if (!stamp.open(QIODevice::WriteOnly) || stamp.write(gv::schema::testing::sampleFilesStamp()) < 0) {
        return fail(QStringLiteral("Cannot write %1").arg(stamp.fileName()));
    }
    stamp.close();
    QDir(folder).removeRecursively();
    if (!QDir().rename(building, folder)) {
        return fail(QStringLiteral("Cannot move %1 to %2").arg(building, folder));
    }
    return 0;
}
