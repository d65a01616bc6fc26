#pragma once

#include <QList>
#include <QString>

namespace platform {
class TreeView;
}

namespace frame {

/// A kind of annexed body: its body type, the node under which its bodies
/// hang, its "Nova..." node and its name as asked when a body is created.
struct AnnexKind {
    QString codigoTipoOrgao;
    QString parentKey;
    QString newBodyKey;
    QString kindName;
};
const QList<AnnexKind>& annexKinds();
/// The kind of an annexed-body type, or nullptr.
const AnnexKind* annexKindOfType(const QString& codigoTipoOrgao);
/// The kind whose "Nova..." node has that key, or nullptr.
const AnnexKind* annexKindOfNewBodyKey(const QString& key);

/// Adds the 34 fixed nodes of the navigation tree.
void addFixedNodes(platform::TreeView& tree);
/// Adds a body node and its eight children; nothing when the key is taken.
void addBodyNodes(platform::TreeView& tree, const QString& parentKey, const QString& bodyKey,
                  const QString& text);

}  // namespace frame
