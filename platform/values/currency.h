#pragma once

#include <QMetaType>
#include <QString>
#include <QStringView>

#include <compare>
#include <cstdint>
#include <optional>

namespace gv {

// The money type: a 64-bit count of ten-thousandths. Sums are exact; a product, a quotient
// or a floating value brought into it is rounded to four decimals half to even, as the
// system's runtime did. Results outside the range raise VbError::overflow().
class Currency {
  public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(std::int64_t tenThousandths) {
        Currency c;
        c.raw_ = tenThousandths;
        return c;
    }
    static Currency fromLong(std::int64_t whole);
    static Currency fromDouble(double value);
    // Plain decimal text with an optional exponent: "-1234.56789", "1.5E3". No grouping,
    // no blanks (gv::vb::ccur reads the forms an operator types). Nullopt when it is no number.
    static std::optional<Currency> parse(QStringView text);

    constexpr std::int64_t raw() const { return raw_; }
    double toDouble() const { return static_cast<double>(raw_) / kScale; }
    // Plain decimal, "." as the point, no grouping, no trailing zeros: "1234.5", "-0.0001", "0".
    QString toString() const;
    // The integer part, toward zero.
    std::int64_t truncated() const { return raw_ / kScale; }
    // The nearest whole number, halves to the even one.
    std::int64_t rounded() const;

    Currency operator-() const;
    friend Currency operator+(Currency a, Currency b);
    friend Currency operator-(Currency a, Currency b);
    friend Currency operator*(Currency a, Currency b);
    friend Currency operator*(Currency a, std::int64_t b);
    friend Currency operator/(Currency a, Currency b);
    friend Currency operator/(Currency a, std::int64_t b);
    Currency& operator+=(Currency b) { return *this = *this + b; }
    Currency& operator-=(Currency b) { return *this = *this - b; }

    friend constexpr auto operator<=>(Currency a, Currency b) = default;
    friend constexpr bool operator==(Currency a, Currency b) = default;

  private:
    std::int64_t raw_ = 0;
};

}  // namespace gv

Q_DECLARE_METATYPE(gv::Currency)
