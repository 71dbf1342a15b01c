// A form bound to a vehicle record the way the editors bind theirs: a walk over the controls in
// design order sets every control that names a column in DataField from the record, and a second
// walk collects them back. Text fields, number fields and era dates (an era combo with year,
// month and day fields after it) go there and back unchanged, and so does Null.
#include "foundation/era_fields.h"

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/form.h"
#include "platform/ui/num.h"
#include "platform/ui/testing/test_env.h"
#include "platform/values/vb.h"
#include "schema/suite_schema.h"

#include <gtest/gtest.h>

#include <QMap>

namespace garavio {
namespace {

using gv::ui::Combo;
using gv::ui::Control;
using gv::ui::ControlDesign;
using gv::ui::Field;
using gv::ui::kind;
using gv::ui::Num;

class VehicleForm : public gv::ui::Form {
  public:
    VehicleForm() : Form(QStringLiteral("FWALK")) {
        static constexpr ControlDesign kControls[] = {
            {kind<Field>, u"xFVehi", 0, {60, 60, 3000, 360}},
            {kind<Field>, u"xFVehi", 1, {60, 480, 3000, 360}},
            {kind<Num>, u"xNVehi", 0, {60, 900, 1500, 360}},
            {kind<Num>, u"xNVehi", 1, {60, 1320, 1500, 360}},
            {kind<Combo>, u"xCDate", 0, {60, 1740, 900, 360}},
            {kind<Num>, u"xNDate", 0, {1000, 1740, 600, 360}},
            {kind<Num>, u"xNDate", 1, {1640, 1740, 600, 360}},
            {kind<Num>, u"xNDate", 2, {2280, 1740, 600, 360}},
            {kind<Combo>, u"xCDate", 1, {60, 2160, 900, 360}},
            {kind<Num>, u"xNDate", 3, {1000, 2160, 600, 360}},
            {kind<Num>, u"xNDate", 4, {1640, 2160, 600, 360}},
            {kind<Num>, u"xNDate", 5, {2280, 2160, 600, 360}},
        };
        applyDesign({.width = 4000, .height = 3000, .caption = u"車両", .controls = kControls});
        const QStringList columns{"TVehi-Katasiki", "TVehi-Grade", "TVehi-Juryo1", "TVehi-Teiin1"};
        for (int i = 0; i < 2; ++i) {
            item<Field>(u"xFVehi", i)->setDataField(columns[i]);
            item<Num>(u"xNVehi", i)->setDataField(columns[2 + i]);
        }
        item<Combo>(u"xCDate", 0)->setDataField(QStringLiteral("TVehi-TourokuBi"));
        item<Combo>(u"xCDate", 1)->setDataField(QStringLiteral("TVehi-NoxDT"));
        const auto eras = gv::suite::SysHelper::eras();
        for (Combo* combo : {item<Combo>(u"xCDate", 0), item<Combo>(u"xCDate", 1)}) {
            for (auto era = eras.rbegin(); era != eras.rend(); ++era) {
                combo->AddItem(era->mark.toString(), era->code);
            }
        }
    }

    // The year, month and day fields that follow an era combo in design order.
    QList<Num*> dateParts(const Control* era) const {
        const int at = int(controls().indexOf(const_cast<Control*>(era)));
        return {dynamic_cast<Num*>(controls()[at + 1]), dynamic_cast<Num*>(controls()[at + 2]),
                dynamic_cast<Num*>(controls()[at + 3])};
    }

    // Sets every bound control from the record: texts through Text, numbers through Value (a
    // Null text shows empty), a date through its era fields (a Null date leaves them empty).
    void show(const gv::suite::clsCCOL& record) {
        for (Control* c : controls()) {
            if (c->DataField().isEmpty()) {
                continue;
            }
            const gv::Value value = record.GetValue(c->DataField());
            if (auto* era = dynamic_cast<Combo*>(c)) {
                const QList<Num*> parts = dateParts(era);
                if (gv::vb::isNull(value)) {
                    era->setListIndex(-1);
                    for (Num* part : parts) {
                        part->setValue(0);
                    }
                } else {
                    DateToEraFields(helper, gv::vb::cdate(value), *era, *parts[0], *parts[1], *parts[2]);
                }
            } else if (c->kind() == QStringLiteral("xNum")) {
                c->setProp(u"Value", value);
            } else {
                c->setProp(u"Text", gv::vb::isNull(value) ? QString() : gv::vb::cstr(value));
            }
        }
    }

    // Collects what the bound controls hold, by column: an empty text or date is Null.
    QMap<QString, gv::Value> collect() const {
        QMap<QString, gv::Value> values;
        for (Control* c : controls()) {
            if (c->DataField().isEmpty()) {
                continue;
            }
            if (auto* era = dynamic_cast<Combo*>(c)) {
                const QList<Num*> parts = dateParts(era);
                std::int32_t status = 0;
                const QString date = EraFieldsToDate(helper, *era, *parts[0], *parts[1], *parts[2], status);
                values[c->DataField()] = date.isEmpty() ? gv::null() : gv::value(gv::vb::cdate(date));
            } else if (c->kind() == QStringLiteral("xNum")) {
                values[c->DataField()] = c->prop(u"Value");
            } else {
                const QString text = c->prop(u"Text").toString();
                values[c->DataField()] = text.isEmpty() ? gv::null() : gv::Value(text);
            }
        }
        return values;
    }

    gv::suite::SysHelper helper;
};

std::shared_ptr<gv::suite::clsCCOL> vehicleRecord(const QString& values) {
    gv::db::Connection db;
    gv::schema::openFixture(db, {QStringLiteral("TVehiInfo")});
    db.executeNative(
        QStringLiteral("INSERT INTO TVehiInfo ([TVehi-No],[TVehi-Katasiki],[TVehi-Grade],"
                       "[TVehi-Juryo1],[TVehi-Teiin1],[TVehi-TourokuBi],[TVehi-NoxDT]) VALUES (%1)")
            .arg(values));
    gv::db::Recordset rs;
    rs.open(u"SELECT * FROM TVehiInfo", db);
    auto record = std::make_shared<gv::suite::clsCCOL>();
    EXPECT_TRUE(record->LoadRecord(rs));
    return record;
}

TEST(DataFieldWalk, BoundControlsGiveBackWhatTheRecordHeldAcrossErasAndNull) {
    gv::ui::test::TestEnv env;
    const QString cases[] = {
        // the last day of Showa and the first of Heisei; a Null text and a Null date
        QStringLiteral("1, 'DBA-NCP81G', NULL, 1050, 5, '1989-01-07 00:00:00', '1989-01-08 00:00:00'"),
        // the last day of Heisei and the first of Reiwa
        QStringLiteral("2, 'ZVW30', 'S ツーリング', 1360, 5, '2019-04-30 00:00:00', '2019-05-01 00:00:00'"),
        QStringLiteral("3, NULL, '', 0, 0, NULL, '2024-02-29 00:00:00'"),
    };
    for (const QString& values : cases) {
        SCOPED_TRACE(values.toStdString());
        const auto record = vehicleRecord(values);
        VehicleForm form;
        form.show(*record);
        const QMap<QString, gv::Value> collected = form.collect();
        ASSERT_EQ(collected.size(), 6);
        for (auto it = collected.constBegin(); it != collected.constEnd(); ++it) {
            const gv::Value held = record->GetValue(it.key());
            // An empty text and Null both show as an empty field, and come back as Null.
            if (gv::vb::isNull(held) || gv::vb::cstr(held).isEmpty()) {
                EXPECT_TRUE(gv::vb::isNull(it.value())) << it.key().toStdString();
                continue;
            }
            EXPECT_EQ(gv::vb::compare(it.value(), held), 0)
                << it.key().toStdString() << ": " << gv::vb::cstr(it.value()).toStdString() << " against "
                << gv::vb::cstr(held).toStdString();
        }
    }
}

}  // namespace
}  // namespace garavio
