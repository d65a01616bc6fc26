#pragma once

#include <QImage>
#include <QMargins>
#include <QProcess>
#include <QString>

#include <optional>

class QWidget;

namespace testing {

/// A real window manager (openbox) framing the windows of the virtual X
/// display for as long as it lives, as a clerk's desktop frames them
/// (tools/install-deps.sh installs openbox, and x11-utils for xprop).
class WindowManager {
public:
    WindowManager();
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    /// Empty once it manages the display; otherwise why it does not.
    const QString& failure() const { return m_failure; }

private:
    QProcess m_process;
    QString m_failure;
};

/// A property of a window (0: the root window) as xprop prints it; empty
/// when xprop failed.
QString windowProperty(quint64 window, const QString& name);

/// The window a property of `window` (0: the root window) names; 0 when
/// there is none.
quint64 windowNamed(quint64 window, const QString& name);

/// The frame the window manager keeps around a top-level window, as it
/// announces it (_NET_FRAME_EXTENTS); nullopt while it has put none.
std::optional<QMargins> frameExtents(const QWidget& window);

/// Whether the window manager holds `window` as the active one
/// (_NET_ACTIVE_WINDOW), once asked to make it so.
bool activeOnScreen(QWidget& window);

/// The title bar of `window`, made the active one, as the screen shows it:
/// the frame's strip above the window, from the root window's picture, once
/// the window manager has finished painting it (two pictures in a row
/// alike). Null when the window manager shows it framed and active nowhere
/// within the deadline.
QImage titleBarOnScreen(QWidget& window);

/// What keeps `bar`, the title bar of the window named `window`, from showing
/// its whole `title`; nullopt when it shows it. The whole title is what the
/// same window manager paints for it in a window as wide as the screen (what
/// changes there when the title is blanked out), and it must stand in `bar`
/// pixel for pixel. On a fault, both pictures go to the test output folder.
std::optional<QString> titleNotWhole(const QString& window, const QString& title, const QImage& bar);

}  // namespace testing
