// The command bar's hand-offs and the lower button row: what each library is handed, in order,
// whether the form gives way to it, and the maintenance-information search address.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

#include "outside/entry_registry.h"
#include "outside/insurance_link.h"
#include "outside/outside_libraries.h"
#include "outside/testing/scoped_entry_class.h"
#include "platform/browser/testing/fake_browser.h"
#include "platform/settings/install_root.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/field.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/num.h"
#include "platform/values/vb.h"
#include "vehicle_info/fqv2xd112.h"
#include "vehicle_info/mqv2xd112.h"
#include "vehicle_info/tests/vehicle_fixture.h"

namespace garavio::vehicle_info {
namespace {

using gv::outside::test::ScopedEntryClass;
using testing::VehicleFixture;

using testing::Recording;

// Each setter appends its member's name, usually with the value, to one list in call order, so a
// single list comparison checks both what the form handed over and in which order. The form object
// is noted by name alone, and the title getters return empty text whatever was set before.
class RecordingVoucher : public gv::outside::VoucherLibrary {
  public:
    void setFormObject(QObject*) override { handed << QStringLiteral("FormObject"); }
    void setShowMode(std::int32_t v) override { handed << QStringLiteral("ShowMode=%1").arg(v); }
    void setDenNo(double v) override { handed << QStringLiteral("DenNo=%1").arg(v); }
    void setVehiNo(double v) override { handed << QStringLiteral("VehiNo=%1").arg(v); }
    void setUserNo(double v) override { handed << QStringLiteral("UserNo=%1").arg(v); }
    void setID(std::int32_t v) override { handed << QStringLiteral("ID=%1").arg(v); }
    void setTCODE(std::int32_t v) override { handed << QStringLiteral("TCODE=%1").arg(v); }
    QString TitleName1() const override { return {}; }
    void setTitleName1(const QString& v) override { handed << QStringLiteral("TitleName1=") + v; }
    QString TitleName2() const override { return {}; }
    void setTitleName2(const QString& v) override { handed << QStringLiteral("TitleName2=") + v; }
    QString TitleName3() const override { return {}; }
    void setTitleName3(const QString& v) override { handed << QStringLiteral("TitleName3=") + v; }
    // Showing is counted apart from handed, so the expected lists hold only members that were set.
    bool ShowForm() override {
        ++shows;
        return true;
    }
    void setBCODE(std::int32_t v) override { handed << QStringLiteral("BCODE=%1").arg(v); }
    QStringList handed;
    int shows = 0;
};

// Every library the form may open, recording; last names the one made last and its record.
struct Recorders {
    // Registers a factory under each library name for as long as the scope objects live. When the
    // form creates a library by name it receives a recorder, and the factory notes its name, its
    // record and the running count here. The factories capture this, so the object must stay where
    // it was built.
    Recorders() {
        // The second parameter only carries the recorder's type into the template. Callers pass a
        // null pointer cast to that type, and it is never dereferenced.
        const auto add = [this]<class Fake>(const QString& name, Fake*) {
            scopes.push_back(std::make_unique<ScopedEntryClass>(name, [this, name] {
                auto* fake = new Fake();
                lastName = name;
                // The record is read through the concrete type, which last, a plain QObject
                // pointer, no longer knows. Ownership of the recorder leaves with the returned
                // unique_ptr, so a QPointer watches it: once the recorder is destroyed the result
                // is an empty list, not a read of freed memory.
                lastHanded = [fake = QPointer<Fake>(fake)] { return fake ? fake->handed : QStringList(); };
                last = fake;
                // Counts creations, not presses. Tests compare it with an earlier value to tell a
                // new library from one that is reused or never made.
                ++made;
                return std::unique_ptr<QObject>(fake);
            }));
        };
        for (const char* name : {"QV2XD102", "QV2XD10J", "QV2BKRUN", "QV2XD601", "QV2XD602", "QV2XDP71",
                                 "QV2XD10R", "QV2XD11L", "QV2XD12SL"}) {
            add(QString::fromLatin1(name), static_cast<Recording<gv::outside::HandOffLibrary>*>(nullptr));
        }
        add(QStringLiteral("QV2XD111"), static_cast<Recording<gv::outside::VehiclePickerLibrary>*>(nullptr));
        add(QStringLiteral("QV2XD121"), static_cast<Recording<gv::outside::VoucherListLibrary>*>(nullptr));
        add(QStringLiteral("QV2XD122A"), static_cast<Recording<gv::outside::PendingWorkLibrary>*>(nullptr));
        add(QStringLiteral("QV2XD122"), static_cast<RecordingVoucher*>(nullptr));
    }
    std::vector<std::unique_ptr<ScopedEntryClass>> scopes;
    QString lastName;
    std::function<QStringList()> lastHanded = [] { return QStringList(); };
    QPointer<QObject> last;
    int made = 0;
};

// The caller's context as handed, by member name.
QStringList context(std::initializer_list<const char*> members) {
    // Builds the expected entries from the globals as they stand at the time of the call, so call
    // it after whatever sets them, in these tests after the form is opened.
    QStringList out;
    for (const char* m : members) {
        const QString member = QString::fromLatin1(m);
        if (member == u"TitleName1") {
            out << member + u'=' + gstrTitleName1;
        } else if (member == u"TitleName3") {
            out << member + u'=' + gstrTitleName3;
        } else if (member == u"ID") {
            out << QStringLiteral("ID=%1").arg(glngID);
        } else if (member == u"TCODE") {
            out << QStringLiteral("TCODE=%1").arg(glngTCODE);
        } else if (member == u"BCODE") {
            out << QStringLiteral("BCODE=%1").arg(glngBCODE);
        } else if (member == u"OwnerForm") {
            // An object has no text to compare, so the expected entry holds the fixed word "form"
            // in place of a value.
            out << QStringLiteral("OwnerForm=form");
        } else {
            // A name without a branch above is added bare, with no "=value". TitleName2 is such a
            // name, which is why the tests that expect it spell out its entry themselves.
            out << member;
        }
    }
    return out;
}

class VehicleHandOffs : public ::testing::Test {
  protected:
    // Clicks through the environment, as a person would, and then advances it by 600 so that
    // deferred work has run before the test looks at the result.
    void press(int button) {
        fixture.env.click(form->xCmdBtn(button));
        fixture.env.advance(600);
    }
    void setOption(int number, int value) {
        // Deleting first leaves exactly one row for the option whether or not it existed. The
        // first arg replaces both occurrences of %1, the second replaces %2. The tests set options
        // before opening the form.
        fixture.execute(QStringLiteral("DELETE FROM QVSysOption WHERE Category = '' AND OptNo = %1;"
                                       "INSERT INTO QVSysOption (Category, OptNo, Value) VALUES ('', %1, %2)")
                            .arg(number)
                            .arg(value));
    }

    VehicleFixture fixture;
    Recorders libraries;
    // Points to the form fixture.open returned; it is not deleted here, and after each
    // fixture.close it must be assigned again before use.
    FQV2XD112* form = nullptr;
};

TEST_F(VehicleHandOffs, EachCommandHandsItsLibraryTheVehicleInOrder) {
    // Option 10 decides which print menu button 8 opens: with 1 it is QV2XD602, with 0, tested
    // further down, QV2XD601, which is not handed a customer number.
    setOption(10, 1);
    form = fixture.open(1, 1);
    // The company does sheet-metal work.
    form->xCmdBtn(7)->setCaption(QStringLiteral("鈑金見積"));
    const auto ctx = [](std::initializer_list<const char*> m) { return context(m); };
    // Five entries that end most of the lists below, in this order. Button 10 uses the same
    // globals in another order and so writes them out.
    const QStringList staff = ctx({"TitleName1", "TitleName3", "ID", "TCODE", "BCODE"});
    struct Case {
        int button;
        QString library;
        QStringList handed;
        bool hides;
    };
    // Whole lists are compared, so a member that is missing, added or moved fails the case. The
    // space after "UserWhere=" and "VehiWhere=" belongs to the condition handed over.
    const Case cases[] = {
        {1, "QV2XD102", QStringList{"ShowMode=1", "UserNo=1001"} + staff, true},
        {2, "QV2XD111", QStringList{"PickMode=1", "SelMode=99", "SelKey=1001"} + staff, true},
        {3, "QV2XD121", QStringList{"PickMode=1", "SelMode=99", "SelKey=1"} + staff, true},
        {4, "QV2XD122", QStringList{"ShowMode=2", "DenNo=0", "UserNo=1001", "VehiNo=1"} + staff, true},
        {6, "QV2XD10J", QStringList{"ShowMode=2", "OwnerForm=form", "UserNo=1001", "VehiNo=1"} + staff, true},
        {7, "QV2BKRUN", QStringList{"VehiNo=1"} + staff + ctx({"OwnerForm"}), false},
        {8, "QV2XD602", QStringList{"OwnerForm=form", "UserNo=0", "VehiNo=1"} + staff, false},
        {10, "QV2XDP71",
         QStringList{"BCODE=" + QString::number(glngBCODE), "CallPGName=QV2XD112", "CallMode=0",
                     "TCODE=" + QString::number(glngTCODE), "TitleName1=" + gstrTitleName1,
                     "TitleName3=" + gstrTitleName3, "UserWhere= [TUser-No] IN (1001)",
                     "VehiWhere= [TVehi-No] IN (1)"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(form->xCmdBtn(c.button)->Enabled());
        const int before = libraries.made;
        press(c.button);
        // Exactly one library per press. This is asserted before the name and the record are read,
        // since those would otherwise still describe the previous case.
        ASSERT_EQ(libraries.made, before + 1);
        EXPECT_EQ(libraries.lastName, c.library);
        EXPECT_EQ(libraries.lastHanded(), c.handed);
        EXPECT_EQ(form->isShown(), !c.hides);
        EXPECT_TRUE(form->holdsLibrary(c.library));
        EXPECT_TRUE(form->xCmdBtn(c.button)->Enabled());
        // Brings the form back after a command that hid it, so that the next case starts from a
        // visible form and its isShown check means something.
        form->show();
    }
    // Without option 10 the other print menu.
    fixture.close();
    setOption(10, 0);
    form = fixture.open(1, 1);
    press(8);
    EXPECT_EQ(libraries.lastName, QStringLiteral("QV2XD601"));
    EXPECT_EQ(libraries.lastHanded(), (QStringList{"OwnerForm=form", "VehiNo=1"} + staff));

    // The deleted vehicles, the one list a new vehicle's screen offers; no customer picked yet.
    fixture.close();
    form = fixture.open(2, 0, 1001);
    ASSERT_TRUE(form->xCmdBtn(9)->Enabled());
    press(9);
    EXPECT_EQ(libraries.lastName, QStringLiteral("QV2XD111"));
    // Here the owner form and titles come first and the staff numbers last, unlike button 2, which
    // opens the same library with PickMode=1 and the customer as SelKey.
    EXPECT_EQ(libraries.lastHanded(),
              (QStringList{"OwnerForm=form", "TitleName1=" + gstrTitleName1,
                           "TitleName2=削除済車両一覧／車両情報 - ", "TitleName3=" + gstrTitleName3,
                           "PickMode=3", "SelMode=0", "SelKey="} +
               ctx({"ID", "TCODE", "BCODE"})));
    EXPECT_TRUE(form->isShown());
}

// A voucher made from the vehicle form stores a new mileage (and the labour-point table): when
// it closes, the form shows what it stored, so that a later 更新 does not write the old one back.
TEST_F(VehicleHandOffs, AVoucherThatClosesLeavesTheFormShowingWhatItStored) {
    form = fixture.open(1, 1);
    ASSERT_NE(form, nullptr);
    press(4);
    ASSERT_EQ(libraries.lastName, QStringLiteral("QV2XD122"));
    // The recorder is known only as a QObject, and the closing signal belongs to the voucher
    // interface. The cast gives null if the recorder is gone or of another type, which the
    // assertion catches before the emit.
    auto* voucher = qobject_cast<gv::outside::VoucherLibrary*>(libraries.last.data());
    ASSERT_NE(voucher, nullptr);
    // Plays the part of the voucher storing its data. The form was loaded before this, so the new
    // values can reach it only if it reads the vehicle again.
    fixture.execute(QStringLiteral(
        "UPDATE TVehiInfo SET [TVehi-ActKm] = 51234, [TVehi-ETC] = 'T9' WHERE [TVehi-No] = 1"));
    emit voucher->TerminateForm(0);
    fixture.env.advance(600);
    // Both the field on screen and the record behind it are checked: if either kept the old
    // mileage, a later save could bring it back.
    EXPECT_EQ(gv::vb::clng(form->xNVehi(18)->Value()), 51234);
    EXPECT_EQ(gv::vb::cstr(form->vehicle()->GetValue(u"TVehi-ActKm")), QStringLiteral("51234"));
    EXPECT_EQ(gv::vb::cstr(form->vehicle()->GetValue(u"TVehi-ETC")), QStringLiteral("T9"));
}

TEST_F(VehicleHandOffs, CommandsWithoutTheirNumberOrSwitchCreateNothing) {
    // A vehicle without a customer: customer information, a new voucher, the intake status and
    // the print menu need one.
    fixture.execute(QStringLiteral("UPDATE TVehiInfo SET [TVehi-Tokuisaki] = 0 WHERE [TVehi-No] = 1"));
    form = fixture.open(1, 1);
    // Confirms the starting point: without it, a form that still had a customer would make the
    // checks below test something else.
    ASSERT_EQ(form->userNo(), 0);
    for (int button : {1, 4, 6, 8}) {
        press(button);
    }
    EXPECT_EQ(libraries.made, 0);
    // Sheet-metal work switched off: the caption is empty.
    form->xCmdBtn(7)->setCaption(QString());
    press(7);
    EXPECT_EQ(libraries.made, 0);
    fixture.close();
    // A new vehicle has no number for the direct-mail screen.
    form = fixture.open(2, 0, 1001);
    // Forced on so that the click reaches the command, whatever state the form gave the button.
    // That nothing is created then rests on the missing vehicle number, not on a disabled button.
    form->xCmdBtn(10)->setEnabled(true);
    press(10);
    EXPECT_EQ(libraries.made, 0);
}

TEST_F(VehicleHandOffs, LowerButtonsHandTheVehicleOn) {
    QTemporaryDir programs;
    // Empty files marked executable are enough, because the environment records the programs
    // started and the test reads only that record.
    for (const char* program : {"QV2EJB01", "PX1XIF001"}) {
        QFile file(programs.filePath(QString::fromLatin1(program)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.setPermissions(file.permissions() | QFile::ExeOwner);
    }
    // The program folder is set outside the fixture and outlives the form, so the test sets it
    // back to empty at its end.
    gv::outside::setProgramFolder(programs.path());
    fixture.setLocal(QStringLiteral("SLPath"), QStringLiteral("/opt/line"));
    form = fixture.open(1, 1);
    // With this background colour the lease screen is handed ShubetuFlg=1. With white, tried
    // further down, the member is left out altogether rather than handed as 0.
    form->xLabel(0)->setBackColor(0xECFFEC);
    // Unlike the list of the same name in the command bar test, this one ends with the owner form.
    const QStringList staff = context({"TitleName1", "TitleName3", "ID", "TCODE", "BCODE", "OwnerForm"});

    form->xCmdBtn1_Click(1);
    form->xCmdBtn1_Click(6);
    const QList<QStringList> started = fixture.env.startedPrograms();
    ASSERT_EQ(started.size(), 2);
    // The insurance program takes customer, vehicle, BCODE and TCODE in that order; the other
    // program takes the vehicle number alone.
    EXPECT_EQ(started[0], (QStringList{programs.filePath("QV2EJB01"), "1001", "1", QString::number(glngBCODE),
                                       QString::number(glngTCODE)}));
    EXPECT_EQ(started[1], (QStringList{programs.filePath("PX1XIF001"), "1"}));

    struct Case {
        int button;
        QString library;
        QStringList handed;
        bool hides;
    };
    // Buttons 7 and 8 open the same library and differ only in Mode, 1 or 2, and in that Mode 2
    // hides the form. The plate name joins office, class number, kana and serial with single
    // spaces.
    const Case cases[] = {
        {4, "QV2XD11L",
         QStringList{"VehiNo=1", "PlateName=" + form->xFVehi(0)->Text() + " 330 あ 1234",
                     "VehiName=" + form->xFVehi(5)->Text() + u' ' + form->xFVehi(19)->Text(), "ShubetuFlg=1",
                     "UserNo=1001", "UserName=" + form->xFVehi(60)->Text()} +
             staff,
         false},
        {5, "QV2XD10R", QStringList{"VehiNo=1"} + staff, false},
        {7, "QV2XD122A",
         context({"OwnerForm", "TitleName1", "TitleName3", "BCODE", "ID"}) +
             QStringList{"UserNo=1001", "VehiNo=1", "Mode=1"},
         false},
        {8, "QV2XD122A",
         context({"OwnerForm", "TitleName1", "TitleName3", "BCODE", "ID"}) +
             QStringList{"UserNo=1001", "VehiNo=1", "Mode=2"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        form->xCmdBtn1_Click(c.button);
        EXPECT_EQ(libraries.lastName, c.library);
        EXPECT_EQ(libraries.lastHanded(), c.handed);
        EXPECT_EQ(form->isShown(), !c.hides);
        EXPECT_TRUE(form->xCmdBtn1(c.button)->Enabled());
        form->show();
    }
    // Any other category colour: the lease screen is not told of a category at all.
    form->xLabel(0)->setBackColor(0xFFFFFF);
    form->xCmdBtn1_Click(4);
    EXPECT_FALSE(libraries.lastHanded().join(u'|').contains(QStringLiteral("ShubetuFlg")));

    // The inspection-line screen: one instance, shown again by a second press.
    const int before = libraries.made;
    form->xCmdBtn1_Click(2);
    form->xCmdBtn1_Click(2);
    EXPECT_EQ(libraries.made, before + 1);
    EXPECT_EQ(libraries.lastName, QStringLiteral("QV2XD12SL"));
    // Only the first eight entries are compared: four from context and the four written out.
    // Whatever is handed after them, by the first press or the second, is not checked here.
    EXPECT_EQ(libraries.lastHanded().mid(0, 8),
              (context({"BCODE", "TCODE", "ID", "TitleName1"}) +
               QStringList{"TitleName2=" + gstrTitleName2, "TitleName3=" + gstrTitleName3, "OwnerForm=form",
                           "VehiInfo=form"}));
    gv::outside::setProgramFolder(QString());
}

TEST_F(VehicleHandOffs, LowerButtonsWithoutTheirConditionDoNothing) {
    QTemporaryDir empty;
    gv::outside::setProgramFolder(empty.path());
    fixture.execute(QStringLiteral("UPDATE TVehiInfo SET [TVehi-Tokuisaki] = 0 WHERE [TVehi-No] = 1"));
    form = fixture.open(1, 1);
    struct Case {
        int button;
        bool staysDisabled;
    };
    // No customer: the insurance program and the after-service screens; no program files: the
    // diagnosis report; no SLPath: the inspection line and no vehicle number: the recall screen,
    // both left disabled.
    const Case cases[] = {{1, false}, {6, false}, {7, false}, {8, false}, {2, true}, {5, true}};
    // A vehicle number of "0" counts as none for the recall screen; the empty text is tried after
    // the loop.
    form->xFVehi(63)->setText(QStringLiteral("0"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Each button is switched on first, so one found disabled afterwards was left so by its
        // own handler.
        form->xCmdBtn1(c.button)->setEnabled(true);
        form->xCmdBtn1_Click(c.button);
        EXPECT_EQ(form->xCmdBtn1(c.button)->Enabled(), !c.staysDisabled);
    }
    form->xFVehi(63)->setText(QString());
    form->xCmdBtn1_Click(5);
    EXPECT_EQ(libraries.made, 0);
    EXPECT_TRUE(fixture.env.startedPrograms().isEmpty());
    EXPECT_TRUE(form->isShown());
    gv::outside::setProgramFolder(QString());
}

TEST_F(VehicleHandOffs, PlateChangeOpensThePlateForEntry) {
    for (int serialOption : {1, 0}) {
        SCOPED_TRACE(serialOption);
        setOption(13, serialOption);
        form = fixture.open(1, 1);
        form->SetScreenMode(true, 1);
        for (int field : {0, 1, 2, 3, 107}) {
            // Everything the plate change should open is closed beforehand, so that finding it
            // enabled proves the button did it.
            form->xFVehi(field)->setEnabled(false);
        }
        form->xfCmdBtn(0)->setEnabled(false);
        form->xCmdBtn1_Click(3);
        for (int field : {0, 1, 2, 3, 107}) {
            EXPECT_TRUE(form->xFVehi(field)->Enabled()) << field;
        }
        EXPECT_TRUE(form->xfCmdBtn(0)->Enabled());
        // The limit is in bytes and follows option 13: five for the serial when it is 1, four when
        // it is 0.
        EXPECT_EQ(form->xFVehi(3)->MaxLengthB(), serialOption == 1 ? 5 : 4);
        EXPECT_EQ(form->ActiveControl(), form->xFVehi(0));
        fixture.close();
    }
}

TEST_F(VehicleHandOffs, TheMaintenanceSearchOpensForTheModelCode) {
    gv::browser::test::FakeBrowser browser;
    const QString search = QStringLiteral(
        "maintenance_search?label=&information_type[score]=score&information_type[manual]=manual"
        "&information_type[trouble]=trouble&information_type[diagnosis]=diagnosis"
        "&information_type[maintenance_e]=maintenance_e&information_type[maintenance_f]=maintenance_f"
        "&information_type[maintenance_g]=maintenance_g&information_type[maintenance_h]=maintenance_h"
        "&information_type[maintenance_i]=maintenance_i&information_type[maintenance_j]=maintenance_j"
        "&information_type[maintenance_k]=maintenance_k&information_type[recall]=recall"
        "&select_method=2&car_model_text=%1&and_or=1&free_word=&query_count=1");
    form = fixture.open(1, 1);
    struct Case {
        QString setting;
        QString type;
        QString address;  // empty: nothing opened
    };
    // The address keeps what stands before "user" and gets a slash if it lacks one. The model code
    // is the part after the first dash, up to the next: "A-B-C" gives "B", "-X" gives "X", and a
    // type without a dash is used whole. An ampersand, space or hash in it must be
    // percent-encoded, or it would break up the query.
    const Case cases[] = {
        {"https://h/x/user/a", "ABC-XYZ10", "https://h/x/" + search.arg("XYZ10")},
        {"https://h/x/", "XYZ10", "https://h/x/" + search.arg("XYZ10")},
        {"https://h/x", "A-B-C", "https://h/x/" + search.arg("B")},
        {"https://h", "-X", "https://h/" + search.arg("X")},
        {"https://h", "A-B&C", "https://h/" + search.arg("B%26C")},
        {"https://h", "A-B C#", "https://h/" + search.arg("B%20C%23")},
        {"", "ABC-XYZ10", ""},
        {"https://h", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.setting + u' ' + c.type).toStdString());
        fixture.setLocal(QStringLiteral("FAINESURL"), c.setting);
        form->xFVehi(31)->setText(c.type);
        browser.opened.clear();
        form->xCmdBtn1_Click(9);
        if (c.address.isEmpty()) {
            EXPECT_TRUE(browser.opened.isEmpty());
        } else {
            ASSERT_EQ(browser.opened.size(), 1);
            // Compared fully encoded, since a decoded form could show "%26" as a plain ampersand
            // and hide a missing escape.
            EXPECT_EQ(browser.opened[0].toString(QUrl::FullyEncoded), c.address);
        }
        EXPECT_TRUE(form->xCmdBtn1(9)->Enabled());
    }
    EXPECT_TRUE(fixture.env.messages().isEmpty());
    // Every press opens again; a refused open is reported and logged.
    fixture.setLocal(QStringLiteral("FAINESURL"), QStringLiteral("https://h"));
    form->xFVehi(31)->setText(QStringLiteral("XYZ10"));
    browser.opened.clear();
    form->xCmdBtn1_Click(9);
    browser.refusing = true;
    // The answer is queued before the press because the refused open brings up a message box.
    fixture.env.answer(gv::ui::Answer::Ok);
    form->xCmdBtn1_Click(9);
    // The fake browser lists a refused address too, so two entries mean that both presses tried to
    // open one.
    EXPECT_EQ(browser.opened.size(), 2);
    ASSERT_EQ(fixture.env.messages().size(), 1);
    EXPECT_TRUE(fixture.env.messages()[0].text.contains(QStringLiteral("FainesIERun2")));
    QFile log(gv::InstallRoot::programsDir() + QStringLiteral("/Error.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // Latin-1 turns every byte into a character, so the ASCII name is found whatever encoding the
    // rest of the log uses.
    EXPECT_TRUE(QString::fromLatin1(log.readAll()).contains(QStringLiteral("FainesIERun2")));
}

// Every library the form opens, created by name with the real classes, binds as the form binds it.
TEST(VehicleLibraries, EveryLibraryIsCreatedByNameAsTheFormBindsIt) {
    using namespace gv::outside;
    // This test runs without the recorders, so the names lead to the real classes. The names and
    // interfaces are the same as in Recorders; a library added there belongs here too.
    for (const char* name : {"QV2XD102", "QV2XD10J", "QV2BKRUN", "QV2XD601", "QV2XD602", "QV2XDP71",
                             "QV2XD10R", "QV2XD11L", "QV2XD12SL"}) {
        EXPECT_NO_THROW(createEntryObject<HandOffLibrary>(QString::fromLatin1(name))) << name;
    }
    EXPECT_NO_THROW(createEntryObject<VehiclePickerLibrary>(QStringLiteral("QV2XD111")));
    EXPECT_NO_THROW(createEntryObject<VoucherListLibrary>(QStringLiteral("QV2XD121")));
    EXPECT_NO_THROW(createEntryObject<VoucherLibrary>(QStringLiteral("QV2XD122")));
    EXPECT_NO_THROW(createEntryObject<PendingWorkLibrary>(QStringLiteral("QV2XD122A")));
}

}  // namespace
}  // namespace garavio::vehicle_info
