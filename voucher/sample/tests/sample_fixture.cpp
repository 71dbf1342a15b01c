/*
 * Puts the voucher form and its sample dialog into a known state, drives the dialog as a person
 * would and reads back tables, messages and Error.log. SetUp opens the voucher that open() and
 * db() rely on, and the row readers go through db(). open() fills dialog, which press, rowOf,
 * choose and typeIntoTree use without a null check. Folders and the filing are laid down before
 * open(), so that the dialog finds them when it loads.
 */
#include "voucher/sample/tests/sample_fixture.h"

#include <QFile>

#include "outside/entry_registry.h"
#include "platform/db/connection.h"
#include "platform/db/sql_literal.h"
#include "platform/db/testing/rows_of.h"
#include "platform/settings/install_root.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/values/sjis.h"
#include "voucher/fqv2xd122.h"
#include "voucher/mqv2xd122.h"
#include "voucher/sample/fqv2xd122_4.h"

namespace garavio::voucher::testing {

SampleDialogTest::SampleDialogTest() = default;

void SampleDialogTest::SetUp() {
    // A login name that needs quoting in every statement that stamps it.
    qputenv("USER", "o'neil");
    fx.execute(QStringLiteral("UPDATE TSelfInfo SET [TSelfInfo-Env1064] = 1"));
    // Both tables start empty, so numbering and whole-table comparisons depend on the test's own
    // rows alone.
    fx.execute(QStringLiteral("DELETE FROM TSampleInfo"));
    fx.execute(QStringLiteral("DELETE FROM TDenSample"));
    voucher = fx.open(1, 102);
    ASSERT_NE(voucher, nullptr);
    // setFiling writes through this pointer, so a missing record has to stop the set-up here.
    ASSERT_NE(gcolDenSample, nullptr);
    setFiling(0, QString());
    // The voucher library's trace writes where the installation keeps its programs.
    QFile::remove(errorLogPath());
}

void SampleDialogTest::TearDown() {
    // A test may have unloaded the dialog itself or never opened one. The owner pointer is cleared
    // last, so that it does not outlast this test's voucher.
    if (dialog != nullptr && dialog->isLoaded()) {
        dialog->unload();
    }
    dialog.reset();
    gfrmOwner = nullptr;
    qputenv("USER", user_);
}

void SampleDialogTest::addFolders(const QList<Folder>& folders) {
    for (const Folder& f : folders) {
        // sqlLiteral brings its own quotes, so %2 stands bare. The fixed stamps, maker and keeper,
        // let a test tell kept values from fresh ones.
        fx.execute(
            QStringLiteral("INSERT INTO TSampleInfo ([TSam-FolderNo],[TSam-FolderNM],[TSam-MstFolderNo],"
                           "[TSam-Sort],[TSam-AdDate],[TSam-AdUser],[TSam-UpDate],[TSam-UpUser],"
                           "[TSam-DlDate],[TSam-DlUser]) VALUES (%1,%2,%3,0,'2025-01-02 03:04:05',"
                           "'maker','2025-02-03 04:05:06','keeper',%4,'')")
                .arg(f.number)
                .arg(gv::db::sqlLiteral(f.name))
                .arg(f.parent)
                .arg(f.deleted));
    }
}

void SampleDialogTest::fileSample(double voucherNo, int folder, const QString& name) {
    fx.execute(QStringLiteral("INSERT INTO TDenSample ([TDenSam-DenNo],[TDenSam-FolderNo],[TDenSam-Name]) "
                              "VALUES (%1,%2,'%3')")
                   .arg(voucherNo)
                   .arg(folder)
                   .arg(name));
}

void SampleDialogTest::setFiling(int folder, const QString& name, double voucherNo) {
    gcolDenSample->SetValue(u"TDenSam-DenNo", voucherNo);
    gcolDenSample->SetValue(u"TDenSam-FolderNo", folder);
    gcolDenSample->SetValue(u"TDenSam-Name", name);
}

FQV2XD122_4& SampleDialogTest::open() {
    gintSampleRet = 0;
    gfrmOwner = voucher;
    // The assignment destroys the dialog of an earlier open(), so references to that one must no
    // longer be used.
    dialog = gv::outside::createEntryObject<FQV2XD122_4>(QStringLiteral("FQV2XD122_4"));
    dialog->show(voucher);
    return *dialog;
}

void SampleDialogTest::press(int index) {
    dialog->xCmdBtn_Click(index);
    fx.env.advance(1000);
}

int SampleDialogTest::rowOf(int folder) const {
    const gv::ui::Grid& tree = *dialog->fg();
    return tree.FindRow(QString::number(folder), 1, tree.ColIndex(QStringLiteral("TSam-FolderNo")));
}

void SampleDialogTest::choose(int folder) {
    const int row = rowOf(folder);
    ASSERT_GE(row, 1) << folder;
    // A freshly opened tree may have its branches closed; the ancestors are opened first so that
    // the clicked row is showing. A failed assertion above leaves this helper only, and the test
    // runs on.
    dialog->fg()->expandAncestors(row);
    fx.env.clickCell(dialog->fg(), row, 0);
}

void SampleDialogTest::typeIntoTree(const QString& text) {
    ASSERT_TRUE(dialog->fg()->Editing());
    dialog->fg()->setEditText(text);
    fx.env.press(gv::ui::VkReturn);
}

gv::db::Connection& SampleDialogTest::db() {
    // The voucher's connection serves before the dialog exists and after it is unloaded.
    return voucher->connection();
}

QList<QStringList> SampleDialogTest::rows(const QString& sql) {
    return gv::db::testing::rowsOf(db(), sql);
}

QList<QStringList> SampleDialogTest::folderRows() {
    return rows(QStringLiteral("SELECT * FROM TSampleInfo ORDER BY [TSam-FolderNo]"));
}

QList<QStringList> SampleDialogTest::sampleRows() {
    return rows(QStringLiteral("SELECT * FROM TDenSample ORDER BY [TDenSam-DenNo]"));
}

QString SampleDialogTest::shown() const {
    return fx.env.messageTexts().join(u'\n');
}

QString SampleDialogTest::errorLogPath() {
    return gv::InstallRoot::programsDir() + QStringLiteral("/Error.log");
}

QString SampleDialogTest::errorLog() const {
    QFile log(errorLogPath());
    if (!log.open(QIODevice::ReadOnly)) {
        // SetUp removes the log, so an empty text is the normal result until something is written.
        return {};
    }
    return gv::sjis::decode(log.readAll());
}

}  // namespace garavio::voucher::testing
