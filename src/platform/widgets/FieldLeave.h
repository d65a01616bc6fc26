#pragma once

#include <Qt>

class QMouseEvent;
class QWidget;

namespace platform {

/// A control that acts on the clerk's click or key at once (a page's tab,
/// the arrow of a date picker, a list or an up-down) first has the field
/// she is in leave, as moving to it by Tab would: the field's leave rules
/// run, a box they show included, before the control acts. When a rule
/// refuses what she typed and puts her back in its field, the control
/// does nothing: the click or key is dropped. Whatever control the rule
/// used, where the focus is once it has run decides.

/// The control takes the focus, so that the field the clerk is in leaves
/// it now; true when the focus is in the control once the field's rules
/// have run, false when a rule put it elsewhere.
bool fieldLeftFor(QWidget* control, Qt::FocusReason reason);

/// The same for a press of a mouse button on the control or a part of it.
/// Qt gives the focus to a control that takes it by click before the
/// clerk's press reaches it (not before the second press of a double
/// click): then the field has left already and its rules have run once;
/// any other press has the control take the focus now. False when the
/// press must be dropped (or the control is gone).
bool fieldLeftForClick(QWidget* control, const QMouseEvent& press);

/// Whether the control (or a part of it) has the focus of its window, even
/// while a box shown over the window has the keys.
bool holdsFocus(const QWidget* control);

}  // namespace platform
