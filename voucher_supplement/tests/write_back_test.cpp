// "決定": every control written back into the records, and what happens when a write fails or
// the load did not finish.
#include <gtest/gtest.h>

#include <QFile>

#include "platform/db/testing/test_server.h"
#include "platform/settings/install_root.h"
#include "platform/suite/clsccol.h"
#include "platform/suite/testing/field_faults.h"
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/combo.h"
#include "platform/ui/field.h"
#include "platform/ui/keys.h"
#include "platform/ui/num.h"
#include "platform/values/oa_date.h"
#include "platform/values/vb.h"
#include "voucher_supplement/fqv2xd12k.h"
#include "voucher_supplement/tests/supplement_fixture.h"

namespace garavio::voucher_supplement {
namespace {

using testing::SupplementFixture;

using testing::lng;

// A date field as comparable text: Null, a zero date and a numeric zero all give "0", anything
// else gives day and minute, so a day without a time ends in "00:00". Null is tested first and
// isDate guards the zero test, so cdate is not reached with a Null.
QString when(const Record& record, QStringView field) {
    const gv::Value value = record->GetValue(field);
    if (gv::vb::isNull(value) || (gv::vb::isDate(value) && gv::vb::cdate(value).isZero()) ||
        (gv::vb::isNumeric(value) && gv::vb::cdbl(value) == 0)) {
        return QStringLiteral("0");
    }
    const gv::OaDate date = gv::vb::cdate(value);
    return date.date().toString(u"yyyy-MM-dd") + u' ' + date.time().toString(u"hh:mm");
}

// Every field of the records as text, to compare whole records.
QStringList dump(const Record& record) {
    QStringList fields;
    // Fields are numbered from 1 up to and including FieldCount; FieldAt fills both strings.
    for (long i = 1; i <= record->FieldCount(); ++i) {
        QString name;
        QString text;
        record->FieldAt(i, name, text);
        fields.append(name + u'=' + text);
    }
    return fields;
}

// On both targets: the records read from the sample database file, and from its copy on the
// test server.
class SupplementWriteBack : public ::testing::TestWithParam<gv::db::sql::Target> {
  protected:
    // Snapshot of the four records that are compared before and after. The vehicle is left out;
    // EmptyTextsWriteZero checks its weight separately.
    QList<QStringList> records() const {
        return {dump(fixture.voucher), dump(fixture.plus1), dump(fixture.plus2), dump(fixture.plus3)};
    }
    // A log that cannot be opened reads as empty text, so a search in it fails the expectation.
    QString errorLog() const {
        QFile log(gv::InstallRoot::programsDir() + QStringLiteral("/Error.log"));
        return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
    }

    SupplementFixture fixture{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(BothTargets, SupplementWriteBack, ::testing::ValuesIn(gv::db::testing::kTargets),
                         gv::db::testing::TargetCaseName());

// Changes one control of several kinds, confirms, and compares the fields of the records with what
// the controls held. The expected dates are counted from the current day because the sample's
// dates move with it.
TEST_P(SupplementWriteBack, DecideWritesEveryControlThenCloses) {
    fixture.loadVoucher(303);
    FQV2XD12K* form = fixture.open();
    // The intake wish: today's era date with 10:30; the completion wish without a time.
    form->xNTime(2)->setValue(10);
    form->xNTime(3)->setValue(30);
    // Both time parts are emptied while the date stays, so the field is expected to keep its day
    // with 00:00 and not to become "0".
    form->xNTime(4)->setValue(gv::Value());
    form->xNTime(5)->setValue(gv::Value());
    form->xNDate(5)->setValue(0);  // the deadline left without a day
    form->xCheck1(3)->setValue(1);
    form->xCheck1(0)->setValue(0);
    form->xFText(5)->setText(QStringLiteral("123"));
    form->xFText(9)->setText(QStringLiteral("鍵は受付へ"));
    form->xCDen(11)->setListIndex(1);
    // A code no entry carries, typed into the receptionist: leaving it for "決定" empties it.
    form->xCDen(13)->SetFocus();
    // Typing goes to the focused control, hence SetFocus first; the click that follows takes the
    // focus away before the write.
    fixture.env.type(QStringLiteral("99"));
    fixture.env.click(form->xCmdBtn(10));
    // Written at the click, closed half a second later.
    EXPECT_EQ(when(fixture.voucher, u"TDenBase-YoDT"),
              QDate::currentDate().toString(u"yyyy-MM-dd") + " 10:30");
    EXPECT_EQ(when(fixture.plus1, u"TDenPlus-Date04"),
              QDate::currentDate().addDays(2).toString(u"yyyy-MM-dd") + " 00:00");
    EXPECT_EQ(when(fixture.plus1, u"TDenPlus-Date02"),
              QDate::currentDate().addDays(-3).toString(u"yyyy-MM-dd") + " 15:00");  // its hidden time
    EXPECT_EQ(when(fixture.plus1, u"TDenPlus-Date03"), QStringLiteral("0"));
    EXPECT_EQ(lng(fixture.plus2, u"TDenPlus-Long26"), 1);
    EXPECT_EQ(lng(fixture.plus2, u"TDenPlus-Long21"), 0);
    EXPECT_EQ(lng(fixture.plus2, u"TDenPlus-Long10"), 123);
    EXPECT_EQ(lng(fixture.plus2, u"TDenPlus-Long02"), 0);
    EXPECT_EQ(lng(fixture.voucher, u"TDenBase-Haisha"), 2);
    EXPECT_EQ(SupplementFixture::text(fixture.plus3, QStringLiteral("TDenPlus-Text15")),
              QStringLiteral("鍵は受付へ"));
    // The names belonging to the chosen codes are stored as text beside them. The second is
    // expected to be empty, the others filled.
    const QStringList names{SupplementFixture::text(fixture.plus3, QStringLiteral("TDenPlus-Text01")),
                            SupplementFixture::text(fixture.plus3, QStringLiteral("TDenPlus-Text02")),
                            SupplementFixture::text(fixture.plus3, QStringLiteral("TDenPlus-Text03")),
                            SupplementFixture::text(fixture.plus3, QStringLiteral("TDenPlus-Text04")),
                            SupplementFixture::text(fixture.plus3, QStringLiteral("TDenPlus-Text05")),
                            SupplementFixture::text(fixture.plus3, QStringLiteral("TDenPlus-Text06"))};
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("中村 由美"), QString(), QStringLiteral("継続"),
                           QStringLiteral("個人"), QStringLiteral("２回目以降"), QStringLiteral("電話")}));
    // Each supplement row must carry its type and the voucher number, which loadVoucher uses as
    // the key to find it.
    for (const Record& row : {fixture.plus1, fixture.plus2, fixture.plus3}) {
        EXPECT_EQ(lng(row, u"TDenPlus-Type"), 11);
        EXPECT_EQ(lng(row, u"TDenPlus-DenNo"), 303);
    }
    // The records are already written here, yet the end is reported only once the timer has run,
    // with 10, the index of the clicked button.
    EXPECT_TRUE(fixture.terminated.isEmpty());
    fixture.closeTimerRuns();
    EXPECT_EQ(fixture.terminated, QList<std::int32_t>{10});
}

// Clearing a numeric text must store 0. The weight control is set to 9999, but the vehicle record
// has to keep 1080.
TEST_P(SupplementWriteBack, EmptyTextsWriteZero) {
    fixture.loadVoucher(303);
    FQV2XD12K* form = fixture.open();
    form->xFText(5)->setText(QString());
    form->xNPlus(0)->setValue(9999);  // the vehicle's weight is shown only
    fixture.env.click(form->xCmdBtn(10));
    EXPECT_EQ(lng(fixture.plus2, u"TDenPlus-Long10"), 0);
    EXPECT_EQ(lng(fixture.vehicle, u"TVehi-Juryo1"), 1080);
}

// A date that is no day (2月30日) is refused by 確定 with one box naming it, rather than stored as
// no date: nothing is written and the form stays open on it.
TEST_P(SupplementWriteBack, ADateThatDoesNotExistIsRefusedAndNothingIsWritten) {
    fixture.loadVoucher(303);
    // Taken before the form opens, so the later comparison covers the load as well as the refused
    // confirmation.
    const QList<QStringList> passed = records();
    FQV2XD12K* form = fixture.open();
    form->xNDate(7)->setValue(2);
    // The upper limit is lifted so that the control accepts 30 and the refusal has to come from
    // the button.
    form->xNDate(8)->setMaxValue(31);
    form->xNDate(8)->setValue(30);  // February 30th
    // Boxes are answered by default only around the click. A surplus box therefore does not stall
    // the test but shows up in the count, with its text in the failure message.
    fixture.env.answerBoxesByDefault(true);
    fixture.env.click(form->xCmdBtn(10));
    fixture.env.answerBoxesByDefault(false);
    ASSERT_EQ(fixture.env.messageTexts().size(), 1) << fixture.env.messageTexts().join(u'|').toStdString();
    EXPECT_TRUE(fixture.env.messageTexts().front().endsWith(QStringLiteral("日付が正しくありません。")));
    // The focus must land on the day, the part that makes the date impossible.
    EXPECT_EQ(form->ActiveControl(), form->xNDate(8));
    EXPECT_EQ(records(), passed);
    // Letting the close time pass proves that no close was started, not merely that none has
    // happened yet.
    fixture.closeTimerRuns();
    EXPECT_TRUE(fixture.terminated.isEmpty());
}

// Edits a text and a check box, then leaves by button 11; neither edit may reach the records.
TEST_P(SupplementWriteBack, BackLeavesTheRecordsAsTheLoadLeftThem) {
    fixture.loadVoucher(303);
    const QList<QStringList> passed = records();
    FQV2XD12K* form = fixture.open();
    form->xFText(9)->setText(QStringLiteral("変更"));
    form->xCheck1(7)->setValue(1);
    fixture.env.click(form->xCmdBtn(11));
    fixture.closeTimerRuns();
    EXPECT_EQ(fixture.terminated, QList<std::int32_t>{11});
    EXPECT_EQ(records(), passed);  // confirmed rows: no defaults either
}

// A record refuses its n-th write during "決定": the four records go back to what they were,
// the form stays open, and the voucher hears of no confirmation.
TEST_P(SupplementWriteBack, AFailedWriteBackPutsEveryRecordBack) {
    struct Case {
        int record;  // 0 the voucher, 1 to 3 the supplement rows
        long write;
    };
    // Each record fails once at an early and once at a later write, so the restore is tried with
    // different amounts already written. Case{1, 5}, for example, makes the fifth write to plus1
    // fail.
    for (const Case c :
         {Case{0, 1}, Case{0, 3}, Case{1, 2}, Case{1, 5}, Case{2, 1}, Case{2, 20}, Case{3, 4}, Case{3, 12}}) {
        SCOPED_TRACE(std::to_string(c.record) + "/" + std::to_string(c.write));
        // Fresh records and a new form for each round, so no round builds on the edits of the one
        // before.
        fixture.loadVoucher(303);
        FQV2XD12K* form = fixture.open();
        form->xFText(9)->setText(QStringLiteral("書きかけ"));
        form->xNTime(2)->setValue(11);
        form->xCheck1(7)->setValue(1);
        // Taken after opening, so anything the load itself put into the records counts as the
        // state to return to.
        const QList<QStringList> before = records();
        const Record faulty[] = {fixture.voucher, fixture.plus1, fixture.plus2, fixture.plus3};
        fixture.env.clearMessages();
        fixture.env.answer(gv::ui::Answer::Ok);
        {
            // The fault lasts only for this block: it covers the click and is gone before the
            // records are read again below.
            gv::suite::testing::WriteFaults fault(*faulty[c.record], c.write);
            fixture.env.click(form->xCmdBtn(10));
        }
        EXPECT_EQ(fixture.env.messages().size(), 1);
        EXPECT_EQ(records(), before);
        fixture.closeTimerRuns();
        EXPECT_TRUE(form->isShown());
        EXPECT_TRUE(fixture.terminated.isEmpty());
        // A disabled owner shows that the form still holds it, as it must while the form is open.
        EXPECT_FALSE(fixture.owner.Enabled());
        // Unloading the form directly reports 11, the same value as the back button. The list is
        // then cleared, because the next round expects it to be empty.
        form->unload();
        EXPECT_EQ(fixture.terminated, QList<std::int32_t>{11});
        fixture.terminated.clear();
    }
    // Looked up once after all rounds, so it shows that a failure was logged, not that each one
    // was.
    EXPECT_TRUE(errorLog().contains(QStringLiteral("SetDenPlus")));
}

// One way for the load to stop early. boxes is the number of messages expected during opening;
// recordsAsPassed tells whether plus2 must come through unchanged.
struct UnfinishedCase {
    const char* name;
    const char* statement;  // run on the suite database before opening
    std::int32_t mode;
    int boxes;
    bool recordsAsPassed;
};

class UnfinishedLoad : public ::testing::TestWithParam<UnfinishedCase> {
  protected:
    SupplementFixture fixture;
};

TEST_P(UnfinishedLoad, LeavesOnlyBack) {
    const UnfinishedCase& c = GetParam();
    // This text is a marker, not SQL: the database setting is pointed at a missing file and no
    // statement is run.
    if (QString::fromUtf8(c.statement) == u"no database") {
        fixture.workstation.setLocalSetting(QStringLiteral("DataBasePath"),
                                            fixture.workstation.databasePath() + QStringLiteral(".missing"));
    } else {
        fixture.workstation.execute(QString::fromUtf8(c.statement));
    }
    // The dropped tables are not among those read here, so the records load normally and the
    // failure is left to the form.
    fixture.loadVoucher(302);
    const QStringList passed2 = dump(fixture.plus2);
    // Answers are queued before opening because the boxes appear while open runs.
    for (int i = 0; i < c.boxes; ++i) {
        fixture.env.answer(gv::ui::Answer::Ok);
    }
    FQV2XD12K* form = fixture.open(c.mode);
    EXPECT_EQ(fixture.env.messages().size(), c.boxes);
    EXPECT_FALSE(form->loadCompleted());
    EXPECT_FALSE(form->xCmdBtn(10)->Enabled());
    // When the defaults fail midway, plus2 may already have been changed, so that case skips the
    // comparison.
    if (c.recordsAsPassed) {
        EXPECT_EQ(dump(fixture.plus2), passed2);
    }
    // VkF1 + 10 is F11. The key must not get round the disabled button 10, even after the close
    // time has passed.
    fixture.env.press(gv::ui::VkF1 + 10);
    fixture.closeTimerRuns();
    EXPECT_TRUE(fixture.terminated.isEmpty());
    // Back still has to work after a failed load, and it must give the owner back enabled.
    fixture.env.click(form->xCmdBtn(11));
    fixture.closeTimerRuns();
    EXPECT_EQ(fixture.terminated, QList<std::int32_t>{11});
    EXPECT_TRUE(fixture.owner.Enabled());
}

// The name of each case becomes part of the test name, so it must be unique and made of characters
// googletest accepts. The refused list runs in modes 1 and 3 with the same expectations.
INSTANTIATE_TEST_SUITE_P(
    Failures, UnfinishedLoad,
    ::testing::Values(UnfinishedCase{"NoConnection", "no database", 1, 0, true},
                      UnfinishedCase{"AListRefused", "DROP TABLE TJyuryoZei01", 1, 1, true},
                      UnfinishedCase{"AListRefusedReadOnly", "DROP TABLE TJyuryoZei01", 3, 1, true},
                      UnfinishedCase{"TheDefaultsFailMidway", "DROP TABLE TUserInfo", 1, 1, false}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace garavio::voucher_supplement
