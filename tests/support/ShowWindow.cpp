/*
 * Shows test windows and makes them active, asking the platform again every five seconds until a
 * 60-second deadline. It also raises real message boxes over a window and then hands activation
 * back to that window.
 */
#include "support/ShowWindow.h"

#include "support/ChildRun.h"
#include "support/WindowManager.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QWidget>

#include <algorithm>

namespace testing {

namespace {

/// How long one request to activate a window is waited for before it is
/// made again.
constexpr int kAskAgainAfter = 5000;  // ms

}  // namespace

bool showActive(QWidget& window)
{
    window.show();
    return makeActive(window);
}

bool makeActive(QWidget& window)
{
    if (!window.isVisible())
        return false;
    const QDeadlineTimer deadline(kWindowDeadline);
    for (bool first = true;; first = false) {
        if (!first && onXDisplay())
            WindowManager::settle();
        window.activateWindow();
        // Each wait is at most 5000 ms and never runs past the deadline: with 3000 ms left, the
        // last wait is 3000 ms.
        const int slice = int(std::min<qint64>(kAskAgainAfter, deadline.remainingTime()));
        if (QTest::qWaitForWindowActive(&window, slice))
            return true;
        if (deadline.hasExpired())
            return false;
    }
}

bool showBoxOver(QWidget& window, QMessageBox::Icon icon, const QString& title, const QString& text,
                 const std::function<void(QMessageBox&)>& whileShown)
{
    bool active = false;
    {
        QMessageBox box(icon, title, text, QMessageBox::Ok, &window);
        active = showActive(box);
        QCoreApplication::processEvents();
        if (whileShown)
            whileShown(box);
        box.close();
    }
    // makeActive runs first so the window is reactivated even when the box failed; the box was
    // already destroyed at the end of the block above.
    active = makeActive(window) && active;
    QCoreApplication::processEvents();
    return active;
}

}  // namespace testing
