#pragma once

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

namespace testing {

/// The tests' own connection to the X server of the display ($DISPLAY),
/// opened on first use: what the tests ask the X server and the window
/// manager (a window's properties, the active window, the stacking) is one
/// round trip in this process, and what a task bar or a pager asks the
/// window manager is sent from here. It listens to the root window's
/// properties, where the window manager tells its state (the active
/// window, the stacking, the desktops), so that a wait for that state
/// wakes as it changes.
namespace xserver {

/// A window's property as the X server keeps it.
struct Property {
    QString type;  // the name of its type: "CARDINAL", "WINDOW", "ATOM", "UTF8_STRING"...
    int format = 0;  // 8, 16 or 32 bits an item
    QByteArray data;

    /// Its items of 32 bits (numbers, windows, atoms); none for another format.
    QList<quint32> items() const;
};

/// A property of a window (0: the root window); nullopt when the window
/// has no such property, is gone, or no X server answers.
std::optional<Property> property(quint64 window, const QString& name);

/// The property's items of 32 bits; empty when it has none.
QList<quint32> items(quint64 window, const QString& name);

/// The names of the atoms a property of type ATOM holds (a window's
/// _NET_WM_STATE); empty when it has none.
QStringList atomNames(quint64 window, const QString& name);

/// The property as xprop prints it ("_NET_ACTIVE_WINDOW(WINDOW): window id #
/// 0x1a00007", "_NET_WM_STATE(ATOM) = _NET_WM_STATE_HIDDEN", "NAME:  not
/// found."); empty when the window is gone or no X server answers.
QString printed(quint64 window, const QString& name);

/// Sends the root window a client message about `window` (0: the root
/// window itself) of that type with those items, as a pager or a task bar
/// asks the window manager for something; false when it could not be sent.
bool askWindowManager(quint64 window, const QString& type, const std::array<quint32, 5>& items);

/// Where the X server shows the top left corner of a window (its inside,
/// the window manager's frame left out), on the screen; nullopt when the
/// window is gone or no X server answers.
std::optional<QPoint> positionOnScreen(quint64 window);
/// Where the pointer is on the screen; nullopt when no X server answers.
std::optional<QPoint> pointerOnScreen();
/// The window the X server sends the keys to now (its input focus): 0 for
/// none, 1 for the window under the pointer; nullopt when no X server
/// answers.
std::optional<quint64> inputFocus();
/// A round trip: once it returns, the X server has carried out every
/// request this connection made before. False when no X server answers.
bool sync();

/// Makes sure the display repeats no key: a key held down sends its press
/// once and nothing more until it is let go, however long that takes. The
/// tests' displays start so (ChildRun.h); this holds it for a display
/// started otherwise. Asked of the X server once a connection. True once
/// the X server has it; false when no X server answers.
bool keyRepeatOff();

/// The X server's time now, as it stamps its events (a property changed on
/// a window of this connection, and the moment of its change read back);
/// nullopt when no X server answers.
std::optional<quint32> serverTime();

/// One repeat of a key held down, as the X server's own repeat gives it to
/// a program: the key's release and its press again, of the same moment
/// (which is what tells a repeat), sent one after the other to the program
/// that made `window` (keycode and modifier state as its press had them).
/// True once the X server has sent them; false when no X server answers.
bool sendKeyRepeat(quint64 window, quint8 keycode, quint16 state, quint32 time);

/// Waits, the program's events running, until `done` holds; `done` is
/// looked at again as soon as the program has had events, as soon as a
/// property of the root window changes, and at least every few
/// milliseconds (for a change no event tells of). False when the time ran
/// out first.
bool waitFor(const std::function<bool()>& done, int ms);

}  // namespace xserver

}  // namespace testing
