/*
 * Checks what becomes of an error that escapes an event handler. A test subscribes a throwing
 * handler on ErrorForm, starts the event through the test environment as a person or the clock
 * would, and then looks at two results: the EventError passed to the writer that SetUp installs,
 * and the message box recorded by env. The box opens while the event is being handled, so its
 * answer has to be queued first. Events raised by the form's own code take another path: the error
 * goes back to the calling code and is neither logged nor boxed by itself. Afterwards answers()
 * proves that the form still takes keys.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>

#include <functional>

#include "platform/ui/application.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/event_error.h"
#include "platform/ui/field.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/testing/test_env.h"
#include "platform/ui/timer.h"
#include "platform/values/run_time_error.h"
#include "platform/values/vb_error.h"

namespace gv::ui {
namespace {

// The Item and Array members are initialised before the constructor body runs, when no control
// exists yet. That works because they look a control up by name when called, which is possible
// once applyDesign has run.
class ErrorForm : public Form {
  public:
    ErrorForm() : Form(QStringLiteral("FERR")) {
        // Frame1 has to stand before the two buttons that name it as their container.
        static constexpr ControlDesign kControls[] = {
            {kind<Field>, u"xField", 0, {60, 60, 2000, 360}},
            {kind<Field>, u"xField", 1, {60, 480, 2000, 360}},
            {kind<Frame>, u"Frame1", -1, {45, 900, 6000, 700}},
            {kind<CmdBtn>, u"xCmdBtn", 0, {60, 60, 1215, 555}, {u"Frame1"}, u"登録"},
            {kind<CmdBtn>, u"xCmdBtn", 1, {1275, 60, 1215, 555}, {u"Frame1"}, u"戻る"},
            {kind<Timer>, u"Timer1"},
            {kind<Grid>, u"vsList", -1, {60, 1700, 6000, 1500}},
        };
        applyDesign({.width = 6300, .height = 2000, .caption = u"車両情報入力", .controls = kControls});
        // Ties the buttons to F1 and F2: pressing VkF1 clicks xCmdBtn(0), and VkF1 + 1 clicks
        // xCmdBtn(1).
        xCmdBtn(0)->setVKeyName(QStringLiteral("VK_F1"));
        xCmdBtn(1)->setVKeyName(QStringLiteral("VK_F2"));
    }
    Array<Field> xField{this, u"xField"};
    Array<CmdBtn> xCmdBtn{this, u"xCmdBtn"};
    Item<Frame> Frame1{this, u"Frame1"};
    Item<Timer> Timer1{this, u"Timer1"};
    Item<Grid> vsList{this, u"vsList"};
};

// Set before the person or the clock starts an event: the next handler that checks it fails
// once.
bool gArmed = false;

void throwOverflow() {
    if (gArmed) {
        // Cleared before the throw, so that a later run of the same handler, such as a second tick
        // or a second close, goes through.
        gArmed = false;
        throw VbError::overflow();
    }
}

class EventErrorTest : public ::testing::Test {
  protected:
    test::TestEnv env;
    // Declared after env, so the form is built with the test environment installed and destroyed
    // before that environment ends.
    ErrorForm form;
    // What the writer installed in SetUp received, in order. A test that replaces the writer gets
    // nothing here.
    QList<EventError> logged;
    EventErrorWriter previous;

    void SetUp() override {
        gArmed = true;
        // The writer is set for the whole program and this one captures the fixture, so TearDown
        // has to put the previous one back before the fixture is gone.
        previous = setEventErrorWriter([this](const EventError& e) { logged.append(e); });
        form.show();
    }
    void TearDown() override { setEventErrorWriter(std::move(previous)); }

    // The form still answers the person: a key reaches its first field's handlers.
    bool answers(ErrorForm& f) {
        // The handler stays subscribed after this function returns, so the counter is shared with
        // it instead of being a local it refers to. Each call has its own counter, and handlers
        // left by earlier calls do not disturb the result.
        auto hits = std::make_shared<int>(0);
        f.xField(0)->on(Ev::KeyDown, [hits](Event& e) {
            if (e.keyCode == 'Z') {
                ++*hits;
            }
        });
        // The fixture's form is shown as well, so the form under test is made the active one
        // before the key is pressed.
        env.activate(f);
        f.xField(0)->SetFocus();
        env.press('Z');
        return *hits == 1;
    }
};

// What the person or the clock starts, each with a handler that lets an error escape.
struct EntryCase {
    // Names the case in the trace of a failure.
    const char* what;
    // The handler name expected in the log: the control's name without its array index, an
    // underscore and the event. The form's own events use Form as the name.
    QString procedure;
    // Runs before the form is shown, so that the handlers and any timer interval are in place by
    // then.
    std::function<void(ErrorForm&)> subscribe;
    std::function<void(test::TestEnv&, ErrorForm&)> start;
};

TEST_F(EventErrorTest, AnErrorEscapingAHandlerIsLoggedOnceBoxedOnceAndTheFormGoesOn) {
    const EntryCase cases[] = {
        {"click", QStringLiteral("xCmdBtn_Click"),
         [](ErrorForm& f) { f.xCmdBtn(0)->on(Ev::Click, [](Event&) { throwOverflow(); }); },
         [](test::TestEnv& e, ErrorForm& f) { e.click(f.xCmdBtn(0)); }},
        {"timer tick", QStringLiteral("Timer1_Timer"),
         [](ErrorForm& f) {
             f.Timer1()->on(Ev::Timer, [](Event&) { throwOverflow(); });
             // Set before the form is shown, when it does not count yet; the 500 ms advanced after
             // showing bring exactly one tick.
             f.Timer1()->setInterval(500);
         },
         [](test::TestEnv& e, ErrorForm&) { e.advance(500); }},
        {"key", QStringLiteral("xField_KeyDown"),
         [](ErrorForm& f) {
             f.xField(1)->on(Ev::KeyDown, [](Event& ev) {
                 if (ev.keyCode == VkReturn) {
                     throwOverflow();
                 }
             });
         },
         [](test::TestEnv& e, ErrorForm& f) {
             f.xField(1)->SetFocus();
             e.press(VkReturn);
         }},
        {"typed character", QStringLiteral("xField_KeyPress"),
         [](ErrorForm& f) { f.xField(1)->on(Ev::KeyPress, [](Event&) { throwOverflow(); }); },
         [](test::TestEnv& e, ErrorForm& f) {
             f.xField(1)->SetFocus();
             e.type(QStringLiteral("7"));
         }},
        {"function key", QStringLiteral("xCmdBtn_Click"),
         [](ErrorForm& f) { f.xCmdBtn(1)->on(Ev::Click, [](Event&) { throwOverflow(); }); },
         [](test::TestEnv& e, ErrorForm&) { e.press(VkF1 + 1); }},
        {"double click", QStringLiteral("xField_DblClick"),
         [](ErrorForm& f) { f.xField(1)->on(Ev::DblClick, [](Event&) { throwOverflow(); }); },
         [](test::TestEnv& e, ErrorForm& f) { e.doubleClick(f.xField(1)); }},
        {"focus left by a click", QStringLiteral("xField_LostFocus"),
         [](ErrorForm& f) { f.xField(0)->on(Ev::LostFocus, [](Event&) { throwOverflow(); }); },
         [](test::TestEnv& e, ErrorForm& f) { e.click(f.xField(1)); }},
        {"key released", QStringLiteral("xField_KeyUp"),
         [](ErrorForm& f) { f.xField(1)->on(Ev::KeyUp, [](Event&) { throwOverflow(); }); },
         [](test::TestEnv& e, ErrorForm& f) {
             f.xField(1)->SetFocus();
             e.press(VkEnd);
         }},
        {"grid cell clicked", QStringLiteral("vsList_AfterRowColChange"),
         [](ErrorForm& f) {
             // Gives the grid enough rows for the click on row 3 to land on a cell.
             f.vsList()->setRows(5);
             f.vsList()->on(Ev::AfterRowColChange, [](Event&) { throwOverflow(); });
         },
         [](test::TestEnv& e, ErrorForm& f) { e.clickCell(f.vsList(), 3, 1); }},
        {"grid cell double-clicked", QStringLiteral("vsList_DblClick"),
         [](ErrorForm& f) {
             f.vsList()->setRows(5);
             f.vsList()->on(Ev::DblClick, [](Event&) { throwOverflow(); });
         },
         [](test::TestEnv& e, ErrorForm& f) { e.doubleClickCell(f.vsList(), 2, 1); }},
        {"close box", QStringLiteral("Form_QueryUnload"),
         [](ErrorForm& f) { f.on(Ev::QueryUnload, [](Event&) { throwOverflow(); }); },
         [](test::TestEnv& e, ErrorForm& f) { e.closeBox(f); }},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new form for each case keeps the handlers of one case from answering the events of the
        // next.
        ErrorForm f;
        c.subscribe(f);
        f.show();
        // Emptied after the showing, so that what is counted below comes from the started event
        // alone.
        logged.clear();
        env.clearMessages();
        // The throw of the case before has cleared the flag, so it is set again each time.
        gArmed = true;
        // Exactly one answer: a second box would find none and fail the test, and a missing box
        // would leave this one unused and fail it too.
        env.answer(Answer::Ok);
        c.start(env, f);

        // An ASSERT, because the lines below read element 0.
        ASSERT_EQ(logged.size(), 1);
        EXPECT_EQ(logged[0].number, 6);
        EXPECT_EQ(logged[0].description, QStringLiteral("オーバーフローしました。"));
        EXPECT_EQ(logged[0].procedure, c.procedure);
        EXPECT_EQ(logged[0].formName, QStringLiteral("FERR"));
        ASSERT_EQ(env.messages().size(), 1);
        EXPECT_EQ(env.messages()[0].title, QStringLiteral("車両情報入力"));
        EXPECT_EQ(env.messages()[0].text,
                  QStringLiteral("実行時エラー '6':\r\n\r\nオーバーフローしました。"));
        EXPECT_EQ(env.messages()[0].icon, MsgIcon::Exclamation);
        EXPECT_TRUE(f.isShown());
        EXPECT_TRUE(answers(f));
        // The flag is spent by now, so even the form whose QueryUnload handler threw lets itself
        // be unloaded.
        EXPECT_TRUE(f.unload());
    }
}

// A failure that says what became of the work (a link to the database lost) escaping a press is
// shown in its own words alone, not as a run-time error; it is logged as any other.
TEST_F(EventErrorTest, AFailureThatSaysWhatHappenedIsShownInItsOwnWords) {
    class LinkLost : public RunTimeError {
      public:
        LinkLost()
            : RunTimeError(-2147217900, QStringLiteral("データベースサーバーとの接続が切れました。")) {}
        // Returning true is what makes the box show the description alone, without the run-time
        // error heading and number.
        bool saysWhatHappened() const override { return true; }
    };
    form.xCmdBtn(0)->on(Ev::Click, [](Event&) { throw LinkLost(); });
    env.answer(Answer::Ok);
    env.click(form.xCmdBtn(0));
    ASSERT_EQ(logged.size(), 1);
    // The number is left out of the box but still reaches the log.
    EXPECT_EQ(logged[0].number, -2147217900);
    ASSERT_EQ(env.messages().size(), 1);
    EXPECT_EQ(env.messages()[0].text, QStringLiteral("データベースサーバーとの接続が切れました。"));
    EXPECT_EQ(env.messages()[0].title, QStringLiteral("車両情報入力"));
    EXPECT_TRUE(answers(form));
}

TEST_F(EventErrorTest, ATimerKeepsTickingAndTheFormAnswersAfterAFailedTick) {
    int ticks = 0;
    form.Timer1()->on(Ev::Timer, [&](Event&) {
        // Counted before the throw, so the failed tick is included in the total.
        ++ticks;
        throwOverflow();
    });
    form.Timer1()->setInterval(500);
    // One answer for three ticks: the two that follow the failure must not open a box.
    env.answer(Answer::Ok);
    env.advance(500);
    EXPECT_EQ(logged.size(), 1);
    EXPECT_TRUE(answers(form));
    env.advance(1000);
    // One failed tick at 500 ms and two more in the next 1000.
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(env.messages().size(), 1);
}

// The error is named after the handler it escaped from first, not the event that started the
// chain.
TEST_F(EventErrorTest, TheInnermostHandlerIsNamed) {
    form.xField(1)->on(Ev::GotFocus, [](Event&) {
        if (gArmed) {
            gArmed = false;
            throw VbError::typeMismatch();
        }
    });
    // SetFocus raises GotFocus inside the Click handler, so the error passes through both handlers
    // on its way out. The log must name the inner one, not xCmdBtn_Click.
    form.xCmdBtn(0)->on(Ev::Click, [this](Event&) { form.xField(1)->SetFocus(); });
    env.answer(Answer::Ok);
    env.click(form.xCmdBtn(0));
    ASSERT_EQ(logged.size(), 1);
    EXPECT_EQ(logged[0].procedure, QStringLiteral("xField_GotFocus"));
    EXPECT_EQ(logged[0].number, 13);
}

// A handler that handles an error itself reports nothing; an error escaping later is named by
// its own handler, not by the one whose error was handled.
TEST_F(EventErrorTest, AnErrorTheFormHandlesItselfIsNeitherBoxedNorRemembered) {
    // Throws whenever this field gets the focus, without the one-time flag, which is why the
    // second half of the test works with field 0.
    form.xField(1)->on(Ev::GotFocus, [](Event&) { throw VbError::typeMismatch(); });
    bool handled = false;
    form.xCmdBtn(0)->on(Ev::Click, [&](Event&) {
        try {
            // The error of the nested GotFocus handler comes back out of this call, where the form
            // can catch it.
            form.xField(1)->SetFocus();
        } catch (const VbError&) {
            handled = true;
        }
    });
    // No answer is queued, so a box opened here would fail the test by itself.
    env.click(form.xCmdBtn(0));
    EXPECT_TRUE(handled);
    EXPECT_TRUE(logged.isEmpty());
    EXPECT_TRUE(env.messages().isEmpty());

    form.xField(0)->on(Ev::KeyDown, [](Event& e) {
        if (e.keyCode == VkReturn) {
            throw std::runtime_error("disk full");
        }
    });
    form.xField(0)->SetFocus();
    env.answer(Answer::Ok);
    env.press(VkReturn);
    ASSERT_EQ(logged.size(), 1);
    // If the name noted for the handled error had been kept, this would read xField_GotFocus.
    EXPECT_EQ(logged[0].procedure, QStringLiteral("xField_KeyDown"));
    EXPECT_EQ(logged[0].number, 5) << "a failure that is no run-time error of the suite still has a number";
    EXPECT_EQ(logged[0].description, QStringLiteral("disk full"));
}

// Events that the form's own code raises hand the error to that code, as a call does.
TEST_F(EventErrorTest, AnEventRaisedByCodePassesTheErrorToTheCaller) {
    form.on(Ev::Resize, [](Event&) { throwOverflow(); });
    // The new width differs from the designed 6300, so Resize is raised within the call and its
    // error comes out of the setter.
    EXPECT_THROW(form.setWidth(7000), VbError);
    EXPECT_TRUE(logged.isEmpty());
    EXPECT_TRUE(env.messages().isEmpty());
}

TEST_F(EventErrorTest, AFailedCommandLeavesTheBarUsable) {
    int runs = 0;
    // The bar runs the callback for the buttons' function keys and works with a guard over Frame1,
    // the frame that holds them.
    CommandBar bar(form.xCmdBtn.all(), std::make_unique<FrameGuard>(*form.Frame1()), [&](int, int) {
        ++runs;
        throwOverflow();
    });
    env.answer(Answer::Ok);
    env.press(VkF1);
    EXPECT_EQ(logged.size(), 1);
    // The frame must be enabled again although the command ended by an exception; otherwise the
    // second F1 would not reach the button.
    EXPECT_TRUE(form.Frame1()->Enabled());
    env.press(VkF1);
    // The second run finds the flag cleared and finishes normally, so the number of boxes stays at
    // one.
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(env.messages().size(), 1);
}

TEST_F(EventErrorTest, AFormWhoseUnloadFailedCanBeClosedAgain) {
    int unloads = 0;
    form.on(Ev::Unload, [&](Event&) {
        ++unloads;
        throwOverflow();
    });
    env.answer(Answer::Ok);
    // The error escapes the Unload handler and stops the closing, so the form stays loaded.
    env.closeBox(form);
    EXPECT_TRUE(form.isLoaded());
    EXPECT_TRUE(answers(form));
    // The handler runs again without throwing, and this time the form goes.
    env.closeBox(form);
    EXPECT_FALSE(form.isLoaded());
    EXPECT_EQ(unloads, 2);
}

// The application object is the last line of defence: an error escaping a plain Qt slot (no
// handler of the form's, so no form-layer catch on the way) is logged and boxed once, titled with
// the form's caption, and the program goes on.
TEST_F(EventErrorTest, AnErrorEscapingAPlainQtSlotIsLoggedBoxedAndTheProgramGoesOn) {
    // The catch tested here belongs to Application, so the test cannot run under a plain
    // QCoreApplication.
    ASSERT_NE(dynamic_cast<Application*>(QCoreApplication::instance()), nullptr);
    auto* button = qobject_cast<QAbstractButton*>(form.xCmdBtn(1)->widget());
    ASSERT_NE(button, nullptr);
    // Connected straight to the Qt signal, past the form's own event handling, so that nothing of
    // the form's catches the error on its way to the event loop.
    QObject::connect(button, &QAbstractButton::clicked, [] { throwOverflow(); });
    env.answer(Answer::Ok);
    // Delivered by the event loop, as a click of the person's is.
    QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
    QCoreApplication::processEvents();

    ASSERT_EQ(logged.size(), 1);
    EXPECT_EQ(logged[0].number, 6);
    // No handler of the form took part, yet the error is still put down to the form being shown.
    EXPECT_EQ(logged[0].formName, QStringLiteral("FERR"));
    ASSERT_EQ(env.messages().size(), 1);
    EXPECT_EQ(env.messages()[0].title, QStringLiteral("車両情報入力"));
    EXPECT_EQ(env.messages()[0].text, QStringLiteral("実行時エラー '6':\r\n\r\nオーバーフローしました。"));
    EXPECT_TRUE(form.isShown());
    EXPECT_TRUE(answers(form));
    // The next event is delivered as ever.
    bool ran = false;
    QMetaObject::invokeMethod(
        button, [&ran] { ran = true; }, Qt::QueuedConnection);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran);
}

TEST_F(EventErrorTest, AFailingLogStillShowsTheBox) {
    // Takes the place of the collecting writer, so logged stays out of this test. TearDown still
    // restores the writer found before SetUp.
    setEventErrorWriter([](const EventError&) { throw std::runtime_error("log"); });
    form.xCmdBtn(0)->on(Ev::Click, [](Event&) { throwOverflow(); });
    env.answer(Answer::Ok);
    env.click(form.xCmdBtn(0));
    // The exception thrown by the writer must neither replace the box nor escape from the click.
    EXPECT_EQ(env.messages().size(), 1);
    EXPECT_TRUE(answers(form));
}

}  // namespace
}  // namespace gv::ui
