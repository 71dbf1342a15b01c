#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>

#include "vehicle_library/cqv2ccmnvehi.h"
#include "vehicle_library/tests/type_reference_fixture.h"
#include "vehicle_library/tests/vehicle_record.h"

namespace gv::suite {
class clsCCOL;
}

namespace garavio::vehicle::testing {

// SettingRuikataData or SettingShashuData as the caller received it, with the virtual time.
struct StatusEvent {
    QString name;
    std::int32_t status;
    qint64 atMs;
};

// The type reference files and the sample suite database, an entry class whose two look-up
// events are recorded, and a 1920 x 1080 screen.
class RuikataFormTest : public TypeReferenceTest {
  protected:
    RuikataFormTest();
    ~RuikataFormTest() override;

    // A sample vehicle of the suite database, made the library's vehicle record.
    std::shared_ptr<gv::suite::clsCCOL> useSampleVehicle(int vehicleNo);
    // The record's columns as texts, to compare a record before and after.
    static QStringList columns(const gv::suite::clsCCOL& record);

    // Enter on a row of a grid (given the focus first) in the active form.
    void enterOn(gv::ui::Grid* grid, int row);
    void key(int vk) { env.press(vk); }
    void choose() { key(122); }
    void back() { key(123); }

    std::unique_ptr<CQV2CCMNVEHI> entry;
    QList<StatusEvent> events;
};

}  // namespace garavio::vehicle::testing
