/*
 * Checks the keyed tree widget: nodes added under parent keys, duplicates and orphans refused,
 * whole branches removed, and which actions emit nodeClick. Each test builds its own seven-node
 * Tree, so tests share no state. The click tests show the widget and wait until it is exposed
 * before clicking at a node's centre, which only works for a node whose parents are expanded.
 */
#include "platform/widgets/TreeView.h"
#include "support/ShowWindow.h"

#include <QTest>

using platform::TreeView;

namespace {

/// A small navigation tree: two groups, a body with two children.
struct Tree {
    Tree()
    {
        tree.resize(400, 400);
        // An empty parent key makes a top-level node, and a key added here becomes a valid parent
        // for later calls, so parents must come before their children.
        tree.add({}, QStringLiteral("P01"), QStringLiteral("1 - Dados Gerais"));
        tree.add(QStringLiteral("P01"), QStringLiteral("F011"), QStringLiteral("Informações Gerais"));
        tree.add(QStringLiteral("P01"), QStringLiteral("F012"), QStringLiteral("Serviços Públicos"));
        tree.add({}, QStringLiteral("P04"), QStringLiteral("Anexo - Órgãos Municipais"));
        tree.add(QStringLiteral("P04"), QStringLiteral("F0431103001"), QStringLiteral("AUTARQUIA"));
        tree.add(QStringLiteral("F0431103001"), QStringLiteral("F04311030011"), QStringLiteral("Razão Social"));
        tree.add(QStringLiteral("F0431103001"), QStringLiteral("F04311030018"), QStringLiteral("Excluir"));
    }
    // Centre of the node's row in viewport coordinates, for mouse clicks; a node under a collapsed
    // parent has no visible row.
    QPoint pointOf(const QString& key) { return tree.visualItemRect(tree.node(key)).center(); }

    TreeView tree;
};

}  // namespace

class TestTreeView : public QObject {
    Q_OBJECT
private slots:
    void keyedNodesInOrder();
    void duplicateOrOrphanIsRefused();
    void removeTakesChildren();
    void nodeClickFromUserOnly();
    void handlerMayRemoveClickedNode();
};

void TestTreeView::keyedNodesInOrder()
{
    Tree t;
    // The count covers every level: 2 groups, 3 children and 2 grandchildren make 7.
    QCOMPARE(t.tree.nodeCount(), 7);
    QCOMPARE(t.tree.childKeys({}), (QStringList{"P01", "P04"}));
    QCOMPARE(t.tree.childKeys(QStringLiteral("P01")), (QStringList{"F011", "F012"}));
    QCOMPARE(t.tree.parentKey(QStringLiteral("F04311030011")), QStringLiteral("F0431103001"));
    QCOMPARE(t.tree.parentKey(QStringLiteral("P01")), QString());
    QCOMPARE(t.tree.text(QStringLiteral("F012")), QStringLiteral("Serviços Públicos"));
    QVERIFY(t.tree.setText(QStringLiteral("F0431103001"), QStringLiteral("SAAE")));
    QCOMPARE(t.tree.node(QStringLiteral("F0431103001"))->text(0), QStringLiteral("SAAE"));
    // Nodes start collapsed until expand or expandAll is called.
    QVERIFY(!t.tree.node(QStringLiteral("P01"))->isExpanded());
    t.tree.expand(QStringLiteral("P01"));
    QVERIFY(t.tree.node(QStringLiteral("P01"))->isExpanded());
}

void TestTreeView::duplicateOrOrphanIsRefused()
{
    Tree t;
    // A used key is refused even under the same parent, and the existing node keeps its text, as
    // the checks below confirm.
    QVERIFY(!t.tree.add(QStringLiteral("P04"), QStringLiteral("F0431103001"), QStringLiteral("OUTRA")));
    QVERIFY(!t.tree.add(QStringLiteral("X99"), QStringLiteral("F099"), QStringLiteral("Sem pai")));
    QVERIFY(!t.tree.add({}, QString(), QStringLiteral("Sem chave")));
    QCOMPARE(t.tree.nodeCount(), 7);
    QCOMPARE(t.tree.text(QStringLiteral("F0431103001")), QStringLiteral("AUTARQUIA"));
    QCOMPARE(t.tree.childKeys(QStringLiteral("P04")), QStringList{"F0431103001"});
}

void TestTreeView::removeTakesChildren()
{
    Tree t;
    QVERIFY(t.tree.remove(QStringLiteral("F0431103001")));
    QVERIFY(!t.tree.exists(QStringLiteral("F0431103001")));
    QVERIFY(!t.tree.exists(QStringLiteral("F04311030018")));
    // Removing the body node takes its two children with it: 7 - 3 = 4.
    QCOMPARE(t.tree.nodeCount(), 4);
    QVERIFY(!t.tree.remove(QStringLiteral("F0431103001")));
    // The keys are free again.
    QVERIFY(t.tree.add(QStringLiteral("P04"), QStringLiteral("F0431103001"), QStringLiteral("NOVA")));
    QVERIFY(t.tree.add(QStringLiteral("F0431103001"), QStringLiteral("F04311030011"), QStringLiteral("Razão Social")));
    t.tree.clear();
    QCOMPARE(t.tree.nodeCount(), 0);
    QVERIFY(t.tree.add({}, QStringLiteral("P01"), QStringLiteral("1 - Dados Gerais")));
}

void TestTreeView::nodeClickFromUserOnly()
{
    Tree t;
    QStringList clicked;
    connect(&t.tree, &TreeView::nodeClick, &t.tree, [&](const QString& key) { clicked << key; });
    t.tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.tree, testing::kWindowDeadline));
    // Selecting from code changes the selection without emitting nodeClick.
    QVERIFY(t.tree.select(QStringLiteral("F012")));
    QCOMPARE(t.tree.selectedKey(), QStringLiteral("F012"));
    QVERIFY(clicked.isEmpty());

    QTest::mouseClick(t.tree.viewport(), Qt::LeftButton, {}, t.pointOf(QStringLiteral("P04")));
    QCOMPARE(t.tree.selectedKey(), QStringLiteral("P04"));
    // Return on the selected node emits nodeClick again, so the click and the key give two entries
    // for one key.
    QTest::keyClick(&t.tree, Qt::Key_Return);
    QCOMPARE(clicked, (QStringList{"P04", "P04"}));
}

void TestTreeView::handlerMayRemoveClickedNode()
{
    // "Excluir" removes its own body node, itself included.
    Tree t;
    // The clicked node is a grandchild of the collapsed P04, so every level must be expanded to
    // give it a row.
    t.tree.expandAll();
    connect(&t.tree, &TreeView::nodeClick, &t.tree, [&](const QString& key) {
        // Only F04311030018 ends in 8; removing its parent deletes the clicked node inside its own
        // signal.
        if (key.endsWith(QLatin1Char('8')))
            t.tree.remove(t.tree.parentKey(key));
    });
    t.tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.tree, testing::kWindowDeadline));
    QTest::mouseClick(t.tree.viewport(), Qt::LeftButton, {}, t.pointOf(QStringLiteral("F04311030018")));
    QVERIFY(!t.tree.exists(QStringLiteral("F0431103001")));
    QCOMPARE(t.tree.nodeCount(), 4);
    // Lets pending events run after the removal, so a later use of the deleted node would show up
    // within this test.
    QTest::qWait(10);
}

QTEST_MAIN(TestTreeView)
#include "tst_treeview.moc"
