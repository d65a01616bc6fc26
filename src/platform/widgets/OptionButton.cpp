#include "platform/widgets/OptionButton.h"

#include "platform/widgets/Keys.h"

#include <QButtonGroup>
#include <QKeyEvent>

namespace platform {

OptionButton::OptionButton(QWidget* parent)
    : OptionButton(QString(), parent)
{
}

OptionButton::OptionButton(const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent)
{
    connect(this, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            emit click();
    });
}

void OptionButton::setValue(bool value)
{
    if (value) {
        setChecked(true);
        return;
    }
    // An exclusive group refuses to clear its chosen button; lift that for
    // the moment so that the group can be left without a choice.
    QButtonGroup* grouped = group();
    const bool exclusive = grouped && grouped->exclusive();
    const bool wasAutoExclusive = autoExclusive();
    if (exclusive)
        grouped->setExclusive(false);
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(wasAutoExclusive);
    if (exclusive)
        grouped->setExclusive(true);
}

void OptionButton::keyPressEvent(QKeyEvent* event)
{
    if (!enterPressesDefault(this, *event))
        QRadioButton::keyPressEvent(event);
}

QButtonGroup* groupOptions(const ControlArray<OptionButton>& options)
{
    const QList<int> indexes = options.indexes();
    if (indexes.isEmpty())
        return nullptr;
    auto* group = new QButtonGroup(options[indexes.first()]->parent());
    group->setExclusive(true);
    for (const int index : indexes) {
        OptionButton* button = options[index];
        button->setAutoExclusive(false);
        group->addButton(button, index);
    }
    return group;
}

int chosenOption(const ControlArray<OptionButton>& options)
{
    for (const int index : options.indexes()) {
        if (options[index]->value())
            return index;
    }
    return -1;
}

}  // namespace platform
