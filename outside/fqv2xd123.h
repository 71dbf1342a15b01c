#pragma once

#include <QList>
#include <QString>

#include <cstdint>

#include "outside/qv2xd123_lines.h"
#include "outside/search_form.h"

namespace gv::outside {

// The window of the selection library's pickers. The history picker lists the lines of the
// vehicle's earlier vouchers: one line, or every line of the chosen line's voucher. The
// job-and-parts picker lists work items, parts items with their prices, or the set jobs, whose
// choice brings all the set's lines. The search key keeps the lines whose name holds it.
class FQV2XD123 : public SearchForm {
  public:
    enum class Picker { History, JobParts };
    // History: one line, or the whole voucher. Job and parts: work, parts or a set job.
    enum Mode : std::int32_t { OneLine = 1, WholeVoucher = 2, WorkItems = 1, PartsItems = 2, SetJobs = 3 };

    FQV2XD123(Picker picker, double vehicle, double voucher, std::int32_t workGroupClass);

    Picker picker() const { return picker_; }
    using StandInForm::database;
    // The lines of the row chosen when the window closed; none when nothing was.
    QList<OfferedLine> chosenLines();

  protected:
    void fill(gv::ui::Grid& grid, std::int32_t mode, const QString& key) override;

  private:
    Picker picker_;
    double vehicle_;
    double voucher_;
    std::int32_t workGroupClass_;
    // The lines shown, one per grid row from row 1.
    QList<OfferedLine> shown_;
};

}  // namespace gv::outside
