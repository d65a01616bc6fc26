#pragma once

#include <QRect>
#include <QString>
#include <QStyle>

#include <memory>

class QMdiSubWindow;

namespace frame {
class Form;
class MdiZUVO;
}
namespace platform {
class TreeView;
}

namespace testing {

/// Clicks a node of the tree as the user does: its branch is expanded and
/// scrolled into view, then the node is clicked. Fails the running test
/// when the tree has no node of that key.
void clickNode(platform::TreeView& tree, const QString& key);

/// The main window opened and made the active one, as after start-up;
/// null (after the failed check) when it was not activated.
std::unique_ptr<frame::MdiZUVO> activeMainWindow();
/// The main window restored to its first size (1024x720) at the top left
/// of the screen and made the active one; null (after the failed check)
/// when it was not activated.
std::unique_ptr<frame::MdiZUVO> mainWindowAtFirstSize();
/// Clicks the node of the main window's tree and gives the open form of
/// that name; null (after the failed check) when the node opened none.
frame::Form* openThroughNode(frame::MdiZUVO& window, const QString& node, const QString& formName);
/// Clicks the node as clickNode does, the click sent through the X server
/// as the clerk's mouse gives it (on a virtual X display with a window
/// manager); false when the tree has no such node or xdotool failed.
bool clickNodeOnScreen(platform::TreeView& tree, const QString& key);
/// The same as openThroughNode with the click sent through the X server;
/// waits until the form is shown.
frame::Form* openThroughNodeOnScreen(frame::MdiZUVO& window, const QString& node, const QString& formName);
/// Runs the command of the main window's menu entry of that name, as a
/// click on it does; fails the running test when the entry is missing or
/// disabled.
void triggerMenu(frame::MdiZUVO& window, const char* action);
/// Closes the main window's sub-window that holds the form, as its close
/// box does; false when no sub-window holds it.
bool closeHostWindow(frame::Form& form);
/// Where a part of the title bar of a window of the main window's area is
/// drawn (its close box, its icon that opens the window's menu), in that
/// window, as its title bar places it.
QRect titleBarPartOf(const QMdiSubWindow& window, QStyle::SubControl part);
/// Where the close box of a window of the main window's area is drawn.
QRect closeBoxOf(const QMdiSubWindow& window);
/// The close box of a window of the main window's area pressed with the
/// mouse, the mouse moved onto it first as the frame needs to find it;
/// false when the window draws none. Sent to the window, off screen too.
bool pressCloseBox(QMdiSubWindow& window);
/// What the program's event loop does between two clicks: the pending
/// events delivered (windows painted), closed windows deleted.
void letEventsRun();

}  // namespace testing
