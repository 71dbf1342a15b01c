#pragma once

#include <memory>

#include <QList>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "platform/ui/testing/test_env.h"
#include "schema/testing/workstation.h"
#include "schema/type_reference_files.h"

namespace gv::suite {
class SysHelper;
}

namespace garavio::vehicle::testing {

// A workstation with the sample suite database (names of makers, models, lists and body
// shapes) and the sample RuiKata.fdb and RuiKata02.fdb, which a test may replace; message boxes
// go to the test environment.
class TypeReferenceTest : public ::testing::Test {
  public:
    TypeReferenceTest();
    ~TypeReferenceTest() override;

    // A complete plain row of RuiKata.fdb for the numbers (a ToyotaHiAce-like van), with the
    // given fields replaced.
    static gv::schema::PlainRow typeRow(int designationNo, int classNo,
                                        const gv::schema::PlainRow& changes = {});
    // Replaces RuiKata.fdb (every field unless others are named) or RuiKata02.fdb.
    void writeTypes(const QList<gv::schema::PlainRow>& rows,
                    const QStringList& fields = gv::schema::typeDesignationFieldNames());
    void writeModels(const QList<gv::schema::ModelRow>& rows);
    // Removes a reference file from DataBase/.
    void removeFile(const QString& name);

    gv::schema::testing::Workstation workstation;
    gv::ui::test::TestEnv env;
    std::shared_ptr<gv::suite::SysHelper> helper;
};

}  // namespace garavio::vehicle::testing
