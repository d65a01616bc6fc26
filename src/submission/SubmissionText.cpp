#include "submission/SubmissionText.h"

#include "frame/Globals.h"
#include "platform/codec/Cp1252.h"
#include "platform/format/Format.h"

#include <QDateTime>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

namespace submission {

namespace {

constexpr qint64 kMax = std::numeric_limits<qint32>::max();
constexpr qint64 kMin = std::numeric_limits<qint32>::min();

qint32 checked(qint64 value)
{
    if (value > kMax || value < kMin)
        throw OverflowError();
    return qint32(value);
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ');
}

/// Leading and trailing blanks off; tabs and line breaks are no blanks here.
QString trimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    if (begin == 0 && end == text.size())
        return text;
    return text.mid(begin, end - begin);
}

/// The general number text of a double: the engine's 15-digit general
/// form where it needs no exponent, the shared formatter otherwise.
QString generalNumber(double value)
{
    if (value == 0.0)
        return QStringLiteral("0");
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    if (res.ec != std::errc() || std::memchr(buf, 'e', size_t(res.ptr - buf)))
        return platform::fmt::submissionNumber(value);
    QString text = QString::fromLatin1(buf, res.ptr - buf);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point >= 0)
        text[point] = QLatin1Char(',');
    return text;
}

QString numberText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        return platform::fmt::submissionNumber(value.toLongLong());
    case QMetaType::Double:
        return generalNumber(value.toDouble());
    default: {
        // A number kept as text by the engine: written as the number it reads as.
        bool ok = false;
        const QString text = value.toString().trimmed();
        const double number = text.toDouble(&ok);
        return ok ? platform::fmt::submissionNumber(number) : trimBlanks(text);
    }
    }
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

int digitsAt(const QString& text, qsizetype from, qsizetype count)
{
    int n = 0;
    for (qsizetype i = from; i < from + count; ++i)
        n = n * 10 + (text.at(i).unicode() - '0');
    return n;
}

/// Whether the text is already a calendar date written "dd/mm/yyyy", the
/// way the forms store dates (most dates of a file).
bool isPlainDate(const QString& text)
{
    if (text.size() != 10 || text.at(2) != QLatin1Char('/') || text.at(5) != QLatin1Char('/'))
        return false;
    for (const qsizetype i : {0, 1, 3, 4, 6, 7, 8, 9}) {
        if (!isDigit(text.at(i)))
            return false;
    }
    return QDate::isValid(digitsAt(text, 6, 4), digitsAt(text, 3, 2), digitsAt(text, 0, 2));
}

QString dateText(const QVariant& value)
{
    const QString text = value.toString().trimmed();
    if (isPlainDate(text))
        return text;
    // Otherwise as the shared reading of stored dates (with a time of day,
    // or year first); a text that is no date is written as it stands.
    if (const auto dateTime = platform::fmt::parseDateTime(text))
        return platform::fmt::submissionDateTime(*dateTime);
    return text;
}

}  // namespace

OverflowError::OverflowError() : std::runtime_error("overflow") {}

QString OverflowError::description()
{
    return QStringLiteral("Estouro");
}

qint32 SomaCaracteres(QStringView text)
{
    // 255 per character cannot pass the range below this length.
    const bool mayOverflow = text.size() > kMax / 255;
    qint64 sum = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            sum += u;
        } else {
            const int code = platform::cp1252::codeOf(c);
            sum += code < 0 ? '?' : code;
        }
        if (mayOverflow && sum > kMax)
            throw OverflowError();
    }
    return qint32(sum);
}

QString RetiraQuebraLinha(const QString& text)
{
    const QChar* begin = text.constData();
    const QChar* end = begin + text.size();
    const QChar* first = std::find_if(begin, end, [](QChar c) {
        return c == QLatin1Char('\r') || c == QLatin1Char('\n');
    });
    if (first == end)
        return text;
    QString out(text.size(), Qt::Uninitialized);
    QChar* to = std::copy(begin, first, out.data());
    for (const QChar* c = first; c != end; ++c) {
        if (*c != QLatin1Char('\r') && *c != QLatin1Char('\n'))
            *to++ = *c;
    }
    out.truncate(to - out.constData());
    return out;
}

bool isWrittenType(platform::ColumnType type)
{
    return platform::isNumericType(type) || type == platform::ColumnType::Date
        || type == platform::ColumnType::Text;
}

void appendValueText(QString& line, platform::ColumnType type, const QVariant& value)
{
    const bool null = !value.isValid() || value.isNull();
    if (platform::isNumericType(type)) {
        line += null ? QStringLiteral("0") : numberText(value);
        return;
    }
    if (type == platform::ColumnType::Date) {
        line += null ? QStringLiteral("Null") : dateText(value);
        return;
    }
    if (null)
        return;
    // Blanks go first and the line breaks after, so a blank before a line
    // break at the end stays. Appended piece by piece, with no copy between.
    const QString text = value.toString();
    const QChar* begin = text.constData();
    const QChar* end = begin + text.size();
    while (begin < end && *begin == QLatin1Char(' '))
        ++begin;
    while (end > begin && *(end - 1) == QLatin1Char(' '))
        --end;
    const QChar* piece = begin;
    for (const QChar* c = begin; c != end; ++c) {
        if (*c == QLatin1Char('\r') || *c == QLatin1Char('\n')) {
            line.append(piece, c - piece);
            piece = c + 1;
        }
    }
    line.append(piece, end - piece);
}

QString valueText(platform::ColumnType type, const QVariant& value)
{
    QString text;
    appendValueText(text, type, value);
    return text;
}

QString controlLine(qint32 control)
{
    return QString::number(control) + QLatin1Char('-') + platform::fmt::octal(control)
        + QLatin1Char('-') + frame::versionDigits();
}

qint32 controlNumber(qint32 sum, qint32 multiplier)
{
    return checked(qint64(sum) * qint64(multiplier));
}

qint32 addChecked(qint32 a, qint32 b)
{
    return checked(qint64(a) + qint64(b));
}

}  // namespace submission
