// Each test case runs in an installation root of its own (GARAVIO_HOME), made before the case
// and removed after it: a test program runs many cases in one process, and nothing one case
// leaves there (settings, databases, printed files, logs) may reach the next.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <optional>

namespace gv::test {

class CaseHome : public ::testing::EmptyTestEventListener {
  public:
    // Gives the process a root for what runs outside any case, and each case its own.
    static void install() {
        static QTemporaryDir processHome;
        qputenv("GARAVIO_HOME", processHome.path().toLocal8Bit());
        ::testing::UnitTest::GetInstance()->listeners().Append(new CaseHome);
    }

    void OnTestStart(const ::testing::TestInfo&) override {
        home_.emplace();
        previous_ = qgetenv("GARAVIO_HOME");
        qputenv("GARAVIO_HOME", home_->path().toLocal8Bit());
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        qputenv("GARAVIO_HOME", previous_);
        home_.reset();
    }

  private:
    std::optional<QTemporaryDir> home_;
    QByteArray previous_;
};

}  // namespace gv::test
