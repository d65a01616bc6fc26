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

/// What the clerk is told when the box takes nothing of her paste; empty
/// for a blank paste, which says nothing. The number is named as she
/// pasted it, or, when the box kept some of its text beside it, as the
/// text the box would hold.
QString pasteRefusalText(PasteRefusal refusal, const platform::PastedText& paste, int decimals)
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
            .arg(QString::number(decimals), named);
    case PasteRefusal::OverHundred:
        return QStringLiteral("Nada foi colado: o limite de um campo percentual é 100%, e %1 passa de 100%.")
            .arg(named);
    case PasteRefusal::TooLong:
        return QStringLiteral("Nada foi colado: o número %1 não cabe neste campo.").arg(named);
    case PasteRefusal::NotATelephone:
        return QStringLiteral("Nada foi colado: %1 não é um número de telefone.").arg(named);
    }
    return {};
}

/// Tells the clerk why nothing was pasted, once; a blank paste says nothing.
void tellRefusal(PasteRefusal refusal, const platform::PastedText& paste, int decimals)
{
    if (const QString text = pasteRefusalText(refusal, paste, decimals); !text.isEmpty())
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
    static const QRegularExpression areaCode(QStringLiteral("^\\(\\s*\\d{2,3}\\s*\\)"));
    static const QRegularExpression telephone(QStringLiteral("^\\d+([ .-]\\d+)*$"));
    static const QRegularExpression separators(QStringLiteral("[ .-]"));
    if (paste.text.trimmed().isEmpty())
        return PasteRefusal::Blank;
    if (const std::optional<PasteRefusal> refusal = signRefusal(paste.text, {}))
        return *refusal;
    QString text = pastedInto(paste).remove(areaCode).trimmed();
    if (!telephone.match(text).hasMatch())
        return PasteRefusal::NotATelephone;
    text.remove(separators);
    if (maxLength > 0 && text.size() > maxLength)
        return PasteRefusal::TooLong;
    return text;
}

namespace {

/// The box takes what a reading of the pasted text gives, or keeps what
/// it had and the clerk is told why.
void pastesBy(platform::TextBox* box,
              std::function<std::variant<QString, PasteRefusal>(const platform::PastedText&)> read, int decimals)
{
    box->setPasteRule(
        [read = std::move(read), decimals](const platform::PastedText& paste) -> std::optional<QString> {
            const std::variant<QString, PasteRefusal> result = read(paste);
            if (const QString* taken = std::get_if<QString>(&result)) {
                // The box holds the text as if she had typed it afresh: a
                // comma typed next is a second one when it has its comma.
                g().gVirgulaDigitada = taken->contains(QLatin1Char(','));
                return *taken;
            }
            tellRefusal(std::get<PasteRefusal>(result), paste, decimals);
            return std::nullopt;
        });
}

}  // namespace

void pastesNumber(platform::TextBox* box, const NumberRoom& room)
{
    pastesBy(
        box, [box, room](const platform::PastedText& paste) { return pastedNumber(paste, room, box->maxLength()); },
        room.decimals);
}

void pastesTelephone(platform::TextBox* box)
{
    pastesBy(
        box, [box](const platform::PastedText& paste) { return pastedTelephone(paste, box->maxLength()); }, 0);
}

void pastesDigits(platform::TextBox* box)
{
    box->setPasteCheck([](const QString& pasted) {
        const std::optional<PasteRefusal> refusal = signRefusal(pasted, {});
        if (refusal)
            tellRefusal(*refusal, {pasted, {}, {}}, 0);
        return !refusal;
    });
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
