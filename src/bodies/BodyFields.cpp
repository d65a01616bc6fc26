#include "bodies/BodyFields.h"

#include "bodies/BodyFunctions.h"
#include "frame/FieldKinds.h"
#include "frame/Globals.h"
#include "platform/dialogs/DialogService.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/ControlArray.h"
#include "platform/widgets/TextBox.h"

namespace bodies {

namespace {

void postcodeLeft(platform::TextBox* box)
{
    const QString trimmed = box->text().trimmed();
    if (trimmed.isEmpty())
        return;
    if (trimmed.size() < 8) {
        frame::dialogs().message(QStringLiteral("Nº do CEP inválido!"), platform::MsgButtons::Ok,
                                 platform::MsgIcon::Critical);
        box->clear();
        return;
    }
    box->setMaxLength(9);
    box->setText(FormataCEP(box->text()));
}

}  // namespace

QString designName(const QString& name, int page)
{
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
    if (list->listIndex() < 0)
        chooseState(list, estadoPadrao());
}

void postcodeBox(platform::TextBox* box, bool virgula, bool resetsVirgula)
{
    frame::digitsBox(box, 8, virgula, QStringLiteral("99999-999"), resetsVirgula);
    box->setMaxLength(9);
    QObject::connect(box, &platform::TextBox::lostFocus, box, [box] { postcodeLeft(box); });
}

}  // namespace bodies
