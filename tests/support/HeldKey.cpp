#include "support/HeldKey.h"

#include "support/ShowWindow.h"
#include "support/WindowManager.h"
#include "support/XConnection.h"
#include "support/Xdotool.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QKeyEvent>

#include <xcb/xcb.h>

namespace testing {

namespace {

/// How often the key looks whether its next moment has come.
constexpr int kLookAgain = 5;  // ms

}  // namespace

HeldKey::HeldKey(const QString& xName, Qt::Key key, int repeats) : m_xName(xName), m_key(key), m_asked(repeats)
{
    connect(&m_timer, &QTimer::timeout, this, &HeldKey::step);
}

HeldKey::~HeldKey()
{
    if (m_stage == Stage::Down || m_stage == Stage::Repeating)
        letGo(QStringLiteral("ended while down"));
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->removeEventFilter(this);
        application->removeNativeEventFilter(this);
    }
}

bool HeldKey::start()
{
    if (m_stage != Stage::NotStarted || !keysThereFor(QStringLiteral("the key ") + m_xName + QStringLiteral(" held")))
        return false;
    // The press is read as the program gets it, before its own key rules.
    qApp->installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(this);
    if (!xdotool({QStringLiteral("keydown"), m_xName})) {
        m_failure = QStringLiteral("xdotool failed");
        m_stage = Stage::Up;
        return false;
    }
    m_stage = Stage::Down;
    m_deadline.setRemainingTime(kWindowDeadline);
    m_timer.start(kLookAgain);
    return true;
}

bool HeldKey::eventFilter(QObject* /*watched*/, QEvent* event)
{
    // Its first offer: to the window, or, for a key that runs a shortcut,
    // to the focused widget asked whether it takes it.
    const QEvent::Type type = event->type();
    if (m_stage != Stage::Down || m_keycode != 0 || (type != QEvent::KeyPress && type != QEvent::ShortcutOverride))
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != m_key || key->isAutoRepeat() || key->nativeScanCode() == 0)
        return false;
    m_keycode = quint8(key->nativeScanCode());
    m_state = quint16(key->nativeModifiers());
    m_lastTime = quint32(key->timestamp());
    return false;
}

bool HeldKey::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/)
{
    if (m_stage != Stage::Repeating || m_had >= m_sent || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The repeat's press, read by the program (a repeat sent carries the
    // sender's mark, 0x80).
    if (event->response_type != (XCB_KEY_PRESS | 0x80))
        return false;
    const auto* key = static_cast<const xcb_key_press_event_t*>(message);
    if (key->detail == m_keycode && key->time == m_lastTime)
        m_had = m_sent;
    return false;
}

void HeldKey::step()
{
    if (m_stepping)
        return;
    m_stepping = true;
    switch (m_stage) {
    case Stage::Down:
        if (m_keycode != 0) {
            m_stage = Stage::Repeating;
            m_deadline.setRemainingTime(kWindowDeadline);
        } else if (m_deadline.hasExpired()) {
            letGo(QStringLiteral("the program did not get the key's press in %1 s").arg(kWindowDeadline / 1000));
        }
        break;
    case Stage::Repeating:
        if (m_had < m_sent) {
            if (m_deadline.hasExpired())
                letGo(QStringLiteral("the program did not read repeat %1 of %2 in %3 s")
                          .arg(m_sent)
                          .arg(m_asked)
                          .arg(kWindowDeadline / 1000));
        } else if (m_sent == m_asked) {
            letGo();
        } else if (keysNotSettled().isEmpty()) {
            if (!sendRepeat())
                letGo(QStringLiteral("repeat %1 of %2 could not be sent").arg(m_sent + 1).arg(m_asked));
        } else if (m_deadline.hasExpired()) {
            letGo(QStringLiteral("repeat %1 of %2 was not sent: in %3 s the keys did not come where it was meant to "
                                 "go (%4); %5")
                      .arg(m_sent + 1)
                      .arg(m_asked)
                      .arg(kWindowDeadline / 1000)
                      .arg(keysNotSettled(), keysHolder()));
        }
        break;
    case Stage::NotStarted:
    case Stage::Up:
        break;
    }
    m_stepping = false;
}

bool HeldKey::sendRepeat()
{
    const std::optional<quint64> window = xserver::inputFocus();
    if (!window || *window <= 1)
        return false;
    // Each repeat of its own moment, later than the key before it, as the
    // X server stamps its repeats: a moment read twice waits for the next.
    std::optional<quint32> now = xserver::serverTime();
    while (now && qint32(*now - m_lastTime) <= 0)
        now = xserver::serverTime();
    if (!now || !xserver::sendKeyRepeat(*window, m_keycode, m_state, *now))
        return false;
    m_lastTime = *now;
    ++m_sent;
    m_deadline.setRemainingTime(kWindowDeadline);
    return true;
}

void HeldKey::letGo(const QString& why)
{
    m_timer.stop();
    m_failure = why;
    m_stage = Stage::Up;
    if (!xdotool({QStringLiteral("keyup"), m_xName}) && m_failure.isEmpty())
        m_failure = QStringLiteral("xdotool failed");
    if (!m_failure.isEmpty())
        qWarning("the key %s held: %s", qPrintable(m_xName), qPrintable(m_failure));
}

}  // namespace testing
