#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QTreeWidget>

namespace frame {

/// The navigation tree of the main window: nodes addressed by unique keys,
/// each added as the last child of its parent. A click selects the node
/// and reports its key.
class NavigationTree final : public QTreeWidget {
    Q_OBJECT

public:
    explicit NavigationTree(QWidget* parent = nullptr);

    /// Adds a node as the last child of parentKey (a top-level node when it
    /// is empty). Refuses a key already in the tree.
    bool addNode(const QString& parentKey, const QString& key, const QString& text);
    /// Removes the node with all its children.
    void removeNode(const QString& key);
    void clearNodes();

    bool contains(const QString& key) const { return m_nodes.contains(key); }
    QString text(const QString& key) const;
    void setText(const QString& key, const QString& text);
    /// Key of the node's parent ("" for a top-level node or an unknown key).
    QString parentKey(const QString& key) const;
    QStringList childKeys(const QString& key) const;
    /// Every key, parents before their children, in tree order.
    QStringList keys() const;

    QString selectedKey() const;
    void selectNode(const QString& key);

    QTreeWidgetItem* item(const QString& key) const { return m_nodes.value(key); }

signals:
    void nodeClick(const QString& key);

private:
    QString keyOf(const QTreeWidgetItem* item) const;
    void forget(QTreeWidgetItem* item);

    QHash<QString, QTreeWidgetItem*> m_nodes;
};

/// Fixed nodes of the questionnaire, the annexed bodies' nodes and the
/// kinds of annexed body.
struct AnnexKind {
    QString codigoTipoOrgao;
    QString parentKey;   // node under which its bodies hang
    QString newBodyKey;  // its "Nova..." node
    QString kindName;    // as asked when a new body is created
};
const QList<AnnexKind>& annexKinds();
/// The kind of an annexed-body type, or nullptr.
const AnnexKind* annexKindOfType(const QString& codigoTipoOrgao);
const AnnexKind* annexKindOfNewBodyKey(const QString& key);

/// Adds the 34 fixed nodes.
void addFixedNodes(NavigationTree& tree);
/// Adds a body node and its eight children.
void addBodyNodes(NavigationTree& tree, const QString& parentKey, const QString& bodyKey,
                  const QString& text);

}  // namespace frame
