/*
 * Builds the launcher's table of entries, each with a group, a title, a description and an action
 * that receives the launcher. Some actions call pickers on one shared vehicle library object, some
 * open small panels that collect arguments for such a call, and others open list or calculation
 * panels. Answers and events come back as lines in the launcher's report. The actions share the
 * caller context, the library's current vehicle record and a snapshot of that record's fields. The
 * snapshot must be taken before a look-up starts, because the look-up's status event reports the
 * difference from it.
 */
#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>

#include <optional>
#include <typeinfo>

#include "browser_launch.h"
#include "caller_context.h"
#include "due_date_panel.h"
#include "era_panel.h"
#include "estimate_list_panel.h"
#include "guide_launch.h"
#include "launcher_entry.h"
#include "launcher_window.h"
#include "panel_support.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/values/vb.h"
#include "print_launch.h"
#include "reminder_launch.h"
#include "tax_panel.h"
#include "tax_update_launch.h"
#include "vehicle_library/cqv2ccmnvehi.h"
#include "vehicle_library/library_context.h"
#include "vehicle_list_panel.h"
#include "vehicle_lookup_panel.h"
#include "voucher_list_panel.h"

namespace garavio::host {

namespace {

// Group names of the entries. Entries of one group use the same constant, so their group text
// cannot drift apart.
const QString kVehicleLibrary = QStringLiteral("車両の情報");
const QString kFoundation = QStringLiteral("満期日・和暦");
const QString kVehicleTaxes = QStringLiteral("車両の税金");
const QString kVoucher = QStringLiteral("整備伝票");
const QString kReminders = QStringLiteral("車検・点検のご案内");
const QString kPrints = QStringLiteral("印刷書類");
const QString kVehicleInfo = QStringLiteral("車両情報");
const QString kEstimate = QStringLiteral("見積注文");
const QString kUtilities = QStringLiteral("ユーティリティ");

// Turns one event argument into report text. Strings get quotes, so an empty one still shows as ""
// and the text 12 differs from the number 12. Booleans read True or False, and types without a
// branch of their own go through cstr.
QString shown(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool) {
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    }
    if (value.typeId() == QMetaType::QString) {
        return QLatin1Char('"') + value.toString() + QLatin1Char('"');
    }
    if (value.typeId() == QMetaType::QVariantList) {
        return shownValue(value);
    }
    return gv::vb::cstr(value);
}

// The launcher's event line: the event's name and its arguments as a caller receives them.
template <class... Args>
void report(LauncherWindow* window, const char* event, const Args&... args) {
    // The fold below runs left to right, so the arguments keep the event's order: a true and the
    // string 12 end up as (True, "12") after the event name.
    QStringList shownArgs;
    (shownArgs.append(shown(QVariant(args))), ...);
    // Both texts go into a single arg call, so a percent sign inside an argument's text is not
    // taken for a placeholder.
    window->report(QStringLiteral("%1(%2)").arg(QLatin1String(event), shownArgs.join(QStringLiteral(", "))));
}

// What the launcher hands the vehicle library, as an editor would; a person edits it.
CallerContext& callerContext() {
    // Created on first use and kept for the life of the process. Callers get a reference to this
    // one object, so a change made through it is seen by the next entry opened.
    static CallerContext context;
    return context;
}

// What an editor does with a chosen labour-point table: the vehicle record keeps its data number
// in TVehi-ETC, and the record is saved, so the next price preparation copies that table.
void keepTensuChoice(LauncherWindow& launcher, const gv::Value& dataNo) {
    // The record belongs to the library's context; with none handed over there is nothing to keep
    // the choice in.
    const auto& record = vehicle::context().vehicleRecord;
    if (!record) {
        return;
    }
    // The record in memory is changed first, and the table row follows once the database is open,
    // so the picker's library already sees the choice.
    record->SetValue(u"TVehi-ETC", dataNo);
    gv::suite::DbAccess access;
    gv::db::Connection connection;
    if (access.OpenConnection(connection) != 0) {
        launcher.report(QStringLiteral("スイートのデータベースを開けません"));
        return;
    }
    const gv::Value vehicleNo = record->GetValue(u"TVehi-No");
    // The values bind by position: first the new data number, then the vehicle number that selects
    // the row.
    connection.execute(u"UPDATE TVehiInfo SET [TVehi-ETC]=? WHERE [TVehi-No]=?", {dataNo, vehicleNo});
    launcher.report(
        QStringLiteral("車両 %1 の TVehi-ETC = \"%2\"").arg(gv::vb::cstr(vehicleNo), gv::vb::cstr(dataNo)));
}

// The vehicle record's fields (name and value text) when a look-up started, to tell what it changed.
QList<std::pair<QString, QString>>& vehicleBefore() {
    // Static because the snapshot is taken when the look-up starts but read later, in the handler
    // of its status event.
    static QList<std::pair<QString, QString>> fields;
    return fields;
}

// Copies names and value texts out of the current record, so later changes to the record do not
// alter the copy. Without a record the list is empty.
QList<std::pair<QString, QString>> vehicleFields() {
    QList<std::pair<QString, QString>> fields;
    if (const auto& record = vehicle::context().vehicleRecord) {
        QString name;
        QString value;
        // FieldAt counts from 1 and answers false past the last field, which ends the loop.
        for (long i = 1; record->FieldAt(i, name, value); ++i) {
            fields.append({name, value});
        }
    }
    return fields;
}

// Replaces the earlier snapshot. Call it directly before a look-up; otherwise changes made in
// between are reported as the look-up's own.
void rememberVehicle() {
    vehicleBefore() = vehicleFields();
}

// The report line of the vehicle record's fields that changed since the look-up started.
void reportVehicleChanges(LauncherWindow& launcher) {
    const QList<std::pair<QString, QString>> after = vehicleFields();
    const QList<std::pair<QString, QString>>& before = vehicleBefore();
    QStringList changes;
    for (qsizetype i = 0; i < after.size(); ++i) {
        // Fields are matched by position, and the name must agree as well. Where it does not, or
        // the snapshot is shorter, the old value counts as empty. After an empty snapshot, for
        // example, each field with a value is listed as changed from "".
        const QString old =
            i < before.size() && before[i].first == after[i].first ? before[i].second : QString();
        if (old != after[i].second) {
            changes << QStringLiteral("%1: \"%2\" → \"%3\"").arg(after[i].first, old, after[i].second);
        }
    }
    // The count is filled in before the list, so percent signs in field values cannot be mistaken
    // for the second placeholder.
    launcher.report(
        QStringLiteral("変更された項目 (%1): %2")
            .arg(changes.size())
            .arg(changes.isEmpty() ? QStringLiteral("なし") : changes.join(QStringLiteral(", "))));
    // The present state becomes the new baseline, so a further event reports only what changed
    // after this one.
    rememberVehicle();
}

// The launcher's instance of the vehicle library's entry class, created with the caller
// context and the launcher as the owner of its pickers, its events shown in the launcher's
// report area.
CQV2CCMNVEHI* vehicleLibrary(LauncherWindow& launcher) {
    // The object name and the type together identify the instance, so repeated calls reuse it and
    // its events are connected just once.
    if (auto* existing = launcher.findChild<CQV2CCMNVEHI*>(QStringLiteral("vehicleLibrary"))) {
        return existing;
    }
    // As a child of the launcher it is destroyed with it; callers must not delete the pointer they
    // get.
    auto* library = new CQV2CCMNVEHI(&launcher);
    // The look-up at the top finds the instance by this name. Without it each call would create
    // another library with its own connections.
    library->setObjectName(QStringLiteral("vehicleLibrary"));
    // A problem with the context is reported but does not stop the creation; the library is still
    // returned.
    if (const QString problem = callerContext().applyTo(*library); !problem.isEmpty()) {
        launcher.report(problem);
    }
    library->setOwnerForm(&launcher);
    LauncherWindow* window = &launcher;
    // The generic lambda takes whatever arguments the event carries and passes them on in order.
    // Using the launcher as context object ends the connection when it is destroyed.
    QObject::connect(library, &CQV2CCMNVEHI::MakerSelect, window,
                     [window](auto... args) { report(window, "MakerSelect", args...); });
    QObject::connect(library, &CQV2CCMNVEHI::BShapeSelect, window,
                     [window](auto... args) { report(window, "BShapeSelect", args...); });
    QObject::connect(library, &CQV2CCMNVEHI::SikyokuSelect, window,
                     [window](auto... args) { report(window, "SikyokuSelect", args...); });
    QObject::connect(library, &CQV2CCMNVEHI::SikyokuKankuSelect, window,
                     [window](auto... args) { report(window, "SikyokuKankuSelect", args...); });
    QObject::connect(library, &CQV2CCMNVEHI::DakokuSelect, window,
                     [window](auto... args) { report(window, "DakokuSelect", args...); });
    QObject::connect(library, &CQV2CCMNVEHI::OwnerSelect, window,
                     [window](auto... args) { report(window, "OwnerSelect", args...); });
    QObject::connect(library, &CQV2CCMNVEHI::AdrExpCdSelect, window,
                     [window](auto... args) { report(window, "AdrExpCdSelect", args...); });
    // Needs its own handler because the choice must also be stored. A cancelled pick, with chose
    // false, is only reported.
    QObject::connect(library, &CQV2CCMNVEHI::TensuSelect, window,
                     [window](bool chose, const gv::Value& dataNo) {
                         report(window, "TensuSelect", chose, dataNo);
                         if (chose) {
                             keepTensuChoice(*window, dataNo);
                         }
                     });
    // The status line comes first, then the fields that differ from the snapshot taken before the
    // look-up began.
    QObject::connect(library, &CQV2CCMNVEHI::SettingRuikataData, window, [window](std::int32_t status) {
        report(window, "SettingRuikataData", status);
        reportVehicleChanges(*window);
    });
    // Handled like the type-designation event: both look-ups fill the same vehicle record and
    // share one snapshot.
    QObject::connect(library, &CQV2CCMNVEHI::SettingShashuData, window, [window](std::int32_t status) {
        report(window, "SettingShashuData", status);
        reportVehicleChanges(*window);
    });
    return library;
}

// Opens a picker the way an editor would; a failure that reaches the caller is reported.
void open(LauncherWindow& launcher, const std::function<void(CQV2CCMNVEHI&)>& show) {
    // Getting the library is inside the try too, so a failure while creating it is reported like
    // one from the picker. The function returns normally after a failure, so results written by
    // the callback keep the value the caller gave them beforehand.
    try {
        show(*vehicleLibrary(launcher));
    } catch (...) {
        launcher.report(QStringLiteral("エラー: %1").arg(errorText(std::current_exception())));
    }
}

// Holds a guarded pointer instead of the reference, so a line that arrives after the launcher is
// destroyed is dropped.
Reporter reporterOf(LauncherWindow& launcher) {
    QPointer<LauncherWindow> window = &launcher;
    return [window](const QString& line) {
        if (window) {
            window->report(line);
        }
    };
}

// Panels open beside the launcher and go away when closed.
void show(const LauncherWindow& launcher, QDialog* panel) {
    // An entry opened again (a double click that lands twice, Enter held down) brings its
    // panel forward instead of stacking a second copy beside the first.
    for (QDialog* open : launcher.window()->findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) {
        // The new panel may already be a child of the same window, so it is excluded first. The
        // class alone is not enough, since several panels are plain QDialog objects; the title
        // tells those apart.
        if (open != panel && open->isVisible() && typeid(*open) == typeid(*panel) &&
            open->windowTitle() == panel->windowTitle()) {
            // The panel passed in no longer exists after this, so callers must not touch it once
            // show() returns. They connect and fill it beforehand and call show() last.
            delete panel;
            open->raise();
            open->activateWindow();
            return;
        }
    }
    // Set only on the panel that is kept; closing it destroys its fields and button handlers as
    // well.
    panel->setAttribute(Qt::WA_DeleteOnClose);
    launcher.placeBeside(panel);
    panel->show();
}

// The block number a caller hands the block-number editor, typed by the person.
void editBlockNumber(LauncherWindow& launcher) {
    auto* panel = new QDialog(launcher.window());
    panel->setWindowTitle(QStringLiteral("番地編集の呼び出し"));
    QFormLayout* section = addSection(twoColumns(panel).left, QStringLiteral("番地編集"));
    auto* banchi = addField(section, QStringLiteral("渡す番地"), QStringLiteral("3\\001 5\\003"),
                            QStringLiteral("banchi"));
    QPointer<LauncherWindow> window = &launcher;
    onPress(addAnswerRow(section, QStringLiteral("開く"), QStringLiteral("showAdrExpCD")),
            reporterOf(launcher), [window, banchi] {
                // Starts as false so that a missing launcher or a picker that failed inside open()
                // answers False.
                bool answer = false;
                if (window) {
                    // Capturing by reference is sound because open() runs the callback before it
                    // returns.
                    open(*window,
                         [&](CQV2CCMNVEHI& library) { answer = library.ShowAdrExpCD(banchi->text()); });
                }
                return answer ? QStringLiteral("True") : QStringLiteral("False");
            });
    show(launcher, panel);
}

// The vehicle record of a vehicle number typed by the person, read from the suite database.
std::shared_ptr<gv::suite::clsCCOL> loadRecord(gv::db::Connection& connection, const QString& sql,
                                               const QString& number) {
    // The statement must have one parameter mark, which takes the typed number. Text that is not a
    // number converts to 0. The same helper also reads the billing customer.
    gv::db::Recordset rs;
    rs.open(sql, connection, {number.trimmed().toDouble()});
    // Shared ownership lets the library keep the record after the handler that loaded it has
    // finished.
    auto record = std::make_shared<gv::suite::clsCCOL>();
    record->LoadRecord(rs);
    return record;
}

// The labour-point picker opened for a vehicle as an editor opens it; the choice is kept in
// the vehicle record.
void pickLabourPointTable(LauncherWindow& launcher) {
    auto* panel = new QDialog(launcher.window());
    panel->setWindowTitle(QStringLiteral("点数表選択の呼び出し"));
    QFormLayout* section = addSection(twoColumns(panel).left, QStringLiteral("点数表選択"));
    auto* vehicleNo =
        addField(section, QStringLiteral("車両番号"), QStringLiteral("1"), QStringLiteral("vehicleNo"));
    QPointer<LauncherWindow> window = &launcher;
    onPress(
        addAnswerRow(section, QStringLiteral("開く"), QStringLiteral("showTensu")), reporterOf(launcher),
        [window, vehicleNo]() -> QString {
            // The launcher may be gone when the button is pressed; the answer is then an empty
            // text.
            if (!window) {
                return {};
            }
            gv::suite::DbAccess access;
            gv::db::Connection connection;
            if (access.OpenConnection(connection) != 0) {
                return QStringLiteral("スイートのデータベースを開けません");
            }
            CQV2CCMNVEHI* library = vehicleLibrary(*window);
            // The vehicle has to be handed over before ShowTensu, since the picker opens for it
            // and keepTensuChoice later writes the choice to the context's vehicle record.
            library->setVehiInfo(loadRecord(
                connection, QStringLiteral("SELECT * FROM TVehiInfo WHERE [TVehi-No]=?"), vehicleNo->text()));
            // The record is already loaded and keepTensuChoice opens a connection of its own, so
            // this one need not stay open during the pick.
            connection.close();
            bool answer = false;
            open(*window, [&](CQV2CCMNVEHI& l) { answer = l.ShowTensu(); });
            return answer ? QStringLiteral("True") : QStringLiteral("False");
        });
    show(launcher, panel);
}

// The price preparation an editor runs for the vehicle and billing customer of a voucher: the
// answer, the workstation's work rows and the price views it made.
void preparePrices(LauncherWindow& launcher) {
    auto* panel = new QDialog(launcher.window());
    panel->setWindowTitle(QStringLiteral("価格データ作成の呼び出し"));
    QFormLayout* section = addSection(twoColumns(panel).left, QStringLiteral("価格データ作成"));
    auto* vehicleNo =
        addField(section, QStringLiteral("車両番号"), QStringLiteral("1"), QStringLiteral("vehicleNo"));
    auto* customerNo =
        addField(section, QStringLiteral("請求先番号"), QStringLiteral("1001"), QStringLiteral("customerNo"));
    QPointer<LauncherWindow> window = &launcher;
    onPress(addAnswerRow(section, QStringLiteral("作成"), QStringLiteral("setOptionData")),
            reporterOf(launcher), [window, vehicleNo, customerNo]() -> QString {
                if (!window) {
                    return {};
                }
                gv::suite::DbAccess access;
                gv::db::Connection connection;
                if (access.OpenConnection(connection) != 0) {
                    return QStringLiteral("スイートのデータベースを開けません");
                }
                // Both records come over the same connection; only the statement and the typed
                // number differ.
                auto load = [&](const QString& sql, const QString& number) {
                    return loadRecord(connection, sql, number);
                };
                CQV2CCMNVEHI* library = vehicleLibrary(*window);
                library->setVehiInfo(
                    load(QStringLiteral("SELECT * FROM TVehiInfo WHERE [TVehi-No]=?"), vehicleNo->text()));
                // Vehicle and billing customer must both be set before SetOptionData, because the
                // prices are prepared for that pair.
                library->setSeikyuInfo(
                    load(QStringLiteral("SELECT * FROM TUserInfo WHERE [TUser-No]=?"), customerNo->text()));
                const bool answer = library->SetOptionData(QStringLiteral(";pwd="));
                // Branch, computer and operator are taken from the library's context, so the
                // counts below look at the rows of this workstation and not at those of others.
                const vehicle::LibraryContext& c = vehicle::context();
                // The order must match the marks in both counting statements: branch, then MID,
                // then ID.
                const gv::db::Parameters key{c.branchCode, c.computerName, c.operatorId};
                // A COUNT statement without grouping yields exactly one row, so its first column
                // can be read without testing for an empty result.
                auto countRows = [&](const QString& sql) {
                    gv::db::Recordset rs;
                    rs.open(sql, connection, key);
                    return rs.value(0).toInt();
                };
                const int labour =
                    countRows(QStringLiteral("SELECT COUNT(*) FROM TJPriceWork WHERE [TJPrice-BranchCD]=? "
                                             "AND [TJPrice-MID]=? AND [TJPrice-ID]=?"));
                const int parts =
                    countRows(QStringLiteral("SELECT COUNT(*) FROM TPPriceWork WHERE [TPWork-BranchCD]=? AND "
                                             "[TPWork-MID]=? AND [TPWork-ID]=?"));
                QStringList views;
                // Base names only; the name in the database also depends on branch, computer and
                // operator, so each is built before the test.
                for (const char* base :
                     {"VJNameNo2Count", "VJPriceNo3Count", "VJPrice", "VJNamePriceSum", "VJNamePriceDet",
                      "VSetNamePrice", "VPPrice", "VPNamePriceDet", "VPNameNo2Count", "VPNamePriceSum"}) {
                    if (connection.hasTable(gv::suite::DbAccess::WorkstationViewName(
                            QString::fromLatin1(base), c.branchCode, c.computerName, c.operatorId))) {
                        // Only views that exist are listed, under their base names, which shows at
                        // once which ones the preparation did not leave behind.
                        views << QString::fromLatin1(base);
                    }
                }
                // The workstation's key is printed once in the parentheses instead of with each
                // view: branch 1, computer PC1 and operator 2 read as 1_PC1_2.
                return QStringLiteral("%1  作業行: 点数表 %2 / 純正部品 %3  ビュー(%4): %5")
                    .arg(answer ? QStringLiteral("True") : QStringLiteral("False"))
                    .arg(labour)
                    .arg(parts)
                    .arg(QStringLiteral("%1_%2_%3").arg(c.branchCode).arg(c.computerName).arg(c.operatorId),
                         views.join(u' '));
            });
    show(launcher, panel);
}

// The type-designation look-up of the vehicle handed over, with the two numbers a caller may add
// (an empty field is an argument left out).
void lookUpTypeDesignation(LauncherWindow& launcher) {
    auto* panel = new QDialog(launcher.window());
    panel->setWindowTitle(QStringLiteral("型式類別の検索の呼び出し"));
    QFormLayout* section = addSection(twoColumns(panel).left, QStringLiteral("型式類別の検索"));
    auto* rui1 = addField(section, QStringLiteral("型式指定番号"), QString(), QStringLiteral("lngRui1"));
    auto* rui2 = addField(section, QStringLiteral("類別区分番号"), QString(), QStringLiteral("lngRui2"));
    QPointer<LauncherWindow> window = &launcher;
    onPress(addAnswerRow(section, QStringLiteral("検索"), QStringLiteral("getRuikataData")),
            reporterOf(launcher), [window, rui1, rui2]() -> QString {
                if (!window) {
                    return {};
                }
                // Keeps a missing argument apart from a typed 0: an empty field gives no value,
                // anything else is converted by fieldValue.
                auto argument = [](const QLineEdit* field) -> std::optional<gv::Value> {
                    if (field->text().isEmpty()) {
                        return std::nullopt;
                    }
                    return fieldValue(field);
                };
                // Stays without a value if the look-up throws, so the answer is then empty and
                // cannot be confused with a returned status.
                std::optional<std::int32_t> status;
                open(*window, [&](CQV2CCMNVEHI& library) {
                    // Taken right before the call, because the status event compares the record
                    // with this snapshot and may arrive while the call is still running.
                    rememberVehicle();
                    status = library.GetRuikataData(argument(rui1), argument(rui2));
                });
                return status ? QString::number(*status) : QString();
            });
    show(launcher, panel);
}

void editCallerContext(LauncherWindow& launcher) {
    // Accepting the dialog is what triggers the handler below; a cancelled dialog leaves the
    // library's settings as they were.
    auto* dialog = new CallerContextDialog(callerContext(), launcher.window());
    QPointer<LauncherWindow> window = &launcher;
    QObject::connect(dialog, &QDialog::accepted, &launcher, [window] {
        if (!window) {
            return;
        }
        const CallerContext& context = callerContext();
        // A library that already exists has the values applied at its creation or at the last
        // accept, so changed ones must be applied again here. If none exists yet, this call
        // creates it first.
        const QString problem = context.applyTo(*vehicleLibrary(*window));
        window->report(
            QStringLiteral("呼び出し元: BCODE=%1 ID=%2 ComputerName=\"%3\" TitleName=\"%4\"/\"%5\"/\"%6\" "
                           "SystemSelect=\"%7\" VehiInfo=%8 SeikyuInfo=%9")
                .arg(context.bcode)
                .arg(context.id)
                .arg(context.computerName, context.titleName1, context.titleName2, context.titleName3,
                     context.systemSelect)
                .arg(context.vehicleNo)
                .arg(context.customerNo));
        // Reported after the context line, so the values that caused the problem stand directly
        // above it.
        if (!problem.isEmpty()) {
            window->report(problem);
        }
    });
    show(launcher, dialog);
}

}  // namespace

// The actions capture nothing: the launcher comes in as an argument and the caller context is read
// when an entry is opened. The table can therefore be built at any time, and a changed context
// takes effect at the next opening.
std::vector<LauncherEntry> launcherEntries() {
    return {
        {kVehicleLibrary, QStringLiteral("メーカー／車種名選択"),
         QStringLiteral("メーカーと車種名を一覧から選ぶ"),
         [](LauncherWindow& launcher) {
             // The return value is not used; the person's choice shows up as the event line
             // connected in vehicleLibrary().
             open(launcher, [](CQV2CCMNVEHI& library) { library.ShowMaker(); });
         }},
        {kVehicleLibrary, QStringLiteral("車体形状選択"), QStringLiteral("車体の形状を一覧から選ぶ"),
         [](LauncherWindow& launcher) {
             open(launcher, [](CQV2CCMNVEHI& library) { library.ShowBShape(); });
         }},
        {kVehicleLibrary, QStringLiteral("運輸支局名選択"), QStringLiteral("管区と運輸支局を選ぶ"),
         [](LauncherWindow& launcher) {
             open(launcher, [](CQV2CCMNVEHI& library) { library.ShowSikyoku(); });
         }},
        {kVehicleLibrary, QStringLiteral("職権打刻番号入力"),
         QStringLiteral("打刻した運輸支局を選び、打刻番号を入れる"),
         [](LauncherWindow& launcher) {
             open(launcher, [](CQV2CCMNVEHI& library) { library.ShowDakoku(); });
         }},
        {kVehicleLibrary, QStringLiteral("所有者コード選択"),
         QStringLiteral("所有者を名前の一部で探して選ぶ"),
         [](LauncherWindow& launcher) {
             open(launcher, [](CQV2CCMNVEHI& library) { library.ShowOwnerCD(); });
         }},
        {kVehicleLibrary, QStringLiteral("番地編集"), QStringLiteral("番地を住所表現コードで編集する"),
         editBlockNumber},
        {kVehicleLibrary, QStringLiteral("点数表選択"),
         QStringLiteral("車両の点数表をメーカー・車種・型式・原動機で選び、車両に記録する"),
         pickLabourPointTable},
        {kVehicleLibrary, QStringLiteral("価格データ作成"),
         QStringLiteral("車両の点数表と純正部品の価格を、この端末の作業用の価格データに写す"), preparePrices},
        {kVehicleLibrary, QStringLiteral("型式類別の検索"),
         QStringLiteral("型式指定・類別区分番号から車両の諸元を埋める（候補が複数なら選ぶ）"),
         lookUpTypeDesignation},
        {kVehicleLibrary, QStringLiteral("車種選択"),
         QStringLiteral("メーカー・車種・型式から型式指定・類別区分番号を選び、諸元を埋める"),
         [](LauncherWindow& launcher) {
             open(launcher, [](CQV2CCMNVEHI& library) {
                 // ShowShashu fills the vehicle record as the type-designation look-up does, so it
                 // needs a fresh snapshot for the same change report.
                 rememberVehicle();
                 library.ShowShashu();
             });
         }},
        {kVehicleLibrary, QStringLiteral("呼び出し元の設定"),
         QStringLiteral("各画面に渡す支店・担当者・端末・タイトル・車両・請求先を変える"), editCallerContext},
        {kVehicleLibrary, QStringLiteral("保険料・費用・重量税・番地の参照"),
         QStringLiteral("自賠責保険料・諸費用・重量税・番地・所有者コードを調べる"),
         [](LauncherWindow& launcher) {
             // The panel gets the shared library instance, so its look-ups run with the context
             // applied there and its events appear in the same report.
             show(launcher,
                  new VehicleLookupPanel(vehicleLibrary(launcher), reporterOf(launcher), launcher.window()));
         }},
        {kFoundation, QStringLiteral("車検・点検満期の計算"),
         QStringLiteral("次回の車検満期日・点検日と、重量税の特例を求める"),
         [](LauncherWindow& launcher) {
             show(launcher, new DueDatePanel(reporterOf(launcher), launcher.window()));
         }},
        {kFoundation, QStringLiteral("和暦・端数処理"), QStringLiteral("日付と和暦の変換、金額の端数処理"),
         [](LauncherWindow& launcher) {
             show(launcher, new EraPanel(reporterOf(launcher), launcher.window()));
         }},
        {kVehicleTaxes, QStringLiteral("型式の属性・自動車税・取得税"),
         QStringLiteral("型式から分かる属性、自動車税（月割）、取得税を求める"),
         [](LauncherWindow& launcher) {
             show(launcher, new TaxPanel(reporterOf(launcher), launcher.window()));
         }},
        {kVoucher, QStringLiteral("伝票一覧"),
         QStringLiteral("整備伝票を新しく作る・訂正する・参照する・赤伝を切る"),
         [](LauncherWindow& launcher) {
             // Read at the moment of opening, so the list starts with the values last accepted in
             // the context dialog.
             const CallerContext& c = callerContext();
             VoucherListPanel::Context context{c.id, c.bcode, c.tcode, c.titleName1, c.titleName3};
             show(launcher,
                  new VoucherListPanel(&launcher, context, reporterOf(launcher), launcher.window()));
         }},
        {kReminders, QStringLiteral("車検・定期点検案内"),
         QStringLiteral("車検・定期点検が近い車両を抽出し、案内の一覧を作る"),
         [](LauncherWindow& launcher) { openReminders(launcher, callerContext()); }},
        {kPrints, QStringLiteral("諸費用計算書・納付書"),
         QStringLiteral(
             "車両の検査諸費用（税・保険料・手数料）の計算書などを、車両・店舗を選んで開き印刷する"),
         [](LauncherWindow& launcher) {
             show(launcher, makePrintLaunchPanel(launcher, callerContext(), reporterOf(launcher)));
         }},
        {kPrints, QStringLiteral("車検ガイド"),
         QStringLiteral("伝票の車検予約から車検ガイド（概算見積）と整備保証書を開き、版を選んで印刷する"),
         [](LauncherWindow& launcher) {
             // This panel is a plain QDialog, so show() recognises an open copy by its window
             // title; a title shared with another plain panel would make the two block each other.
             show(launcher, makeGuideLaunchPanel(launcher, callerContext(), reporterOf(launcher)));
         }},
        {kVehicleInfo, QStringLiteral("車両一覧"),
         QStringLiteral("車両を一覧から開く（新規・開く・参照・制限）"),
         [](LauncherWindow& launcher) {
             const CallerContext& c = callerContext();
             VehicleListPanel::Context context{c.id, c.bcode, c.tcode, c.titleName1, c.titleName3};
             show(launcher,
                  new VehicleListPanel(&launcher, context, reporterOf(launcher), launcher.window()));
         }},
        {kEstimate, QStringLiteral("見積注文一覧"),
         QStringLiteral("車両販売の見積・注文を一覧から開く（開く・参照・新規・同一顧客で新規・複写）"),
         [](LauncherWindow& launcher) {
             const CallerContext& c = callerContext();
             // Filled by position: operator, branch and store are all 32-bit integers, so swapping
             // two of them would still compile and hand over the wrong ones. The values are
             // copies, and an open list does not follow later changes.
             EstimateListPanel::Context context{c.id, c.bcode, c.tcode, c.titleName1, c.titleName3};
             // The launcher itself is the owner handed to the panel, while its window is the
             // parent widget; show() searches that window's direct children for a copy already
             // open.
             show(launcher,
                  new EstimateListPanel(&launcher, context, reporterOf(launcher), launcher.window()));
         }},
        {kUtilities, QStringLiteral("ブラウザ"),
         QStringLiteral("スズキ販売店サイトなどを開く（簡単作成がここで開いた見積を取り込む）"),
         [](LauncherWindow& launcher) { openDealerBrowser(launcher); }},
        {kUtilities, QStringLiteral("重量税特例更新"),
         QStringLiteral("全車両の排ガス・ハイブリッド・燃費基準を型式と特例表から付け直す（別のプログラム）"),
         [](LauncherWindow& launcher) { startTaxUpdate(launcher); }},
    };
}

}  // namespace garavio::host
