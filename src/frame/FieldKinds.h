#pragma once

#include <QFlags>
#include <QString>

namespace platform {
class TextBox;
}

/// The standard wiring of the questionnaire's text boxes. Each function
/// connects the box's events to the field helpers once; a form may connect
/// handlers of its own afterwards, which run after these.
namespace frame {

/// Departures of a single number box from its kind.
enum NumberOption {
    /// A click in the box also clears the comma flag, so that a comma typed
    /// over the selected text is taken again.
    ClickClearsComma = 0x1,
    /// A whole-number box that takes one comma while typed (a law number):
    /// its points are removed on exit and the decimals rounded away.
    CommaRoundedAway = 0x2,
    /// The thousands points are removed on exit, before the number is
    /// formatted, so that a text holding them is read whole.
    PointsRemovedOnExit = 0x4,
};
Q_DECLARE_FLAGS(NumberOptions, NumberOption)

/// Number box: on entry the length limit, the thousands points removed, the
/// text selected and the comma flag reset; digits (and one comma when
/// `decimal` or CommaRoundedAway) while typing, Enter to the next field; on
/// exit FormataValor with `decimal` and `curta`. A click selects the text.
/// A pasted text goes over the selection (or in at the caret), and the
/// text that makes is read whole as one number (PastedNumber.h): a whole
/// number, or one of two decimals with at most three digits before the
/// comma when `curta` (a coefficient), eleven otherwise (money, which may
/// be pasted after "R$").
/// A box that takes a comma refuses a second one whenever the text outside
/// the selection already holds one, even from an earlier visit: two commas
/// would leave a text that reads as no number.
void numberBox(platform::TextBox* box, int maxLength, bool decimal, bool curta = false,
               NumberOptions options = {});
/// Count box edited as shown: entry only selects the text (the thousands
/// points stay, the limit is not set again); digits while typing, Enter to
/// the next field; on exit FormataValor without decimals, which lifts the
/// limit. `firstMaxLength` limits the typing until the box is first left.
/// A pasted text goes over the selection (or in at the caret), and the
/// text that makes, the box's points left out, is read whole as one whole
/// number.
void shownCountBox(platform::TextBox* box, int firstMaxLength);
/// Digit box (area codes, telephone numbers, postcodes, registration
/// numbers): on entry the length limit, the text selected and the comma
/// flag reset; digits while typing (and one comma per visit when
/// `virgula`), Enter to the next field; the text stays as typed on exit
/// (a form may shape it then). `widest` is the longest text the box shows
/// (maxLength digits when empty). A box that does not `resetsVirgula`
/// leaves the comma flag as the last number box left it, so that a comma
/// typed there counts against it too. A pasted text goes over the
/// selection (or in at the caret), and the text that makes is read whole
/// (pastesDigits): the box's value written as `widest` shows it
/// ("11.222.333/0001-81" gives its digits), or digits that the box has
/// room for; anything else is refused and told. A telephone box reads it
/// as a telephone instead (pastesTelephone), an area code box as an area
/// code (pastesAreaCode).
void digitsBox(platform::TextBox* box, int maxLength, bool virgula = false, const QString& widest = {},
               bool resetsVirgula = true);
/// Percentage box: a decimal number box whose value is capped at 100 while
/// typing (above it the box shows 0,00 selected) and whose thousands points
/// are removed before formatting on exit, with the short comma rule unless
/// `curta` is false (a percentage shown like money). A pasted text goes
/// over the selection (or in at the caret), and the text that makes is read
/// whole as one number of two decimals, 100 at most; it may end with "%".
void percentBox(platform::TextBox* box, int maxLength = 6, bool curta = true,
                NumberOptions options = {});
/// Date box: limit 10 and the text selected on entry, "/" written while
/// typing, digits only, a separator typed ("/", "-", ".") closing the day or
/// the month typed so far (dateSeparatorTyped), the date checked on exit.
/// A pasted text goes over the selection (or in at the caret), and the text
/// that makes is read as the same characters typed (pastesDate): a
/// character the keys would drop refuses the paste, and it is told.
void dateBox(platform::TextBox* box);
/// Free-text box: the length limit and the text selected on entry, typing
/// upper-cased with the apostrophe, bar and semicolon replaced. A click
/// selects the text unless `selectOnClick` is false (the caret then goes
/// where the user clicked).
void freeTextBox(platform::TextBox* box, int maxLength, bool selectOnClick = true);

/// The entry step of a number box, also run as a procedure where a handler
/// asks for it: the length limit, the thousands points removed, the whole
/// text selected and the comma flag reset.
void enterNumberBox(platform::TextBox* box, int maxLength);

/// The longest value a box of a kind can show: the grouped number of
/// `maxLength` characters ("9.999.999"; "99.999.999.999,99" for money of
/// 14), "100,00" for a percentage, "99/99/9999" for a date, and `maxLength`
/// capitals of middle width for free text. Each kind above gives its box a
/// minimum width that shows this value whole in the box's font, and keeps
/// the value in the box's property "widestValue".
QString widestNumber(int maxLength, bool decimal);
QString widestPercent();
QString widestDate();
QString widestFreeText(int maxLength);
/// Widens the box (never narrows it) so that `widest` shows whole.
void fitWidestValue(platform::TextBox* box, const QString& widest);

}  // namespace frame

Q_DECLARE_OPERATORS_FOR_FLAGS(frame::NumberOptions)
