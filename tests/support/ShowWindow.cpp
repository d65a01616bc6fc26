#include "support/ShowWindow.h"

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

namespace testing {

bool showActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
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
    window.activateWindow();
    active = QTest::qWaitForWindowActive(&window) && active;
    QCoreApplication::processEvents();
    return active;
}

}  // namespace testing
