#pragma once

#include <QHash>
#include <QStringList>
#include <QTreeWidget>

namespace platform {

/// Tree of nodes known by a unique text key, each with a text and at most
/// one parent; new nodes go last among their parent's children and start
/// collapsed. nodeClick(key) fires when the user clicks a node or presses
/// Enter on it, not when the program selects one.
class TreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TreeView(QWidget* parent = nullptr);

    /// Adds a node as the last child of parentKey (empty: a top-level node).
    /// Returns false and adds nothing when the key is empty or already in the
    /// tree, or when the parent does not exist.
    bool add(const QString& parentKey, const QString& key, const QString& text);
    /// The node of a key, null when there is none.
    QTreeWidgetItem* node(const QString& key) const { return m_nodes.value(key); }
    /// True when a node has the key.
    bool exists(const QString& key) const { return m_nodes.contains(key); }
    /// Key of a node (empty for null).
    static QString keyOf(const QTreeWidgetItem* node);
    /// Removes a node with all its children; false when the key is unknown.
    bool remove(const QString& key);
    /// Removes every node.
    void clear();
    /// Number of nodes.
    int nodeCount() const { return int(m_nodes.size()); }

    /// Text of a node (empty when the key is unknown).
    QString text(const QString& key) const;
    /// Changes the text of a node; false when the key is unknown.
    bool setText(const QString& key, const QString& text);
    /// Key of a node's parent (empty for a top-level node or an unknown key).
    QString parentKey(const QString& key) const;
    /// Keys of a node's children in order (the top-level nodes for an empty key).
    QStringList childKeys(const QString& key) const;
    /// Expands or collapses a node.
    void expand(const QString& key, bool expanded = true);

    /// Selects a node and makes it current (no nodeClick); false when the key is unknown.
    bool select(const QString& key);
    /// Key of the selected node, empty when none.
    QString selectedKey() const;

signals:
    /// The user clicked a node or pressed Enter on it.
    void nodeClick(const QString& key);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void forget(QTreeWidgetItem* node);

    QHash<QString, QTreeWidgetItem*> m_nodes;
};

}  // namespace platform
