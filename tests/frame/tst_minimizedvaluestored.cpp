// A good value typed into a box of a form that is then minimized is stored
// as always. The clerk types a value the box takes and puts the form down
// (its title bar's minimize button, "Minimizar" of its window's menu, the
// main window minimized and brought back with the form inside, or both):
// nothing is told, nothing is stored yet, her text stays in the box. When a
// door that closes the form alone or one that closes every form then ends
// it, nothing is told and what she typed is stored. Everything runs in the
// real main window on a virtual X display managed by a real window manager
// (openbox); the keys and clicks go through the X server (xdotool).
#include "frame/Form.h"
#include "support/ChildRun.h"
#include "support/MinimizedFormDesk.h"
#include "support/WindowManager.h"

#include <QApplication>
#include <QTest>

#include <iterator>

using testing::Door;
using testing::Refusal;
using testing::stored;

namespace {

const QSize kScreen(1366, 768);

}  // namespace

class TestMinimizedValueStored : public QObject, private testing::MinimizedFormDesk {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(manageDesktop()); }
    void init() { QVERIFY(startRefusalDesk()); }
    void cleanup() { endRefusalDesk(); }

    void goodValueOfAMinimizedFormIsStored_data();
    void goodValueOfAMinimizedFormIsStored();
};

void TestMinimizedValueStored::goodValueOfAMinimizedFormIsStored_data()
{
    QTest::addColumn<int>("way");
    QTest::addColumn<int>("refusal");
    QTest::addColumn<Door>("door");
    // Every box through every way, ended by a door that closes the form
    // alone or one that closes every form.
    const Door doors[] = {Door::CtrlF4FromTheTree, Door::AnotherNode, Door::CloseBox, Door::ExerciseButton};
    const auto ways = testing::downWays();
    const auto refusals = testing::refusals();
    int row = 0;
    for (int w = 0; w < int(ways.size()); ++w) {
        for (int r = 0; r < int(refusals.size()); ++r, ++row) {
            const Door door = doors[row % std::size(doors)];
            QTest::addRow("%s, %s, %s", refusals[r].tag, ways[w].tag, testing::doorRow(door).tag) << w << r << door;
        }
    }
}

void TestMinimizedValueStored::goodValueOfAMinimizedFormIsStored()
{
    QFETCH(int, way);
    QFETCH(int, refusal);
    QFETCH(Door, door);
    const Refusal& r = testing::refusals()[refusal];
    const testing::DoorRow& d = testing::doorRow(door);

    QVERIFY(openAtTheBox(r));
    const QString storedBefore = stored(r.storedSql);
    QVERIFY(testing::typeText(QString::fromLatin1(r.mend)) && testing::inputHandled());
    QVERIFY(putsTheFormDown(testing::downWays()[way].down));
    nothingEnded(r, QString::fromLatin1(r.mended), storedBefore);

    // She ends it: nothing to tell, what she typed is stored.
    QVERIFY(endTheForm(door));
    QVERIFY(settled());
    QVERIFY2(!m_form, qPrintable(QStringLiteral("the form is still open; shown: ") + m_dialogs->shownText()));
    if (!d.anyShownAfter)
        QCOMPARE(m_dialogs->shownText(), d.shownAfter);
    QCOMPARE(stored(r.storedSql), QString::fromLatin1(r.mended));
}

int main(int argc, char* argv[])
{
    if (!testing::wholeRunOnX(argv, kScreen))
        return 1;
    QApplication app(argc, argv);
    TestMinimizedValueStored test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_minimizedvaluestored.moc"
