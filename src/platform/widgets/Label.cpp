#include "platform/widgets/Label.h"

namespace platform {

Label::Label(QWidget* parent)
    : QLabel(parent)
{
}

Label::Label(const QString& caption, QWidget* parent)
    : QLabel(caption, parent)
{
}

void Label::setCaption(const QString& caption)
{
    if (caption == text())
        return;
    QLabel::setText(caption);
    emit captionChanged();
}

}  // namespace platform
