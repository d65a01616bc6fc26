/*
 * Polls every 10 ms for a visible active modal widget other than the one active at construction,
 * then stops polling, records it was seen and runs the action on it once.
 */
#include "support/NextModal.h"

#include <QApplication>

namespace testing {

NextModal::NextModal(std::function<void(QWidget&)> action) : m_action(std::move(action))
{
    m_before = QApplication::activeModalWidget();
    m_timer.setInterval(10);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == m_before || !modal->isVisible())
            return;
        m_timer.stop();
        m_seen = true;
        m_action(*modal);
    });
    m_timer.start();
}

}  // namespace testing
