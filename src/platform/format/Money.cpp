/*
 * Money keeps an amount as a count of ten-thousandths in a qint64. Text is parsed to a double, and
 * the double is scaled and rounded to units. roundedToCents works on those units alone, with no
 * floating point. fromScreen sits in front of fromText and fromText in front of fromDouble, each
 * adding its own cases.
 */
#include "platform/format/Money.h"

#include "platform/format/Format.h"

#include <cmath>
#include <limits>

namespace platform {

std::optional<Money> Money::fromDouble(double value)
{
    // nearbyint rounds halves to even under the default rounding mode.
    const double scaled = std::nearbyint(value * kScale);
    // Just under the largest qint64 (about 9.22e18), so the cast below cannot overflow.
    constexpr double kLimit = 9.2e18;
    if (!std::isfinite(scaled) || std::fabs(scaled) >= kLimit)
        return std::nullopt;
    return Money(qint64(scaled));
}

std::optional<Money> Money::fromText(const QString& text)
{
    const auto value = fmt::parseNumber(text);
    if (!value)
        return std::nullopt;
    return fromDouble(*value);
}

std::optional<Money> Money::fromScreen(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t == QLatin1String(","))
        return Money();
    return fromText(t);
}

Money Money::roundedToCents() const
{
    constexpr qint64 step = kScale / 100;
    qint64 whole = m_units / step;
    const qint64 rest = m_units % step;  // same sign as m_units
    const qint64 twice = 2 * (rest < 0 ? -rest : rest);
    const qint64 away = rest < 0 ? -1 : 1;
    // For 12350 units (1.2350): whole 123, rest 50, twice 100 equals step, and 123 is odd, so
    // 12400. For -12250: whole -122 is even, so it stays -12200.
    if (twice > step || (twice == step && (whole % 2) != 0))
        whole += away;
    return Money(whole * step);
}

}  // namespace platform
