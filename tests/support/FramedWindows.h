#pragma once

#include <QImage>
#include <QMargins>
#include <QString>

#include <optional>

class QWidget;

namespace testing {

/// The frame the window manager keeps around a top-level window, as it
/// announces it (_NET_FRAME_EXTENTS); nullopt while it has put none.
std::optional<QMargins> frameExtents(const QWidget& window);

/// Whether the window manager holds `window` as the active one
/// (_NET_ACTIVE_WINDOW), once asked to make it so (makeActive).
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
