// A form inside the main window the clerk minimizes and brings back from
// the task bar is not ended, and a value its box refuses is never lost
// without a word, the form left as it was or minimized first. She types a
// value the box refuses and puts the main window down and back: nothing is
// told, nothing is stored, her text stays in the box. When anything then
// ends the form (Ctrl+F4 and Ctrl+W from her box, Alt+F4, the main
// window's close box, the tool bar and the menus, the tree, the form's
// close box), the value is told once with the box's own message, and the
// form comes in front on the box's page with her in the box; what wanted
// to end it does not happen. She mends or empties it and ends the form
// again. Everything runs in the real main window on a virtual X display
// managed by a real window manager (openbox); the keys and clicks go
// through the X server (xdotool).
#include "support/ChildRun.h"
#include "support/MinimizedFormDesk.h"

#include <QApplication>
#include <QTest>

using testing::Door;
using testing::Down;

namespace {

const QSize kScreen(1366, 768);

}  // namespace

class TestMinimizedMainRefused : public QObject, private testing::MinimizedFormDesk {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(manageDesktop()); }
    void init() { QVERIFY(startRefusalDesk()); }
    void cleanup() { endRefusalDesk(); }

    void refusedValueOfAMinimizedForm_data();
    void refusedValueOfAMinimizedForm() { MinimizedFormDesk::refusedValueOfAMinimizedForm(); }
};

void TestMinimizedMainRefused::refusedValueOfAMinimizedForm_data()
{
    refusedColumns();
    // Each way with doors the clerk has then in the main window brought
    // back: the keys from her box, the tree, the tool bar and the menus, the
    // program's end, the minimized form's own close box (with the ways of
    // tst_minimizedrefused, every door); the refusing boxes in turn, mended
    // and emptied in turn.
    refusedRows(Down::MainWindow, 2,
                {Door::CtrlF4, Door::CtrlW, Door::MainCloseBox, Door::GenerateFileMenu, Door::RestoreButton});
    refusedRows(Down::FormThenMainWindow, 0,
                {Door::AltF4, Door::OpenIssuesButton, Door::CtrlF4FromTheTree, Door::CloseBox});
}

int main(int argc, char* argv[])
{
    if (!testing::wholeRunOnX(argv, kScreen))
        return 1;
    QApplication app(argc, argv);
    TestMinimizedMainRefused test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_minimizedmainrefused.moc"
