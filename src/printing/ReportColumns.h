#pragma once

#include "platform/format/Money.h"

#include <QString>
#include <QVariant>

#include <optional>

/// The right-aligned number columns of the printed questionnaire and the
/// sums they print. A Null value (a column left empty) is never taken for
/// zero here: each writer says what it prints for one.
namespace printing {

/// A whole number right-aligned in a field of `width` characters (9 when
/// 0), with points between thousands and halves rounded away from zero.
/// Null gives a single blank, whatever the width. A number text is read as
/// a Brazilian number. Throws RunTimeError 5 when the number does not fit
/// the width, 13 for a text that is no number.
QString AlinhaInteiro(const QVariant& value, int width = 0);

/// An amount with two decimals right-aligned in 18 characters; Null gives
/// a single blank. Throws as AlinhaInteiro.
QString AlinhaValor(const QVariant& value);

/// A number or amount that stays Null when any operand of a sum or
/// difference is Null. T is double for plain numbers and platform::Money
/// for exact amounts.
template <class T>
class Nullable {
public:
    Nullable() = default;
    Nullable(T value) : m_value(value) {}

    bool isNull() const { return !m_value.has_value(); }
    /// The value; only when not Null.
    T value() const { return *m_value; }

    friend Nullable operator+(const Nullable& a, const Nullable& b)
    {
        if (a.isNull() || b.isNull())
            return {};
        return Nullable(a.value() + b.value());
    }
    friend Nullable operator-(const Nullable& a, const Nullable& b)
    {
        if (a.isNull() || b.isNull())
            return {};
        return Nullable(a.value() - b.value());
    }

    /// The value as the column helpers take it (a null QVariant for Null).
    QVariant toVariant() const;

private:
    std::optional<T> m_value;
};

template <>
QVariant Nullable<double>::toVariant() const;
template <>
QVariant Nullable<platform::Money>::toVariant() const;

using NullableNumber = Nullable<double>;
using NullableMoney = Nullable<platform::Money>;

/// A stored value as a number: Null stays Null; a number text is read as a
/// Brazilian number. Throws RunTimeError 13 for any other text.
NullableNumber numberOf(const QVariant& value);
/// A stored value as an exact amount (rounded to four decimals); Null
/// stays Null. Throws RunTimeError 13 for a text that is no number, 6 for
/// an amount out of range.
NullableMoney moneyOf(const QVariant& value);

}  // namespace printing
