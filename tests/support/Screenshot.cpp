#include "support/Screenshot.h"

#include "support/ShowWindow.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QFile>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace testing {

bool saveScreenshot(QWidget& window, const QString& name)
{
    if (!QTest::qWaitForWindowExposed(&window, kWindowDeadline))
        return false;
    QCoreApplication::processEvents();
    window.repaint();
    const QRect area = window.frameGeometry();
    const QPixmap picture = window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    const QString path = outputDir() + QLatin1Char('/') + name;
    QFile::remove(path);
    return !picture.isNull() && picture.save(path, "PNG");
}

}  // namespace testing
