#include "print_launch.h"

#include "caller_context.h"
#include "database_notice.h"
#include "launcher_window.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/suite/cls_ccol.h"
#include "platform/suite/db_access.h"
#include "platform/values/vb.h"
#include "prints/cost_statement/cqv2xd681001.h"

namespace garavio::host {

namespace {

constexpr double kSampleVehicle = 1;
constexpr std::int32_t kCostStatementLayout = 681001;

std::shared_ptr<gv::suite::clsCCOL> readRow(gv::db::Connection& connection, const QString& sql, double key) {
    gv::db::Recordset rs;
    rs.open(sql, connection, {key});
    if (rs.eof()) {
        return nullptr;
    }
    auto record = std::make_shared<gv::suite::clsCCOL>();
    record->LoadRecord(rs);
    return record;
}

}  // namespace

void openCostStatement(LauncherWindow& launcher, const CallerContext& context) {
    gv::suite::DbAccess access;
    gv::db::Connection connection;
    if (access.OpenConnection(connection) != 0) {
        const QString problem = suiteDatabaseProblem();
        launcher.report(problem.isEmpty() ? QStringLiteral("スイートのデータベースを開けません") : problem);
        return;
    }
    const double vehicleNo = context.vehicleNo > 0 ? context.vehicleNo : kSampleVehicle;
    auto vehicle =
        readRow(connection, QStringLiteral("SELECT * FROM TVehiInfo WHERE [TVehi-No]=?"), vehicleNo);
    if (vehicle == nullptr) {
        launcher.report(QStringLiteral("車両 %1 はありません").arg(vehicleNo));
        return;
    }
    const QString userSql = QStringLiteral("SELECT * FROM TUserInfo WHERE [TUser-No]=?");
    auto customer =
        readRow(connection, userSql, gv::vb::cdbl(vehicle->GetValue(QStringLiteral("TVehi-Tokuisaki"))));
    auto billing =
        readRow(connection, userSql, gv::vb::cdbl(vehicle->GetValue(QStringLiteral("TVehi-SeikyuNo"))));
    auto ownCompany = readRow(
        connection, QStringLiteral("SELECT * FROM TSelfInfo WHERE [TSelfInfo-BranchCD]=?"), context.bcode);
    // The issuer follows the store code: a store without its row is issued as the own company.
    auto store =
        readRow(connection, QStringLiteral("SELECT * FROM TTenpoInfo WHERE [TCODE]=?"), context.tcode);

    auto* entry = new prints::CQV2XD681001(&launcher);
    entry->setCCOLVH(vehicle);
    entry->setCCOLSU(customer);
    entry->setCCOLZU(billing);
    entry->setCCOLSL(ownCompany);
    entry->setPrintID(kCostStatementLayout);
    entry->setID(context.id);
    entry->setCCOLTM(store);
    entry->setTCODE(store != nullptr ? context.tcode : 0);
    entry->setBCODE(context.bcode);
    entry->setTitleName1(context.titleName1);
    entry->setTitleName3(context.titleName3);
    LauncherWindow* window = &launcher;
    QObject::connect(entry, &prints::PrintEntry::TerminateForm, window, [window, entry](std::int32_t next) {
        window->report(QStringLiteral("TerminateForm(%1)").arg(next));
        entry->deleteLater();
    });
    if (!entry->ShowForm()) {
        launcher.report(QStringLiteral("ShowForm: False（得意先・請求先・車両のいずれかがありません）"));
        entry->deleteLater();
    }
}

}  // namespace garavio::host
