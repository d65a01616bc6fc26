#pragma once

#include <QString>
#include <QStringList>

/// Shaping and checking of what the forms of bodies and authorities take
/// from the clerk: postcode, telephone number, CNPJ, and the state list.
/// Pure functions: no table, no state, no message, and no input makes them
/// fail.
namespace bodies {

/// A postcode with its hyphen (or without it when `hifen` is false): the
/// first five characters, "-", the last three. A blank text gives "".
/// Already formatted postcodes come back unchanged; a partial edit of one
/// that left eight characters keeps what it shows around a second hyphen
/// ("1234-678" gives "1234--678").
QString FormataCEP(const QString& cep, bool hifen = true);

/// A telephone number of up to eight digits as its first group without
/// leading zeros, "-" (when `hifen`) and its last four digits: "12345678"
/// gives "1234-5678", "1234567" gives "123-4567", "00001234" gives
/// "-1234". A number already written that way ("1234-5678", "123-4567")
/// comes back unchanged; a blank text gives ""; any other text comes back
/// as it is.
QString FormataTelefone(const QString& telefone, bool hifen = true);

/// Whether the text (trimmed) is a CNPJ of 14 digits whose two check digits
/// are right and which is not made of zeros. False for any other text.
bool ValidaCNPJ(const QString& cnpj);

/// The 14 digits of a CNPJ as the clerk reads it: "11.222.333/0001-81".
/// Any text that is not 14 digits comes back unchanged.
QString mascaraCNPJ(const QString& digitos);

/// The two-letter abbreviations of the 26 states of the state lists, in
/// alphabetical order (no federal district).
const QStringList& estados();
/// The state of the court of accounts: the entry shown when no stored
/// address names one of the list.
QString estadoPadrao();
/// Index of the court's state in the list.
int indiceEstadoPadrao();

}  // namespace bodies
