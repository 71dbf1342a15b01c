#include "estimate/wizard/csuzukiinp.h"

#include <cmath>

#include <optional>
#include <vector>

#include "estimate/estimate_names.h"
#include "foundation/ctrace.h"
#include "platform/browser/browser.h"
#include "platform/db/ado_type.h"
#include "platform/db/column_fit.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/db_access.h"
#include "platform/suite/record_snapshot.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/env.h"
#include "platform/ui/grid.h"
#include "platform/ui/msg_box.h"
#include "platform/values/run_time_error.h"
#include "platform/values/vb.h"
#include "platform/values/width.h"

namespace garavio::estimate {

namespace {

const QString kMappingSql =
    QStringLiteral("SELECT * FROM TVSSuzukiIF WHERE [TVS-SZFlg]=0 ORDER BY [TVS-SZNo]");

// The dealer system's two estimate pages, told by their addresses (letter case counts).
bool isDealerEstimatePage(const QUrl& address) {
    const QString text = address.toString();
    return text.contains(u"SNCA8013Action.do") || text.contains(u"SNCA8012Action.do");
}

// The page's month numbers of mapping 36 run the other way round from the stored ones.
QString storedMonthOf(const QString& pageMonth) {
    static const int kStored[] = {2, 1, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3};
    bool ok = false;
    const int month = pageMonth.trimmed().toInt(&ok);
    return ok && month >= 1 && month <= 12 ? QString::number(kStored[month - 1]) : pageMonth;
}

// A page date ("2009年5月10日", "２００９年５月１０日", "20090510", "2009/5/10") as a date.
gv::Value pageDate(QString text) {
    if (text.contains(u'年') && text.contains(u'月') && text.contains(u'日')) {
        text.replace(u'年', u'/').replace(u'月', u'/').remove(u'日');
        text = gv::width::narrow(text);
    }
    if (!text.contains(u'/') && text.size() == 8) {
        text = text.left(4) + u'/' + text.mid(4, 2) + u'/' + text.right(2);
    }
    return gv::value(gv::vb::cdate(gv::Value(gv::vb::format(gv::Value(text), u"yyyy/mm/dd"))));
}

// The mapping numbers that give a value of their own for an element the page lacks.
bool hasFallback(std::int32_t number) {
    return number == 34 || number == 38 || number == 95 || number == 101;
}

// The import running now, if one is: an estimate that closes stops it.
CSuzukiInp* gRunningImport = nullptr;

// A page value no column of the estimate takes, named by the page's field.
gv::RunTimeError refusedPageValue(std::int32_t number, const QString& element, const QString& why) {
    return gv::RunTimeError(
        number, QStringLiteral("ページの項目「") + element + QStringLiteral("」を取り込めません：") + why);
}

}  // namespace

void CSuzukiInp::stop() {
    mStopAsked = true;
    if (mReading != nullptr) {
        mReading->stopReading();
    }
}

void CSuzukiInp::stopRunning() {
    if (gRunningImport != nullptr) {
        gRunningImport->stop();
    }
}

bool CSuzukiInp::running() {
    return gRunningImport != nullptr;
}

void CSuzukiInp::stopIfAsked() const {
    if (mStopAsked) {
        throw gv::RunTimeError(kStopped, QStringLiteral("取り込みを中止しました。"));
    }
}

gv::suite::clsCCOL* CSuzukiInp::recordOf(const QString& table, std::int32_t vehicleIndex) const {
    const std::pair<const char16_t*, const Record*> tables[] = {
        {u"TVSEstOrderInfo", &mCCOLEO},     {u"TVSEstOrderAttachItem", &mCCOLEOAI},
        {u"TVSEstOrderAgency", &mCCOLEOA},  {u"TVSEstOrderlitigation", &mCCOLEOL},
        {u"TVSEstOrderPayment", &mCCOLEOP}, {u"TVSEstOrderInVehi", &mCCOLEOI},
    };
    if (table == u"TVSVehiInfo") {
        if (vehicleIndex == 0) {
            return mCCOLSVH.get();
        }
        return vehicleIndex == 1 ? mCCOLSVHI.get() : nullptr;
    }
    for (const auto& [name, record] : tables) {
        if (table == name) {
            return record->get();
        }
    }
    return nullptr;
}

std::int32_t CSuzukiInp::FindDealerWebWindow(std::shared_ptr<gv::browser::Window>& window) {
    for (const std::shared_ptr<gv::browser::Window>& open : gv::browser::current().windows()) {
        if (isDealerEstimatePage(open->locationUrl())) {
            window = open;
            return 0;
        }
    }
    return 100;
}

std::int32_t CSuzukiInp::GetSuzukiData() {
    Ctrace& trace = ctrace();
    Ctrace::Scope scope(trace, kVehicleInputModule, QStringLiteral("GetSuzukiData"));
    trace.setSEQ(100);
    // Every import starts afresh: an option or a date group of an earlier page is not this
    // page's.
    strSelOption.clear();
    strGengo.clear();
    strNen.clear();
    strTuki.clear();
    strHi.clear();
    mStopAsked = false;
    gv::ui::Grid* grid = std::exchange(mvsTVSSuzukiIF, nullptr);
    CSuzukiInp* const outer = std::exchange(gRunningImport, this);
    struct Ending {
        CSuzukiInp* outer;
        CSuzukiInp& import;
        ~Ending() {
            gRunningImport = outer;
            import.mReading.reset();
        }
    } ending{outer, *this};

    // An import that stops half-way leaves the working copy as it was.
    std::vector<gv::suite::RecordSnapshot> before;
    for (const Record* record :
         {&mCCOLEO, &mCCOLEOP, &mCCOLEOA, &mCCOLEOL, &mCCOLEOI, &mCCOLEOAI, &mCCOLSVH, &mCCOLSVHI}) {
        if (*record != nullptr) {
            before.emplace_back(**record);
        }
    }
    int row = 0;
    QString rowTable;
    try {
        std::shared_ptr<gv::browser::Window> window;
        if (FindDealerWebWindow(window) != 0) {
            return 100;
        }
        // The page is read once: every mapped row sees the same page, whatever happens in the
        // window meanwhile. The read waits for the page with the events running: the wizard or
        // the estimate may close meanwhile, and then stop it.
        mReading = window;
        const std::optional<gv::browser::Document> page = window->document();
        mReading.reset();
        stopIfAsked();
        if (!page) {
            // A window of the desktop's browser: its page cannot be read from here.
            return 100;
        }
        gv::db::Recordset rs;
        rs.open(kMappingSql, *gcnEstOrder);
        mCCOLEO->LoadRows(*grid, rs);
        rs.close();
        trace.setSEQ(101);

        const int nameCol = grid->ColIndex(QStringLiteral("TVS-SZTName"));
        const int columnCol = grid->ColIndex(QStringLiteral("TVS-SZFName"));
        const int indexCol = grid->ColIndex(QStringLiteral("TVS-SZTIdx"));
        const int webCol = grid->ColIndex(QStringLiteral("TVS-SZWebNM"));
        const int numberCol = grid->ColIndex(QStringLiteral("TVS-SZNo"));
        auto targetOf = [&](int r) -> gv::suite::clsCCOL* {
            rowTable = grid->text(r, nameCol);
            if (rowTable.isEmpty()) {
                return nullptr;
            }
            return recordOf(rowTable, gv::vb::clng(gv::vb::nz(grid->data(r, indexCol), 0)));
        };

        // A page that carries none of the mapping's elements is not the page the mapping was
        // made for (a renamed or framed page): nothing is cleared, as for no page. One that lacks
        // some is imported only when the clerk, told which, goes on.
        // The rows that give a value of their own where the page lacks their element (the
        // selected option, a 0) are not asked about: their element is missing by design. Nor is a
        // row that names no element.
        QStringList elements;
        for (row = 1; row < grid->Rows(); ++row) {
            const std::int32_t number = gv::vb::clng(gv::vb::nz(grid->data(row, numberCol), 0));
            if (targetOf(row) != nullptr && !grid->text(row, columnCol).isEmpty() && !hasFallback(number) &&
                !grid->text(row, webCol).isEmpty()) {
                elements << grid->text(row, webCol);
            }
        }
        int read = 0;
        const QStringList unread = unreadOf(*page, elements, read);
        if (!elements.isEmpty() && read == 0) {
            return 100;
        }
        if (!unread.isEmpty()) {
            const gv::ui::Answer answer = gv::ui::messageBox(
                {.text = QStringLiteral("ページの%1項目を読み取れませんでした。\r\n").arg(unread.size()) +
                         QStringLiteral("「") + unread.join(QStringLiteral("」「")) + QStringLiteral("」") +
                         QStringLiteral("\r\n\r\n読み取れた項目だけを取り込みますか？"),
                 .title = gstrCaption,
                 .buttons = gv::ui::MsgButtons::YesNo,
                 .icon = gv::ui::MsgIcon::Question,
                 .defaultButton = 2});
            stopIfAsked();
            if (answer != gv::ui::Answer::Yes) {
                return kStopped;
            }
        }

        for (row = 1; row < grid->Rows(); ++row) {
            if (gv::suite::clsCCOL* record = targetOf(row)) {
                ClearMappedColumn(*record, grid->text(row, columnCol));
            }
        }
        trace.setSEQ(201);
        // Whether the page brought a trade-in: a value it gave the trade-in vehicle or appraisal.
        bool tradeInGiven = false;
        TradeInPrice pagePrice;
        for (row = 1; row < grid->Rows(); ++row) {
            if (gv::suite::clsCCOL* record = targetOf(row)) {
                const QString column = grid->text(row, columnCol);
                const QString was = gv::vb::cstr(gv::vb::nz(record->GetValue(column), QString()));
                const bool stored = SetMappedValue(*record, column, *page, grid->text(row, webCol),
                                                   gv::vb::clng(gv::vb::nz(grid->data(row, numberCol), 0)));
                tradeInGiven =
                    tradeInGiven || ((record == mCCOLSVHI.get() || record == mCCOLEOI.get()) &&
                                     gv::vb::cstr(gv::vb::nz(record->GetValue(column), QString())) != was);
                if (stored && record == mCCOLEOI.get() && column == u"TVSE-SateiVL") {
                    pagePrice.withFee = true;
                } else if (stored && record == mCCOLEO.get() && column == u"TVSE-InVehiVL") {
                    pagePrice.withoutFee = true;
                }
            }
            gv::ui::Env::get().doEvents();
            stopIfAsked();
        }
        trace.setSEQ(301);
        deriveHeaderValues(tradeInGiven, pagePrice);
        trace.setSEQ(501);
        return 0;
    } catch (const gv::RunTimeError& error) {
        for (const gv::suite::RecordSnapshot& kept : before) {
            kept.restore();
        }
        if (mStopAsked) {
            // Its form is closing: nobody is there to be told.
            return kStopped;
        }
        trace.TraceLogOut(error.number(),
                          error.description() + QStringLiteral("行⇒") + QString::number(row) +
                              QStringLiteral(" 項目名⇒") + rowTable,
                          true);
        return error.number();
    }
}

QStringList CSuzukiInp::unreadOf(const gv::browser::Document& page, const QStringList& elements, int& read) {
    QStringList unread;
    read = 0;
    for (const QString& element : elements) {
        try {
            (void)page.valueOf(element);
            ++read;
        } catch (const gv::RunTimeError&) {
            if (!unread.contains(element)) {
                unread << element;
            }
        }
    }
    return unread;
}

void CSuzukiInp::deriveHeaderValues(bool tradeInGiven, TradeInPrice pagePrice) {
    auto number = [](const Record& record, QStringView column) {
        return gv::vb::cdbl(gv::vb::nz(record->GetValue(column), 0));
    };
    mCCOLSVH->SetValue(u"TVehi-Shamei", 131);
    mCCOLEO->SetValue(u"TVSE-CarState", 1);
    // A trade-in the page gave is kept without an appraisal date too (the save dates it with
    // the estimate); a page without one drops the trade-in as before.
    if (number(mCCOLEOI, u"TVSE-SateiDT") != 0 || tradeInGiven) {
        mCCOLEO->SetValue(u"TVSE-TradeIn", 2);
        // The price is made from the page's alone: an import pressed again on the same page gives
        // the same price. The appraisal's price holds the recycling fee, the header's does not;
        // a page that gives neither leaves the trade-in's price as the estimate has it.
        if (pagePrice.withFee) {
            mCCOLEO->SetValue(u"TVSE-InVehiVL", mCCOLEOI->GetValue(u"TVSE-SateiVL"));
        } else if (pagePrice.withoutFee) {
            mCCOLEO->SetValue(u"TVSE-InVehiVL",
                              number(mCCOLEO, u"TVSE-InVehiVL") + number(mCCOLEOI, u"TVSE-RecyclVL"));
            mCCOLEOI->SetValue(u"TVSE-SateiVL", mCCOLEO->GetValue(u"TVSE-InVehiVL"));
        }
    } else {
        mCCOLEO->SetValue(u"TVSE-TradeIn", 1);
        mCCOLEO->SetValue(u"TVSE-InVehiVL", 0);
        mCCOLEOI->SetValue(u"TVSE-SateiVL", 0);
    }
    mCCOLEO->SetValue(u"TVSE-ATotal", number(mCCOLEO, u"TVSE-mVL1") + number(mCCOLEO, u"TVSE-mVL2") +
                                          number(mCCOLEO, u"TVSE-InVehiVL") -
                                          number(mCCOLEO, u"TVSE-InVehiLoanZan"));
    ctrace().setSEQ(401);
    double litigation = 0;
    for (const char16_t* column : {u"TVSE-JidoushaZei", u"TVSE-JyuryouZei", u"TVSE-Jibaiseki",
                                   u"TVSE-ShutokuZei", u"TVSE-HikaVL1", u"TVSE-HikaVL2", u"TVSE-HikaVL3",
                                   u"TVSE-HikaVL4", u"TVSE-HikaVL5", u"TVSE-HikaVL6", u"TVSE-RecyclVL"}) {
        litigation += number(mCCOLEOL, column);
    }
    mCCOLEO->SetValue(u"TVSE-Litigation", litigation);
}

void CSuzukiInp::ClearMappedColumn(gv::suite::clsCCOL& record, const QString& column) {
    if (column.isEmpty() || !record.Exists(column)) {
        return;
    }
    switch (record.FieldType(column).type) {
        case gv::db::AdoType::VarWChar:
            record.SetValue(column, QString());
            break;
        case gv::db::AdoType::Date:
        case gv::db::AdoType::DBTimeStamp:
        case gv::db::AdoType::Single:
        case gv::db::AdoType::Double:
        case gv::db::AdoType::Integer:
        case gv::db::AdoType::Currency:
        case gv::db::AdoType::SmallInt:
            record.SetValue(column, 0);
            break;
        default:
            break;
    }
}

bool CSuzukiInp::ISWebItem(const gv::browser::Document& page, const QString& element, QString& value) {
    Ctrace& trace = ctrace();
    Ctrace::Scope scope(trace, kVehicleInputModule, QStringLiteral("ISWebItem"));
    trace.setSEQ(100);
    try {
        value = page.valueOf(element);
        return true;
    } catch (const gv::RunTimeError& error) {
        // A name the page does not carry is no failure of the import: the log tells it.
        trace.TraceLogOut(error.number(), error.description(), false);
        return false;
    }
}

std::int32_t CSuzukiInp::westernYear(const QString& era, const QString& eraYear) const {
    // The dealer pages number 昭和 3 and 平成 4, the suite's era table 1 and 2; a page's other
    // eras give no year.
    const std::int32_t code = era == u"4" ? 2 : era == u"3" ? 1 : 0;
    if (code == 0) {
        return 0;
    }
    return gobjSysHelper->EraToDate(code, gv::vb::clng(gv::Value(eraYear)));
}

bool CSuzukiInp::SetMappedValue(gv::suite::clsCCOL& record, const QString& column,
                                const gv::browser::Document& page, const QString& element,
                                std::int32_t number) {
    if (column.isEmpty()) {
        return false;
    }
    if (strSelOption.isEmpty()) {
        for (const gv::browser::Element& e : page.elements()) {
            if (e.tagName == u"OPTION" && e.selected) {
                strSelOption = e.value;
                break;
            }
        }
    }
    QString text;
    if (!ISWebItem(page, element, text)) {
        text.clear();
        if (number == 34 && !strSelOption.isEmpty()) {
            text = QString::number(
                gv::vb::clng(gv::Value(std::trunc(gv::vb::cdbl(gv::Value(strSelOption)) / 12))));
        } else if (number == 38) {
            text = strSelOption;
        } else if (number == 95 || number == 101) {
            text = QStringLiteral("0");
        }
    }
    if (text.isEmpty()) {
        return false;
    }
    switch (number) {
        case 36:
            text = storedMonthOf(text);
            break;
        case 104:
            text = gv::vb::cstr(
                gv::vb::nz(gobjDbAccess->ReadRow(
                               *gcnEstOrder, u"TMaker", u"MakerCode",
                               QStringLiteral("MakerName='") + gv::suite::SysHelper::QuoteSql(text) + u'\''),
                           QString()));
            break;
        case 108:
        case 111:
            strGengo = text;
            break;
        case 109:
            text = QString::number(westernYear(strGengo, text));
            strGengo.clear();
            break;
        case 112:
            strNen = text;
            break;
        case 113:
            strTuki = text;
            break;
        case 114:
            strHi = text;
            text = QString::number(westernYear(strGengo, strNen)) + u'/' +
                   gv::vb::format(gv::Value(strTuki), u"00") + u'/' + gv::vb::format(gv::Value(strHi), u"00");
            strGengo.clear();
            break;
        case 115:
            text = gv::vb::cstr(gv::vb::nz(
                gobjDbAccess->ReadRow(
                    *gcnEstOrder, u"TRikuInfo", u"TRiku-Code",
                    QStringLiteral("[TRiku-Name]='") + gv::suite::SysHelper::QuoteSql(text) + u'\''),
                QString()));
            break;
        default:
            break;
    }
    if (number >= 115) {
        strGengo.clear();
    }
    if (!strGengo.isEmpty() || !record.Exists(column)) {
        return false;
    }
    const gv::Value current = record.GetValue(column);
    const gv::db::ColumnType type = record.FieldType(column);
    // A number the page gives is refused naming the page's field when it cannot be one, is
    // below zero (no price, fee or count of an estimate is) or is beyond what the column holds.
    const auto pageNumber = [&](auto convert) {
        gv::Value converted;
        try {
            converted = gv::Value(convert());
        } catch (const gv::RunTimeError& error) {
            throw refusedPageValue(error.number(), element, error.description());
        }
        if (gv::vb::cdbl(converted) < 0) {
            throw refusedPageValue(
                gv::db::DbError::kNumber, element,
                column + QStringLiteral(" に負の値 ") + text + QStringLiteral(" は入りません。"));
        }
        if (const QString unfit = gv::db::unfitValueMessage(converted, column, type); !unfit.isEmpty()) {
            throw refusedPageValue(gv::db::DbError::kNumber, element, unfit);
        }
        return converted;
    };
    switch (type.type) {
        case gv::db::AdoType::VarWChar: {
            const QString was = gv::vb::cstr(gv::vb::nz(current, QString()));
            const QString taken = was.isEmpty() ? text : was + u' ' + text;
            // Refused here, naming the page's field, rather than at the save, where the
            // person could no longer tell which of the page's values was too long.
            if (const QString unfit = gv::db::unfitValueMessage(gv::Value(taken), column, type);
                !unfit.isEmpty()) {
                throw refusedPageValue(gv::db::DbError::kNumber, element, unfit);
            }
            record.SetValue(column, taken);
            break;
        }
        case gv::db::AdoType::Date:
        case gv::db::AdoType::DBTimeStamp:
            record.SetValue(column, pageDate(text));
            break;
        case gv::db::AdoType::Single:
        case gv::db::AdoType::Double:
            record.SetValue(column, pageNumber([&] { return gv::vb::cdbl(gv::Value(text)); }));
            break;
        // Amounts are kept as currency here; several page values on one add up, as on a long.
        case gv::db::AdoType::Integer:
        case gv::db::AdoType::Currency:
            record.SetValue(column, pageNumber([&] {
                                return gv::vb::cdbl(gv::vb::nz(current, 0)) + gv::vb::clng(gv::Value(text));
                            }));
            break;
        case gv::db::AdoType::SmallInt:
            record.SetValue(column, pageNumber([&] { return gv::vb::cint(gv::Value(text)); }));
            break;
        default:
            return false;
    }
    return true;
}

}  // namespace garavio::estimate
