/*
 * Puts a page's alert, confirm or prompt in a bar and blocks the caller in a nested event loop
 * until it is answered. ask() fills the widgets and runs the loop. Buttons, keys and dismiss() all
 * end in answer(), which stores the result and quits that loop. waiting_ points at the running
 * loop and so doubles as the mark of an open question.
 */
#include "platform/browser/embedded/page_question_bar.h"

#include <QCheckBox>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace gv::browser {

PageQuestionBar::PageQuestionBar(QWidget* parent)
    : QFrame(parent),
      from_(new QLabel(this)),
      message_(new QLabel(this)),
      text_(new QLineEdit(this)),
      askNoMore_(new QCheckBox(QStringLiteral("このページにこれ以上ダイアログを表示させない"), this)),
      ok_(new QPushButton(QStringLiteral("OK"), this)),
      cancel_(new QPushButton(QStringLiteral("キャンセル"), this)) {
    setObjectName(QStringLiteral("pageQuestion"));
    text_->setObjectName(QStringLiteral("pageAnswerText"));
    askNoMore_->setObjectName(QStringLiteral("pageAsksNoMore"));
    ok_->setObjectName(QStringLiteral("pageAnswerOk"));
    cancel_->setObjectName(QStringLiteral("pageAnswerCancel"));
    message_->setObjectName(QStringLiteral("pageQuestionText"));
    // A page's text is shown as it is written, never as markup of ours.
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    from_->setTextFormat(Qt::PlainText);
    setFrameShape(QFrame::StyledPanel);
    // In a Qt style sheet the "::" of a namespaced class name is written "--".
    setStyleSheet(QStringLiteral("gv--browser--PageQuestionBar { background: #eef3fb; }"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(askNoMore_);
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(from_);
    layout->addWidget(message_);
    layout->addWidget(text_);
    layout->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, [this] { answer(true); });
    connect(cancel_, &QPushButton::clicked, this, [this] { answer(false); });
    connect(text_, &QLineEdit::returnPressed, this, [this] { answer(true); });
    hide();
}

PageAnswer PageQuestionBar::ask(PageQuestionKind kind, const QUrl& origin, const QString& message,
                                const QString& proposed) {
    // Checked before any widget is touched: the nested loop lets events run, so a second call
    // could otherwise overwrite the open question and waiting_.
    if (answersAtOnce()) {
        return PageAnswer{kind == PageQuestionKind::Alert, QString()};
    }
    ++asked_;
    const QString host = origin.host();
    from_->setText(host.isEmpty() ? QStringLiteral("このページからのメッセージ")
                                  : QStringLiteral("%1 からのメッセージ").arg(host));
    message_->setText(message);
    text_->setVisible(kind == PageQuestionKind::Prompt);
    text_->setText(proposed);
    cancel_->setVisible(kind != PageQuestionKind::Alert);
    // Offered once the page asks again, as a page asking without end does.
    askNoMore_->setChecked(false);
    // The first question makes asked_ 1 and hides the box; the second makes it 2 and shows it.
    askNoMore_->setVisible(asked_ > 1);
    show();
    if (kind == PageQuestionKind::Prompt) {
        text_->setFocus();
        text_->selectAll();
    } else {
        ok_->setFocus();
    }
    QEventLoop loop;
    waiting_ = &loop;
    // If the loop ends without answer(), the question counts as cancelled.
    accepted_ = false;
    loop.exec();
    waiting_ = nullptr;
    hide();
    // Read however the question ended, cancelled included.
    silenced_ = askNoMore_->isChecked();
    return PageAnswer{accepted_, accepted_ ? text_->text() : QString()};
}

void PageQuestionBar::dismiss() {
    answer(false);
}

void PageQuestionBar::allowQuestionsAgain() {
    silenced_ = false;
    // Without this reset, the new address's first question would already offer the box.
    asked_ = 0;
}

void PageQuestionBar::keyPressEvent(QKeyEvent* event) {
    if (asking() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        answer(true);
    } else if (asking() && event->key() == Qt::Key_Escape) {
        answer(false);
    } else {
        QFrame::keyPressEvent(event);
    }
}

void PageQuestionBar::answer(bool accepted) {
    // waiting_ stays set until exec() returns, so a second answer before then replaces the first.
    if (waiting_ != nullptr) {
        accepted_ = accepted;
        waiting_->quit();
    }
}

}  // namespace gv::browser
