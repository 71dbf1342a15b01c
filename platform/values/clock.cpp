#include "platform/values/clock.h"

namespace gv {

namespace {

Clock::Source& source() {
    static Clock::Source s;
    return s;
}

}  // namespace

QDateTime Clock::now() {
    return source() ? source()() : QDateTime::currentDateTime();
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
