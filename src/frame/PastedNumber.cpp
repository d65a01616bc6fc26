#include "frame/PastedNumber.h"

#include "frame/Globals.h"
#include "platform/dialogs/DialogService.h"
#include "platform/format/Format.h"
#include "platform/widgets/TextBox.h"

#include <QRegularExpression>

#include <functional>
#include <optional>

namespace frame {

namespace {

/// The pasted text as the message quotes it: on one line, and shortened
/// when it is long (she may have pasted a whole paragraph).
QString quoted(const QString& pasted)
{
    constexpr int kShown = 40;
    QString shown = pasted.simplified();
    if (shown.size() > kShown)
        shown = shown.left(kShown - 3) + QStringLiteral("...");
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

/// The box's text with the paste in it, as a number or a telephone is read
/// from it: the box's own text around the paste without the thousands
/// points it shows, the paste without the blanks around it.
QString pastedInto(const platform::PastedText& paste)
{
    const auto withoutPoints = [](QString kept) { return kept.remove(QLatin1Char('.')); };
    return withoutPoints(paste.before) + paste.text.trimmed() + withoutPoints(paste.after);
}

/// Whether the box keeps some of its text beside the paste.
bool keepsText(const platform::PastedText& paste)
{
    return !paste.before.isEmpty() || !paste.after.isEmpty();
}

/// Why a box refuses a pasted text for a sign a report writes around a
/// number: a leading "R$" outside money, a trailing "%" outside
/// percentages; no value when the signs are where they belong.
std::optional<PasteRefusal> signRefusal(const QString& pasted, const NumberRoom& room)
{
    const QString text = pasted.trimmed();
    if (!room.money && text.startsWith(QLatin1String("R$")))
        return PasteRefusal::CurrencyOutsideMoney;
    if (!room.percent && text.endsWith(QLatin1Char('%')))
        return PasteRefusal::PercentOutsidePercentage;
    return std::nullopt;
}

/// Whether whole digits and significant decimals make more than 100.
bool overHundred(const QString& whole, const QString& decimals)
{
    if (whole.size() != 3)
        return whole.size() > 3;
    return whole > QLatin1String("100") || (whole == QLatin1String("100") && !decimals.isEmpty());
}

/// Whether a telephone is written from the country's code: a "+" first.
bool fromCountryCode(const platform::PastedText& paste)
{
    return pastedInto(paste).startsWith(QLatin1Char('+'));
}

/// The digits of the telephone number a box's text with the paste in it
/// makes, the country's code and the area code before it left out; no
/// value when it makes none.
std::optional<QString> telephoneDigits(const platform::PastedText& paste)
{
    // What follows an area code that is not in parentheses: a whole number
    // of eight or nine digits (else "12 34" would lose its 12).
    const QString beforeWholeNumber = QStringLiteral("(?=\\d{4,5}[ .-]?\\d{4}$)");
    // The area code in parentheses, or set apart by a blank.
    static const QRegularExpression inParentheses(QStringLiteral("^\\(\\s*\\d{2,3}\\s*\\)"));
    static const QRegularExpression setApart(QStringLiteral("^0?\\d{2}\\s+") + beforeWholeNumber);
    // After "+55" the area code is always two digits, in parentheses or
    // not, set apart or not: the number is all that may be left.
    static const QRegularExpression brazilAndAreaCode(
        QStringLiteral("^\\+\\s*55\\s*(\\(\\s*\\d{2}\\s*\\)|\\d{2})\\s*") + beforeWholeNumber);
    static const QRegularExpression telephone(QStringLiteral("^\\d+([ .-]\\d+)*$"));
    static const QRegularExpression separators(QStringLiteral("[ .-]"));
    QString text = pastedInto(paste);
    if (fromCountryCode(paste)) {
        // A "+" before anything else is another country's telephone, or
        // one of Brazil without its area code.
        if (!brazilAndAreaCode.match(text).hasMatch())
            return std::nullopt;
        text.remove(brazilAndAreaCode);
    } else {
        text = text.remove(inParentheses).trimmed().remove(setApart);
    }
    if (!telephone.match(text).hasMatch())
        return std::nullopt;
    return text.remove(separators);
}

/// What a refusal's message says of the box: the decimals it keeps, how
/// its whole value is written (a 9 for each digit), its limit.
struct BoxWords {
    int decimals = 0;
    QString written;
    int maxLength = 0;
};

/// What the clerk is told when the box takes nothing of her paste; empty
/// for a blank paste, which says nothing. The number is named as she
/// pasted it, or, when the box kept some of its text beside it, as the
/// text the box would hold.
QString pasteRefusalText(PasteRefusal refusal, const platform::PastedText& paste, const BoxWords& box)
{
    const QString pasted = quoted(paste.text);
    const QString named = keepsText(paste)
        ? QStringLiteral("%1 (o texto do campo com %2 colado)").arg(quoted(pastedInto(paste)), pasted)
        : pasted;
    switch (refusal) {
    case PasteRefusal::Blank:
        return {};
    case PasteRefusal::CurrencyOutsideMoney:
        return QStringLiteral("Nada foi colado: este campo não recebe valores em reais, e %1 é um valor em reais.")
            .arg(pasted);
    case PasteRefusal::PercentOutsidePercentage:
        return QStringLiteral("Nada foi colado: este campo não recebe percentuais, e %1 é um percentual.")
            .arg(pasted);
    case PasteRefusal::NotANumber:
        return QStringLiteral("Nada foi colado: %1 não é um número escrito com ponto nos milhares e vírgula "
                              "nos decimais (como 1.234,56).")
            .arg(named);
    case PasteRefusal::Negative:
        return QStringLiteral("Nada foi colado: este campo não aceita número negativo, e %1 é negativo.").arg(named);
    case PasteRefusal::DecimalsInWhole:
        return QStringLiteral("Nada foi colado: este campo aceita somente números inteiros, e %1 tem decimais.")
            .arg(named);
    case PasteRefusal::TooManyDecimals:
        return QStringLiteral("Nada foi colado: este campo aceita no máximo %1 casas decimais, e %2 tem mais.")
            .arg(QString::number(box.decimals), named);
    case PasteRefusal::OverHundred:
        return QStringLiteral("Nada foi colado: o limite de um campo percentual é 100%, e %1 passa de 100%.")
            .arg(named);
    case PasteRefusal::TooLong:
        return QStringLiteral("Nada foi colado: o número %1 não cabe neste campo.").arg(named);
    case PasteRefusal::NotATelephone:
        return QStringLiteral("Nada foi colado: %1 não é um número de telefone.").arg(named);
    case PasteRefusal::NotABrazilianTelephone:
        return QStringLiteral("Nada foi colado: %1 não é um telefone do Brasil escrito com +55 e o DDD (como +55 11 "
                              "3333-4444).")
            .arg(named);
    case PasteRefusal::TelephoneTooLong:
        return QStringLiteral("Nada foi colado: o telefone %1 tem %2 dígitos, e este campo aceita no máximo %3.")
            .arg(named, QString::number(telephoneDigits(paste).value_or(QString()).size()),
                 QString::number(box.maxLength));
    case PasteRefusal::NotDigits:
        return QStringLiteral("Nada foi colado: %1 não é um número escrito só com dígitos ou como %2.")
            .arg(named, box.written);
    case PasteRefusal::NotAnAreaCode:
        return QStringLiteral("Nada foi colado: %1 não é um código de área (DDD) de dois dígitos, como 11 ou "
                              "(11).")
            .arg(named);
    case PasteRefusal::NotADate:
        return QStringLiteral("Nada foi colado: %1 não é uma data escrita como 01/03/2005.").arg(named);
    }
    return {};
}

/// Tells the clerk why nothing was pasted, once; a blank paste says nothing.
void tellRefusal(PasteRefusal refusal, const platform::PastedText& paste, const BoxWords& box)
{
    if (const QString text = pasteRefusalText(refusal, paste, box); !text.isEmpty())
        dialogs().message(text, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, platform::applicationTitle());
}

}  // namespace

std::variant<QString, PasteRefusal> pastedNumber(const platform::PastedText& paste, const NumberRoom& room,
                                                 int maxLength)
{
    if (paste.text.trimmed().isEmpty())
        return PasteRefusal::Blank;
    if (const std::optional<PasteRefusal> refusal = signRefusal(paste.text, room))
        return *refusal;
    // The currency before an amount and the sign after a percentage, as a
    // report or a spreadsheet writes them, where the box holds them: at the
    // start and at the end of its text (in its middle they make no number).
    QString text = pastedInto(paste);
    if (room.money && text.startsWith(QLatin1String("R$")))
        text.remove(0, 2);
    if (room.percent && text.endsWith(QLatin1Char('%')))
        text.chop(1);
    const std::optional<platform::fmt::WrittenNumber> number = platform::fmt::readWrittenNumber(text);
    if (!number)
        return PasteRefusal::NotANumber;

    QString whole = number->whole;
    qsizetype zeros = 0;
    while (zeros < whole.size() && whole.at(zeros) == QLatin1Char('0'))
        ++zeros;
    whole.remove(0, zeros);
    QString decimals = number->fraction;
    while (decimals.endsWith(QLatin1Char('0')))
        decimals.chop(1);
    if (number->negative && !(whole.isEmpty() && decimals.isEmpty()))
        return PasteRefusal::Negative;
    if (decimals.size() > room.decimals)
        return room.decimals == 0 ? PasteRefusal::DecimalsInWhole : PasteRefusal::TooManyDecimals;
    if (room.percent && overHundred(whole, decimals))
        return PasteRefusal::OverHundred;

    // The decimals as copied, up to those the box keeps: "1204,50" stays so.
    const QString kept = number->fraction.left(room.decimals);
    QString written = whole.isEmpty() ? QStringLiteral("0") : whole;
    if (!kept.isEmpty())
        written += QLatin1Char(',') + kept;
    if ((room.wholeDigits > 0 && whole.size() > room.wholeDigits) || (maxLength > 0 && written.size() > maxLength))
        return PasteRefusal::TooLong;
    return written;
}

std::variant<QString, PasteRefusal> pastedTelephone(const platform::PastedText& paste, int maxLength)
{
    if (paste.text.trimmed().isEmpty())
        return PasteRefusal::Blank;
    if (const std::optional<PasteRefusal> refusal = signRefusal(paste.text, {}))
        return *refusal;
    const std::optional<QString> digits = telephoneDigits(paste);
    if (!digits)
        return fromCountryCode(paste) ? PasteRefusal::NotABrazilianTelephone : PasteRefusal::NotATelephone;
    if (maxLength > 0 && digits->size() > maxLength)
        return PasteRefusal::TelephoneTooLong;
    return *digits;
}

namespace {

/// The box's text with the paste in it, as a box of digits, an area code
/// or a date reads it: the paste without the blanks around it.
QString pastedAmong(const platform::PastedText& paste)
{
    return paste.before + paste.text.trimmed() + paste.after;
}

/// Whether a text is made of digits only, one comma among them where
/// `comma`.
bool digitsOnly(const QString& text, bool comma = false)
{
    qsizetype commas = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char(','))
            ++commas;
        else if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return commas == 0 || (comma && commas == 1);
}

/// Whether a text is a value written as `written` shows it, a digit for
/// each 9 and its punctuation where it stands.
bool writtenAs(const QString& text, const QString& written)
{
    if (text.size() != written.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool digit = text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9');
        if (written.at(i) == QLatin1Char('9') ? !digit : text.at(i) != written.at(i))
            return false;
    }
    return true;
}

}  // namespace

std::variant<QString, PasteRefusal> pastedDigits(const platform::PastedText& paste, const QString& written,
                                                 int maxLength, bool comma)
{
    if (paste.text.trimmed().isEmpty())
        return PasteRefusal::Blank;
    if (const std::optional<PasteRefusal> refusal = signRefusal(paste.text, {}))
        return *refusal;
    static const QRegularExpression punctuation(QStringLiteral("\\D"));
    QString text = pastedAmong(paste);
    if (writtenAs(text, written))
        return text.remove(punctuation);
    if (!digitsOnly(text, comma))
        return PasteRefusal::NotDigits;
    if (maxLength > 0 && text.size() > maxLength)
        return PasteRefusal::TooLong;
    return text;
}

std::variant<QString, PasteRefusal> pastedAreaCode(const platform::PastedText& paste, int maxLength)
{
    static const QRegularExpression inParentheses(QStringLiteral("^\\(\\s*(\\d+)\\s*\\)$"));
    if (paste.text.trimmed().isEmpty())
        return PasteRefusal::Blank;
    if (const std::optional<PasteRefusal> refusal = signRefusal(paste.text, {}))
        return *refusal;
    const QString pasted = paste.text.trimmed();
    const QRegularExpressionMatch parenthesized = inParentheses.match(pasted);
    QString text = paste.before + (parenthesized.hasMatch() ? parenthesized.captured(1) : pasted) + paste.after;
    if (!digitsOnly(text))
        return PasteRefusal::NotAnAreaCode;
    // The 0 dialled before a long-distance area code: "(011)" is 11.
    if (maxLength > 0 && text.size() == maxLength + 1 && text.startsWith(QLatin1Char('0')))
        text.remove(0, 1);
    if (maxLength > 0 && text.size() > maxLength)
        return PasteRefusal::NotAnAreaCode;
    // Parentheses go around a whole area code only, pasted over the whole
    // box: never a part of one.
    if (parenthesized.hasMatch() && (keepsText(paste) || (maxLength > 0 && text.size() != maxLength)))
        return PasteRefusal::NotAnAreaCode;
    return text;
}

std::variant<QString, PasteRefusal> pastedDate(const platform::PastedText& paste)
{
    constexpr int kDateLength = 10;
    if (paste.text.trimmed().isEmpty())
        return PasteRefusal::Blank;
    // The characters as the box's keys take them from its start: the mask
    // writes the "/" after the day and the month before the next key, and
    // a separator typed there is that "/"; elsewhere a separator closes
    // the part typed so far, a one-digit day or month getting its zero.
    QString date;
    for (const QChar c : pastedAmong(paste)) {
        const bool maskWrites = date.size() == 2 || date.size() == 5;
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            if (maskWrites)
                date += QLatin1Char('/');
            if (date.size() >= kDateLength)
                return PasteRefusal::NotADate;
            date += c;
            continue;
        }
        if (c != QLatin1Char('/') && c != QLatin1Char('-') && c != QLatin1Char('.'))
            return PasteRefusal::NotADate;
        if (maskWrites) {
            date += QLatin1Char('/');
            continue;
        }
        const qsizetype partStart = date.lastIndexOf(QLatin1Char('/')) + 1;
        if (date.count(QLatin1Char('/')) >= 2 || date.size() - partStart != 1)
            return PasteRefusal::NotADate;
        date.insert(partStart, QLatin1Char('0'));
        date += QLatin1Char('/');
    }
    return date;
}

namespace {

/// The box takes what a reading of the pasted text gives, or keeps what
/// it had and the clerk is told why.
void pastesBy(platform::TextBox* box,
              std::function<std::variant<QString, PasteRefusal>(const platform::PastedText&)> read,
              BoxWords words = {})
{
    box->setPasteRule([box, read = std::move(read),
                       words = std::move(words)](const platform::PastedText& paste) -> std::optional<QString> {
        const std::variant<QString, PasteRefusal> result = read(paste);
        if (const QString* taken = std::get_if<QString>(&result)) {
            // The box holds the text as if she had typed it afresh: a
            // comma typed next is a second one when it has its comma.
            g().gVirgulaDigitada = taken->contains(QLatin1Char(','));
            return *taken;
        }
        BoxWords told = words;
        told.maxLength = box->maxLength();
        tellRefusal(std::get<PasteRefusal>(result), paste, told);
        return std::nullopt;
    });
}

}  // namespace

void pastesNumber(platform::TextBox* box, const NumberRoom& room)
{
    pastesBy(
        box, [box, room](const platform::PastedText& paste) { return pastedNumber(paste, room, box->maxLength()); },
        {.decimals = room.decimals});
}

void pastesTelephone(platform::TextBox* box)
{
    pastesBy(box, [box](const platform::PastedText& paste) { return pastedTelephone(paste, box->maxLength()); });
}

void pastesDigits(platform::TextBox* box, const QString& written, bool comma)
{
    pastesBy(
        box,
        [box, written, comma](const platform::PastedText& paste) {
            return pastedDigits(paste, written, box->maxLength(), comma);
        },
        {.written = written});
}

void pastesAreaCode(platform::TextBox* box)
{
    pastesBy(box, [box](const platform::PastedText& paste) { return pastedAreaCode(paste, box->maxLength()); });
}

void pastesDate(platform::TextBox* box)
{
    pastesBy(box, pastedDate);
}

void tellPasteCut(int maxLength, bool nothingTaken)
{
    const QString text = nothingTaken
        ? QStringLiteral("Nada foi colado: este campo já tem o máximo de %1 caracteres.").arg(maxLength)
        : QStringLiteral("O texto colado foi cortado: este campo aceita no máximo %1 caracteres, e o resto não "
                         "coube.")
              .arg(maxLength);
    dialogs().message(text, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, platform::applicationTitle());
}

}  // namespace frame
