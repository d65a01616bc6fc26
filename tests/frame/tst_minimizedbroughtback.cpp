// A form the clerk minimizes and brings back herself is as she left it.
// She types into a box, puts the form down (its title bar's minimize
// button, "Minimizar" of its window's menu, the main window minimized and
// brought back with the form inside, or both) and brings it back: nothing
// is told, nothing is stored, and she is in the box where she left it, her
// text and the box's check as they were. Her next keys go on in the box,
// and leaving it (Tab) or ending the form (Ctrl+F4) runs its check: a value
// it refuses is told once and keeps her. Everything runs in the real main
// window on a virtual X display managed by a real window manager
// (openbox); the keys and clicks go through the X server (xdotool).
#include "frame/Form.h"
#include "support/ChildRun.h"
#include "support/MainWindowClicks.h"
#include "support/MinimizedFormDesk.h"
#include "support/ShowWindow.h"
#include "support/WindowManager.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QTest>

using testing::Door;
using testing::Next;
using testing::Refusal;
using testing::shownIn;
using testing::stored;
using testing::waitFor;

namespace {

const QSize kScreen(1366, 768);

/// What she does in the form she brought back herself.
enum class Then {
    /// Tab, as she leaves the box.
    Tab,
    /// Ctrl+F4, as she ends the form.
    CtrlF4,
    /// The rest of her value typed on, then Ctrl+F4.
    TypesOn,
};

/// A value typed in two halves, the form minimized between them: the first
/// half is refused on its own; with the rest it is the row's mended value.
struct Halves {
    const char* first;
    const char* shownFirst;
    const char* rest;
};

/// One for each box of testing::refusals(), in its order.
const Halves kHalves[] = {
    {"5/10/20", "05/10/20", "08"},
    {"15/03/20", "15/03/20", "05"},
    {"1144477700", "1144477700", "0161"},
};

}  // namespace

Q_DECLARE_METATYPE(Next)
Q_DECLARE_METATYPE(Then)

class TestMinimizedBroughtBack : public QObject, private testing::MinimizedFormDesk {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(manageDesktop()); }
    void init() { QVERIFY(startRefusalDesk()); }
    void cleanup() { endRefusalDesk(); }

    void broughtBackSheGoesOn_data();
    void broughtBackSheGoesOn();

private:
    /// She brings the form back herself, as the way does. False (after the
    /// failed check) when it did not come back.
    bool bringsTheFormBack(testing::Down down);
};

bool TestMinimizedBroughtBack::bringsTheFormBack(testing::Down down)
{
    [&] {
        QMdiSubWindow* window = windowOf(m_form);
        QVERIFY(window);
        switch (down) {
        case testing::Down::TitleBarButton:
        case testing::Down::FormThenMainWindow:
            QVERIFY(testing::clickTitleBarButton(*window, QStyle::SC_TitleBarNormalButton));
            break;
        case testing::Down::WindowMenu:
            QVERIFY(windowMenuCommand(QStringLiteral("Restaurar")));
            break;
        case testing::Down::MainWindow:
            // The main window is back already, the form in it.
            break;
        }
        QVERIFY2(waitFor([window] { return !window->isMinimized(); }, testing::kWindowDeadline),
                 "the form's window stays minimized");
        QVERIFY(settled());
    }();
    return !QTest::currentTestFailed();
}

void TestMinimizedBroughtBack::broughtBackSheGoesOn_data()
{
    QTest::addColumn<int>("way");
    QTest::addColumn<int>("refusal");
    QTest::addColumn<Then>("then");
    QTest::addColumn<Next>("next");
    const struct {
        const char* tag;
        Then then;
    } thens[] = {{"Tab", Then::Tab}, {"Ctrl+F4", Then::CtrlF4}, {"the rest typed on", Then::TypesOn}};
    const auto ways = testing::downWays();
    const auto refusals = testing::refusals();
    int row = 0;
    for (int w = 0; w < int(ways.size()); ++w) {
        for (const auto& t : thens) {
            // Tab out of a C.N.P.J. it refuses empties that box (its own
            // rule, the form not ending): Tab is tried on the date boxes,
            // which keep her.
            const int r = t.then == Then::Tab ? w % 2 : (w + row) % int(refusals.size());
            const Next next = row % 2 == 0 ? Next::Mends : Next::Empties;
            ++row;
            if (t.then == Then::TypesOn) {
                QTest::addRow("%s, %s, back in her box, %s", refusals[r].tag, ways[w].tag, t.tag)
                    << w << r << t.then << Next::Mends;
                continue;
            }
            QTest::addRow("%s, %s, back in her box, %s, then %s", refusals[r].tag, ways[w].tag, t.tag,
                          next == Next::Mends ? "mended" : "emptied")
                << w << r << t.then << next;
        }
    }
}

void TestMinimizedBroughtBack::broughtBackSheGoesOn()
{
    QFETCH(int, way);
    QFETCH(int, refusal);
    QFETCH(Then, then);
    QFETCH(Next, next);
    const Refusal& r = testing::refusals()[refusal];
    const Halves& halves = kHalves[refusal];
    const testing::Down down = testing::downWays()[way].down;

    QVERIFY(openAtTheBox(r));
    const QString storedBefore = stored(r.storedSql);
    const QString heldBefore = heldByPicker();
    const bool typesOn = then == Then::TypesOn;
    const QString shown = QString::fromLatin1(typesOn ? halves.shownFirst : r.shown);
    QVERIFY(testing::typeText(QString::fromLatin1(typesOn ? halves.first : r.keys)) && testing::inputHandled());

    // Down and back: she is in the box with her text, nothing told.
    QVERIFY(putsTheFormDown(down));
    QVERIFY(bringsTheFormBack(down));
    nothingEnded(r, shown, storedBefore);
    keptInTheBox(m_form, m_box, r.page, shown);
    if (QTest::currentTestFailed())
        return;

    switch (then) {
    case Then::Tab:
    case Then::CtrlF4:
        // The box's check was kept: leaving it, or ending the form, tells
        // her once and keeps her.
        QVERIFY(testing::pressKey(then == Then::Tab ? QStringLiteral("Tab") : QStringLiteral("ctrl+F4")));
        QVERIFY(settled());
        QVERIFY(refusedOnce(r, storedBefore));
        QVERIFY(mendsOrEmpties(r, next, Door::CtrlF4, heldBefore));
        break;
    case Then::TypesOn:
        // Her keys go on where she left off: the whole value is stored.
        QVERIFY(testing::typeText(QString::fromLatin1(halves.rest)) && testing::inputHandled());
        QCOMPARE(shownIn(m_box), QString::fromLatin1(r.mended));
        QVERIFY(endTheForm(Door::CtrlF4));
        QVERIFY(settled());
        QVERIFY2(!m_form, qPrintable(QStringLiteral("the form is still open; shown: ") + m_dialogs->shownText()));
        QCOMPARE(m_dialogs->shownText(), QString());
        QCOMPARE(stored(r.storedSql), QString::fromLatin1(r.mended));
        break;
    }
}

int main(int argc, char* argv[])
{
    if (!testing::wholeRunOnX(argv, kScreen))
        return 1;
    QApplication app(argc, argv);
    TestMinimizedBroughtBack test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_minimizedbroughtback.moc"
