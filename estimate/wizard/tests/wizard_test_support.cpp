/*
 * Opens the quick estimate wizard for a test, flattens the global record sets into comparable text
 * and tallies changes to the wizard's amount fields. The wizard has to be open before the tally is
 * built, since the tally subscribes to that instance's fields. The two snapshots read globals, so
 * a test can take them before and after a step and compare the lists.
 */
#include "estimate/wizard/tests/wizard_test_support.h"

#include <QPointer>

#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/tests/estimate_fixture.h"
#include "estimate/wizard/fqv2vseo11.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/num.h"

namespace garavio::estimate::testing {

FQV2VSEO11* openWizardOver(EstimateFixture& fixture, double order) {
    FQV2VSEO01* form = fixture.open(1, order);
    if (form == nullptr) {
        return nullptr;
    }
    form->xCmdBtn_Click(0);
    form->xCmdBtn_Click(9);
    // A static_cast keeps a null pointer null, so a dialog that was not found reaches the caller
    // as nullptr.
    return static_cast<FQV2VSEO11*>(form->dialog(QStringLiteral("FQV2VSEO11")));
}

namespace {

QStringList valuesOf(std::initializer_list<const Record*> records) {
    QStringList values;
    for (const Record* record : records) {
        QString name;
        QString text;
        // Field positions start at 1 and the walk ends when FieldAt returns false; a null record
        // adds no entries.
        for (long i = 1; *record != nullptr && (*record)->FieldAt(i, name, text); ++i) {
            values << name + u'=' + text;
        }
    }
    return values;
}

}  // namespace

QStringList workingCopy() {
    return valuesOf({&gclsQCCOLEO, &gclsQCCOLEOP, &gclsQCCOLEOA, &gclsQCCOLEOL, &gclsQCCOLEOI, &gclsQCCOLEOAI,
                     &gclsQCCOLSVH, &gclsQCCOLSVHI});
}

QStringList estimateRecords() {
    return valuesOf({&gclsCCOLEO, &gclsCCOLEOP, &gclsCCOLEOA, &gclsCCOLEOL, &gclsCCOLEOI, &gclsCCOLEOAI,
                     &gclsCCOLSVH, &gclsCCOLSVHI});
}

AmountChanges::AmountChanges(FQV2VSEO11& wizard) {
    QPointer<FQV2VSEO11> watched(&wizard);
    for (auto* group :
         {&wizard.xNVS, &wizard.xNVSw5, &wizard.xNVSwF2, &wizard.xNVSwT2, &wizard.xNVSwZ3, &wizard.xNVSwA3}) {
        for (gv::ui::Num* amount : group->all()) {
            const QString field = amount->name() + QString::number(amount->index());
            // The handler holds its own share of the counts, so it stays valid after the
            // AmountChanges object is gone.
            amount->on(gv::ui::Ev::Change, [counts = counts_, watched, field](gv::ui::Event&) {
                if (watched != nullptr && watched->loading()) {
                    ++counts->whileShowing;
                } else {
                    ++counts->handled[field];
                }
            });
        }
    }
}

}  // namespace garavio::estimate::testing
