/*
 * Sets up and clears away what the picker tests share: the screen, the global library state, an
 * entry class whose events go into one list, and helpers that press keys and read grids. Events
 * are recorded from construction on, so a test only opens a picker, acts and compares the list.
 */
#include "vehicle_library/pickers/tests/picker_fixture.h"

#include <QApplication>

#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "vehicle_library/library_context.h"
#include "vehicle_library/pickers/picker_module.h"

namespace garavio::vehicle::testing {

PickerTest::PickerTest() {
    env.setScreen({0, 0, gv::ui::toTwips(1920), gv::ui::toTwips(1080)});
    // The context and the busy flag are globals, so values left by an earlier test would otherwise
    // reach this one.
    context() = LibraryContext{};
    gblnCmdBusy = false;
    entry = std::make_unique<CQV2CCMNVEHI>();
    // The inner lambda takes any number of arguments, so one recorder fits signals of different
    // signatures.
    auto record = [this](const char* name) {
        return [this, name](auto... args) {
            events.append({QString::fromLatin1(name), {QVariant(args)...}});
        };
    };
    QObject::connect(entry.get(), &CQV2CCMNVEHI::MakerSelect, record("MakerSelect"));
    QObject::connect(entry.get(), &CQV2CCMNVEHI::BShapeSelect, record("BShapeSelect"));
    QObject::connect(entry.get(), &CQV2CCMNVEHI::SikyokuSelect, record("SikyokuSelect"));
    QObject::connect(entry.get(), &CQV2CCMNVEHI::SikyokuKankuSelect, record("SikyokuKankuSelect"));
    QObject::connect(entry.get(), &CQV2CCMNVEHI::DakokuSelect, record("DakokuSelect"));
    QObject::connect(entry.get(), &CQV2CCMNVEHI::OwnerSelect, record("OwnerSelect"));
    QObject::connect(entry.get(), &CQV2CCMNVEHI::AdrExpCdSelect, record("AdrExpCdSelect"));
}

PickerTest::~PickerTest() {
    // Pickers still open are closed with their close box, as a person leaving would.
    for (const QPointer<gv::ui::Form>& form : opened_) {
        // The pointer is null once a closed picker has been deleted, and a closed one may still
        // await deletion, hence both checks.
        if (form != nullptr && form->isLoaded()) {
            form->unload(0);
        }
    }
    entry.reset();
    flushDeletes();
}

void PickerTest::flushDeletes() {
    // Objects released with deleteLater go only when this event is delivered, and no event loop
    // runs between test steps.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void PickerTest::sql(const QString& statements) {
    workstation.execute(statements);
}

void PickerTest::setLocalSetting(const QString& key, const QString& value) {
    workstation.setLocalSetting(key, value);
}

void PickerTest::key(int vk, int shift) {
    env.press(vk, shift);
}

void PickerTest::enterOn(gv::ui::Grid* grid, int row) {
    // The key goes to the control with the focus, so the grid must have it before Enter is
    // pressed.
    grid->SetFocus();
    grid->setRow(row);
    key(gv::ui::VkReturn);
}

QStringList PickerTest::listed(const gv::ui::Grid* grid, int col) {
    QStringList list;
    for (int row = 1; row < grid->Rows() && !grid->text(row, col).isEmpty(); ++row) {
        list << grid->text(row, col);
    }
    return list;
}

}  // namespace garavio::vehicle::testing
