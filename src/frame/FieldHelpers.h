#pragma once

#include <QString>
#include <QVariant>

#include <initializer_list>
#include <optional>

class QWidget;

namespace platform {
class TextBox;
}

/// The shared helpers of every questionnaire field: key filters, the
/// thousands points and decimal comma of Brazilian number text, the date
/// mask and check, the percentage cap and the conversion of screen numbers
/// for storage. Key codes are code page 1252 codes; a key handler replaces
/// the code it received by a filter's result, 0 discarding the key.
namespace frame {

/// Selects the whole text of the box.
void SelecionaTexto(platform::TextBox* box);
/// Removes the thousands points (and blanks) from the box's text.
void RetiraPontos(platform::TextBox* box);

/// Digits and Backspace pass; one decimal comma per visit of the box when
/// allowed (sets gVirgulaDigitada); Enter moves to the next field and is
/// discarded; everything else is discarded. `from` is the widget whose
/// window receives the Tab (the focused widget when none is given).
int SoNumerosVirgula(int key, bool virgulaPermitida, QWidget* from = nullptr);
/// Digits and Backspace pass; Enter moves to the next field and is
/// discarded; everything else is discarded.
int SoNumeros(int key, QWidget* from = nullptr);
/// Upper-cases the key within the code page; the apostrophe becomes the
/// acute accent, the vertical bar a hyphen, the semicolon a colon. Enter
/// moves to the next field and is returned unchanged.
int SoMaiusculas(int key, QWidget* from = nullptr);

/// Repairs the decimal comma (at most three digits before it with `curta`,
/// at most eleven with `decimal`), lifts the length limit and shows the
/// number with thousands points ("#,##0.00" or "#,##0"); an empty box shows
/// "0,00" or "0".
void FormataValor(platform::TextBox* box, bool decimal, bool curta);
/// Position (from 1) of the first comma of the box's text, 0 when none.
int PosicaoVirgula(platform::TextBox* box);
/// Whether the trimmed text of the box holds a comma.
bool TemVirgula(platform::TextBox* box);
/// Removes every comma from the box's text.
void RetiraVirgulas(platform::TextBox* box);
/// The first three characters, a comma, the next three.
void AjustaVirgulaCurta(platform::TextBox* box);
/// Adds ",00" to a text shorter than 12; otherwise the first eleven
/// characters, a comma and the next three.
void AjustaVirgulaLonga(platform::TextBox* box);

/// Writes the "/" of dd/mm/yyyy as the user types (key-down code).
void MascaraData(int keyCode, platform::TextBox* box);
/// A separator typed in a date box ("/", "-" or ".", code page codes, from
/// the main keys or the keypad) closes the part typed at the end of the
/// text and goes on to the next: a one-digit day or month gets its leading
/// zero and the "/" after it is written ("1" gives "01/", "01/3" gives
/// "01/03/"). Where the part is still empty (the mask wrote its "/"
/// already), where the text holds its two "/" or the caret is not at the
/// end of what is typed, it does nothing. True when the key was a
/// separator: the key itself is then to be dropped.
bool dateSeparatorTyped(int key, platform::TextBox* box);
/// Checks the date on leaving the box: an empty box passes; otherwise a
/// warning box for a text not in dd/mm/yyyy, an invalid date or a year
/// before 1900, and the focus goes back to the box. The text is kept.
/// Left as its form ends, the box is checked the same: a date refused
/// keeps the form open with the clerk in the box (Form::mayEnd).
void ValidaData(platform::TextBox* box);
/// Tells the clerk that a date is refused: the box "Data inválida !". The
/// date pickers refuse with it (installed by every form).
void warnInvalidDate();
/// False, after a stop box, when the value passes 100.
bool ValidaPercentual(double valor);
/// The stop box of a percentage over 100: "O limite de um campo percentual
/// é 100%".
void warnPercentLimit();

/// Screen number text to SQL number text: "1.234,56" gives "1234.56",
/// an empty text "0".
QString ConverteValorBanco(const QString& valor);
/// The first comma becomes a point; a text without a comma comes back
/// unchanged.
QString TrocaVirgulaPonto(const QString& valor);
/// A number text (its first point read as the decimal comma) shown with
/// thousands points and the given decimals.
QString FormataNumeroTela(const QString& valor, int decimais);
/// A number text (thousands points ignored) rounded to the given decimals
/// and read as a double; an empty text gives 0.
double FormataNumeroPonto(const QString& valor, int decimais);

/// The number a screen text stands for, to be bound as a parameter when a
/// box is saved: "1.234,56" gives 1234.56, an empty text 0. No value for a
/// text that is not a number, so that nothing else is stored in its place.
std::optional<double> screenNumber(const QString& valor);
/// A number as it is bound as a parameter: a whole value as a whole number
/// (a whole-number column stores it without a fraction), any other value as
/// a double.
QVariant numberParam(double value);
/// The parameter a number box binds when it is saved: its screen number
/// bound as numberParam binds it; an empty box, and a text that is no
/// number, bind 0.
QVariant screenNumberParam(const QString& valor);

/// A stored number as a whole-number box shows it ("#,##0"), and as a
/// decimal box shows it ("#,##0.00"); Null shows zero in the same pattern.
/// A number stored as text is read by the Brazilian rules.
QString storedWhole(const QVariant& value);
QString storedDecimal(const QVariant& value);

/// A percentage box's text as whole hundredths: an empty text or a lone
/// comma is 0; otherwise the Brazilian number text (points group the
/// thousands, the comma separates the decimals) rounded to two decimals on
/// its digits, a half away from zero (12,345 gives 1235). No value when the
/// text is not a number. Sums of percentages are exact in it.
std::optional<qint64> percentualCentesimos(const QString& text);
/// The sum of the percentages in whole hundredths; no value when one of
/// the texts is not a number.
std::optional<qint64> somaCentesimos(std::initializer_list<QString> percentuais);

/// The value a date box's text stands for, to be bound as a parameter when
/// the box is saved into a date column: the date when the text is a whole
/// date that the date check passes ("01/07/2008"); Null for an empty text
/// and for every other text ("01/03", "29/02/2007", "1/7/2008",
/// "01/01/1899"), so that no part of a date is ever stored as one.
QVariant screenDateParam(const QString& valor);

}  // namespace frame
