// A form minimized is not ended, and what the clerk typed into it is never
// lost without a word. She minimizes the form she is typing in (its title
// bar's minimize button, "Minimizar" of its window's menu), or the main
// window with the form inside and brings it back, or both: nothing is told,
// nothing is stored, her text stays in the box. When anything then ends the
// form (its close box or "Fechar" while it is minimized, Ctrl+F4 from the
// tree, another node, the tool bar and the menus, another exercise, the
// program's end), the box is left as any other end leaves it: a value it
// refuses is told once with its own message, and the form comes back from
// minimized, in front on the box's page with her in the box; what wanted to
// end it does not happen. She mends or empties it and ends the form again.
// A good value typed before the form was minimized is stored as always.
// When she brings the form back herself, she is in the box where she left
// it, her text and the box's check as they were: her next keys go on in the
// box, and leaving it runs its check. Everything runs in the real main
// window on a virtual X display managed by a real window manager (openbox);
// the keys and clicks go through the X server (xdotool).
#include "frame/Form.h"
#include "frame/MdiZUVO.h"
#include "support/ChildRun.h"
#include "support/MainWindowClicks.h"
#include "support/RefusalDesk.h"
#include "support/ShowWindow.h"
#include "support/TreeClick.h"
#include "support/WindowManager.h"

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

#include <memory>

using testing::Door;
using testing::Next;
using testing::Refusal;
using testing::shownIn;
using testing::stored;
using testing::waitFor;

namespace {

const QSize kScreen(1366, 768);

/// How the clerk puts the form she is typing in out of sight.
enum class Down {
    /// The minimize button of the form's title bar; its restore button
    /// brings it back.
    TitleBarButton,
    /// "Minimizar" of the form's window menu; its "Restaurar" brings it back.
    WindowMenu,
    /// The main window minimized by the window manager with the form inside
    /// and brought back from the task bar.
    MainWindow,
    /// The form minimized by its title bar's button, then the main window
    /// minimized and brought back; the form's restore button brings it back.
    FormThenMainWindow,
};

struct Way {
    const char* tag;
    Down down;
};

const Way kWays[] = {
    {"minimized by its title bar's button", Down::TitleBarButton},
    {"minimized by Minimizar of its window's menu", Down::WindowMenu},
    {"in the main window minimized and brought back", Down::MainWindow},
    {"minimized, then the main window minimized and brought back", Down::FormThenMainWindow},
};

/// Whether the form itself stays minimized once she has put it down.
bool formMinimized(Down down)
{
    return down != Down::MainWindow;
}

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

/// The command of a window's menu whose caption, its access key and its
/// keys left out, is `caption`; null when the menu has none.
QAction* commandOf(const QMenu& menu, const QString& caption)
{
    for (QAction* command : menu.actions()) {
        if (command->text().section(u'\t', 0, 0).remove(u'&') == caption)
            return command;
    }
    return nullptr;
}

}  // namespace

Q_DECLARE_METATYPE(Door)
Q_DECLARE_METATYPE(Next)
Q_DECLARE_METATYPE(Then)

class TestMinimizedForm : public QObject, private testing::RefusalDesk {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void refusedValueOfAMinimizedForm_data();
    void refusedValueOfAMinimizedForm();
    void goodValueOfAMinimizedFormIsStored_data();
    void goodValueOfAMinimizedFormIsStored();
    void broughtBackSheGoesOn_data();
    void broughtBackSheGoesOn();

private:
    /// She puts the form she is typing in down as the way does; for the main
    /// window, it is back once this returns. False (after the failed check)
    /// when it did not go down.
    bool putsTheFormDown(Down down);
    /// She brings the form back herself, as the way does. False (after the
    /// failed check) when it did not come back.
    bool bringsTheFormBack(Down down);
    /// The form's window minimized or brought back through a command of its
    /// window's menu.
    bool windowMenuCommand(const QString& caption);
    /// The main window minimized by the window manager, then brought back
    /// as the task bar brings it, taking the keys again.
    bool mainWindowDownAndBack();
    /// Minimizing ended nothing: nothing told, the form still open with what
    /// she typed, nothing of it stored (what `storedBefore` read).
    void nothingEnded(const Refusal& refusal, const QString& shown, const QString& storedBefore);
};

void TestMinimizedForm::initTestCase()
{
    QVERIFY(manageDesktop());
}

void TestMinimizedForm::init()
{
    QVERIFY(startRefusalDesk());
}

void TestMinimizedForm::cleanup()
{
    endRefusalDesk();
}

bool TestMinimizedForm::windowMenuCommand(const QString& caption)
{
    QMdiSubWindow* window = windowOf(m_form);
    QMenu* commands = window ? testing::openWindowMenu(*window) : nullptr;
    return commands && testing::clickMenuEntry(*commands, commandOf(*commands, caption));
}

bool TestMinimizedForm::mainWindowDownAndBack()
{
    return testing::windowCommand(QStringLiteral("windowminimize"), *m_window)
        && waitFor([this] { return m_window->isMinimized() && testing::hiddenByWindowManager(*m_window); }, testing::kWindowDeadline)
        && testing::windowCommand(QStringLiteral("windowactivate"), *m_window)
        && waitFor([this] {
               return !m_window->isMinimized() && !testing::hiddenByWindowManager(*m_window)
                   && testing::keysGoTo(*m_window);
           }, testing::kWindowDeadline);
}

bool TestMinimizedForm::putsTheFormDown(Down down)
{
    [&] {
        QMdiSubWindow* window = windowOf(m_form);
        QVERIFY(window);
        const auto minimized = [window] { return waitFor([window] { return window->isMinimized(); }, testing::kWindowDeadline); };
        switch (down) {
        case Down::TitleBarButton:
            QVERIFY(testing::clickTitleBarButton(*window, QStyle::SC_TitleBarMinButton));
            QVERIFY2(minimized(), "the form's window was not minimized");
            break;
        case Down::WindowMenu:
            QVERIFY(windowMenuCommand(QStringLiteral("Minimizar")));
            QVERIFY2(minimized(), "the form's window was not minimized");
            break;
        case Down::MainWindow:
            QVERIFY2(mainWindowDownAndBack(), "the main window did not go down and come back");
            break;
        case Down::FormThenMainWindow:
            QVERIFY(testing::clickTitleBarButton(*window, QStyle::SC_TitleBarMinButton));
            QVERIFY2(minimized(), "the form's window was not minimized");
            QVERIFY(testing::inputHandled());
            QVERIFY2(mainWindowDownAndBack(), "the main window did not go down and come back");
            break;
        }
        QVERIFY(testing::inputHandled());
        testing::letEventsRun();
    }();
    return !QTest::currentTestFailed();
}

bool TestMinimizedForm::bringsTheFormBack(Down down)
{
    [&] {
        QMdiSubWindow* window = windowOf(m_form);
        QVERIFY(window);
        switch (down) {
        case Down::TitleBarButton:
        case Down::FormThenMainWindow:
            QVERIFY(testing::clickTitleBarButton(*window, QStyle::SC_TitleBarNormalButton));
            break;
        case Down::WindowMenu:
            QVERIFY(windowMenuCommand(QStringLiteral("Restaurar")));
            break;
        case Down::MainWindow:
            // The main window is back already, the form in it.
            break;
        }
        QVERIFY2(waitFor([window] { return !window->isMinimized(); }, testing::kWindowDeadline), "the form's window stays minimized");
        QVERIFY(settled());
    }();
    return !QTest::currentTestFailed();
}

void TestMinimizedForm::nothingEnded(const Refusal& refusal, const QString& shown, const QString& storedBefore)
{
    QCOMPARE(m_dialogs->shownText(), QString());
    QVERIFY2(m_form, "the form was closed");
    QCOMPARE(openForms(), QStringList{QString::fromLatin1(refusal.form)});
    QCOMPARE(shownIn(m_box), shown);
    QCOMPARE(stored(refusal.storedSql), storedBefore);
}

// ---- a refused value, the form ended while down -------------------------------

void TestMinimizedForm::refusedValueOfAMinimizedForm_data()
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
    const auto refusals = testing::refusals();
    for (int w = 0; w < int(std::size(kWays)); ++w) {
        for (int i = 0; i < int(doorsOf[w].size()); ++i) {
            const Door door = doorsOf[w].at(i);
            const int r = (w + i) % int(refusals.size());
            const Next next = i % 2 == 0 ? Next::Mends : Next::Empties;
            QTest::addRow("%s, %s, %s, then %s", refusals[r].tag, kWays[w].tag, testing::doorRow(door).tag,
                          next == Next::Mends ? "mended" : "emptied")
                << w << r << door << next;
        }
    }
}

void TestMinimizedForm::refusedValueOfAMinimizedForm()
{
    QFETCH(int, way);
    QFETCH(int, refusal);
    QFETCH(Door, door);
    QFETCH(Next, next);
    const Refusal& r = testing::refusals()[refusal];
    const Down down = kWays[way].down;

    QVERIFY(openAtTheBox(r));
    const QString storedBefore = stored(r.storedSql);
    const QString heldBefore = heldByPicker();
    QVERIFY(testing::typeText(QString::fromLatin1(r.keys)) && testing::inputHandled());

    // She puts the form down: nothing ends, nothing is told.
    QVERIFY(putsTheFormDown(down));
    nothingEnded(r, QString::fromLatin1(r.shown), storedBefore);
    QCOMPARE(windowOf(m_form)->isMinimized(), formMinimized(down));

    // She ends it: the form comes back, the box tells her once, and keeps her.
    QVERIFY(endTheForm(door));
    QVERIFY(settled());
    QVERIFY(refusedOnce(r, storedBefore));

    // She mends the value or empties the box, and ends the form again.
    QVERIFY(mendsOrEmpties(r, next, door, heldBefore));
}

// ---- a good value, the form ended while down -----------------------------------

void TestMinimizedForm::goodValueOfAMinimizedFormIsStored_data()
{
    QTest::addColumn<int>("way");
    QTest::addColumn<int>("refusal");
    QTest::addColumn<Door>("door");
    // Every box through every way, ended by a door that closes the form
    // alone or one that closes every form.
    const Door doors[] = {Door::CtrlF4FromTheTree, Door::AnotherNode, Door::CloseBox, Door::ExerciseButton};
    const auto refusals = testing::refusals();
    int row = 0;
    for (int w = 0; w < int(std::size(kWays)); ++w) {
        for (int r = 0; r < int(refusals.size()); ++r, ++row) {
            const Door door = doors[row % std::size(doors)];
            QTest::addRow("%s, %s, %s", refusals[r].tag, kWays[w].tag, testing::doorRow(door).tag) << w << r << door;
        }
    }
}

void TestMinimizedForm::goodValueOfAMinimizedFormIsStored()
{
    QFETCH(int, way);
    QFETCH(int, refusal);
    QFETCH(Door, door);
    const Refusal& r = testing::refusals()[refusal];
    const testing::DoorRow& d = testing::doorRow(door);

    QVERIFY(openAtTheBox(r));
    const QString storedBefore = stored(r.storedSql);
    QVERIFY(testing::typeText(QString::fromLatin1(r.mend)) && testing::inputHandled());
    QVERIFY(putsTheFormDown(kWays[way].down));
    nothingEnded(r, QString::fromLatin1(r.mended), storedBefore);

    // She ends it: nothing to tell, what she typed is stored.
    QVERIFY(endTheForm(door));
    QVERIFY(settled());
    QVERIFY2(!m_form, qPrintable(QStringLiteral("the form is still open; shown: ") + m_dialogs->shownText()));
    if (!d.anyShownAfter)
        QCOMPARE(m_dialogs->shownText(), d.shownAfter);
    QCOMPARE(stored(r.storedSql), QString::fromLatin1(r.mended));
}

// ---- brought back by her, she goes on ----------------------------------------

void TestMinimizedForm::broughtBackSheGoesOn_data()
{
    QTest::addColumn<int>("way");
    QTest::addColumn<int>("refusal");
    QTest::addColumn<Then>("then");
    QTest::addColumn<Next>("next");
    const struct {
        const char* tag;
        Then then;
    } thens[] = {{"Tab", Then::Tab}, {"Ctrl+F4", Then::CtrlF4}, {"the rest typed on", Then::TypesOn}};
    const auto refusals = testing::refusals();
    int row = 0;
    for (int w = 0; w < int(std::size(kWays)); ++w) {
        for (const auto& t : thens) {
            // Tab out of a C.N.P.J. it refuses empties that box (its own
            // rule, the form not ending): Tab is tried on the date boxes,
            // which keep her.
            const int r = t.then == Then::Tab ? w % 2 : (w + row) % int(refusals.size());
            const Next next = row % 2 == 0 ? Next::Mends : Next::Empties;
            ++row;
            if (t.then == Then::TypesOn) {
                QTest::addRow("%s, %s, back in her box, %s", refusals[r].tag, kWays[w].tag, t.tag)
                    << w << r << t.then << Next::Mends;
                continue;
            }
            QTest::addRow("%s, %s, back in her box, %s, then %s", refusals[r].tag, kWays[w].tag, t.tag,
                          next == Next::Mends ? "mended" : "emptied")
                << w << r << t.then << next;
        }
    }
}

void TestMinimizedForm::broughtBackSheGoesOn()
{
    QFETCH(int, way);
    QFETCH(int, refusal);
    QFETCH(Then, then);
    QFETCH(Next, next);
    const Refusal& r = testing::refusals()[refusal];
    const Halves& halves = kHalves[refusal];
    const Down down = kWays[way].down;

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
    TestMinimizedForm test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_minimizedform.moc"
