/*
 * Carries a failure's number and text from where it is thrown to the handler that reports it, and
 * passes engine texts to one program-wide log that a mutex guards.
 */
#include "platform/values/run_time_error.h"

#include "platform/values/vb_error.h"

#include <QMutex>
#include <QMutexLocker>

#include <exception>
#include <new>

namespace gv {

// The base class is initialised before the members, so the description is read for what() before
// it is moved away.
RunTimeError::RunTimeError(std::int32_t number, QString description)
    : std::runtime_error(description.toStdString()), number_(number), description_(std::move(description)) {}

RunTimeError::RunTimeError(std::int32_t number, QString description, const std::string& whatText)
    : std::runtime_error(whatText), number_(number), description_(std::move(description)) {}

ErrorReport currentErrorReport() {
    // Rethrowing lets the handlers below sort the exception by type; with none in flight it would
    // end the program. RunTimeError and bad_alloc must come before std::exception, their base, or
    // their own numbers would be lost.
    try {
        throw;
    } catch (const RunTimeError& e) {
        return {e.number(), e.description(), e.saysWhatHappened()};
    } catch (const std::bad_alloc&) {
        const VbError error = VbError::outOfMemory();
        return {error.number(), error.description()};
    } catch (const std::exception& e) {
        return {VbError::invalidCall().number(), QString::fromLocal8Bit(e.what())};
    } catch (...) {
        return {VbError::invalidCall().number(), QStringLiteral("予期しないエラーが発生しました。")};
    }
}

namespace {

struct InstalledLog {
    QMutex mutex;
    EngineTextLog log;
};

InstalledLog& installedLog() {
    static InstalledLog installed;
    return installed;
}

}  // namespace

void setEngineTextLog(EngineTextLog log) {
    InstalledLog& installed = installedLog();
    const QMutexLocker lock(&installed.mutex);
    installed.log = std::move(log);
}

void logEngineText(std::int32_t number, const QString& text) {
    InstalledLog& installed = installedLog();
    EngineTextLog log;
    {
        // The log is copied under the lock and called after its release, so a log that calls back
        // into these functions does not deadlock.
        const QMutexLocker lock(&installed.mutex);
        log = installed.log;
    }
    if (log) {
        log(number, text);
    }
}

}  // namespace gv
