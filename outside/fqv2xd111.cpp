/*
 * Looks up vehicles by customer number or by the start of their plate number and hands back the
 * vehicle picked together with its customer. fill() builds the query and fills the grid itself,
 * because the plate and the model are each put together from several fields. Vehicle and customer
 * numbers are stored as cell data beside their text, and the getters read that data.
 * setDeletedOnly() has to be called before a search, since fill() reads the flag while it builds
 * the query.
 */
#include "outside/fqv2xd111.h"

#include "outside/cqv2xd111.h"
#include "outside/plate_text.h"
#include "platform/db/recordset.h"
#include "platform/ui/grid.h"
#include "platform/values/vb.h"

namespace gv::outside {

FQV2XD111::FQV2XD111()
    : SearchForm(QStringLiteral("FQV2XD111"), {{QStringLiteral("顧客番号"), CQV2XD111::ByCustomer},
                                               {QStringLiteral("登録番号"), CQV2XD111::ByPlateNumber}}) {
    gv::ui::Grid* grid = vsList();
    grid->setCols(ColCount);
    // Widths, like the headings in fill(), follow the order of the enum Col.
    const int widths[ColCount] = {1000, 3000, 2200, 1500, 1000, 2100};
    for (int col = 0; col < ColCount; ++col) {
        grid->setColWidth(col, widths[col]);
    }
}

double FQV2XD111::chosenVehicle() const {
    return chosenRow() > 0 ? gv::vb::cdbl(vsList()->data(chosenRow(), ColVehicle)) : 0;
}

double FQV2XD111::chosenCustomer() const {
    return chosenRow() > 0 ? gv::vb::cdbl(vsList()->data(chosenRow(), ColCustomer)) : 0;
}

void FQV2XD111::fill(gv::ui::Grid& grid, std::int32_t mode, const QString& key) {
    // The rows are read by position below: 0 is the vehicle number, the plate starts at 1 and the
    // model name is at 6. kPlateColumns therefore has to supply exactly five columns; a change to
    // their number shifts the positions 6 to 10.
    QString sql = QStringLiteral("SELECT TOP 500 TVehiInfo.[TVehi-No], ") + kPlateColumns +
                  QStringLiteral(
                      ", TPetName.[TPetNM-Name], TVehiInfo.[TVehi-Aishou2], TVehiInfo.[TVehi-Katasiki], "
                      "TVehiInfo.[TVehi-Tokuisaki], TUserInfo.[TUser-Name1] FROM ((TVehiInfo ") +
                  kPlateJoin +
                  QStringLiteral(
                      ") LEFT JOIN TPetName ON TPetName.[TPetNM-Maker] = TVehiInfo.[TVehi-AishouMkCd] "
                      "AND TPetName.[TPetNM-Code] = TVehiInfo.[TVehi-Aishou]) "
                      "LEFT JOIN TUserInfo ON TUserInfo.[TUser-No] = TVehiInfo.[TVehi-Tokuisaki] "
                      "WHERE TVehiInfo.[TVehi-DlDate] ") +
                  (deletedOnly_ ? QStringLiteral("> 0") : QStringLiteral("= 0"));
    gv::db::Parameters parameters;
    if (!key.isEmpty()) {
        if (mode == CQV2XD111::ByCustomer) {
            // Leaves before the grid is cleared, so this method changes nothing in it.
            if (!gv::vb::isNumeric(key)) {
                return;
            }
            sql += QStringLiteral(" AND TVehiInfo.[TVehi-Tokuisaki] = ?");
            parameters.append(gv::vb::cdbl(key));
        } else {
            // The key is the start of the number: "12" is bound as "12%". Modes other than
            // ByCustomer all come here.
            sql += QStringLiteral(" AND TVehiInfo.[TVehi-PlateNo] LIKE ?");
            parameters.append(key + u'%');
        }
    }
    gv::db::Recordset rows;
    rows.open(sql + QStringLiteral(" ORDER BY TVehiInfo.[TVehi-No]"), database(), parameters);

    grid.setRows(1);
    const QString headings[ColCount] = {QStringLiteral("車両番号"), QStringLiteral("登録番号"),
                                        QStringLiteral("車名"),     QStringLiteral("型式"),
                                        QStringLiteral("顧客番号"), QStringLiteral("顧客名")};
    for (int col = 0; col < ColCount; ++col) {
        grid.setText(0, col, headings[col]);
    }
    for (; !rows.eof(); rows.moveNext()) {
        const int row = grid.Rows();
        grid.setRows(row + 1);
        QString model = gv::vb::cstr(rows.value(6));
        // The name from TPetName goes first; TVehi-Aishou2 stands in when that is empty.
        if (model.isEmpty()) {
            model = gv::vb::cstr(rows.value(7));
        }
        grid.setText(row, ColVehicle, gv::vb::cstr(rows.value(0)));
        // chosenVehicle() reads this value, not the text shown.
        grid.setData(row, ColVehicle, rows.value(0));
        grid.setText(row, ColPlate, plateText(rows, 1));
        grid.setText(row, ColModel, model);
        grid.setText(row, ColType, gv::vb::cstr(rows.value(8)));
        grid.setText(row, ColCustomer, gv::vb::cstr(rows.value(9)));
        grid.setData(row, ColCustomer, rows.value(9));
        grid.setText(row, ColCustomerName, gv::vb::cstr(rows.value(10)));
    }
}

}  // namespace gv::outside
