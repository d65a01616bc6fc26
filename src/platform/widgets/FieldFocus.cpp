#include "platform/widgets/FieldFocus.h"

#include <QFocusEvent>
#include <QHash>
#include <QWidget>

namespace platform {

namespace {

// The field of each window that last got the focus by a field move. A
// window coming back to the front gives the focus back to it without new
// events; a window given back to another field (the program moved the
// focus while a box was up) makes the old one leave first.
QHash<const QWidget*, FieldFocus*>& currentFields()
{
    static QHash<const QWidget*, FieldFocus*> fields;
    return fields;
}

}  // namespace

FieldFocus::FieldFocus(QWidget* owner, std::function<void()> gotFocus, std::function<void()> lostFocus)
    : m_owner(owner)
    , m_gotFocus(std::move(gotFocus))
    , m_lostFocus(std::move(lostFocus))
{
}

FieldFocus::~FieldFocus()
{
    auto& fields = currentFields();
    for (auto it = fields.begin(); it != fields.end();) {
        if (it.value() == this)
            it = fields.erase(it);
        else
            ++it;
    }
}

void FieldFocus::focusIn(const QFocusEvent& event)
{
    if (event.reason() == Qt::PopupFocusReason || m_inside)
        return;
    auto& fields = currentFields();
    const QWidget* window = m_owner->window();
    FieldFocus* previous = fields.value(window);
    if (previous && previous != this && previous->m_inside)
        previous->leave();
    fields.insert(window, this);
    m_inside = true;
    m_gotFocus();
}

void FieldFocus::focusOut(const QFocusEvent& event)
{
    const Qt::FocusReason reason = event.reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || !m_inside)
        return;
    leave();
}

void FieldFocus::leave()
{
    m_inside = false;
    auto& fields = currentFields();
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (it.value() == this) {
            fields.erase(it);
            break;
        }
    }
    m_lostFocus();
}

}  // namespace platform
