/*
 * Builds and runs the panels the launcher opens: labelled fields in two columns, buttons that
 * compute an answer, combo boxes filled from the suite database, and the placing of windows on the
 * screen. A field's label and date mark travel with it as Qt dynamic properties, written when it
 * is made and read again when its text is parsed or a message names it. A press, by mouse or
 * Enter, runs a compute function; what it throws comes back through errorText as the answer's
 * text. Fields must be in their section before addAnswerRow is called, which ties Enter to the
 * rows it finds there.
 */
#include "panel_support.h"

#include "platform/ui/env.h"
#include "platform/ui/form.h"
#include "platform/ui/form_window.h"
#include "platform/ui/units.h"

#include "database_notice.h"
#include "foundation/ctrace.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/suite/db_access.h"
#include "platform/values/run_time_error.h"
#include "platform/values/vb.h"
#include "platform/values/vb_error.h"

#include <QAbstractListModel>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

#include <QPointer>
#include <QRect>

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

namespace garavio::host {

namespace {

// Enter (either key, no modifier but the keypad's) in the watched widget presses a button.
class EnterPresses : public QObject {
  public:
    // Made a child of the watched widget, so the filter lives exactly as long as it. The property
    // marks the widget as taken, which is how addAnswerRow avoids giving one field two buttons.
    EnterPresses(QWidget* watched, QPushButton* button) : QObject(watched), button_(button) {
        watched->installEventFilter(this);
        watched->setProperty(kBound, true);
    }

    static bool bound(const QWidget* widget) { return widget->property(kBound).toBool(); }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter on the keypad carries KeypadModifier, so that one is masked out; Shift, Ctrl or
        // Alt with Enter passes through untouched.
        if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
            return false;
        }
        // The pointer turns null if the button is deleted before the field.
        if (button_ != nullptr && button_->isEnabled()) {
            button_->click();
        }
        // Swallowed even when the button is disabled, so that the key does not travel on to the
        // dialog and press a default button there.
        return true;
    }

  private:
    static constexpr const char* kBound = "gvEnterBound";
    QPointer<QPushButton> button_;
};

constexpr const char* kDateField = "gvDateField";
constexpr const char* kLabel = "gvLabel";

// A field's label as a message names it, without the hint in brackets ("基準日（空欄は今日）").
QString labelOf(const QWidget* field) {
    const QString label = field->property(kLabel).toString();
    const qsizetype hint = label.indexOf(u'（');
    // For "基準日（空欄は今日）" the bracket is at index 3, leaving "基準日". A label without a bracket (-1),
    // or one that begins with it (0), stays whole, so a message never names an empty field.
    return hint > 0 ? label.left(hint) : label;
}

}  // namespace

// Kept as UTF-8 in the standard exception's text; message() turns it back, so Japanese text
// survives the round trip.
InputError::InputError(const QString& message) : std::runtime_error(message.toStdString()) {}

QString InputError::message() const {
    return QString::fromStdString(what());
}

// Turns what was typed into the narrowest value that fits: blank gives an invalid value, "12" a
// 32-bit integer, "3000000000" a double because it overflows toInt, then a date, and otherwise the
// trimmed text. Numbers are tried before dates, so text that reads as a number is not taken for a
// date here.
gv::Value fieldValue(const QLineEdit* field) {
    const QString text = field->text().trimmed();
    if (text.isEmpty()) {
        return {};
    }
    // A date field skips the number tests: its text is a date or an InputError naming the field.
    // Blank has already returned, so an empty date is accepted.
    if (field->property(kDateField).toBool()) {
        if (!gv::vb::isDate(text)) {
            throw InputError(QStringLiteral("日付が正しくありません: %1（%2）").arg(labelOf(field), text));
        }
        return gv::value(gv::vb::cdate(text));
    }
    bool ok = false;
    const qint32 whole = text.toInt(&ok);
    if (ok) {
        return whole;
    }
    const double number = text.toDouble(&ok);
    if (ok) {
        return number;
    }
    if (gv::vb::isDate(text)) {
        return gv::value(gv::vb::cdate(text));
    }
    return text;
}

QString dateText(const QLineEdit* field) {
    // Called for its check alone: a bad date in a date field throws here, and the value is dropped
    // because the caller wants the text as typed.
    fieldValue(field);
    return field->text().trimmed();
}

QString typedForMessage(const QString& text) {
    // Counted in UTF-16 units. Text of 20 units comes back unchanged; with 21, the first 20 are
    // kept and the ellipsis added, or 19 when the twentieth is the first half of a pair.
    constexpr qsizetype kShown = 20;
    if (text.size() <= kShown) {
        return text;
    }
    // A character of two halves is shown whole or not at all.
    const qsizetype shown = text.at(kShown - 1).isHighSurrogate() ? kShown - 1 : kShown;
    return text.left(shown) + QStringLiteral("…");
}

QString shownValue(const gv::Value& value) {
    if (!value.isValid()) {
        return QStringLiteral("(Empty)");
    }
    if (value.typeId() == QMetaType::Bool) {
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    }
    // Quotes keep the text "1" apart from the number 1, and an empty string apart from "(Empty)".
    if (value.typeId() == QMetaType::QString) {
        return QLatin1Char('"') + value.toString() + QLatin1Char('"');
    }
    if (value.typeId() == QMetaType::QVariantList) {
        QStringList items;
        for (const QVariant& item : value.toList()) {
            // Each item is formatted by the same rules, nested lists included: 1, "a" and an unset
            // value give [1, "a", (Empty)].
            items << shownValue(item);
        }
        return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    return gv::vb::cstr(value);
}

// Rethrows the error to sort it by type, so the pointer must not be null. InputError derives from
// std::runtime_error and has to be caught ahead of std::exception, or its message would be
// replaced by the general one.
QString errorText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const InputError& e) {
        return e.message();
    } catch (const gv::VbError& e) {
        return QStringLiteral("%1 (%2)").arg(e.description()).arg(e.number());
    } catch (const gv::db::DbError& e) {
        // The database's own description goes to the log only; the person sees a general sentence.
        ctrace().MessageLogOut(static_cast<std::int32_t>(e.number()), e.description());
        return QStringLiteral("データベースの処理に失敗しました（詳細は Error.log）");
    } catch (const std::exception& e) {
        ctrace().MessageLogOut(0, QString::fromUtf8(e.what()));
    } catch (...) {
        ctrace().MessageLogOut(0, QStringLiteral("unknown error"));
    }
    return QStringLiteral("処理を続けられませんでした（詳細は Error.log）");
}

QLabel* databaseNoticeLabel(const QString& problem) {
    auto* label = new QLabel(problem);
    label->setObjectName(QStringLiteral("databaseNotice"));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setStyleSheet(QStringLiteral("color: #b00000;"));
    // Hidden rather than left blank, so it takes no room in the layout;
    // LauncherWindow::databaseNotice also tells by this whether there is a problem.
    label->setVisible(!problem.isEmpty());
    return label;
}

// Tries the right of the anchor, then the left, then the roomier side, flush with the screen's
// edge and overlapping the anchor. With an anchor at x 0 to 759 on a screen 1920 wide, a window
// 400 wide goes to x 768; one 1300 wide fits on neither side and goes to 620. QRect::right() is
// the last pixel inside, hence the added ones.
QPoint besidePosition(const QRect& anchor, const QSize& size, const QRect& screen) {
    constexpr int kGap = 8;
    const int rightOf = anchor.right() + 1 + kGap;
    const int leftOf = anchor.left() - kGap - size.width();
    int x = 0;
    if (rightOf + size.width() <= screen.right() + 1) {
        x = rightOf;
    } else if (leftOf >= screen.left()) {
        x = leftOf;
    } else if (screen.right() - anchor.right() >= anchor.left() - screen.left()) {
        x = std::max(screen.left(), screen.right() + 1 - size.width());
    } else {
        x = screen.left();
    }
    // Level with the anchor, moved up as far as the bottom edge demands. The upper bound is
    // applied last, so a window taller than the screen keeps its top in view: on 1080 rows, with
    // the anchor at 500, a height of 800 gives y 280 and 1200 gives 0.
    const int y = std::max(screen.top(), std::min(anchor.top(), screen.bottom() + 1 - size.height()));
    return {x, y};
}

void keepOnScreen(QWidget& panel) {
    const gv::ui::Rect screen = gv::ui::Env::get().screen();
    // The panel's width and height leave out the window frame, while its position counts it, so
    // the frame is taken off the room first.
    const int roomWidth = gv::ui::toPixels(screen.width) - gv::ui::FormWindow::kFrameWidthPx;
    const int roomHeight = gv::ui::toPixels(screen.height) - gv::ui::FormWindow::kFrameHeightPx;
    // Only ever shrinks the panel; one that fits keeps its size.
    const QSize size(std::min(panel.width(), roomWidth), std::min(panel.height(), roomHeight));
    if (size != panel.size()) {
        panel.resize(size);
    }
    // A layout that cannot shrink as far keeps its top left corner on the screen.
    const int x = std::max(0, std::min(panel.x(), roomWidth - panel.width()));
    // Uses the panel's size after the resize, which may be larger than asked when its layout has a
    // minimum.
    const int y = std::max(0, std::min(panel.y(), roomHeight - panel.height()));
    if (x != panel.x() || y != panel.y()) {
        panel.move(x, y);
    }
}

Columns twoColumns(QDialog* panel) {
    auto* outer = new QVBoxLayout(panel);
    outer->addWidget(databaseNoticeLabel(suiteDatabaseProblem()));
    auto* row = new QHBoxLayout;
    outer->addLayout(row, 1);
    Columns columns{new QVBoxLayout, new QVBoxLayout};
    row->addLayout(columns.left);
    row->addLayout(columns.right);
    // The alignment can be set only once the columns are in the row. It keeps the shorter column
    // at the top instead of spreading its sections over the height.
    row->setAlignment(columns.left, Qt::AlignTop);
    row->setAlignment(columns.right, Qt::AlignTop);
    return columns;
}

QFormLayout* addSection(QBoxLayout* column, const QString& title) {
    auto* box = new QGroupBox(title);
    column->addWidget(box);
    return new QFormLayout(box);
}

QLineEdit* addField(QFormLayout* layout, const QString& label, const QString& initial,
                    const QString& objectName) {
    auto* field = new QLineEdit(initial);
    field->setObjectName(objectName);
    // The line edit does not know the text of its row, so the label is stored on it for labelOf to
    // use in error messages.
    field->setProperty(kLabel, label);
    layout->addRow(label, field);
    return field;
}

QLineEdit* addDateField(QFormLayout* layout, const QString& label, const QString& initial,
                        const QString& objectName) {
    QLineEdit* field = addField(layout, label, initial, objectName);
    field->setProperty(kDateField, true);
    field->setPlaceholderText(QStringLiteral("yyyy/mm/dd"));
    return field;
}

// Expects the code in the first column of the query and joins the others into the name, leaving
// out NULL and empty parts: 3, "A", NULL, "B" gives code 3 with the name "A B". Any failure gives
// an empty list, not an exception.
CodeList codeList(const QString& sql) {
    CodeList codes;
    try {
        // Declared before the recordset, so that it is destroyed after it.
        gv::db::Connection connection;
        if (gv::suite::DbAccess().OpenConnection(connection) != 0) {
            return codes;
        }
        gv::db::Recordset rs;
        rs.open(sql, connection);
        for (; !rs.eof(); rs.moveNext()) {
            QStringList name;
            for (int i = 1; i < rs.fieldCount(); ++i) {
                const gv::Value part = rs.value(i);
                if (part.isValid() && !gv::vb::isNull(part) && !gv::vb::cstr(part).isEmpty()) {
                    name << gv::vb::cstr(part);
                }
            }
            codes.append({gv::vb::clng(rs.value(0)), name.join(u' ')});
        }
    } catch (...) {
        // Called for the log entry it writes, its text being dropped. Rows read before the failure
        // are cleared too, so a caller does not take part of a list for the whole.
        errorText(std::current_exception());
        codes.clear();
    }
    return codes;
}

QComboBox* addChoice(QFormLayout* layout, const QString& label, const CodeList& codes, std::int32_t initial,
                     const QString& objectName) {
    auto* choice = new QComboBox;
    choice->setObjectName(objectName);
    choice->setProperty(kLabel, label);
    // Long names stay whole in the list; the box itself keeps to the column's width.
    choice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    choice->setMinimumContentsLength(26);
    for (const auto& [code, name] : codes) {
        choice->addItem(QStringLiteral("%1  %2").arg(code).arg(name), code);
    }
    // An initial code missing from the list selects the first entry. With an empty list nothing
    // can be selected and the index stays -1, which chosenCode turns into an error.
    choice->setCurrentIndex(std::max(0, choice->findData(initial)));
    layout->addRow(label, choice);
    return choice;
}

// Throws InputError when nothing is selected, so a compute function given to onPress can call it
// without a check of its own.
std::int32_t chosenCode(const QComboBox* choice) {
    if (choice->currentIndex() < 0) {
        throw InputError(
            QStringLiteral("%1を一覧から選んでください（一覧を読めません）").arg(labelOf(choice)));
    }
    return choice->currentData().toInt();
}

AnswerRow addAnswerRow(QFormLayout* layout, const QString& caption, const QString& objectName) {
    AnswerRow row;
    row.button = new QPushButton(caption);
    row.button->setObjectName(objectName + QStringLiteral("Button"));
    // An auto-default button in a dialog could be pressed by Enter in a field belonging to another
    // section's button. The filter below gives Enter back to this button while it has the focus.
    row.button->setAutoDefault(false);
    new EnterPresses(row.button, row.button);
    // Ties Enter in the fields added so far to this button, except those an earlier answer row
    // took. With fields A and B, a row, field C and a second row, Enter in A or B presses the
    // first button and in C the second. The earlier row itself is a layout, not a widget, and is
    // passed over.
    for (int i = 0; i < layout->rowCount(); ++i) {
        for (const auto role : {QFormLayout::FieldRole, QFormLayout::SpanningRole}) {
            QLayoutItem* item = layout->itemAt(i, role);
            QWidget* field = item != nullptr ? item->widget() : nullptr;
            if (field != nullptr && !EnterPresses::bound(field)) {
                new EnterPresses(field, row.button);
            }
        }
    }
    row.answer = new QLabel;
    row.answer->setObjectName(objectName + QStringLiteral("Answer"));
    row.answer->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long answer wraps within the width the fields give the panel.
    row.answer->setWordWrap(true);
    // Ignoring the width hint keeps a long answer from widening the panel; the minimum width set
    // below is then what holds the label open.
    row.answer->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Room for a short message on a line, so that a narrow section does not break it into
    // a column of a few characters.
    row.answer->setMinimumWidth(
        row.answer->fontMetrics().horizontalAdvance(QStringLiteral("日付が正しくありません")));
    auto* line = new QHBoxLayout;
    line->addWidget(row.button);
    line->addWidget(row.answer, 1);
    layout->addRow(line);
    return row;
}

void onPress(const AnswerRow& row, const Reporter& report, std::function<QString()> compute) {
    // The answer label is the connection's context, so the handler is dropped when the label is
    // deleted. The caption is copied now; a later change of the button's text does not reach the
    // reports.
    QObject::connect(
        row.button, &QPushButton::clicked, row.answer,
        [answer = row.answer, caption = row.button->text(), report, compute = std::move(compute)] {
            QString text;
            try {
                text = compute();
            } catch (...) {
                // Nothing compute throws leaves the handler: the error becomes the answer and is
                // reported like any other.
                text = QStringLiteral("エラー: %1").arg(errorText(std::current_exception()));
            }
            answer->setText(text);
            // A longer answer wraps onto more lines: it keeps the height they need, so that the
            // panel grows downwards to show them.
            answer->setMinimumHeight(0);
            // Before the first layout the width may be 0 and no height can be worked out. The
            // minimum was reset just above so that a short answer after a long one gives the extra
            // height back.
            if (answer->width() > 0 && answer->hasHeightForWidth()) {
                answer->setMinimumHeight(answer->heightForWidth(answer->width()));
            }
            if (report) {
                report(QStringLiteral("%1: %2").arg(caption, text));
            }
        });
}

// Stops at the first loaded form that picks accepts and returns true even when that form is hidden
// and left so; false means there is no such form.
bool bringForwardOpen(const std::function<bool(gv::ui::Form&)>& picks) {
    for (gv::ui::Form* form : gv::ui::Form::all()) {
        if (!form->isLoaded() || !picks(*form)) {
            continue;
        }
        // A window hidden while one it opened is in front stays so.
        if (form->isShown()) {
            QWidget* window = form->window();
            // Raising alone does not restore a minimized window.
            if (window->isMinimized()) {
                window->showNormal();
            }
            window->raise();
            form->activate();
        }
        return true;
    }
    return false;
}

void addButtonColumn(QBoxLayout* column, QWidget* panel, const QList<PanelButton>& buttons,
                     const std::function<void()>& refresh) {
    auto* stack = new QVBoxLayout;
    const auto add = [panel, stack](const QString& caption, const QString& objectName,
                                    const std::function<void()>& press) {
        auto* button = new QPushButton(caption, panel);
        button->setObjectName(objectName);
        button->setAutoDefault(false);
        // The handler is copied into the connection and tied to the panel, so what it captures by
        // reference must live as long as the panel.
        QObject::connect(button, &QPushButton::clicked, panel, press);
        stack->addWidget(button);
    };
    for (const PanelButton& button : buttons) {
        add(button.caption, button.objectName, button.press);
    }
    add(QStringLiteral("一覧の更新"), QString(), refresh);
    column->addLayout(stack);
    column->addStretch();
}

// OpenConnection returns 0 on success. On failure the reason is reported under the list's name.
// Unlike onPress, this calls report unchecked, so it must hold a function.
bool openSuiteDatabase(gv::db::Connection& connection, const Reporter& report, const QString& list) {
    gv::suite::DbAccess access;
    if (access.OpenConnection(connection) != 0) {
        report(list + QStringLiteral(": スイートのデータベースを開けません"));
        return false;
    }
    return true;
}

namespace {

// The customers of a choice, each by number with his name, "(なし)" first: one text and number a
// customer, where the combo box's own items would make an item with its own data for every one of
// a shop's twenty thousand customers.
class CustomerChoices : public QAbstractListModel {
  public:
    using QAbstractListModel::QAbstractListModel;

    void setCustomers(std::vector<std::pair<double, QString>> customers) {
        // The reset makes the combo box lose its current item, so both callers select one again
        // afterwards.
        beginResetModel();
        customers_ = std::move(customers);
        // Row 0 is thus "(なし)" with number 0 whatever list is passed, even an empty one.
        customers_.insert(customers_.begin(), {0.0, QStringLiteral("(なし)")});
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        // A flat list: no row has children.
        return parent.isValid() ? 0 : int(customers_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount()) {
            return {};
        }
        const auto& [number, text] = customers_[std::size_t(index.row())];
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            return text;
        }
        // The number sits under UserRole, where currentData and findData look by default.
        return role == Qt::UserRole ? QVariant(number) : QVariant();
    }

  private:
    std::vector<std::pair<double, QString>> customers_;
};

}  // namespace

CustomerChoice::CustomerChoice(std::function<gv::db::Connection*()> connection, QWidget* parent)
    : QComboBox(parent), connection_(std::move(connection)) {
    setModel(new CustomerChoices(this));
    // As wide as a name needs, without measuring every customer's.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(26);
    // Puts "(なし)" in the new model. Nothing is chosen yet, so no query runs, though the connection
    // function is already called.
    forget();
}

void CustomerChoice::forget() {
    // The customer chosen stays, alone beside "(なし)", until the choice is opened again: found
    // by his number, so that one deleted since is chosen no more.
    std::vector<std::pair<double, QString>> chosen;
    gv::db::Connection* connection = connection_ ? connection_() : nullptr;
    // Number 0 means "(なし)" or no choice at all, and needs no query. Without a connection the
    // customer cannot be confirmed and the choice falls back to "(なし)".
    if (const double number = currentData().toDouble(); number != 0 && connection != nullptr) {
        gv::db::Recordset rs;
        rs.open(
            QStringLiteral("SELECT [TUser-No] FROM TUserInfo WHERE [TUser-No] = ? AND [TUser-DlDate] = 0"),
            *connection, {number});
        if (!rs.eof()) {
            // Keeps the name as last shown; currentText must be read before the model is replaced.
            chosen.emplace_back(number, currentText());
        }
    }
    static_cast<CustomerChoices*>(model())->setCustomers(std::move(chosen));
    // The last row is the kept customer at index 1, or "(なし)" at index 0 when none was kept.
    setCurrentIndex(count() - 1);
    read_ = false;
}

// Reads the full list once, on first use, and again only after forget().
void CustomerChoice::readCustomers() {
    if (read_) {
        return;
    }
    // Taken before the model is replaced, which loses the selection.
    const QVariant chosen = currentData();
    std::vector<std::pair<double, QString>> live;
    if (gv::db::Connection* connection = connection_ ? connection_() : nullptr) {
        gv::db::Recordset rs;
        rs.open(
            QStringLiteral("SELECT [TUser-No], [TUser-Name1] FROM TUserInfo WHERE [TUser-DlDate] = 0 ORDER "
                           "BY [TUser-No]"),
            *connection);
        live.reserve(std::size_t(rs.recordCount()));
        for (; !rs.eof(); rs.moveNext()) {
            const gv::Value name = rs.value(1);
            live.emplace_back(gv::vb::cdbl(rs.value(0)),
                              gv::vb::cstr(rs.value(0)) + QStringLiteral(" ") +
                                  (gv::vb::isNull(name) ? QString() : gv::vb::cstr(name)));
        }
    }
    static_cast<CustomerChoices*>(model())->setCustomers(std::move(live));
    // Found by number, since rows may have shifted; a customer no longer listed gives -1 and so
    // "(なし)".
    const int index = chosen.isValid() ? findData(chosen) : -1;
    setCurrentIndex(std::max(0, index));
    // Set last, so that an exception while reading leaves the next use to try again. A null
    // connection does count as read, with "(なし)" alone until forget().
    read_ = true;
}

void CustomerChoice::showPopup() {
    readCustomers();
    QComboBox::showPopup();
}

// Keys can change the choice without opening the list, so the customers must be there before the
// base class handles them; the wheel below is the same.
void CustomerChoice::keyPressEvent(QKeyEvent* event) {
    readCustomers();
    QComboBox::keyPressEvent(event);
}

void CustomerChoice::wheelEvent(QWheelEvent* event) {
    readCustomers();
    QComboBox::wheelEvent(event);
}

// Puts the number in brackets after the description, as errorText does for a VbError; report must
// hold a function.
void reportOpenFailure(const Reporter& report) {
    const gv::ErrorReport error = gv::currentErrorReport();
    report(QStringLiteral("ShowForm に失敗しました: %1 (%2)").arg(error.description).arg(error.number));
}

}  // namespace garavio::host
