#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

namespace testing {

/// Shows a window and makes it the active one, as the user finds a form
/// opened; false when the platform did not activate it.
bool showActive(QWidget& window);

/// A real message box shown over the window and made the active one, as a
/// box the system raises takes the activation from it; `whileShown` runs
/// with the box up, then the box is closed and the window made active
/// again. False when the box or the window was not activated.
bool showBoxOver(QWidget& window, QMessageBox::Icon icon, const QString& title, const QString& text,
                 const std::function<void(QMessageBox&)>& whileShown = {});

}  // namespace testing
