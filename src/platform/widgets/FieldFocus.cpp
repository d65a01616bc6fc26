#include "platform/widgets/FieldFocus.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHash>
#include <QList>
#include <QMdiSubWindow>
#include <QScopedValueRollback>
#include <QStackedWidget>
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

// Every control fed by a FieldFocus, by its widget.
QHash<const QWidget*, FieldFocus*>& owners()
{
    static QHash<const QWidget*, FieldFocus*> all;
    return all;
}

// Windows whose lostFocus handlers are running, innermost last. A box shown
// from such a handler gives the focus back to the window while the handler
// still runs; whether the field the focus was going to really gets it is
// known only when the handler has returned (it may put the focus back).
QList<const QWidget*>& leavingWindows()
{
    static QList<const QWidget*> windows;
    return windows;
}

/// Marks a window as running a lostFocus handler for its lifetime.
class LeavingWindow {
public:
    explicit LeavingWindow(const QWidget* window) { leavingWindows().append(window); }
    ~LeavingWindow() { leavingWindows().removeLast(); }
    LeavingWindow(const LeavingWindow&) = delete;
    LeavingWindow& operator=(const LeavingWindow&) = delete;
};

/// The form a control belongs to: its window, or the form hosted in a
/// window of the main window's area.
const QWidget* formOf(const QWidget* control)
{
    const QWidget* w = control->parentWidget();
    for (; w && !w->isWindow(); w = w->parentWidget()) {
        if (qobject_cast<const QMdiSubWindow*>(w->parentWidget()))
            return w;
    }
    return w ? w : control;
}

}  // namespace

FieldFocus::FieldFocus(QWidget* owner, std::function<void()> gotFocus, std::function<void()> lostFocus)
    : m_owner(owner)
    , m_gotFocus(std::move(gotFocus))
    , m_lostFocus(std::move(lostFocus))
{
    owners().insert(owner, this);
    static bool watching = false;
    if (!watching && qApp) {
        watching = true;
        QObject::connect(qApp, &QApplication::focusChanged, qApp,
                         [](QWidget*, QWidget* now) { focusMovedTo(now); });
    }
}

void FieldFocus::focusMovedTo(const QWidget* now)
{
    if (!now)
        return;
    // A field whose focus went out of its form (to the frame of the form's
    // window, which Tab passes through from the last box of a page) is
    // still in it; the focus coming back to anything else of the form, the
    // page tabs or a button as well as a field, leaves it.
    FieldFocus* left = nullptr;
    for (FieldFocus* field : std::as_const(currentFields())) {
        const QWidget* owner = field->m_owner;
        if (field->m_inside && now != owner && !owner->isAncestorOf(now) && formOf(owner)->isAncestorOf(now))
            left = field;
    }
    if (left && !leavingWindows().contains(left->m_owner->window()))
        left->leave();
}

FieldFocus::~FieldFocus()
{
    owners().remove(m_owner);
    forget();
}

void FieldFocus::focusIn(const QFocusEvent& event)
{
    if (event.reason() == Qt::PopupFocusReason || m_inside)
        return;
    if (event.reason() == Qt::ActiveWindowFocusReason && leavingWindows().contains(m_owner->window()))
        return;
    enter();
}

void FieldFocus::enter()
{
    auto& fields = currentFields();
    const QWidget* form = formOf(m_owner);
    FieldFocus* previous = fields.value(form);
    if (previous && previous != this && previous->m_inside)
        previous->leave();
    fields.insert(form, this);
    m_inside = true;
    m_gotFocus();
    if (m_value)
        m_valueOnEntry = m_value();
}

void FieldFocus::focusOut(const QFocusEvent& event)
{
    const Qt::FocusReason reason = event.reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || !m_inside)
        return;
    if (formGoingAway()) {
        // A form closing takes its field's focus with it: no field move.
        m_inside = false;
        forget();
        return;
    }
    // The focus going to another form, or to the main window around a form
    // (its tree, the frame of the form's window when its close box is
    // pressed), leaves the form, not the field: the field leaves only when
    // the focus comes back to another field of its form.
    const QWidget* focused = QApplication::focusWidget();
    if (focused && !formOf(m_owner)->isAncestorOf(focused))
        return;
    leave();
}

bool FieldFocus::formGoingAway() const
{
    // An ancestor hidden by the program, other than a tab page switched away.
    for (const QWidget* w = m_owner->parentWidget(); w && !w->isWindow(); w = w->parentWidget()) {
        if (w->isHidden() && !qobject_cast<const QStackedWidget*>(w->parentWidget()))
            return true;
    }
    return false;
}

void FieldFocus::forget()
{
    auto& fields = currentFields();
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (it.value() == this) {
            fields.erase(it);
            break;
        }
    }
}

namespace {

bool g_leftByClosing = false;

}  // namespace

bool FieldFocus::leftByClosing()
{
    return g_leftByClosing;
}

void FieldFocus::leaveFieldOf(const QWidget* form)
{
    FieldFocus* inForm = nullptr;
    for (FieldFocus* field : std::as_const(currentFields())) {
        if (field->m_inside && form->isAncestorOf(field->m_owner))
            inForm = field;
    }
    if (!inForm || (inForm->m_value && inForm->m_value() == inForm->m_valueOnEntry))
        return;
    const QScopedValueRollback<bool> closing(g_leftByClosing, true);
    inForm->leave(true);
}

void FieldFocus::leave(bool alone)
{
    m_inside = false;
    forget();
    const QWidget* window = m_owner->window();
    {
        const LeavingWindow running(window);
        m_lostFocus();
    }
    if (alone || leavingWindows().contains(window))
        return;
    // The field that holds the focus now, given back by the window after a
    // box, gets its event once the handler is done.
    QWidget* focused = QApplication::focusWidget();
    FieldFocus* field = focused ? owners().value(focused) : nullptr;
    if (field && !field->m_inside)
        field->enter();
}

}  // namespace platform
