#pragma once

#include <QUrl>
#include <QWidget>

class QCloseEvent;
class QEventLoop;
class QLabel;
class QLineEdit;
class QWebEngineView;
class QWebEngineProfile;

namespace gv::browser {

class Document;
class PageQuestionBar;
struct PageAnswer;
enum class PageQuestionKind;

// How long a read of a page may take before it is given up as failed, in milliseconds.
inline constexpr int kPageReadTimeoutMs = 10000;

// One window of the suite's browser: the address field above the page.
class SuiteBrowserWindow : public QWidget {
    Q_OBJECT
  public:
    SuiteBrowserWindow(QWebEngineProfile& profile, QWidget* parent = nullptr);

    void load(const QUrl& address);
    QUrl url() const;
    // The page's elements as they stand now, with what a person typed into them; a run-time
    // error when the page does not answer within the read time-out.
    Document readPage();
    // Ends the read waiting for the page, as one the page did not answer.
    void stopReading();

    // What the window says above the page of why it did not open an address; empty when it opened
    // every address it was asked for.
    QString notice() const;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // Puts the page's question to the person above the page, which alone waits for the answer.
    PageAnswer askForPage(PageQuestionKind kind, const QUrl& origin, const QString& message,
                          const QString& proposed);
    void goToTypedAddress();
    // Opens the address unless, as the administrator, it is a network address: then the window
    // says why and shows a blank page.
    void open(const QUrl& address);
    void refuse(const QUrl& address);

    QLabel* notice_;
    QLineEdit* address_;
    PageQuestionBar* questions_;
    QWebEngineView* view_;
    // Held while the window waits with the events running (its page's question, a read of its
    // page): the window closed meanwhile goes once the last of them has returned.
    class Waiting {
      public:
        explicit Waiting(SuiteBrowserWindow& window);
        ~Waiting();
        Waiting(const Waiting&) = delete;
        Waiting& operator=(const Waiting&) = delete;

      private:
        SuiteBrowserWindow& window_;
    };
    int waits_ = 0;
    bool closedWhileWaiting_ = false;
    // The read waiting for the page's answer, if one is.
    QEventLoop* reading_ = nullptr;
};

}  // namespace gv::browser
