#include "support/FocusMoves.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace testing {

bool focusInto(QWidget* field)
{
    field->setFocus(Qt::TabFocusReason);
    [&] { QTRY_COMPARE(QApplication::focusWidget(), field); }();
    return QApplication::focusWidget() == field;
}

bool tabOut()
{
    QWidget* from = QApplication::focusWidget();
    if (!from)
        return false;
    QTest::keyClick(from, Qt::Key_Tab);
    [&] { QTRY_VERIFY(QApplication::focusWidget() != from); }();
    return QApplication::focusWidget() != from;
}

}  // namespace testing
