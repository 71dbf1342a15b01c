// Gathering the estimate or order from the records the estimate form hands its print: every
// amount as the form shows it (the record's value with thousands separators), the names the
// records only number read from the database.
#include "prints/estimate/estimate_sheet.h"

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/suite/clsccol.h"
#include "platform/values/run_time_error.h"
#include "platform/values/sjis.h"
#include "platform/values/vb.h"
#include "prints/template/print_records.h"

namespace garavio::prints {

namespace {

using gv::Value;

// An amount of a record as the form's amount fields show it: "#,##0", 0 for none.
QString amountOf(const Record& record, QStringView column) {
    if (record == nullptr || !record->Exists(column)) {
        return QStringLiteral("0");
    }
    try {
        const Value v = gv::vb::nz(record->GetValue(column), 0);
        return gv::vb::format(gv::vb::isNumeric(v) ? v : Value(0), u"#,##0");
    } catch (const gv::RunTimeError&) {
        return QStringLiteral("0");
    }
}

// A discount as one: taken off the price, shown with its minus sign ("-50,000"); none is 0.
QString discountOf(const Record& record, QStringView column) {
    const QString amount = amountOf(record, column);
    return amount == u"0" || amount.startsWith(u'-') ? amount : u'-' + amount;
}

QString numbered(QStringView prefix, int n) {
    return prefix.toString() + QString::number(n);
}

// The first column of the first row a statement answers; empty for none.
QString lookUp(gv::db::Connection& connection, const QString& sql, const QList<Value>& keys) {
    gv::db::Recordset rs;
    rs.open(sql, connection, keys);
    if (rs.eof()) {
        return {};
    }
    const Value v = rs.value(0);
    return gv::vb::isNull(v) ? QString() : gv::vb::cstr(v).trimmed();
}

QString withPost(const QString& post, const QString& address) {
    return post.isEmpty() ? address : QStringLiteral("〒") + post + QStringLiteral("　") + address;
}

// The address as the form shows it over its fields: the first line, the chōme ("4丁目", none for
// 0 or empty) and the second line, with the postal code; the third line (the building) below.
QStringList addressOf(const Record& header) {
    QString address = fieldText(header, u"TVSE-Adr1");
    if (const QString chome = fieldText(header, u"TVSE-Tyome"); !chome.isEmpty() && chome != u"0") {
        address += chome + QStringLiteral("丁目");
    }
    QStringList lines{withPost(fieldText(header, u"TVSE-Post"), address + fieldText(header, u"TVSE-Adr2"))};
    if (const QString building = fieldText(header, u"TVSE-Adr3"); !building.isEmpty()) {
        lines << building;
    }
    lines.removeAll(QString());
    return lines;
}

// A note cut into lines of at most `width` half-width places (a full-width character takes two),
// so that a long one prints whole over several lines rather than cut at the sheet's edge.
QStringList wrapped(const QString& text, int width) {
    QStringList lines;
    QString line;
    for (const QChar c : text) {
        if (gv::sjis::byteLength(line + c) > width) {
            lines << line;
            line.clear();
        }
        line += c;
    }
    if (!line.isEmpty()) {
        lines << line;
    }
    return lines;
}

// A date with its time of day where one was given ("令和6年12月1日 10:30").
QString dateAndTime(const Record& record, QStringView column) {
    QString text = eraDateOf(record, column);
    if (text.isEmpty()) {
        return text;
    }
    try {
        const QTime time = gv::vb::cdate(record->GetValue(column)).time();
        if (time.isValid() && time != QTime(0, 0)) {
            text += time.toString(QStringLiteral(" H:mm"));
        }
    } catch (const gv::RunTimeError&) {
    }
    return text;
}

// The first registration by era: "令和3年4月", a year without a month "平成27年".
QString firstRegistration(const Record& vehicle) {
    const int year = int(numberOf(vehicle, u"TVehi-ShodoNen"));
    const int month = int(numberOf(vehicle, u"TVehi-ShodoTuki"));
    if (year <= 0 || month < 0 || month > 12 || !QDate(year, 1, 1).isValid()) {
        return {};
    }
    if (month > 0) {
        return eraDateText(QDate(year, month, 1), false);
    }
    const QString january = eraDateText(QDate(year, 1, 1), false);
    return january.left(january.indexOf(u'年') + 1);
}

// The car name as the form shows it: the name typed, else the model's name from the master.
QString carName(const Record& vehicle, gv::db::Connection& connection) {
    if (const QString typed = fieldText(vehicle, u"TVehi-Aishou2"); !typed.isEmpty()) {
        return typed;
    }
    const double maker = numberOf(vehicle, u"TVehi-AishouMkCd");
    const double model = numberOf(vehicle, u"TVehi-Aishou");
    if (maker == 0 || model == 0) {
        return {};
    }
    return lookUp(
        connection,
        QStringLiteral("SELECT [TPetNM-Name] FROM TPetName WHERE [TPetNM-Maker]=? AND [TPetNM-Code]=?"),
        {maker, model});
}

void addItem(std::vector<SheetItem>& items, const QString& caption, const QString& text) {
    if (!text.isEmpty()) {
        items.push_back({caption, text});
    }
}

// The registration plate as the form shows it: the office's name, the class, the kana and the
// number ("練馬 500 せ 4321"); empty for a vehicle not registered yet.
QString plateOf(const Record& vehicle, gv::db::Connection& connection) {
    QStringList parts;
    if (const double office = numberOf(vehicle, u"TVehi-PlateRiku"); office != 0) {
        parts << lookUp(connection, QStringLiteral("SELECT [TRiku-Name] FROM TRikuInfo WHERE [TRiku-Code]=?"),
                        {office});
    }
    parts << fieldText(vehicle, u"TVehi-PlateBunrui") << fieldText(vehicle, u"TVehi-PlateKana")
          << fieldText(vehicle, u"TVehi-PlateNo");
    parts.removeAll(QString());
    return parts.join(u' ');
}

// The dealer who made the estimate: the form hands the company and store rows of the branch it
// works in, which for an estimate of another branch or store are not the estimate's own; those
// are read by the estimate's branch and store.
Record issuingCompany(const EstimatePrintInput& in, gv::db::Connection& connection) {
    const double branch = numberOf(in.header, u"TVSE-BranchCD");
    if (branch <= 0 || numberOf(in.self, u"TSelfInfo-BranchCD") == branch) {
        return in.self;
    }
    const Record own = readRecord(
        connection, QStringLiteral("SELECT * FROM TVSSelfInfo WHERE [TSelfInfo-BranchCD]=?"), {branch});
    return own != nullptr ? own : in.self;
}

Record issuingStore(const EstimatePrintInput& in, gv::db::Connection& connection) {
    const double branch = numberOf(in.header, u"TVSE-BranchCD");
    const double store = numberOf(in.header, u"TVSE-TCODE");
    if (branch <= 0 || (numberOf(in.store, u"BranchCD") == branch && numberOf(in.store, u"TCODE") == store)) {
        return in.store;
    }
    return store > 0
               ? readRecord(
                     connection,
                     QStringLiteral("SELECT * FROM TTenpoInfo WHERE BranchCD=? AND TCODE=? AND Youto=1"),
                     {branch, store})
               : nullptr;
}

void gatherHeader(const EstimatePrintInput& in, gv::db::Connection& connection, EstimateSheet& sheet) {
    const Record& h = in.header;
    sheet.order = numberOf(h, u"TVSE-Making") == 2;
    sheet.title = sheet.order ? QStringLiteral("注文書") : QStringLiteral("御見積書");
    sheet.number = gv::vb::format(gv::vb::nz(h->GetValue(u"TVSE-OrderNo"), 0), u"0");
    addItem(sheet.dates, QStringLiteral("作成日"), eraDateOf(h, u"TVSE-SakuDT"));
    if (sheet.order) {
        addItem(sheet.dates, QStringLiteral("契約日"), eraDateOf(h, u"TVSE-ContractDT"));
        addItem(sheet.dates, QStringLiteral("納車希望日"), dateAndTime(h, u"TVSE-DeliveryDT"));
    }
    const QString customer = fieldText(h, u"TVSE-UserNM");
    sheet.customer = customer.isEmpty() ? QString() : customer + QStringLiteral("　様");
    sheet.customerAddress = addressOf(h);
    sheet.customerTel = fieldText(h, u"TVSE-TEL");
    sheet.issuer = issuerLines(issuingCompany(in, connection), issuingStore(in, connection));
    // The salesperson the form shows: the name it collected, else the one its number names.
    sheet.salesperson = fieldText(h, u"TVSE-TName");
    if (sheet.salesperson.isEmpty() && numberOf(h, u"TVSE-Tanto") > 0) {
        sheet.salesperson =
            lookUp(connection, QStringLiteral("SELECT [TEmplo-Name] FROM TEmployees WHERE [TEmplo-Code]=?"),
                   {numberOf(h, u"TVSE-Tanto")});
    }
    if (sheet.order) {
        addItem(sheet.parties, QStringLiteral("ご購入者"), customer);
        if (const QString owner = fieldText(h, u"TVSE-TUserNM"); !owner.isEmpty()) {
            const QString address = withPost(fieldText(h, u"TVSE-TPost"),
                                             fieldText(h, u"TVSE-TAdr1") + fieldText(h, u"TVSE-TAdr2"));
            addItem(sheet.parties, QStringLiteral("登録名義人"),
                    address.isEmpty() ? owner : owner + QStringLiteral("　") + address);
        } else {
            addItem(sheet.parties, QStringLiteral("登録名義人"), QStringLiteral("ご購入者に同じ"));
        }
    }
}

void gatherVehicle(const EstimatePrintInput& in, gv::db::Connection& connection, EstimateSheet& sheet) {
    const Record& v = in.vehicle;
    const Record& h = in.header;
    auto& items = sheet.vehicle;
    const double state = numberOf(h, u"TVSE-CarState");
    if (state > 0) {
        addItem(items, QStringLiteral("区分"),
                lookUp(connection,
                       QStringLiteral(
                           "SELECT [TGuide-Title] FROM TTGuide WHERE [TGuide-TitleNo]=1 AND [TGuide-Code]=?"),
                       {state}));
    }
    if (const double maker = numberOf(v, u"TVehi-Shamei"); maker != 0) {
        addItem(items, QStringLiteral("メーカー"),
                lookUp(connection, QStringLiteral("SELECT [MakerName] FROM TMaker WHERE [MakerCode]=?"),
                       {maker}));
    }
    addItem(items, QStringLiteral("車名"), carName(v, connection));
    addItem(items, QStringLiteral("グレード"), fieldText(v, u"TVehi-Grade"));
    addItem(items, QStringLiteral("型式"), fieldText(v, u"TVehi-Katasiki"));
    addItem(items, QStringLiteral("車体色"), fieldText(h, u"TVSE-ColorNM"));
    addItem(items, QStringLiteral("初度登録"), firstRegistration(v));
    addItem(items, QStringLiteral("車台番号"), fieldText(v, u"TVehi-ShataiNo"));
    addItem(items, QStringLiteral("登録番号"), plateOf(v, connection));
    // The distance run matters for a used car only; a new car shows none.
    if (const double km = numberOf(v, u"Tvehi-ActKm"); state != 1 && km > 0) {
        addItem(items, QStringLiteral("走行距離"), gv::vb::format(km, u"#,##0") + QStringLiteral(" km"));
    }
    addItem(items, QStringLiteral("整理番号"), fieldText(h, u"TVSE-VehiID"));
}

// Appends the lines of one group; the first opens it.
void addLines(EstimateSheet& sheet, std::vector<EstimateLine> lines) {
    if (!lines.empty()) {
        lines.front().opensGroup = true;
    }
    sheet.lines.insert(sheet.lines.end(), lines.begin(), lines.end());
}

// A group of named rows: each with a name or an amount, then the group's total as the form shows
// it. A group without rows shows its total alone where the form has an amount for it.
void addGroup(EstimateSheet& sheet, const QString& group, const Record& rows, QStringView nameColumn,
              QStringView amountColumn, int count, const QString& totalCaption, const QString& total) {
    std::vector<EstimateLine> lines;
    for (int n = 1; n <= count; ++n) {
        const QString name = fieldText(rows, numbered(nameColumn, n));
        const double amount = numberOf(rows, numbered(amountColumn, n));
        if (name.isEmpty() && amount == 0) {
            continue;
        }
        // A row priced without a name still says what it is.
        lines.push_back(
            {group, name.isEmpty() ? group : name, amountOf(rows, numbered(amountColumn, n)), false});
    }
    if (lines.empty() && total == u"0") {
        return;
    }
    lines.push_back({group, totalCaption, total, true});
    addLines(sheet, lines);
}

void gatherLines(const EstimatePrintInput& in, EstimateSheet& sheet) {
    const Record& h = in.header;
    const QString vehicle = QStringLiteral("車両");
    addLines(sheet,
             {{vehicle, QStringLiteral("車両本体価格"), amountOf(h, u"TVSE-BodyPrice"), false},
              {vehicle, QStringLiteral("値引き"), discountOf(h, u"TVSE-Discount"), false},
              {vehicle, QStringLiteral("値引後車両本体価格"), amountOf(h, u"TVSE-BodyTaxable"), true}});
    addGroup(sheet, QStringLiteral("付属品"), in.accessories, u"TVSE-FuzokuNM", u"TVSE-FuzokuVL", 16,
             QStringLiteral("付属品（部品）価格"), amountOf(h, u"TVSE-Accessory"));
    addGroup(sheet, QStringLiteral("特別仕様"), in.accessories, u"TVSE-SPSiyouNM", u"TVSE-SPSiyouVL", 9,
             QStringLiteral("特別仕様価格"), amountOf(h, u"TVSE-SPAccessory"));
    // The two items the branch names itself (coating, maintenance pack).
    const QString other = QStringLiteral("その他");
    std::vector<EstimateLine> free;
    for (const int n : {3, 4}) {
        const QString name = fieldText(h, numbered(u"TVSE-FreeNM", n));
        if (!name.isEmpty() || numberOf(h, numbered(u"TVSE-FreeVL", n)) != 0) {
            free.push_back(
                {other, name.isEmpty() ? other : name, amountOf(h, numbered(u"TVSE-FreeVL", n)), false});
        }
    }
    addLines(sheet, free);
    addGroup(sheet, QStringLiteral("手続代行費用"), in.agency, u"TVSE-AgencyNM", u"TVSE-AgencyVL", 15,
             QStringLiteral("手続代行費用等"), amountOf(h, u"TVSE-Agency"));

    // The statutory costs kept for the customer, as the cost dialog lists them.
    const Record& s = in.statutory;
    const QString kept = QStringLiteral("預り法定費用");
    auto period = [&s](QStringView column, const char16_t* unit) {
        const double n = numberOf(s, column);
        return n > 0 ? QStringLiteral("（%1%2）").arg(n).arg(QString::fromUtf16(unit)) : QString();
    };
    std::vector<EstimateLine> costs{
        {kept, QStringLiteral("自動車税") + period(u"TVSE-JidoTaxTuki", u"ヶ月"),
         amountOf(s, u"TVSE-JidoushaZei"), false},
        {kept, QStringLiteral("自動車重量税") + period(u"TVSE-JyuryouKikan", u"年"),
         amountOf(s, u"TVSE-JyuryouZei"), false},
        {kept, QStringLiteral("自賠責保険料") + period(u"TVSE-JibaiTuki", u"ヶ月"),
         amountOf(s, u"TVSE-Jibaiseki"), false},
        {kept, QStringLiteral("自動車取得税"), amountOf(s, u"TVSE-ShutokuZei"), false}};
    for (int n = 1; n <= 6; ++n) {
        const QString name = fieldText(s, numbered(u"TVSE-HikaNM", n));
        if (!name.isEmpty() || numberOf(s, numbered(u"TVSE-HikaVL", n)) != 0) {
            // A cost the branch's items left unnamed is still a statutory cost on paper.
            costs.push_back({kept, name.isEmpty() ? QStringLiteral("その他法定費用") : name,
                             amountOf(s, numbered(u"TVSE-HikaVL", n)), false});
        }
    }
    costs.push_back({kept, QStringLiteral("リサイクル料金"), amountOf(s, u"TVSE-RecyclVL"), false});
    costs.push_back({kept, QStringLiteral("預法定費用等"), amountOf(h, u"TVSE-Litigation"), true});
    addLines(sheet, costs);
}

void gatherTotals(const EstimatePrintInput& in, EstimateSheet& sheet) {
    const Record& h = in.header;
    auto& t = sheet.totals;
    // Tax included (0): the total, then the tax within it; tax added (1): the tax, then the total.
    const SheetItem total{QStringLiteral("合計　①"), amountOf(h, u"TVSE-SalesTotal")};
    if (numberOf(h, u"TVSE-TaxFLG") == 1) {
        t.push_back({QStringLiteral("消費税額合計"), amountOf(h, u"TVSE-TaxValue")});
        t.push_back(total);
    } else {
        t.push_back(total);
        t.push_back({QStringLiteral("内消費税額"), amountOf(h, u"TVSE-TaxValue")});
    }
    // The second column of the form's price frame; an amount it holds as 0 is left out but for
    // the sums.
    auto optional = [&](const QString& caption, QStringView column) {
        if (numberOf(h, column) != 0) {
            t.push_back({caption, amountOf(h, column)});
        }
    };
    optional(QStringLiteral("申込金：頭金"), u"TVSE-mVL1");
    const QString second = fieldText(h, u"TVSE-mNM2");
    optional(second.isEmpty() ? QStringLiteral("申込金") : second, u"TVSE-mVL2");
    optional(QStringLiteral("下取車価格"), u"TVSE-InVehiVL");
    optional(QStringLiteral("下取車残債額"), u"TVSE-InVehiLoanZan");
    optional(QStringLiteral("下取車消費税"), u"TVSE-InVehiTaxGK");
    t.push_back({QStringLiteral("計　②"), amountOf(h, u"TVSE-ATotal")});
    t.push_back({QStringLiteral("現金又は割賦元金　①－②"), amountOf(h, u"TVSE-OriginVL")});
    optional(QStringLiteral("割賦手数料"), u"TVSE-OCommission");
    optional(QStringLiteral("計　④"), u"TVSE-LoanVL");
    t.push_back({QStringLiteral("支払合計　②⇒④"), amountOf(h, u"TVSE-PaymentVL")});
}

void gatherTradeIn(const EstimatePrintInput& in, gv::db::Connection& connection, EstimateSheet& sheet) {
    const Record& v = in.tradeIn;
    auto& items = sheet.tradeIn.items;
    addItem(items, QStringLiteral("車名"), carName(v, connection));
    addItem(items, QStringLiteral("型式"), fieldText(v, u"TVehi-Katasiki"));
    addItem(items, QStringLiteral("初度登録"), firstRegistration(v));
    addItem(items, QStringLiteral("車台番号"), fieldText(v, u"TVehi-ShataiNo"));
    addItem(items, QStringLiteral("登録番号"), plateOf(v, connection));
    if (const double km = numberOf(v, u"Tvehi-ActKm"); km > 0) {
        addItem(items, QStringLiteral("走行距離"), gv::vb::format(km, u"#,##0") + QStringLiteral(" km"));
    }
    if (items.empty() && numberOf(in.header, u"TVSE-InVehiVL") == 0) {
        return;
    }
    // The appraisal date beside the heading, so that the trade-in with its plate still leaves the
    // closing part room on the last page of the price list.
    sheet.tradeIn.heading = QStringLiteral("下取車");
    if (const QString appraised = eraDateOf(in.appraisal, u"TVSE-SateiDT"); !appraised.isEmpty()) {
        sheet.tradeIn.heading += QStringLiteral("　査定日 ") + appraised;
    }
}

QString loanCompany(const EstimatePrintInput& in, gv::db::Connection& connection) {
    const double code = numberOf(in.payment, u"TVSE-LoanCD");
    if (code <= 0) {
        return {};
    }
    return lookUp(connection,
                  QStringLiteral("SELECT [TVS-LoanNM] FROM TVSLoan WHERE [TVS-LoanCD]=? AND "
                                 "([TVS-BranchCD]=0 OR [TVS-BranchCD]=?) ORDER BY [TVS-BranchCD] DESC"),
                  {code, numberOf(in.header, u"TVSE-BranchCD")});
}

QString yen(const Record& record, QStringView column) {
    return amountOf(record, column) + QStringLiteral("円");
}

void gatherPayment(const EstimatePrintInput& in, gv::db::Connection& connection, EstimateSheet& sheet) {
    const Record& p = in.payment;
    auto& items = sheet.payment.items;
    const bool instalments = numberOf(in.header, u"TVSE-PaymentHH") != 0;
    if (!sheet.order) {
        // An estimate offers the plans of its loan company beside the cash price.
        sheet.payment.heading = QStringLiteral("お支払プラン");
        addItem(items, QStringLiteral("お支払方法"),
                instalments ? QStringLiteral("割賦") : QStringLiteral("現金"));
        addItem(items, QStringLiteral("割賦元金"), yen(in.header, u"TVSE-OriginVL"));
        addItem(items, QStringLiteral("提携金融機関"), loanCompany(in, connection));
        const char16_t* names[] = {u"プランA", u"プランB", u"プランC"};
        for (int plan = 1; plan <= 3; ++plan) {
            const double count = numberOf(p, numbered(u"TVSE-mMCnt", plan));
            if (count == 0) {
                continue;
            }
            items.push_back({QString::fromUtf16(names[plan - 1]),
                             QStringLiteral("%1回　初回 %2　月々 %3")
                                 .arg(gv::vb::format(count, u"0"), yen(p, numbered(u"TVSE-mFirstMVL", plan)),
                                      yen(p, numbered(u"TVSE-mNextMVL", plan)))});
            // The bonus payments on a line of their own under the plan.
            if (numberOf(p, numbered(u"TVSE-mBVL", plan)) != 0) {
                items.push_back({{},
                                 QStringLiteral("ボーナス %1×%2回")
                                     .arg(yen(p, numbered(u"TVSE-mBVL", plan)),
                                          gv::vb::format(numberOf(p, numbered(u"TVSE-mBCnt", plan)), u"0"))});
            }
        }
        return;
    }
    sheet.payment.heading = QStringLiteral("お支払方法");
    if (!instalments) {
        items.push_back({QStringLiteral("お支払方法"), QStringLiteral("現金")});
        for (int n = 1; n <= 3; ++n) {
            if (numberOf(p, numbered(u"TVSE-GFreeVL", n)) == 0) {
                continue;
            }
            const QString name = fieldText(p, numbered(u"TVSE-GFreeNM", n));
            const QString date = eraDateOf(p, numbered(u"TVSE-GFreeDT", n));
            items.push_back({name.isEmpty() ? QStringLiteral("第%1回").arg(n) : name,
                             yen(p, numbered(u"TVSE-GFreeVL", n)) +
                                 (date.isEmpty() ? QString() : QStringLiteral("　") + date)});
        }
        return;
    }
    items.push_back({QStringLiteral("お支払方法"), QStringLiteral("割賦")});
    addItem(items, QStringLiteral("提携金融機関"), loanCompany(in, connection));
    items.push_back({QStringLiteral("総支払回数"),
                     gv::vb::format(numberOf(p, u"TVSE-NextCnt"), u"0") + QStringLiteral("回")});
    items.push_back({QStringLiteral("初回支払額"), yen(p, u"TVSE-FirstMVL")});
    items.push_back({QStringLiteral("２回目以降"), yen(p, u"TVSE-NextMVL")});
    if (numberOf(p, u"TVSE-BVL") != 0) {
        QStringList months;
        for (const QStringView column : {u"TVSE-BMonth1", u"TVSE-BMonth2"}) {
            if (const double month = numberOf(p, column); month > 0) {
                months << gv::vb::format(month, u"0") + QStringLiteral("月");
            }
        }
        items.push_back({QStringLiteral("ボーナス時"),
                         QStringLiteral("%1×%2回　%3")
                             .arg(yen(p, u"TVSE-BVL"), gv::vb::format(numberOf(p, u"TVSE-BCnt"), u"0"),
                                  months.join(u'・'))
                             .trimmed()});
    }
    if (const double day = numberOf(p, u"TVSE-NextMDD"); day > 0) {
        items.push_back({QStringLiteral("月支払日"), gv::vb::format(day, u"0") + QStringLiteral("日")});
    }
    addItem(items, QStringLiteral("初回支払日"), eraDateOf(p, u"TVSE-FirstMDT"));
    const QString from = eraDateOf(p, u"TVSE-LoanFromDT");
    const QString to = eraDateOf(p, u"TVSE-LoanToDT");
    if (!from.isEmpty() || !to.isEmpty()) {
        items.push_back({QStringLiteral("支払期間"), from + QStringLiteral(" ～ ") + to});
    }
    addItem(items, QStringLiteral("支払金融機関"),
            QStringList{fieldText(p, u"TVSE-BankNM"), fieldText(p, u"TVSE-BankSubNM")}.join(u'　').trimmed());
}

void gatherNotesAndDocuments(const EstimatePrintInput& in, EstimateSheet& sheet) {
    for (int n = 1; n <= 17; ++n) {
        // A line of the sheet holds 110 half-width places at 9 points.
        sheet.notes << wrapped(fieldText(in.header, numbered(u"TVSE-SpMemo", n)), 110);
    }
    if (!sheet.order) {
        return;
    }
    for (int n = 1; n <= 15; ++n) {
        if (const QString name = fieldText(in.keptDocuments, numbered(u"TVSE-ADocNM", n)); !name.isEmpty()) {
            sheet.keptDocuments.items.push_back(
                {name, amountOf(in.keptDocuments, numbered(u"TVSE-ADocVL", n))});
        }
    }
    if (!sheet.keptDocuments.items.empty()) {
        sheet.keptDocuments.heading = QStringLiteral("お預り書類");
    }
}

}  // namespace

EstimateSheet gatherEstimateSheet(const EstimatePrintInput& in, gv::db::Connection& connection) {
    EstimateSheet sheet;
    gatherHeader(in, connection, sheet);
    gatherVehicle(in, connection, sheet);
    gatherLines(in, sheet);
    gatherTotals(in, sheet);
    gatherTradeIn(in, connection, sheet);
    gatherPayment(in, connection, sheet);
    gatherNotesAndDocuments(in, sheet);
    return sheet;
}

}  // namespace garavio::prints
