// The compulsory-insurance link program: where it lies, how it is started, what it shows.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "outside/insurance_link.h"
#include "outside/qv2ejb01/fqv2ejb01.h"
#include "platform/ui/label.h"
#include "platform/ui/testing/test_env.h"
#include "schema/testing/workstation.h"

namespace gv::outside {
namespace {

class InsuranceLink : public ::testing::Test {
  protected:
    // Runs after the test body, when a temporary folder set there has already been deleted, so the
    // next test does not inherit its path.
    ~InsuranceLink() override { setProgramFolder(QString()); }

    gv::ui::test::TestEnv env;
};

TEST_F(InsuranceLink, TheProgramLiesBesideTheLibraryAndStartsWithFourSeparateArguments) {
    // Canonical paths are compared, so links or ".." in either spelling make no difference.
    EXPECT_EQ(QFileInfo(insuranceLinkProgram()).canonicalFilePath(),
              QFileInfo(QV2EJB01_PROGRAM).canonicalFilePath());
    EXPECT_TRUE(startInsuranceLink(1001, 12, 1, 2));
    // Stops the test here if nothing was started, because at(0) below needs an entry.
    ASSERT_EQ(env.startedPrograms().size(), 1);
    // Five separate entries, the program and then its four numbers, rather than one joined command
    // line.
    EXPECT_EQ(env.startedPrograms().at(0),
              (QStringList{insuranceLinkProgram(), QStringLiteral("1001"), QStringLiteral("12"),
                           QStringLiteral("1"), QStringLiteral("2")}));
}

// Goes through three states of one path: no file, a file that may not be executed, and the same
// file with the execute permission. Only the last may start.
TEST_F(InsuranceLink, NothingStartsWithoutAnExecutableFile) {
    QTemporaryDir folder;
    setProgramFolder(folder.path());
    EXPECT_FALSE(startInsuranceLink(1001, 12, 1, 2));  // no file
    QFile file(QDir(folder.path()).filePath(QStringLiteral("QV2EJB01")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Set outright, so the outcome does not depend on the permissions a new file gets by default.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_FALSE(startInsuranceLink(1001, 12, 1, 2));  // not executable
    EXPECT_TRUE(env.startedPrograms().isEmpty());
    // Adds the execute permission to those present, which makes it the only difference between the
    // refusal above and the start below.
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    EXPECT_TRUE(startInsuranceLink(1001, 12, 1, 2));
    // value() yields an empty text when nothing was started, so the comparison fails instead of
    // reading past the list.
    EXPECT_EQ(env.startedPrograms().value(0).value(0), file.fileName());
}

TEST_F(InsuranceLink, TheProgramShowsItsArgumentsWithTheCustomersNameAndThePlate) {
    gv::schema::testing::Workstation workstation;
    FQV2EJB01 window;
    window.show();
    EXPECT_TRUE(window.start(
        {QStringLiteral("1002"), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2")}));
    // Labels 0, 2, 4 and 5 repeat the four arguments in order; 1 and 3 hold what was looked up for
    // the customer and the vehicle.
    EXPECT_EQ(window.xLValue(0)->Caption(), QStringLiteral("1002"));
    EXPECT_EQ(window.xLValue(1)->Caption(), QStringLiteral("株式会社 東品川運送 総務部"));
    EXPECT_EQ(window.xLValue(2)->Caption(), QStringLiteral("3"));
    // Only the end of the plate is compared; the whole caption is printed if that fails.
    EXPECT_TRUE(window.xLValue(3)->Caption().endsWith(QStringLiteral(" 400さ8021")))
        << window.xLValue(3)->Caption().toStdString();
    EXPECT_EQ(window.xLValue(4)->Caption(), QStringLiteral("1"));
    EXPECT_EQ(window.xLValue(5)->Caption(), QStringLiteral("2"));
}

TEST_F(InsuranceLink, TheProgramShowsArgumentsThatAreNotFourNumbersAsTheyCame) {
    // One argument holding four numbers between tabs, four arguments of which one is no number,
    // and no arguments.
    const QList<QStringList> cases = {
        {QStringLiteral("1001\t1\t1\t1")},
        {QStringLiteral("1001"), QStringLiteral("x; rm -rf /"), QStringLiteral("1"), QStringLiteral("1")},
        {},
    };
    for (const QStringList& arguments : cases) {
        // A new window for each case, so no label carries text over from the case before.
        FQV2EJB01 window;
        EXPECT_FALSE(window.start(arguments));
        EXPECT_TRUE(window.xLNote()->Caption().startsWith(QStringLiteral("引数が正しくありません")));
        // The second case, for instance, must end in "1001 | x; rm -rf / | 1 | 1", the text
        // unchanged.
        EXPECT_TRUE(window.xLNote()->Caption().endsWith(arguments.join(QStringLiteral(" | "))));
        EXPECT_TRUE(window.xLValue(1)->Caption().isEmpty());
    }
}

TEST_F(InsuranceLink, UnknownCustomerAndVehicleAreShownAsNotFound) {
    gv::schema::testing::Workstation workstation;
    FQV2EJB01 window;
    // Still true: the answer tells whether the arguments are four numbers, not whether the records
    // exist.
    EXPECT_TRUE(window.start(
        {QStringLiteral("4711"), QStringLiteral("99"), QStringLiteral("1"), QStringLiteral("0")}));
    EXPECT_EQ(window.xLValue(1)->Caption(), QStringLiteral("（該当なし）"));
    EXPECT_EQ(window.xLValue(3)->Caption(), QStringLiteral("（該当なし）"));
}

}  // namespace
}  // namespace gv::outside
