#include "platform/values/clock.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <string>

namespace gv {

namespace {

Clock::Source& source() {
    static Clock::Source s;
    return s;
}

// Reads the local zone again when TZ changed, or when a minute has passed since it was last
// read (the system's zone file may have been replaced). Reading it looks the zone file up twice,
// which a form showing a date-dependent amount would otherwise do at every display.
void readZoneWhenStale() {
    static std::mutex lock;
    static bool read = false;
    static bool zoneSet = false;
    static std::string zone;
    static std::chrono::steady_clock::time_point readAt;
    const std::lock_guard<std::mutex> hold(lock);
    const char* current = std::getenv("TZ");
    const auto now = std::chrono::steady_clock::now();
    const bool sameZone = read && zoneSet == (current != nullptr) && (current == nullptr || zone == current);
    if (sameZone && now - readAt < std::chrono::minutes(1)) {
        return;
    }
    ::tzset();
    read = true;
    zoneSet = current != nullptr;
    zone = current != nullptr ? current : "";
    readAt = now;
}

}  // namespace

QDateTime Clock::now() {
    return source() ? source()() : QDateTime::currentDateTime();
}

OaDate Clock::today() {
    if (source()) {
        return OaDate::fromDate(source()().date());
    }
    const std::time_t seconds = std::time(nullptr);
    readZoneWhenStale();
    std::tm local{};
    if (::localtime_r(&seconds, &local) == nullptr) {
        return OaDate::fromDate(QDateTime::currentDateTime().date());
    }
    return OaDate::fromDate(QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday));
}

void Clock::setSource(Source s) {
    source() = std::move(s);
}

PinnedClock::PinnedClock(const QDateTime& at) : at_(at) {
    Clock::setSource([this] { return at_; });
}

PinnedClock::~PinnedClock() {
    Clock::setSource({});
}

void PinnedClock::set(const QDateTime& at) {
    at_ = at;
}

}  // namespace gv
