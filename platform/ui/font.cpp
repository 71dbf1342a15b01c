#include "platform/ui/font.h"

#include <QHash>

#include <unordered_map>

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
    struct Key {
        QString name;
        double points;
        bool bold;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const { return qHashMulti(0, key.name, key.points, key.bold); }
    };
    static std::unordered_map<Key, QFont, KeyHash> known;
    Key key{windowsName, points, bold};
    if (const auto found = known.find(key); found != known.end()) {
        return found->second;
    }
    QFont font = newFont(windowsName, points, bold);
    known.emplace(std::move(key), font);
    return font;
}

QFont newFont(const QString& windowsName, double points, bool bold) {
    QFont font(linuxFontFamily(windowsName.isEmpty() ? kDefaultFontName : windowsName));
    font.setPointSizeF(points > 0 ? points : kDefaultFontSize);
    font.setBold(bold);
    return font;
}

}  // namespace gv::ui
