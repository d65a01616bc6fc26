#include "frame/FieldKinds.h"

#include "frame/FieldHelpers.h"
#include "frame/Globals.h"
#include "platform/format/Format.h"
#include "platform/widgets/TextBox.h"

namespace frame {

namespace {

using platform::TextBox;

/// Entry with a length limit and the whole text selected; a click selects.
void selectOnEntry(TextBox* box, int maxLength)
{
    QObject::connect(box, &TextBox::gotFocus, box, [box, maxLength] {
        box->setMaxLength(maxLength);
        SelecionaTexto(box);
    });
    QObject::connect(box, &TextBox::click, box, [box] { SelecionaTexto(box); });
}

void numberEntryAndKeys(TextBox* box, int maxLength, bool decimal)
{
    QObject::connect(box, &TextBox::gotFocus, box, [box, maxLength] {
        box->setMaxLength(maxLength);
        RetiraPontos(box);
        SelecionaTexto(box);
        g().gVirgulaDigitada = false;
    });
    QObject::connect(box, &TextBox::click, box, [box] { SelecionaTexto(box); });
    QObject::connect(box, &TextBox::keyPress, box,
                     [box, decimal](int& key) { key = SoNumerosVirgula(key, decimal, box); });
}

}  // namespace

void numberBox(TextBox* box, int maxLength, bool decimal, bool curta)
{
    numberEntryAndKeys(box, maxLength, decimal);
    QObject::connect(box, &TextBox::lostFocus, box,
                     [box, decimal, curta] { FormataValor(box, decimal, curta); });
}

void percentBox(TextBox* box, int maxLength, bool curta)
{
    numberEntryAndKeys(box, maxLength, true);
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
    selectOnEntry(box, 10);
    QObject::connect(box, &TextBox::keyDown, box, [box](int& code, int) { MascaraData(code, box); });
    QObject::connect(box, &TextBox::keyPress, box, [box](int& key) { key = SoNumeros(key, box); });
    QObject::connect(box, &TextBox::lostFocus, box, [box] { ValidaData(box); });
}

void freeTextBox(TextBox* box, int maxLength)
{
    selectOnEntry(box, maxLength);
    QObject::connect(box, &TextBox::keyPress, box, [box](int& key) { key = SoMaiusculas(key, box); });
}

}  // namespace frame
