// A form minimized is not ended, and a value its box refuses is never lost
// without a word. The clerk types a value the box refuses and puts the form
// down (its title bar's minimize button, "Minimizar" of its window's menu,
// the main window minimized and brought back with the form inside, or
// both): nothing is told, nothing is stored, her text stays in the box.
// When anything then ends the form (its close box or "Fechar" while it is
// minimized, Ctrl+F4 from the tree, another node, the tool bar and the
// menus, another exercise, the program's end), the box is left as any other
// end leaves it: the value is told once with the box's own message, and the
// form comes back from minimized, in front on the box's page with her in
// the box; what wanted to end it does not happen. She mends or empties it
// and ends the form again. Everything runs in the real main window on a
// virtual X display managed by a real window manager (openbox); the keys
// and clicks go through the X server (xdotool).
#include "frame/Form.h"
#include "support/ChildRun.h"
#include "support/MinimizedFormDesk.h"
#include "support/WindowManager.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QTest>

using testing::Door;
using testing::Next;
using testing::Refusal;
using testing::stored;

namespace {

const QSize kScreen(1366, 768);

}  // namespace

Q_DECLARE_METATYPE(Door)
Q_DECLARE_METATYPE(Next)

class TestMinimizedRefused : public QObject, private testing::MinimizedFormDesk {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(manageDesktop()); }
    void init() { QVERIFY(startRefusalDesk()); }
    void cleanup() { endRefusalDesk(); }

    void refusedValueOfAMinimizedForm_data();
    void refusedValueOfAMinimizedForm();
};

void TestMinimizedRefused::refusedValueOfAMinimizedForm_data()
{
    QTest::addColumn<int>("way");
    QTest::addColumn<int>("refusal");
    QTest::addColumn<Door>("door");
    QTest::addColumn<Next>("next");
    // Each way with doors the clerk has then: a minimized form's own close
    // box and menu, Ctrl+F4 where minimizing left the focus (the minimized
    // window), the tree, the tool bar and the menus, the program's end; in
    // the main window brought back, the keys from her box too.
    // Every door is met once; each way sees the three boxes, mended and
    // emptied.
    const QList<Door> doorsOf[] = {
        {Door::CloseBox, Door::AnotherNode, Door::ExitMenu, Door::BackupMenu, Door::CtrlF4},
        {Door::WindowMenuClose, Door::CtrlF4FromTheTree, Door::ExerciseButton, Door::PrintButton},
        {Door::CtrlF4, Door::CtrlW, Door::MainCloseBox, Door::GenerateFileMenu, Door::RestoreButton},
        {Door::AltF4, Door::OpenIssuesButton, Door::CtrlF4FromTheTree, Door::CloseBox},
    };
    const auto ways = testing::downWays();
    const auto refusals = testing::refusals();
    for (int w = 0; w < int(ways.size()); ++w) {
        for (int i = 0; i < int(doorsOf[w].size()); ++i) {
            const Door door = doorsOf[w].at(i);
            const int r = (w + i) % int(refusals.size());
            const Next next = i % 2 == 0 ? Next::Mends : Next::Empties;
            QTest::addRow("%s, %s, %s, then %s", refusals[r].tag, ways[w].tag, testing::doorRow(door).tag,
                          next == Next::Mends ? "mended" : "emptied")
                << w << r << door << next;
        }
    }
}

void TestMinimizedRefused::refusedValueOfAMinimizedForm()
{
    QFETCH(int, way);
    QFETCH(int, refusal);
    QFETCH(Door, door);
    QFETCH(Next, next);
    const Refusal& r = testing::refusals()[refusal];
    const testing::Down down = testing::downWays()[way].down;

    QVERIFY(openAtTheBox(r));
    const QString storedBefore = stored(r.storedSql);
    const QString heldBefore = heldByPicker();
    QVERIFY(testing::typeText(QString::fromLatin1(r.keys)) && testing::inputHandled());

    // She puts the form down: nothing ends, nothing is told.
    QVERIFY(putsTheFormDown(down));
    nothingEnded(r, QString::fromLatin1(r.shown), storedBefore);
    QCOMPARE(windowOf(m_form)->isMinimized(), testing::formMinimized(down));

    // She ends it: the form comes back, the box tells her once, and keeps her.
    QVERIFY(endTheForm(door));
    QVERIFY(settled());
    QVERIFY(refusedOnce(r, storedBefore));

    // She mends the value or empties the box, and ends the form again.
    QVERIFY(mendsOrEmpties(r, next, door, heldBefore));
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
