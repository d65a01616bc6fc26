// Every window a clerk opens, as he meets it on the most common laptop
// screen (1366x768) with the main window maximized: each form of the tree
// and of the menus, of both kinds of exercise and of every kind of body,
// opens inside the main window's area with no scroll bar there, and every
// page of it shows its boxes, captions and column headers whole; the
// pickers, the back-up form, the print preview and the open-issue report
// open inside the screen, whole. The telephone list shows its columns and
// nothing to scroll to. Everything runs on a real (virtual) X display with
// a 1366x768 screen; the pictures of each page go to the test output folder.
#include "app/FormCatalog.h"
#include "frame/FormManager.h"
#include "support/ChildRun.h"
#include "support/MaximizedDesk.h"

#include <QApplication>
#include <QTest>

class TestFormsWholeMaximized : public QObject, private testing::MaximizedDesk {
    Q_OBJECT

private slots:
    void init() { startDesk(); }
    void cleanup() { endDesk(); }

    void everyFormIsLookedAt();
    void windowShowsWhole_data() { windowRows(true); }
    void windowShowsWhole() { MaximizedDesk::windowShowsWhole(); }
};

void TestFormsWholeMaximized::everyFormIsLookedAt()
{
    app::registerAllForms();
    QStringList looked;
    for (const testing::WindowOpening& opening : testing::windowOpenings())
        looked << opening.window;
    for (const QString& form : frame::FormManager::instance().registeredForms())
        QVERIFY2(looked.contains(form), qPrintable(form));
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
