// Opening the trade-in dialog (下取車両) over order 2, offscreen, against a plain Qt program
// making the widgets the dialog shows (at most 1.5 times its time), and at a person's pace (at
// most 30 ms); the same statements on the bare SQLite C API show their share. An opening fills
// the dialog's nine lists from their queries and shows the order's trade-in with its maker, pet
// and office names; once it has painted (as the floor has), the dialog is unloaded. The
// statements are the ones one opening sends to SQLite, recorded once by a trace on every
// connection, then replayed in order.
// Run it from an optimised build:
//   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-release --target trade_in_dialog_benchmark
//   build-release/estimate/benchmarks/trade_in_dialog_benchmark
#include "estimate/benchmarks/estimate_benchmark.h"
#include "estimate/dialogs/fqv2vseo06.h"

int main(int argc, char** argv) {
    return garavio::estimate::bench::runDialogOpening<garavio::estimate::FQV2VSEO06>(argc, argv, 2, 2,
                                                                                     "trade-in");
}
