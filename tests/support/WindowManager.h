#pragma once

#include <QList>
#include <QProcess>
#include <QString>

class QPoint;
class QWidget;

namespace testing {

/// A real window manager (openbox) on the test's virtual display, and what
/// it shows: the order in which it stacks the windows and the window it
/// keeps active. It ends with the object.
class WindowManager {
public:
    WindowManager() = default;
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;
    ~WindowManager();

    /// Starts openbox and waits until it manages the display; false, with
    /// the reason in the running test's failure, when it cannot.
    bool start();

    /// A property of the root window as xprop prints it; empty when xprop
    /// failed.
    static QString rootProperty(const QString& name);
    /// The windows it manages, from the bottom of its stacking order to the
    /// top.
    static QList<quint64> stacking();
    /// The window it keeps active (the one the keys go to); 0 for none.
    static quint64 activeWindow();
    /// A round trip through the window manager: once it returns true, the
    /// window manager has handled every click, key and request that reached
    /// the X server before it (it handles them in order). It asks for one
    /// desktop more and waits until the window manager has made it, then
    /// for the count as it was. False when it did not answer in time.
    static bool settle();

private:
    QProcess m_process;
};

/// The window manager's id of a window of the program.
quint64 windowId(const QWidget& window);

/// Input sent through the X server (xdotool), as the window manager and the
/// program meet a clerk's: a click of the left button at a point of the
/// screen, and a key (an X key name such as "Escape" or "Return") sent to
/// the window that has the input focus. False when xdotool failed.
bool clickOnScreen(const QPoint& global);
bool pressKey(const QString& key);

}  // namespace testing
