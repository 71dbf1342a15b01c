/*
 * Fills the dialog's voucher grid with the samples filed in one folder. GetTDenSample empties the
 * grid, runs the query from listQuery and writes one row per record, while small helpers turn raw
 * fields into a coloured type letter, a plate text and an era date. The query must have run before
 * the grid gets its final size, because that size comes from the record count. Errors end in the
 * trace and in the return value, not in an exception for the caller.
 */
#include "voucher/sample/fqv2xd122_4.h"

#include "foundation/ctrace.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_literal.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/sys_helper.h"
#include "platform/ui/colour.h"
#include "platform/ui/grid.h"
#include "platform/values/run_time_error.h"
#include "platform/values/vb.h"
#include "voucher/mqv2xd122.h"
#include "voucher/record_values.h"

#include <optional>

namespace garavio::voucher {

namespace {

// The list always shows this many rows, header included, however few samples there are.
constexpr int kListRows = 20;

// letter is a view that owns no text; it stays valid because the table below fills it from string
// literals, which live as long as the program.
struct TypeMark {
    std::int32_t type;
    QStringView letter;
    gv::OleColor back;
};

// The voucher types a sample can have, each with its letter and the colour of its cell.
constexpr TypeMark kTypeMarks[] = {
    {1, u"見", gv::ui::rgb(255, 0, 255)},  // estimate
    {2, u"予", gv::ui::rgb(0, 255, 0)},    // reservation
    {3, u"入", gv::ui::rgb(0, 255, 255)},  // intake
    {4, u"売", gv::ui::rgb(255, 128, 0)},  // sales
    {5, u"振", gv::ui::rgb(255, 255, 0)},  // transfer
    {9, u"赤", gv::ui::rgb(255, 0, 0)},    // reversal
};
constexpr gv::OleColor kTypeTextColour = gv::ui::rgb(1, 1, 1);

// Null and invalid values are sorted out before clng sees them. The pointer leads into the static
// table, so the caller must not free it: type 9 gives the last entry, while an unlisted type such
// as 6 gives nullptr.
const TypeMark* typeMarkOf(const gv::Value& type) {
    if (gv::vb::isNull(type) || !type.isValid()) {
        return nullptr;
    }
    const std::int32_t code = gv::vb::clng(type);
    for (const TypeMark& mark : kTypeMarks) {
        if (mark.type == code) {
            return &mark;
        }
    }
    return nullptr;
}

// A missing plate part stands as blanks of its width.
std::optional<QString> partOf(const gv::Value& v) {
    // A stored empty string is not a missing part: it comes back as an optional holding an empty
    // text, so PlateText gets a pointer to it instead of nullptr.
    if (gv::vb::isNull(v) || !v.isValid()) {
        return std::nullopt;
    }
    return gv::vb::cstr(v);
}

QString plateOf(const gv::db::Recordset& rs) {
    std::optional<QString> office = partOf(rs.value(u"TDenBase-PltRikuNM"));
    // The region goes in front of the office name and stands alone when the office is missing.
    // Without a region the office stays as read, possibly absent.
    if (const std::optional<QString> region = partOf(rs.value(u"TDenBase-PlateGBunrui")); region) {
        office = *region + office.value_or(QString());
    }
    const std::optional<QString> classNumber = partOf(rs.value(u"TDenBase-PltBunrui"));
    const std::optional<QString> kana = partOf(rs.value(u"TDenBase-PltKana"));
    const std::optional<QString> serial = partOf(rs.value(u"TDenBase-PltNo"));
    // The part is taken by reference because the pointer must lead into the locals above, which
    // outlive the PlateText call; a by-value parameter would leave it dangling.
    auto ptr = [](const std::optional<QString>& part) { return part ? &*part : nullptr; };
    return gv::suite::SysHelper::PlateText(ptr(office), ptr(classNumber), ptr(kana), ptr(serial));
}

// "令和01/05/01": the era of the whole day (a day before an era began belongs to the era
// before), its year with two digits, then month and day.
QString eraDateOf(const gv::suite::SysHelper& helper, const gv::Value& stamp) {
    const QDate day = gv::vb::cdate(stamp).date();
    std::int32_t code = 0;
    std::int32_t eraYear = 0;
    QString name;
    helper.DateToEra(day, code, eraYear, &name);
    // Each number is padded to two digits, so era year 5, month 5 and day 1 give "05/05/01" after
    // the era name.
    return name + QStringLiteral("%1/%2/%3")
                      .arg(eraYear, 2, 10, QLatin1Char('0'))
                      .arg(day.month(), 2, 10, QLatin1Char('0'))
                      .arg(day.day(), 2, 10, QLatin1Char('0'));
}

// The condition on TDenBase-DlDate also drops samples whose voucher is not found, since a Null
// there does not equal 0. The joins for vehicle and model name stay optional, so a voucher without
// them is listed with Null fields. Being an integer, folderNo needs no quoting: folder 5 gives "=5
// ORDER BY".
QString listQuery(std::int32_t folderNo) {
    return QStringLiteral("SELECT [TDenSam-FolderNo], [TDenSam-Name]") +
           QStringLiteral(",TDenBaseInfo.[TDenBase-No]") + QStringLiteral(",TDenBaseInfo.[TDenBase-Type]") +
           QStringLiteral(",TDenBaseInfo.[TDenBase-JGrpNM]") +
           QStringLiteral(",TDenBaseInfo.[TDenBase-PltRikuNM]") +
           QStringLiteral(",TDenBaseInfo.[TDenBase-PltBunrui]") +
           QStringLiteral(",TDenBaseInfo.[TDenBase-PlateGBunrui]") +
           QStringLiteral(",TDenBaseInfo.[TDenBase-PltKana]") +
           QStringLiteral(",TDenBaseInfo.[TDenBase-PltNo]") +
           QStringLiteral(",TDenBaseInfo.[TDenBase-UpDate]") + QStringLiteral(",TVehiInfo.[TVehi-Katasiki]") +
           QStringLiteral(",QPetNameAll.[TPetNM-Name],TVehiInfo.[TVehi-Aishou2]") + QStringLiteral(" ") +
           QStringLiteral("FROM TDenSample ") + QStringLiteral("LEFT JOIN TDenBaseInfo ") +
           QStringLiteral("ON TDenSample.[TDenSam-DenNo] = TDenBaseInfo.[TDenBase-No] ") +
           QStringLiteral("LEFT JOIN TVehiInfo ") +
           QStringLiteral("ON TDenBaseInfo.[TDenBase-VehiNo] = TVehiInfo.[TVehi-No] ") +
           QStringLiteral("LEFT JOIN ") +
           QStringLiteral(
               "(SELECT [TPetNM-Maker],[TPetNM-Code],[TPetNM-Name] FROM TPetName) AS QPetNameAll") +
           QStringLiteral(" ") +
           QStringLiteral("ON TVehiInfo.[TVehi-Aishou] = QPetNameAll.[TPetNM-Code] AND ") +
           QStringLiteral("TVehiInfo.[TVehi-AishouMkCd] = QPetNameAll.[TPetNM-Maker] ") +
           QStringLiteral("WHERE TDenBaseInfo.[TDenBase-DlDate]=0 ") +
           QStringLiteral("AND TDenSample.[TDenSam-FolderNo] =") + QString::number(folderNo) +
           QStringLiteral(" ") + QStringLiteral("ORDER BY [TDenSam-Name] ");
}

}  // namespace

// Returns 0 once the list is filled, or the error number with its sign reversed after a failure.
std::int32_t FQV2XD122_4::GetTDenSample(std::int32_t lngFolderNo) {
    Ctrace& trace = ctrace();
    const Ctrace::Scope scope(trace, QStringLiteral("FQV2XD122_4"), QStringLiteral("GetTDenSample"));
    trace.setSEQ(100);
    gv::ui::Grid& list = *vsDenpyo();
    const gv::suite::SysHelper fallbackHelper;
    // The fallback is a local of the whole function because this reference may point to it until
    // the last row's date is written.
    const gv::suite::SysHelper& helper = mobjSysHelper != nullptr ? *mobjSysHelper : fallbackHelper;
    // Declared outside the try block so that the handler can still close it.
    gv::db::Recordset rs;
    try {
        // Nothing of a longer list before may stay below: no letter, no colour, no data.
        list.clear(gv::RowTable::Scope::Scrollable, gv::RowTable::What::Everything);
        // The current cell is the name's, so the type cell keeps its colour in view.
        list.select(1, 0);
        list.setRows(kListRows);

        rs.open(listQuery(lngFolderNo), mcnSample);
        mlngSampleCount = std::int32_t(rs.recordCount());
        // One row is the header, so 19 samples fit into the 20 rows and a 20th needs 21. The rows
        // must exist before the loop writes to them.
        if (mlngSampleCount > kListRows - 1) {
            list.setRows(mlngSampleCount + 1);
        }

        // Columns are looked up by key, so their order in the grid can change without touching the
        // loop.
        const int nameCol = list.ColIndex(QStringLiteral("TDenSam-Name"));
        const int typeCol = list.ColIndex(QStringLiteral("TDenBase-Type"));
        const int groupCol = list.ColIndex(QStringLiteral("TDenBase-JGrpNM"));
        const int modelCodeCol = list.ColIndex(QStringLiteral("TVehi-Katasiki"));
        const int modelNameCol = list.ColIndex(QStringLiteral("TPetNM-Name"));
        const int plateCol = list.ColIndex(QStringLiteral("TDenBase-PltNo"));
        const int numberCol = list.ColIndex(QStringLiteral("TDenBase-No"));
        const int dateCol = list.ColIndex(QStringLiteral("TDenBase-UpDate"));
        // Keeps the raw value as cell data beside the shown text.
        auto put = [&](int row, int col, const gv::Value& value) {
            list.setText(row, col, gv::vb::cstr(value));
            list.setData(row, col, value);
        };
        for (int row = 1; !rs.eof(); rs.moveNext(), ++row) {
            list.setText(row, nameCol, gv::vb::cstr(rs.value(u"TDenSam-Name")));
            // The data behind the name is the folder number, not the name itself.
            list.setData(row, nameCol, rs.value(u"TDenSam-FolderNo"));

            const gv::Value type = rs.value(u"TDenBase-Type");
            list.setData(row, typeCol, type);
            list.setCellForeColor(row, typeCol, kTypeTextColour);
            // A type without a mark leaves the cell without letter or back colour, though its raw
            // value is already in the cell data.
            if (const TypeMark* mark = typeMarkOf(type)) {
                list.setText(row, typeCol, mark->letter.toString());
                list.setCellBackColor(row, typeCol, mark->back);
            }

            put(row, groupCol, rs.value(u"TDenBase-JGrpNM"));
            put(row, modelCodeCol, rs.value(u"TVehi-Katasiki"));
            // A model name typed by hand on the vehicle wins over the coded one.
            const QString typedName = gv::vb::cstr(rs.value(u"TVehi-Aishou2"));
            list.setText(row, modelNameCol,
                         typedName.isEmpty() ? gv::vb::cstr(rs.value(u"TPetNM-Name")) : typedName);
            list.setText(row, plateCol, plateOf(rs));
            put(row, numberCol, rs.value(u"TDenBase-No"));
            if (const gv::Value stamp = rs.value(u"TDenBase-UpDate");
                !gv::vb::isNull(stamp) && stamp.isValid()) {
                list.setText(row, dateCol, eraDateOf(helper, stamp));
            }
        }
        // Column 0, the name, is left out and keeps its width.
        list.AutoSize(1, list.Cols() - 1);

        // The voucher being saved, when it is filed in this folder already, is marked.
        const double voucherNo = dblOf(gcolDenSample, u"TDenSam-DenNo");
        if (voucherNo > 0) {
            // The number is searched as text from row 1, past the header. When it is not in this
            // folder, the selection made at the start stays.
            if (const int row = list.FindRow(gv::db::sqlNumber(voucherNo), 1, numberCol); row > 0) {
                list.select(row, 0);
            }
        }
        rs.close();
        return 0;
    } catch (...) {
        const gv::ErrorReport error = gv::currentErrorReport();
        trace.TraceLogOut(error.number, error.description, true);
        // The failure may have come before or during the open, when there is nothing to close.
        if (rs.isOpen()) {
            rs.close();
        }
        // Rows written before the failure stay in the list, so the columns are still fitted to
        // them.
        list.AutoSize(1, list.Cols() - 1);
        return -error.number;
    }
}

}  // namespace garavio::voucher
