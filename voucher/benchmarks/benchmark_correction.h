// The voucher form side of the save benchmarks: a voucher opened for correction as a person
// opens it, and the save run through the form.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/num.h"
#include "voucher/cqv2xd122.h"
#include "voucher/fqv2xd122.h"
#include "voucher/mqv2xd122.h"

namespace garavio::voucher::bench {

// The voucher form open on the voucher for correction, holding its edit lock, the voucher's
// mileage the vehicle's (so the save asks nothing); null when it did not open so.
inline FQV2XD122* openForCorrection(double voucher) {
    static auto* entry = new CQV2XD122;
    entry->setID(1);
    entry->setBCODE(1);
    entry->setTCODE(1);
    entry->setShowMode(1);
    entry->setDenNo(voucher);
    entry->ShowForm();
    FQV2XD122* form = entry->form();
    if (form == nullptr) {
        return nullptr;
    }
    form->xCmdBtn_Click(0);
    QElapsedTimer waited;
    waited.start();
    while (form->xCmdBtn(0)->Caption() != QStringLiteral("編集中") && waited.elapsed() < 5000) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    if (form->xCmdBtn(0)->Caption() != QStringLiteral("編集中")) {
        return nullptr;
    }
    form->xNDen(1)->setValue(gcolVehi->GetValue(u"TVehi-ActKm"));
    return form;
}

// Saves the open voucher once per iteration.
inline void saveThroughTheForm(benchmark::State& state, FQV2XD122& form, int lines) {
    for (auto _ : state) {
        if (form.DenInfo_Setting() != 0) {
            state.SkipWithError("the save failed");
            break;
        }
    }
    state.counters["lines"] = lines;
}

}  // namespace garavio::voucher::bench
