#include "printing/ReportColumns.h"

#include "platform/errors/RunTimeError.h"
#include "platform/format/Format.h"

namespace printing {

using platform::RunTimeError;

namespace {

bool isNull(const QVariant& value)
{
    return !value.isValid() || value.isNull();
}

double numberValue(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString) {
        const std::optional<double> number = platform::fmt::parseNumber(value.toString());
        if (!number)
            throw RunTimeError(RunTimeError::TypeMismatch, value.toString());
        return *number;
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        throw RunTimeError(RunTimeError::TypeMismatch, value.toString());
    return number;
}

/// The text right-aligned in a field; a text longer than the field is an
/// invalid argument.
QString rightAligned(const QString& text, int width)
{
    // A text wider than the field throws instead of being cut; for example, "1.234" in a field of
    // 9 gets four blanks in front of it.
    if (text.size() > width)
        throw RunTimeError(RunTimeError::InvalidArgument, text);
    return QString(width - text.size(), QLatin1Char(' ')) + text;
}

}  // namespace

template <>
QVariant Nullable<double>::toVariant() const
{
    return isNull() ? QVariant() : QVariant(value());
}

template <>
QVariant Nullable<platform::Money>::toVariant() const
{
    return isNull() ? QVariant() : QVariant(value().toDouble());
}

QString AlinhaInteiro(const QVariant& value, int width)
{
    if (width == 0)
        width = 9;
    // Null returns one blank, not a field of blanks, so anything written after it on the line
    // starts further left.
    if (isNull(value))
        return QStringLiteral(" ");
    return rightAligned(platform::fmt::formatNumber(numberValue(value), QStringLiteral("#,##0")), width);
}

QString AlinhaValor(const QVariant& value)
{
    if (isNull(value))
        return QStringLiteral(" ");
    return rightAligned(platform::fmt::formatNumber(numberValue(value), QStringLiteral("##,###,###,##0.00")),
                        18);
}

NullableNumber numberOf(const QVariant& value)
{
    if (isNull(value))
        return {};
    return numberValue(value);
}

NullableMoney moneyOf(const QVariant& value)
{
    if (isNull(value))
        return {};
    // Money::fromDouble gives no value for a number out of its range, and that case becomes an
    // Overflow error.
    const std::optional<platform::Money> money = platform::Money::fromDouble(numberValue(value));
    if (!money)
        throw RunTimeError(RunTimeError::Overflow, value.toString());
    return *money;
}

}  // namespace printing
