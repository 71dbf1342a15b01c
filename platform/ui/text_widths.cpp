#include "platform/ui/text_widths.h"

#include "platform/ui/font.h"

#include <QFontMetrics>
#include <QThread>

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace gv::ui {

namespace {

constexpr qsizetype kGeneration = 4096;
// Fewer texts than this are measured on the caller's thread alone: starting a thread and making
// its fonts costs a few milliseconds, some hundreds of texts' shaping.
constexpr std::size_t kSharedFrom = 1024;
constexpr int kMostThreads = 3;

// The metrics of a font and its bold weight, made on the thread that measures with them.
struct FontPair {
    FontPair(const QString& name, double points)
        : normal(newFont(name, points, false)), bold(newFont(name, points, true)) {}
    QFontMetrics normal;
    QFontMetrics bold;
    const QFontMetrics& operator[](int font) const { return font == 0 ? normal : bold; }
};

}  // namespace

// Threads that each measure a share of a batch, waiting between batches.
class TextWidths::Threads {
  public:
    using Share = std::function<void(int share, const FontPair& fonts)>;

    Threads(int count, const QString& fontName, double points) {
        for (int k = 0; k < count; ++k) {
            threads_.emplace_back([this, k, fontName, points] { serve(k + 1, fontName, points); });
        }
    }
    ~Threads() {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (std::thread& thread : threads_) {
            thread.join();
        }
    }
    Threads(const Threads&) = delete;
    Threads& operator=(const Threads&) = delete;

    int count() const { return int(threads_.size()); }

    // Runs shares 1 to count() on the threads while the caller runs share 0 itself.
    void run(const Share& share, const FontPair& callersFonts) {
        {
            const std::lock_guard lock(mutex_);
            share_ = &share;
            busy_ = count();
            ++batch_;
        }
        wake_.notify_all();
        share(0, callersFonts);
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return busy_ == 0; });
        share_ = nullptr;
    }

  private:
    void serve(int share, const QString& fontName, double points) {
        const FontPair fonts(fontName, points);
        int seen = 0;
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stop_ || batch_ != seen; });
            if (stop_) {
                return;
            }
            seen = batch_;
            const Share* job = share_;
            lock.unlock();
            (*job)(share, fonts);
            lock.lock();
            if (--busy_ == 0) {
                done_.notify_one();
            }
        }
    }

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    const Share* share_ = nullptr;
    int batch_ = 0;
    int busy_ = 0;
    bool stop_ = false;
};

TextWidths::TextWidths(const QString& fontName, double points) : fontName_(fontName), points_(points) {}

TextWidths::~TextWidths() = default;

void TextWidths::ask(const QString& text, bool bold, int* width) {
    const int font = bold ? 1 : 0;
    // One look-up finds a text among the recent ones or makes its place there.
    QHash<QString, Known>& recent = recent_[font];
    const qsizetype before = recent.size();
    Known& known = recent[text];
    if (recent.size() == before) {
        if (known.owed) {
            owed_.push_back({width, font, known.value});
        } else {
            *width = known.value;
        }
        return;
    }
    if (const auto older = older_[font].constFind(text); older != older_[font].cend()) {
        known = {older->value, false};
        *width = older->value;
        return;
    }
    known = {int(pending_[font].size()), true};
    pending_[font].push_back(text);
    owed_.push_back({width, font, known.value});
}

void TextWidths::measure() {
    const std::size_t normalCount = pending_[0].size();
    const std::size_t total = normalCount + pending_[1].size();
    if (total == 0) {
        owed_.clear();
        return;
    }
    for (int font = 0; font < 2; ++font) {
        measured_[font].assign(pending_[font].size(), 0);
    }
    // The texts of both fonts in one row of places, cut into equal shares.
    const auto measureShare = [&](int share, int shares, const FontPair& fonts) {
        const std::size_t first = total * std::size_t(share) / std::size_t(shares);
        const std::size_t last = total * std::size_t(share + 1) / std::size_t(shares);
        for (std::size_t i = first; i < last; ++i) {
            const int font = i < normalCount ? 0 : 1;
            const std::size_t index = font == 0 ? i : i - normalCount;
            measured_[font][index] = fonts[font].horizontalAdvance(pending_[font][index]);
        }
    };
    const FontPair callersFonts(fontName_, points_);
    if (threads_ == nullptr && total >= kSharedFrom) {
        const int count = std::min(QThread::idealThreadCount() - 1, kMostThreads);
        if (count > 0) {
            threads_ = std::make_unique<Threads>(count, fontName_, points_);
        }
    }
    if (threads_ != nullptr && total >= kSharedFrom) {
        const int shares = threads_->count() + 1;
        threads_->run([&](int share, const FontPair& fonts) { measureShare(share, shares, fonts); },
                      callersFonts);
    } else {
        measureShare(0, 1, callersFonts);
    }
    for (const Owed& owed : owed_) {
        *owed.width = measured_[owed.font][std::size_t(owed.index)];
    }
    owed_.clear();
    for (int font = 0; font < 2; ++font) {
        QHash<QString, Known>& recent = recent_[font];
        for (std::size_t i = 0; i < pending_[font].size(); ++i) {
            recent[pending_[font][i]] = {measured_[font][i], false};
        }
        pending_[font].clear();
        // Nothing is owed now, so a full generation can be set aside whole.
        if (recent.size() >= kGeneration) {
            older_[font] = std::exchange(recent, {});
        }
    }
}

}  // namespace gv::ui
