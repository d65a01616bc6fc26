#pragma once

#include <QString>
#include <QStringList>
#include <QStyle>

class QAction;
class QMainWindow;
class QMdiSubWindow;
class QMenu;
class QWidget;

namespace testing {

/// The clerk's mouse on the main window, through the X server (on a
/// virtual X display managed by a real window manager, WindowManager.h):
/// each click goes where the screen shows the thing clicked. Each returns
/// false when the thing is not shown or xdotool failed.

/// A click on the button of the main window's tool bar of that object name.
bool clickToolButton(QMainWindow& window, const QString& name);
/// A command of the main window's menus chosen with the mouse: a click on
/// the menu bar's entry, on each sub-menu of the path in turn once it is
/// shown, then on the command (object names, the command's last).
bool clickMenuCommand(QMainWindow& window, const QStringList& path);
/// A click on the close box of the frame the window manager draws around
/// a top-level window (the rightmost button of its title bar).
bool clickFrameCloseBox(const QWidget& window);
/// A click on a button of the title bar of a window of the main window's
/// area (its close box).
bool clickTitleBarButton(QMdiSubWindow& window, QStyle::SubControl button);
/// The window's own menu (Restaurar, Mover, ..., Fechar), opened with a
/// click on the icon of its title bar; null when it did not open.
QMenu* openWindowMenu(QMdiSubWindow& window);
/// A click on a command of a menu shown.
bool clickMenuEntry(QMenu& menu, QAction* entry);

}  // namespace testing
