// Every form of the tree as a clerk meets it on the most common laptop
// screen (1366x768) with the main window maximized: each form, of both
// kinds of exercise and of every kind of body, opens inside the main
// window's area with no scroll bar there, and every page of it shows its
// boxes, captions and column headers whole (tst_windowswholemaximized looks
// at the windows the menus and the forms' buttons open). Everything runs on
// a real (virtual) X display with a 1366x768 screen; the rows of an
// exercise share one main window; the pictures of each page go to the test
// output folder.
#include "support/ChildRun.h"
#include "support/MaximizedDesk.h"

#include <QApplication>
#include <QTest>

class TestFormsWholeMaximized : public QObject, private testing::MaximizedDesk {
    Q_OBJECT

private slots:
    void cleanup() { closeForms(); }
    void cleanupTestCase() { endDesk(); }

    void windowShowsWhole_data();
    void windowShowsWhole();
};

void TestFormsWholeMaximized::windowShowsWhole_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("exercise");
    for (const testing::WindowOpening& opening : testing::treeOpenings())
        QTest::newRow(qPrintable(opening.tag)) << opening.how << opening.window << opening.exercise;
}

void TestFormsWholeMaximized::windowShowsWhole()
{
    QFETCH(QString, node);
    QFETCH(QString, form);
    QFETCH(QString, exercise);
    // The rows of an exercise share its main window: each opens its form
    // from the tree, and the form is closed before the next.
    QVERIFY(mainWindowKeptFor(exercise));
    treeFormShowsWhole(node, form);
}

int main(int argc, char* argv[])
{
    if (!testing::wholeRunOnX(argv, testing::kLaptopScreen))
        return 1;
    QApplication app(argc, argv);
    TestFormsWholeMaximized test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_formswholemaximized.moc"
