#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/testing/test_env.h"
#include "schema/testing/workstation.h"
#include "vehicle_library/cqv2ccmnvehi.h"

namespace garavio::vehicle::testing {

// One event of the entry class as a test reads it: its name and its arguments.
struct Received {
    QString name;
    QVariantList args;
};

// A workstation with a suite database of the picker tables (empty until a test inserts rows),
// an entry class whose events are recorded, and the test environment (virtual clock, message
// boxes, window calls) on a 1920 x 1080 screen.
class PickerTest : public ::testing::Test {
  protected:
    PickerTest();
    ~PickerTest() override;

    // Runs statements on the workstation's database.
    void sql(const QString& statements);
    // Writes a key of section LocalSetting of the workstation's settings file.
    void setLocalSetting(const QString& key, const QString& value);

    // The form that has just been shown (the active one), remembered so that the test closes
    // it at the end when it is still open.
    template <class Picker>
    Picker* shown() {
        auto* form = dynamic_cast<Picker*>(gv::ui::Form::active());
        EXPECT_NE(form, nullptr);
        opened_.append(form);
        return form;
    }

    // Presses a key in the active form and lets the queued input run.
    void key(int vk, int shift = 0);
    // Presses Enter on a row of a grid, which takes the focus first.
    void enterOn(gv::ui::Grid* grid, int row);
    // The texts of a grid's column from the first row under its heading down to the first empty one.
    static QStringList listed(const gv::ui::Grid* grid, int col);
    // Presses F11 (choose) or F12 (back) in the active form.
    void choose() { key(122); }
    void back() { key(123); }
    // Deletes the pickers that have closed (before their owner form goes).
    static void flushDeletes();
    // Moves time on by the picker's close delay.
    void closeDelay() { env.advance(1000); }

    gv::schema::testing::Workstation workstation{{"TMaker", "TPetName", "TBodyShape", "TKankuInfo",
                                                  "TRikuInfo", "TTenpoInfo", "TSelfInfo", "QVSysOption",
                                                  "ejbDakoku", "AdrExpCode"}};
    gv::ui::test::TestEnv env;
    std::unique_ptr<CQV2CCMNVEHI> entry;
    QList<Received> events;

  private:
    QList<QPointer<gv::ui::Form>> opened_;
};

}  // namespace garavio::vehicle::testing
