#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace frame {
class MdiZUVO;
}

namespace testing {

class ScriptedDialogs;

/// The clerk at the main window's menu entry for the back-up (true) or the
/// restore (false): in the copy window she presses the start button once
/// for each file the file dialog answers with (a cancelled dialog for an
/// empty one; one press when none is given), then closes the window with
/// "Cancelar" if it is still open.
void copyFromMenu(ScriptedDialogs& dialogs, frame::MdiZUVO& window, bool backup,
                  const QList<std::optional<QString>>& files = {});

/// The session goes on: the general information opens from the tree of the
/// main window, takes `value` as its distance to the capital and stores it
/// as it closes, with no box. Fails the running test otherwise.
void formOpensAndStores(ScriptedDialogs& dialogs, frame::MdiZUVO& window, const QString& value = QStringLiteral("410"));

}  // namespace testing
