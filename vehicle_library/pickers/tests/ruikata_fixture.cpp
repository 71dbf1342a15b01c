/*
 * Sets up and tears down the surroundings of the look-up form tests: the constructor puts an entry
 * object in place and records its two events with the virtual time, and the helpers then load a
 * vehicle or press keys. The destructor works in the opposite direction: time runs on, open forms
 * unload, the entry goes, and deferred deletions are carried out last.
 */
#include "vehicle_library/pickers/tests/ruikata_fixture.h"

#include <QApplication>

#include "platform/db/recordset.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "vehicle_library/library_context.h"
#include "vehicle_library/pickers/picker_module.h"

namespace garavio::vehicle::testing {

RuikataFormTest::RuikataFormTest() {
    env.setScreen({0, 0, gv::ui::toTwips(1920), gv::ui::toTwips(1080)});
    gblnCmdBusy = false;
    entry = std::make_unique<CQV2CCMNVEHI>();
    QObject::connect(entry.get(), &CQV2CCMNVEHI::SettingRuikataData, [this](std::int32_t status) {
        events.append({QStringLiteral("SettingRuikataData"), status, env.nowMs()});
    });
    QObject::connect(entry.get(), &CQV2CCMNVEHI::SettingShashuData, [this](std::int32_t status) {
        events.append({QStringLiteral("SettingShashuData"), status, env.nowMs()});
    });
}

RuikataFormTest::~RuikataFormTest() {
    // Whatever is still open closes with the time it needs; then the closed forms go.
    env.advance(5000);
    // Each unload has to take the form out of active(), since the loop ends only when no active
    // form is left.
    while (gv::ui::Form* form = gv::ui::Form::active()) {
        form->unload(0);
    }
    entry.reset();
    // Objects released with deleteLater would otherwise wait for an event loop; the null receiver
    // covers the pending deletions of all objects.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::shared_ptr<gv::suite::clsCCOL> RuikataFormTest::useSampleVehicle(int vehicleNo) {
    gv::db::Recordset rs;
    rs.open(u"SELECT * FROM TVehiInfo WHERE [TVehi-No]=?", workstation.db(), {vehicleNo});
    auto record = std::make_shared<gv::suite::clsCCOL>();
    // EXPECT_TRUE notes a failure and carries on, so the record is installed and returned even
    // when loading fails.
    EXPECT_TRUE(record->LoadRecord(rs));
    context().vehicleRecord = record;
    return record;
}

QStringList RuikataFormTest::columns(const gv::suite::clsCCOL& record) {
    QStringList texts;
    QString name;
    QString value;
    // Fields count from 1, and the first index FieldAt refuses ends the list.
    for (long i = 1; record.FieldAt(i, name, value); ++i) {
        texts << name + u'=' + value;
    }
    return texts;
}

void RuikataFormTest::enterOn(gv::ui::Grid* grid, int row) {
    grid->SetFocus();
    // Keeps the selection out of the fixed columns: with Col() 0 and one fixed column, column 1 is
    // selected.
    grid->select(row, std::max(grid->Col(), grid->FixedCols()));
    key(13);
}

}  // namespace garavio::vehicle::testing
