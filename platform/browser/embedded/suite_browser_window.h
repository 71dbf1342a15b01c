#pragma once

#include <QUrl>
#include <QWidget>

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

  private:
    void goToTypedAddress();

    QLineEdit* address_;
    QWebEngineView* view_;
};

}  // namespace gv::browser
