#pragma once

#include <QString>

namespace testing {

/// The X server's keyboard set to another layout (setxkbmap) for as long
/// as it lives, the layout it had put back after (tools/install-deps.sh
/// installs x11-xkb-utils). The keys sent through the X server then type
/// what that layout's keys type. Each change returns once the window
/// manager, if one runs, has taken it.
class KeyboardLayout {
public:
    KeyboardLayout(const QString& layout, const QString& variant);
    ~KeyboardLayout();
    KeyboardLayout(const KeyboardLayout&) = delete;
    KeyboardLayout& operator=(const KeyboardLayout&) = delete;

    /// Empty once the keyboard has the layout; otherwise why it has not.
    const QString& failure() const { return m_failure; }

private:
    QString m_layout;
    QString m_variant;
    QString m_failure;
};

}  // namespace testing
