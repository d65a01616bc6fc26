#pragma once

class QWidget;

namespace testing {

/// Shows a window and makes it the active one, as the user finds a form
/// opened; false when the platform did not activate it.
bool showActive(QWidget& window);

}  // namespace testing
