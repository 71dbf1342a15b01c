/*
 * Shows a modeless notice and waits in short slices, each a nested event loop that keeps the
 * window answering. The timer, the button and closing the window all end a slice; the last two
 * also set stopped_, which is not cleared again, so later calls return false at once.
 */
#include "database_wait.h"

#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace garavio::host {

DatabaseWaitWindow::DatabaseWaitWindow(const QString& shownPath, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("garavio"));
    auto* layout = new QVBoxLayout(this);
    text_ = new QLabel(QStringLiteral("データベース %1 は別のプログラムが使用中です。\n"
                                      "そのプログラムの処理が終わるのを待っています。"
                                      "終わるとすぐに起動します。")
                           .arg(shownPath),
                       this);
    text_->setWordWrap(true);
    layout->addWidget(text_);
    stop_ = new QPushButton(QStringLiteral("待つのをやめる"), this);
    layout->addWidget(stop_, 0, Qt::AlignRight);
    connect(stop_, &QPushButton::clicked, this, [this] {
        stopped_ = true;
        // hide() does not emit rejected, so the flag is set here as well as in the handler below.
        hide();
    });
    // Closing the window is stopping too.
    connect(this, &QDialog::rejected, this, [this] { stopped_ = true; });
}

QString DatabaseWaitWindow::text() const {
    return text_->text();
}

bool DatabaseWaitWindow::waitAMoment(int ms) {
    if (stopped_) {
        return false;
    }
    if (!isVisible()) {
        show();
        raise();
    }
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    // Without these two connections a stop would be noticed only after the full ms had passed.
    const auto quitWhenStopped = connect(stop_, &QPushButton::clicked, &loop, &QEventLoop::quit);
    const auto quitWhenClosed = connect(this, &QDialog::rejected, &loop, &QEventLoop::quit);
    loop.exec();
    disconnect(quitWhenStopped);
    disconnect(quitWhenClosed);
    return !stopped_;
}

}  // namespace garavio::host
