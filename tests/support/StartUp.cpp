/*
 * Runs the program's own start-up inside a test and clears away what a run leaves. runStartUp
 * calls frame::Main and then waits for the splash to go. endRun unloads any splash still shown,
 * deletes the main window, resets the forms, stops RunningCopy and flushes deferred deletes.
 * shownSplash serves both.
 */
#include "support/ShowWindow.h"
#include "support/StartUp.h"

#include "frame/FormManager.h"
#include "frame/FrmApresentacao.h"
#include "frame/MdiZUVO.h"
#include "frame/RunningCopy.h"
#include "frame/Startup.h"

#include <QApplication>
#include <QTest>

namespace testing {

frame::FrmApresentacao* shownSplash()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* splash = qobject_cast<frame::FrmApresentacao*>(w);
        if (splash && splash->isVisible())
            return splash;
    }
    return nullptr;
}

void endRun()
{
    // Each pass scans the top-level widgets again, so the loop ends only when no splash is
    // visible.
    while (frame::FrmApresentacao* splash = shownSplash())
        splash->unloadForm();
    delete frame::MdiZUVO::instance();
    frame::FormManager::instance().reset();
    frame::RunningCopy::stop();
    // Objects that the steps above released with deleteLater are destroyed now, before the next
    // test starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool runStartUp()
{
    if (!frame::Main())
        return false;
    return QTest::qWaitFor([] { return !shownSplash(); }, kWindowDeadline);
}

}  // namespace testing
