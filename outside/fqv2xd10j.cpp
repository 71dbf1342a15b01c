/*
 * Lists the vouchers of one vehicle or one customer in a grid that cannot be edited. Callers build
 * the form and then call start(), which sets the caption, runs one query and rebuilds the grid
 * from its rows. Null fields, which the outer joins can produce, are turned into empty text or 0
 * on the way.
 */
#include "outside/fqv2xd10j.h"

#include "platform/db/recordset.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/values/vb.h"

namespace gv::outside {

using gv::ui::kind;

namespace {

constexpr gv::ui::ControlDesign kXd10jControls[] = {
    {kind<gv::ui::Label>, u"xLWhose", -1, {120, 120, 9000, 330}},
    {kind<gv::ui::Grid>, u"vsDen", -1, {120, 540, 10920, 5340}},
    {kind<gv::ui::CmdBtn>, u"xCmdBtn", 11, {9840, 6060, 1200, 450}, {}, u"戻る"},
};
constexpr gv::ui::FormDesign kXd10jDesign{11280, 7050, u"", {u"ＭＳ ゴシック", 9.75}, kXd10jControls};

// These numbers serve twice: as grid columns and as field positions in the SELECT of start(). The
// two agree for columns 0 to 4 and part ways after that, so a column put in before the dates has
// to go into both.
constexpr int kDateCols[] = {2, 3, 4};

}  // namespace

FQV2XD10J::FQV2XD10J() : StandInForm(QStringLiteral("FQV2XD10J"), kXd10jDesign) {
    gv::ui::Grid* grid = vsDen();
    grid->setEditable(false);
    // One row is the heading row alone, so the grid holds no voucher until start() has run.
    grid->setRows(1);
}

gv::ui::Grid* FQV2XD10J::vsDen() const {
    return item<gv::ui::Grid>(u"vsDen");
}

gv::ui::Label* FQV2XD10J::xLWhose() const {
    return item<gv::ui::Label>(u"xLWhose");
}

void FQV2XD10J::start(bool ofVehicle, double number) {
    const QString numberText = gv::vb::cstr(gv::Value(number));
    // Set before the database is opened, so the caption names the vehicle or customer even when
    // the list cannot be read.
    xLWhose()->setCaption(ofVehicle ? QStringLiteral("車両番号 %1 の伝票").arg(numberText)
                                    : QStringLiteral("得意先番号 %1 の伝票").arg(numberText));
    if (!openDatabase()) {
        return;
    }
    gv::db::Recordset rows;
    // Both joins are LEFT joins, so a voucher whose type has no title, or whose billing customer
    // has no row, is still listed. A customer's vouchers are picked by TDenBase-TokuNo while the
    // name shown comes from TDenBase-SeikyuNo, so the two may be different customers. The compared
    // column is one of two fixed names; the number itself is bound as a parameter.
    rows.open(
        QStringLiteral("SELECT TOP 500 TDenBaseInfo.[TDenBase-No], TGuide.[TGuide-Title], "
                       "TDenBaseInfo.[TDenBase-IriDT], TDenBaseInfo.[TDenBase-DeDT], "
                       "TDenBaseInfo.[TDenBase-UriDT], TUserInfo.[TUser-Name1], TUserInfo.[TUser-Name2], "
                       "TDenBaseInfo.[TDenBase-UriKei], TDenBaseInfo.[TDenBase-UriZeiGaku], "
                       "TDenBaseInfo.[TDenBase-HikaZeiKei], TDenBaseInfo.[TDenBase-KaZeiKei], "
                       "TDenBaseInfo.[TDenBase-HiyoZeiGaku] "
                       "FROM (TDenBaseInfo LEFT JOIN TGuide ON TGuide.[TGuide-TitleNo] = 1003 "
                       "AND TGuide.[TGuide-Code] = TDenBaseInfo.[TDenBase-Type]) "
                       "LEFT JOIN TUserInfo ON TUserInfo.[TUser-No] = TDenBaseInfo.[TDenBase-SeikyuNo] "
                       "WHERE TDenBaseInfo.[TDenBase-DlDate] = 0 AND TDenBaseInfo.") +
            (ofVehicle ? QStringLiteral("[TDenBase-VehiNo]") : QStringLiteral("[TDenBase-TokuNo]")) +
            QStringLiteral(" = ? ORDER BY TDenBaseInfo.[TDenBase-No] DESC"),
        database(), {number});
    gv::ui::Grid* grid = vsDen();
    const QStringList headings = {QStringLiteral("伝票番号"), QStringLiteral("種別"),
                                  QStringLiteral("入庫日"),   QStringLiteral("完成日"),
                                  QStringLiteral("売上日"),   QStringLiteral("請求先"),
                                  QStringLiteral("合計金額")};
    grid->setCols(int(headings.size()));
    // Back to the heading row alone, so that a second start() replaces the list instead of adding
    // to it.
    grid->setRows(1);
    for (int col = 0; col < headings.size(); ++col) {
        grid->setText(0, col, headings[col]);
    }
    const auto text = [&rows](int field) {
        const gv::Value value = rows.value(field);
        return gv::vb::isNull(value) ? QString() : gv::vb::cstr(value);
    };
    // A Null amount counts as 0, so one missing part does not spoil the total.
    const auto amount = [&rows](int field) { return gv::vb::ccur(gv::vb::nz(rows.value(field), 0)); };
    for (; !rows.eof(); rows.moveNext()) {
        const int row = grid->Rows();
        grid->setRows(row + 1);
        grid->setText(row, 0, text(0));
        // The cell keeps the voucher number as a value beside its text.
        grid->setData(row, 0, rows.value(0));
        grid->setText(row, 1, text(1));
        // Dates without their time.
        for (int col : kDateCols) {
            grid->setText(row, col, text(col).left(10));
        }
        // The billing customer by name; the voucher's total as its totals strip shows it: sales
        // and their tax, the costs and the costs' tax.
        grid->setText(row, 5, text(5) + text(6));
        // Sums in Currency. Sales of 100000 with tax of 10000, costs of 5000 and 20000 and a
        // costs' tax of 500 make 135500, shown as "135,500".
        const gv::Currency total = amount(7) + amount(8) + amount(9) + amount(10) + amount(11);
        grid->setText(row, 6, gv::vb::format(gv::value(total), u"#,##0"));
    }
    const int widths[] = {1200, 1200, 1300, 1300, 1300, 3300, 1500};
    for (int col = 0; col < 7; ++col) {
        grid->setColWidth(col, widths[col]);
    }
}

}  // namespace gv::outside
