#include "support/MainWindowClicks.h"

#include "support/DeskSteps.h"
#include "support/FramedWindows.h"
#include "support/ShowWindow.h"
#include "support/TreeClick.h"
#include "support/WindowManager.h"

#include <QAction>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace testing {

namespace {

/// A menu shown on the screen once a click opened it; false when it did
/// not come.
bool shown(const QMenu& menu)
{
    return waitFor([&] { return menu.isVisible(); }, kWindowDeadline);
}

}  // namespace

bool clickToolButton(QMainWindow& window, const QString& name)
{
    auto* command = window.findChild<QAction*>(name);
    for (QToolBar* bar : window.findChildren<QToolBar*>()) {
        QWidget* button = command ? bar->widgetForAction(command) : nullptr;
        if (button && button->isVisible() && button->isEnabled())
            return clickOn(*button);
    }
    return false;
}

bool clickMenuCommand(QMainWindow& window, const QStringList& path)
{
    if (path.size() < 2)
        return false;
    auto* menu = window.findChild<QMenu*>(path.first());
    QMenuBar* bar = window.menuBar();
    if (!menu || !clickOn(*bar, bar->actionGeometry(menu->menuAction()).center()) || !shown(*menu))
        return false;
    for (qsizetype i = 1; i + 1 < path.size(); ++i) {
        auto* inner = menu->findChild<QMenu*>(path.at(i));
        if (!inner || !clickMenuEntry(*menu, inner->menuAction()) || !shown(*inner))
            return false;
        menu = inner;
    }
    return clickMenuEntry(*menu, menu->findChild<QAction*>(path.last()));
}

bool clickMenuEntry(QMenu& menu, QAction* entry)
{
    if (!entry || !menu.actions().contains(entry))
        return false;
    return clickOn(menu, menu.actionGeometry(entry).center());
}

bool clickFrameCloseBox(const QWidget& window)
{
    // The window manager's title bar runs along the top of its frame; the
    // close box is its rightmost button, as high as the bar is less its
    // margins: its middle lies half the bar's height in from the frame's
    // top right corner.
    const std::optional<QMargins> frame = frameExtents(window);
    if (!frame || frame->top() <= 0)
        return false;
    const QRect client = window.geometry();
    const int bar = frame->top();
    return clickOnScreen(QPoint(client.right() + frame->right() - bar / 2, client.top() - bar / 2));
}

bool clickTitleBarButton(QMdiSubWindow& window, QStyle::SubControl button)
{
    // The title bar finds the button under the pointer as it moves onto
    // it: the pointer comes up from the form below it, as the clerk's hand
    // brings it (the program has that move before the next, which it would
    // otherwise take together with it, for one move or none).
    const QRect box = titleBarPartOf(window, button);
    return box.isValid() && pointAt(window.mapToGlobal(box.center() + QPoint(0, 2 * box.height())))
        && inputHandled() && clickOn(window, box.center());
}

QMenu* openWindowMenu(QMdiSubWindow& window)
{
    QMenu* menu = window.systemMenu();
    const QRect icon = titleBarPartOf(window, QStyle::SC_TitleBarSysMenu);
    if (!menu || !icon.isValid() || !clickOn(window, icon.center()) || !shown(*menu))
        return nullptr;
    return menu;
}

}  // namespace testing
