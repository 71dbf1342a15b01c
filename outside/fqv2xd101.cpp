/*
 * Looks up customers in TUserInfo and hands back the number and name of the row picked. The
 * constructor gives SearchForm its three search modes and sizes the list, fill() turns mode and
 * key into one parameterised query, and the getters read the picked row back out of the grid. The
 * SELECT, the headings and the widths share one column order, so a change to one has to be made in
 * all three.
 */
#include "outside/fqv2xd101.h"

#include "outside/cqv2xd101.h"
#include "platform/db/recordset.h"
#include "platform/ui/grid.h"
#include "platform/values/vb.h"

namespace gv::outside {

FQV2XD101::FQV2XD101()
    : SearchForm(QStringLiteral("FQV2XD101"), {{QStringLiteral("名称"), CQV2XD101::ByName},
                                               {QStringLiteral("カナ"), CQV2XD101::ByKana},
                                               {QStringLiteral("番号"), CQV2XD101::ByNumber}}) {
    gv::ui::Grid* grid = vsList();
    grid->setCols(4);
    const int widths[] = {1200, 4200, 3300, 1800};
    for (int col = 0; col < 4; ++col) {
        grid->setColWidth(col, widths[col]);
    }
}

double FQV2XD101::chosenNumber() const {
    // A chosenRow() of 0 or less counts as no choice and gives 0.
    return chosenRow() > 0 ? gv::vb::cdbl(vsList()->data(chosenRow(), 0)) : 0;
}

QString FQV2XD101::chosenName() const {
    return chosenRow() > 0 ? vsList()->text(chosenRow(), 1) : QString();
}

void FQV2XD101::fill(gv::ui::Grid& grid, std::int32_t mode, const QString& key) {
    QString sql = QStringLiteral(
        "SELECT TOP 500 [TUser-No], [TUser-Name1], [TUser-Kana], [TUser-TEL1] FROM TUserInfo "
        "WHERE [TUser-DlDate] = 0");
    gv::db::Parameters parameters;
    // An empty key adds no condition: the first 500 customers by number are listed, whatever the
    // mode.
    if (!key.isEmpty()) {
        switch (mode) {
            case CQV2XD101::ByNumber:
                // Leaves before fillGrid(), so this method does not touch the grid, and cdbl()
                // below sees numeric text only.
                if (!gv::vb::isNumeric(key)) {
                    return;
                }
                sql += QStringLiteral(" AND [TUser-No] = ?");
                parameters.append(gv::vb::cdbl(key));
                break;
            case CQV2XD101::ByKana:
                sql += QStringLiteral(" AND [TUser-Kana] LIKE ?");
                // Kana matches from its start, a name anywhere: the key "ヤマ" is bound as "ヤマ%"
                // here and as "%ヤマ%" for the names.
                parameters.append(key + u'%');
                break;
            default:
                sql += QStringLiteral(" AND ([TUser-Name1] LIKE ? OR [TUser-Name2] LIKE ?)");
                parameters.append(u'%' + key + u'%');
                parameters.append(u'%' + key + u'%');
                break;
        }
    }
    gv::db::Recordset rows;
    rows.open(sql + QStringLiteral(" ORDER BY [TUser-No]"), database(), parameters);
    fillGrid(grid,
             {QStringLiteral("番号"), QStringLiteral("名称"), QStringLiteral("カナ"), QStringLiteral("電話")},
             rows);
}

}  // namespace gv::outside
