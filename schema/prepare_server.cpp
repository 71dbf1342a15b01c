// garavio-prepare-server '<owner's connection text>' <workstations' role>
// The administrator's step on a PostgreSQL server, run as the owner of the suite's tables after
// the database is made (or filled by garavio-copy-to-server) and again after each new build: the
// suite's schema made or brought up to this build's, and the role the workstations log in under
// given the rights of their work alone (they make and change no table of the suite's).
#include "server_database.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() != 2) {
        std::fprintf(stderr,
                     "usage: garavio-prepare-server '<owner's connection text>' <workstations' role>\n");
        return 2;
    }
    if (const QString refused = gv::schema::commandLineSecretRefusal(arguments.front()); !refused.isEmpty()) {
        std::fprintf(stderr, "garavio-prepare-server: %s\n", qPrintable(refused));
        return 2;
    }
    QString message;
    if (!gv::schema::prepareServerSchema(arguments.front(), arguments.back(), &message)) {
        std::fprintf(stderr, "garavio-prepare-server: %s\n", qPrintable(message));
        return 1;
    }
    std::printf("The suite's tables are this build's; the role %s may work on them.\n",
                qPrintable(arguments.back()));
    if (!message.isEmpty()) {
        std::printf("%s\n", qPrintable(message));
    }
    return 0;
}
