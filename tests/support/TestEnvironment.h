#pragma once

#include "support/ScriptedDialogs.h"

#include <QDate>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace testing {

/// How long the program waits for another program's change in progress
/// before it takes the file as in use, in a TestEnvironment: far less than
/// its own wait (platform::Database::kBusyTimeoutMs, 2 s), since the tests
/// meet another program's lock over and over and every wait ends the same
/// way, the lock being held all along.
inline constexpr int kTestsLockWait = 200;  // ms

/// A fresh program folder with a keyed database built from the shipped
/// schema and reference files, the scripted dialogs installed and the
/// end-of-program hook recording instead of exiting. Globals are reset on
/// construction and on destruction. While it lives, the program waits
/// kTestsLockWait for another program's lock (the connections opened from
/// then on), unless a ProgramsOwnLockWait lives.
class TestEnvironment {
public:
    explicit TestEnvironment(bool withDatabase = true);
    ~TestEnvironment();

    QString folder() const { return m_dir.path(); }
    QString databasePath() const;
    ScriptedDialogs& dialogs() { return m_dialogs; }
    /// How many times the program was ended, and the last exit code.
    int endCount() const { return m_endCount; }
    /// The program works on a copy of its database in another folder (a
    /// small disk) from now on: the connection is closed, the file copied
    /// there and opened. False when the copy or the opening failed.
    bool moveDatabaseTo(const QString& folder);
    /// Municipality "0001"... and exercise set, as after start-up.
    void selectMunicipality(const QString& code, const QString& exercise);
    /// The parameter file names the municipality and exercise selected, as
    /// after a session that chose them; false when it cannot be written.
    bool recordSelectionInParameterFile();

private:
    QTemporaryDir m_dir;
    ScriptedDialogs m_dialogs;
    int m_endCount = 0;
    int m_lockWaitBefore = 0;
};

/// While it lives, the program waits for another program's lock as long
/// as at the clerk's desk (platform::Database::kBusyTimeoutMs), in a
/// TestEnvironment too (made after it: its connection waits so); the wait
/// before comes back at its end.
class ProgramsOwnLockWait {
public:
    ProgramsOwnLockWait();
    ~ProgramsOwnLockWait();
    ProgramsOwnLockWait(const ProgramsOwnLockWait&) = delete;
    ProgramsOwnLockWait& operator=(const ProgramsOwnLockWait&) = delete;

    static bool living();

private:
    int m_before = 0;
};

/// Folder for files that tests leave for people to look at (screenshots,
/// PDF reports).
QString outputDir();

}  // namespace testing
