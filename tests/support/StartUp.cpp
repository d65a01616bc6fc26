#include "support/StartUp.h"

#include "frame/FrmApresentacao.h"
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

bool runStartUp()
{
    if (!frame::Main())
        return false;
    return QTest::qWaitFor([] { return !shownSplash(); }, 10000);
}

}  // namespace testing
