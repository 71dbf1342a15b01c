#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

#include "platform/db/connection.h"
#include "platform/db/failure_text.h"
#include "platform/db/testing/link_proxy.h"
#include "platform/db/testing/rows_of.h"
#include "platform/db/testing/test_server.h"
#include "platform/ui/testing/test_env.h"

namespace gv::schema::testing {

// What the flow of a lost answer needs of an editor holding a new record typed in, open on a
// connection to the server through `link` whose statements wait at most a second.
struct LostAnswerEditor {
    QString table;  // the record's table and number column: "TVSEstOrderInfo", "TVSE-OrderNo"
    QString key;
    QString kind;         // how the clerk is told the number: "見積番号"
    QString memoColumn;   // the column of the text field `memo` reads and `typeMemo` types
    QString registering;  // the first button's caption on a new record, once shown saved and under
    QString viewing;      // correction
    QString editing;
    std::function<void()> pressByPerson;  // the first button, as a person presses it
    std::function<QString()> caption;
    std::function<double()> shownNumber;  // the number the form shows as its record's
    std::function<QString()> memo;
    std::function<void(const QString&)> typeMemo;
};

inline QString shownTexts(const gv::ui::test::TestEnv& env) {
    return env.messageTexts().join(u'|');
}

// The press during an outage is told the link was lost, and nothing is stored. With the link back,
// the save whose answer is lost is told unknown; pressed again once the server answers, the
// editor is told which record was stored and shows it as after a save, with what the clerk typed,
// never storing it twice; it is then corrected as any stored record, and a correction whose answer
// is lost is told stored on the next press, which keeps what was typed. No box is a run-time
// error, and each outcome is told in one box.
inline void expectALostAnswerShownStoredOnTheNextPress(LostAnswerEditor& editor, db::testing::LinkProxy& link,
                                                       db::Connection& reader, gv::ui::test::TestEnv& env) {
    const QString count = QStringLiteral("SELECT COUNT(*) FROM ") + editor.table;
    const auto counted = [&] { return db::testing::rowsOf(reader, count).front().front().toInt(); };
    const int before = counted();
    const QString typed = editor.memo();
    const auto expectNoRunTimeError = [&] {
        EXPECT_FALSE(shownTexts(env).contains(QStringLiteral("実行時エラー")))
            << shownTexts(env).toStdString();
    };

    // Every box is answered as the clerk would, by its only or default button: the flow reads them.
    env.answerBoxesByDefault(true);
    env.clearMessages();
    {
        link.freeze();
        const db::testing::ThawLater thaw(link, 30);
        editor.pressByPerson();
        link.thaw();
    }
    ASSERT_FALSE(env.messages().isEmpty());
    EXPECT_EQ(env.messages().front().text, db::connectionLostText()) << shownTexts(env).toStdString();
    expectNoRunTimeError();
    EXPECT_EQ(counted(), before);
    EXPECT_EQ(editor.caption(), editor.registering);
    EXPECT_EQ(editor.memo(), typed);

    env.clearMessages();
    {
        const db::testing::OnCommit hold([&link] { link.holdAnswers(); });
        editor.pressByPerson();
    }
    link.thaw();
    ASSERT_EQ(env.messages().size(), 1) << shownTexts(env).toStdString();
    EXPECT_EQ(env.messages().front().text, db::commitUnknownText());
    ASSERT_EQ(counted(), before + 1);
    ASSERT_EQ(editor.caption(), editor.registering);
    const QString stored =
        db::testing::rowsOf(reader, QStringLiteral("SELECT MAX([%1]) FROM %2").arg(editor.key, editor.table))
            .front()
            .front();

    env.clearMessages();
    editor.pressByPerson();
    ASSERT_EQ(env.messages().size(), 1) << shownTexts(env).toStdString();
    EXPECT_EQ(env.messages().front().text,
              db::storedSaveShownText(editor.kind + QStringLiteral(" ") + stored));
    EXPECT_EQ(editor.shownNumber(), stored.toDouble());
    EXPECT_EQ(editor.memo(), typed);
    EXPECT_EQ(editor.caption(), editor.viewing);
    EXPECT_EQ(counted(), before + 1);

    // Shown as saved, it is corrected as any stored record: the next save replaces its row.
    env.clearMessages();
    editor.pressByPerson();
    ASSERT_EQ(editor.caption(), editor.editing) << shownTexts(env).toStdString();
    editor.typeMemo(QStringLiteral("保存後の修正"));
    editor.pressByPerson();
    EXPECT_EQ(editor.caption(), editor.viewing) << shownTexts(env).toStdString();
    EXPECT_EQ(db::testing::rowsOf(reader, QStringLiteral("SELECT [%1] FROM %2 WHERE [%3] = %4")
                                              .arg(editor.memoColumn, editor.table, editor.key, stored)),
              (QList<QStringList>{{QStringLiteral("保存後の修正")}}));
    EXPECT_EQ(counted(), before + 1);

    // A correction whose answer is lost: the next press is told that it was stored, once, keeping
    // what was typed since.
    env.clearMessages();
    editor.pressByPerson();
    ASSERT_EQ(editor.caption(), editor.editing) << shownTexts(env).toStdString();
    editor.typeMemo(QStringLiteral("二度目の修正"));
    {
        const db::testing::OnCommit hold([&link] { link.holdAnswers(); });
        editor.pressByPerson();
    }
    link.thaw();
    ASSERT_EQ(env.messages().size(), 1) << shownTexts(env).toStdString();
    EXPECT_EQ(env.messages().front().text, db::commitUnknownText());
    editor.typeMemo(QStringLiteral("三度目の修正"));
    env.clearMessages();
    editor.pressByPerson();
    ASSERT_EQ(env.messages().size(), 1) << shownTexts(env).toStdString();
    EXPECT_EQ(env.messages().front().text, db::earlierSaveStoredText());
    EXPECT_EQ(editor.memo(), QStringLiteral("三度目の修正"));
    EXPECT_EQ(db::testing::rowsOf(reader, QStringLiteral("SELECT [%1] FROM %2 WHERE [%3] = %4")
                                              .arg(editor.memoColumn, editor.table, editor.key, stored)),
              (QList<QStringList>{{QStringLiteral("二度目の修正")}}));
    EXPECT_EQ(counted(), before + 1);
    expectNoRunTimeError();
    env.answerBoxesByDefault(false);
}

}  // namespace gv::schema::testing
