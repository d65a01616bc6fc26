#pragma once

#include "platform/errors/RunTimeError.h"

#include <QString>

namespace platform {
class Database;
class DbError;
}

namespace frame {

/// What keeps a database file from serving the program.
enum class DatabaseProblem {
    None,
    Missing,       // no file of that name
    Empty,         // zero bytes, as a failed copy leaves it
    NotADatabase,  // does not open with the database password
    Damaged,       // the engine's integrity check does not answer "ok"
    Incomplete,    // a table or a column the program needs is missing
    ReadOnly,      // the file or its folder takes no change
    InUse,         // another program holds the file
    DiskFull,      // no room on the disk for a change
    DeviceError    // the disk fails reading the file or writing to it
};

/// The answer of a check: the problem and, when there is one, a sentence
/// for the user saying what is wrong with "o arquivo".
struct DatabaseCheck {
    DatabaseProblem problem = DatabaseProblem::None;
    QString reason;
    /// InUse: what the other program's lock refused, a reading of the file
    /// or the check's change.
    platform::Access refused = platform::Access::Write;

    bool usable() const { return problem == DatabaseProblem::None; }
};

/// Reads, once, the tables and columns the checks compare with, from a
/// scratch database made from the program's schema in the temporary folder.
/// The first check does it itself when it was not done ahead.
void readRequiredSchema();

/// Checks the database file at path as the engine sees it: it opens with
/// the database password, its integrity check answers "ok" and it holds
/// every table the program needs with all their columns (the tables of the
/// schema the program is built with; more tables or columns do no harm).
/// A disk that fails reading the file is told as such (DeviceError), not
/// as a file that does not open or is damaged.
DatabaseCheck checkDatabaseFile(const QString& path);

/// What a failure to open a database file with the database password says
/// of the file: a disk failing to read it, a file that is not there, one
/// whose first page the password does not open (3031), one that another
/// program holds (3045), or, for any other failure, a file the password
/// opens but which is damaged or cut short.
DatabaseCheck checkOfOpenFailure(const platform::DbError& failure);

/// The answer for a file that another program holds: nothing is known of
/// what it holds, and nothing of it is called damaged. refused: what its
/// lock refused.
DatabaseCheck inUseCheck(platform::Access refused = platform::Access::Read);

/// The same checks on an open connection. With writeTest, also whether a
/// change can be written, by a real write that is rolled back.
DatabaseCheck checkDatabase(platform::Database& db, bool writeTest);

}  // namespace frame
