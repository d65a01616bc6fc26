#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

namespace testing {

/// How long a test waits for a window to be shown, exposed or activated
/// before it fails: a loaded machine makes a window slower, never lost.
inline constexpr int kWindowDeadline = 60000;  // ms

/// Shows a window and makes it the active one, as the user finds a form
/// opened; false when the platform did not activate it (makeActive).
bool showActive(QWidget& window);

/// Makes a shown window the active one, as the user's click on it does
/// (false at once for a hidden one). The
/// request is made again while the window is not active: on an X display a
/// round trip through the window manager comes first, so that a manager
/// that read the request and sleeps is woken. False when the window was not
/// active within kWindowDeadline.
bool makeActive(QWidget& window);

/// A real message box shown over the window and made the active one, as a
/// box the system raises takes the activation from it; `whileShown` runs
/// with the box up, then the box is closed and the window made active
/// again. False when the box or the window was not activated.
bool showBoxOver(QWidget& window, QMessageBox::Icon icon, const QString& title, const QString& text,
                 const std::function<void(QMessageBox&)>& whileShown = {});

}  // namespace testing
