/*
 * Text helpers for body data: postcode and telephone formatting, CNPJ check digits and mask, and
 * the fixed list of state codes with its default.
 */
#include "bodies/BodyFunctions.h"

#include <QRegularExpression>

namespace bodies {

namespace {

bool allDigits(const QString& text)
{
    // An empty string does not count as all digits, so the callers refuse it.
    if (text.isEmpty())
        return false;
    for (const QChar ch : text) {
        if (ch < u'0' || ch > u'9')
            return false;
    }
    return true;
}

// The first group of a telephone number: its digits without leading zeros,
// nothing when they are all zeros.
QString firstGroup(const QString& digits)
{
    QString group = digits;
    while (!group.isEmpty() && group.front() == u'0')
        group.remove(0, 1);
    return group;
}

// Weights run from 2 to 9, starting at the rightmost of the first count digits, then start again
// at 2. A rest of 0 or 1 gives 0; for example, a sum of 101 leaves rest 2 and gives 9.
int checkDigit(const QString& digits, int count)
{
    int sum = 0;
    int weight = 2;
    for (int i = count - 1; i >= 0; --i) {
        sum += digits.at(i).digitValue() * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    const int rest = sum % 11;
    return rest < 2 ? 0 : 11 - rest;
}

}  // namespace

QString FormataCEP(const QString& cep, bool hifen)
{
    if (cep.trimmed().isEmpty())
        return QString();
    // With the hyphen, "12345678" and "12345-678" both give "12345-678"; without it, both give
    // "12345678".
    return cep.left(5) + (hifen ? QStringLiteral("-") : QString()) + cep.right(3);
}

QString FormataTelefone(const QString& telefone, bool hifen)
{
    const QString trimmed = telefone.trimmed();
    if (trimmed.isEmpty())
        return QString();
    const QString separator = hifen ? QStringLiteral("-") : QString();
    if (allDigits(trimmed)) {
        // At least eight digits, the last four after the separator.
        const QString digits = trimmed.rightJustified(8, u'0');
        // Seven digits "2345678" pad to "02345678", and the first group "0234" loses its zero,
        // giving "234-5678". A first group longer than four keeps only its first four digits.
        return firstGroup(digits.left(digits.size() - 4)).left(4) + separator + digits.right(4);
    }
    // A number the box formatted before: its groups are kept as they are,
    // the first one without leading zeros.
    static const QRegularExpression formatted(QStringLiteral("^([0-9]{0,4})-([0-9]{4})$"));
    const QRegularExpressionMatch match = formatted.match(trimmed);
    if (match.hasMatch())
        return firstGroup(match.captured(1)) + separator + match.captured(2);
    // Anything else is returned untrimmed, exactly as it was given.
    return telefone;
}

bool ValidaCNPJ(const QString& cnpj)
{
    const QString digits = cnpj.trimmed();
    if (digits.size() != 14 || !allDigits(digits))
        return false;
    // Values 0 to 13 are refused before the check digits are computed.
    if (digits.toLongLong() < 14)
        return false;
    // Digit 13 checks the first twelve digits, and digit 14 checks the first thirteen, including
    // digit 13.
    return digits.at(12).digitValue() == checkDigit(digits, 12)
        && digits.at(13).digitValue() == checkDigit(digits, 13);
}

QString mascaraCNPJ(const QString& digitos)
{
    // Anything but fourteen digits comes back unchanged; "12345678000190" becomes
    // "12.345.678/0001-90".
    if (digitos.size() != 14 || !allDigits(digitos))
        return digitos;
    return digitos.left(2) + u'.' + digitos.mid(2, 3) + u'.' + digitos.mid(5, 3) + u'/'
        + digitos.mid(8, 4) + u'-' + digitos.right(2);
}

const QStringList& estados()
{
    static const QStringList list = {
        QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"),
        QStringLiteral("BA"), QStringLiteral("CE"), QStringLiteral("ES"), QStringLiteral("GO"),
        QStringLiteral("MA"), QStringLiteral("MG"), QStringLiteral("MS"), QStringLiteral("MT"),
        QStringLiteral("PA"), QStringLiteral("PB"), QStringLiteral("PE"), QStringLiteral("PI"),
        QStringLiteral("PR"), QStringLiteral("RJ"), QStringLiteral("RN"), QStringLiteral("RO"),
        QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"), QStringLiteral("SE"),
        QStringLiteral("TO"), QStringLiteral("VL"),
    };
    return list;
}

QString estadoPadrao()
{
    return QStringLiteral("VL");
}

int indiceEstadoPadrao()
{
    // The default is the last entry of the list, so this returns 25.
    return int(estados().indexOf(estadoPadrao()));
}

}  // namespace bodies
