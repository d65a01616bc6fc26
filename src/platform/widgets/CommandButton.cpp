#include "platform/widgets/CommandButton.h"

#include "platform/widgets/WindowButtons.h"

namespace platform {

CommandButton::CommandButton(QWidget* parent)
    : CommandButton(QString(), parent)
{
}

CommandButton::CommandButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent)
{
    // Enter on a button that has the focus presses it, in any window. (Qt's
    // auto-default would do it too, but would also take the default role
    // from the button each time the focus leaves it.)
    installKeyRules();
}

void CommandButton::setDefaultButton(bool isDefault)
{
    if (isDefault) {
        for (QPushButton* other : window()->findChildren<QPushButton*>()) {
            if (other != this)
                other->setDefault(false);
        }
    }
    setDefault(isDefault);
}

}  // namespace platform
