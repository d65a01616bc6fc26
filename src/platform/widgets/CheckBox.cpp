#include "platform/widgets/CheckBox.h"

namespace platform {

CheckBox::CheckBox(QWidget* parent)
    : CheckBox(QString(), parent)
{
}

CheckBox::CheckBox(const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent)
{
    connect(this, &QCheckBox::toggled, this, [this](bool checked) { emit click(checked ? 1 : 0); });
}

}  // namespace platform
