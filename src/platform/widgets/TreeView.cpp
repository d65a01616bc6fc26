/*
 * Keeps a hash from each key to its item beside the widget's own item tree, so every lookup by key
 * is one hash access. add stores the key in a data role on the item and registers it. remove
 * unregisters the whole subtree before deleting it, so the hash never holds a deleted item. A
 * mouse click or Enter on an item emits nodeClick with the key read back from that role.
 */
#include "platform/widgets/TreeView.h"

#include <QKeyEvent>

#include <memory>

namespace platform {

namespace {

// The key lives in its own role of column 0, apart from the shown text, so setText never changes a
// node's key.
constexpr int kKeyRole = Qt::UserRole + 1;

}  // namespace

TreeView::TreeView(QWidget* parent)
    : QTreeWidget(parent)
{
    setColumnCount(1);
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Only a user's click raises itemClicked; setCurrentItem in select does not, so selecting from
    // code emits no nodeClick.
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (item)
            emit nodeClick(keyOf(item));
    });
}

bool TreeView::add(const QString& parentKey, const QString& key, const QString& text)
{
    // Refusing duplicates keeps one item per key: adding "a" twice returns false the second time
    // and leaves the first node.
    if (key.isEmpty() || m_nodes.contains(key))
        return false;
    QTreeWidgetItem* parentNode = nullptr;
    if (!parentKey.isEmpty()) {
        parentNode = m_nodes.value(parentKey);
        if (!parentNode)
            return false;
    }
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setData(0, kKeyRole, key);
    if (parentNode)
        parentNode->addChild(item);
    else
        addTopLevelItem(item);
    m_nodes.insert(key, item);
    return true;
}

QString TreeView::keyOf(const QTreeWidgetItem* node)
{
    return node ? node->data(0, kKeyRole).toString() : QString();
}

// Walks the subtree depth-first, dropping each key from the hash; it reads keys from items, so it
// must run while they still exist.
void TreeView::forget(QTreeWidgetItem* node)
{
    for (int i = 0; i < node->childCount(); ++i)
        forget(node->child(i));
    m_nodes.remove(keyOf(node));
}

bool TreeView::remove(const QString& key)
{
    QTreeWidgetItem* item = m_nodes.value(key);
    if (!item)
        return false;
    forget(item);
    QTreeWidgetItem* parentNode = item->parent();
    // The unique_ptr deletes the detached item, and its children with it, when remove returns.
    const std::unique_ptr<QTreeWidgetItem> taken(
        parentNode ? parentNode->takeChild(parentNode->indexOfChild(item))
                   : takeTopLevelItem(indexOfTopLevelItem(item)));
    return true;
}

void TreeView::clear()
{
    m_nodes.clear();
    QTreeWidget::clear();
}

QString TreeView::text(const QString& key) const
{
    const QTreeWidgetItem* item = m_nodes.value(key);
    return item ? item->text(0) : QString();
}

bool TreeView::setText(const QString& key, const QString& text)
{
    QTreeWidgetItem* item = m_nodes.value(key);
    if (!item)
        return false;
    item->setText(0, text);
    return true;
}

QString TreeView::parentKey(const QString& key) const
{
    const QTreeWidgetItem* item = m_nodes.value(key);
    return item ? keyOf(item->parent()) : QString();
}

QStringList TreeView::childKeys(const QString& key) const
{
    QStringList keys;
    // An unknown key yields an empty list, because the loop stops when the item is null.
    if (key.isEmpty()) {
        for (int i = 0; i < topLevelItemCount(); ++i)
            keys << keyOf(topLevelItem(i));
        return keys;
    }
    const QTreeWidgetItem* item = m_nodes.value(key);
    for (int i = 0; item && i < item->childCount(); ++i)
        keys << keyOf(item->child(i));
    return keys;
}

void TreeView::expand(const QString& key, bool expanded)
{
    if (QTreeWidgetItem* item = m_nodes.value(key))
        item->setExpanded(expanded);
}

bool TreeView::select(const QString& key)
{
    QTreeWidgetItem* item = m_nodes.value(key);
    if (!item)
        return false;
    setCurrentItem(item);
    return true;
}

QString TreeView::selectedKey() const
{
    const QList<QTreeWidgetItem*> items = selectedItems();
    return items.isEmpty() ? QString() : keyOf(items.first());
}

void TreeView::keyPressEvent(QKeyEvent* event)
{
    // Enter is accepted here so that QTreeWidget does not also act on it.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
        emit nodeClick(keyOf(currentItem()));
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

}  // namespace platform
