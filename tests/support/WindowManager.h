#pragma once

#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <Qt>

class QPoint;
class QWidget;

namespace testing {

/// A real window manager (openbox) managing the virtual X display for as
/// long as it lives, as a clerk's desktop frames, stacks and activates the
/// windows (tools/install-deps.sh installs openbox and xdotool), its own
/// configuration but for the animation of a window going down to the task
/// bar or coming back, which it shows at once. Its state
/// is read, and its requests sent, through the X connection of the tests
/// (XConnection.h), each a round trip in this process. Once made, it has
/// finished starting, as a clerk's desktop has before she starts the
/// program: every window shown from then on is framed.
class WindowManager {
public:
    WindowManager();
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    /// Empty once it manages the display and answers requests; otherwise
    /// why it does not.
    const QString& failure() const { return m_failure; }
    /// Its process, to hold it still for a while as a busy machine does.
    qint64 processId() const { return m_process.processId(); }

    /// The windows it manages, from the bottom of its stacking order to the
    /// top.
    static QList<quint64> stacking();
    /// The window it keeps active (the one the keys go to); 0 for none.
    static quint64 activeWindow();
    /// Whether a window manager manages the display now (this one or
    /// another).
    static bool running();
    /// A round trip through the window manager: once it returns true, the
    /// window manager has handled every click, key and request that reached
    /// the X server before it (it handles them in order). It asks for one
    /// desktop more until the window manager has made it, then for the
    /// count as it was, each request sent again while it goes unanswered (a
    /// request that comes as openbox starts waits for the next event). False
    /// when it did not answer within a minute.
    static bool settle();

private:
    QProcess m_process;
    QString m_failure;
    QTemporaryDir m_config;
};

/// A property of a window (0: the root window) as xprop prints it, read
/// in this process; empty when the window is gone or no X server answers.
QString windowProperty(quint64 window, const QString& name);
/// The window a property of `window` (0: the root window) names; 0 when
/// there is none.
quint64 windowNamed(quint64 window, const QString& name);
/// The window manager's id of a window of the program.
quint64 windowId(const QWidget& window);
/// Runs xdotool's command on a window of the program ("windowminimize",
/// "windowactivate", "windowmap"), as the window manager's own buttons and
/// the task bar do; false when it failed.
bool windowCommand(const QString& command, const QWidget& window);
/// Whether the window manager keeps the window hidden (minimized, or gone
/// down with the window it belongs to).
bool hiddenByWindowManager(const QWidget& window);
/// Whether the window manager keeps the window maximized (both ways).
bool maximizedByWindowManager(const QWidget& window);
/// The window manager asked to close a top-level window of the program, as
/// a task bar's or a pager's "Fechar" asks it (_NET_CLOSE_WINDOW to the
/// root window), whatever state the window is in, minimized included: the
/// window manager then sends the window its close request
/// (WM_DELETE_WINDOW). False when the request could not be sent.
bool closeRequest(const QWidget& window);

/// Another program's window on the display (xmessage, of x11-utils), in
/// front and taking the keys, as the clerk goes on in another program, for
/// as long as it lives.
class OtherProgramWindow {
public:
    OtherProgramWindow();
    ~OtherProgramWindow();
    OtherProgramWindow(const OtherProgramWindow&) = delete;
    OtherProgramWindow& operator=(const OtherProgramWindow&) = delete;

    /// Empty once its window takes the keys; otherwise why it does not.
    const QString& failure() const { return m_failure; }

private:
    QProcess m_process;
    QString m_failure;
};

/// The clerk goes to another desktop of the window manager (from 0), as a
/// pager takes her there; the display has at least two. False when xdotool
/// failed or the window manager did not go there in time.
bool goToDesktop(int desktop);

/// Where a key or a click sent through the X server now is meant to go: to
/// a window of the program, shown, that the program, the window manager and
/// the X server all hold as the one with the keys (the box or dialog on top
/// when a modal one is up), the window manager having framed every window
/// the program shows and let go of every one it hid. Empty when the keys
/// are there; otherwise what is not so yet, for a failure.
QString keysNotSettled();
/// Who holds the keys now, for a failure: the program's active window and
/// its modal one, the window manager's active window and the X server's
/// input focus, each by its name and title.
QString keysHolder();

/// Waits until keysNotSettled() is empty, at most kWindowDeadline; false,
/// after a warning naming `input` (what was to be sent) and who held the
/// keys, when it was not in time. It first makes sure the display repeats
/// no key (xserver::keyRepeatOff). Every key and click sent through the X
/// server (the functions below) goes out only after it, and returns false,
/// nothing sent, when it was false.
bool keysThereFor(const QString& input);

/// Input sent through the X server (xdotool, one kept running: Xdotool.h),
/// as the window manager and the program meet a clerk's: a click of a
/// button (the left one unless told) at a point of the screen, and a key
/// (an X key name such as "Escape" or "alt+Tab") sent to the window that
/// has the input focus; each returns once the X server has had it, a click
/// once the window manager, if one runs, has let it through to the window
/// (WindowManager::settle). False when xdotool failed or the window
/// manager did not answer.
bool clickOnScreen(const QPoint& global, Qt::MouseButton button = Qt::LeftButton);
/// The pointer moved to a point of the screen, no button pressed.
bool pointAt(const QPoint& global);
bool pressKey(const QString& key);
/// Keys one after the other, each down and up ("BackSpace", "ctrl+Tab").
bool pressKeys(const QStringList& keys);
/// Types a text as the keyboard does, each character its key.
bool typeText(const QString& text);
/// A fast typist's roll-over: `held` (an X key name, "0") goes down, the
/// keys are pressed each down and up, or the point of the screen clicked,
/// while it is still down, and only then does it come up.
bool pressKeysWhileHeld(const QString& held, const QStringList& keys);
bool clickOnScreenWhileHeld(const QString& held, const QPoint& global);
/// Waits, the program running, until a click sent now is no second click
/// of a double click with the last one sent through the X server: the
/// double-click interval, and a margin, have passed since that one (at
/// once when they have, or none was sent).
void waitPastDoubleClick();
/// A click at a point of a widget (its middle by default), through the X
/// server; the left button unless told.
bool clickOn(const QWidget& widget, const QPoint& at, Qt::MouseButton button = Qt::LeftButton);
bool clickOn(const QWidget& widget);
/// The wheel turned by `notches` (away from the clerk, which scrolls up,
/// when positive; towards her when negative) with the pointer resting at a
/// point of the screen, no button pressed, through the X server; returns
/// once the X server has had it.
bool turnWheelOnScreen(const QPoint& global, int notches);
/// The same at a point of a widget, aimed as clickOn aims.
bool turnWheelOn(const QWidget& widget, const QPoint& at, int notches);

}  // namespace testing
