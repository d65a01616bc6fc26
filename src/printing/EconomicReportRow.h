#pragma once

#include "printing/ReportColumns.h"
#include "printing/ReportQuery.h"
#include "questionnaire/economic/Indicators.h"
#include "questionnaire/economic/ValueSource.h"

#include <QString>
#include <QVariant>

#include <initializer_list>

namespace printing {

class ReportWriter;

/// The stored economic-financial row of the current municipality and
/// exercise, and the readings of it that the lines of part 2 share.
namespace economicreport {

using economic::RowSource;
using platform::Money;

/// The economic-financial row as the lines of part 2 read it. Every value
/// is read when its line is built, inside that line's statement.
class Linha {
public:
    explicit Linha(const ReportQuery& rs) : m_rs(rs) {}

    QVariant v(const char* column) const { return m_rs.value(QLatin1String(column)); }
    /// The column through AlinhaValor: 18 characters, one blank for Null.
    QString valor(const char* column) const { return AlinhaValor(v(column)); }
    /// A percentage as the short lines show it: the last six characters
    /// of its aligned text (a percentage of 1.000 or more loses its head).
    QString taxa(const char* column) const { return AlinhaValor(v(column)).right(6); }
    /// A plain sum of columns: Null as soon as one of them is Null.
    NullableMoney soma(std::initializer_list<const char*> columns) const
    {
        NullableMoney total = Money();
        for (const char* column : columns)
            total = total + moneyOf(v(column));
        return total;
    }
    NullableMoney diferenca(const char* a, const char* b) const { return moneyOf(v(a)) - moneyOf(v(b)); }
    /// The row as the indicators read it (Null counts as 0).
    RowSource fonte() const { return RowSource(m_rs.rows()); }

private:
    const ReportQuery& m_rs;
};

/// The row of the current municipality and exercise (none: empty).
ReportQuery abreLinha(ReportWriter& out);

QString valorDe(const NullableMoney& amount);
QString valorDe(Money amount);
/// A percentage over the RCL: its value, or the zero text without RCL.
QString valorDe(const economic::RclPercent& percent);
/// A stored amount where an empty column counts as zero.
Money valorOuZero(const QVariant& value);
bool maiorQueZero(const QVariant& value);
bool igualAZero(const QVariant& value);
/// A result flag of a single blank: the result was not informed. A Null
/// flag is informed (as a deficit).
bool naoInformado(const QVariant& flag);
/// The word of a result line: "S" or "1" is a surplus, with no word when
/// both amounts are exactly 0; any other flag, Null included, a deficit.
/// The word follows the flag, never the sign of the amount.
QString palavraResultado(const QVariant& flag, bool ambosZero);

}  // namespace economicreport
}  // namespace printing
