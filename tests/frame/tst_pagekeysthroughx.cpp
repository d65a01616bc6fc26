// The page keys of a tabbed form at the clerk's desk: Ctrl+Tab,
// Ctrl+PageDown, Ctrl+Shift+Tab and Ctrl+PageUp given through the X server
// on a virtual display managed by a real window manager (openbox), the
// form opened from its node of the navigation tree inside the main window,
// turn its pages as they do off screen, against the main window's area,
// which would take Ctrl+Tab for itself: a form of one row of tabs, and the
// one of three rows.
#include "support/ChildRun.h"
#include "support/FormKeysDesk.h"
#include "support/XDesk.h"

#include <QApplication>
#include <QTest>

class TestPageKeysThroughX : public QObject, private testing::FormKeysDesk {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(m_desk.failure().isEmpty(), qPrintable(m_desk.failure())); }
    void cleanup() { endDesk(); }

    void pageKeysTurnThePagesOfEveryTabbedForm_data() { pageKeyRows(true); }
    void pageKeysTurnThePagesOfEveryTabbedForm() { pageKeysTurnThePages(); }

private:
    /// One window manager for every row, each row with its own main window.
    testing::XDesk m_desk;
};

int main(int argc, char* argv[])
{
    if (!testing::wholeRunOnX(argv, QSize(1280, 800)))
        return 1;
    QApplication app(argc, argv);
    TestPageKeysThroughX test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pagekeysthroughx.moc"
