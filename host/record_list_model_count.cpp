#include "record_list_model.h"

#include "platform/db/connection.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace garavio::host {

// The count of a list's rows guessed at its opening goes through the whole of an index (some 25 ms
// at 120,000 vouchers on a server, 0.2 s at a million): it runs on the application's pool of
// threads through a connection of the list's own, opened as the list's connection was while the
// window paints and closed once the count is read, and its answer comes back to the window's
// thread. The list never waits for it. A count the list no longer wants (the list read again or
// closed, the gap it counts cut by a jump) is stopped from the window's thread through its
// connection's interrupt, so that one waiting for another program's lock (up to the busy wait or
// the server's lock timeout) ends at once instead of holding a closing list or the launcher's exit
// (which waits for the pool): its answer is let go and nothing of it is reported.
struct RecordListModel::Counting {
    // Read and cleared on the window's thread alone: null once the list is gone.
    RecordListModel* model = nullptr;
    // Held by the work running; the connection is that work's alone meanwhile.
    std::mutex mutex;
    gv::db::Connection connection;
    // The opening of the list's connection that the count's connection was opened after.
    std::uint64_t opened = 0;
    // The number of the work the list wants done on the connection (a count, the connection's
    // opening); 0 when it wants none.
    std::atomic<std::uint64_t> wanted = 0;

    // Whether the work numbered `task` is still wanted as it begins, the connection's stop lifted
    // for it; the caller holds the connection. A stop asked before it looks finds another number
    // wanted, one asked after it interrupts the work: the stop sets `wanted` before it interrupts.
    bool begin(std::uint64_t task) {
        connection.resume();
        return wanted == task;
    }
};

namespace {

// Opens the count's connection unless it is open after the same opening of the list's connection;
// the caller holds the connection.
void openAfter(gv::db::Connection& connection, std::uint64_t& openedAfter,
               const gv::db::Connection::Source& source, std::uint64_t opened) {
    if (!source.isOpen()) {
        connection.close();
    } else if (!connection.isOpen() || openedAfter != opened) {
        openedAfter = opened;
        connection.open(source);
    }
}

}  // namespace

RecordListModel::~RecordListModel() {
    if (counting_ == nullptr) {
        return;
    }
    counting_->model = nullptr;
    letCountGo();
    // A server's session is given back (rolled back and set up again, a few round trips) on the
    // list's other thread, not while the window closes.
    QThreadPool::globalInstance()->start([counting = std::move(counting_)] {
        const std::lock_guard lock(counting->mutex);
        counting->connection.close();
    });
}

std::shared_ptr<RecordListModel::Counting> RecordListModel::sharedCounting() {
    if (counting_ == nullptr) {
        counting_ = std::make_shared<Counting>();
        counting_->model = this;
    }
    return counting_;
}

void RecordListModel::letCountGo() const {
    countOnItsWay_ = 0;
    if (counting_ != nullptr) {
        counting_->wanted = 0;
        counting_->connection.interrupt();
    }
}

void RecordListModel::openCountingConnection() {
    if (connection_ == nullptr) {
        return;
    }
    const std::uint64_t task = ++tasks_;
    sharedCounting()->wanted = task;
    QThreadPool::globalInstance()->start(
        [counting = sharedCounting(), source = connection_->source(), opened = opened_, task] {
            const std::lock_guard lock(counting->mutex);
            if (!counting->begin(task)) {
                return;  // a count sent meanwhile opens it, or the list wants none
            }
            try {
                openAfter(counting->connection, counting->opened, source, opened);
            } catch (...) {
                counting->connection.close();  // the count opens it again and reports what fails
            }
        });
}

void RecordListModel::countElsewhere() {
    if (countSent_ || connection_ == nullptr) {
        return;
    }
    const auto gap = std::find_if(runs_.begin(), runs_.end(), [](const Run& run) { return run.uncounted; });
    if (gap == runs_.end()) {
        return;
    }
    const NumberRange range = gap->range;
    ListedNumbers::Counter count;
    try {
        count = numbers_->counter(range);
    } catch (...) {
        stopCounting(std::current_exception());
        return;
    }
    countSent_ = true;
    const std::uint64_t task = ++tasks_;
    countOnItsWay_ = task;
    countedRange_ = range;
    sharedCounting()->wanted = task;
    QThreadPool::globalInstance()->start([counting = sharedCounting(), source = connection_->source(),
                                          opened = opened_, task, range, count = std::move(count)] {
        std::optional<std::size_t> records;
        std::exception_ptr error;
        {
            const std::lock_guard lock(counting->mutex);
            gv::db::Connection& connection = counting->connection;
            if (counting->begin(task)) {
                try {
                    // After 更新 the list's database was opened afresh (its settings may name
                    // another).
                    openAfter(connection, counting->opened, source, opened);
                    records = count(connection);
                } catch (...) {
                    error = std::current_exception();
                }
                // Closed until the next count (the list read again): a list open for hours holds
                // no second connection, its schema and the pages the count went through.
                connection.close();
            }
        }
        QCoreApplication* application = QCoreApplication::instance();
        if (application == nullptr) {
            return;
        }
        QMetaObject::invokeMethod(
            application,
            [counting, task, range, records, error] {
                if (counting->model != nullptr) {
                    counting->model->countArrived(task, range, records, error);
                }
            },
            Qt::QueuedConnection);
    });
}

void RecordListModel::countArrived(std::uint64_t task, const NumberRange& range,
                                   std::optional<std::size_t> records, const std::exception_ptr& error) {
    countSent_ = false;
    // A count let go (the list read again, its gap cut by a jump into it) is dropped with whatever
    // its stop made it fail with; the gaps still guessed are counted afresh.
    const bool wanted = task == countOnItsWay_;
    countOnItsWay_ = 0;
    const auto gap = std::find_if(runs_.begin(), runs_.end(),
                                  [&](const Run& run) { return run.uncounted && run.range == range; });
    if (wanted && gap != runs_.end()) {
        if (error) {
            stopCounting(error);
            return;
        }
        bool changed = false;
        recount(std::size_t(gap - runs_.begin()), *records, changed);
        if (changed) {
            forgetPages();
        }
    }
    countElsewhere();
}

}  // namespace garavio::host
