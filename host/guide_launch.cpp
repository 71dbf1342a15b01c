/*
 * Opens the inspection guide for one voucher from the launcher. The panel turns the chosen edition
 * and the typed number into a GuideLaunch. openInspectionGuide reads the voucher, follows its
 * numbers to the customer and the vehicle, creates the entry object by library name and hands it
 * everything before ShowForm. A failed step is reported in the launcher and answered with false.
 * Writing the sample settings files is separate and shares no state with the launch.
 */
#include "guide_launch.h"

#include "caller_context.h"
#include "database_notice.h"
#include "launcher_window.h"
#include "outside/entry_registry.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/settings/install_root.h"
#include "platform/settings/private_file.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/suite/record.h"
#include "platform/values/vb.h"
#include "prints/guide/guide_entry.h"
#include "prints/template/print_records.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QLineEdit>
#include <QPointer>

namespace garavio::host {

namespace {

using garavio::prints::numberOf;
using garavio::prints::readRecord;
using gv::suite::Record;

// Pairs the library name handed to createEntryObject with the name the person sees in the choice.
struct Edition {
    QString library;
    QString name;
};
// The panel numbers these by position plus one, so their order decides which library a chosen code
// opens.
const QList<Edition> kEditions{{QStringLiteral("QV2XD502005"), QStringLiteral("Fenmor車検")},
                               {QStringLiteral("QV2XD502003"), QStringLiteral("Sunvale車検")}};

}  // namespace

bool openInspectionGuide(LauncherWindow& launcher, const CallerContext& context, const GuideLaunch& launch) {
    gv::suite::DbAccess access;
    gv::db::Connection connection;
    if (access.OpenConnection(connection) != 0) {
        // The specific problem text is preferred; the general sentence stands in only when there
        // is none.
        const QString problem = suiteDatabaseProblem();
        launcher.report(problem.isEmpty() ? QStringLiteral("スイートのデータベースを開けません") : problem);
        return false;
    }
    // Read before the other records because the customer and vehicle queries take their keys from
    // it.
    Record voucher = readRecord(
        connection, QStringLiteral("SELECT * FROM TDenBaseInfo WHERE [TDenBase-No]=?"), {launch.voucherNo});
    // Without a voucher there are no numbers to follow, so the launch stops before an entry object
    // exists.
    if (voucher == nullptr) {
        launcher.report(QStringLiteral("伝票 %1 はありません").arg(launch.voucherNo));
        return false;
    }
    Record customer = readRecord(connection, QStringLiteral("SELECT * FROM TUserInfo WHERE [TUser-No]=?"),
                                 {numberOf(voucher, QStringLiteral("TDenBase-TokuNo"))});
    Record vehicle = readRecord(connection, QStringLiteral("SELECT * FROM TVehiInfo WHERE [TVehi-No]=?"),
                                {numberOf(voucher, QStringLiteral("TDenBase-VehiNo"))});
    // A store is keyed by branch and store code together. A store code of 0 or less skips the
    // query and hands over a null record.
    Record store =
        context.tcode > 0
            ? readRecord(connection, QStringLiteral("SELECT * FROM TTenpoInfo WHERE BranchCD=? AND TCODE=?"),
                         {context.bcode, context.tcode})
            : nullptr;

    // Declared outside the try so the object outlives it; only gv::RunTimeError is turned into a
    // report here.
    std::unique_ptr<prints::GuideEntry> created;
    try {
        created = gv::outside::createEntryObject<prints::GuideEntry>(launch.library);
    } catch (const gv::RunTimeError& error) {
        launcher.report(error.description());
        return false;
    }
    // Ownership passes from the unique_ptr to Qt: the launcher becomes the parent on the next
    // line, so the entry is destroyed with it at the latest.
    prints::GuideEntry* entry = created.release();
    entry->setParent(&launcher);
    entry->setOwnerForm(&launcher);
    entry->setID(context.id);
    entry->setTCODE(context.tcode);
    entry->setBCODE(context.bcode);
    entry->setCCOLVH(vehicle);
    entry->setCCOLSU(customer);
    entry->setCCOLDEN(voucher);
    entry->setCCOLTM(store);
    entry->setTitleName1(context.titleName1);
    entry->setTitleName3(context.titleName3);
    LauncherWindow* window = &launcher;
    // Connected before ShowForm so that an event raised during that call is not lost.
    QObject::connect(entry, &prints::GuideEntry::TerminateForm, window, [window, entry](std::int32_t next) {
        window->report(QStringLiteral("TerminateForm(%1)").arg(next));
        // Deferred because the entry is still inside its own signal here; a plain delete would
        // destroy it under the running call.
        entry->deleteLater();
    });
    try {
        return entry->ShowForm();
    } catch (...) {
        launcher.report(errorText(std::current_exception()));
        return false;
    }
}

QDialog* makeGuideLaunchPanel(LauncherWindow& launcher, const CallerContext& context, Reporter report) {
    auto* panel = new QDialog(launcher.window());
    panel->setWindowTitle(QStringLiteral("車検ガイドの呼び出し"));
    QFormLayout* section = addSection(twoColumns(panel).left, QStringLiteral("車検ガイド"));
    CodeList editions;
    for (int i = 0; i < kEditions.size(); ++i) {
        editions.append({i + 1, kEditions[i].name});
    }
    auto* edition = addChoice(section, QStringLiteral("版"), editions, 1, QStringLiteral("edition"));
    auto* voucher =
        addField(section, QStringLiteral("伝票番号"), QStringLiteral("105"), QStringLiteral("voucherNo"));
    // Becomes null when the launcher is destroyed, which the handler checks before using it.
    QPointer<LauncherWindow> window = &launcher;
    // A copy, so the panel keeps the context it was made with.
    const CallerContext handed = context;
    onPress(addAnswerRow(section, QStringLiteral("開く"), QStringLiteral("open")), report,
            [window, handed, edition, voucher] {
                GuideLaunch launch;
                // Code 2 becomes index 1, the second edition. An index outside the list yields an
                // empty Edition instead of an invalid access.
                launch.library = kEditions.value(chosenCode(edition) - 1).library;
                const gv::Value number = fieldValue(voucher);
                // Only the two whole-number kinds pass; any other kind raises InputError before a
                // query runs.
                const auto kind = gv::vb::kindOf(number);
                if (kind != gv::vb::Kind::Long && kind != gv::vb::Kind::Integer) {
                    throw InputError(QStringLiteral("伝票番号は整数で入力してください"));
                }
                launch.voucherNo = gv::vb::cdbl(number);
                // The null test comes first, so a vanished launcher answers False without a
                // launch.
                const bool shown = window != nullptr && openInspectionGuide(*window, handed, launch);
                return QStringLiteral("ShowForm: %1")
                    .arg(shown ? QStringLiteral("True") : QStringLiteral("False"));
            });
    return panel;
}

void writeSampleGuideSettings() {
    // The standard inspection, the labour of a row with a class price and the one whose class
    // price is deleted.
    static const QByteArray kPrices =
        "[SagyoSection]\r\nSB_TJPrice_Code=201\r\nSB_TJPrice_Code2=1\r\nKN_TJPrice_Code=101\r\n"
        "KN_TJPrice_Code2=1\r\nJM_TJPrice_Code=104\r\nJM_TJPrice_Code2=1\r\n";
    const QDir programs(gv::InstallRoot::programsDir());
    for (const QString& name : {QStringLiteral("Fenmor.ini"), QStringLiteral("SUNVALE.ini")}) {
        // Written only when missing; anything at the name, a link even to nothing, is left.
        QFile file;
        // When createNew declines, the write is not attempted and the existing file stays
        // untouched.
        if (gv::private_file::createNew(file, programs.filePath(name)) &&
            file.write(kPrices) != kPrices.size()) {
            // A partly written file is removed; left behind, it would count as present next time
            // and never be completed.
            file.remove();
        }
    }
}

}  // namespace garavio::host
