#pragma once

#include <QFont>
#include <QSize>
#include <QString>

class QAbstractButton;
class QLabel;

namespace gv::ui {

// A caption fitted into the room its control gives it, so that it is never cut and never runs
// over a neighbour. A caption that fits as it stands keeps its font and its single line. One
// that does not is broken into lines where the room is tall enough for them (between words,
// and between any two Japanese characters where the line-breaking rules allow it), and the
// font is made smaller, half a point at a time, until every line fits the width and the lines
// fit the height, down to kMinCaptionPoints. Line breaks the caption holds itself are kept.
struct FittedCaption {
    QString text;  // the caption with the line breaks the fitting added
    QFont font;
};

inline constexpr double kMinCaptionPoints = 6.0;

// mnemonics: the caption marks a shortcut letter with "&" (buttons, check boxes), which is
// not drawn and takes no room.
FittedCaption fitCaption(const QString& caption, const QFont& font, const QSize& room, bool mnemonics);

// The room a button's caption gets (push button, check box, option button): the button's
// contents less its frame, its check mark and its picture, as the widget's style lays it out.
QSize captionRoom(const QAbstractButton& button);

// Shows the caption on the button (push button, check box, option button) or the label,
// fitted into the room it has now at the font the control names.
void showFittedCaption(QAbstractButton& button, const QString& caption, const QFont& font);
void showFittedCaption(QLabel& label, const QString& caption, const QFont& font);

}  // namespace gv::ui
