/*
 * Opens a print document from the launcher, either through a panel or from a filled-in launch
 * request. The panel offers the registered print libraries, and its button turns the fields into a
 * request and passes it with a copy of the caller context to the opening routine. That routine
 * reads the records on a connection of its own, creates the library's entry object, hands
 * everything over and only then shows the form. Failures it foresees go to the launcher's report
 * and come back as false, while bad input is raised as an InputError for the button's handler to
 * show.
 */
#include "print_launch.h"

#include "caller_context.h"
#include "database_notice.h"
#include "launcher_window.h"
#include "outside/entry_registry.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/values/vb.h"
#include "prints/template/print_entry.h"
#include "prints/template/print_records.h"

#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QPointer>

#include <memory>

namespace garavio::host {

namespace {

constexpr double kSampleVehicle = 1;

// A field that must hold a whole number.
double wholeNumber(const QLineEdit* field, const QString& label) {
    // An empty field gives Empty and "12.5" a Double, so both are refused below; 0 and negative
    // whole numbers pass, and the caller decides what they mean.
    const gv::Value value = fieldValue(field);
    const auto kind = gv::vb::kindOf(value);
    if (kind != gv::vb::Kind::Long && kind != gv::vb::Kind::Integer) {
        throw InputError(QStringLiteral("%1は整数で入力してください").arg(label));
    }
    return gv::vb::cdbl(value);
}

}  // namespace

QList<PrintDocumentEntry> printDocuments() {
    // Print numbers must differ between entries: the panel uses them as item codes and finds the
    // library and the sample vehicle by them.
    const QList<PrintDocumentEntry> all{
        {QStringLiteral("QV2XD681001"), QStringLiteral("諸費用計算書"), 681001, kSampleVehicle},
        // The sample vehicle in the 13-year band, and the sample light vehicle.
        {QStringLiteral("QV2XD601003"), QStringLiteral("自動車重量税納付書"), 601003, 121},
        {QStringLiteral("QV2XD621001"), QStringLiteral("【軽】自動車重量税納付書"), 621001, 126},
    };
    QList<PrintDocumentEntry> present;
    for (const PrintDocumentEntry& entry : all) {
        if (gv::outside::isEntryClassRegistered(entry.library)) {
            present.append(entry);
        }
    }
    return present;
}

bool openPrintDocument(LauncherWindow& launcher, const CallerContext& context, const PrintLaunch& launch) {
    gv::suite::DbAccess access;
    gv::db::Connection connection;
    if (access.OpenConnection(connection) != 0) {
        // The specific reason is preferred; the general line covers an open that failed without
        // one being known.
        const QString problem = suiteDatabaseProblem();
        launcher.report(problem.isEmpty() ? QStringLiteral("スイートのデータベースを開けません") : problem);
        return false;
    }
    // The first positive number wins: with 0 typed and 57 in the context the vehicle is 57, and
    // with 0 in both it is the sample vehicle, 1.
    const double vehicleNo = launch.vehicleNo > 0
                                 ? launch.vehicleNo
                                 : (context.vehicleNo > 0 ? context.vehicleNo : kSampleVehicle);
    prints::PrintRecords records;
    if (const QString missing =
            prints::readPrintRecords(connection, vehicleNo, 0, context.bcode, launch.store, records);
        !missing.isEmpty()) {
        launcher.report(missing);
        return false;
    }
    const bool storeChosen = launch.store > 0;

    std::unique_ptr<prints::PrintEntry> created;
    try {
        created = gv::outside::createEntryObject<prints::PrintEntry>(launch.library);
    } catch (const gv::RunTimeError& error) {
        launcher.report(error.description());
        return false;
    }
    // From here the launcher owns the entry as its QObject parent, so an entry whose form is still
    // open goes at the latest with the launcher.
    prints::PrintEntry* entry = created.release();
    entry->setParent(&launcher);
    entry->setCCOLVH(records.vehicle);
    entry->setCCOLSU(records.customer);
    entry->setCCOLZU(records.billing);
    entry->setCCOLSL(records.ownCompany);
    entry->setPrintID(launch.printId);
    entry->setID(context.id);
    entry->setTCODE(storeChosen ? launch.store : 0);
    entry->setBCODE(context.bcode);
    entry->setTitleName1(context.titleName1);
    entry->setTitleName3(context.titleName3);
    entry->setCCOLTM(records.store);
    LauncherWindow* window = &launcher;
    // Connected before ShowForm so that no signal sent while the form opens is missed. The entry
    // is still emitting when this runs, hence deleteLater and not delete; with the window as
    // context object, the connection ends when the launcher is destroyed.
    QObject::connect(entry, &prints::PrintEntry::TerminateForm, window, [window, entry](std::int32_t next) {
        window->report(QStringLiteral("TerminateForm(%1)").arg(next));
        entry->deleteLater();
    });
    if (!entry->ShowForm()) {
        launcher.report(QStringLiteral("ShowForm: False（得意先・請求先・車両のいずれかがありません）"));
        entry->deleteLater();
        return false;
    }
    return true;
}

QDialog* makePrintLaunchPanel(LauncherWindow& launcher, const CallerContext& context, Reporter report) {
    auto* panel = new QDialog(launcher.window());
    panel->setWindowTitle(QStringLiteral("印刷書類の呼び出し"));
    QFormLayout* section = addSection(twoColumns(panel).left, QStringLiteral("印刷書類"));
    CodeList documents;
    QList<PrintDocumentEntry> entries = printDocuments();
    for (const PrintDocumentEntry& entry : entries) {
        documents.append({entry.printId, entry.document});
    }
    auto* document =
        addChoice(section, QStringLiteral("書類"), documents, 681001, QStringLiteral("document"));
    auto* vehicle = addField(section, QStringLiteral("車両番号"),
                             QString::number(context.vehicleNo > 0 ? context.vehicleNo : kSampleVehicle),
                             QStringLiteral("vehicleNo"));
    // Code 0 is the item for no store; openPrintDocument takes only codes above 0 as a chosen
    // store.
    CodeList stores{{0, QStringLiteral("なし（自社が発行）")}};
    // When the database cannot be read this adds nothing, and the list still offers the item for
    // no store.
    stores.append(codeList(QStringLiteral("SELECT TCODE, TNAME FROM TTenpoInfo WHERE BranchCD=%1 AND Youto=0 "
                                          "AND [TTen-DlDate]=0 ORDER BY TCODE")
                               .arg(context.bcode)));
    auto* store = addChoice(section, QStringLiteral("店舗"), stores, 0, QStringLiteral("store"));
    auto* printId =
        addField(section, QStringLiteral("印刷番号"), QString::number(681001), QStringLiteral("printId"));
    // Another document brings its own print number and, when the caller names no vehicle, its
    // sample vehicle; a vehicle number the person typed stays.
    const bool vehicleHanded = context.vehicleNo > 0;
    // The last number the panel itself put in the field, shared with the handler so that it lasts
    // from one change to the next. Choosing 601003 turns an untouched "1" into "121"; if 50 is
    // then typed, choosing 621001 leaves 50, because it differs from the "121" offered.
    auto offered = std::make_shared<QString>(vehicle->text());
    QObject::connect(document, &QComboBox::currentIndexChanged, printId,
                     [document, printId, vehicle, entries, vehicleHanded, offered] {
                         const int chosen = document->currentData().toInt();
                         printId->setText(QString::number(chosen));
                         if (vehicleHanded || vehicle->text() != *offered) {
                             return;
                         }
                         for (const PrintDocumentEntry& entry : entries) {
                             if (entry.printId == chosen) {
                                 *offered = QString::number(entry.sampleVehicle);
                                 vehicle->setText(*offered);
                             }
                         }
                     });
    // The button may be pressed long after this function returns, so the handler holds a pointer
    // that turns null with the launcher, and its own copy of the context.
    QPointer<LauncherWindow> window = &launcher;
    const CallerContext handed = context;
    onPress(addAnswerRow(section, QStringLiteral("開く"), QStringLiteral("open")), report,
            [window, handed, entries, document, vehicle, store, printId] {
                PrintLaunch launch;
                // Raises InputError when no print library is registered, as the list is then
                // empty.
                const std::int32_t chosen = chosenCode(document);
                for (const PrintDocumentEntry& entry : entries) {
                    if (entry.printId == chosen) {
                        launch.library = entry.library;
                    }
                }
                // Each field is checked before anything is opened, so an InputError leaves no
                // connection or entry behind.
                launch.vehicleNo = wholeNumber(vehicle, QStringLiteral("車両番号"));
                launch.store = chosenCode(store);
                // The typed number may differ from the document's own: the library follows the
                // document chosen, the print number follows this field. wholeNumber has refused
                // fractions, so the cast cuts none off.
                launch.printId = std::int32_t(wholeNumber(printId, QStringLiteral("印刷番号")));
                const bool shown = window != nullptr && openPrintDocument(*window, handed, launch);
                return QStringLiteral("ShowForm: %1")
                    .arg(shown ? QStringLiteral("True") : QStringLiteral("False"));
            });
    return panel;
}

}  // namespace garavio::host
