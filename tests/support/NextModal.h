#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace testing {

/// Runs an action on the next modal window (a real box or dialog of Qt),
/// once the code that opens it waits for the user. The action must close
/// the window.
class NextModal {
public:
    explicit NextModal(std::function<void(QWidget&)> action);
    /// Whether the window came and the action ran.
    bool seen() const { return m_seen; }

private:
    std::function<void(QWidget&)> m_action;
    QPointer<QWidget> m_before;
    QTimer m_timer;
    bool m_seen = false;
};

}  // namespace testing
