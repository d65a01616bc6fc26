/*
 * Checks the table-driven menu and toolbar builders and the tables they are fed. buildMenus turns
 * a flat list of MenuRow entries, each naming its parent by object name, into menus on a menu bar.
 * The tests then check that it returns the built menus and command actions by name. The main menu
 * and toolbar tables are cross-checked so that every toolbar button runs a command that also has a
 * menu entry. Each name must resolve back to its command through commandOf.
 */
#include "frame/MainMenus.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>
#include <QToolBar>

using frame::MainCommand;
using frame::MenuRow;

// Three independent tests. Each builds its own window, so no state passes between them.
class TestMainMenus : public QObject {
    Q_OBJECT

private slots:
    void menusBuiltInTableOrder();
    void everyButtonRunsACommandOfTheMenus();
    void namesAreUniqueAndFindTheirCommand();
};

// A small six-row table: two top-level menus, with mnuA holding a command, a separator and a
// submenu that holds one command. The bar, the entry order inside mnuA and the two returned maps
// must all follow the table's order.
void TestMainMenus::menusBuiltInTableOrder()
{
    using K = MenuRow::Kind;
    // Row fields in order: kind, parent name (empty puts the menu on the bar), own object name,
    // text, shortcut, and for commands the MainCommand. Each parent row comes before its children
    // here.
    const QList<MenuRow> table = {
        {K::Menu, {}, QStringLiteral("mnuA"), QStringLiteral("&A"), {}},
        {K::Command, QStringLiteral("mnuA"), QStringLiteral("mnuA1"), QStringLiteral("Um"),
         QKeySequence(Qt::CTRL | Qt::Key_E), MainCommand::Exercicio},
        {K::Separator, QStringLiteral("mnuA"), QStringLiteral("mnuSep"), {}, {}},
        {K::Menu, QStringLiteral("mnuA"), QStringLiteral("mnuSub"), QStringLiteral("Sub"), {}},
        {K::Command, QStringLiteral("mnuSub"), QStringLiteral("mnuSub1"), QStringLiteral("Dois"), {},
         MainCommand::Sair},
        {K::Menu, {}, QStringLiteral("mnuB"), QStringLiteral("&B"), {}},
    };
    QMainWindow window;
    // Both maps in the result are keyed by the rows' object names.
    const frame::BuiltMenus built = frame::buildMenus(window.menuBar(), table);

    const QList<QAction*> bar = window.menuBar()->actions();
    QCOMPARE(bar.size(), 2);
    QCOMPARE(bar[0]->text(), QStringLiteral("&A"));
    QCOMPARE(bar[1]->text(), QStringLiteral("&B"));
    QMenu* a = built.menus.value(QStringLiteral("mnuA"));
    QVERIFY(a);
    QCOMPARE(a->objectName(), QStringLiteral("mnuA"));
    const QList<QAction*> entries = a->actions();
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries[0], built.actions.value(QStringLiteral("mnuA1")));
    QCOMPARE(entries[0]->objectName(), QStringLiteral("mnuA1"));
    QCOMPARE(entries[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
    QVERIFY(entries[1]->isSeparator());
    QCOMPARE(entries[1]->objectName(), QStringLiteral("mnuSep"));
    QCOMPARE(entries[2]->menu(), built.menus.value(QStringLiteral("mnuSub")));
    QCOMPARE(built.menus.value(QStringLiteral("mnuSub"))->actions().at(0)->text(), QStringLiteral("Dois"));
    QVERIFY(built.actions.value(QStringLiteral("mnuSub1"))->shortcut().isEmpty());
    // Only the two Command rows end up in built.actions. The separator and the submenu entry are
    // not recorded there.
    QCOMPARE(built.actions.size(), 2);
}

// Every toolbar row must run a command that some menu row also runs. Its action must be found by
// the row name and show the row's tool tip.
void TestMainMenus::everyButtonRunsACommandOfTheMenus()
{
    QSet<int> inMenus;
    // Commands are gathered as int keys, so the check below compares values across both tables.
    for (const MenuRow& row : frame::mainMenuTable()) {
        if (row.kind == MenuRow::Kind::Command)
            inMenus.insert(int(row.command));
    }
    QMainWindow window;
    QToolBar* toolBar = window.addToolBar(QStringLiteral("Toolbar1"));
    frame::buildToolBar(toolBar, frame::toolBarTable());
    // One action per row, so the toolbar built from this table holds no separators or extra
    // entries.
    QCOMPARE(toolBar->actions().size(), frame::toolBarTable().size());
    for (const frame::ToolButtonRow& row : frame::toolBarTable()) {
        // The row name is printed on failure to point at the offending button.
        QVERIFY2(inMenus.contains(int(row.command)), qPrintable(row.name));
        auto* action = toolBar->findChild<QAction*>(row.name);
        QVERIFY2(action, qPrintable(row.name));
        QCOMPARE(action->toolTip(), row.toolTip);
    }
}

// Names must be unique across the menu and toolbar tables combined. No command may appear in two
// menu rows. commandOf must map every command name, from either table, back to its command.
void TestMainMenus::namesAreUniqueAndFindTheirCommand()
{
    QSet<QString> names;
    QSet<int> commands;
    for (const MenuRow& row : frame::mainMenuTable()) {
        QVERIFY2(!names.contains(row.name), qPrintable(row.name));
        names.insert(row.name);
        // Menus and separators have no command, so they are checked only for name uniqueness.
        if (row.kind != MenuRow::Kind::Command)
            continue;
        // One menu entry per command, found again by its name.
        QVERIFY2(!commands.contains(int(row.command)), qPrintable(row.name));
        commands.insert(int(row.command));
        QCOMPARE(frame::commandOf(row.name), std::optional(row.command));
    }
    // The toolbar names share the same set, so a button named like a menu entry fails too.
    for (const frame::ToolButtonRow& row : frame::toolBarTable()) {
        QVERIFY2(!names.contains(row.name), qPrintable(row.name));
        names.insert(row.name);
        QCOMPARE(frame::commandOf(row.name), std::optional(row.command));
    }
    // A name without a command, and a name in neither table, both give nullopt.
    QCOMPARE(frame::commandOf(QStringLiteral("mnuFormulario")), std::nullopt);
    QCOMPARE(frame::commandOf(QStringLiteral("naoExiste")), std::nullopt);
}

QTEST_MAIN(TestMainMenus)
#include "tst_mainmenus.moc"
