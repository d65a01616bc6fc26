/*
 * Turns numbers and dates into Brazilian-style texts and reads such texts back. A double is first
 * reduced by decimalOf to a Decimal of 15 significant digits held as digit strings, and all
 * rounding, percent scaling and padding then work on those strings rather than on the double. A
 * pattern goes through splitSections and tokenize; formatNumber picks the positive, negative or
 * zero section by how the first section rounds the value, and applySection lays the digits into
 * that section's places. Reading goes through readNumber, which isNumeric, parseNumber and
 * readWrittenNumber share with only its strictness differing, and parseDateTime builds on
 * parseDate. No function keeps state between calls.
 */
#include "platform/format/Format.h"

#include <QList>
#include <QVariant>
#include <QStringList>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace platform::fmt {

namespace {

/// A non-negative decimal value as its digits: whole part without leading
/// zeros (empty for zero) and fraction without trailing zeros.
struct Decimal {
    // The sign is kept apart from the digits; normalise clears it on zero, so zero is never
    // negative.
    bool negative = false;
    QString whole;
    QString fraction;

    bool isZero() const { return whole.isEmpty() && fraction.isEmpty(); }
};

// Strips leading whole zeros and trailing fraction zeros so equal values have equal digits; isZero
// and the length checks in rounded rely on this form.
void normalise(Decimal& d)
{
    while (!d.whole.isEmpty() && d.whole.front() == QLatin1Char('0'))
        d.whole.remove(0, 1);
    while (!d.fraction.isEmpty() && d.fraction.back() == QLatin1Char('0'))
        d.fraction.chop(1);
    if (d.isZero())
        d.negative = false;
}

/// The value to 15 significant digits, all a double holds for sure: 0.1 + 0.2
/// reads 0.3, not 0.30000000000000004.
Decimal decimalOf(double value)
{
    Decimal d;
    if (!std::isfinite(value) || value == 0.0)
        return d;
    d.negative = value < 0;
    char buf[64];
    // Precision 14 after the first digit gives 15 significant digits: 1234.5 is written
    // 1.23450000000000e+03.
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                                   std::chars_format::scientific, 14);
    const QString sci = QString::fromLatin1(buf, int(res.ptr - buf));  // d.ddddddddddddddde±xx
    const int e = sci.indexOf(QLatin1Char('e'));
    // digits is the 15 digits without the point, and pointAt is the exponent plus one: 4 for
    // 1234.5, so the whole part is 1234 and, once normalised, the fraction is 5.
    const QString digits = sci.left(1) + sci.mid(2, e - 2);
    const int pointAt = sci.mid(e + 1).toInt() + 1;  // digits before the point
    // A zero or negative pointAt puts zeros before the digits: 0.05 has exponent -2 and pointAt
    // -1, giving fraction 05.
    if (pointAt <= 0) {
        d.fraction = QString(-pointAt, QLatin1Char('0')) + digits;
    } else if (pointAt >= digits.size()) {
        d.whole = digits + QString(pointAt - digits.size(), QLatin1Char('0'));
    } else {
        d.whole = digits.left(pointAt);
        d.fraction = digits.mid(pointAt);
    }
    normalise(d);
    return d;
}

/// Rounds half away from zero to a number of decimals.
Decimal rounded(Decimal d, int decimals)
{
    // Already within the decimals asked for: nothing to round.
    if (d.fraction.size() <= decimals)
        return d;
    // Only the first dropped digit decides; since the sign is kept apart, this rounds half away
    // from zero.
    const bool up = d.fraction.at(decimals) >= QLatin1Char('5');
    QString digits = d.whole + d.fraction.left(decimals);
    if (up) {
        // Carry: 9.96 to one decimal takes digits 99, which become 00 and then 100, giving whole
        // 10 and fraction 0, normalised to whole 10.
        int i = digits.size() - 1;
        while (i >= 0 && digits.at(i) == QLatin1Char('9')) {
            digits[i] = QLatin1Char('0');
            --i;
        }
        if (i < 0)
            digits.prepend(QLatin1Char('1'));
        else
            digits[i] = QChar(digits.at(i).unicode() + 1);
    }
    // An empty whole part still splits correctly: 0.125 to two decimals gives digits 13, an empty
    // whole and fraction 13.
    d.whole = digits.left(digits.size() - decimals);
    d.fraction = digits.right(decimals);
    normalise(d);
    return d;
}

QString generalText(const Decimal& d)
{
    QString text = d.negative ? QStringLiteral("-") : QString();
    // An empty whole part, for zero and values below one, is written 0.
    text += d.whole.isEmpty() ? QStringLiteral("0") : d.whole;
    if (!d.fraction.isEmpty())
        text += QLatin1Char(',') + d.fraction;
    return text;
}

QString groupThousands(const QString& digits)
{
    QString out;
    for (int i = 0; i < digits.size(); ++i) {
        // A point goes before each digit that leaves a multiple of three digits after it: 1234567
        // gives 1.234.567.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += QLatin1Char('.');
        out += digits.at(i);
    }
    return out;
}

enum class Tok { Zero, Hash, Point, Comma, Percent, Literal };

struct Token {
    Tok kind;
    QString text;  // literal text
};

// Splits at semicolons that are neither quoted nor escaped; quotes and backslash pairs stay in the
// section text for tokenize to read. A pattern without a semicolon gives one section, so the list
// is never empty.
QStringList splitSections(const QString& pattern)
{
    QStringList sections;
    QString current;
    bool quoted = false;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        // The escape is kept as two characters so that an escaped semicolon or quote neither ends
        // a section nor toggles quoting.
        if (!quoted && c == QLatin1Char('\\') && i + 1 < pattern.size()) {
            current += c;
            current += pattern.at(++i);
            continue;
        }
        if (!quoted && c == QLatin1Char(';')) {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

// Only the first point marks the decimal place and later ones are literal. A backslash at the very
// end is dropped, and an unclosed quote runs to the end of the section.
QList<Token> tokenize(const QString& section)
{
    QList<Token> tokens;
    bool seenPoint = false;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        switch (c.unicode()) {
        case '0': tokens.append({Tok::Zero, {}}); break;
        case '#': tokens.append({Tok::Hash, {}}); break;
        case ',': tokens.append({Tok::Comma, {}}); break;
        // The percent carries its text so that the output loops can write it the same way as a
        // literal.
        case '%': tokens.append({Tok::Percent, QStringLiteral("%")}); break;
        case '.':
            tokens.append(seenPoint ? Token{Tok::Literal, QStringLiteral(".")} : Token{Tok::Point, {}});
            seenPoint = true;
            break;
        case '\\':
            if (i + 1 < section.size())
                tokens.append({Tok::Literal, QString(section.at(++i))});
            break;
        case '"': {
            const int end = section.indexOf(QLatin1Char('"'), i + 1);
            const int stop = end < 0 ? section.size() : end;
            tokens.append({Tok::Literal, section.mid(i + 1, stop - i - 1)});
            i = stop;
            break;
        }
        default: tokens.append({Tok::Literal, QString(c)}); break;
        }
    }
    return tokens;
}

bool isDigitPlace(const Token& t) { return t.kind == Tok::Zero || t.kind == Tok::Hash; }

/// One section applied to the absolute value.
QString applySection(const QList<Token>& tokens, Decimal value)
{
    // pointAt stays at the token count when there is no decimal place, so every later loop treats
    // all tokens as whole-part tokens.
    int pointAt = tokens.size();
    for (int i = 0; i < tokens.size(); ++i) {
        if (tokens.at(i).kind == Tok::Point) {
            pointAt = i;
            break;
        }
    }
    int decimals = 0;
    bool percent = false;
    for (int i = 0; i < tokens.size(); ++i) {
        if (i > pointAt && isDigitPlace(tokens.at(i)))
            ++decimals;
        if (tokens.at(i).kind == Tok::Percent)
            percent = true;
    }
    // A percent anywhere in the section scales the value: 0.125 (empty whole, fraction 125)
    // becomes whole 12 and fraction 5.
    if (percent) {
        // Scale by a hundred on the digits themselves.
        QString frac = value.fraction + QStringLiteral("00");
        value.whole += frac.left(2);
        value.fraction = frac.mid(2);
        normalise(value);
    }
    // Rounding comes after scaling, so 0.12345 with 0.00% rounds 12.345 to 12.35.
    value = rounded(value, decimals);

    // Whole part: digit places, the first '0' place fixes the minimum width.
    QList<int> places;
    int firstZero = -1;
    for (int i = 0; i < pointAt; ++i) {
        if (isDigitPlace(tokens.at(i))) {
            if (firstZero < 0 && tokens.at(i).kind == Tok::Zero)
                firstZero = places.size();
            places.append(i);
        }
    }
    bool grouping = false;
    // Grouping needs a comma between the first and the last whole digit place; a comma outside
    // them only makes a token, and commas themselves never write anything.
    for (int i = 0; i < pointAt && !places.isEmpty(); ++i) {
        if (tokens.at(i).kind == Tok::Comma && i > places.first() && i < places.last())
            grouping = true;
    }
    QString whole = value.whole;
    // The minimum width counts the places from the first 0 place to the end: #,##0 has four places
    // with the 0 last, so the width is 1 and zero is written 0.
    const int minWidth = firstZero < 0 ? 0 : int(places.size()) - firstZero;
    if (whole.size() < minWidth)
        whole = QString(minWidth - whole.size(), QLatin1Char('0')) + whole;

    QString out;
    // When grouped, all whole digits are written at the first place; the other digit places write
    // nothing, while literals still appear where they stand.
    if (grouping) {
        for (int i = 0; i < pointAt; ++i) {
            if (i == places.first())
                out += groupThousands(whole);
            else if (tokens.at(i).kind == Tok::Literal || tokens.at(i).kind == Tok::Percent)
                out += tokens.at(i).text;
        }
    } else {
        // Digits fill the places from the right; the first place takes the rest.
        QList<QString> placed(places.size());
        int left = whole.size();
        // With 00-00 and whole 12345, the places take 5, 4 and 3 from the right and the first
        // place takes 12, giving 123-45; a # place with no digit left stays empty.
        for (int p = int(places.size()) - 1; p >= 0; --p) {
            if (p == 0) {
                placed[p] = whole.left(left);
            } else if (left > 0) {
                placed[p] = whole.mid(left - 1, 1);
                --left;
            }
        }
        int p = 0;
        for (int i = 0; i < pointAt; ++i) {
            const Token& t = tokens.at(i);
            if (isDigitPlace(t))
                out += placed.at(p++);
            else if (t.kind == Tok::Literal || t.kind == Tok::Percent)
                out += t.text;
        }
        if (places.isEmpty())
            out += whole;  // no digit place at all: the number still shows
    }

    if (pointAt < tokens.size()) {
        // After rounding, the fraction has at most decimals digits, so padding gives exactly one
        // digit per fraction place.
        QString frac = value.fraction.leftJustified(decimals, QLatin1Char('0'));
        // Trailing '#' places drop their zeros.
        QList<int> fracPlaces;
        for (int i = pointAt + 1; i < tokens.size(); ++i) {
            if (isDigitPlace(tokens.at(i)))
                fracPlaces.append(i);
        }
        int shown = fracPlaces.size();
        // Only a trailing run of # places holding zeros is hidden: 0.0# with 1.5 gives 1,5, while
        // 0.#0 with 1.5 gives 1,50.
        while (shown > 0 && tokens.at(fracPlaces.at(shown - 1)).kind == Tok::Hash
               && frac.at(shown - 1) == QLatin1Char('0'))
            --shown;
        // The comma is written whenever the section has a decimal place, even when no decimal
        // digit shows: 0.# with 3 gives 3,.
        out += QLatin1Char(',');
        int k = 0;
        for (int i = pointAt + 1; i < tokens.size(); ++i) {
            const Token& t = tokens.at(i);
            if (isDigitPlace(t)) {
                if (k < shown)
                    out += frac.at(k);
                ++k;
            } else if (t.kind == Tok::Literal || t.kind == Tok::Percent) {
                out += t.text;
            }
        }
    }
    return out;
}

// Counts the digit places after the first point, the same count applySection rounds to, so that
// formatNumber can test for zero before it chooses a section.
int decimalsOf(const QList<Token>& tokens)
{
    int decimals = 0;
    bool afterPoint = false;
    for (const Token& t : tokens) {
        if (t.kind == Tok::Point)
            afterPoint = true;
        else if (afterPoint && isDigitPlace(t))
            ++decimals;
    }
    return decimals;
}

// A pattern holding any 0 or # is numeric; otherwise it is a date pattern only if it has a d, m or
// y in either case.
bool isDatePattern(const QString& pattern)
{
    bool dateLetter = false;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('0') || c == QLatin1Char('#'))
            return false;
        const QChar l = c.toLower();
        if (l == QLatin1Char('d') || l == QLatin1Char('m') || l == QLatin1Char('y'))
            dateLetter = true;
    }
    return dateLetter;
}

/// Whether the whole digits of a number, with the places of the points read
/// among them, are grouped as thousands points group them: a first group of
/// one to three digits that does not begin with a zero, then groups of
/// three. Digits with no point at all pass.
bool groupedByThousands(const QString& whole, const QList<qsizetype>& points)
{
    if (points.isEmpty())
        return true;
    // points holds how many whole digits come before each point (1.204.300 gives whole 1204300 and
    // points 1 and 4), and each gap to the next point, or to the end, must be 3.
    const qsizetype first = points.constFirst();
    if (first < 1 || first > 3 || whole.front() == QLatin1Char('0'))
        return false;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const qsizetype next = i + 1 < points.size() ? points.at(i + 1) : whole.size();
        if (next - points.at(i) != 3)
            return false;
    }
    return true;
}

std::optional<WrittenNumber> readNumber(const QString& text, bool strictPoints)
{
    const QString t = text.trimmed();
    int i = 0;
    WrittenNumber n;
    // A sign may be followed by blanks before the digits: "- 12" reads as -12.
    if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+'))) {
        n.negative = t.at(i) == QLatin1Char('-');
        ++i;
        while (i < t.size() && t.at(i) == QLatin1Char(' '))
            ++i;
    }
    // Whole part: digits, thousands points only after a digit.
    QList<qsizetype> points;
    // A point counts only after a digit; a leading point stops this loop and then fails the end
    // check. Without strict points any points pass, so 1.20 reads as 120.
    while (i < t.size()) {
        const QChar c = t.at(i);
        // Only ASCII digits count; any other digit ends the number.
        if (c.isDigit() && c.unicode() < 128)
            n.whole += c;
        else if (c == QLatin1Char('.') && !n.whole.isEmpty())
            points.append(n.whole.size());
        else
            break;
        ++i;
    }
    if (strictPoints && !groupedByThousands(n.whole, points))
        return std::nullopt;
    if (i < t.size() && t.at(i) == QLatin1Char(',')) {
        ++i;
        while (i < t.size() && t.at(i).isDigit() && t.at(i).unicode() < 128)
            n.fraction += t.at(i++);
        if (strictPoints && n.fraction.isEmpty())
            return std::nullopt;
    }
    // Anything left after the number, or no digit at all (a lone sign or comma), gives no value.
    if (i != t.size() || (n.whole.isEmpty() && n.fraction.isEmpty()))
        return std::nullopt;
    return n;
}

}  // namespace

QString formatNumber(double value, const QString& pattern)
{
    if (pattern.isEmpty())
        return submissionNumber(value);
    const QStringList sections = splitSections(pattern);
    Decimal d = decimalOf(value);
    const bool negative = d.negative;
    // The sections format the absolute value; the sign comes from the choice of section or from a
    // leading minus.
    d.negative = false;

    const QList<Token> first = tokenize(sections.at(0));
    QList<Token> chosen = first;
    bool minus = false;
    // The value as the first section rounds it decides zero and sign.
    const bool roundsToZero = rounded(d, decimalsOf(first)).isZero();
    // The zero section is taken only when it exists and is not empty: -0.004 with
    // 0.00;(0.00);"zero" rounds to zero and takes the third section.
    if (sections.size() >= 3 && roundsToZero && !sections.at(2).isEmpty()) {
        chosen = tokenize(sections.at(2));
    } else if (negative && !roundsToZero) {
        if (sections.size() >= 2 && !sections.at(1).isEmpty())
            chosen = tokenize(sections.at(1));
        else
            minus = true;
    }
    const QString body = applySection(chosen, d);
    return minus ? QLatin1Char('-') + body : body;
}

QString formatText(const QString& text, const QString& pattern)
{
    // Reading as a number comes first; a date is tried only under a date pattern, and a date-time
    // text is then formatted by its date alone.
    if (const auto number = parseNumber(text))
        return formatNumber(*number, pattern);
    if (isDatePattern(pattern)) {
        if (const auto value = parseDateTime(text))
            return formatDate(value->date(), pattern);
    }
    return text;
}

QString formatValue(const QVariant& value, const QString& pattern)
{
    if (value.isNull())
        return {};
    // A QDateTime is formatted by its date alone; any other type goes through its text and
    // formatText.
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return formatNumber(value.toDouble(), pattern);
    case QMetaType::QDate:
        return formatDate(value.toDate(), pattern);
    case QMetaType::QDateTime:
        return formatDate(value.toDateTime().date(), pattern);
    default:
        return formatText(value.toString(), pattern);
    }
}

bool isNumeric(const QString& text)
{
    return readNumber(text, false).has_value();
}

std::optional<WrittenNumber> readWrittenNumber(const QString& text)
{
    return readNumber(text, true);
}

std::optional<double> parseNumber(const QString& text)
{
    const auto n = readNumber(text, false);
    if (!n)
        return std::nullopt;
    // Builds a point-decimal text for strtod: an empty whole becomes 0 and a final 0 keeps the
    // fraction non-empty, so ,5 becomes 0.50 and 12, becomes 12.0.
    const QByteArray c = ((n->whole.isEmpty() ? QStringLiteral("0") : n->whole)
                          + QLatin1Char('.') + n->fraction + QLatin1Char('0'))
                             .toLatin1();
    const double v = std::strtod(c.constData(), nullptr);
    return n->negative ? -v : v;
}

double leadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    int i = 0;
    QString digits;
    if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+')))
        digits += t.at(i++);
    bool point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
        else if (c == QLatin1Char('.') && !point)
            point = true, digits += c;
        else
            break;
    }
    bool ok = false;
    const double value = digits.toDouble(&ok);
    return ok ? value : 0.0;
}

QString formatDate(const QDate& date)
{
    return formatDate(date, QStringLiteral("dd/mm/yyyy"));
}

QString formatDate(const QDate& date, const QString& pattern)
{
    if (!date.isValid())
        return {};
    QString out;
    for (int i = 0; i < pattern.size();) {
        // Letters are compared without case and read in runs, so MM and mm both give the month; a
        // run with no meaning, such as ddd or yyy, is copied as it stands.
        const QChar c = pattern.at(i).toLower();
        int run = 1;
        while (i + run < pattern.size() && pattern.at(i + run).toLower() == c)
            ++run;
        if (c == QLatin1Char('d') && run <= 2) {
            out += QString::number(date.day()).rightJustified(run, QLatin1Char('0'));
        } else if (c == QLatin1Char('m') && run <= 2) {
            out += QString::number(date.month()).rightJustified(run, QLatin1Char('0'));
        } else if (c == QLatin1Char('y') && run == 2) {
            // yy writes the last two digits of the year: 2005 gives 05.
            out += QString::number(date.year() % 100).rightJustified(2, QLatin1Char('0'));
        } else if (c == QLatin1Char('y') && run == 4) {
            out += QString::number(date.year()).rightJustified(4, QLatin1Char('0'));
        } else {
            out += pattern.mid(i, run);
        }
        i += run;
    }
    return out;
}

std::optional<QDate> parseDate(const QString& text)
{
    const QString t = text.trimmed();
    QChar sep;
    for (const QChar c : t) {
        // The first /, - or . found is the only separator; a text that mixes them splits into the
        // wrong number of parts or leaves non-digits in a part, and fails.
        if (c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.')) {
            sep = c;
            break;
        }
    }
    if (sep.isNull())
        return std::nullopt;
    const QStringList parts = t.split(sep);
    if (parts.size() != 3)
        return std::nullopt;
    for (const QString& p : parts) {
        if (p.isEmpty() || p.size() > 4)
            return std::nullopt;
        for (const QChar c : p) {
            if (!c.isDigit() || c.unicode() >= 128)
                return std::nullopt;
        }
    }
    // Day, month, year; a four-digit first part is a year, month, day date.
    const bool yearFirst = parts.at(0).size() == 4;
    const QString& dayText = yearFirst ? parts.at(2) : parts.at(0);
    const QString& monthText = parts.at(1);
    const QString& yearText = yearFirst ? parts.at(0) : parts.at(2);
    // A three-digit year is rejected in either order.
    if (dayText.size() > 2 || monthText.size() > 2 || yearText.size() == 3)
        return std::nullopt;
    int year = yearText.toInt();
    // Years of one or two digits are windowed: 29 gives 2029, 30 gives 1930, 5 gives 2005.
    if (yearText.size() <= 2)
        year += year < 30 ? 2000 : 1900;
    else if (year < 100)
        return std::nullopt;  // the program's dates begin in the year 100
    const QDate date(year, monthText.toInt(), dayText.toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QDateTime> parseDateTime(const QString& text)
{
    const QString t = text.trimmed();
    // The date ends at the first blank; further blanks before the time are trimmed.
    const int blank = t.indexOf(QLatin1Char(' '));
    const auto date = parseDate(blank < 0 ? t : t.left(blank));
    if (!date)
        return std::nullopt;
    if (blank < 0)
        return QDateTime(*date, QTime(0, 0));
    const QStringList parts = t.mid(blank + 1).trimmed().split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    int values[3] = {0, 0, 0};
    for (int i = 0; i < parts.size(); ++i) {
        bool ok = false;
        values[i] = parts.at(i).toInt(&ok);
        // Each time part must be one or two characters that toInt reads; QTime then rejects values
        // out of range, such as 24:00.
        if (!ok || parts.at(i).isEmpty() || parts.at(i).size() > 2)
            return std::nullopt;
    }
    const QTime time(values[0], values[1], values[2]);
    if (!time.isValid())
        return std::nullopt;
    return QDateTime(*date, time);
}

QString submissionNumber(double value)
{
    return generalText(decimalOf(value));
}

QString submissionNumber(qlonglong value)
{
    return QString::number(value);
}

QString submissionDateTime(const QDateTime& value)
{
    QString text = formatDate(value.date());
    // A value exactly at midnight is written with the date alone, the same as a value with no
    // time.
    if (value.time().isValid() && value.time() != QTime(0, 0))
        text += QLatin1Char(' ') + value.time().toString(QStringLiteral("HH:mm:ss"));
    return text;
}

QString octal(qint64 value)
{
    if (value >= 0)
        return QString::number(value, 8);
    // Negative values down to INT32_MIN are written in 32 bits (INT32_MIN gives 20000000000);
    // lower values are written as their 64-bit two's complement.
    if (value >= INT32_MIN)
        return QString::number(quint32(qint32(value)), 8);
    return QString::number(quint64(value), 8);
}

}  // namespace platform::fmt
