#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

namespace gv::browser {

// One element of a page as it stood when the page was read.
struct Element {
    QString tagName;  // upper case, as pages report it: "INPUT", "OPTION"
    QString name;
    QString id;
    // The current value: what a person typed into a field, the value of an option. Elements
    // without one (a heading, a table) have none.
    QString value;
    bool hasValue = false;
    bool selected = false;  // only options are ever selected

    bool operator==(const Element&) const = default;
};

// A page read once, its elements in document order: a reader sees one consistent page, not
// one that changes between two of its reads.
class Document {
  public:
    Document() = default;
    explicit Document(QList<Element> elements) : elements_(std::move(elements)) {}

    const QList<Element>& elements() const { return elements_; }
    // The value of the one element whose name or id is the given one. No such element, several
    // of them, or one without a value: a run-time error of the suite.
    QString valueOf(const QString& nameOrId) const;

  private:
    QList<Element> elements_;
};

// One open window of the browser, as its window list shows it. A window the person closed
// meanwhile answers with a run-time error of the suite.
class Window {
  public:
    virtual ~Window() = default;
    // False once the person closed it; the window list leaves it out from then on.
    virtual bool isOpen() const { return true; }
    virtual bool visible() const = 0;
    // Whether it shows a web page (a document of HTML), not a folder, a file or nothing.
    virtual bool isHtmlDocument() const = 0;
    // The address the window shows.
    virtual QUrl locationUrl() const = 0;
    // Puts the window on top of the others and shows it, as far as the desktop allows.
    virtual void raise() = 0;
    // The page it shows, read now. None when the window cannot hand its page to the suite
    // (the desktop's browser is another program).
    virtual std::optional<Document> document() { return std::nullopt; }
    // Ends a read of the page that is waiting for the page (document() then answers with the
    // run-time error of a page that cannot be read); nothing when none is.
    virtual void stopReading() {}
};

// The web browser the suite hands addresses to. Every open is a new window for the person in
// front of the screen; the suite reads nothing back from it but its list of windows.
class Browser {
  public:
    virtual ~Browser() = default;
    // Opens the address in a new window, in front where the desktop allows; False when the
    // browser refused it.
    virtual bool open(const QUrl& address) = 0;
    // The browser's open windows, in the order the desktop lists them.
    virtual QList<std::shared_ptr<Window>> windows() = 0;
    // Takes a window this process opened itself (the suite's own browser windows) into the
    // list, after the windows opened before it.
    virtual void adopt(std::shared_ptr<Window> window) = 0;
};

// The desktop's default browser: the address goes to the desktop's handler of web addresses
// (no shell between), which opens it and brings its window forward as the desktop allows.
// That browser is another program: its window list is what this process opened in it.
class SystemBrowser : public Browser {
  public:
    bool open(const QUrl& address) override;
    QList<std::shared_ptr<Window>> windows() override;
    void adopt(std::shared_ptr<Window> window) override;

  private:
    QList<std::shared_ptr<Window>> opened_;
};

// The browser of this process: the system's, unless a test put another in place.
Browser& current();
// Puts a browser in place of the current one (null brings the system's back); answers the one
// replaced.
std::unique_ptr<Browser> substitute(std::unique_ptr<Browser> browser);

}  // namespace gv::browser
