#pragma once

#include <gtest/gtest.h>

#include <QList>
#include <QString>

#include <string>

namespace gv::test {

// A test name made from a description: its words run together, each starting with a capital
// ("450,000 on 31 March 2015" gives "450000On31March2015", "-300" gives "Minus300", "1.5"
// gives "1_5"); a
// character outside ASCII is written by its code ("さ" gives "U3055").
inline std::string identifier(const QString& text) {
    std::string name;
    bool wordStart = true;
    const QList<uint> characters = text.toUcs4();
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const uint c = characters[i];
        const bool digit = c >= '0' && c <= '9';
        if (digit || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            name += wordStart && c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : char(c);
            wordStart = false;
        } else if (c == '-' && wordStart && i + 1 < characters.size() && characters[i + 1] >= '0' &&
                   characters[i + 1] <= '9') {
            name += "Minus";
        } else if (c == '.' && i > 0 && i + 1 < characters.size() && name.back() >= '0' &&
                   name.back() <= '9' && characters[i + 1] >= '0' && characters[i + 1] <= '9') {
            name += '_';  // a decimal point
        } else if (c < 0x80) {
            wordStart = true;
        } else {
            name += QStringLiteral("U%1").arg(c, 4, 16, QLatin1Char('0')).toUpper().toStdString();
            wordStart = true;
        }
    }
    return name.empty() ? std::string("Empty") : name;
}

// Names the cases of an INSTANTIATE_TEST_SUITE_P by their parameter: its `name` or `what` when
// it has one, otherwise what it prints (its PrintTo). Such names read as the case and stay the
// same from build to build, and CTest takes them as they are.
struct CaseName {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        if constexpr (requires { info.param.name; }) {
            return identifier(QString::fromUtf8(info.param.name));
        } else if constexpr (requires { info.param.what; }) {
            return identifier(QString::fromUtf8(info.param.what));
        } else {
            return identifier(QString::fromStdString(::testing::PrintToString(info.param)));
        }
    }
};

}  // namespace gv::test
