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
/// key rule. A telephone pasted into a telephone box is read whole the same
/// way.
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
/// blanks, hyphens and points between them and an area code in parentheses
/// before them left out (the forms have a box of their own for it):
/// "(11) 3333-4444" gives "33334444". Letters and other signs make no
/// telephone (NotATelephone); more digits than the box holds are TooLong.
std::variant<QString, PasteRefusal> pastedTelephone(const platform::PastedText& paste, int maxLength);

/// Makes the box read a pasted text as one number of that room: it takes
/// the number its text makes with the paste in it (the handlers of a key
/// that comes up then run, so that the figures it feeds follow), or keeps
/// what it had and tells the clerk why, once.
void pastesNumber(platform::TextBox* box, const NumberRoom& room);
/// Makes a telephone box read a pasted text as one telephone number: it
/// takes the digits its text makes with the paste in it, or keeps what it
/// had and tells the clerk why, once.
void pastesTelephone(platform::TextBox* box);
/// Makes a box of digits whose pastes are typed in as keys (C.N.P.J., CEP,
/// area code) refuse a paste with the currency or the percent sign, and
/// tell the clerk why, once.
void pastesDigits(platform::TextBox* box);

/// Tells the clerk that the limit of a box cut her paste (a box):
/// TextBox::setPasteCutNotice.
void tellPasteCut(int maxLength, bool nothingTaken);

}  // namespace frame
