#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <functional>
#include <memory>

#include "platform/ui/application.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/form.h"
#include "platform/ui/form_window.h"
#include "platform/ui/image_list.h"
#include "platform/ui/label.h"
#include "platform/ui/testing/test_env.h"
#include "platform/ui/timer.h"

namespace gv::ui {
namespace {

// A form that logs its events, as the forms of the suite subscribe to them.
class LoggingForm : public Form {
  public:
    explicit LoggingForm(const QString& name, QStringList& log) : Form(name) {
        for (Ev ev : {Ev::Load, Ev::Resize, Ev::Activate, Ev::Deactivate, Ev::Unload}) {
            on(ev, [&log, name, ev](Event&) { log << name + " " + eventName(ev); });
        }
        on(Ev::QueryUnload, [&log, name, this](Event& e) {
            log << name + " QueryUnload " + QString::number(e.unloadMode);
            e.cancel = cancelQuery;
        });
        field = add<Field>("xField", 0);
        field->on(Ev::GotFocus, [&log, name](Event&) { log << name + " GotFocus"; });
    }
    static QString eventName(Ev ev) {
        switch (ev) {
            case Ev::Load:
                return "Load";
            case Ev::Resize:
                return "Resize";
            case Ev::Activate:
                return "Activate";
            case Ev::Deactivate:
                return "Deactivate";
            case Ev::Unload:
                return "Unload";
            default:
                return "?";
        }
    }
    bool cancelQuery = false;
    Field* field;
};

class FormTest : public ::testing::Test {
  protected:
    test::TestEnv env;
    QStringList log;
};

TEST_F(FormTest, ShowRunsLoadResizeActivateAndFocusInTheSystemsOrder) {
    LoggingForm form("F", log);
    form.show();
    EXPECT_EQ(log, (QStringList{"F Load", "F Resize", "F Activate", "F GotFocus"}));
    EXPECT_TRUE(form.isLoaded());
    EXPECT_TRUE(form.isShown());
    EXPECT_EQ(form.owner(), nullptr);
    EXPECT_EQ(Form::active(), &form);
}

TEST_F(FormTest, ACloseBoxAsksQueryUnloadWithModeZeroAndACancelKeepsTheForm) {
    LoggingForm form("F", log);
    form.show();
    log.clear();
    form.cancelQuery = true;
    env.closeBox(form);
    EXPECT_TRUE(form.isShown());
    form.cancelQuery = false;
    env.closeBox(form);
    EXPECT_FALSE(form.isLoaded());
    EXPECT_FALSE(form.isShown());
    EXPECT_EQ(log, (QStringList{"F QueryUnload 0", "F QueryUnload 0", "F Unload"}));
}

// A program ends with its window: closed by the form's own code (its 戻る) or by the close box.
// A close the form declines leaves it running.
TEST_F(FormTest, AProgramEndsWhenItsWindowCloses) {
    const struct {
        const char* how;
        bool cancel;
        std::function<void(LoggingForm&)> close;
    } cases[] = {
        {"by its own code", false, [](LoggingForm& form) { form.unload(); }},
        {"by the close box", false, [this](LoggingForm& form) { env.closeBox(form); }},
        {"declined", true, [this](LoggingForm& form) { env.closeBox(form); }},
    };
    for (const auto& c : cases) {
        LoggingForm form("F", log);
        Application::endWithWindow(form);
        form.show();
        form.cancelQuery = c.cancel;
        QTimer::singleShot(0, [&] { c.close(form); });
        // A loop that goes on is ended here, with another status.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] { QApplication::exit(2); });
        watchdog.start(c.cancel ? 300 : 10000);
        EXPECT_EQ(QApplication::exec(), c.cancel ? 2 : 0) << c.how;
        EXPECT_EQ(form.isShown(), c.cancel) << c.how;
    }
}

TEST_F(FormTest, UnloadByCodeHasModeOneAndAnUnloadCancelKeepsTheForm) {
    LoggingForm form("F", log);
    form.show();
    log.clear();
    bool cancelUnload = true;
    form.on(Ev::Unload, [&](Event& e) { e.cancel = cancelUnload; });
    EXPECT_FALSE(form.unload());
    cancelUnload = false;
    EXPECT_TRUE(form.unload());
    EXPECT_EQ(log, (QStringList{"F QueryUnload 1", "F Unload", "F QueryUnload 1", "F Unload"}));
    // Controls stay readable after the unload, for those who read the result then.
    EXPECT_EQ(form.field->Text(), "");
}

TEST_F(FormTest, ANoCloseBoxFormIgnoresTheCloseBoxAndADisabledOneToo) {
    LoggingForm form("F", log);
    form.show();
    form.setControlBox(false);
    env.closeBox(form);
    EXPECT_TRUE(form.isShown());
    form.setControlBox(true);
    env.enableWindow(&form, false);
    env.closeBox(form);
    EXPECT_TRUE(form.isShown());
}

TEST_F(FormTest, ClosingAnOwnedFormHandsTheActivationBackToItsOwner) {
    LoggingForm owner("Owner", log);
    LoggingForm child("Child", log);
    owner.show();
    child.show(&owner);
    EXPECT_EQ(child.owner(), &owner);
    log.clear();
    child.unload();
    EXPECT_EQ(Form::active(), &owner);
    EXPECT_EQ(log, (QStringList{"Child QueryUnload 1", "Child Unload", "Owner Activate"}));
}

TEST_F(FormTest, ActivatingAnotherFormDeactivatesTheActiveOne) {
    LoggingForm a("A", log);
    LoggingForm b("B", log);
    a.show();
    b.show();
    log.clear();
    env.activate(a);
    EXPECT_EQ(log, (QStringList{"B Deactivate", "A Activate"}));
    env.enableWindow(&b, false);
    env.activate(b);  // a disabled window cannot be activated
    EXPECT_EQ(Form::active(), &a);
}

TEST_F(FormTest, GeometryIsInTwipsAndResizeComesOnlyWithASizeChange) {
    LoggingForm form("F", log);
    form.show();
    log.clear();
    form.move({1500, 3000, 10905, 7725});
    form.setLeft(300);
    form.setWidth(10905);
    EXPECT_EQ(log, QStringList{"F Resize"});
    EXPECT_EQ(form.window()->x(), 20);
    EXPECT_EQ(form.window()->width(), 10905 / 15 - 8);  // the frame is part of the twips size
}

TEST_F(FormTest, CentringOnTheScreenTakesTheReserveOffTheHeightAndNeverGoesNegative) {
    env.setScreen({0, 0, 19200, 14400});
    Form form("F");
    form.move({0, 0, 10905, 7725});
    form.centerOnScreen(450);
    EXPECT_EQ(form.Top(), 3113);   // (14400 - 450) / 2 - 7725 / 2 = 3112.5
    EXPECT_EQ(form.Left(), 4148);  // 19200 / 2 - 10905 / 2 = 4147.5
    form.move({0, 0, 30000, 20000});
    form.centerOnScreen(450);
    EXPECT_EQ(form.Left(), 0);
    EXPECT_EQ(form.Top(), 0);
}

TEST_F(FormTest, CentringOnAnotherFormClampsAtZero) {
    Form owner("Owner");
    owner.move({600, 900, 6000, 3000});
    Form form("F");
    form.move({0, 0, 4000, 2000});
    form.centerOn(owner);
    EXPECT_EQ(form.Left(), 600 + 3000 - 2000);
    EXPECT_EQ(form.Top(), 900 + 1500 - 1000);
    form.move({0, 0, 9000, 9000});
    form.centerOn(owner);
    EXPECT_EQ(form.Left(), 0);
    EXPECT_EQ(form.Top(), 0);
}

TEST_F(FormTest, ALockedSizeSnapsBackExceptWhenMinimised) {
    Form form("F");
    form.move({0, 0, 10905, 7725});
    form.lockSize();
    form.show();
    form.setWidth(12000);
    EXPECT_EQ(form.Width(), 10905);
    form.setWindowState(WindowState::Maximized);
    EXPECT_EQ(form.windowState(), WindowState::Normal);
    EXPECT_EQ(form.Height(), 7725);
    form.setWindowState(WindowState::Minimized);
    EXPECT_EQ(form.windowState(), WindowState::Minimized);
}

TEST_F(FormTest, WindowCallsAreRecordedAndApplied) {
    Form owner("Owner");
    Form child("Child");
    owner.show();
    child.show(&owner);
    env.enableWindow(&owner, false);
    EXPECT_FALSE(owner.Enabled());
    env.enableWindow(&owner, true);
    env.setWindowPos(&owner, ZOrder::Top);
    EXPECT_EQ(Form::active(), &owner);
    EXPECT_EQ(env.windowCalls(), (QStringList{"EnableWindow(Owner, False)", "EnableWindow(Owner, True)",
                                              "SetWindowPos(Owner, Top)"}));
}

// Disabling an owner locks only the owner's window: the form it owns stays usable, even when it
// is shown after the owner was disabled (a picker disables its owner while it loads).
TEST_F(FormTest, DisablingTheOwnerLeavesTheOwnedWindowUsable) {
    Form owner("Owner");
    Form child("Child");
    owner.show();
    env.enableWindow(&owner, false);
    child.show(&owner);
    EXPECT_FALSE(owner.Enabled());
    EXPECT_FALSE(test::TestEnv::windowTakesInput(owner));
    EXPECT_TRUE(child.Enabled());
    EXPECT_TRUE(test::TestEnv::windowTakesInput(child));
    env.enableWindow(&owner, true);
    EXPECT_TRUE(test::TestEnv::windowTakesInput(owner));
    env.enableWindow(&owner, false);
    EXPECT_TRUE(test::TestEnv::windowTakesInput(child));
}

// A form with a control for each kind of the person's input, and a record of what reached it.
class InputForm : public Form {
  public:
    InputForm() : Form("Input") {
        move({0, 0, 9000, 6000});
        field = add<Field>("xField", 0);
        field->move({300, 300, 2400, 330});
        second = add<Field>("xField", 1);
        second->move({300, 900, 2400, 330});
        button = add<CmdBtn>("xCmdBtn", 0);
        button->move({3000, 300, 1500, 450});
        button->on(Ev::Click, [this](Event&) { ++clicks; });
        combo = add<Combo>("xCombo", 0);
        combo->move({300, 1500, 2400, 330});
        combo->AddItem("first");
        combo->AddItem("second");
        combo->setListIndex(0);
        label = add<Label>("xLabel", 0);
        label->move({3000, 1500, 1500, 330});
        label->on(Ev::DblClick, [this](Event&) { ++doubleClicks; });
    }
    // Where the person points at a control, in the window's own coordinates.
    QPoint centreOf(const Control* control) const {
        return control->widget()->mapTo(window(), control->widget()->rect().center());
    }
    Field* field;
    Field* second;
    CmdBtn* button;
    Combo* combo;
    Label* label;
    int clicks = 0;
    int doubleClicks = 0;
};

// Records the events the widgets of a window hear, after the application's filters.
class HeardEvents : public QObject {
  public:
    explicit HeardEvents(QWidget* window) {
        window->installEventFilter(this);
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            widget->installEventFilter(this);
        }
    }
    bool eventFilter(QObject*, QEvent* event) override {
        types.append(event->type());
        return false;
    }
    QList<QEvent::Type> types;
};

// What the person does through the window system with a disabled form's controls reaches no
// widget of its window and nothing of the form, as a disabled window takes no input; once the
// form is enabled again it reaches them. Meanwhile the controls keep their look: their widgets
// are not disabled (greyed).
TEST_F(FormTest, ADisabledFormsWindowRefusesThePersonsInputUntilEnabledAgain) {
    struct Case {
        const char* input;
        QEvent::Type type;
        std::function<void(InputForm&)> act;
        std::function<bool(InputForm&)> done;  // what the input does to the form
    };
    const QList<Case> cases{
        {"a click on a button", QEvent::MouseButtonPress,
         [](InputForm& f) {
             QTest::mouseClick(f.window()->windowHandle(), Qt::LeftButton, {}, f.centreOf(f.button));
         },
         [](InputForm& f) { return f.clicks == 1; }},
        {"a click into a field", QEvent::MouseButtonPress,
         [](InputForm& f) {
             f.window()->activateWindow();  // the window system gives the focus only in an active window
             QApplication::processEvents();
             QTest::mouseClick(f.window()->windowHandle(), Qt::LeftButton, {}, f.centreOf(f.second));
         },
         [](InputForm& f) { return f.ActiveControl() == f.second; }},
        {"a key", QEvent::KeyPress,
         [](InputForm& f) { QTest::keyClick(f.window()->windowHandle(), Qt::Key_X); },
         [](InputForm& f) { return f.field->Text() == "x"; }},
        {"a double click on a word of a field", QEvent::MouseButtonDblClick,
         [](InputForm& f) {
             f.second->setText(QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"));
             f.second->setSelLength(0);
             QTest::mouseDClick(f.window()->windowHandle(), Qt::LeftButton, {}, f.centreOf(f.second));
         },
         [](InputForm& f) { return f.second->widget()->findChild<QLineEdit*>()->hasSelectedText(); }},
        {"a wheel turn", QEvent::Wheel,
         [](InputForm& f) {
             QWindow* handle = f.window()->windowHandle();
             // Over the box's arrow: its edit line passes no wheel on to the box.
             const QWidget* box = f.combo->widget();
             const QPointF at = box->mapTo(f.window(), QPoint(box->width() - 4, box->height() / 2));
             QWheelEvent wheel(at, handle->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                               Qt::NoScrollPhase, false);
             QCoreApplication::sendEvent(handle, &wheel);
         },
         [](InputForm& f) { return f.combo->ListIndex() == 1; }},
        {"the window manager's close box", QEvent::Close,
         [](InputForm& f) { f.window()->windowHandle()->close(); },
         [](InputForm& f) { return !f.isShown() && !f.window()->isVisible(); }},
    };
    for (const Case& c : cases) {
        InputForm form;
        form.show();
        ASSERT_EQ(form.ActiveControl(), form.field);
        HeardEvents heard(form.window());
        env.enableWindow(&form, false);
        c.act(form);
        QApplication::processEvents();
        EXPECT_FALSE(heard.types.contains(c.type)) << c.input << " reached a widget of a disabled form";
        EXPECT_FALSE(c.done(form)) << c.input << " reached a disabled form";
        EXPECT_TRUE(form.isShown()) << c.input;
        EXPECT_EQ(form.ActiveControl(), form.field) << c.input;
        EXPECT_TRUE(form.field->widget()->isEnabled()) << c.input << ": its look is kept";
        env.enableWindow(&form, true);
        c.act(form);
        QApplication::processEvents();
        EXPECT_TRUE(c.done(form)) << c.input << " did nothing on the form enabled again";
    }
}

// The window system may offer a disabled owner the activation (the person clicks it): the
// dialog in use keeps it, and the owner hears no Activate.
TEST_F(FormTest, ADisabledFormIsNotActivatedByTheWindowSystem) {
    LoggingForm owner("Owner", log);
    LoggingForm dialog("Dialog", log);
    owner.show();
    env.enableWindow(&owner, false);
    dialog.show(&owner);
    dialog.window()->activateWindow();
    QApplication::processEvents();
    if (!dialog.window()->isActiveWindow()) {
        GTEST_SKIP() << "the platform gives no window the focus";
    }
    log.clear();
    owner.window()->activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(Form::active(), &dialog);
    EXPECT_FALSE(log.contains("Owner Activate"));
    EXPECT_TRUE(dialog.window()->isActiveWindow());
}

// A form that waits for a dialog it owns (disabled while the dialog is open) shows the person
// where the keys go: a click, a double click, a key or the close box on its window brings the
// dialog to the front, active, with the system's beep and a flash of the dialog's title. The
// waiting form takes none of it, and a key typed on it reaches neither form unseen.
TEST_F(FormTest, AClickKeyOrCloseOnAWaitingWindowBringsItsDialogForwardWithABeep) {
    struct Case {
        const char* input;
        std::function<void(InputForm&)> act;
        int presses = 1;
    };
    const QList<Case> cases{
        {"a click into a field",
         [](InputForm& f) {
             QTest::mouseClick(f.window()->windowHandle(), Qt::LeftButton, {}, f.centreOf(f.second));
         }},
        {"a double click on a label",
         [](InputForm& f) {
             QTest::mouseDClick(f.window()->windowHandle(), Qt::LeftButton, {}, f.centreOf(f.label));
         },
         2},
        {"a key", [](InputForm& f) { QTest::keyClick(f.window()->windowHandle(), Qt::Key_5); }},
        {"text through the input method",
         [](InputForm& f) {
             QInputMethodEvent committed;
             committed.setCommitString(QStringLiteral("５０"));
             QApplication::sendEvent(f.field->widget(), &committed);
         }},
        {"the window manager's close box", [](InputForm& f) { f.window()->windowHandle()->close(); }},
        {"a click of the person as tests give it", [this](InputForm& f) { env.click(f.button); }},
        {"the close box as tests give it", [this](InputForm& f) { env.closeBox(f); }},
    };
    for (const Case& c : cases) {
        InputForm owner;
        Form launcher("Launcher");
        Form dialog("Dialog");
        auto* discount = dialog.add<Field>("xField", 0);
        launcher.show();
        owner.show();
        dialog.show(&owner);
        env.enableWindow(&owner, false);
        env.activate(launcher);  // the person was elsewhere meanwhile
        QApplication::processEvents();
        ASSERT_EQ(Form::active(), &launcher);
        env.clearWindowCalls();

        c.act(owner);
        QApplication::processEvents();
        EXPECT_EQ(Form::active(), &dialog) << c.input;
        QStringList attention;
        for (int i = 0; i < c.presses; ++i) {
            attention << "Beep"
                      << "FlashWindow(Dialog)";
        }
        EXPECT_EQ(env.windowCalls(), attention) << c.input;
        EXPECT_TRUE(owner.isShown()) << c.input;
        EXPECT_EQ(owner.ActiveControl(), owner.field) << c.input;
        EXPECT_EQ(owner.clicks, 0) << c.input;
        EXPECT_EQ(owner.doubleClicks, 0) << c.input;
        EXPECT_EQ(owner.field->Text(), "") << c.input;
        EXPECT_EQ(discount->Text(), "") << c.input << " reached the dialog unseen";
        EXPECT_TRUE(owner.field->widget()->isEnabled()) << c.input << ": the waiting form keeps its look";

        // Now in front, the dialog takes what the person types.
        env.type("50");
        EXPECT_EQ(discount->Text(), "50") << c.input;
        EXPECT_EQ(owner.field->Text(), "") << c.input;
    }
}

// A form whose own code disabled it while it works waits for no other: a click on it only beeps.
TEST_F(FormTest, AClickOnAFormDisabledByItsOwnCodeOnlyBeeps) {
    InputForm busy;
    busy.show();
    env.enableWindow(&busy, false);
    env.clearWindowCalls();
    QTest::mouseClick(busy.window()->windowHandle(), Qt::LeftButton, {}, busy.centreOf(busy.button));
    QApplication::processEvents();
    EXPECT_EQ(env.windowCalls(), QStringList{"Beep"});
    EXPECT_EQ(busy.clicks, 0);
    EXPECT_EQ(busy.waitedFor(), nullptr);
}

// A window its code never placed opens over the form that opened it, centred on it and within the
// screen, not at the screen's top left corner; a window its code placed keeps its place.
TEST_F(FormTest, AWindowNeverPlacedOpensCentredOverTheFormThatOpenedIt) {
    env.setScreen({0, 0, toTwips(1600), toTwips(1000)});
    Form owner("Owner");
    owner.move({toTwips(600), toTwips(300), toTwips(800), toTwips(600)});
    owner.show();
    struct Case {
        const char* name;
        Rect rect;        // as its code left it
        bool owned;       // shown owned, else opened from the active form
        QPoint expected;  // top left corner, pixels
    };
    const Case cases[] = {
        {"a picker", {0, 0, toTwips(400), toTwips(200)}, true, {800, 500}},
        {"a menu opened from the active form", {0, 0, toTwips(400), toTwips(200)}, false, {800, 500}},
        {"a print window larger than room on the right",
         {0, 0, toTwips(1200), toTwips(900)},
         true,
         {400, 100}},
        {"a window its code placed", {toTwips(40), toTwips(60), toTwips(400), toTwips(200)}, true, {40, 60}},
    };
    for (const Case& c : cases) {
        Form opened("Opened");
        opened.move(c.rect);
        opened.show(c.owned ? &owner : nullptr);
        EXPECT_EQ(QPoint(toPixels(opened.Left()), toPixels(opened.Top())), c.expected) << c.name;
        EXPECT_LE(toPixels(opened.Left() + opened.Width()), 1600) << c.name;
        EXPECT_LE(toPixels(opened.Top() + opened.Height()), 1000) << c.name;
        opened.unload();
        owner.activate();
    }
}

// An owned window is a dialog of its owner for the window system: only then does X11 get the
// transient link that keeps it above its owner when the owner is raised (a picker raises the
// estimate form as it closes, which hid the trade-in dialog under it). A borderless one too.
TEST_F(FormTest, AnOwnedWindowIsADialogOfItsOwnerForTheWindowSystem) {
    Form owner("Owner");
    Form child("Child");
    Form borderless("Borderless");
    borderless.setBorderStyle(0);
    owner.show();
    child.show(&owner);
    borderless.show(&owner);
    EXPECT_EQ(owner.window()->windowType(), Qt::Window);
    for (Form* owned : {&child, &borderless}) {
        EXPECT_EQ(owned->window()->windowType(), Qt::Dialog) << owned->Caption().toStdString();
        EXPECT_EQ(owned->window()->windowHandle()->transientParent(), owner.window()->windowHandle());
    }
    EXPECT_TRUE(borderless.window()->windowFlags().testFlag(Qt::FramelessWindowHint));
}

// The person moves a window on screen through the window manager, and the form's Left and Top
// follow its frame. What the window system reports of a window not yet on screen (passing
// positions while the window manager frames it) is no move of the person's.
TEST_F(FormTest, OnlyAWindowOnScreenMovesTheFormForThePerson) {
    Form form("F");
    form.move({1500, 3000, 6000, 4500});
    form.show();
    form.window()->windowHandle()->setFramePosition(QPoint(0, 0));
    QCoreApplication::processEvents();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.window()));
    EXPECT_EQ(form.Left(), 1500);
    EXPECT_EQ(form.Top(), 3000);

    form.window()->windowHandle()->setFramePosition(QPoint(200, 120));
    QCoreApplication::processEvents();
    EXPECT_EQ(form.Left(), toTwips(200));
    EXPECT_EQ(form.Top(), toTwips(120));
    form.hide();
    form.show();
    EXPECT_EQ(form.window()->frameGeometry().topLeft(), QPoint(200, 120));
}

// Controls are placed in the client area: the form's size less its frame.
TEST_F(FormTest, TheClientAreaIsTheFormLessItsFrame) {
    Form form("F");
    form.move({0, 0, 10875, 7725});
    EXPECT_EQ(form.ScaleWidth(), 10875 - FormWindow::kFrameWidthPx * kTwipsPerPixel);
    EXPECT_EQ(form.ScaleHeight(), 7725 - FormWindow::kFrameHeightPx * kTwipsPerPixel);
    form.show();
    EXPECT_EQ(toTwips(form.window()->width()), form.ScaleWidth());
    EXPECT_EQ(toTwips(form.window()->height()), form.ScaleHeight());
}

// A borderless form has no frame; a form sized by its client area keeps that area whatever
// its border.
TEST_F(FormTest, ABorderlessFormsClientAreaIsTheWholeForm) {
    Form form("F");
    form.setBorderStyle(0);
    form.move({0, 0, 15240, 7965});
    EXPECT_EQ(form.ScaleWidth(), 15240);
    EXPECT_EQ(form.ScaleHeight(), 7965);
    form.show();
    EXPECT_EQ(toTwips(form.window()->height()), 7965);

    Form bordered("G");
    bordered.setClientSize(15240, 10530);
    EXPECT_EQ(bordered.ScaleWidth(), 15240);
    EXPECT_EQ(bordered.ScaleHeight(), 10530);
    EXPECT_EQ(bordered.Height(), 10530 + FormWindow::kFrameHeightPx * kTwipsPerPixel);
}

TEST_F(FormTest, AnOwnedFormOutlivesItsOwnersDeletion) {
    auto owner = std::make_unique<Form>("Owner");
    Form child("Child");
    owner->show();
    child.show(owner.get());
    owner.reset();
    EXPECT_EQ(child.owner(), nullptr);
    EXPECT_TRUE(child.unload());
}

TEST_F(FormTest, TheFormsFocusFollowsTheWindowSystemsWhenThePersonClicksIntoAWidget) {
    Form form("F");
    auto* first = form.add<Field>("a", 0);
    auto* second = form.add<Field>("b", 0);
    form.show();
    form.window()->activateWindow();
    QApplication::processEvents();
    if (!form.window()->isActiveWindow()) {
        GTEST_SKIP() << "the platform gives no window the focus";
    }
    second->widget()->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(form.ActiveControl(), second);
    // A LostFocus handler that keeps the focus wins over the window system.
    second->on(Ev::LostFocus, [&](Event&) { second->SetFocus(); });
    first->widget()->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(form.ActiveControl(), second);
    EXPECT_TRUE(second->widget()->hasFocus());
}

TEST_F(FormTest, AWindowThatBecomesActiveKeepsTheFormsFocusNotTheFirstWidget) {
    Form form("F");
    auto* locked = form.add<Field>("number", 0);
    auto* first = form.add<Field>("plate", 0);
    locked->setTabStop(false);
    form.show();
    form.window()->activateWindow();
    QApplication::processEvents();
    if (!form.window()->isActiveWindow()) {
        GTEST_SKIP() << "the platform gives no window the focus";
    }
    EXPECT_EQ(form.ActiveControl(), first);
    // The window system offers the first widget of the window as it becomes active.
    locked->widget()->setFocus(Qt::ActiveWindowFocusReason);
    EXPECT_EQ(form.ActiveControl(), first);
    EXPECT_TRUE(first->widget()->hasFocus());
    // A click into it still moves the focus there.
    locked->widget()->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(form.ActiveControl(), locked);
}

TEST_F(FormTest, ControlsAreFoundByNameIndexAndType) {
    Form form("F");
    auto* b0 = form.add<CmdBtn>("xCmdBtn", 0);
    auto* b1 = form.add<CmdBtn>("xCmdBtn", 1);
    auto* field = form.add<Field>("xCmdBtn", 2);
    form.add<Timer>("Timer_Unload");
    EXPECT_EQ(form.control("xCmdBtn", 1, "xCmdBtn"), b1);
    EXPECT_EQ(form.control("xCmdBtn", 2, "xCmdBtn"), nullptr);
    EXPECT_EQ(form.control("xCmdBtn", 2), field);
    EXPECT_EQ(form.control("Timer_Unload")->kind(), "Timer");
    EXPECT_EQ(form.array<CmdBtn>("xCmdBtn"), (QList<CmdBtn*>{b0, b1}));
    EXPECT_EQ(form.controls().size(), 4);
}

TEST_F(FormTest, CaptionAndIconReachTheWindow) {
    Form form("F");
    auto* images = form.add<ImageList>("ImageList1");
    QPixmap red(16, 16);
    red.fill(Qt::red);
    images->add(QIcon());
    images->add(QIcon(red));
    form.setCaption("A" + QStringLiteral("メーカー／車種名選択 - ") + "B");
    form.setIcon(images->image(2));
    EXPECT_EQ(form.window()->windowTitle(), "Aメーカー／車種名選択 - B");
    EXPECT_FALSE(form.Icon().isNull());
    EXPECT_TRUE(images->image(3).isNull());
}

}  // namespace
}  // namespace gv::ui
