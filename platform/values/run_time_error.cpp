#include "platform/values/run_time_error.h"

#include "platform/values/vb_error.h"

#include <exception>
#include <new>

namespace gv {

RunTimeError::RunTimeError(std::int32_t number, QString description)
    : std::runtime_error(description.toStdString()), number_(number), description_(std::move(description)) {}

RunTimeError::RunTimeError(std::int32_t number, QString description, const std::string& whatText)
    : std::runtime_error(whatText), number_(number), description_(std::move(description)) {}

ErrorReport currentErrorReport() {
    try {
        throw;
    } catch (const RunTimeError& e) {
        return {e.number(), e.description()};
    } catch (const std::bad_alloc&) {
        const VbError error = VbError::outOfMemory();
        return {error.number(), error.description()};
    } catch (const std::exception& e) {
        return {VbError::invalidCall().number(), QString::fromLocal8Bit(e.what())};
    } catch (...) {
        return {VbError::invalidCall().number(), QStringLiteral("予期しないエラーが発生しました。")};
    }
}

}  // namespace gv
