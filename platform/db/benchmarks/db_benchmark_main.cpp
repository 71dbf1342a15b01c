// The data layer's own benchmarks (statement shapes, a wide read) with the ratios they are held to.
#include "platform/testsupport/benchmark_ratio.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return gv::bench::runWithRatios(
        argc, argv, 5,
        {{"ShapeWithNewLiterals", "ParameterisedStatement", "new literals / parameters", 1.50},
         {"WideRecordset", "WideBareStep", "100,000 x 100 recordset / bare sqlite3_step", 1.40}});
}
