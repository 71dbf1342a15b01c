#include "vehicle_library/lookup_statements.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/db/sql_literal.h"
#include "platform/values/vb.h"

namespace garavio::vehicle {
namespace {

QString n(std::int32_t v) {
    return QString::number(v);
}

// The fee's own price class wins over the class-0 row that serves every class. Written into one
// text made long enough at once: a vehicle shown looks four fees up this way.
QString hiyoCondition(QString&& head, std::int32_t hiyoCd, std::int32_t ryokinCl) {
    QString text = std::move(head);
    text.reserve(text.size() + 160);
    text += QLatin1String("WHERE THiyoPriceInfo.[THiyoPrice-Code]=");
    text += n(hiyoCd);
    text += QLatin1String(" AND (THiyoPriceInfo.[THiyoPrice-Class]=");
    text += n(ryokinCl);
    text += QLatin1String(
        " OR THiyoPriceInfo.[THiyoPrice-Class]=0) ORDER BY THiyoPriceInfo.[THiyoPrice-Class] DESC");
    return text;
}

}  // namespace

std::optional<std::int32_t> wholeNumber(const gv::Value& argument) {
    using gv::vb::Kind;
    switch (gv::vb::kindOf(argument)) {
        case Kind::Integer:
        case Kind::Long:
        case Kind::Single:
        case Kind::Double:
        case Kind::Currency:
            break;
        case Kind::String:
            if (!gv::vb::isNumeric(argument)) {
                return std::nullopt;
            }
            break;
        default:
            return std::nullopt;
    }
    const double d = gv::vb::cdbl(argument);
    if (d != std::trunc(d) || d < std::numeric_limits<std::int32_t>::min() ||
        d > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(d);
}

QString jibaiStatement(std::int32_t jibaisekiCd, std::int32_t jibaiBcd, std::int32_t months) {
    return QStringLiteral("SELECT TJibaiRyokin01.") + QStringLiteral("[TJibai-") + n(months) +
           QStringLiteral("M] ") + QStringLiteral("FROM TJibaiRyokin01 ") +
           QStringLiteral("WHERE TJibaiRyokin01.TJibaiKBN=") + n(jibaiBcd) + QStringLiteral(" AND ") +
           QStringLiteral("TJibaiRyokin01.TJibaiCode=") + n(jibaisekiCd);
}

QString hiyoStatement(std::int32_t hiyoCd, std::int32_t ryokinCl) {
    return hiyoCondition(
        QStringLiteral("SELECT TOP 1 THiyoPriceInfo.[THiyoPrice-Value] FROM THiyoPriceInfo "), hiyoCd,
        ryokinCl);
}

QString hiyoZeiFlgStatement(std::int32_t hiyoCd, std::int32_t ryokinCl) {
    // The select list runs into FROM without a blank, as the suite has always sent it.
    return hiyoCondition(
        QStringLiteral("SELECT TOP 1 THiyoPriceInfo.[THiyoPrice-Value],THiyoInfo.[THiyo-Zei]"
                       "FROM THiyoPriceInfo  LEFT OUTER JOIN "
                       "THiyoInfo ON THiyoPriceInfo.[THiyoPrice-Code]=THiyoInfo.[THiyo-Code] "),
        hiyoCd, ryokinCl);
}

QString jyuryoZeiColumn(std::int32_t yukoNen, std::int32_t jikaKubun) {
    return QStringLiteral("TJyuryo") + n(yukoNen) + u'Y' + n(jikaKubun);
}

QString jyuryoZeiStatement(std::int32_t jyuryozeiCd, std::int32_t yukoNen, std::int32_t jikaKubun) {
    return QStringLiteral("SELECT TJyuryoZei01.") +
           gv::db::sql::bracketName(jyuryoZeiColumn(yukoNen, jikaKubun)) +
           QStringLiteral(" FROM TJyuryoZei01 ") + QStringLiteral("WHERE TJyuryoZei01.[TJyuryoZeiCode]=") +
           n(jyuryozeiCd);
}

QString jyuryoZeiRowStatement(std::int32_t jyuryozeiCd) {
    return QStringLiteral("SELECT * FROM TJyuryoZei01 WHERE [TJyuryoZeiCode]=") + n(jyuryozeiCd);
}

QString dakokuListStatement() {
    return QStringLiteral(
               "SELECT "
               "[ejbDakoku-Code],[ejbDakoku-Name],[ejbDakoku-Kana],[ejbDakoku-Sikyoku],[ejbDakoku-Sort] ") +
           QStringLiteral("FROM ejbDakoku ") + QStringLiteral("ORDER BY [ejbDakoku-Sort], [ejbDakoku-Code]");
}

QString adrExpCodeListStatement(int list) {
    static const QString kRanges[] = {
        QStringLiteral("WHERE ([AdrExpCD-Code]>='001' AND [AdrExpCD-Code]<='099') OR [AdrExpCD-Code]>='901' "
                       "ORDER BY [AdrExpCD-Code]"),
        QStringLiteral("WHERE [AdrExpCD-Code]>='101' AND [AdrExpCD-Code]<='146' ORDER BY [AdrExpCD-Code]"),
        QStringLiteral("WHERE [AdrExpCD-Code]>='151' AND [AdrExpCD-Code]<='196' ORDER BY [AdrExpCD-Code]"),
    };
    return QStringLiteral("SELECT [AdrExpCD-Code],[AdrExpCD-Code2],[AdrExpCD-Name] FROM AdrExpCode ") +
           kRanges[std::clamp(list, 0, 2)];
}

}  // namespace garavio::vehicle
