/*
 * Supplies the query and columns of a stock-vehicle search, while the base SearchForm provides the
 * search and the chosen row. fill builds the SQL from branch, mode and key, then rewrites the grid
 * from the heading row down. It reads the branch at that moment, so setBranch has to come before
 * start for the first search to honour it. The chosen vehicle is read back from the grid, not from
 * the database.
 */
#include "outside/fqv2xvd111.h"

#include "outside/cqv2xvd111.h"
#include "platform/db/recordset.h"
#include "platform/ui/field.h"
#include "platform/ui/grid.h"
#include "platform/values/vb.h"

namespace gv::outside {

FQV2XVD111::FQV2XVD111()
    : SearchForm(QStringLiteral("FQV2XVD111"), {{QStringLiteral("車両管理番号"), CQV2XVD111::ByVehicleId},
                                                {QStringLiteral("車名"), CQV2XVD111::ByModel}}) {
    gv::ui::Grid* grid = vsList();
    grid->setCols(ColCount);
    const int widths[ColCount] = {1000, 2000, 3600, 1800, 1600};
    for (int col = 0; col < ColCount; ++col) {
        grid->setColWidth(col, widths[col]);
    }
}

void FQV2XVD111::start(std::int32_t selMode, const QString& selKey) {
    SearchForm::start(selMode, selKey);
    // Without a key fill adds no key condition, so only the branch and the limit of 500 narrow the
    // list.
    if (selKey.isEmpty() && search() > 0) {
        vsList()->SetFocus();
    }
}

double FQV2XVD111::chosenStockNo() const {
    // Row 0 holds the headings, so a real choice is above 0. The number comes from the cell's
    // data, which fill stores beside the text.
    return chosenRow() > 0 ? gv::vb::cdbl(gv::vb::nz(vsList()->data(chosenRow(), ColStock), 0)) : 0;
}

QString FQV2XVD111::chosenVehicleId() const {
    return chosenRow() > 0 ? vsList()->text(chosenRow(), ColId) : QString();
}

void FQV2XVD111::fill(gv::ui::Grid& grid, std::int32_t mode, const QString& key) {
    // The inner join drops a vehicle without a matching TVSHaiVehiInfo row, while the left join
    // keeps one without a TPetName match. The price subquery must give at most one row per stock
    // number. TOP 500 works on the order appended at the end, so a longer result keeps the lowest
    // vehicle IDs.
    QString sql = QStringLiteral(
        "SELECT TOP 500 V.[TVSE-StockNo], V.[TVSE-VehiID], TPetName.[TPetNM-Name], V.[TVehi-Aishou2], "
        "(SELECT [TVSE-SalesPrice] FROM TVSVehi2Info WHERE TVSVehi2Info.[TVSE-StockNo] = V.[TVSE-StockNo] "
        "AND TVSVehi2Info.[TVSE-HFLG] = 0), H.[TVSE-HaiDT] "
        "FROM (TVSVehiInfo AS V INNER JOIN TVSHaiVehiInfo AS H ON H.[TVSE-StockNo] = V.[TVSE-StockNo]) "
        "LEFT JOIN TPetName ON TPetName.[TPetNM-Maker] = V.[TVehi-AishouMkCd] "
        "AND TPetName.[TPetNM-Code] = V.[TVehi-Aishou] "
        "WHERE V.[TVSE-OrderNo] = 0 AND V.[TVSE-StockNo] > 0 AND V.[TVehi-DlDate] = 0 "
        "AND H.[TVSE-OrderNo] = 0 AND H.[TVSE-DlDate] = 0");
    // Values bind to the question marks by position, so each append must follow the order in which
    // the conditions join the text: branch first, then key.
    gv::db::Parameters parameters;
    if (branch_ > 0) {
        sql += QStringLiteral(" AND H.[TVSE-BranchCD] = ?");
        parameters.append(branch_);
    }
    if (!key.isEmpty()) {
        // A model search finds the key anywhere in either name, hence the two bindings; every
        // other mode matches the start of the ID. Key 12 becomes %12% for a model and 12% for an
        // ID.
        if (mode == CQV2XVD111::ByModel) {
            sql += QStringLiteral(" AND (TPetName.[TPetNM-Name] LIKE ? OR V.[TVehi-Aishou2] LIKE ?)");
            parameters.append(u'%' + key + u'%');
            parameters.append(u'%' + key + u'%');
        } else {
            sql += QStringLiteral(" AND V.[TVSE-VehiID] LIKE ?");
            parameters.append(key + u'%');
        }
    }
    gv::db::Recordset rows;
    rows.open(sql + QStringLiteral(" ORDER BY V.[TVSE-VehiID]"), database(), parameters);

    grid.setRows(1);
    const QString headings[ColCount] = {QStringLiteral("在庫番号"), QStringLiteral("車両管理番号"),
                                        QStringLiteral("車名"), QStringLiteral("販売価格"),
                                        QStringLiteral("入庫日")};
    for (int col = 0; col < ColCount; ++col) {
        grid.setText(0, col, headings[col]);
    }
    for (; !rows.eof(); rows.moveNext()) {
        const int row = grid.Rows();
        grid.setRows(row + 1);
        QString model = gv::vb::cstr(rows.value(2));
        // The TPetName name wins; TVehi-Aishou2 is shown only when that one is empty.
        if (model.isEmpty()) {
            model = gv::vb::cstr(rows.value(3));
        }
        grid.setText(row, ColStock, gv::vb::cstr(rows.value(0)));
        grid.setData(row, ColStock, rows.value(0));
        grid.setText(row, ColId, gv::vb::cstr(rows.value(1)));
        grid.setText(row, ColModel, model);
        grid.setText(row, ColPrice, gv::vb::cstr(rows.value(4)));
        const gv::Value arrival = rows.value(5);
        grid.setText(row, ColArrival,
                     gv::vb::isDate(arrival) ? gv::vb::format(arrival, u"yyyy/mm/dd") : QString());
    }
}

}  // namespace gv::outside
