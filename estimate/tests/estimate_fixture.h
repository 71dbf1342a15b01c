#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

#include "estimate/cqv2vsestorder.h"
#include "estimate/fqv2vseo01.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/testing/table_dump.h"
#include "schema/testing/editor_harness.h"

namespace garavio::estimate::testing {

// The estimate editor on the sample workstation with the sample reference files (branch 1 in the
// local settings and handed in, store 1, operator 1).
class EstimateFixture : public gv::schema::testing::EditorHarness<CQV2VSEstOrder> {
  public:
    explicit EstimateFixture(gv::db::sql::Target target = gv::db::sql::Target::Sqlite);
    ~EstimateFixture();

    // Opens an estimate through the entry class and runs its first activation; nullptr when the
    // form did not stay open.
    FQV2VSEO01* open(std::int32_t mode, double denNo, std::int32_t newMode = 0, double userNo = 0);
    // Closes the form opened last without a question, also one shown through `beforeShow`.
    void close();
    // A connection of the test's own to the database, opened at its first use, as another
    // workstation's would be.
    gv::db::Connection& otherConnection();
    // The tables an estimate's save writes, to compare before and after a save.
    static const QStringList& savedTables();
    // Every row of those tables but the rows of one order number (the numbering left out): what a
    // new record under that number must leave as it was.
    gv::db::testing::TableDump rowsBesides(double order);

    // The estimate form's four modes, by the caption of its first button, and whether a
    // dialog opened over it takes entries.
    struct Mode {
        const char* caption;
        std::int32_t showMode;
        double order;
        bool correct;  // opened for reference, then 編集 pressed
        bool editable;
    };
    static constexpr Mode kModes[] = {
        {"登録", 2, 0, false, true},
        {"更新", 1, 1, true, true},
        {"編集", 1, 1, false, false},
        {"原価更新", 3, 3, false, false},
    };
    // Opens the form in that mode; nullptr when it did not open so.
    FQV2VSEO01* openIn(const Mode& mode);
    // Opens an estimate as open() does, failing the test (nullptr) when none stayed open, and
    // clears the messages its opening showed; with `correct` it first puts the estimate in
    // correction with the form's first button, which then reads 更新.
    FQV2VSEO01* openClean(std::int32_t mode, double order, bool correct = false);

    // Opens the dialog `name` over the form and answers it, failing the test (nullptr) when none
    // opened: `press`, when given, is a person's press of the form's button that opens it;
    // without it the form opens the dialog as that button does. Either way the dialog frees
    // itself when it unloads.
    template <class Dialog>
    Dialog* openDialog(FQV2VSEO01& form, const QString& name, const std::function<void()>& press = {}) {
        if (press) {
            press();
        } else {
            form.openDialog(name);
        }
        auto* dialog = dynamic_cast<Dialog*>(form.dialog(name));
        EXPECT_NE(dialog, nullptr) << name.toStdString() << " opens over the estimate";
        dialog_ = dialog;
        return dialog;
    }
    // A dialog made for the test and shown over the form as the form shows its dialog number
    // `number`, its return to the form watched as the form watches that one's; it is not freed
    // when it unloads, so a test can still read it after it closed.
    template <class Dialog>
    Dialog& keptDialog(FQV2VSEO01& form, int number) {
        auto* dialog = new Dialog();
        form.watchDialog(*dialog, number);
        dialog->show(&form);
        dialog_ = dialog;
        return *dialog;
    }
    // The dialog opened last by either (nullptr once one that frees itself has closed). One still
    // open when the fixture ends is unloaded before the form closes.
    template <class Dialog>
    Dialog* dialog() const {
        return dynamic_cast<Dialog*>(dialog_.data());
    }
    // Whether that dialog is open.
    bool dialogOpen() const { return dialog_ != nullptr && dialog_->isLoaded(); }

    // When set, the form is made here and handed to it before it is shown (no TerminateForm).
    std::function<void(FQV2VSEO01&)> beforeShow;

  private:
    QPointer<FQV2VSEO01> shown_;
    QPointer<gv::ui::Form> dialog_;
    gv::db::Connection other_;
};

}  // namespace garavio::estimate::testing
