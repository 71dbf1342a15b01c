// The window a print library opens for its caller reports its close to the library that opened
// it: the step the window asks, only for the window opened last and only while the library lives.
#include "prints/template/caller_window.h"

#include <gtest/gtest.h>

#include <QObject>

#include <memory>

#include "platform/ui/form.h"
#include "platform/ui/testing/test_env.h"

namespace garavio::prints {
namespace {

// A window whose step is fixed when it is made; showForCaller reports nextProc() when the test
// passes no step function of its own.
class StepWindow : public gv::ui::Form {
  public:
    explicit StepWindow(std::int32_t step) : gv::ui::Form(u"StepWindow"_qs), step_(step) {}
    std::int32_t nextProc() const { return step_; }

  private:
    std::int32_t step_;
};

// Listens to its own TerminateForm signal and keeps the steps in order, so a test can see both
// which step was reported and how often.
class StepLibrary : public QObject {
    Q_OBJECT
  public:
    StepLibrary() {
        connect(this, &StepLibrary::TerminateForm, this,
                [this](std::int32_t step) { reported.append(step); });
    }
    // The window deletes itself on unload, so the returned pointer must not be used after a
    // successful close.
    StepWindow* open(std::int32_t step) {
        auto* window = new StepWindow(step);
        window->setDeleteOnUnload(true);
        showForCaller(this, shown, window, nullptr);
        return window;
    }
    // Handed to showForCaller with each open. Being a QPointer, it turns null by itself when its
    // window is deleted.
    QPointer<StepWindow> shown;
    QList<std::int32_t> reported;

  signals:
    void TerminateForm(std::int32_t lngNextProc);
};

class CallerWindow : public ::testing::Test {
  protected:
    gv::ui::test::TestEnv env;
};

TEST_F(CallerWindow, ClosingTheWindowReportsTheStepItAsks) {
    StepLibrary library;
    StepWindow* window = library.open(1);
    EXPECT_TRUE(window->isShown());
    EXPECT_TRUE(library.reported.isEmpty());
    ASSERT_TRUE(window->unload());
    EXPECT_EQ(library.reported, QList<std::int32_t>{1});
}

// Both windows are open when the first closes. Comparing the whole list with {2} at the end also
// shows that step 1 was not reported late.
TEST_F(CallerWindow, AnEarlierWindowClosingAfterALaterOneOpenedReportsNothing) {
    StepLibrary library;
    QPointer<StepWindow> first = library.open(1);
    QPointer<StepWindow> second = library.open(2);
    ASSERT_TRUE(first->unload());
    EXPECT_TRUE(library.reported.isEmpty());
    ASSERT_TRUE(second->unload());
    EXPECT_EQ(library.reported, QList<std::int32_t>{2});
}

TEST_F(CallerWindow, ACancelledCloseOrALibraryGoneReportsNothing) {
    auto library = std::make_unique<StepLibrary>();
    QPointer<StepWindow> window = library->open(1);
    bool refuse = true;
    // The flag is captured by reference, so clearing it below lets the same handler allow the next
    // close.
    window->on(gv::ui::Ev::QueryUnload, [&refuse](gv::ui::Event& event) { event.cancel = refuse; });
    EXPECT_FALSE(window->unload());
    EXPECT_TRUE(library->reported.isEmpty());
    refuse = false;

    QPointer<StepWindow> orphan = library->open(3);
    // The list of reports dies with the library, so from here only the success of the two closes
    // can be checked.
    library.reset();
    EXPECT_TRUE(orphan->unload());  // nothing to report to, and nothing touched
    EXPECT_TRUE(window->unload());
}

TEST_F(CallerWindow, TheStepMayBeTheLibrarysOwn) {
    StepLibrary library;
    std::int32_t librarysStep = 0;
    auto* window = new StepWindow(9);
    window->setDeleteOnUnload(true);
    // The step function is called at the close, not at the opening: the report is 5, neither the 0
    // held at opening nor the window's own 9.
    showForCaller(&library, library.shown, window, nullptr, [&](const StepWindow&) { return librarysStep; });
    librarysStep = 5;  // set by the window's work before it closes
    ASSERT_TRUE(window->unload());
    EXPECT_EQ(library.reported, QList<std::int32_t>{5});
}

}  // namespace
}  // namespace garavio::prints

#include "caller_window_test.moc"
