/*
 * Builds and lays out the boxes that body and authority forms share: named text boxes and lists,
 * the state list, the postcode box, and the address and internet grids. The postcode box is a
 * digits box from frame::digitsBox. On lostFocus it runs postcodeLeft, which either refuses a
 * short entry through refuseDigits or rewrites it with its hyphen.
 */
#include "bodies/BodyFields.h"

#include "bodies/BodyFunctions.h"
#include "frame/FieldKinds.h"
#include "frame/Globals.h"
#include "platform/dialogs/DialogService.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/ControlArray.h"
#include "platform/widgets/Events.h"
#include "platform/widgets/FieldFocus.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/TextBox.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace bodies {

namespace {

void postcodeLeft(platform::TextBox* box)
{
    const QString trimmed = box->text().trimmed();
    if (trimmed.isEmpty())
        return;
    // The length is counted after trimming: "1234567" with a trailing space is refused, while
    // "12345678" becomes "12345-678".
    if (trimmed.size() < 8) {
        refuseDigits(box, QStringLiteral("Nº do CEP inválido!"));
        return;
    }
    // The maximum length is set to nine so the hyphenated text fits before it is set.
    box->setMaxLength(9);
    box->setText(FormataCEP(box->text()));
}

}  // namespace

bool refuseDigits(platform::TextBox* box, const QString& message)
{
    frame::dialogs().message(message, platform::MsgButtons::Ok, platform::MsgIcon::Critical);
    // Only this branch empties the box and returns true; the closing branch below keeps the text
    // and returns false.
    if (!platform::FieldFocus::leftByClosing()) {
        box->clear();
        return true;
    }
    // The box gave the focus back to the window; she stays in the box.
    platform::doEvents();
    box->setFocus(Qt::OtherFocusReason);
    return false;
}

QString designName(const QString& name, int page)
{
    // A negative page means a control outside any array, named by its design name alone.
    return page < 0 ? name : platform::ControlArray<QWidget>::elementName(name, page);
}

platform::TextBox* textField(const QString& name, QWidget* parent, int page, bool rightAligned)
{
    auto* box = new platform::TextBox(parent);
    box->setObjectName(designName(name, page));
    if (rightAligned)
        box->setAlignment(Qt::AlignRight);
    return box;
}

platform::ComboBox* listField(const QString& name, QWidget* parent, int page)
{
    auto* list = new platform::ComboBox(parent);
    list->setObjectName(designName(name, page));
    return list;
}

void fillStates(platform::ComboBox* list)
{
    list->clear();
    for (const QString& uf : estados())
        list->addItem(uf, 0);
}

bool chooseState(platform::ComboBox* list, const QString& estado)
{
    // Linear scan by exact text, where the first match wins.
    for (int i = 0; i < list->listCount(); ++i) {
        if (list->list(i) == estado) {
            list->setListIndex(i);
            return true;
        }
    }
    return false;
}

void defaultState(platform::ComboBox* list)
{
    // Acts only when nothing is chosen, so a state already picked is never replaced.
    if (list->listIndex() < 0)
        chooseState(list, estadoPadrao());
}

void postcodeBox(platform::TextBox* box, bool virgula, bool resetsVirgula)
{
    // The maximum length set after digitsBox is nine: room for five digits, the hyphen and three
    // digits.
    frame::digitsBox(box, 8, virgula, QStringLiteral("99999-999"), resetsVirgula);
    box->setMaxLength(9);
    // The lambda's context object is the box itself, so the connection ends when the box is
    // destroyed.
    QObject::connect(box, &platform::TextBox::lostFocus, box, [box] { postcodeLeft(box); });
}

int layOutAddress(QGridLayout* grid, int row, const QString& streetCaption, const AddressBoxes& boxes,
                  QWidget* parent)
{
    const auto caption = [parent](const QString& text) { return new platform::Label(text, parent); };
    // Each box of 50 characters has a row of its own.
    grid->addWidget(caption(streetCaption), row, 0);
    // The row counter advances once per line, so starting at row 2 the four lines take rows 2 to 5
    // and 6 is returned.
    grid->addWidget(boxes.street, row++, 1);

    auto* numberRow = platform::captionRow();
    numberRow->addWidget(boxes.number);
    numberRow->addWidget(caption(QStringLiteral("Complemento")));
    numberRow->addWidget(boxes.complement, 1);
    grid->addWidget(caption(QStringLiteral("Nº")), row, 0);
    grid->addLayout(numberRow, row++, 1);

    grid->addWidget(caption(QStringLiteral("Bairro")), row, 0);
    // Aligned left so the district box keeps its own width instead of filling the column.
    grid->addWidget(boxes.district, row++, 1, Qt::AlignLeft);

    auto* cityRow = platform::captionRow();
    cityRow->addWidget(boxes.city, 1);
    cityRow->addWidget(caption(QStringLiteral("Estado")));
    cityRow->addWidget(boxes.state);
    cityRow->addWidget(caption(QStringLiteral("CEP")));
    cityRow->addWidget(boxes.postcode);
    grid->addWidget(caption(QStringLiteral("Cidade")), row, 0);
    grid->addLayout(cityRow, row++, 1);
    return row;
}

void layOutInternet(QGridLayout* grid, QWidget* email, QWidget* site, QWidget* parent)
{
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    // Only column 1, which holds the boxes, stretches with the width.
    grid->setColumnStretch(1, 1);
    grid->addWidget(new platform::Label(QStringLiteral("E-Mail"), parent), 0, 0);
    grid->addWidget(email, 0, 1);
    grid->addWidget(new platform::Label(QStringLiteral("Site"), parent), 1, 0);
    grid->addWidget(site, 1, 1);
}

}  // namespace bodies
