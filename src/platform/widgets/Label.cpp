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

Label* headingLabel(const QString& text, QWidget* parent)
{
    auto* label = new Label(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

Label* pageHeading(const QString& text, QWidget* parent)
{
    auto* label = headingLabel(text, parent);
    label->setContentsMargins(0, 6, 0, 4);
    return label;
}

Label* captionPanel(const QString& text, QWidget* parent, Qt::Alignment align)
{
    auto* label = new Label(text, parent);
    label->setFrameStyle(QFrame::Panel | QFrame::Raised);
    label->setLineWidth(1);
    label->setAlignment(align | Qt::AlignVCenter);
    label->setMargin(3);
    label->setMinimumHeight(24);
    label->setAutoFillBackground(true);
    return label;
}

}  // namespace platform
