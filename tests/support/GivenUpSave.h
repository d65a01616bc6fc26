#pragma once

#include <QString>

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

}  // namespace testing
