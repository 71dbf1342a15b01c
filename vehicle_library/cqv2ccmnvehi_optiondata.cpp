// The price preparation: the workstation's labour and parts work rows and price views, rebuilt
// for the current vehicle and billing customer.
#include "platform/db/connection.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/suite/sys_helper.h"
#include "platform/suite/sys_option.h"
#include "platform/values/vb.h"
#include "vehicle_library/cgenepartsr.h"
#include "vehicle_library/cqv2ccmnvehi.h"
#include "vehicle_library/ctensu.h"
#include "vehicle_library/library_context.h"
#include "vehicle_library/lookup_session.h"

namespace garavio {

namespace {

constexpr std::int32_t kWithLabourPoints = 6;
constexpr std::int32_t kWithGenuineParts = 7;

double vehicleNumber(QStringView name) {
    const auto& record = vehicle::context().vehicleRecord;
    return record ? gv::vb::cdbl(record->GetValue(name)) : 0;
}

}  // namespace

bool CQV2CCMNVEHI::SetOptionData(const gv::Value& vntMode, const std::optional<gv::Value>&,
                                 const std::optional<gv::Value>&) {
    // The look-ups' shared connection: a connection of its own read the whole schema and
    // prepared every statement again at each preparation.
    vehicle::LookupSession session({}, {});
    if (!session.open(true)) {
        return false;
    }
    gv::suite::DbAccess& dbAccess = session.dbAccess();
    gv::db::Connection& connection = session.connection();
    // A step that raises leaves nothing half done: the delete is rolled back, the connection
    // closed (the next user opens it again), and the error goes on to the caller, whose error
    // box shows it.
    try {
        const vehicle::LibraryContext& c = vehicle::context();
        auto deleteText = [&](QStringView table, QStringView prefix) {
            return QStringLiteral(
                       "DELETE FROM %1 WHERE %1.[%2-BranchCD]=%3 AND %1.[%2-MID]='%4' AND %1.[%2-ID]=%5")
                .arg(table, prefix, QString::number(c.branchCode),
                     gv::suite::SysHelper::QuoteSql(c.computerName), QString::number(c.operatorId));
        };
        {
            gv::db::ScopedTransaction transaction(connection);
            connection.execute(deleteText(u"TJPriceWork", u"TJPrice"));
            connection.execute(deleteText(u"TPPriceWork", u"TPWork"));
            transaction.commit();
        }

        gv::suite::SysOption options(connection);
        vehicle::CTensu tensu;
        tensu.setCCDB(&dbAccess);
        tensu.setAdoConn(&connection);
        const auto& record = c.vehicleRecord;
        const bool withTable = record && !gv::vb::cstr(record->GetValue(u"TVehi-ETC")).isEmpty();
        bool answer = true;
        if (options.GetOption(kWithLabourPoints) == 1 && withTable) {
            answer = tensu.SetTensuData(vntMode);
        }
        if (answer) {
            vehicle::CGenePartsR parts;
            parts.setCCDB(&dbAccess);
            parts.setAdoConn(&connection);
            if (options.GetOption(kWithGenuineParts) == 1 && vehicleNumber(u"TVehi-No") > 0 &&
                vehicleNumber(u"TVehi-Ruibetu1") > 0) {
                answer = parts.SetGeneParts(vntMode);
            }
            answer = answer && tensu.CreateSagyoPriceView();
            answer = answer && parts.CreatePartsPriceView();
            answer = answer && tensu.CreateSetPriceView();
        }
        return answer;
    } catch (...) {
        connection.close();
        throw;
    }
}

}  // namespace garavio
