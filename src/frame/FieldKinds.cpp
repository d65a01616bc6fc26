#include "frame/FieldKinds.h"

#include "frame/FieldHelpers.h"
#include "frame/Globals.h"
#include "frame/PastedNumber.h"
#include "platform/format/Format.h"
#include "platform/widgets/TextBox.h"

#include <QFontMetrics>
#include <QHash>

#include <algorithm>

namespace frame {

namespace {

using platform::TextBox;

/// Entry with a length limit and the whole text selected; a click selects.
void selectOnEntry(TextBox* box, int maxLength, bool selectOnClick = true)
{
    QObject::connect(box, &TextBox::gotFocus, box, [box, maxLength] {
        box->setMaxLength(maxLength);
        SelecionaTexto(box);
    });
    if (selectOnClick)
        QObject::connect(box, &TextBox::click, box, [box] { SelecionaTexto(box); });
}

/// Whether a comma typed now would be a second one: the text outside the
/// selection (which the key replaces) already holds a comma.
bool secondComma(const TextBox* box)
{
    QString rest = box->text();
    rest.remove(box->selStart(), box->selLength());
    return rest.contains(QLatin1Char(','));
}

void numberEntryAndKeys(TextBox* box, int maxLength, bool comma, NumberOptions options)
{
    QObject::connect(box, &TextBox::gotFocus, box, [box, maxLength] { enterNumberBox(box, maxLength); });
    const bool clickClears = options.testFlag(ClickClearsComma);
    QObject::connect(box, &TextBox::click, box, [box, clickClears] {
        SelecionaTexto(box);
        if (clickClears)
            g().gVirgulaDigitada = false;
    });
    QObject::connect(box, &TextBox::keyPress, box, [box, comma](int& key) {
        if (comma && key == ',' && secondComma(box))
            key = 0;
        else
            key = SoNumerosVirgula(key, comma, box);
    });
}

}  // namespace

void enterNumberBox(TextBox* box, int maxLength)
{
    box->setMaxLength(maxLength);
    RetiraPontos(box);
    SelecionaTexto(box);
    g().gVirgulaDigitada = false;
}

void numberBox(TextBox* box, int maxLength, bool decimal, bool curta, NumberOptions options)
{
    fitWidestValue(box, widestNumber(maxLength, decimal));
    const bool roundedAway = !decimal && options.testFlag(CommaRoundedAway);
    const bool pointsRemoved = roundedAway || options.testFlag(PointsRemovedOnExit);
    numberEntryAndKeys(box, maxLength, decimal || roundedAway, options);
    // Decimals with the long comma rule are money; with the short one, a
    // coefficient.
    pastesNumber(box, {.decimals = decimal ? 2 : 0,
                       .wholeDigits = !decimal ? 0 : curta ? 3 : 11,
                       .money = decimal && !curta});
    QObject::connect(box, &TextBox::lostFocus, box, [box, decimal, curta, pointsRemoved] {
        if (pointsRemoved)
            RetiraPontos(box);
        FormataValor(box, decimal, curta);
    });
}

void shownCountBox(TextBox* box, int firstMaxLength)
{
    fitWidestValue(box, widestNumber(7, false));
    box->setMaxLength(firstMaxLength);
    QObject::connect(box, &TextBox::gotFocus, box, [box] { SelecionaTexto(box); });
    QObject::connect(box, &TextBox::click, box, [box] { SelecionaTexto(box); });
    QObject::connect(box, &TextBox::keyPress, box,
                     [box](int& key) { key = SoNumerosVirgula(key, false, box); });
    pastesNumber(box, {});
    QObject::connect(box, &TextBox::lostFocus, box, [box] { FormataValor(box, false, false); });
}

void percentBox(TextBox* box, int maxLength, bool curta, NumberOptions options)
{
    fitWidestValue(box, widestPercent());
    numberEntryAndKeys(box, maxLength, true, options);
    pastesNumber(box, {.decimals = 2, .wholeDigits = curta ? 3 : 11, .percent = true});
    QObject::connect(box, &TextBox::keyUp, box, [box](int&, int) {
        // An empty text or a lone comma counts as 0.
        const double value = platform::fmt::parseNumber(box->text()).value_or(0.0);
        if (!ValidaPercentual(value)) {
            box->setText(QStringLiteral("0"));
            FormataValor(box, true, true);
            SelecionaTexto(box);
        }
    });
    QObject::connect(box, &TextBox::lostFocus, box, [box, curta] {
        RetiraPontos(box);
        FormataValor(box, true, curta);
    });
}

void dateBox(TextBox* box)
{
    fitWidestValue(box, widestDate());
    selectOnEntry(box, 10);
    QObject::connect(box, &TextBox::keyDown, box, [box](int& code, int) { MascaraData(code, box); });
    QObject::connect(box, &TextBox::keyPress, box, [box](int& key) {
        key = dateSeparatorTyped(key, box) ? 0 : SoNumeros(key, box);
    });
    pastesDate(box);
    QObject::connect(box, &TextBox::lostFocus, box, [box] { ValidaData(box); });
}

void digitsBox(TextBox* box, int maxLength, bool virgula, const QString& widest, bool resetsVirgula)
{
    const QString written = widest.isEmpty() ? QString(maxLength, QLatin1Char('9')) : widest;
    fitWidestValue(box, written);
    selectOnEntry(box, maxLength);
    if (resetsVirgula)
        QObject::connect(box, &TextBox::gotFocus, box, [] { g().gVirgulaDigitada = false; });
    QObject::connect(box, &TextBox::keyPress, box,
                     [box, virgula](int& key) { key = SoNumerosVirgula(key, virgula, box); });
    pastesDigits(box, written, virgula);
}

void freeTextBox(TextBox* box, int maxLength, bool selectOnClick)
{
    fitWidestValue(box, widestFreeText(maxLength));
    selectOnEntry(box, maxLength, selectOnClick);
    QObject::connect(box, &TextBox::keyPress, box, [box](int& key) { key = SoMaiusculas(key, box); });
}

QString widestNumber(int maxLength, bool decimal)
{
    // The typing limit counts the comma and the two decimals of a decimal
    // number; the points of the thousands come on top when it is shown.
    const int whole = std::max(1, decimal ? maxLength - 3 : maxLength);
    QString text;
    for (int i = 0; i < whole; ++i) {
        if (i > 0 && (whole - i) % 3 == 0)
            text += QLatin1Char('.');
        text += QLatin1Char('9');
    }
    return decimal ? text + QStringLiteral(",99") : text;
}

QString widestPercent()
{
    return QStringLiteral("100,00");
}

QString widestDate()
{
    return QStringLiteral("99/99/9999");
}

QString widestFreeText(int maxLength)
{
    return QString(maxLength, QLatin1Char('N'));
}

namespace {

/// The advance of a widest value in a font. Every box of a kind measures
/// the same text in the same font, and a form holds many of them: each
/// text is shaped once.
int advanceOf(const QFontMetrics& metrics, const QFont& font, const QString& text)
{
    static QHash<std::pair<QFont, QString>, int> advances;
    std::pair<QFont, QString> key(font, text);
    if (const auto it = advances.constFind(key); it != advances.constEnd())
        return *it;
    return *advances.insert(std::move(key), metrics.horizontalAdvance(text));
}

}  // namespace

void fitWidestValue(TextBox* box, const QString& widest)
{
    box->setProperty("widestValue", widest);
    // A line edit's own width hint is 17 "x" plus its frame and margins;
    // the same frame and margins around the widest value, one pixel for the
    // caret after it, and one more: a right-aligned text that fills the
    // room to the last pixel is drawn a pixel to the left, into the margin,
    // its first digit against the frame (any box may be aligned so, before
    // or after it is fitted).
    const QFontMetrics metrics = box->fontMetrics();
    const int chrome = box->QLineEdit::sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x'));
    const int width = advanceOf(metrics, box->font(), widest) + chrome + 2;
    if (box->maximumWidth() < width)
        box->setMaximumWidth(width);
    if (box->minimumWidth() < width)
        box->setMinimumWidth(width);
}

}  // namespace frame
