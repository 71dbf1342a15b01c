#include "vehicle_library/pickers/picker_icons.h"

#include <QPainter>
#include <QPixmap>

namespace garavio::vehicle {

namespace {

// A small car on a coloured tile; the two identities differ by the tile's colour.
QIcon carIcon(const QColor& tile) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tile);
    painter.drawRoundedRect(0, 0, 32, 32, 6, 6);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(4, 14, 24, 9, 3, 3);
    painter.drawRoundedRect(9, 8, 14, 9, 3, 3);
    painter.setBrush(tile.darker(160));
    painter.drawEllipse(7, 20, 7, 7);
    painter.drawEllipse(18, 20, 7, 7);
    return QIcon(pixmap);
}

}  // namespace

QList<QIcon> pickerIcons() {
    return {carIcon(QColor(0x1f, 0x5f, 0xbf)), carIcon(QColor(0x2f, 0x8f, 0x4f))};
}

}  // namespace garavio::vehicle
