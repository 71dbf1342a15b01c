/*
 * Makes a button's Click handler throw and checks what reaches the trace log and the message box.
 * The fixture points the shared trace at a temporary file, installs the log writer and shows a
 * form with one button. A test passes clickFailing a function that throws, then compares logLines
 * and the recorded messages. The writer hook and the trace outlive a test, so TearDown puts back
 * the one and releases the other.
 */
#include "foundation/event_error_log.h"

#include "foundation/ctrace.h"
#include "platform/db/db_error.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/event_error.h"
#include "platform/ui/form.h"
#include "platform/ui/testing/test_env.h"
#include "platform/values/sjis.h"
#include "platform/values/vb_error.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace garavio {
namespace {

class EventErrorLogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ctrace().setLogPath(dir.filePath(QStringLiteral("Error.log")));
        // Setting a writer hands back the one it replaces, which TearDown needs. The empty writer
        // makes the install below start from none.
        previous = gv::ui::setEventErrorWriter({});
        installEventErrorLog();
        button = form.add<gv::ui::CmdBtn>(QStringLiteral("xCmdBtn"), 0);
        form.setCaption(QStringLiteral("車両情報入力"));
        form.show();
    }
    void TearDown() override {
        gv::ui::setEventErrorWriter(std::move(previous));
        releaseCtrace();
    }

    // A log that cannot be opened gives an empty list, so the checks on its lines fail instead of
    // crashing.
    QStringList logLines() const {
        QFile file(dir.filePath(QStringLiteral("Error.log")));
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        return gv::sjis::decode(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    void clickFailing(std::function<void()> fail) {
        button->on(gv::ui::Ev::Click, [fail](gv::ui::Event&) { fail(); });
        // The answer is queued before the click because the box opens while the click is still
        // being handled.
        env.answer(gv::ui::Answer::Ok);
        env.click(button);
    }

    QTemporaryDir dir;
    gv::ui::test::TestEnv env;
    gv::ui::EventErrorWriter previous;
    gv::ui::Form form{QStringLiteral("FQV2XD112")};
    gv::ui::CmdBtn* button = nullptr;
};

TEST_F(EventErrorLogTest, AnEscapingErrorIsOneTraceReportNamingTheFormAndTheHandler) {
    clickFailing([] {
        // Unwinding destroys this scope, so the report names the click as the procedure and not
        // SaveVehi.
        Ctrace::Scope inHandler(ctrace(), QStringLiteral("FQV2XD112"), QStringLiteral("SaveVehi"));
        throw gv::VbError::typeMismatch();
    });

    const QStringList lines = logLines();
    EXPECT_EQ(lines.count(QString(80, QLatin1Char('*'))), 1);
    EXPECT_TRUE(lines.contains(QStringLiteral("エラーコード    :\t13")));
    EXPECT_TRUE(lines.contains(QStringLiteral("「型が一致しません。」")));
    EXPECT_TRUE(lines.contains(QStringLiteral("モジュール名=FQV2XD112")));
    EXPECT_TRUE(lines.contains(QStringLiteral("プロシージャ名=xCmdBtn_Click")));
    EXPECT_TRUE(lines.contains(QStringLiteral("\t1:FQV2XD112->xCmdBtn_Click()")))
        << "the handler's own entries left the trace with the error: " << lines.join('|').toStdString();
    // One box, the form layer's: the trace log shows none of its own.
    ASSERT_EQ(env.messages().size(), 1);
    EXPECT_EQ(env.messages()[0].title, QStringLiteral("車両情報入力"));
}

TEST_F(EventErrorLogTest, ADatabaseErrorKeepsItsNumber) {
    clickFailing([] { throw gv::db::DbError(QStringLiteral("no such table: TVehiInfo")); });
    EXPECT_TRUE(logLines().contains(QStringLiteral("エラーコード    :\t%1").arg(gv::db::DbError::kNumber)));
    ASSERT_EQ(env.messages().size(), 1);
    EXPECT_TRUE(env.messages()[0].text.contains(QStringLiteral("no such table: TVehiInfo")));
}

}  // namespace
}  // namespace garavio
