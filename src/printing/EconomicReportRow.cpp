/*
 * Opens the stored economic-financial row of the current municipality and exercise, and turns its
 * values into the aligned text and the tests that the part 2 lines share. Amounts and percentages
 * all go through AlinhaValor; the two zero tests fail on a Null column, so a Null is neither
 * greater than nor equal to zero.
 */
#include "printing/EconomicReportRow.h"

#include "printing/ReportWriter.h"

namespace printing::economicreport {

ReportQuery abreLinha(ReportWriter& out)
{
    return ReportQuery(out,
                       QStringLiteral("SELECT * FROM AspectoEconFinanceiro "
                                      "WHERE AspectoEconFinanceiro.CodigoMunicipio = ? "
                                      "AND AspectoEconFinanceiro.AnoExercicio = ?"),
                       ReportQuery::currentKey());
}

QString valorDe(const NullableMoney& amount)
{
    return AlinhaValor(amount.toVariant());
}

QString valorDe(Money amount)
{
    return AlinhaValor(amount.toDouble());
}

QString valorDe(const economic::RclPercent& percent)
{
    return AlinhaValor(percent.value ? QVariant(*percent.value) : QVariant(percent.formatted()));
}

Money valorOuZero(const QVariant& value)
{
    const NullableMoney amount = moneyOf(value);
    return amount.isNull() ? Money() : amount.value();
}

bool maiorQueZero(const QVariant& value)
{
    // A Null number stops here, before value() is read.
    const NullableNumber number = numberOf(value);
    return !number.isNull() && number.value() > 0.0;
}

bool igualAZero(const QVariant& value)
{
    const NullableNumber number = numberOf(value);
    return !number.isNull() && number.value() == 0.0;
}

bool naoInformado(const QVariant& flag)
{
    // Only a single blank counts; any other text, or Null, is an informed flag.
    return !flag.isNull() && flag.toString() == u" ";
}

QString palavraResultado(const QVariant& flag, bool ambosZero)
{
    const QString value = flag.isNull() ? QString() : flag.toString();
    if (value == u"1" || value == u"S")
        return ambosZero ? QString() : QStringLiteral("Superávit");
    // The trailing blanks make the deficit word nine characters, as long as "Superávit", so the
    // amounts after it stay in one column.
    return QStringLiteral("Déficit  ");
}

}  // namespace printing::economicreport
