#include "submission/SubmissionText.h"

#include "frame/Globals.h"
#include "platform/codec/Cp1252.h"
#include "platform/errors/RunTimeError.h"
#include "platform/format/Format.h"

#include <QDateTime>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

namespace submission {

namespace {

using RawField = platform::RecordSet::RawField;

constexpr qint64 kMax = std::numeric_limits<qint32>::max();
constexpr qint64 kMin = std::numeric_limits<qint32>::min();

qint32 checked(qint64 value)
{
    if (value > kMax || value < kMin)
        throw platform::RunTimeError(platform::RunTimeError::Overflow);
    return qint32(value);
}

bool isBreak(char c)
{
    return c == '\r' || c == '\n';
}

/// Leading and trailing blanks off; tabs and line breaks are no blanks here.
QString trimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    if (begin == 0 && end == text.size())
        return text;
    return text.mid(begin, end - begin);
}

QByteArrayView trimBlanks(QByteArrayView bytes)
{
    qsizetype begin = 0;
    qsizetype end = bytes.size();
    while (begin < end && bytes[begin] == ' ')
        ++begin;
    while (end > begin && bytes[end - 1] == ' ')
        --end;
    return bytes.sliced(begin, end - begin);
}

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
}

/// The general number text of a double in the engine's 15-digit general
/// form with a decimal comma; 0 when it would need an exponent (the
/// shared formatter writes those).
qsizetype generalNumberChars(double value, char (&buf)[40])
{
    if (value == 0.0) {
        buf[0] = '0';
        return 1;
    }
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    const qsizetype size = res.ptr - buf;
    if (res.ec != std::errc() || std::memchr(buf, 'e', size_t(size)))
        return 0;
    if (char* point = static_cast<char*>(std::memchr(buf, '.', size_t(size))))
        *point = ',';
    return size;
}

QString generalNumber(double value)
{
    char buf[40];
    const qsizetype size = generalNumberChars(value, buf);
    return size > 0 ? QString::fromLatin1(buf, size) : platform::fmt::submissionNumber(value);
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
        return ok ? generalNumber(number) : trimBlanks(text);
    }
    }
}

/// Whether the bytes are already a calendar date written "dd/mm/yyyy", the
/// way the forms store dates (most dates of a file).
bool isPlainDate(QByteArrayView text)
{
    if (text.size() != 10 || text[2] != '/' || text[5] != '/')
        return false;
    int digits[10] = {};
    for (const int i : {0, 1, 3, 4, 6, 7, 8, 9}) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        digits[i] = text[i] - '0';
    }
    return QDate::isValid(digits[6] * 1000 + digits[7] * 100 + digits[8] * 10 + digits[9],
                          digits[3] * 10 + digits[4], digits[0] * 10 + digits[1]);
}

QString dateText(const QVariant& value)
{
    const QString text = value.toString().trimmed();
    if (text.size() == 10 && isPlainDate(text.toLatin1()))
        return text;
    // Otherwise as the shared reading of stored dates (with a time of day,
    // or year first); a text that is no date is written as it stands.
    if (const auto dateTime = platform::fmt::parseDateTime(text))
        return platform::fmt::submissionDateTime(*dateTime);
    return text;
}

QVariant variantOf(const RawField& field)
{
    switch (field.kind) {
    case RawField::Kind::Null: return {};
    case RawField::Kind::Integer: return QVariant(qlonglong(field.integer));
    case RawField::Kind::Real: return QVariant(field.real);
    case RawField::Kind::Text: return QVariant(QString::fromUtf8(field.bytes));
    case RawField::Kind::Blob: return QVariant(field.bytes.toByteArray());
    }
    return {};
}

/// The common kinds of field written straight from the engine's bytes;
/// false leaves the field to the general path.
bool appendPlainField(QByteArray& line, platform::ColumnType type, const RawField& field)
{
    using Kind = RawField::Kind;
    if (platform::isNumericType(type)) {
        switch (field.kind) {
        case Kind::Null:
            line += '0';
            return true;
        case Kind::Integer: {
            char buf[24];
            const auto res = std::to_chars(buf, buf + sizeof buf, field.integer);
            line.append(buf, res.ptr - buf);
            return true;
        }
        case Kind::Real: {
            char buf[40];
            const qsizetype size = generalNumberChars(field.real, buf);
            if (size > 0)
                line.append(buf, size);
            return size > 0;
        }
        default:
            return false;
        }
    }
    if (type == platform::ColumnType::Date) {
        if (field.kind == Kind::Null) {
            line += "Null";
            return true;
        }
        if (field.kind == Kind::Text && isPlainDate(field.bytes)) {
            line.append(field.bytes.data(), field.bytes.size());
            return true;
        }
        return false;
    }
    if (field.kind == Kind::Null)
        return true;
    if (field.kind != Kind::Text || !isAscii(field.bytes))
        return false;
    // Blanks go first and the line breaks after, so a blank before a line
    // break at the end stays.
    const QByteArrayView text = trimBlanks(field.bytes);
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isBreak(text[i])) {
            line.append(text.data() + from, i - from);
            from = i + 1;
        }
    }
    line.append(text.data() + from, text.size() - from);
    return true;
}

}  // namespace

qint32 somaBytes(QByteArrayView bytes)
{
    // 255 per byte cannot pass the range below this length.
    if (bytes.size() <= kMax / 255) {
        qint32 sum = 0;
        for (const char c : bytes)
            sum += uchar(c);
        return sum;
    }
    qint64 sum = 0;
    for (const char c : bytes) {
        sum += uchar(c);
        if (sum > kMax)
            throw platform::RunTimeError(platform::RunTimeError::Overflow);
    }
    return qint32(sum);
}

qint32 SomaCaracteres(QStringView text)
{
    // The codes are the bytes the file holds ('?' for what the code page
    // cannot hold).
    return somaBytes(platform::cp1252::encode(text.toString()));
}

QString RetiraQuebraLinha(const QString& text)
{
    QString out = text;
    out.remove(QLatin1Char('\r'));
    out.remove(QLatin1Char('\n'));
    return out;
}

bool isWrittenType(platform::ColumnType type)
{
    return platform::isNumericType(type) || type == platform::ColumnType::Date
        || type == platform::ColumnType::Text;
}

QString valueText(platform::ColumnType type, const QVariant& value)
{
    const bool null = !value.isValid() || value.isNull();
    if (platform::isNumericType(type))
        return null ? QStringLiteral("0") : numberText(value);
    if (type == platform::ColumnType::Date)
        return null ? QStringLiteral("Null") : dateText(value);
    // Blanks go first and the line breaks after, so a blank before a line
    // break at the end stays.
    return null ? QString() : RetiraQuebraLinha(trimBlanks(value.toString()));
}

void appendValueBytes(QByteArray& line, platform::ColumnType type, const RawField& field)
{
    if (!appendPlainField(line, type, field))
        line += platform::cp1252::encode(valueText(type, variantOf(field)));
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
