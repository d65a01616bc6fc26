#pragma once

#include <QString>

namespace general {

/// Lines of the bank, newspaper and holiday lists: fixed-length texts with
/// the values at fixed columns, read back by the list clicks.
namespace lists {

/// Name in columns 1-50, count and " agência(s)" from column 52; 80 long.
QString bankLine(const QString& nomeBanco, const QString& qtdeAgencias);
/// The name part of a bank line (50 characters, trailing blanks kept).
QString bankLineName(const QString& line);
/// The two characters of the count (columns 52 and 53).
QString bankLineCount(const QString& line);

/// Name in columns 1-30, periodicity from column 40; 60 long.
QString newspaperLine(const QString& nomeJornal, const QString& periodicidade);
QString newspaperLineName(const QString& line);
QString newspaperLinePeriodicity(const QString& line);

/// "dd/mm - " then the description from column 10; 70 long. dataFeriado
/// is the stored day followed by the month ("0709").
QString holidayLine(const QString& dataFeriado, const QString& descFeriado);
/// The stored day-and-month text of a holiday line ("0709").
QString holidayLineDate(const QString& line);
/// The description of a holiday line, trimmed.
QString holidayLineDescription(const QString& line);
/// The description from column 10 as it stands in the line (untrimmed).
QString holidayLineDescriptionRaw(const QString& line);

/// Whether a day may fall in a month ("01".."31", "01".."12"); 29
/// February is always accepted; an empty month is refused.
bool validaDiaFeriado(const QString& dia, const QString& mes);

}  // namespace lists
}  // namespace general
