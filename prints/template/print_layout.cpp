#include "prints/template/print_layout.h"

#include "foundation/ctrace.h"
#include "platform/db/recordset.h"
#include "platform/report/paint.h"
#include "platform/report/report.h"
#include "platform/suite/sys_helper.h"
#include "platform/values/vb.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace garavio::prints {

namespace {

const QString kFixData = QStringLiteral("PosDat-FixData");
const QString kNo = QStringLiteral("PosDat-No");

// A stored number that must be one: Null is refused (invalid use of Null) as the conversions of
// the page set-up refused it, a text that is no number raises a type mismatch.
double number(const gv::Value& value) {
    if (gv::vb::isNull(value)) {
        throw gv::VbError::invalidUseOfNull();
    }
    return gv::vb::cdbl(value);
}

// Fixed point of four decimals, as the geometry is computed.
double fixed(double value) {
    return gv::Currency::fromDouble(value).toDouble();
}

// "Off when the value equals 0, on otherwise": Null and texts that are not 0 leave it on.
bool notZero(const gv::Value& value) {
    const std::optional<int> order = gv::vb::compare(value, gv::Value(0));
    return !order || *order != 0;
}

// The font sizes a print can draw, in points: below one nothing legible reaches the sheet, and
// above the largest the sheet holds not one character.
constexpr double kSmallestSize = 1;
constexpr double kLargestSize = 1000;

// The farthest a stored position may lie from the sheet's corner, in millimetres: any sheet a
// printer takes lies well inside, and a position past it is a value that does not convert.
constexpr double kFarthestPosition = 10000;

// Refuses a row the print cannot draw with a message naming the column and the value: a number
// column that holds no number, a font size out of 1 to 1000 points, a negative length or line
// count, a position that does not convert. Such a page came out blank and was reported as
// printed; the caller names the layout and the row, which the shop can mend in the layout
// database.
void requireDrawable(const LayoutRows& rows, int row) {
    struct Rule {
        const char16_t* column;
        const char16_t* what;
        double lowest, highest;
        const char16_t* range;
    };
    static const Rule rules[] = {
        {u"PosDat-FontSize", u"文字サイズ", kSmallestSize, kLargestSize, u"1～1000 ポイント"},
        {u"PosDat-Len", u"長さ", 0, std::numeric_limits<double>::max(), u"0 以上"},
        {u"PosDat-Line", u"行数", 0, std::numeric_limits<double>::max(), u"0 以上"},
        {u"PosDat-Top", u"位置", -kFarthestPosition, kFarthestPosition, u"-10000～10000 mm"},
        {u"PosDat-Left", u"位置", -kFarthestPosition, kFarthestPosition, u"-10000～10000 mm"},
    };
    for (const Rule& rule : rules) {
        const QString column = QString::fromUtf16(rule.column);
        if (rows.columnIndex(column) < 0) {
            continue;
        }
        const gv::Value& stored = rows.cell(row, column).value;
        const bool number = !gv::vb::isNull(stored) && gv::vb::isNumeric(stored);
        // The comparison also refuses what is no number at all (NaN).
        if (number && gv::vb::cdbl(stored) >= rule.lowest && gv::vb::cdbl(stored) <= rule.highest) {
            continue;
        }
        const QString shown = layoutCellText(stored);
        throw gv::RunTimeError(
            number ? 380 : 13,
            QStringLiteral("%1（%2）が %3 です。%4で指定してください。")
                .arg(QString::fromUtf16(rule.what), column, shown.isEmpty() ? QStringLiteral("空") : shown,
                     number ? QString::fromUtf16(rule.range) : QStringLiteral("数値")));
    }
}

void SetFieldProperty(const LayoutRows& rows, int row, gv::report::Control& field, double offset,
                      const PrintLayout& layout, const LayoutBuild& build, double sheetWidth,
                      double sheetHeight) {
    Ctrace& trace = ctrace();
    Ctrace::Scope scope(trace, build.moduleName, QStringLiteral("SetFieldProperty"));
    try {
        const auto value = [&](const char* column) {
            return rows.cell(row, QString::fromLatin1(column)).value;
        };
        trace.setSEQ(100);
        trace.setSEQ(200);
        // The component's presentation switches have no counterpart on this sheet; they are
        // kept so that a layout's choice can be read back.
        for (const char* name : {"CanGrow", "CanShrink", "WordWrap", "SummaryRunning"}) {
            field.setRecorded(QString::fromLatin1(name), false);
        }
        if (const std::optional<int> flag = gv::vb::compare(value("PosDat-Flag"), gv::Value(1));
            flag && *flag == 0) {
            field.setRecorded(QStringLiteral("Border"), false);
        }
        if (build.markFontStep) {
            trace.setSEQ(300);
        }
        const QString fontName =
            gv::vb::cstr(gv::vb::isNull(value("PosDat-Font")) ? gv::Value() : value("PosDat-Font"));
        field.font.name = fontName.isEmpty() ? kDefaultLayoutFont : fontName;
        trace.setSEQ(600);
        const double size = number(value("PosDat-FontSize"));
        field.font.size = size;
        trace.setSEQ(700);
        field.font.bold = notZero(value("PosDat-Bold"));
        trace.setSEQ(800);
        field.font.italic = notZero(value("PosDat-Italic"));
        trace.setSEQ(900);
        const double lines = number(value("PosDat-Line"));
        const bool multiLine = lines > 1;
        field.setRecorded(QStringLiteral("MultiLine"), multiLine);
        // A line longer than its box is set smaller until it fits, where it was cut at the box.
        field.ShrinkToFit = !multiLine;
        trace.setSEQ(1000);
        field.Height = fixed((size + 1) * 20 * lines);
        trace.setSEQ(1100);
        const double length = number(value("PosDat-Len"));
        const bool bold = field.font.bold;
        const bool italic = field.font.italic;
        double width = (bold || italic) ? (size + 1.5) * 10 * (length + 1) : size * 10 * (length + 1);
        width += size * 5 + kMmToTwips;
        if (size < 9) {
            width += 20;
        }
        if (bold && italic) {
            width += size < 9 ? 20 : 30;
        }
        field.Width = fixed(width);
        trace.setSEQ(1200);
        field.Top =
            fixed((number(value("PosDat-Top")) + offset - number(layout.header(u"PosIdx-TopMargin"_qs)) +
                   number(layout.header(u"PosIdx-CorrectV"_qs))) *
                  kMmToTwips);
        trace.setSEQ(1300);
        field.Left = fixed((number(value("PosDat-Left")) - number(layout.header(u"PosIdx-LeftMargin"_qs)) +
                            number(layout.header(u"PosIdx-CorrectH"_qs))) *
                           kMmToTwips);
        // No more than the box shows on the sheet: cutting a text of megabytes to its bytes took
        // minutes.
        const QString text = gv::report::boxedText(
            rows.cell(row, kFixData).text, field.font, std::clamp(field.Width, 0.0, sheetWidth),
            std::clamp(field.Height, 0.0, sheetHeight), field.ShrinkToFit);
        if (multiLine) {
            field.Text = gv::suite::SysHelper::CutBytes(
                text, gv::vb::clng(rows.cell(row, QStringLiteral("PosDat-Len")).text));
        } else {
            field.Text = text;
        }
        field.setRecorded(QStringLiteral("ClassName"), gv::vb::cstr(value("PosDat-TableName")));
        field.DataField = gv::vb::cstr(value("PosDat-FieldName"));
    } catch (const gv::RunTimeError& error) {
        // Logged here with the steps the row reached; the layout's build stops and says it once.
        trace.TraceLogOut(error.number(), error.description(), false);
        throw;
    }
}

}  // namespace

LayoutRows::LayoutRows() : rows_(1) {}

void LayoutRows::setColumns(const QStringList& columns) {
    columns_ = columns;
    index_.clear();
    for (int i = 0; i < columns.size(); ++i) {
        index_.insert(columns[i].toLower(), i);
    }
    rows_.assign(1, std::vector<LayoutCell>(std::size_t(columns.size())));
}

void LayoutRows::appendRow(std::vector<LayoutCell> cells) {
    cells.resize(std::size_t(columns_.size()));
    rows_.push_back(std::move(cells));
}

int LayoutRows::columnIndex(const QString& name) const {
    return index_.value(name.toLower(), -1);
}

const LayoutCell& LayoutRows::cell(int row, const QString& column) const {
    const int c = columnIndex(column);
    if (c < 0 || row < 0 || row > rowCount()) {
        throw gv::VbError::subscriptOutOfRange(column);
    }
    return rows_[std::size_t(row)][std::size_t(c)];
}

LayoutCell& LayoutRows::cell(int row, const QString& column) {
    return const_cast<LayoutCell&>(std::as_const(*this).cell(row, column));
}

int LayoutRows::findRow(const QString& number) const {
    const int c = columnIndex(kNo);
    if (c < 0) {
        return 0;
    }
    for (int row = 1; row <= rowCount(); ++row) {
        if (rows_[std::size_t(row)][std::size_t(c)].text == number) {
            return row;
        }
    }
    return 0;
}

void LayoutRows::setRow(const QString& number, const gv::Value& value, const QString& text) {
    if (const int row = findRow(number); row > 0) {
        LayoutCell& fix = cell(row, kFixData);
        fix.value = value;
        fix.text = text;
    }
}

void LayoutRows::setRowText(const QString& number, const QString& text) {
    if (const int row = findRow(number); row > 0) {
        cell(row, kFixData).text = text;
    }
}

QString layoutCellText(const gv::Value& value) {
    if (gv::vb::isNull(value) || gv::vb::isEmpty(value)) {
        return {};
    }
    return gv::vb::cstr(value);
}

QString layoutAmountText(const gv::Value& value) {
    const gv::Currency amount = gv::vb::ccur(value);
    const QString digits = gv::vb::format(gv::value(amount < gv::Currency() ? -amount : amount), u"#,###");
    return amount < gv::Currency() && !digits.isEmpty() ? QLatin1Char('-') + digits : digits;
}

void PrintLayout::ReadPrtPositIdx(gv::db::Connection& layoutConnection, std::int32_t code) {
    header_.clear();
    gv::db::Recordset rs;
    rs.open(QStringLiteral("SELECT * FROM PrtPositIdx ") + QStringLiteral("WHERE [PosIdx-Code]=") +
                QString::number(code),
            layoutConnection);
    if (!rs.eof()) {
        for (int i = 0; i < rs.fieldCount(); ++i) {
            header_.insert(rs.column(i).name.toLower(), rs.value(i));
        }
    }
    rs.close();
}

void PrintLayout::ReadPrtPositDat(gv::db::Connection& layoutConnection, std::int32_t code) {
    rows_ = LayoutRows();
    gv::db::Recordset rs;
    rs.open(QStringLiteral("SELECT * FROM PrtPositDat ") + QStringLiteral("WHERE [PosDat-Code]=") +
                QString::number(code) + QStringLiteral(" ORDER BY [PosDat-No]"),
            layoutConnection);
    QStringList columns;
    for (int i = 0; i < rs.fieldCount(); ++i) {
        columns << rs.column(i).name;
    }
    rows_.setColumns(columns);
    for (; !rs.eof(); rs.moveNext()) {
        std::vector<LayoutCell> cells;
        cells.reserve(std::size_t(columns.size()));
        for (int i = 0; i < rs.fieldCount(); ++i) {
            gv::Value v = rs.value(i);
            QString text = layoutCellText(v);
            cells.push_back({std::move(v), std::move(text)});
        }
        rows_.appendRow(std::move(cells));
    }
    rs.close();
}

gv::Value PrintLayout::header(const QString& column) const {
    return header_.value(column.toLower(), gv::null());
}

std::int32_t SetPrnLayout(gv::report::Report& report, const PrintLayout& layout, const LayoutBuild& build) {
    Ctrace& trace = ctrace();
    Ctrace::Scope scope(trace, build.moduleName, QStringLiteral("SetPrnLayout"));
    const LayoutRows& rows = layout.rows();
    int row = 0;
    try {
        trace.setSEQ(100);
        const QString name = layoutCellText(layout.header(u"PosIdx-Name"_qs));
        report.Caption = name;
        report.Tag = name;
        report.printer().setPaperSize(int(number(layout.header(u"PosIdx-Paper"_qs))));
        report.printer().setOrientation(int(number(layout.header(u"PosIdx-PaperOrient"_qs))));
        gv::report::PageSettings& page = report.pageSettings();
        page.TopMargin = number(layout.header(u"PosIdx-TopMargin"_qs)) * kMmToTwips;
        page.BottomMargin = number(layout.header(u"PosIdx-BottomMargin"_qs)) * kMmToTwips;
        page.LeftMargin = number(layout.header(u"PosIdx-LeftMargin"_qs)) * kMmToTwips;
        page.RightMargin = number(layout.header(u"PosIdx-RightMargin"_qs)) * kMmToTwips;
        gv::report::Section& detail = report.section(u"Detail"_qs);
        detail.Height = report.printer().PaperHeight() - (page.TopMargin + page.BottomMargin);
        report.PrintWidth = report.printer().PaperWidth() - (page.LeftMargin + page.RightMargin);
        trace.setSEQ(300);
        if (rows.rowCount() < 1) {
            throw gv::VbError(381, QStringLiteral("Invalid Row value"));
        }
        for (row = 1; row <= rows.rowCount(); ++row) {
            const QString no = rows.cell(row, kNo).text;
            gv::report::Control& field =
                detail.add(gv::report::Kind::TextBox, QStringLiteral("Field") + no + QStringLiteral("_0"));
            const double offset = 0 * number(layout.header(u"PosIdx-LblHeight"_qs)) - 1;
            requireDrawable(rows, row);
            SetFieldProperty(rows, row, field, offset, layout, build, report.printer().PaperWidth(),
                             report.printer().PaperHeight());
            const double n = gv::vb::cdbl(rows.cell(row, kNo).value);
            if (n >= build.rightAlignFirst && n <= build.rightAlignLast) {
                field.alignment = gv::report::Alignment::Right;
            }
        }
        trace.setSEQ(600);
        return 0;
    } catch (const gv::RunTimeError& error) {
        QString at;
        QString said = error.description();
        if (row >= 1 && row <= rows.rowCount() && rows.columnIndex(kNo) >= 0) {
            at = rows.cell(row, kNo).text;
            // A row that fails stops the whole print: the shop is told which one to mend.
            said = QStringLiteral("印刷レイアウト %1「%2」の項目 %3 は印刷できません。")
                       .arg(layoutCellText(layout.header(u"PosIdx-Code"_qs)),
                            layoutCellText(layout.header(u"PosIdx-Name"_qs)), at) +
                   said;
        } else if (rows.rowCount() >= 1 && rows.columnIndex(kNo) >= 0) {
            at = rows.cell(1, kNo).text;
        }
        trace.TraceLogOut(error.number(),
                          said + QStringLiteral("LINE：") + at + QStringLiteral("列:") +
                              layoutCellText(layout.header(u"PosIdx-LblColumn"_qs)),
                          true);
        return -error.number();
    }
}

}  // namespace garavio::prints
