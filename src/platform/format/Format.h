#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

/// Number and date texts with the Brazilian settings the program runs under:
/// "." groups the thousands and "," separates the decimals; dates are
/// day/month/year. Patterns use the usual format-picture syntax ("#,##0.00":
/// "0" and "#" are digit places, "," asks for thousands grouping, "." marks
/// the decimal place, "%" scales by a hundred, "\x" and "..." are literal
/// text, ";" separates the positive, negative and zero sections).
namespace platform::fmt {

/// The value written with a pattern; digits are rounded half away from zero
/// on the value's decimal form (2,5 gives "3"; 0,125 with "0.00" gives
/// "0,13"). An empty pattern gives the general number text.
QString formatNumber(double value, const QString& pattern);

/// A text formatted with a pattern: a text that reads as a number is
/// formatted as that number, a text that reads as a date under a date
/// pattern ("dd/mm/yyyy") as that date; any other text comes back unchanged.
QString formatText(const QString& text, const QString& pattern);

/// A stored value formatted with a pattern: numbers as formatNumber, dates
/// with a date pattern, texts as formatText; Null gives an empty text.
QString formatValue(const QVariant& value, const QString& pattern);

/// Whether a text reads as a Brazilian number ("1.234,5", "-12", ",5",
/// "12,"; blanks around it are ignored).
bool isNumeric(const QString& text);
/// The number a Brazilian number text reads as; no value when it is none.
std::optional<double> parseNumber(const QString& text);

/// A number as it is written: its sign, the digits before the comma (the
/// thousands points left out) and the digits after it, each as written
/// ("0012" keeps its zeros).
struct WrittenNumber {
    bool negative = false;
    QString whole;
    QString fraction;
};
/// A text read whole as one number written the Brazilian way and nothing
/// else: an optional sign, the whole digits either bare ("1204") or
/// grouped by thousands points ("1.204.300": a first group of one to three
/// digits not beginning with a zero, then groups of three), then a comma
/// and the decimals if it has any ("1.204,5", ",5"); blanks around it. No
/// value for any other text: a point that is no thousands point ("1204.5",
/// "1.20", "0.500"), a comma with no digit after it, two commas, letters.
std::optional<WrittenNumber> readWrittenNumber(const QString& text);

/// The number a text begins with, the point being the only decimal
/// separator: leading blanks are skipped and reading stops at the first
/// character that cannot continue the number, a comma included; a text that
/// does not begin with a number reads 0 ("1.234,56" reads 1.234, "0,50" and
/// "," read 0).
double leadingNumber(const QString& text);

/// "dd/mm/yyyy"; an invalid date gives an empty text.
QString formatDate(const QDate& date);
/// A date written with a date pattern of d, dd, m, mm, yy and yyyy and
/// literal characters.
QString formatDate(const QDate& date, const QString& pattern);
/// A day/month/year text read leniently: one or two digits for the day and
/// the month, two or four for the year ("/", "-" or "." between them); a
/// two-digit year below 30 is in the 2000s, otherwise in the 1900s. A text
/// that begins with a four-digit year reads as year, month, day. Texts that
/// are not a calendar date (31/02/2005) give no value.
std::optional<QDate> parseDate(const QString& text);
/// A date as parseDate reads it, optionally followed by a blank and a time
/// of day "hh:mm" or "hh:mm:ss"; without a time the value is at midnight.
std::optional<QDateTime> parseDateTime(const QString& text);

/// General number text of the submission file: decimal comma, no thousands
/// separator, no trailing zeros, "-" for negatives, "0" for zero. Doubles
/// are read to at most 15 significant digits, so a stored 0.1 + 0.2 is
/// written "0,3".
QString submissionNumber(double value);
QString submissionNumber(qlonglong value);
/// Date and time of the submission file: "dd/mm/yyyy", followed by a blank
/// and "hh:mm:ss" when the value has a time of day.
QString submissionDateTime(const QDateTime& value);

/// Octal digits of a whole number. A negative value in the 32-bit range is
/// written as its 32-bit two's complement, as a 32-bit whole number holds
/// it (-1 gives "37777777777").
QString octal(qint64 value);

}  // namespace platform::fmt
