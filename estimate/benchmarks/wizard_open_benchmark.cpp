// Opening the quick estimate wizard over the estimate form, offscreen, against a plain Qt program
// making the widgets of the wizard's first step as it shows them (at most twice its time), and
// at a person's pace (at most 30 ms); the same statements on the bare SQLite C API show their
// share. The order is the sample's 2 (a used car of branch 2 from stock, with its trade-in and
// further vehicle data): the wizard fills its twenty-nine lists, copies the order into its
// working copy, shows it until it has painted (as the floor does) and closes again. The statements are the
// ones the opening sends to SQLite, recorded once by a trace on every connection, then replayed in order. Run
// it from an optimised build:
//   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-release --target wizard_open_benchmark
//   build-release/estimate/benchmarks/wizard_open_benchmark
#include "estimate/benchmarks/estimate_benchmark.h"
#include "estimate/cqv2vsestorder.h"
#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/wizard/fqv2vseo11.h"

namespace {

constexpr double kOrder = 2;
constexpr double kTarget = 2;

// The estimate form open on the order, as the host opens it.
garavio::estimate::CQV2VSEstOrder& entry() {
    return garavio::estimate::bench::estimateEntry(kOrder, 2);
}

// Opens the wizard on the order until it has painted and closes it as a confirm closes it (no
// question); with shown given, the widgets the wizard shows are read into it.
bool openAndClose(garavio::estimate::bench::PlainWidgets* shown) {
    auto* wizard = new garavio::estimate::FQV2VSEO11();
    bool opened = false;
    {
        garavio::estimate::bench::FirstPaint firstPaint;
        wizard->show(entry().form());
        opened = wizard->isLoaded() && firstPaint.wait(wizard->window());
    }
    if (shown != nullptr && opened) {
        shown->read(wizard->window());
    }
    garavio::estimate::glngDlgResult = 10;
    wizard->unload();
    delete wizard;
    return opened;
}

}  // namespace

int main(int argc, char** argv) {
    return garavio::estimate::bench::runOpening(
        argc, argv, QStringLiteral("2"), "ThroughTheWizard", "wizard", kTarget,
        [] { return entry().form() != nullptr && entry().form()->lastLoadComplete(); }, openAndClose,
        [] { return entry().form()->window(); });
}
