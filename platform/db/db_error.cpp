/*
 * Builds the error raised for a failed database call; the longer constructors delegate to the
 * first and then set what they add.
 */
#include "db_error.h"

namespace gv::db {

namespace {

std::string whatText(const QString& description, const QString& sql) {
    if (sql.isEmpty()) {
        return description.toStdString();
    }
    return (description + QStringLiteral(" [SQL: ") + sql + QLatin1Char(']')).toStdString();
}

}  // namespace

// The base is built before sql_, so whatText has read the statement before it is moved away.
DbError::DbError(QString description, QString sql, std::int32_t number)
    : RunTimeError(number, description, whatText(description, sql)), sql_(std::move(sql)) {}

DbError::DbError(Cause cause, QString description, QString sql)
    : DbError(std::move(description), std::move(sql)) {
    cause_ = cause;
}

DbError::DbError(Cause cause, QString description, QString sql, QString engineText)
    : DbError(cause, std::move(description), std::move(sql)) {
    engineText_ = std::move(engineText);
}

}  // namespace gv::db
