// The reminder screen's function-key bar and its hand-offs: each key's caption, place and key,
// the filled list the keys need, and what the postcard, label and envelope output, the intake
// status and the theme editor are handed and how the screen takes their answers.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include "outside/outside_libraries.h"
#include "outside/testing/scoped_entry_class.h"
#include "platform/db/failure_text.h"
#include "platform/report/testing/fake_print_system.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/frame.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "reminders/reports/reminder_reports.h"
#include "reminders/screen/cqv2xdp11.h"
#include "reminders/screen/fqv2xdp11.h"
#include "reminders/screen/mqv2xdp11.h"
#include "reminders/screen/tests/reminder_fixture.h"

namespace garavio::reminders {
namespace {

using gv::ui::Ev;
using testing::fKey;
using testing::ReminderFixture;

// An outside library that records what it is handed and shown; the test answers for it.
template <class Library>
class Recording : public Library {
  public:
    // Name and value go to the same index of two lists, so a test can check the order of the
    // hand-offs and still look a value up by its name.
    void hand(const QString& member, const QVariant& value) override {
        members.append(member);
        values.append(value);
    }
    // Keeps the argument and returns the answer chosen beforehand; false plays a library that did
    // not show its window.
    bool show(std::int32_t argument) override {
        shown.append(argument);
        return showAnswer;
    }
    // Plays the end of the library's window by raising its signal. The signal belongs to a base
    // class that depends on the template parameter, so it needs this-> to be found.
    void close(std::int32_t next) { emit this->TerminateForm(next); }
    // Finds the first hand-off under that name. For a name that was not handed over, indexOf gives
    // -1 and QList::value returns an invalid QVariant instead of going out of range.
    QVariant value(const QString& member) const { return values.value(members.indexOf(member)); }

    QStringList members;
    QList<QVariant> values;
    QList<std::int32_t> shown;
    bool showAnswer = true;
};

using RecordingLibrary = Recording<gv::outside::HandOffLibrary>;

class RecordingThemeEditor : public Recording<gv::outside::ThemeEditorLibrary> {
  public:
    // Answers 0 and leaves both string results as the caller passed them.
    std::int32_t GetThemeCondition(std::int32_t, std::int32_t, const QString&, gv::db::Connection&, QString&,
                                   QString&) override {
        return 0;
    }
};

// For the life of a test the library is a recording double; `last` the one created last.
template <class T>
class Doubled {
  public:
    // The factory runs when the screen opens the library, not here, so showAnswer has to be set
    // before that moment. It captures this, so the object must stay at its address while scope_
    // lives.
    explicit Doubled(const char* library)
        : scope_(QString::fromLatin1(library), [this] {
              auto object = std::make_unique<T>();
              object->showAnswer = showAnswer;
              // Only watches the object, whose ownership goes to the caller below. The QPointer
              // turns null when the object is deleted, which is how a test sees that the screen
              // let it go.
              last = object.get();
              ++created;
              return std::unique_ptr<QObject>(object.release());
          }) {}
    QPointer<T> last;
    int created = 0;
    bool showAnswer = true;

  private:
    // Declared last and so destroyed first: the scope ends while the members its factory writes to
    // still exist.
    gv::outside::test::ScopedEntryClass scope_;
};

// Lets the libraries the screen released go.
void releaseDeferred() {
    // deleteLater only queues a deletion, and a test has no running event loop to carry it out.
    // The null receiver delivers the queued deletions of all objects of this thread.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int col(FQV2XDP11& s, const char* key) {
    return s.vsList()->ColIndex(QString::fromLatin1(key));
}

// The buttons stand in three groups of four, 1215 wide and touching within a group. The first
// group ends at 3645 + 1215 = 4860 and the second starts at 5145, so the gaps are part of what is
// checked.
TEST(ReminderBar, EachKeyHasItsCaptionPlaceAndFunctionKey) {
    struct Key {
        const char* caption;
        int left;
        int height;
    };
    const Key keys[] = {{"抽　出", 0, 1005},     {"一覧表", 1215, 1005},  {"コピー", 2430, 1000},
                        {"予約済×", 3645, 1000}, {"はがき", 5145, 1000},  {"DMラベル", 6360, 1000},
                        {"封　筒", 7575, 1000},  {"", 8790, 1000},        {"入庫状況", 10260, 1000},
                        {"全選択", 11475, 1000}, {"全解除", 12690, 1000}, {"戻る", 13905, 1005}};
    ReminderFixture f;
    FQV2XDP11& s = *f.open();
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        gv::ui::CmdBtn& key = *s.xCmdBtn(i);
        EXPECT_EQ(key.Caption(), QString::fromUtf8(keys[i].caption));
        EXPECT_EQ(key.Left(), keys[i].left);
        EXPECT_EQ(key.Top(), 120);
        EXPECT_EQ(key.Width(), 1215);
        EXPECT_EQ(key.Height(), keys[i].height);
        EXPECT_EQ(key.container(), static_cast<gv::ui::Control*>(s.Frame1()));
        EXPECT_EQ(key.VKeyName(), QStringLiteral("VK_F%1").arg(i + 1));
        // Index 7 is F8, the place without a caption, and the one button that is disabled.
        EXPECT_EQ(key.Enabled(), i != 7);
    }
    EXPECT_EQ(s.xCmdBtn2()->Caption(), QStringLiteral("条件"));
    // Holding Shift changes the displayed text of F12 but not that of F11, and letting go brings
    // 戻る back; shownCaption is read because it follows the Shift state.
    s.setShiftHeld(true);
    EXPECT_EQ(s.xCmdBtn(11)->shownCaption(), QStringLiteral("終了"));
    EXPECT_EQ(s.xCmdBtn(10)->shownCaption(), QStringLiteral("全解除"));
    s.setShiftHeld(false);
    EXPECT_EQ(s.xCmdBtn(11)->shownCaption(), QStringLiteral("戻る"));
}

TEST(ReminderBar, F1ToF12PressTheButtonsInOrderAndF12AloneAnswersTheHost0) {
    gv::report::testing::FakePrintSystem printers({QStringLiteral("A")}, QStringLiteral("A"));
    Doubled<RecordingLibrary> output("QV2XDPH51");
    Doubled<RecordingLibrary> intake("QV2XD10J");
    // With the intake status refusing to show, the screen stays visible after F9 and can take the
    // keys that follow.
    intake.showAnswer = false;
    ReminderFixture f;
    f.makeView();
    FQV2XDP11& s = *f.open();
    QList<int> pressed;
    for (gv::ui::CmdBtn* key : s.xCmdBtn.all()) {
        // The event's index is the button's place in the array, so F1 is recorded as 0 and F12 as
        // 11.
        key->on(Ev::Click, [&pressed](gv::ui::Event& e) { pressed.append(e.index); });
    }
    for (int n = 1; n <= 12; ++n) {
        f.env.press(fKey(n));
        // Lets timed work, such as the extraction after F1 and the deferred close after F12,
        // finish before the next step.
        f.env.advance(500);
        // Back from the list report's preview and the outputs' windows.
        if (n < 12) {
            f.env.activate(s);
        }
    }
    // F8's button is off; F1 built a list the others then worked on.
    EXPECT_EQ(pressed, (QList<int>{0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11}));
    // A single 0 also shows that none of the keys before F12 ended the screen.
    EXPECT_EQ(f.terminated, QList<std::int32_t>{0});
}

// Which keys act on a list in each state. A list is told by its rows' marks: a first row whose
// customer has no name (imported data) is listed like any other.
TEST(ReminderBar, KeysThatNeedAFilledListDoNothingWithoutOne) {
    enum State { NoList, NoNameText, NoDueDate, Filled };
    struct Case {
        State state;
        const char* name;
        bool report, copy, reserved, output, intake, markAll;
    };
    // The due date separates the keys: without its text in row 1, copy and 予約済× do nothing, while
    // the report, the outputs, the intake status and the marking keys still act. A missing name
    // stops none of them.
    const Case cases[] = {
        {NoList, "no extraction", false, false, false, false, false, false},
        {NoNameText, "row 1 without a name", true, true, true, true, true, true},
        {NoDueDate, "row 1 without its due date", true, false, false, true, true, true},
        {Filled, "a filled list", true, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gv::report::testing::FakePrintSystem printers({QStringLiteral("A")}, QStringLiteral("A"));
        Doubled<RecordingLibrary> output("QV2XDPH51");
        Doubled<RecordingLibrary> intake("QV2XD10J");
        intake.showAnswer = false;
        ReminderFixture f;
        f.makeView();
        FQV2XDP11& s = *f.open();
        if (c.state != NoList) {
            f.env.click(s.xCmdBtn(0));
            f.env.advance(500);
            // The title row and the five spare rows that SortAndMergeRows appends make 6, so more
            // than 6 rows means at least one vehicle.
            ASSERT_GT(s.vsList()->Rows(), 6) << "the sample has vehicles due next month";
            // Makes row 1 the current row, the row whose cells the two states below blank out.
            f.env.clickCell(s.vsList(), 1, 3);
        }
        if (c.state == NoNameText) {
            // Text and data are stored apart in the grid, so both are emptied; otherwise the name
            // could still be read from the other one.
            s.vsList()->setText(1, col(s, "UserNM"), QString());
            s.vsList()->setData(1, col(s, "UserNM"), QString());
        } else if (c.state == NoDueDate) {
            s.vsList()->setText(1, col(s, "SortManki"), QString());
        }
        // gvsList is shared by the whole process. Clearing it, like the clipboard, makes sure that
        // what is found afterwards was put there by the key just pressed.
        gvsList = nullptr;
        f.env.clearClipboard();
        f.env.press(fKey(2));
        EXPECT_EQ(gvsList == s.vsList(), c.report);
        f.env.activate(s);
        f.env.press(fKey(3));
        EXPECT_EQ(!f.env.clipboardText().isEmpty(), c.copy);
        // The sample reserves the first row's vehicle's inspection: 予約済× takes one ○ off.
        const int marked = s.xNSum(1)->Value().toInt();
        f.env.press(fKey(4));
        EXPECT_EQ(s.xNSum(1)->Value().toInt() != marked, c.reserved);
        // The three outputs are pressed without closing one in between, and each press creates its
        // own library, hence the 3 below.
        for (int n : {5, 6, 7}) {
            f.env.press(fKey(n));
        }
        EXPECT_EQ(output.created, c.output ? 3 : 0);
        f.env.press(fKey(9));
        EXPECT_EQ(intake.created, c.intake ? 1 : 0);
        // An arbitrary count that is neither 0 nor the total. If F11 acts it becomes 0; without a
        // list it stays 7, which also keeps it different from xNSum(0) in the check after F10.
        s.xNSum(1)->setValue(7);
        f.env.press(fKey(11));
        EXPECT_EQ(s.xNSum(1)->Value().toInt() == 0, c.markAll);
        f.env.press(fKey(10));
        EXPECT_EQ(s.xNSum(1)->Value().toInt() == s.xNSum(0)->Value().toInt(), c.markAll);
        // The keys that do nothing do so silently: no box appears, and the screen stays open.
        EXPECT_TRUE(f.env.messages().isEmpty());
        EXPECT_TRUE(s.isShown());
    }
}

TEST(ReminderBar, TheMailKeysHandTheListAsItStandsAndTheKindToTheOutput) {
    gv::report::testing::FakePrintSystem printers({QStringLiteral("A")}, QStringLiteral("A"));
    Doubled<RecordingLibrary> output("QV2XDPH51");
    ReminderFixture f;
    FQV2XDP11& s = f.openWithList();
    // Set after the screen was opened, so the values checked below show that the titles are read
    // when the key is pressed. The trailing space must arrive unchanged.
    f.entry->setTitleName1(QStringLiteral("本店 "));
    f.entry->setTitleName3(QStringLiteral("Garavio"));
    struct Key {
        int fkey;
        bool check;
        std::int32_t kind;
    };
    // F5 passes 44 for the inspection list and 45 for the periodic-check list, while F6 and F7
    // pass 5 and 6. The check case comes last because its step switches the list kind and nothing
    // switches it back.
    for (const Key k : {Key{5, false, 44}, Key{6, false, 5}, Key{7, false, 6}, Key{5, true, 45}}) {
        SCOPED_TRACE(k.kind);
        if (k.check) {
            f.env.click(s.Sw1(1));
            f.env.click(s.xCmdBtn(0));
            f.env.advance(500);
        }
        f.env.press(fKey(k.fkey));
        RecordingLibrary* library = output.last;
        ASSERT_NE(library, nullptr);
        // The comparison covers the order too, so a member added or moved in the hand-off has to
        // be changed here as well.
        EXPECT_EQ(library->members, (QStringList{"OwnerForm", "List", "TitleName1", "TitleName3", "ID",
                                                 "PGName", "BCODE", "CallerOption"}));
        EXPECT_EQ(library->value("OwnerForm").value<QObject*>(), &s);
        // The output receives the screen's own grid and not a copy, so it works on the list with
        // its present marks.
        EXPECT_EQ(library->value("List").value<QObject*>(), s.vsList());
        EXPECT_EQ(library->value("TitleName1"), QStringLiteral("本店 "));
        EXPECT_EQ(library->value("TitleName3"), QStringLiteral("Garavio"));
        EXPECT_EQ(library->value("ID").toInt(), 1);
        EXPECT_EQ(library->value("PGName"), QStringLiteral("QV2XDP11"));
        EXPECT_EQ(library->value("BCODE").toInt(), 1);
        EXPECT_EQ(library->value("CallerOption").toInt(), 1);
        EXPECT_EQ(library->shown, QList<std::int32_t>{k.kind});
        EXPECT_TRUE(s.isShown());
        // An answer of 0 returns to the screen. The library is deleted later rather than inside
        // its own signal, so the queued deletion must be run before last can be null.
        library->close(0);
        releaseDeferred();
        EXPECT_EQ(output.last, nullptr) << "released after its answer";
    }
    EXPECT_TRUE(f.terminated.isEmpty());
    f.env.press(fKey(6));
    // An answer of 1 closes the screen as well and is passed on to the host; the close is
    // deferred, hence the wait.
    output.last->close(1);
    f.env.advance(500);
    EXPECT_EQ(f.terminated, QList<std::int32_t>{1});
}

TEST(ReminderBar, TheIntakeKeyHandsTheCurrentRowsVehicleAndCustomer) {
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        Doubled<RecordingLibrary> intake("QV2XD10J");
        // Decides whether the intake window opens: if it does, the screen hides behind it, and if
        // it does not, the screen must stay visible.
        intake.showAnswer = shown;
        ReminderFixture f;
        FQV2XDP11& s = f.openWithList();
        // Sorting leaves row 1 current, so choosing row 2 proves that the numbers come from the
        // current row.
        f.env.clickCell(s.vsList(), 2, 3);
        f.env.press(fKey(9));
        RecordingLibrary* library = intake.last;
        ASSERT_NE(library, nullptr);
        EXPECT_EQ(library->members, (QStringList{"OwnerForm", "ShowMode", "VehiNo", "UserNo", "CallerOption",
                                                 "TitleName1", "TitleName3", "ID", "TCODE", "BCODE"}));
        EXPECT_EQ(library->value("ShowMode").toInt(), 2);
        EXPECT_EQ(library->value("VehiNo").metaType(), QMetaType::fromType<double>());
        EXPECT_EQ(library->value("VehiNo").toDouble(), s.vsList()->data(2, col(s, "TVehi-No")).toDouble());
        EXPECT_EQ(library->value("UserNo").metaType(), QMetaType::fromType<double>());
        EXPECT_EQ(library->value("UserNo").toDouble(), s.vsList()->data(2, col(s, "TUser-No")).toDouble());
        EXPECT_EQ(library->value("CallerOption").toInt(), 1);
        EXPECT_EQ(library->value("TCODE").toInt(), 1);
        EXPECT_EQ(s.isShown(), !shown);
        // The answer makes a hidden screen visible again and leaves one that was never hidden as
        // it is.
        library->close(0);
        EXPECT_TRUE(s.isShown());
        EXPECT_TRUE(f.terminated.isEmpty());
    }
}

TEST(ReminderBar, TheConditionButtonOpensTheThemeEditorAndReadsTheThemesAgainAfter) {
    Doubled<RecordingThemeEditor> editor("QV2XDP001");
    ReminderFixture f;
    FQV2XDP11& s = f.openWithList();
    gv::ui::Combo& themes = *s.xSCombo();
    ASSERT_EQ(themes.ListCount(), 2);
    themes.setListIndex(1);
    // A marker in a cell, so that the clearing of the list can be seen.
    s.vsList()->setText(1, 1, QStringLiteral("x"));
    f.env.click(s.xCmdBtn2());
    ASSERT_NE(editor.last, nullptr);
    EXPECT_EQ(s.vsList()->text(1, 1), QString()) << "the list of the old theme is cleared";
    EXPECT_EQ(editor.last->members,
              (QStringList{"OwnerForm", "ThemeNo", "TitleName1", "TitleName3", "ID", "PGName", "BCODE"}));
    // The theme's own number goes out, not its place: the second entry, index 1, is theme 2.
    EXPECT_EQ(editor.last->value("ThemeNo"), QStringLiteral("2"));
    EXPECT_EQ(editor.last->value("PGName"), QStringLiteral("QV2XDP11"));
    EXPECT_EQ(editor.last->shown, QList<std::int32_t>{0});

    // A theme added first: the list is read again and the second place chosen again.
    f.ws.execute(QStringLiteral("INSERT INTO TAfterIdx VALUES (9, '新しいテーマ', 'QV2XDP11', 0)"));
    editor.last->close(0);
    releaseDeferred();
    EXPECT_EQ(editor.last, nullptr);
    ASSERT_EQ(themes.ListCount(), 3);
    EXPECT_EQ(themes.ListIndex(), 1);
    // Index 1 held theme 2 before and holds theme 1 now that the new theme stands first. The
    // choice is restored by place, not by theme number.
    EXPECT_EQ(themes.ItemData(1), 1);

    // The last theme deleted while it was chosen: none is chosen after.
    themes.setListIndex(2);
    f.env.click(s.xCmdBtn2());
    f.ws.execute(QStringLiteral("DELETE FROM TAfterIdx WHERE [TAfterIdx-No] = 2"));
    editor.last->close(0);
    EXPECT_EQ(themes.ListCount(), 2);
    // Index 2 was chosen, but two themes leave only 0 and 1, so the old place no longer exists and
    // the choice falls to -1.
    EXPECT_EQ(themes.ListIndex(), -1);
    EXPECT_EQ(themes.Text(), QString());

    // No theme chosen: "0"; an editor answering 1 closes the screen with it.
    f.env.click(s.xCmdBtn2());
    EXPECT_EQ(editor.last->value("ThemeNo"), QStringLiteral("0"));
    editor.last->close(1);
    f.env.advance(500);
    EXPECT_EQ(f.terminated, QList<std::int32_t>{1});
}

TEST(ReminderBar, WithTheThemesLockedTheConditionButtonDoesNothing) {
    Doubled<RecordingThemeEditor> editor("QV2XDP001");
    ReminderFixture f;
    // QV2XDH63 is a calling program for which the theme combo is locked.
    FQV2XDP11& s = f.openWithList(QStringLiteral("QV2XDH63"));
    // Kept to show that the locked button leaves the list alone, whereas an unlocked one clears it
    // before the editor opens.
    const QString kept = s.vsList()->text(1, col(s, "UserNM"));
    f.env.click(s.xCmdBtn2());
    EXPECT_EQ(editor.created, 0);
    EXPECT_EQ(s.vsList()->text(1, col(s, "UserNM")), kept);
}

}  // namespace
}  // namespace garavio::reminders

namespace {

// The link to the database server lost while the list is read: the box says so in the suite's
// words, without the statement (Error.log has it).
TEST(ReminderList, ALostLinkIsSaidWithoutTheStatement) {
    garavio::reminders::testing::ReminderFixture f;
    f.makeView();
    garavio::reminders::FQV2XDP11& screen = *f.open();
    // Fails just the statements that name VReferVehi, so the other statements run as usual. The
    // exception is given the statement text, which is what the box must not repeat.
    screen.connection().setStatementProbe([](const QString& text, const gv::db::Parameters&) {
        if (text.contains(QStringLiteral("VReferVehi"), Qt::CaseInsensitive)) {
            throw gv::db::connectionLost(QStringLiteral("server closed the connection unexpectedly"), text);
        }
    });
    // The reply is prepared before the click because the box comes up while the extraction is
    // still running.
    f.env.answer(gv::ui::Answer::Ok);
    f.env.click(screen.xCmdBtn(0));
    f.env.advance(500);
    // Removed before the checks so that no later statement on this connection can fail through it.
    screen.connection().setStatementProbe({});
    ASSERT_EQ(f.env.messages().size(), 1);
    const QString shown = f.env.messages()[0].text;
    // Compares the first line of the suite's text, so the box may add more after it.
    EXPECT_TRUE(shown.contains(gv::db::connectionLostText().section(u'\n', 0, 0))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("SQL"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("SELECT"), Qt::CaseInsensitive)) << shown.toStdString();
}

}  // namespace
