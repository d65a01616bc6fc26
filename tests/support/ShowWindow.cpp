#include "support/ShowWindow.h"

#include <QTest>
#include <QWidget>

namespace testing {

bool showActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

}  // namespace testing
