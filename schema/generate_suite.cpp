// garavio-generate: makes a suite database of many customers and vehicles, or one with a shop's
// history, for large fixtures and benchmarks.
//
//   garavio-generate <path> [vehicles (100000)] [seed (20241)]
//   garavio-generate --history <path> [vouchers (100000)] [seed (20241)]
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

#include "schema/generated_database.h"

namespace {

void printUsage(std::FILE* to) {
    std::fprintf(to,
                 "usage: garavio-generate <path> [vehicles (%d)] [seed (%u)]\n"
                 "       garavio-generate --history <path> [vouchers (%d)] [seed (%u)]\n",
                 gv::schema::kGeneratedVehicles, gv::schema::kGeneratedSeed,
                 gv::schema::HistorySize{}.vouchers, gv::schema::kGeneratedSeed);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    const bool history = args.size() > 1 && args[1] == QStringLiteral("--history");
    if (history) {
        args.removeAt(1);
    }
    // An option is never a path: "--help" or a mistyped option must not become a database of
    // that name.
    bool option = false;
    bool help = false;
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i].startsWith(u'-')) {
            option = true;
            help = help || args[i] == QStringLiteral("--help") || args[i] == QStringLiteral("-h");
        }
    }
    if (help) {
        printUsage(stdout);
        return 0;
    }
    if (option || args.size() < 2 || args.size() > 4) {
        printUsage(stderr);
        return 2;
    }
    bool ok = true;
    const int count = args.size() > 2
                          ? args[2].toInt(&ok)
                          : (history ? gv::schema::HistorySize{}.vouchers : gv::schema::kGeneratedVehicles);
    if (!ok || count < 1) {
        std::fprintf(stderr, "garavio-generate: the number of %s must be 1 or more\n",
                     history ? "vouchers" : "vehicles");
        return 2;
    }
    const std::uint32_t seed = args.size() > 3 ? args[3].toUInt(&ok) : gv::schema::kGeneratedSeed;
    if (!ok) {
        std::fprintf(stderr, "garavio-generate: the seed must be a whole number\n");
        return 2;
    }
    QString error;
    if (history) {
        // The shop's other records grow with its vouchers, in the proportions of a tenth year.
        gv::schema::HistorySize size;
        const double scale = double(count) / size.vouchers;
        size = {count, qMax(1, int(size.vehicles * scale)), qMax(1, int(size.estimates * scale)),
                qMax(1, int(size.customers * scale))};
        if (!gv::schema::createHistoryDatabase(args[1], size, seed, &error)) {
            std::fprintf(stderr, "garavio-generate: %s\n", qPrintable(error));
            return 1;
        }
        std::printf("%s: %d vouchers, %d vehicles, %d estimates, %d customers\n", qPrintable(args[1]),
                    size.vouchers, size.vehicles, size.estimates, size.customers);
        return 0;
    }
    if (!gv::schema::createGeneratedDatabase(args[1], count, seed, &error)) {
        std::fprintf(stderr, "garavio-generate: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("%s: %d vehicles and customers\n", qPrintable(args[1]), count);
    return 0;
}
