/*
 * Fills the select texts of the price views with values of the workstation, the vehicle and the
 * billing customer, and has the database make the views. labourViews and partsViews take their
 * values from priceValues, join the text pieces that apply and return a list, which createViews
 * then works through in order. The values are read from context() at the time of the call, so the
 * vehicle record must be set before either list is built. View names inside the texts and those
 * given to the database both come from viewName, so branch, computer and operator must stay the
 * same between building a list and making it.
 */
#include "vehicle_library/price_view_texts.h"

#include <charconv>
#include <cmath>

#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/suite/sys_helper.h"
#include "platform/suite/sys_option.h"
#include "platform/values/vb.h"
#include "platform/values/vb_error.h"
#include "vehicle_library/library_context.h"

namespace garavio::vehicle::price_views {

// Works in one pass from left to right, and inserted values are not searched again, so a brace
// inside a value stays plain text. In "[{VJPrice}_V]" the braces stand at 1 and 9: "[" is copied,
// the name is looked up, and the scan goes on at 10 with "_V]".
QString fillViewText(QStringView text, const QHash<QString, QString>& values) {
    QString filled;
    filled.reserve(text.size() + 256);
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype open = text.indexOf(u'{', at);
        const qsizetype close = open < 0 ? -1 : text.indexOf(u'}', open);
        // Without a further complete pair of braces the rest is copied as it stands, a lone
        // opening brace included.
        if (close < 0) {
            filled += text.mid(at);
            break;
        }
        filled += text.mid(at, open - at);
        const QString name = text.mid(open + 1, close - open - 1).toString();
        const auto value = values.constFind(name);
        // An unknown name keeps its braces in the result instead of vanishing or raising an error.
        filled += value != values.constEnd() ? *value : text.mid(open, close - open + 1).toString();
        at = close + 1;
    }
    return filled;
}

QString viewName(QStringView baseName) {
    const LibraryContext& c = context();
    return gv::suite::DbAccess::WorkstationViewName(baseName, c.branchCode, c.computerName, c.operatorId);
}

QHash<QString, QString> workstationValues() {
    const LibraryContext& c = context();
    QHash<QString, QString> values{
        {QStringLiteral("BCODE"), QString::number(c.branchCode)},
        {QStringLiteral("ID"), QString::number(c.operatorId)},
        {QStringLiteral("ComputerName"), gv::suite::SysHelper::QuoteSql(c.computerName)}};
    for (const QStringView base :
         {u"VJNameNo2Count", u"VJPriceNo3Count", u"VJPrice", u"VJNamePriceSum", u"VJNamePriceDet",
          u"VSetNamePrice", u"VPPrice", u"VPNamePriceDet", u"VPNameNo2Count", u"VPNamePriceSum"}) {
        // Brackets are doubled only here, for names that go between brackets in a text;
        // createViews passes the plain name.
        values.insert(base.toString(), viewName(base).replace(u']', QStringLiteral("]]")));
    }
    return values;
}

QString numberText(const gv::Value& value) {
    if (gv::vb::isNull(value)) {
        throw gv::VbError::invalidUseOfNull();
    }
    if (!gv::vb::isNumeric(value)) {
        throw gv::VbError::typeMismatch();
    }
    if (gv::vb::kindOf(value) == gv::vb::Kind::Single) {
        // As a Single prints (0.3, not the 0.300000011920929 of its double): the reference files'
        // points are kept to the digits they were entered with.
        return gv::vb::cstr(value);
    }
    const double number = gv::vb::cdbl(value);
    // Whole numbers below 1e15 are written as integers, which also turns a negative zero into "0".
    // Others get 15 significant digits, enough to drop binary noise: 0.1 + 0.2 gives "0.3", and
    // 1e15 itself gives "1e+15".
    if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 1e15) {
        return QString::number(static_cast<qint64>(number));
    }
    return QString::number(number, 'g', 15);
}

namespace {

// Any other kind, a text included, as numberText writes it.
gv::Value numberValueOfText(const gv::Value& value) {
    const QString text = numberText(value);
    bool whole = false;
    const qint64 integer = text.toLongLong(&whole);
    // Only a text that reads entirely as an integer becomes one: "12" gives the integer 12, while
    // "0.5" and "1e+15" go on to be read as doubles.
    if (whole) {
        return integer;
    }
    const double number = text.toDouble();
    if (!std::isfinite(number)) {
        throw gv::VbError::overflow();
    }
    return number;
}

}  // namespace

// The cases below are shortcuts and have to give what numberValueOfText would give by way of
// numberText; a change to the rounding or the 1e15 limit there must be repeated here. Null and
// other kinds not listed take the default path, which raises the errors.
gv::Value numberValue(const gv::Value& value) {
    double number = 0;
    switch (value.typeId()) {
        case QMetaType::QString:
            if (const auto whole =
                    gv::vb::plainWholeNumber(*static_cast<const QString*>(value.constData()))) {
                return qint64(*whole);  // a Long Long, as the general path gives
            }
            return numberValueOfText(value);
        // Whole numbers and doubles, as most rows hold them, without the general conversions.
        case QMetaType::Int:
            // constData() is untyped, so the cast in each case must name exactly the type of its
            // case label.
            number = double(*static_cast<const int*>(value.constData()));
            break;
        case QMetaType::Short:
            number = double(*static_cast<const short*>(value.constData()));
            break;
        case QMetaType::LongLong:
            number = double(*static_cast<const qlonglong*>(value.constData()));
            break;
        case QMetaType::Double:
            number = *static_cast<const double*>(value.constData());
            break;
        case QMetaType::Float: {
            // As a Single prints, to seven digits, read back.
            char digits[32];
            const auto written = std::to_chars(digits, digits + sizeof digits, double(value.toFloat()),
                                               std::chars_format::general, 7);
            qint64 integer = 0;
            // The integer counts only if the whole text was consumed. For 12.5 the read stops at
            // the point, so the double is returned. 16777216 prints as "1.677722e+07" in seven
            // digits, stops likewise and comes back as the double 16777220.
            if (const auto read = std::from_chars(digits, written.ptr, integer);
                read.ec == std::errc() && read.ptr == written.ptr) {
                return integer;
            }
            std::from_chars(digits, written.ptr, number);
            if (!std::isfinite(number)) {
                throw gv::VbError::overflow();
            }
            return number;
        }
        default:
            return numberValueOfText(value);
    }
    if (!std::isfinite(number)) {
        throw gv::VbError::overflow();
    }
    if (number == std::trunc(number) && std::fabs(number) < 1e15) {
        return static_cast<qint64>(number);
    }
    // Going through 15 digits and back gives the double nearest to the printed text, so 0.1 + 0.2
    // is returned as 0.3.
    return QString::number(number, 'g', 15).toDouble();
}

QString classText(const gv::Value& value) {
    // Null and invalid values are settled first, so cstr sees neither; a text of blanks also
    // counts as empty.
    if (gv::vb::isNull(value) || !value.isValid() || gv::vb::cstr(value).trimmed().isEmpty()) {
        return QStringLiteral("0");
    }
    return numberText(value);
}

gv::Value vehicleValue(QStringView name) {
    const auto& record = context().vehicleRecord;
    if (!record) {
        throw gv::VbError::objectNotSet();
    }
    return record->GetValue(name);
}

gv::Value billingValue(QStringView name) {
    const auto& record = context().seikyuRecord;
    if (!record) {
        throw gv::VbError::objectNotSet();
    }
    return record->GetValue(name);
}

QHash<QString, QString> priceValues(gv::suite::SysOption& options, gv::suite::DbAccess& dbAccess,
                                    gv::db::Connection& connection, bool& withLease) {
    constexpr std::int32_t kWithLeasePrices = 8;
    constexpr double kLeaseType = 1000;
    QHash<QString, QString> values = workstationValues();
    values.insert(QStringLiteral("TVehi-RyokinCL"), classText(vehicleValue(u"TVehi-RyokinCL")));
    // The conditions are tested from left to right, so the billing customer is read only with
    // option 8 on and a vehicle of the lease type. A missing billing record therefore raises its
    // error only in that case, whereas a missing vehicle record already does so above.
    withLease = options.GetOption(kWithLeasePrices) == 1 &&
                gv::vb::cdbl(vehicleValue(u"TVehi-Type")) == kLeaseType &&
                gv::vb::cdbl(billingValue(u"TUser-Type")) == kLeaseType;
    // Without these two values {TUser-No} and {LSInf-Class} would stay in a text unfilled, so the
    // lease pieces may be added only when withLease is true.
    if (withLease) {
        values.insert(QStringLiteral("TUser-No"), classText(billingValue(u"TUser-No")));
        // Descending order puts the highest LSInf-No first. A class of 0, also used for a Null or
        // empty answer, leaves only the lease prices of class 0 to match.
        values.insert(QStringLiteral("LSInf-Class"),
                      classText(dbAccess.ReadRow(connection, u"LSInfo", u"LSInf-Class",
                                                 QStringLiteral("[LSInf-VehiNo]=") +
                                                     classText(vehicleValue(u"TVehi-No")) +
                                                     QStringLiteral(" ORDER BY [LSInf-No] DESC"))));
    }
    return values;
}

QList<ViewText> labourViews(gv::suite::DbAccess& dbAccess, gv::db::Connection& connection) {
    constexpr std::int32_t kWithWorkRows = 6;
    gv::suite::SysOption options(connection);
    bool withLease = false;
    const QHash<QString, QString> values = priceValues(options, dbAccess, connection, withLease);
    // The pieces form one statement: the standard and lease texts end in a space, and the pieces
    // added begin with UNION ALL. Their SOURCE numbers matter later, as VJNamePriceSum keeps the
    // row with the highest SOURCE for a code: a work row (888) comes before a lease row (777), and
    // that before a standard one (1).
    QString priceText = fillViewText(kJPriceStandard, values);
    if (withLease) {
        priceText += fillViewText(kJPriceLease, values);
    }
    if (options.GetOption(kWithWorkRows) == 1) {
        priceText += fillViewText(kJPriceWork, values);
    }
    // Each view reads only names made before it: VJPrice may read VJPriceNo3Count, both name views
    // read VJPrice, and the final count reads VJNamePriceDet.
    return {{u"VJNameNo2Count", kJNameNo2CountPlaceholder.toString()},
            {u"VJPriceNo3Count", fillViewText(kJPriceNo3Count, values)},
            {u"VJPrice", priceText},
            {u"VJNamePriceSum", fillViewText(kJNamePriceSum, values)},
            {u"VJNamePriceDet", fillViewText(kJNamePriceDet, values)},
            {u"VJNameNo2Count", fillViewText(kJNameNo2Count, values)}};
}

QList<ViewText> partsViews(gv::suite::DbAccess& dbAccess, gv::db::Connection& connection) {
    constexpr std::int32_t kWithWorkRows = 7;
    gv::suite::SysOption options(connection);
    bool withLease = false;
    const QHash<QString, QString> values = priceValues(options, dbAccess, connection, withLease);
    QString priceText = fillViewText(kPPriceStandard, values);
    if (withLease) {
        priceText += fillViewText(kPPriceLease, values);
    }
    if (options.GetOption(kWithWorkRows) == 1) {
        priceText += fillViewText(kPPriceWork, values);
    }
    return {{u"VPPrice", priceText},
            {u"VPNamePriceDet", fillViewText(kPNamePriceDet, values)},
            {u"VPNameNo2Count", fillViewText(kPNameNo2Count, values)},
            {u"VPNamePriceSum", fillViewText(kPNamePriceSum, values)}};
}

ViewText setJobView() {
    const QHash<QString, QString> values = workstationValues();
    // kSetLabourOwn has to come first: it alone starts without UNION ALL, and a union takes its
    // column names from its first select.
    return {u"VSetNamePrice", fillViewText(kSetLabourOwn, values) + fillViewText(kSetPartsOwn, values) +
                                  fillViewText(kSetLabourCoded, values) +
                                  fillViewText(kSetPartsCoded, values)};
}

bool createViews(gv::suite::DbAccess& dbAccess, gv::db::Connection& connection,
                 const QList<ViewText>& views) {
    // A view listed twice is made first as a stand-in for the views between to read, until its
    // last text makes it.
    auto lastText = [&](qsizetype at) -> const QString* {
        // Searching from the end finds the final text of the same base. In the labour list entry 0
        // gets the text of entry 5, while entry 5 itself gets null and is made with its own text.
        for (qsizetype later = views.size() - 1; later > at; --later) {
            if (views[later].base == views[at].base) {
                return &views[later].text;
            }
        }
        return nullptr;
    };
    // A view the database holds as its text makes it stays as it stands (CreateView changes
    // nothing then), and a stand-in is not made over a view its last text made: making views
    // again changes the schema, and every connection to the database then reads its views and
    // prepares its statements anew, at each voucher the workstation opens. Should a view then
    // fail (one the stand-in's view reads was dropped meanwhile), they are made again as at
    // first, stand-ins and all.
    auto make = [&](bool withStandIns) {
        for (qsizetype i = 0; i < views.size(); ++i) {
            const QString name = viewName(views[i].base);
            if (const QString* last = lastText(i);
                last != nullptr && !withStandIns && dbAccess.HoldsView(connection, name, *last)) {
                continue;
            }
            if (!dbAccess.CreateView(connection, name, views[i].text)) {
                return false;
            }
        }
        return true;
    };
    // The second pass starts again from the first view and runs only after a failure; its result
    // is final.
    return make(false) || make(true);
}

}  // namespace garavio::vehicle::price_views
