#include "host/tests/panel_driving.h"

#include "host/launcher_window.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace garavio::host::testing {

int rowWith(const QTableWidget& list, const QString& first) {
    for (int row = 0; row < list.rowCount(); ++row) {
        if (list.item(row, 0)->text() == first) {
            return row;
        }
    }
    return -1;
}

void fill(QWidget& panel, const QString& field, const QString& text) {
    if (auto* choice = panel.findChild<QComboBox*>(field)) {
        const int item = choice->findData(text.toInt());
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
        ADD_FAILURE() << "no button or answer " << answerName.toStdString();
        return {};
    }
    button->click();
    return answer->text();
}

QString reported(LauncherWindow& window) {
    return window.window()->findChild<QPlainTextEdit*>()->toPlainText();
}

}  // namespace garavio::host::testing
