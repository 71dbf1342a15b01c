#include <QStringList>

#include "platform/ui/grid.h"
#include "reminders/screen/fqv2xdp11_rows.h"

namespace garavio::reminders {

namespace {

constexpr int kSpareRows = 5;

// One stable ascending pass by a column. Texts are compared as shown, number texts by value;
// the due date's text (yyyy/mm/dd) sorts in date order.
void sortPass(gv::ui::Grid& list, int col) {
    if (col >= 0) {
        list.sort({col}, 1, list.Rows() - 1, gv::SortOrder::Ascending, gv::SortBy::Text);
    }
}

}  // namespace

void SortAndMergeRows(gv::ui::Grid& list, bool blnTenken, const QString& strThemeOrder) {
    if (list.Rows() >= 2) {
        for (int col = 0; col < list.Cols(); ++col) {
            list.setColMerge(col, false);
        }
        sortPass(list, list.ColIndex(QStringLiteral("TVehi-No")));
        // The theme's own order wins over a default key it names anywhere in its list.
        if (!strThemeOrder.contains(QStringLiteral("TUser-No"))) {
            sortPass(list, list.ColIndex(QStringLiteral("TUser-No")));
        }
        if (!strThemeOrder.contains(QStringLiteral("TUser-Kana"))) {
            sortPass(list, list.ColIndex(QStringLiteral("TUser-Kana")));
        }
        sortPass(list, list.ColIndex(QStringLiteral("SortManki")));
        if (blnTenken) {
            sortPass(list, list.ColIndex(QStringLiteral("TVehi-TenMonth")));
        }
        if (!strThemeOrder.isEmpty()) {
            QString order = strThemeOrder;
            order.remove(u'[').remove(u']');
            const QStringList pieces = order.split(u',');
            for (auto piece = pieces.crbegin(); piece != pieces.crend(); ++piece) {
                sortPass(list, list.ColIndex(*piece));
            }
        }
        list.setRow(1);
    }
    list.setMergeCells(gv::ui::MergeMode::Free);
    const QStringList merged =
        blnTenken ? QStringList{QStringLiteral("TVehi-TenMonth"), QStringLiteral("TenkenMankiBi"),
                                QStringLiteral("UserNM"), QStringLiteral("TUser-Kana")}
                  : QStringList{QStringLiteral("ShakenMankiBi"), QStringLiteral("UserNM"),
                                QStringLiteral("TUser-Kana")};
    for (const QString& key : merged) {
        const int col = list.ColIndex(key);
        if (col >= 0) {
            list.setColMerge(col, true);
        }
    }
    list.setRows(list.Rows() + kSpareRows);
}

}  // namespace garavio::reminders
