#pragma once

#include <QFrame>
#include <QUrl>

class QCheckBox;
class QEventLoop;
class QLabel;
class QLineEdit;
class QPushButton;

namespace gv::browser {

// What a page's script asks the person: alert(), confirm() or prompt().
enum class PageQuestionKind { Alert, Confirm, Prompt };

// The person's answer: OK or not, and the text typed for a prompt.
struct PageAnswer {
    bool accepted = false;
    QString text;
};

// The bar over a browser window's page that puts a page's question to the person. It holds only
// that page: the page waits for the answer while every other window of the suite stays in use
// (the engine's own boxes hold the whole application). From a page's second question on, the
// person may stop the page from asking any more; its questions are then answered at once, as
// cancelled, until the window opens another address.
class PageQuestionBar : public QFrame {
    Q_OBJECT
  public:
    explicit PageQuestionBar(QWidget* parent = nullptr);

    // Shows the question and waits, the events running, for the person's answer. Answered at
    // once as cancelled (an alert as seen) when the page may ask no more or a question is
    // already open.
    PageAnswer ask(PageQuestionKind kind, const QUrl& origin, const QString& message,
                   const QString& proposed = {});
    bool asking() const { return waiting_ != nullptr; }
    // Whether the next question is answered at once, without being shown.
    bool answersAtOnce() const { return silenced_ || asking(); }
    // Ends the open question as cancelled: its window is closing.
    void dismiss();
    // Another address is opened: its pages may ask again.
    void allowQuestionsAgain();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void answer(bool accepted);

    QLabel* from_;
    QLabel* message_;
    QLineEdit* text_;
    QCheckBox* askNoMore_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QEventLoop* waiting_ = nullptr;
    bool accepted_ = false;
    int asked_ = 0;
    bool silenced_ = false;
};

}  // namespace gv::browser
