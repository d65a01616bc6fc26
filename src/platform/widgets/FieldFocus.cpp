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

// While set, focus moves change no field: an ending form takes the focus
// off its field, and gives it back, itself (leaveFieldOf).
bool g_quiet = false;

/// Marks a window as running a lostFocus handler for its lifetime.
class LeavingWindow {
public:
    explicit LeavingWindow(const QWidget* window) { leavingWindows().append(window); }
    ~LeavingWindow() { leavingWindows().removeLast(); }
    LeavingWindow(const LeavingWindow&) = delete;
    LeavingWindow& operator=(const LeavingWindow&) = delete;
};

/// Whether the widget is inside a minimized window of the main window's
/// area. While Qt minimizes such a window it passes the focus on through
/// the form's fields, out of sight: no field move of the clerk's.
bool inMinimizedWindow(const QWidget* widget)
{
    for (const QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        if (auto* window = qobject_cast<const QMdiSubWindow*>(w))
            return window->isMinimized();
    }
    return false;
}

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
    if (!now || g_quiet || inMinimizedWindow(now))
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
    if (event.reason() == Qt::PopupFocusReason || m_inside || g_quiet || inMinimizedWindow(m_owner))
        return;
    if (event.reason() == Qt::ActiveWindowFocusReason && leavingWindows().contains(m_owner->window()))
        return;
    enter();
}

void FieldFocus::enter()
{
    // Entered while a leave rule of its window runs: the rule put the focus
    // back into the field whose value it refused.
    const bool refused = leavingWindows().contains(m_owner->window());
    auto& fields = currentFields();
    const QWidget* form = formOf(m_owner);
    FieldFocus* previous = fields.value(form);
    if (previous && previous != this && previous->m_inside)
        previous->leave();
    fields.insert(form, this);
    m_inside = true;
    m_enteredRefused = refused;
    m_gotFocus();
    if (m_value)
        m_valueOnEntry = m_value();
}

void FieldFocus::focusOut(const QFocusEvent& event)
{
    const Qt::FocusReason reason = event.reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || !m_inside || g_quiet)
        return;
    // A form minimized takes the focus out of sight with it: the clerk is
    // still in the field, with what she typed, until the form comes back
    // (the focus back in the field: nothing happens) or ends (it leaves the
    // field first, leaveFieldOf).
    if (inMinimizedWindow(m_owner))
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

std::function<void(QWidget*)>& changeNotice()
{
    static std::function<void(QWidget*)> notice;
    return notice;
}

}  // namespace

void FieldFocus::setChangeNotice(std::function<void(QWidget* control)> notice)
{
    changeNotice() = std::move(notice);
}

void FieldFocus::changedByClerk(QWidget* control)
{
    if (changeNotice())
        changeNotice()(control);
}

bool FieldFocus::leftByClosing()
{
    return g_leftByClosing;
}

bool FieldFocus::mustLeave() const
{
    return m_enteredRefused || !m_value || m_value() != m_valueOnEntry;
}

QWidget* FieldFocus::fieldToLeave(const QWidget* form)
{
    for (FieldFocus* field : std::as_const(currentFields())) {
        if (field->m_inside && form->isAncestorOf(field->m_owner))
            return field->mustLeave() ? field->m_owner : nullptr;
    }
    return nullptr;
}

bool FieldFocus::leaveFieldOf(const QWidget* form)
{
    QWidget* owner = fieldToLeave(form);
    if (!owner)
        return true;
    FieldFocus* field = owners().value(owner);
    const QScopedValueRollback<bool> closing(g_leftByClosing, true);
    // The focus comes off the field first, so that a rule that refuses the
    // value is seen putting it back. The window keeps where it is, even
    // while a box the rule shows has the keys (its window need not be the
    // active one).
    QWidget* window = owner->window();
    QWidget* had = window->focusWidget();
    const bool inField = had && owner->isAncestorOf(had);
    auto* holder = const_cast<QWidget*>(form);
    if (inField) {
        const QScopedValueRollback<bool> quiet(g_quiet, true);
        holder->setFocus(Qt::OtherFocusReason);
    }
    field->leave(true);
    QWidget* now = window->focusWidget();
    if (now && now != holder && form->isAncestorOf(now))
        return false;
    if (inField && now == holder) {
        // Left: the clerk's caret stays where it was while the form ends.
        const QScopedValueRollback<bool> quiet(g_quiet, true);
        had->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

void FieldFocus::leave(bool alone)
{
    m_inside = false;
    forget();
    // What the clerk left in the field is hers, before its rule shapes it.
    if (m_value && m_value() != m_valueOnEntry)
        changedByClerk(m_owner);
    const QWidget* window = m_owner->window();
    {
        const LeavingWindow running(window);
        m_lostFocus();
        // A rule that put the focus back while its window was not the
        // active one (the box it showed still handing the keys back) got
        // no focus event: the field is entered as the rule meant, its
        // value refused, before the window gives it the focus again.
        const QWidget* back = window->focusWidget();
        if (!m_inside && back && m_owner->isAncestorOf(back) && !formGoingAway())
            enter();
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
