/*
 * Drives a data-driven test in which the clerk types a value the box refuses, puts the form out of
 * sight in one of four ways, and finds that nothing ends, is told or is stored until she ends the
 * form through a door, after which the box refuses once and she mends or empties it.
 * refusedColumns and refusedRows build the rows. Each row carries a way's position in kDownWays, a
 * refusal's index, a door and whether it mends. refusedValueOfAMinimizedForm fetches them, and
 * putsTheFormDown acts on the way through windowMenuCommand and mainWindowDownAndBack.
 */
#include "support/MinimizedFormDesk.h"

#include "frame/Form.h"
#include "frame/MdiZUVO.h"
#include "support/DeskSteps.h"
#include "support/MainWindowClicks.h"
#include "support/ShowWindow.h"
#include "support/TreeClick.h"
#include "support/WindowManager.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

#include <algorithm>
#include <iterator>

namespace testing {

namespace {

// Row data stores a way by its position in this table, and refusedValueOfAMinimizedForm reads it
// back through downWays(), so reordering entries changes which way old row indices mean.
const DownWay kDownWays[] = {
    {"minimized by its title bar's button", Down::TitleBarButton},
    {"minimized by Minimizar of its window's menu", Down::WindowMenu},
    {"in the main window minimized and brought back", Down::MainWindow},
    {"minimized, then the main window minimized and brought back", Down::FormThenMainWindow},
};

/// The command of a window's menu whose caption, its access key and its
/// keys left out, is `caption`; null when the menu has none.
QAction* commandOf(const QMenu& menu, const QString& caption)
{
    for (QAction* command : menu.actions()) {
        // Only the text before a tab is compared, with every '&' removed, so "Mi&nimizar" followed
        // by a tab and keys matches "Minimizar"; the first match wins.
        if (command->text().section(u'\t', 0, 0).remove(u'&') == caption)
            return command;
    }
    // Null when nothing matches; windowMenuCommand passes it on to clickMenuEntry as it is.
    return nullptr;
}

}  // namespace

std::span<const DownWay> downWays()
{
    return kDownWays;
}

bool formMinimized(Down down)
{
    // In FormThenMainWindow the form stays minimized after the main window comes back; only
    // MainWindow leaves it as it was.
    return down != Down::MainWindow;
}

bool MinimizedFormDesk::windowMenuCommand(const QString& caption)
{
    QMdiSubWindow* window = windowOf(m_form);
    // No sub-window, or a menu that did not open, gives false before any click.
    QMenu* commands = window ? openWindowMenu(*window) : nullptr;
    return commands && clickMenuEntry(*commands, commandOf(*commands, caption));
}

bool MinimizedFormDesk::mainWindowDownAndBack()
{
    // Each step runs only if the one before succeeded: minimize, wait until both Qt and the window
    // manager see it hidden, activate, then wait until it is shown and takes the keys, each wait
    // bounded by kWindowDeadline.
    return windowCommand(QStringLiteral("windowminimize"), *m_window)
        && waitFor([this] { return m_window->isMinimized() && hiddenByWindowManager(*m_window); }, kWindowDeadline)
        && windowCommand(QStringLiteral("windowactivate"), *m_window)
        && waitFor([this] {
               return !m_window->isMinimized() && !hiddenByWindowManager(*m_window) && keysGoTo(*m_window);
           }, kWindowDeadline);
}

bool MinimizedFormDesk::putsTheFormDown(Down down)
{
    // The checks sit in a void lambda because QVERIFY returns from the enclosing function on
    // failure, which a function returning bool cannot do; the outcome is read back from
    // QTest::currentTestFailed().
    [&] {
        QMdiSubWindow* window = windowOf(m_form);
        QVERIFY(window);
        // A bounded wait for the sub-window to report itself minimized, shared by the three cases
        // that minimize the form.
        const auto minimized = [window] { return waitFor([window] { return window->isMinimized(); }, kWindowDeadline); };
        switch (down) {
        case Down::TitleBarButton:
            QVERIFY(clickTitleBarButton(*window, QStyle::SC_TitleBarMinButton));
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
            QVERIFY(clickTitleBarButton(*window, QStyle::SC_TitleBarMinButton));
            QVERIFY2(minimized(), "the form's window was not minimized");
            // The form's minimize click must be handled before the main window goes down, so the
            // two steps do not overlap.
            QVERIFY(inputHandled());
            QVERIFY2(mainWindowDownAndBack(), "the main window did not go down and come back");
            break;
        }
        // Pending input is handled and events run so the checks that follow see the settled desk.
        QVERIFY(inputHandled());
        letEventsRun();
    }();
    return !QTest::currentTestFailed();
}

void MinimizedFormDesk::nothingEnded(const Refusal& refusal, const QString& shown, const QString& storedBefore)
{
    // An empty shown text means no dialog told her anything.
    QCOMPARE(m_dialogs->shownText(), QString());
    QVERIFY2(m_form, "the form was closed");
    // Exactly one form open, the refusal's own.
    QCOMPARE(openForms(), QStringList{QString::fromLatin1(refusal.form)});
    QCOMPARE(shownIn(m_box), shown);
    // The stored value must still equal what was read before she typed.
    QCOMPARE(stored(refusal.storedSql), storedBefore);
}

void MinimizedFormDesk::refusedColumns()
{
    // Column names and order must match the QFETCH calls and the order rows are streamed in
    // refusedRows.
    QTest::addColumn<int>("way");
    QTest::addColumn<int>("refusal");
    QTest::addColumn<Door>("door");
    QTest::addColumn<bool>("mends");
}

void MinimizedFormDesk::refusedRows(Down down, int firstBox, const QList<Door>& doors)
{
    // kDownWays holds one entry for each of the four Down values, so the search always finds one.
    const auto way = std::find_if(std::begin(kDownWays), std::end(kDownWays),
                                  [down](const DownWay& w) { return w.down == down; });
    const int boxes = int(refusals().size());
    for (int i = 0; i < int(doors.size()); ++i) {
        // With firstBox 2, three refusals and four doors, rows use refusals 2, 0, 1, 2 and mend,
        // empty, mend, empty.
        const int refusal = (firstBox + i) % boxes;
        const bool mends = i % 2 == 0;
        QTest::addRow("%s, %s, %s, then %s", refusals()[refusal].tag, way->tag, doorRow(doors.at(i)).tag,
                      mends ? "mended" : "emptied")
            << int(way - std::begin(kDownWays)) << refusal << doors.at(i) << mends;
    }
}

void MinimizedFormDesk::refusedValueOfAMinimizedForm()
{
    QFETCH(int, way);
    QFETCH(int, refusal);
    QFETCH(Door, door);
    QFETCH(bool, mends);
    const Refusal& r = refusals()[refusal];
    // The stored position is turned back into its Down through the same table.
    const Down down = downWays()[way].down;

    QVERIFY(openAtTheBox(r));
    const QString storedBefore = stored(r.storedSql);
    // Read before typing so mendsOrEmpties can compare what the picker holds afterwards.
    const QString heldBefore = heldByPicker();
    QVERIFY(typeText(QString::fromLatin1(r.keys)) && inputHandled());

    // She puts the form down: nothing ends, nothing is told.
    QVERIFY(putsTheFormDown(down));
    nothingEnded(r, QString::fromLatin1(r.shown), storedBefore);
    QCOMPARE(windowOf(m_form)->isMinimized(), formMinimized(down));

    // She ends it: the form comes back, the box tells her once, and keeps her.
    QVERIFY(endTheForm(door));
    QVERIFY(settled());
    QVERIFY(refusedOnce(r, storedBefore));

    // She mends the value or empties the box, and ends the form again.
    QVERIFY(mendsOrEmpties(r, mends ? Next::Mends : Next::Empties, door, heldBefore));
}

}  // namespace testing
