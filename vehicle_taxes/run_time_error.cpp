/*
 * Turns the exception being handled into a number and a text by rethrowing it into typed handlers.
 * With no exception in flight the bare throw ends the program through std::terminate.
 */
#include "vehicle_taxes/run_time_error.h"

#include "platform/db/db_error.h"
#include "platform/values/vb_error.h"

#include <exception>

namespace garavio {

RunTimeError currentRunTimeError() {
    try {
        throw;
    } catch (const gv::VbError& e) {
        return {e.number(), e.description()};
    } catch (const gv::db::DbError& e) {
        return {static_cast<std::int32_t>(e.number()), e.description()};
    } catch (const std::exception& e) {
        return {5, QString::fromLocal8Bit(e.what())};
    } catch (...) {
        return {5, QStringLiteral("予期しないエラーが発生しました。")};
    }
}

}  // namespace garavio
