#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>

#include <memory>

#include "platform/ui/application.h"
#include "platform/ui/env.h"

namespace gv::ui {
namespace {

// A button's text as the person reads it: without its shortcut mark "(&Y)" or "&".
QString readAs(QString text) {
    static const QRegularExpression shortcut(QStringLiteral("\\(&.\\)|&"));
    return text.remove(shortcut);
}

// The boxes of the on-screen environment (no test double): their buttons, as shown, read in
// Japanese, whichever language the machine is set to.
TEST(JapaneseTexts, EveryMessageBoxAnswersInJapanese) {
    auto* application = dynamic_cast<Application*>(QCoreApplication::instance());
    ASSERT_NE(application, nullptr);
    ASSERT_TRUE(application->japaneseTexts()) << "qt6-translations-l10n is missing";
    struct Case {
        MsgButtons buttons;
        QStringList read;
    };
    const Case cases[] = {
        {MsgButtons::Ok, {QStringLiteral("OK")}},
        {MsgButtons::OkCancel, {QStringLiteral("OK"), QStringLiteral("キャンセル")}},
        {MsgButtons::YesNo, {QStringLiteral("はい"), QStringLiteral("いいえ")}},
    };
    for (const Case& c : cases) {
        QStringList shown;
        // Once the box is up, read its buttons and press the last one.
        QTimer::singleShot(50, [&shown] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                return;
            }
            for (QAbstractButton* button : box->buttons()) {
                shown << readAs(button->text());
            }
            box->buttons().constLast()->click();
        });
        Env::get().messageBox({QStringLiteral("確認してください。"), QStringLiteral("伝票作成"), c.buttons,
                               MsgIcon::Question, 1});
        shown.sort();
        QStringList expected = c.read;
        expected.sort();
        EXPECT_EQ(shown, expected);
    }
}

TEST(JapaneseTexts, AnEditorsContextMenuIsJapanese) {
    QLineEdit editor;
    editor.setText(QStringLiteral("山田"));
    editor.selectAll();
    const std::unique_ptr<QMenu> menu(editor.createStandardContextMenu());
    QStringList entries;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            entries << readAs(action->text().section(QLatin1Char('\t'), 0, 0));
        }
    }
    EXPECT_TRUE(entries.contains(QStringLiteral("コピー"))) << entries.join(u'|').toStdString();
    EXPECT_TRUE(entries.contains(QStringLiteral("貼り付け"))) << entries.join(u'|').toStdString();
}

}  // namespace
}  // namespace gv::ui
