#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>

#include "foundation/ctrace.h"
#include "platform/ui/msg_box.h"
#include "platform/values/run_time_error.h"
#include "platform/values/value.h"
#include "voucher/mqv2xd122.h"
#include "voucher/save/postings.h"

namespace gv::db {
class Connection;
}
namespace gv::suite {
class DbAccess;
class SysHelper;
}  // namespace gv::suite
namespace gv::ui {
class Grid;
}

namespace garavio::voucher {
class FQV2XD122;
}

namespace garavio::voucher::save {

// The module name every procedure of the save registers under with the trace log.
inline const QString kTraceModule = QStringLiteral("FQV2XD122");

// One save of the voucher form: writes the voucher the library holds in its records and row
// grids, with every posting that follows from it, in one transaction on the form's
// connection, and commits or rolls back. An object lives for one run and holds that run's
// state; the procedures of the save are its members (the postings live in Postings).
//
// Every writer answers 0, or a code that ends the save: minus the run-time error number after
// the error was reported, -100 when a record cannot hand out a field, 111 when the due-date
// history gives no serial, or a database-class update's answer. A failed run leaves nothing in
// the database and restores what it changed in the records and grids, so the person can
// mend the voucher and register again under one number. Its one message shows after the
// roll-back, not while the write lock holds back the other workstations.
class VoucherSave {
  public:
    explicit VoucherSave(FQV2XD122& form);
    ~VoucherSave();
    VoucherSave(const VoucherSave&) = delete;
    VoucherSave& operator=(const VoucherSave&) = delete;

    // Runs the save: 0 committed; -100 no voucher number; 100 the accounting link refused or
    // the edit lock is no longer this workstation's; otherwise the failed step's code.
    std::int32_t DenInfo_Setting();

    // --- what the writers work with ---------------------------------------------------------
    FQV2XD122& form() { return form_; }
    gv::db::Connection& connection();
    gv::suite::DbAccess& dbAccess();
    gv::suite::SysHelper& sysHelper();
    Postings& postings() { return postings_; }

    // The state of one run.
    std::int32_t result = 0;
    double workingNo = 0;        // the number every table is written under
    bool mileageUpdate = false;  // the person agreed to take the voucher's mileage
    bool pendingRelink = false;  // pending lines linked elsewhere moved or went
    bool apportioned = false;    // credit and ledger are posted per billing party
    double depositNo = 0;        // the deposit receipt written in this run

    // A message for the person, shown once the transaction has ended.
    void holdMessage(const gv::ui::MsgBox& box) { heldMessages_.append(box); }
    const QList<gv::ui::MsgBox>& heldMessages() const { return heldMessages_; }

    // Runs a writer's body registered with the trace log under its name, with progress mark
    // 100: a run-time error is reported (its box held until the transaction ends) and the
    // writer answers minus its number.
    template <class Body>
    std::int32_t writer(const QString& name, Body body) {
        Ctrace::Scope scope(ctrace(), kTraceModule, name);
        try {
            ctrace().setSEQ(100);
            return body();
        } catch (...) {
            return reportFailure();
        }
    }
    // After a failure: whether it was an earlier press's save found stored, which the form now
    // shows (its number taken).
    bool showsStoredEarlier();
    // Reports the exception being handled through the trace log; answers minus its number.
    std::int32_t reportFailure();

    // The SQL literal of a value text for a column type code ("202", "14", "135", "11" ...):
    // apostrophes doubled, an empty number 0; a text that is no number in a numeric column
    // is a type-mismatch error (it fails the save instead of being stored as 0).
    QString literal(const QString& valueText, const QString& typeCode);
    // The value of that literal, to bind in its place (the save's statements are shapes with
    // their values bound, each prepared once).
    gv::Value valueOf(const QString& valueText, const QString& typeCode);
    // A number joined into a statement: plain decimal text; a value that is no number is a
    // type-mismatch error.
    static QString number(const gv::Value& value);
    // The same number as a value to bind in its place.
    static gv::Value numberValue(const gv::Value& value);
    // The current date and time as the stamps are written ("mm/dd/yyyy hh:mm:ss").
    static QString stampNow();
    QString loginName();

    // --- voucher tables -------------------------------------------------------------------
    std::int32_t TDenBaseInfo_Setting(double number, gv::db::Connection& connection);
    std::int32_t TDenSumInfo_Setting(double number, gv::db::Connection& connection);
    std::int32_t TDenHiyoInfo_Setting(double number, gv::db::Connection& connection);
    std::int32_t TDenPlus_Setting(double number, gv::db::Connection& connection);
    std::int32_t TDenDetInfo_Setting(double number, gv::db::Connection& connection);

    // --- the vehicle ----------------------------------------------------------------------
    std::int32_t VehiInfo3_Setting(gv::db::Connection& connection, double vehicle, std::int16_t kind,
                                   double voucher, std::int16_t detail, const QString& kindName,
                                   const QString& dueDate, std::int32_t mileage, const QString& completion);

    // --- pending work ---------------------------------------------------------------------
    bool SetChkAfter(double number, gv::db::Connection& connection);
    void TDenAfter_Check(double number, bool& relink);
    std::int32_t TDenAfterInfo_Setting(double number, gv::db::Connection& connection);
    std::int32_t TDenDetAft_UPDATE(gv::db::Connection& connection);
    std::int32_t TDenAft_Setting(double number, gv::db::Connection& connection);

  private:
    struct Snapshot;

    std::int32_t runSteps();
    bool sampleDialog();
    void mileageQuestion();
    bool editLockHeld();
    void drawNumber();
    void stamp();
    std::int32_t vehiclePostings();
    std::int32_t dueDates();
    std::int32_t periodicCheck(bool& written);
    std::int32_t reversalDueDates();
    bool dueDateGivenBack(std::int16_t kind, std::int16_t detail);
    std::int32_t salesPostings();
    std::int32_t apportionedPath();
    std::int32_t ordinaryPath();
    bool creditExists(double customer, std::int32_t branch);
    void stampApportionment();
    std::int32_t keyCodes();
    std::int32_t estimateLink();
    std::int32_t pendingLinks();
    void sampleRows();
    void removeImportFile();
    void showOutcome();
    // Writes a record as one new row under `number` after deleting the old number's rows.
    std::int32_t writeRecord(const QString& procedure, const Record& record, const QString& table,
                             const QString& deleteText, double number, gv::db::Connection& connection);
    std::int32_t typeOf(const Record& record) const;

    FQV2XD122& form_;
    Postings postings_;
    std::unique_ptr<Snapshot> snapshot_;
    QList<gv::ui::MsgBox> heldMessages_;
    QString failureText_;
    bool failureSaysWhatHappened_ = false;  // the text is the whole outcome (a lost link)
};

}  // namespace garavio::voucher::save
