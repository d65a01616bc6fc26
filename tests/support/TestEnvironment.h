#pragma once

#include "support/ScriptedDialogs.h"

#include <QDate>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace testing {

/// A fresh program folder with a keyed database built from the shipped
/// schema and reference files, the scripted dialogs installed and the
/// end-of-program hook recording instead of exiting. Globals are reset on
/// construction and on destruction.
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
};

/// Folder for files that tests leave for people to look at (screenshots,
/// PDF reports).
QString outputDir();

}  // namespace testing
