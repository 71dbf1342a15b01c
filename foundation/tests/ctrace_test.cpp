/*
 * Drives Ctrace as a program would and compares the log file and message boxes it produces, byte
 * for byte where the layout matters. Add opens a call, setSEQ marks progress in the innermost
 * call, Remove closes it, and TraceLogOut reports an error along with what is still open. The
 * level decides when things are written: 1 waits for a report, 2 logs calls and exits at once, 3
 * also logs marks at once, and 0 does nothing. A temporary folder, a pinned clock and queued box
 * answers make each result predictable; an answer must be queued before the call that shows its
 * box.
 */
#include "foundation/ctrace.h"

#include "foundation/module_file.h"
#include "platform/db/db_error.h"
#include "platform/db/failure_text.h"
#include "platform/settings/install_root.h"
#include "platform/ui/testing/test_env.h"
#include "platform/values/clock.h"
#include "platform/values/sjis.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <functional>

using namespace Qt::StringLiterals;

namespace garavio {
namespace {

// The test environment, able to act at the moment a box is shown, before it is answered.
class BoxWatchingEnv : public gv::ui::test::TestEnv {
  public:
    // The hook runs before the base class answers, so it sees the log exactly as it stands while
    // the operator would be reading the box. With no hook set the box is handled as in TestEnv.
    gv::ui::Answer messageBox(const gv::ui::MsgBox& box) override {
        if (duringBox) {
            duringBox();
        }
        return TestEnv::messageBox(box);
    }
    std::function<void()> duringBox;
};

// The line that opens each header in the log; counting these lines counts the headers.
const QString kStars(80, QLatin1Char('*'));

// The error check guards the expectation itself: text that code page 932 cannot hold fails the
// test here instead of being compared in a replaced form.
QByteArray cp932(const QString& text) {
    QStringEncoder encoder("windows-31j");
    QByteArray bytes = encoder.encode(text);
    EXPECT_FALSE(encoder.hasError()) << text.toStdString();
    return bytes;
}

// The file as the log writer must leave it: CP932, every line ended by CR LF.
QByteArray expectedFile(const QStringList& lines) {
    // join puts CR LF only between lines, so the last one is added by hand: a and b become a CR LF
    // b CR LF.
    return cp932(lines.join(QStringLiteral("\r\n")) + "\r\n");
}

class CtraceTest : public ::testing::Test {
  protected:
    // Sends the log to a folder of this test's own, away from the default place beside the
    // programs.
    void SetUp() override { trace.setLogPath(dir.filePath(QStringLiteral("Error.log"))); }

    // An absent or unreadable file gives an empty array, so tests that expect no file ask
    // logExists instead.
    QByteArray logBytes() const {
        QFile file(trace.LogPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool logExists() const { return QFile::exists(trace.LogPath()); }

    // The text shared by the box and the log's message entry. Module and procedure are those of
    // the innermost open call and stay empty when none is open, though their labels remain. There
    // is no CR LF at the end; the log adds its own.
    QString messageBlock(int number, const QString& message, const QString& module,
                         const QString& procedure) {
        return QStringList{QStringLiteral("実行時エラーが発生しました。"),
                           QStringLiteral("ｴﾗｰｺｰﾄﾞ=%1").arg(number),
                           QStringLiteral("「%1」").arg(message),
                           QStringLiteral("モジュール名=") + module,
                           QStringLiteral("プロシージャ名=") + procedure,
                           QStringLiteral("ログ情報が、%1に出力されました。").arg(trace.LogPath())}
            .join(QStringLiteral("\r\n"));
    }

    // Declared before trace and so destroyed after it, which keeps the folder in place for as long
    // as the log object exists.
    QTemporaryDir dir;
    gv::PinnedClock clock{QDateTime(QDate(2024, 5, 10), QTime(9, 5, 41))};
    BoxWatchingEnv env;
    Ctrace trace;
};

TEST_F(CtraceTest, LevelOneReportIsWrittenByteForByteInCp932WithCrLf) {
    trace.Add(QStringLiteral("FQV2XD122"), QStringLiteral("Form_Load"), gv::null());
    trace.Add(QStringLiteral("MQV2XD122"), QStringLiteral("SaveDen"), gv::null());
    // The marks follow the second Add, so they belong to SaveDen and are joined by arrows on one
    // line below it.
    trace.setSEQ(100);
    trace.setSEQ(200);
    trace.setSEQ(300);
    env.answer(gv::ui::Answer::Ok);

    trace.TraceLogOut(13, QStringLiteral("型が一致しません。"), true);

    const QString block = messageBlock(13, QStringLiteral("型が一致しません。"), QStringLiteral("MQV2XD122"),
                                       QStringLiteral("SaveDen"));
    // The block holds CR LF breaks of its own, so this single entry covers six lines of the file
    // and only the first carries the label.
    const QByteArray expected = expectedFile({
        kStars,
        QStringLiteral("プログラム名    :\t") + programName(),
        QStringLiteral("発生日時        :\t24/05/10 09:05"),
        QStringLiteral("エラーコード    :\t13"),
        QStringLiteral("エラーメッセージ:\t") + block,
        QStringLiteral("[プロシージャトレース]"),
        QStringLiteral("\t1:FQV2XD122->Form_Load()"),
        QStringLiteral("\t2:MQV2XD122->SaveDen()"),
        QStringLiteral("\t\tSEQ:100→200→300"),
    });
    const QByteArray written = logBytes();
    EXPECT_EQ(written, expected);
    // The code page is the one the system wrote: → and half-width katakana as CP932 bytes.
    EXPECT_TRUE(
        written.contains("\t\tSEQ:100\x81\xA8"
                         "200\x81\xA8"
                         "300\r\n"));
    // Each half-width katakana is a single byte. The equals sign ends the last hex escape, whereas
    // the arrow literals above are split because 200 directly after \xA8 would be read as part of
    // the escape.
    EXPECT_TRUE(written.contains("\xB4\xD7\xB0\xBA\xB0\xC4\xDE=13\r\n"));
    // With CR LF endings a line feed is never directly followed by another.
    EXPECT_FALSE(written.contains("\n\n"));

    ASSERT_EQ(env.messages().size(), 1);
    // The box shows the block alone, without the header or the call trace.
    EXPECT_EQ(env.messages().at(0).text, block);
    EXPECT_EQ(env.messages().at(0).icon, gv::ui::MsgIcon::Exclamation);
    EXPECT_EQ(env.messages().at(0).buttons, gv::ui::MsgButtons::Ok);
}

TEST_F(CtraceTest, EachReportCarriesItsOwnHeaderAndAReportWithoutCallsHasNoCallLines) {
    trace.TraceLogOut(5, QStringLiteral("一つ目"), false);
    // Moving the clock between reports shows that each header takes the time of its own report.
    clock.set(QDateTime(QDate(2024, 12, 31), QTime(23, 59)));
    trace.TraceLogOut(-2147467259, QStringLiteral("二つ目"), false);

    // With no open call the trace heading is followed at once by the next report's stars. The
    // negative number is written with its sign in both places.
    EXPECT_EQ(logBytes(),
              expectedFile({
                  kStars,
                  QStringLiteral("プログラム名    :\t") + programName(),
                  QStringLiteral("発生日時        :\t24/05/10 09:05"),
                  QStringLiteral("エラーコード    :\t5"),
                  QStringLiteral("エラーメッセージ:\t") + messageBlock(5, QStringLiteral("一つ目"), {}, {}),
                  QStringLiteral("[プロシージャトレース]"),
                  kStars,
                  QStringLiteral("プログラム名    :\t") + programName(),
                  QStringLiteral("発生日時        :\t24/12/31 23:59"),
                  QStringLiteral("エラーコード    :\t-2147467259"),
                  QStringLiteral("エラーメッセージ:\t") +
                      messageBlock(-2147467259, QStringLiteral("二つ目"), {}, {}),
                  QStringLiteral("[プロシージャトレース]"),
              }));
    // The last argument of TraceLogOut was false, so the report goes to the file alone.
    EXPECT_TRUE(env.messages().isEmpty());
}

TEST_F(CtraceTest, ReportIsCompleteOnDiskBeforeTheBoxWaitsForTheOperator) {
    trace.Add(QStringLiteral("CSTax"), QStringLiteral("GetShutokuzei"), gv::null());
    trace.setSEQ(100);
    QByteArray atBoxTime;
    // Another log call arriving while the box is open must land after the whole report.
    env.duringBox = [&] {
        // Read before the extra log call, so it holds only what TraceLogOut had written when the
        // box opened.
        atBoxTime = logBytes();
        trace.MessageLogOut(7, QStringLiteral("箱の間"));
    };
    env.answer(gv::ui::Answer::Ok);

    trace.TraceLogOut(11, QStringLiteral("0 で除算しました。"), true);

    // The call trace is the last part of a report, so finding it at the end means the whole report
    // was already in the file.
    ASSERT_TRUE(atBoxTime.endsWith(cp932(QStringLiteral("\t1:CSTax->GetShutokuzei()\r\n\t\tSEQ:100\r\n"))));
    // The snapshot plus one line is the entire file: nothing of the report was written after the
    // box closed, and the call made meanwhile overwrote nothing.
    EXPECT_EQ(logBytes(), atBoxTime + cp932(QStringLiteral("7:箱の間\r\n")));
}

// Call lines at level 2 show how each kind of argument is written.
TEST_F(CtraceTest, ArgumentsAreWrittenAsTextNullAndNestedArrays) {
    struct Case {
        gv::Value arguments;
        QString expected;
    };
    // A null or an empty value as the whole argument means no arguments. Inside the argument list
    // null is written as Null, but inside a nested array it leaves an empty place, as in
    // Array(2,,x). Currency counts in ten-thousandths, so raw 12345000 is written as 1234.5.
    const QList<Case> cases{
        {gv::null(), QStringLiteral("()")},
        {gv::Value(), QStringLiteral("()")},
        {QStringLiteral("山田"), QStringLiteral("(山田)")},
        {QVariantList{QStringLiteral("株式会社"), 12, gv::null()}, QStringLiteral("(株式会社,12,Null)")},
        {QVariantList{gv::value(gv::Currency::fromRaw(12345000)), true}, QStringLiteral("(1234.5,True)")},
        {QVariantList{1, QVariantList{2, gv::null(), QStringLiteral("x")}},
         QStringLiteral("(1,Array(2,,x))")},
    };
    trace.setLevel(2);
    for (const Case& c : cases) {
        trace.Add(QStringLiteral("SYSLIB"), QStringLiteral("Proc"), c.arguments);
        // Closing each call at once keeps the depth at 1, so all the expected lines start with 1.
        trace.Remove();
    }
    // At level 2 the header comes once, before the first entry, and labels its time differently
    // from an error report.
    QStringList lines{kStars, QStringLiteral("プログラム名    :\t") + programName(),
                      QStringLiteral("日時            :\t24/05/10 09:05")};
    for (const Case& c : cases) {
        lines << QStringLiteral("\t1:Call Proc") + c.expected << QStringLiteral("\t1:Exit Proc");
    }
    EXPECT_EQ(logBytes(), expectedFile(lines));
}

TEST_F(CtraceTest, LevelOneArrayArgumentsAppearInTheTrace) {
    // At level 1 the arguments are kept with the open call and reach the file only through the
    // report, in the same notation as at level 2.
    trace.Add(QStringLiteral("SYSLIB"), QStringLiteral("SysGetSetting"),
              QVariantList{QStringLiteral("Vantril.ini"), QStringLiteral("Setting"), gv::null()});
    trace.TraceLogOut(53, QStringLiteral("ファイルが見つかりません。"), false);
    EXPECT_TRUE(logBytes().endsWith(cp932(QStringLiteral(
        "[プロシージャトレース]\r\n\t1:SYSLIB->SysGetSetting(Vantril.ini,Setting,Null)\r\n"))));
}

TEST_F(CtraceTest, LevelTwoLogsCallsAndExitsAndReportsMarksWithoutCallLines) {
    trace.setLevel(2);
    trace.Add(QStringLiteral("FQV2XD122"), QStringLiteral("Form_Load"));
    trace.setSEQ(100);
    trace.Add(QStringLiteral("FQV2XD122"), QStringLiteral("GetDen"));
    trace.Add(QStringLiteral("FQV2XD122"), QStringLiteral("GetLines"));
    trace.setSEQ(200);
    trace.setSEQ(210);
    // Reports the marks of the calls still open, outermost first. GetDen has none and so gets no
    // line, leaving 100 for Form_Load and 200→210 for GetLines.
    trace.TraceLogOut(9, QStringLiteral("インデックスが有効範囲にありません。"), false);
    // Reporting does not close calls: this exit is still logged at depth 3, after the report.
    trace.Remove();

    // The last mark stays readable after its call has been removed.
    EXPECT_EQ(trace.SEQ(), 210);
    EXPECT_EQ(logBytes(), expectedFile({
                              kStars,
                              QStringLiteral("プログラム名    :\t") + programName(),
                              QStringLiteral("日時            :\t24/05/10 09:05"),
                              QStringLiteral("\t1:Call Form_Load()"),
                              QStringLiteral("\t2:Call GetDen()"),
                              QStringLiteral("\t3:Call GetLines()"),
                              QStringLiteral("エラーコード    :\t9"),
                              QStringLiteral("エラーメッセージ:\t") +
                                  messageBlock(9, QStringLiteral("インデックスが有効範囲にありません。"),
                                               QStringLiteral("FQV2XD122"), QStringLiteral("GetLines")),
                              QStringLiteral("\t\tSEQ:100"),
                              QStringLiteral("\t\tSEQ:200→210"),
                              QStringLiteral("\t3:Exit GetLines"),
                          }));
}

TEST_F(CtraceTest, LevelThreeLogsMarksAtOnceAndReportsCodeAndMessageOnly) {
    trace.setLevel(3);
    trace.Add(QStringLiteral("CJTax"), QStringLiteral("GetJidoushaZei"), QVariantList{1, 12});
    trace.setSEQ(100);
    trace.TraceLogOut(6, QStringLiteral("オーバーフローしました。"), false);

    // At level 3 a mark goes straight to the file and is not stored, so the property keeps its
    // initial 0.
    EXPECT_EQ(trace.SEQ(), 0);
    EXPECT_EQ(logBytes(), expectedFile({
                              kStars,
                              QStringLiteral("プログラム名    :\t") + programName(),
                              QStringLiteral("日時            :\t24/05/10 09:05"),
                              QStringLiteral("\t1:Call GetJidoushaZei(1,12)"),
                              QStringLiteral("\t\tSEQ:100"),
                              QStringLiteral("エラーコード    :\t6"),
                              QStringLiteral("エラーメッセージ:\t") +
                                  messageBlock(6, QStringLiteral("オーバーフローしました。"),
                                               QStringLiteral("CJTax"), QStringLiteral("GetJidoushaZei")),
                          }));
}

TEST_F(CtraceTest, LevelZeroDoesNothingAtAll) {
    trace.setLevel(0);
    trace.Add(QStringLiteral("M"), QStringLiteral("P"));
    trace.setSEQ(100);
    trace.Remove();
    // One Remove more than there were calls to Add, which raises at level 1; at level 0 it must be
    // ignored.
    trace.Remove();
    // A box is asked for but no answer is queued, since none may appear at this level.
    trace.TraceLogOut(5, QStringLiteral("x"), true);
    trace.MessageLogOut(1, QStringLiteral("x"));
    EXPECT_FALSE(logExists());
    EXPECT_EQ(trace.SEQ(), 0);
    EXPECT_TRUE(env.messages().isEmpty());
}

TEST_F(CtraceTest, LevelOneWritesNothingForCallsMarksAndExits) {
    trace.Add(QStringLiteral("M"), QStringLiteral("P"), QVariantList{1});
    trace.setSEQ(100);
    trace.Remove();
    // Calls and marks live in memory until a report needs them, so a run without errors leaves no
    // file.
    EXPECT_FALSE(logExists());
    EXPECT_EQ(trace.SEQ(), 100);
}

TEST_F(CtraceTest, OtherLevelsReportCodeAndMessageOnlyAndShowTheBox) {
    trace.setLevel(7);
    trace.Add(QStringLiteral("M"), QStringLiteral("P"));  // not registered at this level
    env.answer(gv::ui::Answer::Ok);
    trace.TraceLogOut(5, QStringLiteral("x"), true);
    // No header, no trace, and empty module and procedure, because the Add above left nothing
    // open.
    EXPECT_EQ(logBytes(),
              expectedFile({QStringLiteral("エラーコード    :\t5"),
                            QStringLiteral("エラーメッセージ:\t") + messageBlock(5, "x", {}, {})}));
    EXPECT_EQ(env.messages().size(), 1);
}

TEST_F(CtraceTest, MessageLogOutAppendsOneLineWithoutHeader) {
    // Half-width katakana, ㈱ and ① all exist in the Windows code page 932, so none may turn into a
    // question mark.
    trace.MessageLogOut(0, QStringLiteral("ｶﾅ ㈱山田 ①"));
    // A null string still produces a line, holding just the number and the colon.
    trace.MessageLogOut(-1, QString());
    EXPECT_EQ(logBytes(), expectedFile({QStringLiteral("0:ｶﾅ ㈱山田 ①"), QStringLiteral("-1:")}));
}

TEST_F(CtraceTest, EveryCharacterTheCodePageLacksIsOneQuestionMark) {
    // The minus sign U+2212 and the wave dash U+301C are not in code page 932 (its marks are
    // the full-width forms U+FF0D and U+FF5E); each becomes one "?", the second one too.
    trace.MessageLogOut(7, QStringLiteral("部品−A〜B"));
    // The letters are given as hex as well (41 and 42 for A and B), because a plain A or B after
    // \x3F would be taken as another hex digit.
    EXPECT_EQ(logBytes(), QByteArray("7:\x95\x94\x95\x69\x3F\x41\x3F\x42\r\n"));
}

TEST_F(CtraceTest, RemoveWithoutOpenCallRaisesTheTraceError) {
    trace.Add(QStringLiteral("M"), QStringLiteral("P"));
    trace.Remove();
    // Caught by hand rather than with EXPECT_THROW so that the number, source and text can be
    // checked.
    try {
        trace.Remove();
        FAIL() << "Remove with no open call must raise";
    } catch (const CtraceError& error) {
        EXPECT_EQ(error.number(), -2147221505);
        EXPECT_EQ(error.source(), QStringLiteral("Ctrace"));
        EXPECT_EQ(
            error.description(),
            QStringLiteral("トレースのRemoveが要求されましたが、これ以上、削除するトレースがありません。"));
    }
    // The stack is usable again afterwards.
    trace.Add(QStringLiteral("M"), QStringLiteral("Q"));
    // The failed Remove must not have disturbed the count of open calls: one Add allows one Remove
    // again.
    EXPECT_NO_THROW(trace.Remove());
}

TEST_F(CtraceTest, MarkWithoutOpenCallRaisesButIsKept) {
    try {
        trace.setSEQ(400);
        FAIL() << "SEQ with no open call must raise";
    } catch (const CtraceError& error) {
        EXPECT_EQ(error.number(), -2147221506);
        EXPECT_EQ(
            error.description(),
            QStringLiteral(
                "現在実行中のプロシージャが登録されていません。SEQプロパティを設定するには、少なくとも、"
                "1度は、Addメソッドにより、プロシージャの登録が必要です。"));
    }
    // The value is stored even though setting it raised, so a caller that catches the error still
    // reads 400.
    EXPECT_EQ(trace.SEQ(), 400);
}

TEST_F(CtraceTest, MarksBelongToTheCallThatWasInnermostWhenTheyWereSet) {
    trace.Add(QStringLiteral("A"), QStringLiteral("Outer"));
    trace.setSEQ(100);
    trace.Add(QStringLiteral("B"), QStringLiteral("Inner"));
    trace.Remove();
    // Inner has been removed, so this mark joins the 100 of Outer; Inner itself is gone from the
    // report.
    trace.setSEQ(200);
    trace.Add(QStringLiteral("C"), QStringLiteral("Failing"));
    trace.TraceLogOut(5, QStringLiteral("x"), false);
    EXPECT_TRUE(logBytes().endsWith(
        cp932(QStringLiteral("\t1:A->Outer()\r\n\t\tSEQ:100→200\r\n\t2:C->Failing()\r\n"))));
}

TEST_F(CtraceTest, AnUnwritableLogShowsTheFailureBoxInsteadOfRaising) {
    // The folder does not exist and is not created, so opening the log fails.
    trace.setLogPath(dir.filePath(QStringLiteral("missing/Error.log")));
    env.answer(gv::ui::Answer::Ok);
    env.answer(gv::ui::Answer::Ok);
    EXPECT_NO_THROW(trace.TraceLogOut(5, QStringLiteral("x"), true));
    EXPECT_NO_THROW(trace.MessageLogOut(5, QStringLiteral("x")));

    // Two calls, two boxes: when the log fails, the failure box takes the place of the box
    // TraceLogOut was asked to show.
    ASSERT_EQ(env.messages().size(), 2);
    EXPECT_EQ(
        env.messages().at(0).text,
        QStringLiteral("実行時エラーが発生しました。\r\nモジュール:Ctrace\r\nプロシージャ:TraceLogOut\r\n"
                       "ｴﾗｰｺｰﾄﾞ:76「パスが見つかりません。」"));
    EXPECT_EQ(env.messages().at(0).icon, gv::ui::MsgIcon::Exclamation);
    // The failure box names the Ctrace method that could not write, which differs between the two
    // calls.
    EXPECT_TRUE(env.messages().at(1).text.contains(QStringLiteral("\r\nプロシージャ:MessageLogOut\r\n")));
}

// A symbolic link put at the log's name, to a file or to nothing, is not written through: the
// log's statements carry customers' data. The failure box says the log could not be written.
TEST_F(CtraceTest, ALinkPutAtTheLogsNameIsNotFollowed) {
    const QString target = dir.filePath(QStringLiteral("elsewhere"));
    for (const bool targetExists : {true, false}) {
        SCOPED_TRACE(targetExists);
        // Clears what the first round left: its target file and the link. Removing the log's name
        // removes the link, not the file it points to. In the second round the target stays absent
        // and the link points to nothing.
        QFile::remove(target);
        QFile::remove(trace.LogPath());
        if (targetExists) {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("kept");
        }
        ASSERT_TRUE(QFile::link(target, trace.LogPath()));
        // Drops the first round's box so that each round can expect exactly one.
        env.clearMessages();
        env.answer(gv::ui::Answer::Ok);
        trace.MessageLogOut(5, QStringLiteral("INSERT INTO TUserInfo VALUES ('山田')"));
        ASSERT_EQ(env.messages().size(), 1);
        EXPECT_TRUE(env.messages().at(0).text.contains(QStringLiteral("ｴﾗｰｺｰﾄﾞ:75")));
        QFile kept(target);
        // With a target its content must be unchanged. Without one, (none) shows that writing did
        // not create a file through the dangling link.
        EXPECT_EQ(kept.open(QIODevice::ReadOnly) ? kept.readAll() : QByteArray("(none)"),
                  targetExists ? QByteArray("kept") : QByteArray("(none)"));
    }
}

// The box shows the beginning of a long message, so that it fits the screen and its button
// can be reached; the log keeps the message whole.
TEST_F(CtraceTest, TheBoxShowsTheBeginningOfALongMessageAndTheLogAllOfIt) {
    QString statement = QStringLiteral("INSERT INTO TVSEstOrderInfo VALUES (");
    // 300 entries, each with its own line break, make the statement too long both in characters
    // and in lines, so both limits below are put to the test.
    for (int column = 0; column < 300; ++column) {
        statement += QStringLiteral("'値%1',\r\n").arg(column);
    }
    statement += QStringLiteral("'最後')");
    env.answer(gv::ui::Answer::Ok);
    trace.TraceLogOut(5, statement, true);
    ASSERT_EQ(env.messages().size(), 1);
    const QString shown = env.messages().at(0).text;
    // The bound covers the whole box, including the fixed lines around the shortened message.
    EXPECT_LT(shown.size(), 700);
    EXPECT_LT(shown.count(u'\n'), 20);
    EXPECT_TRUE(shown.contains(QStringLiteral("「INSERT INTO TVSEstOrderInfo VALUES ('値0',")));
    EXPECT_TRUE(shown.contains(QStringLiteral("…」")));
    // Only the message is cut. The line naming the log must survive, since it tells the operator
    // where the full text is.
    EXPECT_TRUE(shown.endsWith(QStringLiteral("ログ情報が、%1に出力されました。").arg(trace.LogPath())));
    // The log is decoded first so that the statement can be searched for as text, line breaks
    // included.
    EXPECT_TRUE(gv::sjis::decode(logBytes()).contains(statement));
}

// Reported from its handler, a failure that says what became of the work (a lost link to the
// server, a save not made for an earlier one) is shown in its own words alone; a fault of a
// statement is still a run-time error. Each is logged in full.
TEST_F(CtraceTest, ALostLinkReportedFromItsHandlerIsShownInItsOwnWordsAlone) {
    const struct {
        const char* what;
        gv::db::DbError error;
        bool plain;
    } cases[] = {
        {"lost link",
         gv::db::DbError(gv::db::DbError::Cause::Lost, gv::db::connectionLostText(), u"INSERT"_s), true},
        {"unknown save",
         gv::db::DbError(gv::db::DbError::Cause::Lost, gv::db::commitUnknownText(), u"COMMIT"_s), true},
        {"save refused for an earlier one",
         gv::db::DbError(gv::db::DbError::Cause::LostSave, gv::db::earlierSaveStoredText(), u"BEGIN"_s),
         true},
        {"fault of the statement", gv::db::DbError(u"列 [X] がありません"_s, u"SELECT X"_s), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        env.clearMessages();
        env.answer(gv::ui::Answer::Ok);
        try {
            // Thrown and caught for real, because the plain wording depends on a DbError being
            // handled at the moment of the report.
            throw c.error;
        } catch (const gv::db::DbError& error) {
            // The message passed in has the statement appended. For the plain cases the box must
            // leave that out and show only the description, while the log keeps both.
            trace.TraceLogOut(error.number(), error.description() + u"SQL>"_s + error.sql(), true);
        }
        ASSERT_EQ(env.messages().size(), 1);
        const QString shown = env.messages().at(0).text;
        if (c.plain) {
            EXPECT_EQ(shown, c.error.description());
        } else {
            EXPECT_TRUE(shown.startsWith(u"実行時エラーが発生しました。"_s)) << shown.toStdString();
        }
        EXPECT_TRUE(gv::sjis::decode(logBytes()).contains(c.error.description() + u"SQL>"_s + c.error.sql()));
    }
    // Outside a handler the message is reported as it stands.
    env.clearMessages();
    env.answer(gv::ui::Answer::Ok);
    // The number of a DbError and the wording of a lost link, but no exception in progress: text
    // and number alone do not earn the plain box, so the usual heading appears.
    trace.TraceLogOut(gv::db::DbError::kNumber, gv::db::connectionLostText(), true);
    ASSERT_EQ(env.messages().size(), 1);
    EXPECT_TRUE(env.messages().at(0).text.startsWith(u"実行時エラーが発生しました。"_s));
}

TEST_F(CtraceTest, ScopeUnregistersOnEveryExit) {
    const auto failing = [&] {
        Ctrace::Scope scope(trace, QStringLiteral("M"), QStringLiteral("Failing"));
        // Raises if no call is open, so getting past it shows that the scope did register one.
        trace.setSEQ(100);
        throw gv::VbError::divisionByZero();
    };
    EXPECT_THROW(failing(), gv::VbError);
    // The error here means no call is left open: the scope removed its own while the exception
    // unwound the stack.
    EXPECT_THROW(trace.Remove(), CtraceError);
}

TEST(CtraceInstance, StartsWithDefaultsBesideTheProgramsAndIsFreshAfterRelease) {
    Ctrace& shared = ctrace();
    // Repeated calls return the same object until releaseCtrace is called.
    EXPECT_EQ(&shared, &ctrace());
    EXPECT_EQ(shared.Level(), 1);
    EXPECT_EQ(shared.SEQ(), 0);
    EXPECT_EQ(shared.LogPath(), gv::InstallRoot::programsDir() + QStringLiteral("/Error.log"));
    // Changed from the default so that the level of 1 read after the release can only come from a
    // new object.
    shared.setLevel(3);
    releaseCtrace();
    // Asks ctrace() again instead of using shared, which refers to the object from before the
    // release.
    EXPECT_EQ(ctrace().Level(), 1);
    // Releases the new object too, so that later tests do not inherit it.
    releaseCtrace();
}

}  // namespace
}  // namespace garavio
