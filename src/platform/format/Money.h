#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace platform {

/// A money amount: a signed fixed-point number with four decimal places held
/// in 64 bits, so that totals and sums of amounts are exact. Conversions
/// round to the fourth decimal with halves going to the even digit.
class Money {
public:
    constexpr Money() = default;

    /// An amount from its ten-thousandths.
    static constexpr Money fromUnits(qint64 units) { return Money(units); }
    /// A double rounded to four decimals; no value when it is out of range
    /// or not a number.
    static std::optional<Money> fromDouble(double value);
    /// Brazilian number text ("1.234,56"); no value for an empty text or a
    /// text that is not a number.
    static std::optional<Money> fromText(const QString& text);
    /// The amount of a field's text as a recomputation reads it: an empty
    /// text or a lone decimal comma (a number begun with its comma) is zero;
    /// no value for any other text that is not a number.
    static std::optional<Money> fromScreen(const QString& text);

    constexpr qint64 units() const { return m_units; }
    double toDouble() const { return double(m_units) / kScale; }
    /// Rounded to cents (halves to even), as an amount.
    Money roundedToCents() const;

    friend constexpr Money operator+(Money a, Money b) { return Money(a.m_units + b.m_units); }
    friend constexpr Money operator-(Money a, Money b) { return Money(a.m_units - b.m_units); }
    constexpr Money operator-() const { return Money(-m_units); }
    Money& operator+=(Money other) { m_units += other.m_units; return *this; }
    Money& operator-=(Money other) { m_units -= other.m_units; return *this; }
    friend constexpr auto operator<=>(Money, Money) = default;

    static constexpr qint64 kScale = 10000;

private:
    constexpr explicit Money(qint64 units) : m_units(units) {}
    qint64 m_units = 0;
};

}  // namespace platform
