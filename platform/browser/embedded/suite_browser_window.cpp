#include "platform/browser/embedded/suite_browser_window.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <functional>
#include <utility>

#include "platform/browser/browser.h"
#include "platform/browser/embedded/page_question_bar.h"
#include "platform/browser/embedded/page_rules.h"
#include "platform/values/run_time_error.h"

namespace gv::browser {

namespace {

// Every element of the page in document order, with the value a person typed (the live
// property, not the attribute the page was sent with) and whether an option is selected.
const QString kReadPage = QStringLiteral(R"JS(
(function () {
  var all = document.getElementsByTagName('*');
  var out = [];
  for (var i = 0; i < all.length; i++) {
    var e = all[i];
    var hasValue = ('value' in e) && typeof e.value !== 'undefined';
    out.push({
      tag: e.tagName.toUpperCase(),
      name: e.getAttribute('name') || '',
      id: e.id || '',
      value: hasValue && e.value !== null ? String(e.value) : '',
      hasValue: hasValue,
      selected: e.tagName.toUpperCase() === 'OPTION' && e.selected === true
    });
  }
  return out;
})()
)JS");

// The page of a window: as the administrator, a link, a form or a page's script that leads to a
// network address is refused as a typed one is. Its script's questions go to its own window.
class SuiteBrowserPage : public QWebEnginePage {
  public:
    using Ask = std::function<PageAnswer(PageQuestionKind, const QUrl&, const QString&, const QString&)>;
    SuiteBrowserPage(QWebEngineProfile& profile, QObject* parent, std::function<void(const QUrl&)> refused,
                     Ask ask)
        : QWebEnginePage(&profile, parent), refused_(std::move(refused)), ask_(std::move(ask)) {}

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        if (!opensAddress(url)) {
            if (isMainFrame) {
                refused_(url);
            }
            return false;
        }
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    }
    void javaScriptAlert(const QUrl& origin, const QString& message) override {
        ask_(PageQuestionKind::Alert, origin, message, QString());
    }
    bool javaScriptConfirm(const QUrl& origin, const QString& message) override {
        return ask_(PageQuestionKind::Confirm, origin, message, QString()).accepted;
    }
    bool javaScriptPrompt(const QUrl& origin, const QString& message, const QString& proposed,
                          QString* result) override {
        const PageAnswer answer = ask_(PageQuestionKind::Prompt, origin, message, proposed);
        if (answer.accepted && result != nullptr) {
            *result = answer.text;
        }
        return answer.accepted;
    }

  private:
    std::function<void(const QUrl&)> refused_;
    Ask ask_;
};

// The automation error a page gave when it could not be read.
RunTimeError unreadablePage() {
    return RunTimeError(-2147467259, QStringLiteral("ページを読み取れませんでした。"));
}

}  // namespace

SuiteBrowserWindow::SuiteBrowserWindow(QWebEngineProfile& profile, QWidget* parent)
    : QWidget(parent),
      notice_(new QLabel(this)),
      address_(new QLineEdit(this)),
      questions_(new PageQuestionBar(this)),
      view_(new QWebEngineView(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    view_->setPage(new SuiteBrowserPage(
        profile, view_, [this](const QUrl& address) { refuse(address); },
        [this](PageQuestionKind kind, const QUrl& origin, const QString& message, const QString& proposed) {
            return askForPage(kind, origin, message, proposed);
        }));
    address_->setObjectName(QStringLiteral("address"));
    notice_->setObjectName(QStringLiteral("notice"));
    notice_->setWordWrap(true);
    notice_->setStyleSheet(QStringLiteral("QLabel { color: #b00000; background: #fff4d0; padding: 6px; }"));
    notice_->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(address_);
    layout->addWidget(notice_);
    layout->addWidget(questions_);
    layout->addWidget(view_, 1);
    address_->setPlaceholderText(QStringLiteral("アドレスを入力して Enter"));
    connect(address_, &QLineEdit::returnPressed, this, &SuiteBrowserWindow::goToTypedAddress);
    connect(view_, &QWebEngineView::urlChanged, this, [this](const QUrl& url) {
        address_->setText(url.isEmpty() || url == QUrl(QStringLiteral("about:blank")) ? QString()
                                                                                      : url.toString());
    });
    connect(view_, &QWebEngineView::titleChanged, this, [this](const QString& title) {
        // A blank page (one shown in place of an address not opened) is titled by its address.
        const bool untitled = title.isEmpty() || title == u"about:blank";
        setWindowTitle(untitled ? QStringLiteral("ブラウザ - Garavio")
                                : title + QStringLiteral(" - Garavio"));
    });
    setWindowTitle(QStringLiteral("ブラウザ - Garavio"));
    resize(1200, 860);
}

void SuiteBrowserWindow::load(const QUrl& address) {
    open(address.isEmpty() ? QUrl(QStringLiteral("about:blank")) : address);
}

void SuiteBrowserWindow::open(const QUrl& address) {
    questions_->allowQuestionsAgain();
    if (!opensAddress(address)) {
        refuse(address);
        view_->load(QUrl(QStringLiteral("about:blank")));
        return;
    }
    notice_->hide();
    notice_->clear();
    view_->load(address);
}

void SuiteBrowserWindow::refuse(const QUrl& address) {
    notice_->setText(kAdministratorRefusal + QStringLiteral("\n") + address.toDisplayString());
    notice_->show();
}

SuiteBrowserWindow::Waiting::Waiting(SuiteBrowserWindow& window) : window_(window) {
    ++window_.waits_;
}

SuiteBrowserWindow::Waiting::~Waiting() {
    if (--window_.waits_ == 0 && window_.closedWhileWaiting_) {
        window_.deleteLater();
    }
}

PageAnswer SuiteBrowserWindow::askForPage(PageQuestionKind kind, const QUrl& origin, const QString& message,
                                          const QString& proposed) {
    if (closedWhileWaiting_) {
        return PageAnswer{};
    }
    const Waiting held(*this);
    if (questions_->answersAtOnce()) {
        // Nothing is shown: the person goes on typing where they were.
        return questions_->ask(kind, origin, message, proposed);
    }
    // The page stays as it is until it has its answer: no typing into it, no other address.
    const QPointer<QWidget> focused = focusWidget();
    address_->setEnabled(false);
    view_->setEnabled(false);
    const PageAnswer answer = questions_->ask(kind, origin, message, proposed);
    if (closedWhileWaiting_) {
        return PageAnswer{};
    }
    address_->setEnabled(true);
    view_->setEnabled(true);
    if (focused != nullptr) {
        focused->setFocus();
    }
    return answer;
}

void SuiteBrowserWindow::closeEvent(QCloseEvent* event) {
    // The close box always closes the window, a question open or not. The page's question waits
    // inside the engine's call: the window is deleted only once that call has its answer. So
    // does a read of the page: it ends at once, as a page that did not answer.
    if (waits_ > 0) {
        closedWhileWaiting_ = true;
        setAttribute(Qt::WA_DeleteOnClose, false);
        if (questions_->asking()) {
            questions_->dismiss();
        }
        stopReading();
    }
    QWidget::closeEvent(event);
}

void SuiteBrowserWindow::stopReading() {
    if (reading_ != nullptr) {
        reading_->quit();
    }
}

QString SuiteBrowserWindow::notice() const {
    return notice_->text();
}

QUrl SuiteBrowserWindow::url() const {
    return view_->url();
}

void SuiteBrowserWindow::goToTypedAddress() {
    const QUrl typed = QUrl::fromUserInput(address_->text().trimmed());
    if (typed.isValid()) {
        open(typed);
    }
}

Document SuiteBrowserWindow::readPage() {
    if (closedWhileWaiting_) {
        throw unreadablePage();
    }
    const Waiting held(*this);
    QVariant answer;
    bool answered = false;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    // An answer that comes after the read ended (timed out, stopped) has no one to go to.
    QPointer<QEventLoop> waiting(&loop);
    // Read in the suite's own script world: what the page's scripts change of the document's
    // functions (a getElementsByTagName of its own) is not seen there; the elements and their
    // values are the page's.
    view_->page()->runJavaScript(kReadPage, QWebEngineScript::ApplicationWorld,
                                 [&answer, &answered, waiting](const QVariant& result) {
                                     if (waiting == nullptr) {
                                         return;
                                     }
                                     answer = result;
                                     answered = true;
                                     waiting->quit();
                                 });
    limit.start(kPageReadTimeoutMs);
    QEventLoop* const outer = std::exchange(reading_, &loop);
    loop.exec();
    reading_ = outer;
    if (closedWhileWaiting_) {
        throw unreadablePage();
    }
    if (!answered || answer.typeId() != QMetaType::QVariantList) {
        throw unreadablePage();
    }
    QList<Element> elements;
    for (const QVariant& item : answer.toList()) {
        const QVariantMap e = item.toMap();
        elements << Element{
            e.value(QStringLiteral("tag")).toString(),    e.value(QStringLiteral("name")).toString(),
            e.value(QStringLiteral("id")).toString(),     e.value(QStringLiteral("value")).toString(),
            e.value(QStringLiteral("hasValue")).toBool(), e.value(QStringLiteral("selected")).toBool()};
    }
    return Document(std::move(elements));
}

}  // namespace gv::browser
