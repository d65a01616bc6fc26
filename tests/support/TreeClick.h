#pragma once

#include <QString>

namespace platform {
class TreeView;
}

namespace testing {

/// Clicks a node of the tree as the user does: its branch is expanded and
/// scrolled into view, then the node is clicked. Fails the running test
/// when the tree has no node of that key.
void clickNode(platform::TreeView& tree, const QString& key);

}  // namespace testing
