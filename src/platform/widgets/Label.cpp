#include "platform/widgets/Label.h"

#include <QMouseEvent>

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

void Label::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (rect().contains(event->position().toPoint()))
        emit click();
}

}  // namespace platform
