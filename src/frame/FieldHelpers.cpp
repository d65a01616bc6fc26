/*
 * Filters key codes for number, date and free-text boxes, rewrites the commas and thousands points
 * of Brazilian number text in a box, masks and checks dd/mm/yyyy dates, and converts between
 * screen text, SQL text and bound parameter values. The key filters return the code to keep, or 0
 * to drop it. SoNumerosVirgula shares the gVirgulaDigitada flag in g(), so once a comma is
 * accepted a later one is refused until the flag is cleared again. FormataValor repairs the comma
 * through repairComma and the Ajusta helpers before it formats the text. checkDate serves both
 * ValidaData and screenDateParam, so a date box refuses on screen the same texts that its saved
 * parameter turns into Null.
 */
#include "frame/FieldHelpers.h"

#include "frame/ErrorClassifier.h"
#include "frame/Globals.h"
#include "platform/codec/Cp1252.h"
#include "platform/dialogs/DialogService.h"
#include "platform/format/Format.h"
#include "platform/widgets/Events.h"
#include "platform/widgets/Keys.h"
#include "platform/widgets/TextBox.h"

#include <QApplication>

#include <cmath>

namespace frame {

namespace {

constexpr int kBackspace = 8;
constexpr int kEnter = 13;
constexpr int kApostrophe = 39;
constexpr int kComma = 44;
constexpr int kHyphen = 45;
constexpr int kColon = 58;
constexpr int kSemicolon = 59;
constexpr int kVerticalBar = 124;
constexpr int kAcuteAccent = 180;

bool isDigitKey(int key) { return key >= '0' && key <= '9'; }

void tabFrom(QWidget* from)
{
    // With no widget given, the Tab goes to the focused widget; when nothing has the focus, no Tab
    // is sent.
    QWidget* widget = from ? from : QApplication::focusWidget();
    if (widget)
        platform::sendTab(widget);
}

/// Characters i (from 1) of a text, empty beyond its end.
QString mid1(const QString& text, int i)
{
    // An index out of range gives an empty text, so callers may loop past the end: mid1("12", 3)
    // is "".
    return i >= 1 && i <= text.size() ? QString(text.at(i - 1)) : QString();
}

/// Rebuilds a text from positions 1..last of `source`, trimming the text
/// built so far before each character, with a comma put in before position
/// `commaAt`.
QString rebuildWithComma(const QString& source, int last, int commaAt)
{
    QString built;
    for (int i = 1; i <= last; ++i) {
        if (i == commaAt)
            built += QLatin1Char(',');
        // Blanks are trimmed away before each append, and positions past the end add nothing. For
        // "123456" with last 6 and commaAt 4 the text grows "1", "12", "123", "123,", "123,4",
        // "123,45", "123,456"; for "12" it ends as "12,".
        built = built.trimmed() + mid1(source, i);
    }
    return built;
}

void warn(const QString& text)
{
    dialogs().message(text, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation,
                      platform::applicationTitle());
}

void warnAndRefocus(platform::TextBox* box, const QString& text)
{
    warn(text);
    // Pending events are processed before the focus is set back to the box.
    platform::doEvents();
    box->setFocus();
}

const QString kInvalidDate = QStringLiteral("Data inválida !");

/// "#,##0" or "0" followed by the decimal places asked for.
QString decimalsPattern(const QString& head, int decimais)
{
    // With "#,##0" and 2 decimals this gives "#,##0.00"; zero or fewer decimals give the head
    // alone.
    return decimais > 0 ? head + QLatin1Char('.') + QString(decimais, QLatin1Char('0')) : head;
}

}  // namespace

void SelecionaTexto(platform::TextBox* box)
{
    box->setSelStart(0);
    box->setSelLength(box->text().size());
}

void RetiraPontos(platform::TextBox* box)
{
    const QString text = box->text();
    QString built;
    for (const QChar c : text) {
        if (c != QLatin1Char('.'))
            built = built.trimmed() + c;
    }
    box->setText(built);
}

int SoNumerosVirgula(int key, bool virgulaPermitida, QWidget* from)
{
    if (key == kBackspace)
        return key;
    // After the Tab is sent, Enter falls through to the final return and is dropped.
    if (key == kEnter)
        tabFrom(from);
    if (isDigitKey(key))
        return key;
    // Only the first comma sets the flag. While it stays set, every further comma returns 0,
    // including one typed on a later visit unless something clears the flag in between.
    if (key == kComma && virgulaPermitida && !g().gVirgulaDigitada) {
        g().gVirgulaDigitada = true;
        return key;
    }
    return 0;
}

int SoNumeros(int key, QWidget* from)
{
    if (key == kBackspace || isDigitKey(key))
        return key;
    if (key == kEnter)
        tabFrom(from);
    return 0;
}

int SoMaiusculas(int key, QWidget* from)
{
    if (key == kEnter) {
        tabFrom(from);
        return key;
    }
    // The substitutions happen before the case mapping, so the substitute codes go through
    // upperCode as well.
    if (key == kApostrophe)
        key = kAcuteAccent;
    else if (key == kVerticalBar)
        key = kHyphen;
    else if (key == kSemicolon)
        key = kColon;
    return platform::cp1252::upperCode(key);
}

int PosicaoVirgula(platform::TextBox* box)
{
    // indexOf gives -1 when there is no comma, so the result is 0; for "12,5" it is 3.
    return box->text().indexOf(QLatin1Char(',')) + 1;
}

bool TemVirgula(platform::TextBox* box)
{
    return box->text().trimmed().contains(QLatin1Char(','));
}

void RetiraVirgulas(platform::TextBox* box)
{
    const QString text = box->text();
    const QString trimmed = text.trimmed();
    QString built;
    // Each position is tested in the trimmed text and copied from the untrimmed one; without
    // leading blanks these are the same character, so "12,5" gives "125".
    for (int i = 1; i <= trimmed.size(); ++i) {
        if (trimmed.at(i - 1) != QLatin1Char(','))
            built = built.trimmed() + mid1(text, i);
    }
    box->setText(built);
}

void AjustaVirgulaCurta(platform::TextBox* box)
{
    // Only the first six characters are kept, with the comma before the fourth: "123456" gives
    // "123,456" and "12345" gives "123,45".
    box->setText(rebuildWithComma(box->text(), 6, 4));
}

void AjustaVirgulaLonga(platform::TextBox* box)
{
    const QString trimmed = box->text().trimmed();
    // "1234" gives "1234,00"; "123456789012" gives "12345678901,2".
    if (trimmed.size() < 12)
        box->setText(trimmed + QStringLiteral(",00"));
    else
        box->setText(rebuildWithComma(box->text(), 14, 12));
}

namespace {

/// A comma after position `lastPlace` is dropped and put back by `adjust`;
/// a text without a comma gets one from `adjust`.
void repairComma(platform::TextBox* box, int lastPlace, void (*adjust)(platform::TextBox*))
{
    // A comma too far to the right is taken out and put back by the rule. With the short rule,
    // "12345,6" has its comma at 6, which is past 4, so it becomes "123456" and then "123,456".
    if (!TemVirgula(box)) {
        adjust(box);
    } else if (PosicaoVirgula(box) > lastPlace) {
        RetiraVirgulas(box);
        adjust(box);
    }
}

}  // namespace

void FormataValor(platform::TextBox* box, bool decimal, bool curta)
{
    // When both flags are set the short rule runs first; the long rule then finds a comma at
    // position 4 or less and leaves it.
    if (curta)
        repairComma(box, 4, AjustaVirgulaCurta);
    if (decimal)
        repairComma(box, 12, AjustaVirgulaLonga);
    // The grouping points must fit; the focus handler sets the limit again.
    box->setMaxLength(0);
    box->setText(platform::fmt::formatText(
        box->text(), decimal ? QStringLiteral("#,##0.00") : QStringLiteral("#,##0")));
    const QString trimmed = box->text().trimmed();
    // A lone comma, whatever it formats to, ends up as "0,00".
    if (trimmed == QLatin1String(",") || trimmed == QLatin1String("0,00"))
        box->setText(QStringLiteral("0,00"));
    if (box->text().trimmed().isEmpty())
        box->setText(QStringLiteral("0"));
    // The caret goes back to the start after the rewrite.
    box->setSelStart(0);
}

void MascaraData(int keyCode, platform::TextBox* box)
{
    if (keyCode == kBackspace)
        return;
    // The trimmed length is checked at each key-down: "12" becomes "12/" and "12/03" becomes
    // "12/03/". A "/" added by the first check makes the length 3, so the second check does not
    // fire for the same key.
    if (box->text().trimmed().size() == 2) {
        box->setText(box->text() + QLatin1Char('/'));
        box->setSelStart(box->text().size());
    }
    if (box->text().trimmed().size() == 5) {
        box->setText(box->text() + QLatin1Char('/'));
        box->setSelStart(box->text().size());
    }
}

bool dateSeparatorTyped(int key, platform::TextBox* box)
{
    if (key != '/' && key != kHyphen && key != '.')
        return false;
    const QString text = box->text();
    const int caret = box->selStart();
    // The clerk writes a date from its start to its end: a separator
    // typed in the middle of it changes nothing.
    if (caret + box->selLength() < text.size())
        return true;
    QString typed = text.left(caret);
    if (typed.count(QLatin1Char('/')) >= 2)
        return true;
    // The part being typed follows the last "/": "1" gives partStart 0, so the text becomes "01/";
    // "01/3" gives partStart 3, so it becomes "01/03/".
    const int partStart = int(typed.lastIndexOf(QLatin1Char('/'))) + 1;
    const int partSize = int(typed.size()) - partStart;
    // An empty part (the caret is right after a "/") or a part longer than two characters is left
    // as it is.
    if (partSize < 1 || partSize > 2)
        return true;
    if (partSize == 1)
        typed.insert(partStart, QLatin1Char('0'));
    box->setText(typed + QLatin1Char('/'));
    box->setSelStart(box->text().size());
    return true;
}

namespace {

/// Where the date check of a box stops: at the first step the text fails,
/// or at none.
enum class DateCheck { Empty, NoSeparator, NotWritten, NotADate, YearTooEarly, Whole };

DateCheck checkDate(const QString& text)
{
    if (text.trimmed().isEmpty())
        return DateCheck::Empty;
    if (!text.trimmed().contains(QLatin1Char('/')))
        return DateCheck::NoSeparator;
    // Read as a date and written again: it must come back as typed. A text
    // that reads as no date stays as it is here and fails the next step.
    const auto date = platform::fmt::parseDate(text);
    const QString rewritten = date ? platform::fmt::formatDate(*date) : text;
    // Any difference in characters between the typed text and the rewritten date stops the check
    // here, before the validity check.
    if (rewritten != text)
        return DateCheck::NotWritten;
    if (!date)
        return DateCheck::NotADate;
    // This is a string comparison of the last four characters; for four digits it orders years
    // correctly, so "1899" is below "1900".
    if (text.right(4) < QLatin1String("1900"))
        return DateCheck::YearTooEarly;
    return DateCheck::Whole;
}

}  // namespace

void ValidaData(platform::TextBox* box)
{
    Procedure procedure(QStringLiteral("ValidaData"));
    procedure.run([box] {
        switch (checkDate(box->text())) {
        case DateCheck::Empty:
        case DateCheck::Whole:
            return;
        case DateCheck::NoSeparator:
        case DateCheck::NotADate:
            warnAndRefocus(box, kInvalidDate);
            return;
        case DateCheck::NotWritten:
            warnAndRefocus(box, QStringLiteral("A data deve estar no formato: DD/MM/AAAA"));
            return;
        case DateCheck::YearTooEarly:
            warnAndRefocus(box, QStringLiteral("Ano inválido !"));
            return;
        }
    });
}

void warnInvalidDate()
{
    warn(kInvalidDate);
}

QVariant screenDateParam(const QString& valor)
{
    if (checkDate(valor) != DateCheck::Whole)
        return QVariant();
    // Whole is reached only after parseDate has returned a date, so the dereference always has a
    // value.
    return QVariant(*platform::fmt::parseDate(valor));
}

bool ValidaPercentual(double valor)
{
    // Exactly 100 passes. A NaN fails the comparison and is refused.
    if (valor <= 100)
        return true;
    warnPercentLimit();
    return false;
}

void warnPercentLimit()
{
    dialogs().message(QStringLiteral("O limite de um campo percentual é 100%"), platform::MsgButtons::Ok,
                      platform::MsgIcon::Critical, platform::applicationTitle());
}

QString ConverteValorBanco(const QString& valor)
{
    if (valor.trimmed().isEmpty())
        return QStringLiteral("0");
    QString text = valor;
    // "1.234,56" becomes "1234,56" and then "1234.56"; only the first comma is replaced.
    text.remove(QLatin1Char('.'));
    const int comma = text.indexOf(QLatin1Char(','));
    if (comma >= 0)
        text[comma] = QLatin1Char('.');
    return text;
}

QString TrocaVirgulaPonto(const QString& valor)
{
    const int comma = valor.indexOf(QLatin1Char(','));
    if (comma < 0)
        return valor;
    // "1,5" gives "1.5"; any later comma is kept as it is.
    return valor.left(comma) + QLatin1Char('.') + valor.mid(comma + 1);
}

QString FormataNumeroTela(const QString& valor, int decimais)
{
    QString text = valor;
    const int point = text.indexOf(QLatin1Char('.'));
    // Only the first point becomes the comma before formatting. "1234.5" with 2 decimals is
    // formatted with "#,##0.00".
    if (point >= 0)
        text[point] = QLatin1Char(',');
    return platform::fmt::formatText(text, decimalsPattern(QStringLiteral("#,##0"), decimais));
}

double FormataNumeroPonto(const QString& valor, int decimais)
{
    // formatText does the rounding to the given decimals; the comma then goes back to a point so
    // leadingNumber can read the text.
    QString text = platform::fmt::formatText(valor, decimalsPattern(QStringLiteral("0"), decimais));
    const int comma = text.indexOf(QLatin1Char(','));
    if (comma >= 0)
        text[comma] = QLatin1Char('.');
    return platform::fmt::leadingNumber(text);
}

std::optional<double> screenNumber(const QString& valor)
{
    // A blank text is 0; any other text is left to parseNumber, which may give no value.
    if (valor.trimmed().isEmpty())
        return 0.0;
    return platform::fmt::parseNumber(valor);
}

QVariant numberParam(double value)
{
    // Beyond 2^53 a double no longer holds every whole number exactly.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9.0e15)
        return QVariant(static_cast<qlonglong>(value));
    return QVariant(value);
}

QVariant screenNumberParam(const QString& valor)
{
    return numberParam(screenNumber(valor).value_or(0.0));
}

namespace {

double storedNumber(const QVariant& value)
{
    if (value.isNull())
        return 0.0;
    if (value.typeId() == QMetaType::QString)
        return platform::fmt::parseNumber(value.toString()).value_or(0.0);
    return value.toDouble();
}

}  // namespace

QString storedWhole(const QVariant& value)
{
    return platform::fmt::formatNumber(storedNumber(value), QStringLiteral("#,##0"));
}

QString storedDecimal(const QVariant& value)
{
    return platform::fmt::formatNumber(storedNumber(value), QStringLiteral("#,##0.00"));
}

namespace {

// More digits than this cannot be an honest percentage and would overflow.
constexpr int kMaxPercentDigits = 15;

bool allAsciiDigits(const QString& text)
{
    for (const QChar ch : text) {
        // Comparing code units keeps out the digits of other scripts, which QChar::isDigit would
        // accept.
        if (ch.unicode() < '0' || ch.unicode() > '9')
            return false;
    }
    return true;
}

}  // namespace

std::optional<qint64> percentualCentesimos(const QString& text)
{
    QString t = text.trimmed();
    // A lone comma counts as 0, but "-," reaches the check below with both parts empty and gives
    // no value.
    if (t.isEmpty() || t == u",")
        return 0;
    bool negative = false;
    if (t.startsWith(u'-')) {
        negative = true;
        t.remove(0, 1);
    }
    // Points are removed wherever they are: "1.234,5" splits into whole "1234" and fraction "5".
    t.remove(u'.');
    const qsizetype comma = t.indexOf(u',');
    const QString whole = comma < 0 ? t : t.left(comma);
    const QString fraction = comma < 0 ? QString() : t.mid(comma + 1);
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    // At most 15 whole digits, multiplied by 100, stay well within qint64.
    if (!allAsciiDigits(whole) || !allAsciiDigits(fraction) || whole.size() > kMaxPercentDigits)
        return std::nullopt;

    // For "12,345", 12 gives 1200; the padded cents "34" make 1234, and the third decimal 5 rounds
    // this to 1235. For "5,1", the cents "10" give 510.
    qint64 value = whole.isEmpty() ? 0 : whole.toLongLong() * 100;
    const QString cents = fraction.left(2).leftJustified(2, u'0');
    value += cents.toLongLong();
    if (fraction.size() > 2 && fraction.at(2).digitValue() >= 5)
        ++value;
    // The sign is applied after rounding, so "-12,345" gives -1235: a half rounds away from zero.
    return negative ? -value : value;
}

std::optional<qint64> somaCentesimos(std::initializer_list<QString> percentuais)
{
    qint64 total = 0;
    for (const QString& text : percentuais) {
        const std::optional<qint64> value = percentualCentesimos(text);
        // The first text that is not a number ends the sum with no value.
        if (!value)
            return std::nullopt;
        total += *value;
    }
    return total;
}

}  // namespace frame
