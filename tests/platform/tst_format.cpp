/*
 * Data-driven Qt tests pin down the platform formatting and parsing functions: pattern-based
 * number and text output with period grouping and comma decimals, strict and lenient number
 * parsing, day-first date parsing, submission strings, octal output and the fixed-point Money
 * type. Each `_data` slot fills a table of named, typed columns and its paired slot fetches them
 * by the same names and types and compares one call per row. The Money rows show one currency unit
 * held as 10000 integer units, as 1.234,56 becoming 12345600.
 */
#include "platform/format/Format.h"
#include "platform/format/Money.h"

#include <QTest>

#include <optional>

namespace fmt = platform::fmt;

// QTest columns need a registered metatype; this lets parseNumber_data use an optional column,
// where an empty optional marks text that must not parse.
Q_DECLARE_METATYPE(std::optional<double>)

class TestFormat : public QObject {
    Q_OBJECT

private slots:
    void formatNumber_data();
    void formatNumber();
    void formatText_data();
    void formatText();
    void formatValue();
    void parseNumber_data();
    void parseNumber();
    void parseDate_data();
    void parseDate();
    void parseDateTime_data();
    void parseDateTime();
    void formatDate();
    void submissionNumber_data();
    void submissionNumber();
    void submissionWholeNumbersAndDates();
    void octal_data();
    void octal();
    void leadingNumber_data();
    void leadingNumber();
    void moneyFromTextAndScreen_data();
    void moneyFromTextAndScreen();
    void moneyRoundsHalvesToEven_data();
    void moneyRoundsHalvesToEven();
    void moneySumsAreExact();
};

// Patterns use '.' as the decimal placeholder and ',' for grouping, while the output uses comma
// decimals and period groups, as 1234.5 with #,##0.00 giving 1.234,50.
void TestFormat::formatNumber_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    const QString money = QStringLiteral("#,##0.00");
    const QString count = QStringLiteral("#,##0");
    QTest::newRow("money grouped") << 1234.5 << money << QStringLiteral("1.234,50");
    QTest::newRow("money millions") << 12345678901.23 << money << QStringLiteral("12.345.678.901,23");
    QTest::newRow("money zero") << 0.0 << money << QStringLiteral("0,00");
    QTest::newRow("money below one") << 0.5 << money << QStringLiteral("0,50");
    QTest::newRow("money negative") << -1234.567 << money << QStringLiteral("-1.234,57");
    // A negative value that rounds to zero prints without a minus sign.
    QTest::newRow("negative rounds to zero") << -0.001 << money << QStringLiteral("0,00");
    // Halves round away from zero; 0.125 is exact in binary, so 0,13 shows the tie going up.
    QTest::newRow("half rounds away") << 0.125 << QStringLiteral("0.00") << QStringLiteral("0,13");
    // As a double 2.675 sits just below the tie, so the expected 2,68 means rounding works on the
    // decimal value, not the stored binary one.
    QTest::newRow("decimal half not binary") << 2.675 << QStringLiteral("0.00") << QStringLiteral("2,68");
    QTest::newRow("negative half away") << -2.5 << QStringLiteral("0") << QStringLiteral("-3");
    QTest::newRow("whole half away") << 2.5 << count << QStringLiteral("3");
    // A carry can run through every digit: 999.995 becomes 1000,00 and then gains a group
    // separator.
    QTest::newRow("carry into thousands") << 999.995 << money << QStringLiteral("1.000,00");
    QTest::newRow("count zero") << 0.0 << count << QStringLiteral("0");
    QTest::newRow("count grouped") << 1234567.0 << count << QStringLiteral("1.234.567");
    QTest::newRow("count small") << 123.0 << count << QStringLiteral("123");
    QTest::newRow("plain two decimals") << 1234.5 << QStringLiteral("0.00") << QStringLiteral("1234,50");
    QTest::newRow("plain whole") << 1234.4 << QStringLiteral("0") << QStringLiteral("1234");
    QTest::newRow("one decimal") << 1.25 << QStringLiteral("#,##0.0") << QStringLiteral("1,3");
    QTest::newRow("three decimals") << 1234.5 << QStringLiteral("0.000") << QStringLiteral("1234,500");
    QTest::newRow("hash decimals drop zeros") << 5.1 << QStringLiteral("0.##") << QStringLiteral("5,1");
    QTest::newRow("percent width") << 55.5 << QStringLiteral("##0.00") << QStringLiteral("55,50");
    QTest::newRow("wide money") << 1234567.891 << QStringLiteral("##,###,###,##0.00")
                                << QStringLiteral("1.234.567,89");
    // All-zero patterns with literal characters act as masks: 105 is padded to the four places as
    // 0105 and shown as 01/05.
    QTest::newRow("holiday day") << 105.0 << QStringLiteral("00/00") << QStringLiteral("01/05");
    QTest::newRow("postcode") << 1310100.0 << QStringLiteral("00000-000") << QStringLiteral("01310-100");
    // Backslashes make '.' and '/' literal; the pattern has 14 zero places, so the 13-digit value
    // gains one leading zero before the mask is filled.
    QTest::newRow("cnpj") << 1234567000189.0 << QStringLiteral("00\\.000\\.000\\/0000-00")
                          << QStringLiteral("01.234.567/0001-89");
    // Digits beyond the pattern's places are kept, not cut; the zeros only set a minimum.
    QTest::newRow("more digits than places") << 12345.0 << QStringLiteral("000") << QStringLiteral("12345");
    QTest::newRow("leading zeros") << 7.0 << QStringLiteral("0000") << QStringLiteral("0007");
    // '#' adds no digit where the value has none, so #000 pads 7 only to three digits.
    QTest::newRow("hash then zeros") << 7.0 << QStringLiteral("#000") << QStringLiteral("007");
    QTest::newRow("quoted literal") << 3.0 << QStringLiteral("0\" itens\"") << QStringLiteral("3 itens");
    // '%' scales by 100 before rounding: 0.256 becomes 25,6.
    QTest::newRow("percent sign scales") << 0.256 << QStringLiteral("0.0%") << QStringLiteral("25,6%");
    // Sections split by ';' pick the pattern for positive, negative and zero values; the negative
    // section brings its own marks and no minus, so -5 shows as (5).
    QTest::newRow("negative section") << -5.0 << QStringLiteral("0;(0)") << QStringLiteral("(5)");
    QTest::newRow("zero section") << 0.0 << QStringLiteral("0;(0);\"zero\"") << QStringLiteral("zero");
    // An empty pattern gives a general form that keeps only the decimals the value needs, still
    // with a comma.
    QTest::newRow("empty pattern is general") << 1234.5 << QString() << QStringLiteral("1234,5");
}

void TestFormat::formatNumber()
{
    QFETCH(double, value);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(fmt::formatNumber(value, pattern), expected);
}

// Text that reads as a number, or as a date for a date pattern, is reformatted; anything else, the
// empty string included, comes back as it was.
void TestFormat::formatText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    QTest::newRow("number text") << QStringLiteral("1234,5") << QStringLiteral("#,##0.00")
                                 << QStringLiteral("1.234,50");
    QTest::newRow("grouped text") << QStringLiteral("1.234.567") << QStringLiteral("#,##0")
                                  << QStringLiteral("1.234.567");
    // A lone comma is no number and stays, while ',00' reads as zero and is formatted.
    QTest::newRow("lone comma stays") << QStringLiteral(",") << QStringLiteral("#,##0.00")
                                      << QStringLiteral(",");
    QTest::newRow("comma and decimals") << QStringLiteral(",00") << QStringLiteral("#,##0.00")
                                        << QStringLiteral("0,00");
    QTest::newRow("empty stays") << QString() << QStringLiteral("#,##0") << QString();
    QTest::newRow("words stay") << QStringLiteral("ABC") << QStringLiteral("#,##0") << QStringLiteral("ABC");
    // The hyphen makes this text non-numeric, so the mask is not applied even though the text
    // already matches it.
    QTest::newRow("postcode with hyphen stays") << QStringLiteral("01310-100")
                                                << QStringLiteral("00000-000")
                                                << QStringLiteral("01310-100");
    // Digits stored without the slash are masked as a number: 2512 becomes 25/12.
    QTest::newRow("stored holiday") << QStringLiteral("2512") << QStringLiteral("00/00")
                                    << QStringLiteral("25/12");
    QTest::newRow("date text") << QStringLiteral("1/2/2005") << QStringLiteral("dd/mm/yyyy")
                               << QStringLiteral("01/02/2005");
    // A day that the month does not have leaves the text unchanged rather than rolling over into
    // March.
    QTest::newRow("invalid date text stays") << QStringLiteral("31/02/2005")
                                             << QStringLiteral("dd/mm/yyyy")
                                             << QStringLiteral("31/02/2005");
}

void TestFormat::formatText()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(fmt::formatText(text, pattern), expected);
}

// A null variant gives an empty string, integers and doubles take the number pattern, a QDate or
// date-like string takes the date pattern, and other strings pass through.
void TestFormat::formatValue()
{
    const QString count = QStringLiteral("#,##0");
    QCOMPARE(fmt::formatValue(QVariant(), count), QString());
    QCOMPARE(fmt::formatValue(QVariant(qlonglong(1234567)), count), QStringLiteral("1.234.567"));
    QCOMPARE(fmt::formatValue(QVariant(1234.5), QStringLiteral("#,##0.00")), QStringLiteral("1.234,50"));
    // A date string with a midnight time is read and reformatted to the date pattern, dropping the
    // time.
    QCOMPARE(fmt::formatValue(QVariant(QStringLiteral("01/02/2005 00:00:00")),
                              QStringLiteral("dd/mm/yyyy")),
             QStringLiteral("01/02/2005"));
    QCOMPARE(fmt::formatValue(QVariant(QDate(2005, 2, 1)), QStringLiteral("dd/mm/yyyy")),
             QStringLiteral("01/02/2005"));
    QCOMPARE(fmt::formatValue(QVariant(QStringLiteral("RUA A")), count), QStringLiteral("RUA A"));
}

// Strict parsing: blanks around are trimmed and one sign may lead, '.' may group digits before a
// single decimal comma but may not lead or follow it, and anything else gives no value.
void TestFormat::parseNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<double>>("expected");
    QTest::newRow("grouped with decimals") << QStringLiteral("1.234,5") << std::optional(1234.5);
    QTest::newRow("negative") << QStringLiteral("-12") << std::optional(-12.0);
    QTest::newRow("leading comma") << QStringLiteral(",5") << std::optional(0.5);
    // A comma with no digits on one side still parses, as ',5' and '12,' show, but a lone comma
    // does not.
    QTest::newRow("trailing comma") << QStringLiteral("12,") << std::optional(12.0);
    QTest::newRow("blanks around") << QStringLiteral("  7 ") << std::optional(7.0);
    QTest::newRow("plus sign") << QStringLiteral("+3,25") << std::optional(3.25);
    QTest::newRow("exact decimal") << QStringLiteral("0,1") << std::optional(0.1);
    QTest::newRow("empty") << QString() << std::optional<double>();
    QTest::newRow("lone comma") << QStringLiteral(",") << std::optional<double>();
    QTest::newRow("lone sign") << QStringLiteral("-") << std::optional<double>();
    QTest::newRow("two commas") << QStringLiteral("1,2,3") << std::optional<double>();
    QTest::newRow("point after comma") << QStringLiteral("1,2.3") << std::optional<double>();
    QTest::newRow("leading point") << QStringLiteral(".5") << std::optional<double>();
    QTest::newRow("letters") << QStringLiteral("12a") << std::optional<double>();
    // A hyphen inside makes a postcode no number, though it starts and ends with digits.
    QTest::newRow("postcode") << QStringLiteral("01310-100") << std::optional<double>();
}

void TestFormat::parseNumber()
{
    QFETCH(QString, text);
    QFETCH(std::optional<double>, expected);
    QCOMPARE(fmt::parseNumber(text), expected);
    // isNumeric must agree with parseNumber on every row, accepting exactly the texts that parse.
    QCOMPARE(fmt::isNumeric(text), expected.has_value());
}

// Dates are day first with '/' or '-' between three parts; a four-digit leading part switches to
// year-month-day order.
void TestFormat::parseDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected");  // invalid: no value
    QTest::newRow("full") << QStringLiteral("01/02/2005") << QDate(2005, 2, 1);
    QTest::newRow("short day and month") << QStringLiteral("1/2/2005") << QDate(2005, 2, 1);
    // Two-digit years pivot at 30: 00 to 29 land in the 2000s and 30 to 99 in the 1900s, as the 29
    // and 30 rows show.
    QTest::newRow("two-digit year 2000s") << QStringLiteral("01/02/05") << QDate(2005, 2, 1);
    QTest::newRow("two-digit year 1900s") << QStringLiteral("01/02/85") << QDate(1985, 2, 1);
    QTest::newRow("year 29 and 30") << QStringLiteral("1/1/29") << QDate(2029, 1, 1);
    QTest::newRow("year 30") << QStringLiteral("1/1/30") << QDate(1930, 1, 1);
    QTest::newRow("hyphens") << QStringLiteral("15-03-2006") << QDate(2006, 3, 15);
    QTest::newRow("leap day") << QStringLiteral("29/02/2008") << QDate(2008, 2, 29);
    QTest::newRow("old year") << QStringLiteral("01/02/1899") << QDate(1899, 2, 1);
    QTest::newRow("year first") << QStringLiteral("2005-02-01") << QDate(2005, 2, 1);
    // Impossible dates give no value instead of moving to a nearby valid day.
    QTest::newRow("February 31") << QStringLiteral("31/02/2005") << QDate();
    QTest::newRow("not a leap year") << QStringLiteral("29/02/2005") << QDate();
    QTest::newRow("month 13") << QStringLiteral("01/13/2005") << QDate();
    QTest::newRow("no separators") << QStringLiteral("01022005") << QDate();
    QTest::newRow("two parts") << QStringLiteral("01/02") << QDate();
    // A three-digit year is rejected rather than read as year 200.
    QTest::newRow("cut year") << QStringLiteral("01/02/200") << QDate();
    QTest::newRow("letters") << QStringLiteral("01/ab/2005") << QDate();
    QTest::newRow("empty part") << QStringLiteral("01//2005") << QDate();
}

void TestFormat::parseDate()
{
    QFETCH(QString, text);
    QFETCH(QDate, expected);
    const auto date = fmt::parseDate(text);
    // Presence is compared first so the date is only dereferenced when both sides have one.
    QCOMPARE(date.has_value(), expected.isValid());
    if (date)
        QCOMPARE(*date, expected);
}

// A date alone reads as midnight; a time may follow after a blank, with or without seconds, while
// hour 24 or trailing words make the whole text fail.
void TestFormat::parseDateTime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected");  // invalid: no value
    QTest::newRow("date only") << QStringLiteral("01/02/2005") << QDateTime(QDate(2005, 2, 1), QTime(0, 0));
    QTest::newRow("with seconds") << QStringLiteral("01/02/2005 09:05:07")
                                  << QDateTime(QDate(2005, 2, 1), QTime(9, 5, 7));
    QTest::newRow("year first") << QStringLiteral("2005-02-01 23:59")
                                << QDateTime(QDate(2005, 2, 1), QTime(23, 59));
    QTest::newRow("hour 24") << QStringLiteral("01/02/2005 24:00") << QDateTime();
    QTest::newRow("bad date") << QStringLiteral("31/02/2005 10:00") << QDateTime();
    QTest::newRow("words after") << QStringLiteral("01/02/2005 manhã") << QDateTime();
}

void TestFormat::parseDateTime()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    const auto value = fmt::parseDateTime(text);
    QCOMPARE(value.has_value(), expected.isValid());
    if (value)
        QCOMPARE(*value, expected);
}

// The default pattern gives two-digit day and month with a four-digit year, an invalid date
// formats as empty, and single letters drop leading zeros while yy keeps the last two year digits.
void TestFormat::formatDate()
{
    QCOMPARE(fmt::formatDate(QDate(2005, 2, 1)), QStringLiteral("01/02/2005"));
    QCOMPARE(fmt::formatDate(QDate()), QString());
    QCOMPARE(fmt::formatDate(QDate(2005, 2, 1), QStringLiteral("d/m/yy")), QStringLiteral("1/2/05"));
}

// Submission strings use a comma decimal with no grouping, no exponent and only the decimals the
// value needs.
void TestFormat::submissionNumber_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("decimal comma") << 1234.5 << QStringLiteral("1234,5");
    QTest::newRow("zero") << 0.0 << QStringLiteral("0");
    // Negative zero loses its sign.
    QTest::newRow("negative zero") << -0.0 << QStringLiteral("0");
    QTest::newRow("whole") << 100.0 << QStringLiteral("100");
    QTest::newRow("negative") << -12.75 << QStringLiteral("-12,75");
    QTest::newRow("below one") << 0.05 << QStringLiteral("0,05");
    // 0.1 + 0.2 is not exactly 0.3 as a double; the expected 0,3 matches rounding to 15
    // significant digits and dropping trailing zeros, as the third row's fifteen 3s also show.
    QTest::newRow("sum of tenths") << 0.1 + 0.2 << QStringLiteral("0,3");
    QTest::newRow("money sum") << 1234567.89 + 0.01 << QStringLiteral("1234567,9");
    QTest::newRow("large money") << 12345678901.23 << QStringLiteral("12345678901,23");
    QTest::newRow("third") << 1.0 / 3.0 << QStringLiteral("0,333333333333333");
    // Large values are written out in full rather than in scientific form.
    QTest::newRow("no exponent") << 1e20 << QStringLiteral("100000000000000000000");
}

void TestFormat::submissionNumber()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(fmt::submissionNumber(value), expected);
}

// The integer overload writes plain digits with the sign; a date-time at midnight is submitted as
// the date alone, any other time appends hh:mm:ss.
void TestFormat::submissionWholeNumbersAndDates()
{
    QCOMPARE(fmt::submissionNumber(qlonglong(0)), QStringLiteral("0"));
    QCOMPARE(fmt::submissionNumber(qlonglong(-1234567)), QStringLiteral("-1234567"));
    QCOMPARE(fmt::submissionDateTime(QDateTime(QDate(2005, 2, 1), QTime(0, 0))),
             QStringLiteral("01/02/2005"));
    QCOMPARE(fmt::submissionDateTime(QDateTime(QDate(2005, 2, 1), QTime(9, 5, 7))),
             QStringLiteral("01/02/2005 09:05:07"));
}

// Negative values come out as their 32-bit two's complement pattern, so -1 gives 37777777777 and
// the smallest 32-bit value gives 20000000000.
void TestFormat::octal_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << qint64(0) << QStringLiteral("0");
    QTest::newRow("eight") << qint64(8) << QStringLiteral("10");
    QTest::newRow("largest long") << qint64(2147483647) << QStringLiteral("17777777777");
    QTest::newRow("minus one") << qint64(-1) << QStringLiteral("37777777777");
    QTest::newRow("smallest long") << qint64(-2147483648LL) << QStringLiteral("20000000000");
}

void TestFormat::octal()
{
    QFETCH(qint64, value);
    QFETCH(QString, expected);
    QCOMPARE(fmt::octal(value), expected);
}

// leadingNumber reads the longest numeric prefix with '.' as the decimal point; a comma, blank,
// letter or second point ends it, and text with no digits gives 0.
void TestFormat::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    // A Brazilian-grouped amount is read only up to the comma, as 1.234, not 1234.56.
    QTest::newRow("grouped Brazilian") << QStringLiteral("1.234,56") << 1.234;
    QTest::newRow("comma stops") << QStringLiteral("0,50") << 0.0;
    QTest::newRow("lone comma") << QStringLiteral(",") << 0.0;
    QTest::newRow("empty") << QString() << 0.0;
    QTest::newRow("leading blanks") << QStringLiteral("  12.5x") << 12.5;
    QTest::newRow("second point stops") << QStringLiteral("1.2.3") << 1.2;
    QTest::newRow("negative") << QStringLiteral("-7") << -7.0;
    QTest::newRow("no number") << QStringLiteral("abc") << 0.0;
    QTest::newRow("zero") << QStringLiteral("0") << 0.0;
    QTest::newRow("digit then letter") << QStringLiteral("5a") << 5.0;
    QTest::newRow("digit then blank") << QStringLiteral("5 ") << 5.0;
    QTest::newRow("blank inside stops") << QStringLiteral("1 2") << 1.0;
    QTest::newRow("plus sign") << QStringLiteral("+3.5") << 3.5;
    QTest::newRow("lone sign") << QStringLiteral("-") << 0.0;
    QTest::newRow("point first") << QStringLiteral(".5") << 0.5;
}

void TestFormat::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(fmt::leadingNumber(text), expected);
}

// fromText rejects empty or lone-comma input where fromScreen reads it as zero; both reject text
// that is not a number.
void TestFormat::moneyFromTextAndScreen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qlonglong>("fromText");   // -1: no value
    QTest::addColumn<qlonglong>("fromScreen"); // -1: no value
    QTest::newRow("grouped") << QStringLiteral("1.234,56") << 12345600LL << 12345600LL;
    // The largest screen amount still fits: 12345678901,23 times 10000 is about 1.2e14, far inside
    // a 64-bit integer.
    QTest::newRow("largest box") << QStringLiteral("12.345.678.901,23") << 123456789012300LL
                                 << 123456789012300LL;
    QTest::newRow("empty") << QString() << -1LL << 0LL;
    QTest::newRow("lone comma") << QStringLiteral(",") << -1LL << 0LL;
    QTest::newRow("begun with comma") << QStringLiteral(",5") << 5000LL << 5000LL;
    QTest::newRow("not a number") << QStringLiteral("12a") << -1LL << -1LL;
}

void TestFormat::moneyFromTextAndScreen()
{
    QFETCH(QString, text);
    QFETCH(qlonglong, fromText);
    QFETCH(qlonglong, fromScreen);
    const auto t = platform::Money::fromText(text);
    const auto s = platform::Money::fromScreen(text);
    // A missing Money maps to -1 so one integer column covers present and absent results.
    QCOMPARE(t ? t->units() : -1LL, fromText);
    QCOMPARE(s ? s->units() : -1LL, fromScreen);
}

// fromDouble keeps four decimals with halves going to even, and roundedToCents rounds those units
// to whole cents the same way, as 1250 to 1200 and 1350 to 1400.
void TestFormat::moneyRoundsHalvesToEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qlonglong>("units");
    QTest::addColumn<qlonglong>("cents");  // units after rounding to cents
    QTest::newRow("exact") << 15.0 << 150000LL << 150000LL;
    // 200/3 is 66.66666..., which becomes 666667 units and then 666700 at whole cents.
    QTest::newRow("two thirds") << 200.0 / 3.0 << 666667LL << 666700LL;
    // 0.00125 scales to 12.5 units and the tie goes to the even 12, which then rounds down to 0
    // cents.
    QTest::newRow("half to even down") << 0.00125 << 12LL << 0LL;
    QTest::newRow("half cent even") << 0.125 << 1250LL << 1200LL;
    QTest::newRow("half cent odd") << 0.135 << 1350LL << 1400LL;
    // Negative ties also go to even, unlike formatNumber, which rounds halves away from zero.
    QTest::newRow("negative half cent") << -0.125 << -1250LL << -1200LL;
}

void TestFormat::moneyRoundsHalvesToEven()
{
    QFETCH(double, value);
    QFETCH(qlonglong, units);
    QFETCH(qlonglong, cents);
    const auto m = platform::Money::fromDouble(value);
    QVERIFY(m);
    QCOMPARE(m->units(), units);
    QCOMPARE(m->roundedToCents().units(), cents);
}

// Ten times 0,10 gives exactly 1,00 because Money adds integer units rather than doubles; taking
// 2500 units away leaves 7500, which is 0.75.
void TestFormat::moneySumsAreExact()
{
    // A default Money starts at zero units, which the sum relies on.
    platform::Money total;
    for (int i = 0; i < 10; ++i)
        total += *platform::Money::fromText(QStringLiteral("0,10"));
    QCOMPARE(total, *platform::Money::fromText(QStringLiteral("1,00")));
    QCOMPARE((total - platform::Money::fromUnits(2500)).toDouble(), 0.75);
    // A value too large for the unit range, and NaN, give no Money.
    QVERIFY(!platform::Money::fromDouble(1e300));
    QVERIFY(!platform::Money::fromDouble(std::nan("")));
}

// The formatting tests create no widgets, so a core application is enough.
QTEST_GUILESS_MAIN(TestFormat)
#include "tst_format.moc"
