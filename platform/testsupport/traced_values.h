// The values a traced statement ran with, read back from its expanded text (its parameters
// filled in, as SQLite writes them) against the text it was prepared from, so a replay can
// prepare each statement shape once and bind every run's values to it, as bare code does.
#pragma once

#include <sqlite3.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace gv::bench {

struct TracedValue {
    enum class Kind { Null, Integer, Real, Text, Blob, ZeroBlob };
    Kind kind = Kind::Null;
    std::int64_t integer = 0;  // also a zero blob's length
    double real = 0;
    std::string bytes;  // a text's or a blob's
};

namespace detail {

inline bool identifierChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

inline int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Where the quoted run, comment or parameter marker starting at `at` ends; `at` itself when
// none starts there.
inline std::size_t skipQuotedOrComment(const std::string& text, std::size_t at) {
    const char c = text[at];
    const auto closing = [&](char close) {
        std::size_t end = at + 1;
        while (end < text.size()) {
            if (text[end] == close) {
                // A doubled closing mark stands for itself inside the run.
                if (close != ']' && end + 1 < text.size() && text[end + 1] == close) {
                    end += 2;
                    continue;
                }
                return end + 1;
            }
            ++end;
        }
        return text.size();
    };
    if (c == '\'' || c == '"' || c == '`') {
        return closing(c);
    }
    if (c == '[') {
        return closing(']');
    }
    if (c == '-' && at + 1 < text.size() && text[at + 1] == '-') {
        const std::size_t end = text.find('\n', at);
        return end == std::string::npos ? text.size() : end + 1;
    }
    if (c == '/' && at + 1 < text.size() && text[at + 1] == '*') {
        const std::size_t end = text.find("*/", at + 2);
        return end == std::string::npos ? text.size() : end + 2;
    }
    return at;
}

// Reads the literal SQLite wrote for a value at `at` in an expanded text; answers where it
// ends, or nothing when no literal stands there.
inline std::optional<std::size_t> readLiteral(const std::string& text, std::size_t at, TracedValue& value) {
    if (text.compare(at, 4, "NULL") == 0) {
        value.kind = TracedValue::Kind::Null;
        return at + 4;
    }
    if (text[at] == '\'') {
        value.kind = TracedValue::Kind::Text;
        std::size_t i = at + 1;
        while (i < text.size()) {
            if (text[i] == '\'') {
                if (i + 1 < text.size() && text[i + 1] == '\'') {
                    value.bytes += '\'';
                    i += 2;
                    continue;
                }
                return i + 1;
            }
            value.bytes += text[i++];
        }
        return std::nullopt;
    }
    if ((text[at] == 'x' || text[at] == 'X') && at + 1 < text.size() && text[at + 1] == '\'') {
        value.kind = TracedValue::Kind::Blob;
        std::size_t i = at + 2;
        while (i + 1 < text.size() && text[i] != '\'') {
            const int high = hexDigit(text[i]);
            const int low = hexDigit(text[i + 1]);
            if (high < 0 || low < 0) {
                return std::nullopt;
            }
            value.bytes += char(high * 16 + low);
            i += 2;
        }
        return i < text.size() ? std::optional<std::size_t>(i + 1) : std::nullopt;
    }
    if (text.compare(at, 9, "zeroblob(") == 0) {
        value.kind = TracedValue::Kind::ZeroBlob;
        const auto read = std::from_chars(text.c_str() + at + 9, text.c_str() + text.size(), value.integer);
        const std::size_t close = std::size_t(read.ptr - text.c_str());
        if (read.ec != std::errc() || close >= text.size() || text[close] != ')') {
            return std::nullopt;
        }
        return close + 1;
    }
    // A number: SQLite writes a real with a point or an exponent, an integer with neither.
    const char* start = text.c_str() + at;
    const char* last = text.c_str() + text.size();
    std::int64_t integer = 0;
    double real = 0;
    const auto asInteger = std::from_chars(start, last, integer);
    const auto asReal = std::from_chars(start, last, real);
    if (asReal.ec == std::errc() && (asInteger.ec != std::errc() || asReal.ptr > asInteger.ptr)) {
        value.kind = TracedValue::Kind::Real;
        value.real = real;
        return std::size_t(asReal.ptr - text.c_str());
    }
    if (asInteger.ec != std::errc()) {
        return std::nullopt;
    }
    value.kind = TracedValue::Kind::Integer;
    value.integer = integer;
    return std::size_t(asInteger.ptr - text.c_str());
}

}  // namespace detail

// The values of a statement's parameters, by their number less one, read from its expanded
// text against the text it was prepared from; nothing when the two do not match up.
inline std::optional<std::vector<TracedValue>> tracedValues(const std::string& shape,
                                                            const std::string& expanded) {
    std::vector<TracedValue> values;
    std::vector<std::string> names;  // of the named parameters, by number less one
    std::size_t from = 0;            // in the shape
    std::size_t at = 0;              // in the expanded text
    const auto copyUpTo = [&](std::size_t end) {
        const std::size_t length = end - from;
        if (expanded.compare(at, length, shape, from, length) != 0) {
            return false;
        }
        at += length;
        from = end;
        return true;
    };
    std::size_t i = 0;
    while (i < shape.size()) {
        if (const std::size_t skipped = detail::skipQuotedOrComment(shape, i); skipped != i) {
            i = skipped;
            continue;
        }
        const char c = shape[i];
        if (c != '?' && c != ':' && c != '@' && c != '$') {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < shape.size() && detail::identifierChar(shape[end])) {
            ++end;
        }
        if (c != '?' && end == i + 1) {
            ++i;  // a colon or the like that starts no name
            continue;
        }
        if (!copyUpTo(i)) {
            return std::nullopt;
        }
        const std::string marker = shape.substr(i, end - i);
        std::size_t number = 0;
        if (c == '?') {
            number = marker.size() > 1 ? std::size_t(std::atoi(marker.c_str() + 1)) : values.size() + 1;
        } else {
            for (std::size_t n = 0; n < names.size() && number == 0; ++n) {
                number = names[n] == marker ? n + 1 : 0;
            }
            number = number == 0 ? values.size() + 1 : number;
        }
        TracedValue value;
        const std::optional<std::size_t> literalEnd = detail::readLiteral(expanded, at, value);
        if (number == 0 || !literalEnd) {
            return std::nullopt;
        }
        at = *literalEnd;
        from = end;
        i = end;
        if (values.size() < number) {
            values.resize(number);
            names.resize(number);
        }
        values[number - 1] = std::move(value);
        if (c != '?') {
            names[number - 1] = marker;
        }
    }
    if (!copyUpTo(shape.size()) || at != expanded.size()) {
        return std::nullopt;
    }
    return values;
}

inline void bindTracedValues(sqlite3_stmt* stmt, const std::vector<TracedValue>& values) {
    for (std::size_t n = 0; n < values.size(); ++n) {
        const TracedValue& value = values[n];
        const int slot = int(n) + 1;
        switch (value.kind) {
            case TracedValue::Kind::Null:
                sqlite3_bind_null(stmt, slot);
                break;
            case TracedValue::Kind::Integer:
                sqlite3_bind_int64(stmt, slot, value.integer);
                break;
            case TracedValue::Kind::Real:
                sqlite3_bind_double(stmt, slot, value.real);
                break;
            case TracedValue::Kind::Text:
                sqlite3_bind_text(stmt, slot, value.bytes.data(), int(value.bytes.size()), SQLITE_STATIC);
                break;
            case TracedValue::Kind::Blob:
                sqlite3_bind_blob(stmt, slot, value.bytes.data(), int(value.bytes.size()), SQLITE_STATIC);
                break;
            case TracedValue::Kind::ZeroBlob:
                sqlite3_bind_zeroblob(stmt, slot, int(value.integer));
                break;
        }
    }
}

}  // namespace gv::bench
