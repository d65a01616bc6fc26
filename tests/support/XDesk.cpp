/*
 * Keeps one process-wide flag that tells whether keys go through the X server, and turns Qt keys
 * into X key names. The flag is set only when an XDesk's window manager reports no failure, and
 * the destructor clears it.
 */
#include "support/XDesk.h"

#include <QChar>

namespace testing {

namespace {

// This is a single flag, not a count: it is set by the latest XDesk made and cleared when any
// XDesk is destroyed.
bool g_throughXServer = false;

QString keyName(Qt::Key key)
{
    // F-keys map by offset: Key_F5 minus Key_F1 is 4, plus 1 gives "F5".
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return QStringLiteral("F%1").arg(key - Qt::Key_F1 + 1);
    // Qt codes letters and digits as their uppercase ASCII values, so Key_Q becomes "q".
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return QString(QChar(key)).toLower();
    switch (key) {
    case Qt::Key_Tab:
    // Backtab is named Tab here, and xKeyName adds the shift for it.
    case Qt::Key_Backtab: return QStringLiteral("Tab");
    case Qt::Key_PageDown: return QStringLiteral("Next");
    case Qt::Key_PageUp: return QStringLiteral("Prior");
    case Qt::Key_Return: return QStringLiteral("Return");
    case Qt::Key_Enter: return QStringLiteral("KP_Enter");
    case Qt::Key_Escape: return QStringLiteral("Escape");
    case Qt::Key_Space: return QStringLiteral("space");
    case Qt::Key_Backspace: return QStringLiteral("BackSpace");
    case Qt::Key_Delete: return QStringLiteral("Delete");
    case Qt::Key_Home: return QStringLiteral("Home");
    case Qt::Key_End: return QStringLiteral("End");
    case Qt::Key_Up: return QStringLiteral("Up");
    case Qt::Key_Down: return QStringLiteral("Down");
    case Qt::Key_Left: return QStringLiteral("Left");
    case Qt::Key_Right: return QStringLiteral("Right");
    default: return {};
    }
}

}  // namespace

XDesk::XDesk()
{
    g_throughXServer = m_manager.failure().isEmpty();
}

XDesk::~XDesk()
{
    g_throughXServer = false;
}

bool keysThroughXServer()
{
    return g_throughXServer;
}

QString xKeyName(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    const QString name = keyName(key);
    if (name.isEmpty())
        return {};
    QString held;
    // Prefixes always come in the order ctrl, alt, shift, so Backtab with Control gives
    // "ctrl+shift+Tab". Other modifiers, such as Meta, are dropped.
    if (modifiers & Qt::ControlModifier)
        held += QStringLiteral("ctrl+");
    if (modifiers & Qt::AltModifier)
        held += QStringLiteral("alt+");
    if ((modifiers & Qt::ShiftModifier) || key == Qt::Key_Backtab)
        held += QStringLiteral("shift+");
    return held + name;
}

}  // namespace testing
