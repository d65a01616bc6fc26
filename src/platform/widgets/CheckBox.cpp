/*
 * CheckBox maps its checked state to 0 or 1 and forwards every toggle as click(value). The clerk's
 * own changes, from a mouse click or Space, are also reported to FieldFocus.
 */
#include "platform/widgets/CheckBox.h"

#include "platform/widgets/FieldFocus.h"
#include "platform/widgets/Keys.h"

#include <QKeyEvent>

namespace platform {

CheckBox::CheckBox(QWidget* parent)
    : CheckBox(QString(), parent)
{
}

CheckBox::CheckBox(const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent)
{
    // toggled also fires for setValue and setChecked, so program changes reach click too.
    connect(this, &QCheckBox::toggled, this, [this](bool checked) { emit click(checked ? 1 : 0); });
}

void CheckBox::keyPressEvent(QKeyEvent* event)
{
    if (!enterPressesDefault(this, *event))
        QCheckBox::keyPressEvent(event);
}

void CheckBox::nextCheckState()
{
    const Qt::CheckState before = checkState();
    QCheckBox::nextCheckState();
    // Only a real change of state is reported as the clerk's.
    if (checkState() != before)
        FieldFocus::changedByClerk(this);
}

}  // namespace platform
