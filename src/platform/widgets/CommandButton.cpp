#include "platform/widgets/CommandButton.h"

namespace platform {

CommandButton::CommandButton(QWidget* parent)
    : CommandButton(QString(), parent)
{
}

CommandButton::CommandButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent)
{
    // Only the default button reacts to Enter, not whichever button has the focus.
    setAutoDefault(false);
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
