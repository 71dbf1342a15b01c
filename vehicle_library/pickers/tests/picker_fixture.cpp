#include "vehicle_library/pickers/tests/picker_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include "platform/settings/install_root.h"
#include "platform/settings/profile.h"
#include "platform/suite/db_access.h"
#include "platform/ui/form.h"
#include "schema/suite_schema.h"
#include "vehicle_library/library_context.h"
#include "vehicle_library/pickers/picker_module.h"

namespace garavio::vehicle::testing {

PickerTest::PickerTest() {
    env.setScreen({0, 0, gv::ui::toTwips(1920), gv::ui::toTwips(1080)});
    gv::InstallRoot::ensureCreated();
    gv::suite::DbAccess dbAccess;
    QFile::remove(dbAccess.SettingsFilePath());
    const QString path = dbAccess.DataBasePath();
    QFile::remove(path);
    db_.open(path, {.create = true});
    gv::schema::createSuiteTables(
        db_, {QStringLiteral("TMaker"), QStringLiteral("TPetName"), QStringLiteral("TBodyShape"),
              QStringLiteral("TKankuInfo"), QStringLiteral("TRikuInfo"), QStringLiteral("TTenpoInfo"),
              QStringLiteral("TSelfInfo"), QStringLiteral("QVSysOption"), QStringLiteral("ejbDakoku"),
              QStringLiteral("AdrExpCode")});

    context() = LibraryContext{};
    gblnCmdBusy = false;
    entry = std::make_unique<CQV2CCMNVEHI>();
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
        if (form != nullptr && form->isLoaded()) {
            form->unload(0);
        }
    }
    entry.reset();
    flushDeletes();
    db_.close();
}

void PickerTest::flushDeletes() {
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void PickerTest::sql(const QString& statements) {
    db_.executeNative(statements);
}

void PickerTest::setLocalSetting(const QString& key, const QString& value) {
    gv::profile::WritePrivateProfileString(u"LocalSetting", key, value,
                                           gv::suite::DbAccess().SettingsFilePath());
}

void PickerTest::key(int vk, int shift) {
    env.press(vk, shift);
}

}  // namespace garavio::vehicle::testing
