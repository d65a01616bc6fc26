#pragma once

#include <Qt>
#include <QString>

class QWidget;

namespace testing {

/// Keys as a clerk at the keyboard gives them: each key goes down in the
/// field that has the focus, the program's pending events then run (so that
/// the Tab an Enter queues moves the focus on), and the key comes up in the
/// field that has the focus then, as a real keyboard's release does. A key
/// handler that moves the focus therefore sees its key-up in the next field.
/// While an XDesk lives (support/XDesk.h), each key goes instead through
/// the X server to the window that has the keys, as the clerk's keyboard
/// gives it, and returns once the program has had all of it.
class KeyDriver {
public:
    /// Presses and releases one key; `text` is the character it types, if
    /// any. False when no widget has the focus to take the key (through the
    /// X server: when no window takes the keys, or xdotool failed).
    static bool press(Qt::Key key, const QString& text = {},
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    /// Types each character of `keys` by press(): "\r" or "\n" is Enter,
    /// "\b" Backspace, "\t" Tab, any other character the key that types it.
    /// False as soon as a key finds no focused widget.
    static bool type(const QString& keys);
    /// The widget that a key would go to now.
    static QWidget* focused();
};

}  // namespace testing
