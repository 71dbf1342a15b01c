#pragma once

#include "platform/values/value.h"

#include <QString>

#include <functional>

class QBoxLayout;
class QDialog;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace garavio::host {

// Where a panel sends the lines it wants in the launcher's report area.
using Reporter = std::function<void(const QString& line)>;

// A field's text as a caller would hand it over: "" is Empty, a whole number a Long, any
// other number a Double, a date ("2024/05/10") a date, anything else the text itself.
gv::Value fieldValue(const QLineEdit* field);

// A value as the report shows it: True/False, texts in quotes, Empty as (Empty), an array as
// [a, b, ...].
QString shownValue(const gv::Value& value);

// A panel's two columns of sections side by side, so that it stays within a screen's height.
struct Columns {
    QBoxLayout* left = nullptr;
    QBoxLayout* right = nullptr;
};
Columns twoColumns(QDialog* panel);

// A titled group of labelled rows at the end of a column.
QFormLayout* addSection(QBoxLayout* column, const QString& title);

// A labelled line-edit row with an initial text; objectName names it for tests.
QLineEdit* addField(QFormLayout* layout, const QString& label, const QString& initial,
                    const QString& objectName);

// A button and the label its answer is shown in, added as one row.
struct AnswerRow {
    QPushButton* button = nullptr;
    QLabel* answer = nullptr;
};
AnswerRow addAnswerRow(QFormLayout* layout, const QString& caption, const QString& objectName);

// Runs a computation when its button is pressed; the answer, or the error that stopped it,
// is shown beside the button and sent to the report as "caption: answer".
void onPress(const AnswerRow& row, const Reporter& report, std::function<QString()> compute);

}  // namespace garavio::host
