#pragma once

#include <QString>

namespace gv::db {
class Recordset;
}

namespace gv::outside {

// A vehicle's registration plate as the stand-ins show it. A query selects the plate's five
// columns (kPlateColumns) from TVehiInfo joined with its transport office (kPlateJoin, after
// TVehiInfo in the FROM clause); plateText reads them from the column given on.
inline const QString kPlateColumns = QStringLiteral(
    "TVehiInfo.[TVehi-PlateGBunrui], TRikuInfo.[TRiku-Name], TVehiInfo.[TVehi-PlateBunrui], "
    "TVehiInfo.[TVehi-PlateKana], TVehiInfo.[TVehi-PlateNo]");
inline const QString kPlateJoin =
    QStringLiteral("LEFT JOIN TRikuInfo ON TRikuInfo.[TRiku-Code] = TVehiInfo.[TVehi-PlateRiku]");

QString plateText(const gv::db::Recordset& rows, int firstColumn);

}  // namespace gv::outside
