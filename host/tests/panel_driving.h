#pragma once

#include <QString>

#include <ostream>

class QWidget;

namespace garavio::host::testing {

// Types into a panel's field (or chooses the code in its list), presses one of its buttons and answers the
// text shown beside it.
void fill(QWidget& panel, const QString& field, const QString& text);
QString press(QWidget& panel, const QString& answerName);

}  // namespace garavio::host::testing

// Texts in test failures as UTF-8.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
