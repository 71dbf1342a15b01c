#include "platform/ui/font.h"

#include <QHash>

namespace gv::ui {

namespace {

// Half-width letters in a font name ("MS Gothic") and full-width ones ("ＭＳ ゴシック") both occur.
QString normalised(const QString& name) {
    QString plain = name.normalized(QString::NormalizationForm_KC).toLower();
    plain.remove(QLatin1Char(' '));
    return plain;
}

}  // namespace

QString linuxFontFamily(const QString& windowsName) {
    const QString n = normalised(windowsName);
    const bool gothic = n.contains(QStringLiteral("ゴシック")) || n.contains(QStringLiteral("gothic"));
    const bool mincho = n.contains(QStringLiteral("明朝")) || n.contains(QStringLiteral("mincho"));
    const bool proportional = n.startsWith(QStringLiteral("msp")) || n.startsWith(QStringLiteral("msui"));
    if ((gothic || mincho) && n.startsWith(QStringLiteral("ms")) && !proportional) {
        return QStringLiteral("Noto Sans Mono CJK JP");
    }
    if (mincho) {
        return QStringLiteral("Noto Serif CJK JP");
    }
    return QStringLiteral("Noto Sans CJK JP");
}

QFont mapFont(const QString& windowsName, double points, bool bold) {
    // Every control and every bold grid cell asks, with a handful of different fonts: the
    // name's mapping is worked out once per font.
    static QHash<QString, QFont> known;
    const QString key = QStringLiteral("%1|%2|%3").arg(windowsName).arg(points).arg(bold ? 1 : 0);
    if (const auto found = known.constFind(key); found != known.cend()) {
        return *found;
    }
    QFont font(linuxFontFamily(windowsName.isEmpty() ? kDefaultFontName : windowsName));
    font.setPointSizeF(points > 0 ? points : kDefaultFontSize);
    font.setBold(bold);
    known.insert(key, font);
    return font;
}

}  // namespace gv::ui
