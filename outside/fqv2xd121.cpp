/*
 * Lists the vouchers of one customer or one vehicle and hands back the numbers belonging to the
 * voucher picked. fill() clears the grid, runs one query for the key and stores voucher, customer
 * and vehicle numbers as cell data, which the getters read. Unlike a search by name, it needs a
 * complete number, because the key is compared for equality.
 */
#include "outside/fqv2xd121.h"

#include "outside/cqv2xd121.h"
#include "platform/db/recordset.h"
#include "platform/ui/grid.h"
#include "platform/values/vb.h"

namespace gv::outside {

FQV2XD121::FQV2XD121()
    : SearchForm(QStringLiteral("FQV2XD121"), {{QStringLiteral("車両番号"), CQV2XD121::ByVehicle},
                                               {QStringLiteral("得意先番号"), CQV2XD121::ByCustomer}}) {
    gv::ui::Grid* grid = vsList();
    grid->setCols(ColCount);
    // One width for each column of the enum Col, in its order; the headings in fill() follow the
    // same order.
    const int widths[ColCount] = {1100, 1300, 1300, 1300, 1100, 3000, 1100};
    for (int col = 0; col < ColCount; ++col) {
        grid->setColWidth(col, widths[col]);
    }
}

double FQV2XD121::chosenVoucher() const {
    return chosenRow() > 0 ? gv::vb::cdbl(vsList()->data(chosenRow(), ColVoucher)) : 0;
}

double FQV2XD121::chosenCustomer() const {
    // A voucher's customer may be Null, and nz() turns that into 0. A result of 0 can therefore
    // also mean a chosen voucher without a customer; chosenVoucher() tells the two apart.
    return chosenRow() > 0 ? gv::vb::cdbl(gv::vb::nz(vsList()->data(chosenRow(), ColCustomer), 0)) : 0;
}

double FQV2XD121::chosenVehicle() const {
    return chosenRow() > 0 ? gv::vb::cdbl(gv::vb::nz(vsList()->data(chosenRow(), ColVehicle), 0)) : 0;
}

void FQV2XD121::fill(gv::ui::Grid& grid, std::int32_t mode, const QString& key) {
    // Cleared and given its headings before the key is checked, so a key that is refused leaves an
    // empty list and not the rows of the search before.
    grid.setRows(1);
    const QString headings[ColCount] = {QStringLiteral("伝票番号"), QStringLiteral("種別"),
                                        QStringLiteral("入庫日"),   QStringLiteral("売上日"),
                                        QStringLiteral("得意先"),   QStringLiteral("得意先名"),
                                        QStringLiteral("車両番号")};
    for (int col = 0; col < ColCount; ++col) {
        grid.setText(0, col, headings[col]);
    }
    // Only the vouchers of one vehicle or customer: a key that is no number finds none.
    if (!gv::vb::isNumeric(key)) {
        return;
    }
    gv::db::Recordset rows;
    // The LEFT joins keep vouchers whose type has no title or whose customer has no row. The mode
    // picks one of two fixed column names, with the vehicle for modes other than ByCustomer, and
    // the key is bound as a number. The fields are read by position below, in the order of this
    // SELECT, which is also the order of the enum Col.
    rows.open(QStringLiteral("SELECT TOP 500 TDenBaseInfo.[TDenBase-No], TGuide.[TGuide-Title], "
                             "TDenBaseInfo.[TDenBase-IriDT], TDenBaseInfo.[TDenBase-UriDT], "
                             "TDenBaseInfo.[TDenBase-TokuNo], TUserInfo.[TUser-Name1], "
                             "TDenBaseInfo.[TDenBase-VehiNo] "
                             "FROM (TDenBaseInfo LEFT JOIN TGuide ON TGuide.[TGuide-TitleNo] = 1003 "
                             "AND TGuide.[TGuide-Code] = TDenBaseInfo.[TDenBase-Type]) "
                             "LEFT JOIN TUserInfo ON TUserInfo.[TUser-No] = TDenBaseInfo.[TDenBase-TokuNo] "
                             "WHERE TDenBaseInfo.[TDenBase-DlDate] = 0 AND TDenBaseInfo.") +
                  (mode == CQV2XD121::ByCustomer ? QStringLiteral("[TDenBase-TokuNo]")
                                                 : QStringLiteral("[TDenBase-VehiNo]")) +
                  QStringLiteral(" = ? ORDER BY TDenBaseInfo.[TDenBase-No] DESC"),
              database(), {gv::vb::cdbl(gv::Value(key))});
    for (; !rows.eof(); rows.moveNext()) {
        const int row = grid.Rows();
        grid.setRows(row + 1);
        grid.setText(row, ColVoucher, gv::vb::cstr(rows.value(0)));
        grid.setData(row, ColVoucher, rows.value(0));
        grid.setText(row, ColType, gv::vb::cstr(rows.value(1)));
        // The first ten characters keep the date and drop a time that follows it.
        grid.setText(row, ColIntake, gv::vb::cstr(rows.value(2)).left(10));
        grid.setText(row, ColSales, gv::vb::cstr(rows.value(3)).left(10));
        grid.setText(row, ColCustomer, gv::vb::cstr(rows.value(4)));
        // Stored as read, Null included; the getters deal with Null.
        grid.setData(row, ColCustomer, rows.value(4));
        grid.setText(row, ColCustomerName, gv::vb::cstr(rows.value(5)));
        grid.setText(row, ColVehicle, gv::vb::cstr(rows.value(6)));
        grid.setData(row, ColVehicle, rows.value(6));
    }
}

}  // namespace gv::outside
