// The guide's first values: customer, vehicle, appointment, weight tax, premiums, stamp duty,
// the standard work prices of the edition's settings file and the rest of the voucher.
#include "foundation/cmankicalc.h"
#include "foundation/ctrace.h"
#include "foundation/era_fields.h"
#include "foundation/sys_settings.h"
#include "platform/db/sql_literal.h"
#include "platform/settings/install_root.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/mask_field.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"
#include "platform/values/vb_error.h"
#include "prints/guide/guide_form.h"
#include "prints/guide/guide_library.h"
#include "prints/template/weight_tax_at_due.h"
#include "vehicle_library/cqv2ccmnvehi.h"

namespace garavio::prints {

namespace {

// The fee kind passed to GetHiyoValue when the stamp duty (印紙代) comes from the fee table.
constexpr int kStampFee = 6;

// Null and Empty are tested before the text conversion, so cstr only sees a value that holds
// something. A stored 0 is not empty: its text is "0".
bool isEmpty(const gv::Value& value) {
    return gv::vb::isNull(value) || gv::vb::isEmpty(value) || gv::vb::cstr(value).isEmpty();
}

// Boxes filled through this hold a Currency, the type in which xHoNum_Recalc writes the tax and
// the totals.
QVariant amount(const gv::Value& value) {
    return QVariant::fromValue(gv::vb::ccur(value));
}

}  // namespace

// Qt counts Monday as 1 and Sunday as 7, so one is taken off to index the string: a Wednesday
// gives 3, position 2, 水. The date must be valid, since Qt answers 0 for an invalid one.
QString GuideWeekday(gv::OaDate date) {
    static const QString kDays = QStringLiteral("月火水木金土日");
    return kDays.at(date.date().dayOfWeek() - 1);
}

// Fills the guide once from the caller's records. An error ends the filling where it happened:
// it is reported with the marks reached and the form keeps what was filled before.
void GuideForm::GetFromDat() {
    Ctrace& trace = ctrace();
    Ctrace::Scope scope(trace, edition().formName, QStringLiteral("GetFromDat"));
    // Names left by an earlier fill would otherwise be reported again by figuresFit.
    mTooLarge.clear();
    try {
        trace.setSEQ(100);
        fillFromRecords();
    } catch (const gv::RunTimeError& error) {
        // Returning here also skips figuresFit, so a half-filled form is not judged by its totals.
        trace.TraceLogOut(error.number(), error.description(), true);
        return;
    }
    // The answer is not needed here; the call is made for its message, so the person learns of an
    // oversized figure as soon as the form is filled.
    figuresFit();
}

// The absolute value is compared, so a large negative amount is refused too, while one exactly at
// the limit is shown. The name goes into mTooLarge because the emptied box no longer tells that a
// figure was too large.
void GuideForm::setPrintedAmount(int index, const gv::Value& value, const QString& field) {
    if (std::abs(gv::vb::cdbl(value)) > kLargestPrintedAmount) {
        mTooLarge << field;
        xHoNum(index)->setValue(QVariant());
        return;
    }
    xHoNum(index)->setValue(amount(value));
}

// Starts from the names gathered during the fill and adds 合計 once if either total is too large.
// Amounts that fit one by one can still add up to a total that does not.
bool GuideForm::figuresFit() {
    QStringList fields = mTooLarge;
    const auto x = [this](int i) { return gv::vb::cdbl(xHoNum(i)->Value()); };
    // The same sum as in xHoNum_Recalc; the two must change together. The premiums 3 and 7 stay
    // out because they are alternatives: each total adds just one of them.
    const double common = x(0) + x(1) + x(2) + x(4) + x(5) + x(6) + x(8);
    if (std::abs(common + x(3)) > kLargestPrintedAmount || std::abs(common + x(7)) > kLargestPrintedAmount) {
        fields << QStringLiteral("合計");
    }
    if (fields.isEmpty()) {
        return true;
    }
    // simplified() strips blanks, so a plate of spaces counts as empty and the vehicle is named by
    // its number instead, such as "No.125".
    QString vehicle = xHoFd(5)->Text().simplified();
    if (vehicle.isEmpty() && library_.gclsCCOLVH != nullptr) {
        vehicle = QStringLiteral("No.") + gv::vb::cstr(library_.gclsCCOLVH->GetValue(u"TVehi-No"));
    }
    TellFiguresBeyondThePaper(vehicle, fields, QStringLiteral("案内書"), Caption());
    return false;
}

void GuideForm::SetFromDat() {
    Ctrace& trace = ctrace();
    Ctrace::Scope scope(trace, edition().formName, QStringLiteral("SetFromDat"));
    trace.setSEQ(100);
    trace.setSEQ(106);
}

// The order matters: the company's tax rate comes before the voucher's, which replaces it, and the
// standard prices come before the rest that is worked out from them. Company, customer and vehicle
// are required and raise an error when missing; the voucher is optional. The helper objects are
// used unchecked, so the load must have created them first.
void GuideForm::fillFromRecords() {
    Ctrace& trace = ctrace();
    GuideLibrary& lib = library_;
    gv::suite::DbAccess& db = *mobjDbAccess;
    if (lib.gclsCCOLSL == nullptr) {
        throw gv::VbError::objectNotSet();
    }
    xHoNum(9)->setValue(amount(lib.gclsCCOLSL->GetValue(u"TSelfInfo-ZeiPer")));

    if (lib.gclsCCOLSU == nullptr) {
        throw gv::VbError::objectNotSet();
    }
    const gv::suite::clsCCOL& customer = *lib.gclsCCOLSU;
    auto u = [&customer](const char16_t* column) { return customer.GetValue(QStringView(column)); };
    xHoFd(0)->setText(gv::vb::cstr(u(u"TUser-Name1")));
    xHoFd(6)->setText(gv::vb::cstr(u(u"TUser-Name2")));
    // A customer with a single name has it moved to box 6, leaving box 0 empty.
    if (xHoFd(6)->Text().isEmpty()) {
        xHoFd(6)->setText(xHoFd(0)->Text());
        xHoFd(0)->setText(QString());
    }
    xHoFd(1)->setText(gv::vb::cstr(u(u"TUser-Adr1")));
    // The chome number is put before the second address part: 3 and "5-1" give "3丁目5-1". An empty
    // or zero number leaves that part alone.
    const std::int32_t chome = isEmpty(u(u"TUser-Tyome")) ? 0 : gv::vb::clng(u(u"TUser-Tyome"));
    xHoFd(2)->setText(chome > 0
                          ? QString::number(chome) + QStringLiteral("丁目") + gv::vb::cstr(u(u"TUser-Adr2"))
                          : gv::vb::cstr(u(u"TUser-Adr2")));
    xHoFd(3)->setText(gv::vb::cstr(u(u"TUser-Adr3")));
    xTel(0)->setText(gv::vb::cstr(u(u"TUser-TEL1")));

    if (lib.gclsCCOLVH == nullptr) {
        throw gv::VbError::objectNotSet();
    }
    const gv::suite::clsCCOL& vehicle = *lib.gclsCCOLVH;
    auto v = [&vehicle](const char16_t* column) { return vehicle.GetValue(QStringView(column)); };
    // A code the vehicle keeps, written into a condition as the number it must be.
    auto number = [&v](const char16_t* column) { return gv::db::sqlNumber(v(column), column); };
    // Counts a missing code as 0, so the tests below need no separate check for empty values.
    auto whole = [](const gv::Value& value) { return isEmpty(value) ? 0 : gv::vb::clng(value); };
    // The name table is searched by maker and code together, so both must be set; otherwise the
    // name stored as text on the vehicle is used.
    if (whole(v(u"TVehi-AishouMkCd")) > 0 && whole(v(u"TVehi-Aishou")) > 0) {
        xHoFd(4)->setText(
            gv::vb::cstr(db.ReadRow(mcnGuide, u"TPetName", u"TPetNM-Name",
                                    QStringLiteral(" [TPetNM-Maker]=") + number(u"TVehi-AishouMkCd") +
                                        QStringLiteral(" AND [TPetNM-Code]=") + number(u"TVehi-Aishou"))));
    } else {
        xHoFd(4)->setText(gv::vb::cstr(v(u"TVehi-Aishou2")));
    }
    if (whole(v(u"TVehi-PlateRiku")) > 0) {
        const QString office =
            gv::vb::cstr(db.ReadRow(mcnGuide, u"TRikuInfo", u"TRiku-Name",
                                    QStringLiteral("[TRiku-Code]=") + number(u"TVehi-PlateRiku")));
        const QString classNumber = gv::vb::cstr(v(u"TVehi-PlateBunrui"));
        const QString kana = gv::vb::cstr(v(u"TVehi-PlateKana"));
        const QString serial = gv::vb::cstr(v(u"TVehi-PlateNo"));
        xHoFd(5)->setText(gv::suite::SysHelper::PlateText(&office, &classNumber, &kana, &serial));
    } else {
        xHoFd(5)->setText(QString());
    }
    xHoNum(12)->setValue(amount(gv::vb::nz(v(u"Tvehi-ActKm"), gv::Value(0))));

    if (lib.gclsCCOLDEN != nullptr) {
        const gv::Value appointment = lib.gclsCCOLDEN->GetValue(u"TDenBase-YoDT");
        // A date value of 0 stands for no appointment, and the date, time and weekday boxes are
        // then left untouched. Otherwise the fraction is the time: 45000.4375 gives hour 10 and
        // minute 30.
        if (!isEmpty(appointment) && gv::vb::cdbl(appointment) > 0) {
            const gv::OaDate when = gv::vb::cdate(appointment);
            DateToEraFields(*mobjSysHelper, when, *xCDgg(0), *xNNkin(0), *xNNkin(1), *xNNkin(2));
            xNTime(0)->setValue(when.time().hour());
            xNTime(1)->setValue(when.time().minute());
            // Set directly, because xNNkin_LostFocus only works out the weekday when a date box is
            // left.
            xHoFd(7)->setText(GuideWeekday(when));
        }
    }

    trace.setSEQ(200);
    // A stored tax beyond the calculator's whole numbers is beyond the guide's box as well.
    if (const auto weightTax =
            NextInspectionTaxWithin(lib.gclsCCOLVH, *mclsQV2XCCVEHI, db, mcnGuide, *mclsCMankiCalc)) {
        xHoNum(2)->setValue(amount(weightTax->amount));
    } else {
        // There is no amount to hand to setPrintedAmount, so its refusal is repeated here: name
        // kept, box emptied.
        mTooLarge << QStringLiteral("重量税");
        xHoNum(2)->setValue(QVariant());
    }
    trace.setSEQ(201);

    // Years become months for the premium lookup: 2 years give 24, and the longer premium below is
    // looked up for 25.
    const std::int32_t months = 12 * whole(v(u"TVehi-YukoNen"));
    const std::int32_t insurance = whole(v(u"TVehi-JibaisekiCD"));
    // Without an insurance code the premium stored on the vehicle is used, and no longer premium
    // is looked up.
    const gv::Value premium =
        insurance == 0
            ? v(u"TVehi-Jibaiseki")
            : gv::Value(mclsQV2XCCVEHI->GetJibaiValue(v(u"TVehi-JibaisekiCD"), v(u"TVehi-JibaiBCD"), months));
    trace.setSEQ(202);
    setPrintedAmount(3, gv::vb::nz(premium, gv::Value(0)), QStringLiteral("自賠責保険料"));
    if (insurance > 0) {
        setPrintedAmount(7,
                         gv::Value(mclsQV2XCCVEHI->GetJibaiValue(v(u"TVehi-JibaisekiCD"),
                                                                 v(u"TVehi-JibaiBCD"), months + 1)),
                         QStringLiteral("自賠責保険料"));
        // The longer premium and its total share one caption, such as 25月分, so both name the same
        // period.
        const QString caption = QString::number(months + 1) + QStringLiteral("月分");
        xHoNum(7)->setCaption(caption);
        xHoNum(11)->setCaption(caption);
    }
    trace.setSEQ(203);

    // Mode 2 takes the amount stored on the vehicle; any other mode takes the table's fee for the
    // vehicle's class.
    const gv::Value stamp = whole(v(u"TVehi-InsiDaiMode")) == 2
                                ? v(u"TVehi-InsiDai")
                                : gv::Value(mclsQV2XCCVEHI->GetHiyoValue(kStampFee, v(u"TVehi-RyokinCL")));
    setPrintedAmount(4, gv::vb::nz(stamp, gv::Value(0)), QStringLiteral("印紙代"));
    trace.setSEQ(204);

    const QString settings = gv::InstallRoot::programsDir() + QLatin1Char('/') + edition().settingsFile;
    // Each key prefix is paired with its amount box: SB_TJPrice_Code and SB_TJPrice_Code2 lead to
    // box 0. The marks below run in step with this list, and the loop count must match both.
    const std::pair<const char*, int> prices[] = {{"SB", 0}, {"KN", 1}, {"JM", 5}};
    const int marks[] = {205, 206, 300};
    for (int i = 0; i < 3; ++i) {
        const QString key = QString::fromLatin1(prices[i].first) + QStringLiteral("_TJPrice_Code");
        const std::int32_t code = gv::vb::clng(
            gv::Value(SysGetSetting(settings, QStringLiteral("SagyoSection"), key, gv::Value(0))));
        const std::int32_t code2 = gv::vb::clng(gv::Value(
            SysGetSetting(settings, QStringLiteral("SagyoSection"), key + QLatin1Char('2'), gv::Value(0))));
        // Both codes default to 0, and a pair that is not fully set leaves its box untouched.
        if (code > 0 && code2 > 0) {
            // Class 0 rows serve as the fallback: for class 3 the condition is IN (0,3), and the
            // descending order puts the row of class 3 ahead of the general one.
            const gv::Value price = db.ReadRow(
                mcnGuide, u"TJPrice", u"TJPrice-TenkenP",
                QStringLiteral("[TJPrice-Code]=") + QString::number(code) +
                    QStringLiteral(" AND [TJPrice-Code2]=") + QString::number(code2) + QStringLiteral(" ") +
                    QStringLiteral("AND  [TJPrice-DlDate] = 0 AND [TJPrice-Class] IN (0,") +
                    gv::db::sqlNumber(gv::vb::nz(v(u"TVehi-RyokinCL"), gv::Value(0)), u"TVehi-RyokinCL") +
                    QStringLiteral(") ORDER BY [TJPrice-Class] DESC"));
            xHoNum(prices[i].second)->setValue(amount(isEmpty(price) ? gv::Value(0) : price));
        }
        trace.setSEQ(marks[i]);
    }

    if (lib.gclsCCOLDEN != nullptr) {
        const gv::suite::clsCCOL& voucher = *lib.gclsCCOLDEN;
        // Box 6 takes what the voucher's sum leaves after the three standard prices, so boxes 0,
        // 1, 5 and 6 add up to that sum again. A sum of 50,000 with prices of 12,000, 8,000 and
        // 5,000 leaves 25,000; prices above the sum make it negative.
        const double standard = gv::vb::cdbl(xHoNum(0)->Value()) + gv::vb::cdbl(xHoNum(1)->Value()) +
                                gv::vb::cdbl(xHoNum(5)->Value());
        xHoNum(6)->setValue(amount(gv::vb::cdbl(voucher.GetValue(u"TDenBase-UriKei")) - standard));
        // Replaces the company's rate set at the start, so the guide is taxed at the voucher's own
        // rate.
        xHoNum(9)->setValue(amount(voucher.GetValue(u"TDenBase-UriZeiritu")));
    }
    trace.setSEQ(400);
}

}  // namespace garavio::prints
