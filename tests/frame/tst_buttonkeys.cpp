// Enter on the button that has the focus, in every kind of window the clerk
// meets: a form inside the main window, the back-up and restore windows, the
// print menu and its preview, the submission form, a picker, a message box
// and the open-issue report. Each window is opened from the main window's
// tree or menus, the focus is put on the button by Tab, and Enter or the
// keypad's Enter is sent to the focused widget: the button does what its
// click does, a "Cancelar" never confirms, and Enter in a text box still
// moves on to the next box (tst_buttonkeysthroughx runs one window of each
// kind at the clerk's desk, every key given through the X server).
#include "support/EnterKeyDesk.h"

#include <QTest>

class TestButtonKeys : public QObject, private testing::EnterKeyDesk {
    Q_OBJECT

private slots:
    void init() { startDesk(); }
    void cleanup() { endDesk(); }

    void enterPressesTheFocusedButton_data() { enterRows(false); }
    void enterPressesTheFocusedButton() { EnterKeyDesk::enterPressesTheFocusedButton(); }
};

QTEST_MAIN(TestButtonKeys)
#include "tst_buttonkeys.moc"
