#pragma once

#include "platform/dialogs/DialogService.h"

#include <QList>
#include <QString>

#include <functional>

namespace frame {
class MdiZUVO;
}

namespace testing {

class ScriptedDialogs;

/// How the disk refuses a save.
enum class SaveFault {
    ProtectedFile,  // the database file write-protected (the immutable flag): no page of the save reaches it
    FailingDisk,    // the disk takes the first page the save writes to the file, then fails (an I/O error)
};

/// The clerk types into the general information, opened from the tree of
/// the main window, and closes it; the disk refuses the save (fault), and
/// she gives it up ("Cancelar", then she closes the form, losing what she
/// typed). Then the fault is lifted. The journal of the given-up change
/// stays beside the database file; fails the running test otherwise.
void giveUpASave(ScriptedDialogs& dialogs, frame::MdiZUVO& window, const QString& database, SaveFault fault);

/// The clerk types into the general information and closes it; the disk
/// refuses the save (fault) and the program asks "Repetir" or "Cancelar".
/// While that box is up, whileUp runs, given the way to lift the fault
/// (as the clerk frees the disk); then she answers the boxes in turn with
/// answers (the first to that box), and the form is gone.
void failASaveWhileTheBoxIsUp(ScriptedDialogs& dialogs, frame::MdiZUVO& window, const QString& database,
                              SaveFault fault, const std::function<void(const std::function<void()>& lift)>& whileUp,
                              const QList<platform::MsgResult>& answers);

}  // namespace testing
