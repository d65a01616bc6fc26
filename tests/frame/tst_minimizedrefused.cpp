// A form minimized is not ended, and a value its box refuses is never lost
// without a word. The clerk types a value the box refuses and minimizes the
// form (its title bar's minimize button, "Minimizar" of its window's
// menu): nothing is told, nothing is stored, her text stays in the box.
// When anything then ends the form (its close box or "Fechar" while it is
// minimized, Ctrl+F4 where minimizing left the focus or from the tree,
// another node, the tool bar and the menus, the program's end), the box is
// left as any other end leaves it: the value is told once with the box's
// own message, and the form comes back from minimized, in front on the
// box's page with her in the box; what wanted to end it does not happen.
// She mends or empties it and ends the form again. Everything runs in the
// real main window on a virtual X display managed by a real window manager
// (openbox); the keys and clicks go through the X server (xdotool).
#include "support/ChildRun.h"
#include "support/MinimizedFormDesk.h"

#include <QApplication>
#include <QTest>

using testing::Door;
using testing::Down;

namespace {

const QSize kScreen(1366, 768);

}  // namespace

class TestMinimizedRefused : public QObject, private testing::MinimizedFormDesk {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(manageDesktop()); }
    void init() { QVERIFY(startRefusalDesk()); }
    void cleanup() { endRefusalDesk(); }

    void refusedValueOfAMinimizedForm_data();
    void refusedValueOfAMinimizedForm() { MinimizedFormDesk::refusedValueOfAMinimizedForm(); }
};

void TestMinimizedRefused::refusedValueOfAMinimizedForm_data()
{
    refusedColumns();
    // Each way with doors the clerk has then: the minimized form's own close
    // box and menu, Ctrl+F4 where minimizing left the focus (the minimized
    // window), the tree, the tool bar and the menus, the program's end
    // (with the ways of tst_minimizedmainrefused, every door); the refusing
    // boxes in turn, mended and emptied in turn.
    refusedRows(Down::TitleBarButton, 0,
                {Door::CloseBox, Door::AnotherNode, Door::ExitMenu, Door::BackupMenu, Door::CtrlF4});
    refusedRows(Down::WindowMenu, 1,
                {Door::WindowMenuClose, Door::CtrlF4FromTheTree, Door::ExerciseButton, Door::PrintButton});
}

int main(int argc, char* argv[])
{
    if (!testing::wholeRunOnX(argv, kScreen))
        return 1;
    QApplication app(argc, argv);
    TestMinimizedRefused test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_minimizedrefused.moc"
