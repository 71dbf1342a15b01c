/*
 * Draws a simple car with QPainter, encodes it as JPEG in memory and only then creates the file,
 * so a picture that cannot be encoded leaves nothing on disk. One function draws and writes a
 * single picture; the other calls it for each sample path and caption. Both can be run again,
 * since a name already taken is not drawn over.
 */
#include "host/sample_pictures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "platform/settings/install_root.h"
#include "platform/settings/private_file.h"

namespace garavio::host {

bool writeSamplePicture(const QString& path, const QString& caption) {
    if (gv::private_file::isTaken(path)) {
        // A file already there counts as success, a symbolic link at the name as failure; neither
        // is written to.
        return !QFileInfo(path).isSymLink();
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        return false;
    }
    QImage image(800, 600, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 600);
    sky.setColorAt(0, QColor(0x9c, 0xc8, 0xf0));
    sky.setColorAt(0.65, QColor(0xe8, 0xf2, 0xfa));
    // The two stops at 0.65 and 0.66 lie only 6 pixels apart (390 and 396 of 600), which makes the
    // blend look like a horizon just above the wheels' centres at 400.
    sky.setColorAt(0.66, QColor(0x80, 0x80, 0x80));
    sky.setColorAt(1, QColor(0x50, 0x50, 0x50));
    painter.fillRect(image.rect(), sky);
    // The body, the cabin with its windows, the wheels.
    QPainterPath body;
    body.moveTo(110, 400);
    body.lineTo(120, 320);
    body.lineTo(250, 300);
    body.lineTo(330, 220);
    body.lineTo(540, 220);
    body.lineTo(620, 300);
    body.lineTo(700, 315);
    body.lineTo(700, 400);
    body.closeSubpath();
    painter.setPen(QPen(QColor(0x20, 0x20, 0x20), 4));
    painter.setBrush(QColor(0xb0, 0xb8, 0xc0));
    painter.drawPath(body);
    painter.setBrush(QColor(0x40, 0x60, 0x80));
    painter.drawPolygon(QPolygon({QPoint(270, 300), QPoint(340, 235), QPoint(430, 235), QPoint(430, 300)}));
    painter.drawPolygon(QPolygon({QPoint(450, 300), QPoint(450, 235), QPoint(530, 235), QPoint(595, 300)}));
    painter.setBrush(QColor(0x18, 0x18, 0x18));
    painter.drawEllipse(QPoint(230, 400), 55, 55);
    painter.drawEllipse(QPoint(580, 400), 55, 55);
    painter.setBrush(QColor(0xa0, 0xa0, 0xa0));
    painter.drawEllipse(QPoint(230, 400), 22, 22);
    painter.drawEllipse(QPoint(580, 400), 22, 22);
    QFont font = painter.font();
    font.setPixelSize(40);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 480, 800, 100), Qt::AlignCenter, caption);
    // The painter must let go of the image before it is saved.
    painter.end();
    // Drawn into memory and written to a file made new at the name, through no link put there.
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QFile file;
    if (!image.save(&buffer, "JPG", 85) || !gv::private_file::createNew(file, path)) {
        return false;
    }
    // QFile buffers its writes, so a full disk may show only at the flush. The partial file is
    // removed, or the next run would find the name taken and report success.
    if (file.write(jpeg) != jpeg.size() || !file.flush()) {
        file.remove();
        return false;
    }
    return true;
}

// The results are not looked at: a picture that cannot be written does not keep the next ones from
// being tried.
void writeSamplePictures() {
    // B456 arrived in April 2018 (the sample's stock row), so its photo is filed under 1804.
    writeSamplePicture(QDir(gv::InstallRoot::home()).filePath(QStringLiteral("VSIMAGE/1804/B456_21.jpg")),
                       QStringLiteral("B456  SAMPLE"));
    // A123, in stock since September 2024: the photo the quick estimate wizard takes with it.
    writeSamplePicture(QDir(gv::InstallRoot::home()).filePath(QStringLiteral("VSIMAGE/2409/A123_1.jpg")),
                       QStringLiteral("A123  SAMPLE"));
    writeSamplePicture(QDir(gv::InstallRoot::programsDir()).filePath(QStringLiteral("IMAGES/sample_car.jpg")),
                       QStringLiteral("SAMPLE PHOTO"));
}

}  // namespace garavio::host
