#include <QStringList>

#include "platform/ui/grid.h"
#include "reminders/screen/fqv2xdp11_rows.h"

namespace garavio::reminders {

namespace {

constexpr int kSpareRows = 5;

// The list's order: by the theme's columns, then the period's month and due date, the kana and
// the customer's and the vehicle's numbers, each a stable ascending order by the texts shown
// (number texts by value; the due date's text, yyyy/mm/dd, in date order). One sort by these keys
// in turn orders the rows as a stable pass by each key, the last key's first, would.
QList<int> sortKeys(const gv::ui::Grid& list, bool blnTenken, const QString& strThemeOrder) {
    QList<int> keys;
    const auto add = [&](const QString& key) {
        const int col = list.ColIndex(key);
        if (col >= 0) {
            keys.append(col);
        }
    };
    if (!strThemeOrder.isEmpty()) {
        QString order = strThemeOrder;
        order.remove(u'[').remove(u']');
        for (const QString& piece : order.split(u',')) {
            add(piece);
        }
    }
    if (blnTenken) {
        add(QStringLiteral("TVehi-TenMonth"));
    }
    add(QStringLiteral("SortManki"));
    // The theme's own order wins over a default key it names anywhere in its list.
    if (!strThemeOrder.contains(QStringLiteral("TUser-Kana"))) {
        add(QStringLiteral("TUser-Kana"));
    }
    if (!strThemeOrder.contains(QStringLiteral("TUser-No"))) {
        add(QStringLiteral("TUser-No"));
    }
    add(QStringLiteral("TVehi-No"));
    return keys;
}

}  // namespace

void SortAndMergeRows(gv::ui::Grid& list, bool blnTenken, const QString& strThemeOrder) {
    if (list.Rows() >= 2) {
        for (int col = 0; col < list.Cols(); ++col) {
            list.setColMerge(col, false);
        }
        list.sort(sortKeys(list, blnTenken, strThemeOrder), 1, list.Rows() - 1, gv::SortOrder::Ascending,
                  gv::SortBy::Text);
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
