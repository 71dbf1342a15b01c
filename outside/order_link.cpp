/*
 * Appends one line with the time and the order number to a journal for each call and turns the
 * outcome into the answer code. No state is kept between calls.
 */
#include "outside/order_link.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "outside/entry_registry.h"
#include "platform/settings/install_root.h"
#include "platform/values/clock.h"
#include "platform/values/sjis.h"

namespace gv::outside {

GV_ENTRY_CLASS("VSOrderLink", OrderLinkStandIn);

QString orderLinkJournalPath() {
    return QDir(gv::InstallRoot::programsDir()).filePath(QStringLiteral("OrderLink.log"));
}

std::int32_t OrderLinkStandIn::LinkOrder(double orderNo, gv::db::Connection&) {
    const QString path = orderLinkJournalPath();
    // Opening for append creates a missing file but not its folder, so the folder comes first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // Format 'f' without decimals keeps long numbers plain: 12345678 stays 12345678 instead of
    // 1.23457e+07.
    const QString line = gv::Clock::now().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")) + u'\t' +
                         QString::number(orderNo, 'f', 0) + QStringLiteral("\r\n");
    const QByteArray bytes = gv::sjis::encode(line);
    if (!file.open(QIODevice::Append) || file.write(bytes) != bytes.size()) {
        return 1000;
    }
    return 0;
}

}  // namespace gv::outside
