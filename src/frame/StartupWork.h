#pragma once

#include "frame/DatabaseCheck.h"
#include "platform/db/DbError.h"

#include <functional>
#include <optional>

namespace frame {

/// What the start-up needs done before the main window can come: the
/// connection to the program's database opened, the tables the check
/// compares with read, and the database checked. The splash form runs it
/// step by step from the event loop while it is shown, and runs what is
/// left at once when its time is over first. Nothing is told to the user
/// here: the splash gives a failure its box when its time is over.
class StartupWork {
public:
    /// Runs the next step, when one is left.
    void runStep();
    /// Runs every step left.
    void finish();
    bool finished() const;

    /// Why the connection could not be opened, when it could not; the
    /// steps after the opening are then skipped.
    const std::optional<platform::DbError>& openFailure() const { return m_openFailure; }
    /// What the check found of the opened connection (with the write test).
    const DatabaseCheck& check() const { return m_check; }
    /// Whether another program holds the database file: the opening or the
    /// check was kept from it, once the moment a statement waits was over.
    bool inUse() const;
    /// While inUse: what the other program refused, a reading of the file
    /// or the check's change.
    platform::Access refused() const;
    /// Whether the opening put an interrupted save back: the database is as
    /// it was before that save.
    bool savePutBack() const { return m_savePutBack; }

    /// Tests: called after each step with whether the work is finished.
    static void setStepObserver(std::function<void(bool finished)> observer);

private:
    enum class Step { Open, ReadSchema, Check, Done };

    Step m_next = Step::Open;
    std::optional<platform::DbError> m_openFailure;
    bool m_savePutBack = false;
    DatabaseCheck m_check;
};

}  // namespace frame
