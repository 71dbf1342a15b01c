#pragma once

#include "platform/values/value.h"

#include <QComboBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <QList>

#include <cstdint>
#include <exception>
#include <functional>
#include <stdexcept>
#include <utility>

class QBoxLayout;
class QPoint;
class QRect;
class QSize;
class QDialog;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace gv::db {
class Connection;
}
namespace gv::ui {
class Form;
}

namespace garavio::host {

// Where a panel sends the lines it wants in the launcher's report area.
using Reporter = std::function<void(const QString& line)>;

// What a person typed that a field cannot take; the message names the field and is shown as
// it stands.
class InputError : public std::runtime_error {
  public:
    explicit InputError(const QString& message);
    QString message() const;
};

// A field's text as a caller would hand it over: "" is Empty, a whole number a Long, any
// other number a Double, a date ("2024/05/10") a date, anything else the text itself. A date
// field (addDateField) answers Empty or a date: a day that does not exist ("2024/02/30") raises
// InputError "日付が正しくありません" naming the field.
gv::Value fieldValue(const QLineEdit* field);

// A date field's text, checked as fieldValue checks it ("" stays "").
QString dateText(const QLineEdit* field);

// What a person typed, as a message repeats it: a text pasted in by mistake is shown by its
// first characters and "…", not as a screenful.
QString typedForMessage(const QString& text);

// A value as the report shows it: True/False, texts in quotes, Empty as (Empty), an array as
// [a, b, ...].
QString shownValue(const gv::Value& value);

// The text a panel or the launcher shows for an error that stopped a routine: the routine's
// own run-time error (number and text) as it stands; for a database or other internal error
// a Japanese line, its English text going to Error.log only.
QString errorText(const std::exception_ptr& error);

// A red, wrapped line for a message about the suite database; hidden when there is none.
QLabel* databaseNoticeLabel(const QString& problem);

// Where a window of the given frame size goes beside the anchor's frame on the screen: on its
// right, else on its left, else at the screen's edge with more room (overlapping the anchor
// as little as the screen allows); its top at the anchor's top, within the screen.
QPoint besidePosition(const QRect& anchor, const QSize& size, const QRect& screen);

// Keeps a panel's frame on the forms' screen (Env::screen): no larger than the screen, moved in
// where it would run past an edge.
void keepOnScreen(QWidget& panel);

// A panel's two columns of sections side by side, so that it stays within a screen's height,
// under the notice about the suite database when it cannot be used.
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

// A labelled date field (yyyy/mm/dd); see fieldValue.
QLineEdit* addDateField(QFormLayout* layout, const QString& label, const QString& initial,
                        const QString& objectName);

// Codes with their names, in the order shown.
using CodeList = QList<std::pair<std::int32_t, QString>>;

// The codes and names a query of the suite database answers (code in the first column, the
// name from the other columns joined by spaces); empty when the database cannot be read, the
// reason going to Error.log.
CodeList codeList(const QString& sql);

// A labelled list to choose a code from, each item showing the code and its name; the item of
// the initial code is selected (the first when it is not listed).
QComboBox* addChoice(QFormLayout* layout, const QString& label, const CodeList& codes, std::int32_t initial,
                     const QString& objectName);

// The code of the chosen item; InputError naming the list when nothing can be chosen.
std::int32_t chosenCode(const QComboBox* choice);

// A button and the label its answer is shown in, added as one row. Enter in a field of the
// section above the row (one not yet given to an earlier row) presses the row's button, and
// Enter on the button presses it; no button of the panel is a default that takes Enter from
// elsewhere. A long answer wraps instead of widening the panel.
struct AnswerRow {
    QPushButton* button = nullptr;
    QLabel* answer = nullptr;
};
AnswerRow addAnswerRow(QFormLayout* layout, const QString& caption, const QString& objectName);

// Runs a computation when its button is pressed; the answer, or the error that stopped it,
// is shown beside the button and sent to the report as "caption: answer".
void onPress(const AnswerRow& row, const Reporter& report, std::function<QString()> compute);

// A list panel's column of buttons, none a default that takes Enter: each runs its action when
// pressed (objectName names it for tests), and a last one, "一覧の更新", runs `refresh`.
struct PanelButton {
    QString caption;
    QString objectName;
    std::function<void()> press;
};
void addButtonColumn(QBoxLayout* column, QWidget* panel, const QList<PanelButton>& buttons,
                     const std::function<void()>& refresh);

// Opens the suite database for a list; false, after reporting "`list`: スイートのデータベースを
// 開けません", when it cannot be opened.
bool openSuiteDatabase(gv::db::Connection& connection, const Reporter& report, const QString& list);

// The choice of the customer a new record is made for: "(なし)" and the live customers of the
// database (none without a connection), by number with their name (the item's data is the
// customer's number). The customers are read when a person opens the choice (its list, a key or
// the wheel on it), not with the list that holds it: a shop's twenty thousand customers are held
// only once someone chooses among them. forget() lets them go (the list's 更新): they are read
// again at the next opening, and the customer chosen before stays chosen where he is still listed.
class CustomerChoice : public QComboBox {
  public:
    CustomerChoice(std::function<gv::db::Connection*()> connection, QWidget* parent);

    void forget();
    // Reads the live customers unless they are read already.
    void readCustomers();
    void showPopup() override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    std::function<gv::db::Connection*()> connection_;
    bool read_ = false;
};

// Reports a form that failed to open: "ShowForm に失敗しました: text (number)" of the error being
// handled.
void reportOpenFailure(const Reporter& report);

// Shows the form of an entry class a panel made: its TerminateForm goes to the report, runs
// `ended` (a list reads itself again, to show what the form saved) and ends the entry; a form
// that fails to open is reported (reportOpenFailure) and its entry ended, the launcher going on.
template <typename Entry>
void showEntryForm(Entry* entry, const Reporter& report, const std::function<void()>& ended = {}) {
    QObject::connect(entry, &Entry::TerminateForm, entry, [entry, report, ended](std::int32_t next) {
        report(QStringLiteral("TerminateForm(%1)").arg(next));
        if (ended) {
            ended();
        }
        entry->deleteLater();
    });
    try {
        entry->ShowForm();
    } catch (...) {
        reportOpenFailure(report);
        entry->deleteLater();
    }
}

// Brings the first window of this program that `picks` (a loaded one) to the front, as a second
// opening of a record does instead of opening it twice; false when there is none.
bool bringForwardOpen(const std::function<bool(gv::ui::Form&)>& picks);

}  // namespace garavio::host
