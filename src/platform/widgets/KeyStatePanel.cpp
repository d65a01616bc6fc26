#include "platform/widgets/KeyStatePanel.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace platform {

namespace {

QString textOf(KeyStatePanel::Key key)
{
    switch (key) {
    case KeyStatePanel::Key::CapsLock:
        return QStringLiteral("CAPS");
    case KeyStatePanel::Key::NumLock:
        return QStringLiteral("NUM");
    case KeyStatePanel::Key::Insert:
        break;
    }
    return QStringLiteral("INS");
}

}  // namespace

KeyStatePanel::KeyStatePanel(Key key, QWidget* parent) : QLabel(textOf(key), parent), m_key(key)
{
    setObjectName(textOf(key));
    setEnabled(false);
    QCoreApplication::instance()->installEventFilter(this);
}

KeyStatePanel::~KeyStatePanel()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool KeyStatePanel::eventFilter(QObject* watched, QEvent* event)
{
    // A key press reaches the filter once per widget it is offered to:
    // only the first offer (the receiving window) counts.
    if (event->type() == QEvent::KeyPress && watched->isWindowType()) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat()) {
            // The state sent with a key press is the one before that key.
            const quint32 state = key->nativeModifiers();
            switch (m_key) {
            case Key::CapsLock:
                setOn(((state & kLockMask) != 0) != (key->key() == Qt::Key_CapsLock));
                break;
            case Key::NumLock:
                setOn(((state & kNumLockMask) != 0) != (key->key() == Qt::Key_NumLock));
                break;
            case Key::Insert:
                if (key->key() == Qt::Key_Insert)
                    setOn(!m_on);
                break;
            }
        }
    }
    return QLabel::eventFilter(watched, event);
}

void KeyStatePanel::setOn(bool on)
{
    m_on = on;
    setEnabled(on);
}

}  // namespace platform
