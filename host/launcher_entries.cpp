#include <QStringList>
#include <QSysInfo>

#include <exception>

#include "launcher_entry.h"
#include "launcher_window.h"
#include "platform/values/vb.h"
#include "vehicle_library/cqv2ccmnvehi.h"

namespace garavio::host {

namespace {

const QString kVehicleLibrary = QStringLiteral("車両ライブラリ (QV2CCMNVEHI)");

QString shown(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool) {
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    }
    if (value.typeId() == QMetaType::QString) {
        return QLatin1Char('"') + value.toString() + QLatin1Char('"');
    }
    return gv::vb::cstr(value);
}

// The launcher's event line: the event's name and its arguments as a caller receives them.
template <class... Args>
void report(LauncherWindow* window, const char* event, const Args&... args) {
    QStringList shownArgs;
    (shownArgs.append(shown(QVariant(args))), ...);
    window->report(QStringLiteral("%1(%2)").arg(QLatin1String(event), shownArgs.join(QStringLiteral(", "))));
}

// The launcher's instance of the vehicle library's entry class, created with the context a
// suite editor hands it, its events shown in the launcher's report area.
CQV2CCMNVEHI* vehicleLibrary(QWidget* owner) {
    auto* window = qobject_cast<LauncherWindow*>(owner);
    if (auto* existing = owner->findChild<CQV2CCMNVEHI*>(QStringLiteral("vehicleLibrary"))) {
        return existing;
    }
    auto* library = new CQV2CCMNVEHI(owner);
    library->setObjectName(QStringLiteral("vehicleLibrary"));
    library->setBCODE(0);
    library->setID(1);
    library->setComputerName(QSysInfo::machineHostName());
    library->setTitleName1(QStringLiteral("Garavio "));
    library->setTitleName2(QString());
    library->setTitleName3(QStringLiteral("ランチャー"));
    if (window != nullptr) {
        QObject::connect(library, &CQV2CCMNVEHI::MakerSelect, window,
                         [window](auto... args) { report(window, "MakerSelect", args...); });
        QObject::connect(library, &CQV2CCMNVEHI::BShapeSelect, window,
                         [window](auto... args) { report(window, "BShapeSelect", args...); });
        QObject::connect(library, &CQV2CCMNVEHI::SikyokuSelect, window,
                         [window](auto... args) { report(window, "SikyokuSelect", args...); });
        QObject::connect(library, &CQV2CCMNVEHI::SikyokuKankuSelect, window,
                         [window](auto... args) { report(window, "SikyokuKankuSelect", args...); });
    }
    return library;
}

// Opens a picker the way an editor would; a failure that reaches the caller is reported.
void open(QWidget* owner, const std::function<void(CQV2CCMNVEHI&)>& show) {
    try {
        show(*vehicleLibrary(owner));
    } catch (const std::exception& e) {
        if (auto* window = qobject_cast<LauncherWindow*>(owner)) {
            window->report(QStringLiteral("エラー: %1").arg(QString::fromUtf8(e.what())));
        }
    }
}

}  // namespace

std::vector<LauncherEntry> launcherEntries() {
    return {
        {kVehicleLibrary, QStringLiteral("メーカー／車種名選択"),
         QStringLiteral("ShowMaker: メーカーと車種名を選び MakerSelect を返す"),
         [](QWidget* owner) { open(owner, [](CQV2CCMNVEHI& library) { library.ShowMaker(); }); }},
        {kVehicleLibrary, QStringLiteral("車体形状選択"),
         QStringLiteral("ShowBShape: 車体の形状を選び BShapeSelect を返す"),
         [](QWidget* owner) { open(owner, [](CQV2CCMNVEHI& library) { library.ShowBShape(); }); }},
        {kVehicleLibrary, QStringLiteral("運輸支局名選択"),
         QStringLiteral("ShowSikyoku: 管区と運輸支局を選び SikyokuSelect と SikyokuKankuSelect を返す"),
         [](QWidget* owner) { open(owner, [](CQV2CCMNVEHI& library) { library.ShowSikyoku(); }); }},
    };
}

}  // namespace garavio::host
