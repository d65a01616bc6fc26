#pragma once

class QWidget;

namespace testing {

/// Puts the focus into a field as a Tab would and waits until it is there.
/// Returns false (after the failed check) when it never arrived.
bool focusInto(QWidget* field);
/// Presses Tab in the focused field and waits until the focus has moved.
bool tabOut();

}  // namespace testing
