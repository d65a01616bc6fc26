#pragma once

#include <QPushButton>

namespace platform {

/// Command button; its Click is QPushButton::clicked. Enter presses the
/// button that has the focus; at most one per window is the default button,
/// which an Enter left unchanged by a text box presses.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    explicit CommandButton(QWidget* parent = nullptr);
    /// Button with its caption ("&" marks the access key).
    explicit CommandButton(const QString& caption, QWidget* parent = nullptr);

    /// Makes this the window's default button, taking the role from any other.
    void setDefaultButton(bool isDefault);
};

}  // namespace platform
