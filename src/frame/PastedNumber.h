#pragma once

#include <QString>

#include <variant>

namespace platform {
class TextBox;
}

/// A text pasted into a box of whole numbers, money or a percentage is
/// read whole as one number written the Brazilian way, and the box takes
/// it only when it holds that very number (else it keeps what it had, and
/// the clerk is told why in a box): a paste never makes a number
/// the clerk did not copy out of the characters the box's keys would let
/// through ("1.204,3" is no 12043). Typing keeps each box's key rule. A
/// telephone pasted into a telephone box is read whole the same way.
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
    /// A percentage: no more than 100.
    bool percent = false;
};

/// Why a box takes nothing of a pasted text.
enum class PasteRefusal {
    /// Nothing to paste: an empty text, or blanks only. Nothing is said.
    Blank,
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
/// limit), takes in place of its whole text for a pasted text, or why it
/// takes none. The text is read whole, blanks around it, a leading "R$"
/// and a trailing "%" left out: dots only between groups of three digits,
/// one comma before the decimals. The box gets the digits without their
/// points and the decimals as it keeps them, zeros past its decimals
/// dropped ("1.204,00" is "1204" in a box of whole numbers; "R$ 1.204,5"
/// is "1204,5" in a money box, shown "1.204,50" once left).
std::variant<QString, PasteRefusal> pastedNumber(const QString& pasted, const NumberRoom& room, int maxLength);

/// The digits a telephone box, limited to `maxLength` digits (0: no limit),
/// takes for a pasted telephone number, or why it takes none: the digits
/// with the blanks, hyphens and points between them, an area code in
/// parentheses before them left out (the forms have a box of their own for
/// it): "(11) 3333-4444" gives "33334444". Letters and other signs make no
/// telephone (NotATelephone); more digits than the box holds are TooLong.
std::variant<QString, PasteRefusal> pastedTelephone(const QString& pasted, int maxLength);

/// Makes the box read a pasted text as one number of that room: it takes
/// the number in place of its whole text (the handlers of a key that comes
/// up then run, so that the figures it feeds follow), or keeps what it had
/// and tells the clerk why, once.
void pastesNumber(platform::TextBox* box, const NumberRoom& room);
/// Makes a telephone box read a pasted text as one telephone number: it
/// takes the digits in place of its whole text, or keeps what it had and
/// tells the clerk why, once.
void pastesTelephone(platform::TextBox* box);

}  // namespace frame
