/*
 * Checks that a failure of whatever type is turned into an ErrorReport with a number and a text.
 * Each case throws inside reportOf, whose handler asks gv::currentErrorReport() to describe the
 * exception in flight. The suite's own errors keep their number and text, and foreign exceptions
 * are given one.
 */
#include "platform/values/run_time_error.h"
#include "platform/values/vb.h"
#include "platform/values/vb_error.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

namespace {

using gv::ErrorReport;

ErrorReport reportOf(const std::function<void()>& fail) {
    try {
        fail();
    } catch (...) {
        // The report takes no argument and reads the exception being handled, so it must be
        // requested inside the handler.
        return gv::currentErrorReport();
    }
    // Reached when nothing was thrown; the default report then meets the expectations of the case.
    return {};
}

TEST(RunTimeError, EveryFailureGetsANumberAndAText) {
    struct Case {
        const char* what;
        std::function<void()> fail;
        long number;
        QString description;
    };
    const Case cases[] = {
        {"a value rule", [] { gv::vb::clng(QStringLiteral("abc")); }, 13,
         QStringLiteral("型が一致しません。")},
        {"a suite error", [] { throw gv::RunTimeError(-2147217900, QStringLiteral("no table")); },
         -2147217900, QStringLiteral("no table")},
        {"an error of our own catalogue", [] { throw gv::VbError::invalidUseOfNull(); }, 94,
         QStringLiteral("Null の使い方が不正です。")},
        {"memory", [] { throw std::bad_alloc(); }, 7, QStringLiteral("メモリが不足しています。")},
        // 0 would read as "no error" in an error box: an outside failure counts as an invalid call.
        {"an outside exception", [] { throw std::logic_error("broken"); }, 5, QStringLiteral("broken")},
        {"anything else", [] { throw 42; }, 5, QStringLiteral("予期しないエラーが発生しました。")},
    };
    for (const Case& c : cases) {
        const ErrorReport report = reportOf(c.fail);
        EXPECT_EQ(report.number, c.number) << c.what;
        EXPECT_EQ(report.description, c.description) << c.what;
    }
}

TEST(RunTimeError, ValueRuleErrorsAreCaughtAsRunTimeErrors) {
    // 40000 exceeds the 16-bit limit of 32767; a handler for RunTimeError has to catch the
    // resulting error too.
    EXPECT_THROW(gv::vb::cint(40000), gv::RunTimeError);
    // The name passed in is appended to the catalogue text in parentheses.
    EXPECT_EQ(gv::VbError::subscriptOutOfRange(QStringLiteral("Km")).description(),
              QStringLiteral("インデックスが有効範囲にありません。(Km)"));
}

}  // namespace
