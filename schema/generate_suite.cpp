// garavio-generate: makes a suite database of many customers and vehicles for large fixtures
// and benchmarks.
//
//   garavio-generate <path> [vehicles (100000)] [seed (20241)]
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

#include "schema/generated_database.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2 || args.size() > 4) {
        std::fprintf(stderr, "usage: garavio-generate <path> [vehicles (%d)] [seed (%u)]\n",
                     gv::schema::kGeneratedVehicles, gv::schema::kGeneratedSeed);
        return 2;
    }
    bool ok = true;
    const int vehicles = args.size() > 2 ? args[2].toInt(&ok) : gv::schema::kGeneratedVehicles;
    if (!ok || vehicles < 1) {
        std::fprintf(stderr, "garavio-generate: the number of vehicles must be 1 or more\n");
        return 2;
    }
    const std::uint32_t seed = args.size() > 3 ? args[3].toUInt(&ok) : gv::schema::kGeneratedSeed;
    if (!ok) {
        std::fprintf(stderr, "garavio-generate: the seed must be a whole number\n");
        return 2;
    }
    QString error;
    if (!gv::schema::createGeneratedDatabase(args[1], vehicles, seed, &error)) {
        std::fprintf(stderr, "garavio-generate: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("%s: %d vehicles and customers\n", qPrintable(args[1]), vehicles);
    return 0;
}
