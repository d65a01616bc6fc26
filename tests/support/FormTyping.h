#pragma once

#include <QString>

class QWidget;

namespace testing {

/// Types into a box of a form as the clerk does: shows the tab page that
/// holds the box, clicks into it, replaces its text by the keys and leaves
/// it with Tab. Fails the running test when the form has no such box or
/// the box cannot take the keys.
void typeInto(QWidget* form, const QString& boxName, const QString& keys);

}  // namespace testing
