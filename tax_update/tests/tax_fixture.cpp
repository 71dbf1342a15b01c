/*
 * Builds a small suite database, starts the program through Main() and drives its form by option
 * and F1. A test adds its rows, calls start(), which puts a probe on the form's connection, and
 * then run(), which uses the form unchecked and so needs a start() that gave one. The probe fills
 * statements and calls the test's hook; the readers at the end look at the database and the log
 * afterwards.
 */
#include "tax_update/tests/tax_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "platform/db/recordset.h"
#include "platform/db/testing/written_statement.h"
#include "platform/settings/install_root.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/keys.h"
#include "platform/ui/option.h"
#include "platform/values/vb.h"
#include "tax_update/fqv2ttaxexc.h"
#include "tax_update/mqv2ttaxexc.h"
#include "tax_update/run_log.h"

namespace garavio::tax_update::testing {

TaxFixture::TaxFixture(gv::db::sql::Target target)
    : ws({QStringLiteral("TVehiInfo"), QStringLiteral("TTax"), QStringLiteral("TGuide")}, target) {
    ws.execute(
        QStringLiteral("INSERT INTO TGuide ([TGuide-TitleNo], [TGuide-Code], [TGuide-Title], [TGuide-Sort], "
                       "[TGuide-DlDate]) VALUES "
                       "(1400, 120, ' C 平成17年基準50%低減', 2, 0), (1400, 5, 'A 平成12年基準', 1, 0), "
                       "(1400, 7, 'B 削除済', 3, 20200101), (1401, 1, 'A 別の一覧', 0, 0)"));
    // Each test starts without a log of the day.
    QDir(gv::InstallRoot::tempDir()).removeRecursively();
    // The folder is put back empty, since without it a run leaves no log.
    QDir().mkpath(gv::InstallRoot::tempDir());
}

TaxFixture::~TaxFixture() {
    if (form != nullptr && form->isLoaded()) {
        form->unload();
    }
    // Deferred deletions are delivered here, while env, clock and ws still exist; as members they
    // are destroyed only after this body.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A null shatai becomes "FRAME-" and the number, such as FRAME-2 for vehicle 2; a null katasiki is
// stored as an empty text, not as Null.
void TaxFixture::vehicle(int no, const QString& katasiki, int ruibetu1, int ruibetu2, const QString& shatai) {
    ws.execute(QStringLiteral("INSERT INTO TVehiInfo ([TVehi-No], [TVehi-ShataiNo], [TVehi-Katasiki], "
                              "[TVehi-Ruibetu1], [TVehi-Ruibetu2]) VALUES (%1, '%2', '%3', %4, %5)")
                   .arg(no)
                   .arg(shatai.isNull() ? QStringLiteral("FRAME-%1").arg(no) : shatai, katasiki)
                   .arg(ruibetu1)
                   .arg(ruibetu2));
}

void TaxFixture::ttax(int id, int number, int from, int to, std::optional<int> nenpi) {
    ws.execute(
        QStringLiteral("INSERT INTO TTax (ID, 型式指定番号, 類別区分番号FROM, 類別区分番号TO, QVNenpi) "
                       "VALUES (%1, %2, %3, %4, %5)")
            .arg(id)
            .arg(number)
            .arg(from)
            .arg(to)
            .arg(nenpi ? QString::number(*nenpi) : QStringLiteral("NULL")));
}

FQV2TTaxExc* TaxFixture::start() {
    form = Main();
    // The probe is set after Main() returns, so statements the form ran while loading are not in
    // the list. A form that has already unloaded gets none.
    if (form != nullptr && form->isLoaded()) {
        form->connection().setStatementProbe(
            [this](const QString& bound, const gv::db::Parameters& parameters) {
                const QString text = gv::db::testing::writtenStatement(bound, parameters);
                // Recorded before the hook is called, so a statement the hook refuses by throwing
                // is still counted.
                statements.append(text);
                if (onStatement) {
                    onStatement(text);
                }
            });
    }
    return form;
}

void TaxFixture::run(int option) {
    form->xOption1(option)->setValue(true);
    env.press(gv::ui::VkF1);
}

QStringList TaxFixture::updates() const {
    QStringList found;
    for (const QString& text : statements) {
        if (text.startsWith(QLatin1String("UPDATE TVehiInfo"))) {
            found.append(text);
        }
    }
    return found;
}

QString TaxFixture::cell(int no, const QString& column) {
    const auto rows =
        ws.rows(QStringLiteral("SELECT [%1] FROM TVehiInfo WHERE [TVehi-No] = %2").arg(column).arg(no));
    return rows.isEmpty() ? QStringLiteral("<none>") : rows.first().value(0);
}

QDateTime TaxFixture::updated(int no) {
    gv::db::Recordset rs;
    rs.open(QStringLiteral("SELECT [TVehi-UpDate] FROM TVehiInfo WHERE [TVehi-No] = %1").arg(no), ws.db());
    const gv::Value value = rs.value(0);
    return gv::vb::isNull(value) ? QDateTime() : value.value<gv::OaDate>().toDateTime();
}

QByteArray TaxFixture::logBytes(const QDate& day) const {
    QFile file(RunLogPath(day));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace garavio::tax_update::testing
