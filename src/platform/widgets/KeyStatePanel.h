#pragma once

#include <QLabel>

namespace platform {

/// A status-bar panel that shows the state of a lock key: its text ("CAPS",
/// "NUM", "INS") is enabled while the key's state is on and greyed while it
/// is off. Caps Lock and Num Lock are read from the modifier state the
/// windowing system sends with every key press (off until the first key);
/// Insert is the program's own insert toggle, off at start and switched by
/// each press of the Insert key.
class KeyStatePanel : public QLabel {
    Q_OBJECT
public:
    enum class Key { CapsLock, NumLock, Insert };

    KeyStatePanel(Key key, QWidget* parent = nullptr);
    ~KeyStatePanel() override;

    Key key() const { return m_key; }
    bool isOn() const { return m_on; }

    /// Modifier bits of the X11 key state: Caps Lock and Num Lock.
    static constexpr quint32 kLockMask = 0x02;
    static constexpr quint32 kNumLockMask = 0x10;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setOn(bool on);

    Key m_key;
    bool m_on = false;
};

}  // namespace platform
