#include "frame/PastedNumber.h"

#include "frame/FieldHelpers.h"
#include "frame/Globals.h"
#include "platform/dialogs/DialogService.h"
#include "platform/format/Format.h"
#include "platform/widgets/TextBox.h"

#include <QRegularExpression>

#include <functional>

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

/// Whether whole digits and significant decimals make more than 100.
bool overHundred(const QString& whole, const QString& decimals)
{
    if (whole.size() != 3)
        return whole.size() > 3;
    return whole > QLatin1String("100") || (whole == QLatin1String("100") && !decimals.isEmpty());
}

/// What the clerk is told when the box takes nothing of her paste, the
/// text she pasted quoted; empty for the refusals told otherwise (a blank
/// paste says nothing; a percentage over 100 brings the percentage boxes'
/// own stop box).
QString pasteRefusalText(PasteRefusal refusal, const QString& pasted, int decimals)
{
    switch (refusal) {
    case PasteRefusal::Blank:
    case PasteRefusal::OverHundred:
        return {};
    case PasteRefusal::NotANumber:
        return QStringLiteral("Nada foi colado: %1 não é um número escrito com ponto nos milhares e vírgula "
                              "nos decimais (como 1.234,56).")
            .arg(quoted(pasted));
    case PasteRefusal::Negative:
        return QStringLiteral("Nada foi colado: este campo não aceita número negativo, e %1 é negativo.")
            .arg(quoted(pasted));
    case PasteRefusal::DecimalsInWhole:
        return QStringLiteral("Nada foi colado: este campo aceita somente números inteiros, e %1 tem decimais.")
            .arg(quoted(pasted));
    case PasteRefusal::TooManyDecimals:
        return QStringLiteral("Nada foi colado: este campo aceita no máximo %1 casas decimais, e %2 tem mais.")
            .arg(QString::number(decimals), quoted(pasted));
    case PasteRefusal::TooLong:
        return QStringLiteral("Nada foi colado: o número %1 não cabe neste campo.").arg(quoted(pasted));
    case PasteRefusal::NotATelephone:
        return QStringLiteral("Nada foi colado: %1 não é um número de telefone.").arg(quoted(pasted));
    }
    return {};
}

}  // namespace

std::variant<QString, PasteRefusal> pastedNumber(const QString& pasted, const NumberRoom& room, int maxLength)
{
    QString text = pasted.trimmed();
    if (text.isEmpty())
        return PasteRefusal::Blank;
    // The currency before an amount and the sign after a percentage, as
    // a report or a spreadsheet writes them.
    if (text.startsWith(QLatin1String("R$")))
        text.remove(0, 2);
    if (text.endsWith(QLatin1Char('%')))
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

std::variant<QString, PasteRefusal> pastedTelephone(const QString& pasted, int maxLength)
{
    static const QRegularExpression areaCode(QStringLiteral("^\\(\\s*\\d{2,3}\\s*\\)"));
    static const QRegularExpression telephone(QStringLiteral("^\\d+([ .-]\\d+)*$"));
    static const QRegularExpression separators(QStringLiteral("[ .-]"));
    QString text = pasted.trimmed();
    if (text.isEmpty())
        return PasteRefusal::Blank;
    text = text.remove(areaCode).trimmed();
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
void pastesBy(platform::TextBox* box, std::function<std::variant<QString, PasteRefusal>(const QString&)> read,
              int decimals)
{
    box->setPasteRule([read = std::move(read), decimals](const QString& pasted) -> std::optional<QString> {
        const std::variant<QString, PasteRefusal> result = read(pasted);
        if (const QString* taken = std::get_if<QString>(&result)) {
            // The box holds the text as if she had typed it afresh: a
            // comma typed next is a second one when it has its comma.
            g().gVirgulaDigitada = taken->contains(QLatin1Char(','));
            return *taken;
        }
        const PasteRefusal refusal = std::get<PasteRefusal>(result);
        if (refusal == PasteRefusal::OverHundred) {
            warnPercentLimit();
        } else if (const QString text = pasteRefusalText(refusal, pasted, decimals); !text.isEmpty()) {
            dialogs().message(text, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation,
                              platform::applicationTitle());
        }
        return std::nullopt;
    });
}

}  // namespace

void pastesNumber(platform::TextBox* box, const NumberRoom& room)
{
    pastesBy(
        box, [box, room](const QString& pasted) { return pastedNumber(pasted, room, box->maxLength()); },
        room.decimals);
}

void pastesTelephone(platform::TextBox* box)
{
    pastesBy(box, [box](const QString& pasted) { return pastedTelephone(pasted, box->maxLength()); }, 0);
}

}  // namespace frame
