#include "platform/browser/embedded/suite_browser_window.h"

#include <QEventLoop>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "platform/browser/browser.h"
#include "platform/browser/embedded/suite_browser.h"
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

// The automation error a page gave when it could not be read.
RunTimeError unreadablePage() {
    return RunTimeError(-2147467259, QStringLiteral("ページを読み取れませんでした。"));
}

}  // namespace

SuiteBrowserWindow::SuiteBrowserWindow(QWebEngineProfile& profile, QWidget* parent)
    : QWidget(parent), address_(new QLineEdit(this)), view_(new QWebEngineView(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    view_->setPage(new QWebEnginePage(&profile, view_));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(address_);
    layout->addWidget(view_, 1);
    address_->setPlaceholderText(QStringLiteral("アドレスを入力して Enter"));
    connect(address_, &QLineEdit::returnPressed, this, &SuiteBrowserWindow::goToTypedAddress);
    connect(view_, &QWebEngineView::urlChanged, this, [this](const QUrl& url) {
        address_->setText(url.isEmpty() || url == QUrl(QStringLiteral("about:blank")) ? QString()
                                                                                      : url.toString());
    });
    connect(view_, &QWebEngineView::titleChanged, this, [this](const QString& title) {
        setWindowTitle(title.isEmpty() ? QStringLiteral("ブラウザ - Garavio")
                                       : title + QStringLiteral(" - Garavio"));
    });
    setWindowTitle(QStringLiteral("ブラウザ - Garavio"));
    resize(1200, 860);
}

void SuiteBrowserWindow::load(const QUrl& address) {
    view_->load(address.isEmpty() ? QUrl(QStringLiteral("about:blank")) : address);
}

QUrl SuiteBrowserWindow::url() const {
    return view_->url();
}

void SuiteBrowserWindow::goToTypedAddress() {
    const QUrl typed = QUrl::fromUserInput(address_->text().trimmed());
    if (typed.isValid()) {
        view_->load(typed);
    }
}

Document SuiteBrowserWindow::readPage() {
    QVariant answer;
    bool answered = false;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    // The window may close while the loop runs: the answer then never comes and the time-out ends it.
    QPointer<QEventLoop> waiting(&loop);
    view_->page()->runJavaScript(kReadPage, [&answer, &answered, waiting](const QVariant& result) {
        if (waiting == nullptr) {
            return;
        }
        answer = result;
        answered = true;
        waiting->quit();
    });
    limit.start(kPageReadTimeoutMs);
    loop.exec();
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
