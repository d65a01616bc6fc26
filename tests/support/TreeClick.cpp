#include "support/TreeClick.h"

#include "platform/widgets/TreeView.h"

#include <QTest>

namespace testing {

void clickNode(platform::TreeView& tree, const QString& key)
{
    QTreeWidgetItem* item = tree.node(key);
    QVERIFY2(item, qPrintable(key));
    for (QTreeWidgetItem* parent = item->parent(); parent; parent = parent->parent())
        parent->setExpanded(true);
    tree.scrollToItem(item);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(item).center());
}

}  // namespace testing
