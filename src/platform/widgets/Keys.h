#pragma once

#include <QKeyCombination>

class QKeyEvent;
class QMenu;
class QString;
class QWheelEvent;
class QWidget;

namespace platform {

/// Queues a Tab keystroke to the window that holds `from`: after the
/// running handler returns, the focus moves to the next field in tab order.
void sendTab(QWidget* from);

/// The form that holds a control: its window, or the form inside a
/// sub-window of the main window, so that one form's keys and default
/// button never answer for another form's fields.
QWidget* formHolding(QWidget* control);

/// Clicks the default button of the form that holds `from` (visible and
/// enabled): its window, or its form within a sub-window of the main
/// window; false when the form has none.
bool pressDefaultButton(QWidget* from);

/// For controls that leave Enter to the window: an Enter key presses the
/// window's default button; true when it did (the event is then accepted).
bool enterPressesDefault(QWidget* from, QKeyEvent& event);

/// For controls whose value the wheel turns (a combo box, a date picker,
/// an up-down): the wheel turns only the control the clerk is in. Qt gives
/// the focus to a control under the wheel that takes it that way (Qt's
/// combo box and date box do) before the control has the wheel; such a
/// control takes the focus by a click and by Tab only (takeNoFocusFromWheel),
/// so that here it has the focus only when she put it there. True when the
/// control has the focus; otherwise the event is ignored and goes on to
/// scroll what holds the control (the window's area, a list), so that
/// scrolling past a control never takes her there nor changes an answer.
bool wheelChangesValue(QWidget* control, QWheelEvent& event);

/// The control takes the focus by a click and by Tab, never from the wheel
/// passing over it (see wheelChangesValue).
void takeNoFocusFromWheel(QWidget& control);

/// The window's menu shortcuts win over a field's own use of the same keys
/// (select-all, undo, start or end of line...): a key that an enabled
/// action of the field's window holds as its shortcut is left to that
/// action while the field has the focus. Every other key stays the field's.
void yieldWindowShortcuts(QWidget* field);

/// True when an enabled action of the window that holds `field` has the
/// key of `event` as its shortcut.
bool windowActionHolds(const QWidget* field, const QKeyEvent& event);

/// A field's own right-button menu, shown once and deleted as it closes.
QMenu* fieldMenu(QWidget* field);

/// An entry of a field's own menu that acts as its key: the key goes down
/// and up in the field (pressKeyIn), so that whatever rule the field has
/// for the key holds for the entry too. `name` is the entry's object name
/// ("edit-paste"). The entry shows its key beside its caption only where
/// the key does in the field what the entry does: a key that a command of
/// the field's window holds (the main window's Ctrl+A, "Gerar arquivo")
/// runs that command instead, and the entry shows none.
void addKeyEntry(QMenu* menu, QWidget* field, const char* name, const QString& caption, bool enabled,
                 QKeyCombination key);

/// Sends a key down and up straight to a field: the window's shortcuts of
/// the same keys are for the keyboard, a menu entry names the field's own
/// action, and no command of the window runs for it.
void pressKeyIn(QWidget* field, QKeyCombination key);

/// Windows virtual-key code of a key event (letters upper case, digits,
/// navigation and function keys); 0 when the key has none.
int virtualKeyCode(const QKeyEvent& event);

/// Shift state as the key handlers receive it: 1 Shift, 2 Ctrl, 4 Alt.
int shiftState(const QKeyEvent& event);

/// Whether a key is pressed with Alt or a logo key held: Alt+X, Alt+5,
/// Alt+Down, the logo key and X, and Ctrl+Alt with a key (Ctrl+Alt+0,
/// Ctrl+Alt+Space) as well. AltGr is none of them: it is the keyboard's own
/// key for its third level (AltGr+Q types "/" on the Brazilian keyboard),
/// which X reports as the group switch, never as Ctrl and Alt.
bool withAltOrLogo(const QKeyEvent& event);

/// Alt+Down or Alt+Up: they open the list of a combo box and the calendar
/// of a date picker, as on the desktop.
bool opensDropDown(const QKeyEvent& event);

/// The rule for a key pressed with Alt, Ctrl+Alt or a logo key held
/// (withAltOrLogo) in any control of any window, the program's own and
/// Qt's plain ones alike, before the control has it (installKeyRules): Qt's
/// shortcuts take the access keys (a menu's, a page's, a button's, a
/// label's) before any control sees the key, and every other such key
/// types nothing, chooses nothing and changes nothing. So a box takes no
/// character from it, a combo box or a list looks no letter up and moves
/// to no line, Space presses no button and turns no check box, the tree
/// opens or closes no branch, a line edit deletes nothing with
/// Alt+Backspace, and the form's key handlers never see it. Such a key is
/// no part of a letter composed with a dead key either: the dead key
/// before it makes no accented letter with it, and one pressed with Alt
/// makes none with the letter after it (installKeyRules keeps the key from
/// the input method that composes them, so that it comes here). Kept:
/// Alt+Down and Alt+Up open a combo box's list (done here) and a date
/// picker's calendar (the picker's own); a menu open takes its own
/// Alt+letter, and a list or calendar open its keys that carry no
/// character (Alt+Up closes a combo box's list). The keys that only modify
/// the next one (Alt, Shift, the logo key...) go on as before. True when
/// the key was taken here: the control never has it.
bool altKeyTaken(QWidget& control, QKeyEvent& event);

}  // namespace platform
