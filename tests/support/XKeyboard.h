#pragma once

#include <QString>
#include <QStringList>

namespace testing {

/// Keys given through the X server (xdotool) to the window that has the
/// input focus, one after another, as the clerk's keyboard gives them: X
/// key names ("1", "slash", "Tab", "ctrl+Next", "ISO_Level3_Shift+q").
/// Returns once the program has had every one of them and what each one
/// did (a right Shift given after them has come back up to the program);
/// false when xdotool failed or that never came.
bool pressKeysOnX(const QStringList& keys);

/// The X key names that type a text on a US keyboard: its digits, "/",
/// "-" and ".", "\t" for Tab.
QStringList keyNames(const QString& text);

/// The X server's keyboard set to another layout (setxkbmap) for as long
/// as it lives, the layout it had put back after (tools/install-deps.sh
/// installs x11-xkb-utils).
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
