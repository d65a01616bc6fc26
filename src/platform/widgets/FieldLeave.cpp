#include "platform/widgets/FieldLeave.h"

#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace platform {

bool holdsFocus(const QWidget* control)
{
    // A rule that refused a value put the focus back while it ran; the
    // window keeps where, even while a box it showed still has the keys.
    const QWidget* focused = control->window()->focusWidget();
    return focused && (focused == control || control->isAncestorOf(focused));
}

bool fieldLeftFor(QWidget* control, Qt::FocusReason reason)
{
    const QPointer<QWidget> alive(control);
    control->setFocus(reason);
    return alive && holdsFocus(control);
}

bool fieldLeftForClick(QWidget* control, const QMouseEvent& press)
{
    const bool focusGiven = press.spontaneous() && press.type() == QEvent::MouseButtonPress
        && (control->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus;
    return focusGiven ? holdsFocus(control) : fieldLeftFor(control, Qt::MouseFocusReason);
}

}  // namespace platform
