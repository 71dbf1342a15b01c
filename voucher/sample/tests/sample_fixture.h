#pragma once

#include <gtest/gtest.h>

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

#include "platform/values/clock.h"
#include "voucher/tests/voucher_fixture.h"

namespace gv::db {
class Connection;
}

namespace garavio::voucher {
class FQV2XD122;
class FQV2XD122_4;
}  // namespace garavio::voucher

namespace garavio::voucher::testing {

// A row of TSampleInfo as a test lays it down.
struct Folder {
    int number = 0;
    QString name;
    int parent = 1;
    int deleted = 0;  // TSam-DlDate
};

// Voucher 102 open in the voucher form with the company's sample filing on, TSampleInfo and
// TDenSample emptied, the clock pinned; the sample dialog created by name and shown over the
// voucher as the save shows it, the person then driving it.
class SampleDialogTest : public ::testing::Test {
  public:
    SampleDialogTest();
    void SetUp() override;
    void TearDown() override;

    void addFolders(const QList<Folder>& folders);
    // A TDenSample row: the voucher filed in the folder under the name.
    void fileSample(double voucherNo, int folder, const QString& name);
    // What the voucher's sample record holds when the dialog opens.
    void setFiling(int folder, const QString& name, double voucherNo = 0);

    // Creates the dialog by name and shows it over the voucher form; it loads and activates.
    FQV2XD122_4& open();
    // The person presses a button of the command bar; the command and the close timer run.
    void press(int index);
    // The tree's row of a folder number; -1 when none.
    int rowOf(int folder) const;
    // The person clicks the tree's row of a folder.
    void choose(int folder);
    // The person types a name into the tree's open editor and presses Enter.
    void typeIntoTree(const QString& text);

    // TSampleInfo, every column as text, by folder number.
    QList<QStringList> folderRows();
    QList<QStringList> sampleRows();
    QList<QStringList> rows(const QString& sql);
    QString shown() const;
    // Error.log as written so far.
    QString errorLog() const;
    static QString errorLogPath();

    gv::db::Connection& db();

    QDateTime now{QDate(2026, 12, 14), QTime(10, 20, 30)};
    gv::PinnedClock clock{now};
    VoucherFixture fx;
    FQV2XD122* voucher = nullptr;
    std::unique_ptr<FQV2XD122_4> dialog;

  private:
    QByteArray user_ = qgetenv("USER");
};

}  // namespace garavio::voucher::testing
