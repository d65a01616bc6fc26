#include "platform/db/EngineErrors.h"

#include "platform/db/Database.h"
#include "platform/errors/RunTimeError.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>

#include <unistd.h>

namespace platform::engine {

// Why the system refused the engine a file: by its own cause (errno), or,
// when that tells nothing, by whether the database file and its folder
// take writing at all. The engine opens its journal beside the file, and
// when the folder refuses it the cause it keeps is that of its read-only
// second try (no such file).
int refusalNumber(sqlite3* db, int otherwise)
{
    if (const int number = writeFailureNumber(sqlite3_system_errno(db)))
        return number;
    const char* file = sqlite3_db_filename(db, "main");
    if (!file || !*file)
        return otherwise;
    const QFileInfo info(QString::fromUtf8(file));
    for (const QString& path : {info.absoluteFilePath(), info.absolutePath()}) {
        if (::access(QFile::encodeName(path).constData(), W_OK) != 0) {
            if (const int number = writeFailureNumber(errno))
                return number;
        }
    }
    return otherwise;
}

// The engine's failure in the numbering the error classifier keys on. A
// write-protected file, folder or medium, a full disk and a failing device
// are told apart by their real cause, so that each gets its own message
// and the clerk may put it right and repeat.
//
// A file removed or replaced under the open connection comes first: the
// engine refuses writing to it as read-only (its own check of the file's
// identity), and any other failure of the file has that cause too, which
// no clerk can put right while the program runs.
int failureNumber(sqlite3* db, const Database* owner)
{
    const int extendedCode = sqlite3_extended_errcode(db);
    switch (extendedCode) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
        return ErrorNumbers::DuplicateKey;
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return ErrorNumbers::ForeignKey;
    case SQLITE_READONLY_DBMOVED:
        return ErrorNumbers::FileReplaced;
    default:
        break;
    }
    switch (extendedCode & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_READONLY:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_CORRUPT:
        if (owner && owner->fileReplaced())
            return ErrorNumbers::FileReplaced;
        break;
    default:
        break;
    }
    switch (extendedCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        // Another program holds the file in a change of its own, and kept
        // it past the moment the engine waits: nothing is wrong with the
        // file, and once the other program lets go the step can be repeated.
        return ErrorNumbers::FileInUse;
    case SQLITE_NOTADB:
        return ErrorNumbers::NotAValidPassword;
    case SQLITE_READONLY:
        return ErrorNumbers::WriteProtected;
    case SQLITE_FULL:
        return ErrorNumbers::DiskFull;
    case SQLITE_IOERR:
        return refusalNumber(db, ErrorNumbers::DeviceIo);
    case SQLITE_CANTOPEN:
        return refusalNumber(db, ErrorNumbers::FileNotFound);
    default:
        return ErrorNumbers::General;
    }
}

// What a statement was to do, as the box of a file another program holds
// tells it: a reading returns rows and changes nothing. Anything else takes
// the file's write lock (a change, a transaction's BEGIN IMMEDIATE, its
// COMMIT), and is refused as a writing.
Access accessOf(sqlite3_stmt* stmt)
{
    return sqlite3_stmt_readonly(stmt) && sqlite3_column_count(stmt) > 0 ? Access::Read : Access::Write;
}

// Whether the engine failed reading the file: its disk answered with an
// error, though the file is there.
bool readFailed(sqlite3* db)
{
    return db && (sqlite3_extended_errcode(db) & 0xff) == SQLITE_IOERR;
}

}  // namespace platform::engine
