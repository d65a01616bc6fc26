#pragma once

#include "support/WindowManager.h"

#include <QString>
#include <Qt>

namespace testing {

/// The clerk's desk for one test on a virtual X display: a real window
/// manager (openbox) manages the display, and every key KeyDriver gives
/// goes through the X server to the window that has the keys (once the
/// window manager and the program agree on that window), returning once
/// the program has had all of it, as long as it lives.
class XDesk {
public:
    XDesk();
    ~XDesk();
    XDesk(const XDesk&) = delete;
    XDesk& operator=(const XDesk&) = delete;

    /// Empty once it manages the display; otherwise why not.
    const QString& failure() const { return m_manager.failure(); }

private:
    WindowManager m_manager;
};

/// Whether the keys of KeyDriver go through the X server now (an XDesk
/// lives).
bool keysThroughXServer();

/// The X name of a key as xdotool gives it: "ctrl+F4", "ctrl+shift+Tab",
/// "KP_Enter" (the keypad's Enter), "Next"; empty for a key it has no
/// name for here.
QString xKeyName(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

}  // namespace testing
