/*
 * Builds and reads fixed-column telephone lines; every constructor leaves a text of exactly 100
 * characters.
 */
#include "bodies/PhoneLine.h"

namespace bodies {

namespace {

void writeField(QString& line, int column, int width, const QString& value)
{
    // Column is 1-based; the value is cut or blank-padded to width, so the line's length never
    // changes. E.g. column 4, width 9, "12345" fills indexes 3-7 and blanks 8-11.
    line.replace(column - 1, width, value.left(width).leftJustified(width, u' '));
}

}  // namespace

PhoneLine::PhoneLine(const QString& text) : m_text(text.left(kWidth).leftJustified(kWidth, u' '))
{
}

PhoneLine PhoneLine::build(const QString& ddd, const QString& telefone, const QString& tipo,
                           const QString& complemento, int codigoTipo)
{
    PhoneLine line;
    writeField(line.m_text, 1, 2, ddd);
    writeField(line.m_text, 4, 9, telefone);
    writeField(line.m_text, 14, 3, tipo);
    writeField(line.m_text, 18, 20, complemento);
    // A code of two digits or more keeps only its first character.
    writeField(line.m_text, kWidth, 1, QString::number(codigoTipo));
    return line;
}

int PhoneLine::codigoTipo() const
{
    const QChar code = m_text.at(kWidth - 1);
    // A blank or any other non-digit reads as 0.
    return code.isDigit() ? code.digitValue() : 0;
}

}  // namespace bodies
