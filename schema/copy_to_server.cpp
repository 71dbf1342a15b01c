// garavio-copy-to-server [<suite database file>] '<server connection text>'
// Copies a suite database file into an empty database on a PostgreSQL server (the schema and
// every row, in one transaction). Without a file, the sample suite database is made and copied.
#include "sample_database.h"
#include "server_database.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.isEmpty() || arguments.size() > 2) {
        std::fprintf(stderr, "usage: garavio-copy-to-server [<suite database file>] '<connection text>'\n");
        return 2;
    }
    if (const QString refused = gv::schema::commandLineSecretRefusal(arguments.back()); !refused.isEmpty()) {
        std::fprintf(stderr, "garavio-copy-to-server: %s\n", qPrintable(refused));
        return 2;
    }
    QTemporaryDir sampleDir;
    QString file;
    if (arguments.size() == 2) {
        file = arguments.front();
    } else {
        file = sampleDir.filePath(QStringLiteral("suite.db"));
        QString error;
        if (!gv::schema::createSampleDatabase(file, &error)) {
            std::fprintf(stderr, "garavio-copy-to-server: cannot make the sample database: %s\n",
                         qPrintable(error));
            return 1;
        }
    }
    QString message;
    if (!gv::schema::copySuiteDatabaseToServer(file, arguments.back(), &message)) {
        std::fprintf(stderr, "garavio-copy-to-server: %s\n", qPrintable(message));
        return 1;
    }
    std::printf("Copied %s to the server.\n",
                qPrintable(arguments.size() == 2 ? file : QStringLiteral("the sample")));
    return 0;
}
