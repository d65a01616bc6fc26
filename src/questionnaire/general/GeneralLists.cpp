/*
 * Builds and reads the fixed-column text lines shown in the bank, newspaper and holiday lists.
 * Each builder starts from a blank line of set length and writes its values at set columns. Each
 * reader cuts the same columns back out, so a builder and its readers must change together.
 */
#include "questionnaire/general/GeneralLists.h"

namespace general::lists {

namespace {

/// Writes value into a blank line of the given length from column `from`
/// (1-based), cut to `width` characters (0: up to the end of the line).
void put(QString& line, int from, const QString& value, int width = 0)
{
    const int start = from - 1;
    // Room is what the line holds from the start column, narrowed to width when that is smaller;
    // e.g. an 80-long line from column 52 leaves 29.
    int room = line.size() - start;
    if (width > 0 && width < room)
        room = width;
    const QString part = value.left(room);
    // Replacing exactly part.size() characters keeps the line's length fixed, so later columns
    // never shift.
    line.replace(start, part.size(), part);
}

}  // namespace

QString bankLine(const QString& nomeBanco, const QString& qtdeAgencias)
{
    QString line(80, QLatin1Char(' '));
    put(line, 1, nomeBanco, 50);
    // The count goes at column 52, leaving column 51 blank, and may use the 29 columns to the end;
    // e.g. "3 agência(s)" fits whole.
    put(line, 52, qtdeAgencias + QStringLiteral(" agência(s)"));
    return line;
}

QString bankLineName(const QString& line)
{
    return line.left(50);
}

QString bankLineCount(const QString& line)
{
    return line.mid(51, 2);
}

QString newspaperLine(const QString& nomeJornal, const QString& periodicidade)
{
    QString line(60, QLatin1Char(' '));
    put(line, 1, nomeJornal, 30);
    put(line, 40, periodicidade);
    return line;
}

QString newspaperLineName(const QString& line)
{
    return line.left(30);
}

QString newspaperLinePeriodicity(const QString& line)
{
    return line.mid(39);
}

QString holidayLine(const QString& dataFeriado, const QString& descFeriado)
{
    QString line(70, QLatin1Char(' '));
    // The date part is cut to 8 columns, and "07/09 - " is exactly 8, so column 9 stays blank
    // before the description.
    put(line, 1, dataFeriado.left(2) + QLatin1Char('/') + dataFeriado.right(2) + QStringLiteral(" - "), 8);
    put(line, 10, descFeriado);
    return line;
}

QString holidayLineDate(const QString& line)
{
    // Skips the slash at index 2: "07/09 - Feriado" gives back "0709".
    return line.left(2) + line.mid(3, 2);
}

QString holidayLineDescriptionRaw(const QString& line)
{
    return line.mid(9);
}

QString holidayLineDescription(const QString& line)
{
    return holidayLineDescriptionRaw(line).trimmed();
}

bool validaDiaFeriado(const QString& dia, const QString& mes)
{
    const QString month = mes.trimmed();
    if (month.isEmpty())
        return false;
    // Day and limit are compared as text, so "29" passes in month "02" and "30" does not.
    if (month == u"02")
        return !(dia > QStringLiteral("29"));
    if (month == u"04" || month == u"06" || month == u"09" || month == u"11")
        return !(dia > QStringLiteral("30"));
    return true;
}

}  // namespace general::lists
