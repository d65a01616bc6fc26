#pragma once

#include "platform/widgets/TextBox.h"

#include <QString>

#include <variant>

/// A text pasted into a box of whole numbers, money or a percentage goes
/// over the box's selection (or in at the caret), as in every desktop
/// program, and the box's text that results is read whole as one number
/// written the Brazilian way: the box takes it only when it holds that very
/// number (else it keeps what it had, and the clerk is told why in one box
/// that begins "Nada foi colado:"). A paste never makes a number the clerk
/// did not copy out of the characters the box's keys would let through
/// ("1.204,3" is no 12043). The signs a report writes around a number
/// belong to the boxes of their kind: a leading "R$" to money, a trailing
/// "%" to percentages; any other box refuses a paste that has them, the
/// boxes of digits (C.N.P.J., CEP, telephones) too. Typing keeps each box's
/// key rule. The boxes of digits, area codes and dates read a paste whole
/// the same way, each as its own kind of value: the box's text with the
/// paste in it is taken when it is that value written with its own
/// punctuation, or what the box's keys could have typed there; otherwise
/// nothing of it is, and the clerk is told why. No character of a paste
/// vanishes unsaid.
namespace frame {

/// The numbers a box holds.
struct NumberRoom {
    /// Decimals the box keeps: 0 for a whole number, 2 for money, a
    /// coefficient or a percentage.
    int decimals = 0;
    /// Most digits before the comma that the box's comma rule keeps on
    /// exit (11 for money, 3 for the short comma rule); 0 when only the
    /// length limit counts.
    int wholeDigits = 0;
    /// An amount of money: it may be pasted after "R$".
    bool money = false;
    /// A percentage: no more than 100, and it may be pasted before "%".
    bool percent = false;
};

/// Why a box takes nothing of a pasted text.
enum class PasteRefusal {
    /// Nothing to paste: an empty text, or blanks only. Nothing is said.
    Blank,
    /// A leading "R$" pasted into a box that holds no money.
    CurrencyOutsideMoney,
    /// A trailing "%" pasted into a box that holds no percentage.
    PercentOutsidePercentage,
    /// Not one number written the Brazilian way ("1204.5", "12 kg", two
    /// numbers).
    NotANumber,
    /// A number below zero: no box of the questionnaire takes one typed.
    Negative,
    /// Decimals other than zeros, in a box of whole numbers.
    DecimalsInWhole,
    /// More decimals (other than zeros) than the box keeps.
    TooManyDecimals,
    /// A percentage over 100.
    OverHundred,
    /// More digits than the box's length limit or its comma rule holds.
    TooLong,
    /// Not one telephone number: letters, or signs other than the blanks,
    /// hyphens and points between its digits.
    NotATelephone,
    /// A "+" before what is no telephone of Brazil written with its
    /// country's code and area code ("+1 212 555-1234", "+55 3333-4444").
    NotABrazilianTelephone,
    /// A telephone number of more digits than the box holds.
    TelephoneTooLong,
    /// Neither digits alone nor the box's whole value written with its
    /// punctuation (a C.N.P.J., a CEP).
    NotDigits,
    /// Not an area code: two digits, alone or in parentheses.
    NotAnAreaCode,
    /// Not a date as the box takes one typed: digits, the day and the month
    /// closed by "/", "-" or ".", no more than dd/mm/yyyy.
    NotADate,
};

/// The text a box of that room, limited to `maxLength` characters (0: no
/// limit), holds once the text is pasted over its selection, or why it
/// takes none. What is read is the box's text with the paste in it: the
/// box's own text around the paste without its thousands points (the box
/// shows them; no key of a number box types one), the paste without the
/// blanks around it, a leading "R$" left out in a money box and a trailing
/// "%" in a percentage box. It is read whole: dots only between groups of
/// three digits, one comma before the decimals. The box gets the digits
/// without their points and the decimals as it keeps them, zeros past its
/// decimals dropped ("1.204,00" is "1204" in a box of whole numbers;
/// "R$ 1.204,5" is "1204,5" in a money box, shown "1.204,50" once left;
/// "5" pasted between the digits of "77" is "757"; "9" over the "23" of
/// "1234" is "194").
std::variant<QString, PasteRefusal> pastedNumber(const platform::PastedText& paste, const NumberRoom& room,
                                                 int maxLength);

/// The digits a telephone box, limited to `maxLength` digits (0: no limit),
/// holds once a telephone number is pasted over its selection, or why it
/// takes none: the digits of the box's text with the paste in it, the
/// blanks, hyphens and points between them and an area code before them
/// left out (the forms have a box of their own for it). The area code is
/// two digits, or three with the long-distance 0, in parentheses ("(11)
/// 3333-4444" gives "33334444"), or set apart by a blank before a whole
/// number of eight or nine digits ("11 3333-4444", "011 3333-4444").
/// Brazil's code, "+55", before the area code is left out with it ("+55 11
/// 3333-4444", "+55 (11) 3333-4444", "+551133334444"); a "+" before
/// anything else is NotABrazilianTelephone, and "55" with no "+" is no
/// country's code. Letters and other signs make no telephone
/// (NotATelephone); more digits than the box holds are TelephoneTooLong.
std::variant<QString, PasteRefusal> pastedTelephone(const platform::PastedText& paste, int maxLength);

/// The text a box of digits, limited to `maxLength` characters, holds once
/// a text is pasted over its selection, or why it takes none. `written` is
/// the box's whole value as it is written, a 9 for each digit
/// ("99.999.999/9999-99" for a C.N.P.J., "99999-999" for a CEP): the box's
/// text with the paste in it is taken when it is written so (the box gets
/// its digits), or when it is digits only that the box has room for, one
/// comma among them where `comma` (its keys type those). Anything else
/// is NotDigits; too many digits are TooLong.
std::variant<QString, PasteRefusal> pastedDigits(const platform::PastedText& paste, const QString& written,
                                                 int maxLength, bool comma);

/// The area code a box of `maxLength` characters holds once a text is
/// pasted over its selection, or why it takes none: the pasted digits,
/// alone or in parentheses ("(11)" gives "11"), with the box's text around
/// them, digits only and no more than the box holds; a long-distance 0
/// before a full area code is left out ("(011)" gives "11"). Anything else
/// is NotAnAreaCode.
std::variant<QString, PasteRefusal> pastedAreaCode(const platform::PastedText& paste, int maxLength);

/// The text a date box holds once a text is pasted over its selection, or
/// why it takes none: the box's text with the paste in it read as the box
/// reads the same characters typed from its start. Digits go in with the
/// "/" of dd/mm/yyyy written after the day and the month; a "/", "-" or "."
/// closes the day or the month typed so far ("1/3/2005" gives
/// "01/03/2005", "01032005" too). A character the typing would drop (a
/// letter, a blank, a separator with no part before it, a digit past the
/// year) makes it NotADate. The box's check on leaving judges the date.
std::variant<QString, PasteRefusal> pastedDate(const platform::PastedText& paste);

/// Makes the box read a pasted text as one number of that room: it takes
/// the number its text makes with the paste in it (the handlers of a key
/// that comes up then run, so that the figures it feeds follow), or keeps
/// what it had and tells the clerk why, once.
void pastesNumber(platform::TextBox* box, const NumberRoom& room);
/// Makes a telephone box read a pasted text as one telephone number: it
/// takes the digits its text makes with the paste in it, or keeps what it
/// had and tells the clerk why, once.
void pastesTelephone(platform::TextBox* box);
/// Makes a box of digits (C.N.P.J., CEP) read a pasted text whole as its
/// value written `written` or as digits (pastedDigits), one comma among
/// them where `comma`: it takes that, or keeps what it had and tells the
/// clerk why, once.
void pastesDigits(platform::TextBox* box, const QString& written, bool comma);
/// Makes an area code box read a pasted text whole as an area code
/// (pastedAreaCode): every area code box of the forms takes "(11)" as 11.
void pastesAreaCode(platform::TextBox* box);
/// Makes a date box read a pasted text whole as a date typed (pastedDate).
void pastesDate(platform::TextBox* box);

/// Tells the clerk that the limit of a box cut her paste (a box):
/// TextBox::setPasteCutNotice.
void tellPasteCut(int maxLength, bool nothingTaken);

}  // namespace frame
