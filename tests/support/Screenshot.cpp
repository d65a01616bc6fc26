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

namespace {

/// A quick compression: a program that pictures every page of every form
/// spends half its time compressing at the default level, for files a
/// tenth smaller.
constexpr int kPictureQuality = 80;

}  // namespace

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
    return !picture.isNull() && picture.save(path, "PNG", kPictureQuality);
}

}  // namespace testing
