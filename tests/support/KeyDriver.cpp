#include "support/KeyDriver.h"

#include "support/DeskSteps.h"
#include "support/ShowWindow.h"
#include "support/WindowManager.h"
#include "support/XDesk.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace testing {

namespace {

/// Lets the program's pending events run, the queued ones included.
void letEventsRun()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

Qt::Key keyOf(QChar ch)
{
    switch (ch.unicode()) {
    case '\r':
    case '\n':
        return Qt::Key_Return;
    case '\b':
        return Qt::Key_Backspace;
    case '\t':
        return Qt::Key_Tab;
    default:
        // Qt's key codes of the printable characters are their upper-case codes.
        return Qt::Key(ch.toUpper().unicode());
    }
}

QString textOf(QChar ch)
{
    switch (ch.unicode()) {
    case '\r':
    case '\n':
        return QStringLiteral("\r");
    case '\t':
        return QStringLiteral("\t");
    case '\b':
        return QStringLiteral("\b");
    default:
        return QString(ch);
    }
}

/// The key given through the X server to the window that has the keys, once
/// the program, the window manager and the X server agree on that window
/// (pressKey and typeText wait for it): a character
/// typed as the keyboard types it, any other key by its X name; true once
/// the program has had all of it.
bool pressThroughXServer(Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers)
{
    const bool typed = text.size() == 1 && text.at(0).isPrint() && !(modifiers & ~Qt::ShiftModifier);
    const QString name = typed ? QString() : xKeyName(key, modifiers);
    if (!typed && name.isEmpty())
        return false;
    return (typed ? typeText(text) : pressKey(name)) && inputHandled();
}

}  // namespace

QWidget* KeyDriver::focused()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    return QApplication::focusWidget();
}

bool KeyDriver::press(Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers)
{
    if (keysThroughXServer())
        return pressThroughXServer(key, text, modifiers);
    QWidget* down = focused();
    if (!down)
        return false;
    QTest::sendKeyEvent(QTest::Press, down, key, text, modifiers);
    letEventsRun();
    QWidget* up = focused();
    if (!up)
        return false;
    QTest::sendKeyEvent(QTest::Release, up, key, text, modifiers);
    letEventsRun();
    return true;
}

bool KeyDriver::type(const QString& keys)
{
    for (const QChar ch : keys) {
        if (!press(keyOf(ch), textOf(ch)))
            return false;
    }
    return true;
}

}  // namespace testing
