#pragma once

#include <QString>

class QTabWidget;
class QWidget;

namespace testing {

/// Types into a box of a form as the clerk does: shows the tab page that
/// holds the box, clicks into it, replaces its text by the keys and leaves
/// it with Tab. Fails the running test when the form has no such box or
/// the box cannot take the keys.
void typeInto(QWidget* form, const QString& boxName, const QString& keys);

/// Shows the pages that hold a control of a form as the clerk does: a
/// click on the tab of each page not shown.
void showPageOf(QWidget* form, QWidget* control);

/// Shows a page of a tab widget as the clerk does: a click in the middle
/// of its tab, in whichever row of tabs it lies.
void clickTab(QTabWidget* tabs, int page);

}  // namespace testing
