#pragma once

#include <QList>
#include <QUrl>

#include <memory>

#include "platform/browser/browser.h"

namespace gv::browser::test {

// For the life of a test: the process's browser records the addresses opened instead of
// opening them, and refuses them while refusing is set.
class FakeBrowser {
  public:
    FakeBrowser() : previous_(substitute(std::make_unique<Recorder>(*this))) {}
    ~FakeBrowser() { substitute(std::move(previous_)); }
    FakeBrowser(const FakeBrowser&) = delete;
    FakeBrowser& operator=(const FakeBrowser&) = delete;

    QList<QUrl> opened;
    bool refusing = false;

  private:
    class Recorder : public Browser {
      public:
        explicit Recorder(FakeBrowser& owner) : owner_(owner) {}
        bool open(const QUrl& address) override {
            owner_.opened << address;
            return !owner_.refusing;
        }

      private:
        FakeBrowser& owner_;
    };

    std::unique_ptr<Browser> previous_;
};

}  // namespace gv::browser::test
