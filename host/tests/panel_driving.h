#pragma once

#include <QString>

#include <ostream>

class QTableView;
class QWidget;

namespace gv::ui {
class Form;
}

namespace garavio::host {
class LauncherWindow;
class RecordListModel;
}  // namespace garavio::host

namespace garavio::host::testing {

// Types into a panel's field (or chooses the code in its list), presses one of its buttons and answers the
// text shown beside it.
void fill(QWidget& panel, const QString& field, const QString& text);
QString press(QWidget& panel, const QString& answerName);

// The row of a list panel's list whose first column reads `first`; -1 when none does.
int rowWith(const QTableView& list, const QString& first);

// Enter pressed in a field.
void pressEnter(QWidget* field);

// The text a list panel's list shows in a cell.
QString cellText(const QTableView& list, int row, int column);

// Returns to the event loop until a list has counted the rows it guessed at its opening (the count
// runs on another thread); false when it has not within ten seconds.
bool waitForCount(const RecordListModel& model);

// What the launcher has reported in its message pane.
QString reported(LauncherWindow& window);

// Closes the windows a case opened and left on the screen, except `keep`: a picker before the
// form it stands over, an editor as one only looked at (参照), so that none asks to store what it
// holds; nothing of them reaches the next case.
void closeShownForms(const gv::ui::Form* keep = nullptr);

}  // namespace garavio::host::testing

// Texts in test failures as UTF-8.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
