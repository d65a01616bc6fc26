// Enter on the button that has the focus at the clerk's desk: one window of
// each kind she meets (a form inside the main window, the back-up window,
// the print menu and its preview, a message box, the open-issue report) on
// a virtual X display managed by a real window manager (openbox), every key
// given through the X server. The button does what its click does, once.
#include "support/ChildRun.h"
#include "support/EnterKeyDesk.h"
#include "support/XDesk.h"

#include <QApplication>
#include <QTest>

class TestButtonKeysThroughX : public QObject, private testing::EnterKeyDesk {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(m_desk.failure().isEmpty(), qPrintable(m_desk.failure())); }
    void init() { startDesk(); }
    void cleanup() { endDesk(); }

    void enterPressesTheFocusedButton_data() { enterRows(true); }
    void enterPressesTheFocusedButton() { EnterKeyDesk::enterPressesTheFocusedButton(); }

private:
    /// One window manager for every row, each row with its own main window.
    testing::XDesk m_desk;
};

int main(int argc, char* argv[])
{
    if (!testing::wholeRunOnX(argv, QSize(1280, 800)))
        return 1;
    QApplication app(argc, argv);
    TestButtonKeysThroughX test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_buttonkeysthroughx.moc"
