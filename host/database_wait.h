#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace garavio::host {

// The window the start shows while another program holds the suite database: it says so in
// Japanese and waits with the person, who may stop waiting (the suite then does not start).
class DatabaseWaitWindow : public QDialog {
    Q_OBJECT

  public:
    explicit DatabaseWaitWindow(const QString& shownPath, QWidget* parent = nullptr);

    // Shown (the first time), it waits `ms` milliseconds with the window answering the person;
    // false once the person has stopped waiting.
    bool waitAMoment(int ms = 300);
    bool stopped() const { return stopped_; }
    QString text() const;
    QPushButton* stopButton() const { return stop_; }

  private:
    QLabel* text_ = nullptr;
    QPushButton* stop_ = nullptr;
    bool stopped_ = false;
};

}  // namespace garavio::host
