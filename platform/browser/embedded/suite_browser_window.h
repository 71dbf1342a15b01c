#pragma once

#include <QUrl>
#include <QWidget>

class QLabel;
class QLineEdit;
class QWebEngineView;
class QWebEngineProfile;

namespace gv::browser {

class Document;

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

    // What the window says above the page of why it did not open an address; empty when it opened
    // every address it was asked for.
    QString notice() const;

  private:
    void goToTypedAddress();
    // Opens the address unless, as the administrator, it is a network address: then the window
    // says why and shows a blank page.
    void open(const QUrl& address);
    void refuse(const QUrl& address);

    QLabel* notice_;
    QLineEdit* address_;
    QWebEngineView* view_;
};

}  // namespace gv::browser
