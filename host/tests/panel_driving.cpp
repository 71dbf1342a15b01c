/*
 * Drives panels and lists as a person would, finding widgets by object name, setting their values,
 * sending keys and clicks, and reading back the text shown. Most helpers act synchronously, so a
 * test can check the result on the next line. Counting is the exception: it needs the event loop
 * to run until the model has its count.
 */
#include "host/tests/panel_driving.h"

#include "host/launcher_window.h"
#include "host/record_list_model.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/form.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QThread>

#include <gtest/gtest.h>

namespace garavio::host::testing {

int rowWith(const QTableView& list, const QString& first) {
    for (int row = 0; row < list.model()->rowCount(); ++row) {
        if (cellText(list, row, 0) == first) {
            return row;
        }
    }
    return -1;
}

void pressEnter(QWidget* field) {
    // sendEvent delivers before it returns and takes no ownership, so the event can live on the
    // stack.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(field, &press);
}

QString cellText(const QTableView& list, int row, int column) {
    return list.model()->index(row, column).data().toString();
}

void fill(QWidget& panel, const QString& field, const QString& text) {
    // A combo box is chosen by its item data, not its position or label: "2" selects the item
    // whose data is 2.
    if (auto* choice = panel.findChild<QComboBox*>(field)) {
        const int item = choice->findData(text.toInt());
        // A failed assertion leaves only this function; the calling test goes on with the field
        // unchanged.
        ASSERT_GE(item, 0) << field.toStdString() << " lists no code " << text.toStdString();
        choice->setCurrentIndex(item);
        return;
    }
    auto* edit = panel.findChild<QLineEdit*>(field);
    ASSERT_NE(edit, nullptr) << field.toStdString();
    edit->setText(text);
}

QString press(QWidget& panel, const QString& answerName) {
    auto* button = panel.findChild<QPushButton*>(answerName + QStringLiteral("Button"));
    auto* answer = panel.findChild<QLabel*>(answerName + QStringLiteral("Answer"));
    if (button == nullptr || answer == nullptr) {
        // ASSERT macros need a void function, so the failure is recorded and an empty answer
        // returned.
        ADD_FAILURE() << "no button or answer " << answerName.toStdString();
        return {};
    }
    button->click();
    return answer->text();
}

bool waitForCount(const RecordListModel& model) {
    QDeadlineTimer deadline(10000);
    QApplication::processEvents();
    while (model.counting() && !deadline.hasExpired()) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    // Delivers what was queued as the loop ended. The result then comes from the model, so a count
    // finishing right at the deadline still passes.
    QApplication::processEvents();
    return !model.counting();
}

QString reported(LauncherWindow& window) {
    return window.window()->findChild<QPlainTextEdit*>()->toPlainText();
}

void closeShownForms(const gv::ui::Form* keep) {
    // The newest first: a picker was opened after the form it stands over.
    const QList<gv::ui::Form*> forms = gv::ui::Form::all();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
        const QPointer<gv::ui::Form> form = *it;
        if (form == nullptr || form == keep || !form->isLoaded() || !form->isShown()) {
            continue;
        }
        if (auto* mode = dynamic_cast<gv::ui::CmdBtn*>(form->control(QStringLiteral("xCmdBtn"), 0))) {
            mode->setCaption(QStringLiteral("参照"));
        }
        // A form that refuses to unload fails the test, but the remaining ones are still closed.
        EXPECT_TRUE(form->unload()) << form->name().toStdString();
    }
}

}  // namespace garavio::host::testing
