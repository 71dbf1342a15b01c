#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "platform/browser/browser.h"
#include "platform/values/run_time_error.h"

namespace gv::browser::test {

// For the life of a test: the process's browser records the addresses opened instead of
// opening them, and refuses them while refusing is set. Its window list is scripted: every
// address opened adds a visible web page, and a test may add others; raising one records it.
// Windows the process opened itself (adopted) join the list in their place.
class FakeBrowser {
  public:
    // One window of the list as a test scripts it. A window that is gone answers every
    // question with the automation error of a window closed meanwhile.
    struct ScriptedWindow {
        QUrl address;
        bool visible = true;
        bool html = true;
        bool gone = false;
        // The page the window hands the suite; none for a window that cannot (the desktop's).
        std::optional<Document> page;
        // What happens while the page is read (the events that run while a real read waits for
        // the page); a read stopped meanwhile fails as a page that did not answer.
        std::function<void()> whileRead;
        // How often a read of it was asked to stop.
        int stopsAsked = 0;
    };

    FakeBrowser() : previous_(substitute(std::make_unique<Recorder>(*this))) {}
    ~FakeBrowser() { substitute(std::move(previous_)); }
    FakeBrowser(const FakeBrowser&) = delete;
    FakeBrowser& operator=(const FakeBrowser&) = delete;

    // Adds a window to the end of the list; answers it so that the test may change it later.
    ScriptedWindow& addWindow(ScriptedWindow window) {
        auto added = std::make_shared<ScriptedWindow>(std::move(window));
        windows_ << Entry{added, nullptr};
        return *added;
    }

    // Closes every window: the list is empty again.
    void clearWindows() { windows_.clear(); }

    QList<QUrl> opened;
    bool refusing = false;
    // The list positions of the windows raised, in the order they were raised.
    QList<int> raised;

  private:
    class Handle : public Window {
      public:
        Handle(FakeBrowser& owner, std::shared_ptr<ScriptedWindow> window, int position)
            : owner_(owner), window_(std::move(window)), position_(position) {}
        bool visible() const override { return alive().visible; }
        bool isHtmlDocument() const override { return alive().html; }
        QUrl locationUrl() const override { return alive().address; }
        void raise() override {
            alive();
            owner_.raised << position_;
        }
        std::optional<Document> document() override {
            alive();
            if (window_->whileRead) {
                reading_ = true;
                const std::function<void()> events = window_->whileRead;
                events();
                reading_ = false;
                if (std::exchange(stoppedWhileReading_, false)) {
                    throw RunTimeError(-2147467259, QStringLiteral("ページを読み取れませんでした。"));
                }
            }
            return alive().page;
        }
        void stopReading() override {
            ++window_->stopsAsked;
            stoppedWhileReading_ = reading_;
        }

      private:
        const ScriptedWindow& alive() const {
            if (window_->gone) {
                throw RunTimeError(-2147417848, QStringLiteral("オートメーション エラーです。"));
            }
            return *window_;
        }
        FakeBrowser& owner_;
        std::shared_ptr<ScriptedWindow> window_;
        int position_;
        bool reading_ = false;
        bool stoppedWhileReading_ = false;
    };

    class Recorder : public Browser {
      public:
        explicit Recorder(FakeBrowser& owner) : owner_(owner) {}
        bool open(const QUrl& address) override {
            owner_.opened << address;
            if (owner_.refusing) {
                return false;
            }
            owner_.addWindow({address});
            return true;
        }
        QList<std::shared_ptr<Window>> windows() override {
            QList<std::shared_ptr<Window>> list;
            for (int i = 0; i < owner_.windows_.size(); ++i) {
                const Entry& entry = owner_.windows_[i];
                if (entry.adopted == nullptr) {
                    list << std::make_shared<Handle>(owner_, entry.scripted, i);
                } else if (entry.adopted->isOpen()) {
                    list << entry.adopted;
                }
            }
            return list;
        }
        void adopt(std::shared_ptr<Window> window) override {
            owner_.windows_ << Entry{nullptr, std::move(window)};
        }

      private:
        FakeBrowser& owner_;
    };

    // A scripted window, or one of the process's own windows the browser adopted.
    struct Entry {
        std::shared_ptr<ScriptedWindow> scripted;
        std::shared_ptr<Window> adopted;
    };
    QList<Entry> windows_;
    std::unique_ptr<Browser> previous_;
};

}  // namespace gv::browser::test
