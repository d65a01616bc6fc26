#pragma once

#include <QString>

class QWidget;

namespace testing {

/// Saves the screen area of a shown window into the test output folder as
/// a PNG picture; false when the window was not exposed or nothing saved.
bool saveScreenshot(QWidget& window, const QString& name);

}  // namespace testing
