/*
 * Fills a search grid with lines offered from earlier vouchers or from work items, parts items and
 * set jobs, and turns the chosen row back into lines for the caller. fill() keeps the queried
 * lines in shown_ in the order of the grid rows, and chosenLines() finds the choice by row number,
 * so the two must stay in step. A row that stands for a voucher or a set job is expanded by a
 * second query when it is chosen; other rows are returned as they were listed.
 */
#include "outside/fqv2xd123.h"

#include "platform/ui/combo.h"
#include "platform/ui/grid.h"
#include "platform/values/vb.h"

namespace gv::outside {

namespace {

// The mode numbers of the two pickers overlap: 1 is both OneLine and WorkItems. A mode therefore
// means something only together with the picker.
QList<SearchForm::Mode> modesOf(FQV2XD123::Picker picker) {
    if (picker == FQV2XD123::Picker::History) {
        return {{QStringLiteral("明細"), FQV2XD123::OneLine},
                {QStringLiteral("伝票ごと"), FQV2XD123::WholeVoucher}};
    }
    return {{QStringLiteral("作業"), FQV2XD123::WorkItems},
            {QStringLiteral("部品"), FQV2XD123::PartsItems},
            {QStringLiteral("定型作業"), FQV2XD123::SetJobs}};
}

QString money(gv::Currency amount) {
    return gv::vb::format(gv::value(amount), u"#,###");
}

}  // namespace

// The vehicle and the voucher serve the history query alone; the work group class serves work
// items and set jobs.
FQV2XD123::FQV2XD123(Picker picker, double vehicle, double voucher, std::int32_t workGroupClass)
    : SearchForm(QStringLiteral("FQV2XD123"), modesOf(picker)),
      picker_(picker),
      vehicle_(vehicle),
      voucher_(voucher),
      workGroupClass_(workGroupClass) {}

void FQV2XD123::fill(gv::ui::Grid& grid, std::int32_t mode, const QString& key) {
    const bool history = picker_ == Picker::History;
    if (history) {
        shown_ = offered::history(database(), vehicle_, voucher_, key);
    } else if (mode == WorkItems) {
        shown_ = offered::work(database(), workGroupClass_, key);
    } else if (mode == PartsItems) {
        shown_ = offered::parts(database(), key);
    } else {
        shown_ = offered::setJobs(database(), workGroupClass_);
    }
    const QStringList headings =
        history ? QStringList{QStringLiteral("伝票番号"), QStringLiteral("区分"),
                              QStringLiteral("コード"),   QStringLiteral("作業名・部品名"),
                              QStringLiteral("数量"),     QStringLiteral("単価"),
                              QStringLiteral("金額")}
                : QStringList{mode == SetJobs ? QStringLiteral("定型") : QStringLiteral("区分"),
                              QStringLiteral("コード"),
                              QStringLiteral("作業名・部品名"),
                              QStringLiteral("分類"),
                              QStringLiteral("数量"),
                              QStringLiteral("単価"),
                              QStringLiteral("金額")};
    grid.setFixedCols(0);
    grid.setCols(int(headings.size()));
    // Row 0 holds the headings, so shown_[i] goes to row i + 1 and an empty result still leaves
    // the heading row.
    grid.setRows(int(shown_.size()) + 1);
    for (int col = 0; col < headings.size(); ++col) {
        grid.setText(0, col, headings[col]);
    }
    for (int i = 0; i < shown_.size(); ++i) {
        const OfferedLine& line = shown_[i];
        QStringList cells;
        if (history) {
            cells << gv::vb::cstr(gv::Value(line.source));
        } else if (mode == SetJobs) {
            cells << QString::number(std::int32_t(line.source));
        }
        cells << (line.kind == 1 ? QStringLiteral("作業") : QStringLiteral("部品"))
              << (line.code == 0 ? QString() : QString::number(line.code)) << line.name;
        if (!history) {
            cells << line.className;
        }
        cells << (line.quantity == 0 ? QString() : gv::vb::format(line.quantity, u"##0.00"))
              << money(line.unitPrice) << money(line.amount);
        for (int col = 0; col < headings.size(); ++col) {
            grid.setText(i + 1, col, cells.value(col));
        }
    }
    // The name column is looked up because its place differs: index 3 for the history, 2 for the
    // other picker.
    const int nameCol = int(headings.indexOf(QStringLiteral("作業名・部品名")));
    for (int col = 0; col < headings.size(); ++col) {
        grid.setColWidth(col, col == nameCol ? 4200 : 1100);
    }
}

// Rows 1 to shown_.size() are valid, and row 3 means shown_[2]. The heading row or no choice gives
// an empty list.
QList<OfferedLine> FQV2XD123::chosenLines() {
    const int row = chosenRow();
    if (row < 1 || row > shown_.size()) {
        return {};
    }
    const OfferedLine& line = shown_[row - 1];
    const std::int32_t mode = selMode();
    // The picker must be tested too: mode 2 is also PartsItems, whose source must not be used as a
    // voucher number.
    if (picker_ == Picker::History && mode == WholeVoucher) {
        return offered::voucherLines(database(), line.source);
    }
    if (picker_ == Picker::JobParts && mode == SetJobs) {
        return offered::setJobLines(database(), std::int32_t(line.source), workGroupClass_);
    }
    return {line};
}

}  // namespace gv::outside
