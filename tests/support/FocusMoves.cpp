/*
 * Moves and watches the keyboard focus for tests. focusInto and tabOut move the focus and wait up
 * to kWindowDeadline for it to settle. focusRound records the widgets a repeated key visits
 * through KeyDriver, and keyboardFields lists a page's Tab-reachable widgets.
 */
#include "support/FocusMoves.h"

#include "support/KeyDriver.h"
#include "support/ShowWindow.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace testing {

bool focusInto(QWidget* field)
{
    field->setFocus(Qt::TabFocusReason);
    // The QTRY check runs inside a lambda because a failed check returns only from that lambda;
    // the result is then read again and returned as a bool.
    [&] { QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), field, testing::kWindowDeadline); }();
    return QApplication::focusWidget() == field;
}

bool tabOut()
{
    QWidget* from = QApplication::focusWidget();
    if (!from)
        return false;
    QTest::keyClick(from, Qt::Key_Tab);
    [&] { QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() != from, testing::kWindowDeadline); }();
    return QApplication::focusWidget() != from;
}

QList<QWidget*> focusRound(QWidget* within, Qt::Key key, Qt::KeyboardModifiers modifiers, int limit)
{
    QList<QWidget*> visited;
    QWidget* at = KeyDriver::focused();
    // The loop stops on no focus, focus outside within, a widget seen before, a refused press, or
    // the press limit.
    for (int pressed = 0; at && within->isAncestorOf(at) && !visited.contains(at) && pressed <= limit; ++pressed) {
        visited << at;
        // Return carries "\r" as its text so the widget gets a typed Enter; Tab keys carry no
        // text.
        const QString text = key == Qt::Key_Return ? QStringLiteral("\r") : QString();
        if (!KeyDriver::press(key, text, modifiers))
            break;
        at = KeyDriver::focused();
    }
    return visited;
}

QList<QWidget*> keyboardFields(QWidget* page)
{
    QList<QWidget*> fields;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(page) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        // A compound control's own parts (the line edit of a combo box) are
        // reached through it.
        bool inner = false;
        // For example, a combo box's line edit has the combo, which takes Tab focus, as an
        // ancestor, so it is marked inner and skipped. Only ancestors below the page count.
        for (QWidget* up = w->parentWidget(); up && up != page; up = up->parentWidget())
            inner = inner || up->focusPolicy() & Qt::TabFocus;
        if (!inner)
            fields << w;
    }
    return fields;
}

}  // namespace testing
